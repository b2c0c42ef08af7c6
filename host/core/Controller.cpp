/*
 * Answers what a plug-in instance asks its host and keeps what the instance reports. Latency is
 * held in atomics and assertion notes behind a mutex, so they can be read while the instance
 * reports. The sample rate and the automation delegate are plain members, which is why they are
 * set before initialisation.
 */
#include "Controller.h"

namespace aaxhost
{

Controller::Controller (AAX_EStemFormat inputFormat, AAX_EStemFormat outputFormat) noexcept
    : input (inputFormat), output (outputFormat)
{
}

void Controller::setSampleRate (double newSampleRate) noexcept
{
    rate = newSampleRate;
    hostTransport.setSampleRate (newSampleRate);
}

AAX_Result Controller::GetSampleRate (AAX_CSampleRate* sampleRate) const
{
    if (sampleRate == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *sampleRate = AAX_CSampleRate (rate);
    return AAX_SUCCESS;
}

AAX_Result Controller::GetInputStemFormat (AAX_EStemFormat* format) const
{
    if (format == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *format = input;
    return AAX_SUCCESS;
}

AAX_Result Controller::GetOutputStemFormat (AAX_EStemFormat* format) const
{
    if (format == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *format = output;
    return AAX_SUCCESS;
}

AAX_Result Controller::SetSignalLatency (int32_t samples)
{
    // The latency is stored before the count rises, so a reader that sees the new count also sees
    // this latency or a newer one.
    signalLatency.store (samples);
    ++numLatencyReports;
    return AAX_SUCCESS;
}

AAX_Result Controller::ReportAssertionFailure (const char* note)
{
    const std::lock_guard<std::mutex> lock (assertionsLock);
    // A std::string cannot be built from null, so a missing note is recorded as an empty one.
    assertions.emplace_back (note != nullptr ? note : "");
    return AAX_SUCCESS;
}

std::vector<std::string> Controller::assertionFailures() const
{
    const std::lock_guard<std::mutex> lock (assertionsLock);
    return assertions;
}

} // namespace aaxhost
