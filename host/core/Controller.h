// The host's side of one plug-in instance, as the instance's effect parameters see it.
#pragma once

#include "Transport.h"

#include <AAX_IInstance.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace aaxhost
{

class Controller final : public AAX_IController
{
public:
    Controller (AAX_EStemFormat inputFormat, AAX_EStemFormat outputFormat) noexcept;

    /** Host thread, before the instance is initialised. Also tells the transport. */
    void setSampleRate (double newSampleRate) noexcept;

    AAX_EStemFormat inputFormat() const noexcept { return input; }
    AAX_EStemFormat outputFormat() const noexcept { return output; }

    /** The latency the instance reported last, 0 before it reported any. */
    int32_t latency() const noexcept { return signalLatency.load(); }

    /** How often the instance reported its latency. */
    uint32_t latencyReports() const noexcept { return numLatencyReports.load(); }

    /** Host thread, before the instance is initialised: where the instance's parameters tell
        the host of their changes; null (the default) records nothing. It must stay until the
        instance is uninitialised. */
    void setAutomationDelegate (AAX_IAutomationDelegate* delegate) noexcept { automation = delegate; }

    Transport& transport() noexcept { return hostTransport; }

    /** The notes of the assertion failures the plug-in's library reported, in order. */
    std::vector<std::string> assertionFailures() const;

    AAX_Result GetSampleRate (AAX_CSampleRate* sampleRate) const override;
    AAX_Result GetInputStemFormat (AAX_EStemFormat* format) const override;
    AAX_Result GetOutputStemFormat (AAX_EStemFormat* format) const override;
    AAX_Result SetSignalLatency (int32_t samples) override;
    const AAX_ITransport* GetTransport() const override { return &hostTransport; }
    AAX_Result ReportAssertionFailure (const char* note) override;
    AAX_IAutomationDelegate* GetAutomationDelegate() const override { return automation; }

private:
    double rate = 48000.0;
    AAX_EStemFormat input, output;
    std::atomic<int32_t> signalLatency { 0 };
    std::atomic<uint32_t> numLatencyReports { 0 };
    AAX_IAutomationDelegate* automation = nullptr;
    Transport hostTransport;
    mutable std::mutex assertionsLock;
    std::vector<std::string> assertions;
};

} // namespace aaxhost
