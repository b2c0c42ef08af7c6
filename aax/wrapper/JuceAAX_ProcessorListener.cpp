// The wrapper as the processor's listener: what the processor reports of its parameters and its
// state reaches the host, on whatever thread it is reported, while the host holds the instance
// initialised. Reports outside that time go no further than the wrapper.
#include "JuceAAX_Processor.h"

#include <thread>

namespace AAXClasses
{
thread_local bool JuceAAX_Processor::inOwnNotice = false;

namespace
{
/** One report on its way to the host: admitted while the way is open. Closing the way waits
    until every admitted report has finished; a report never waits. */
class HostReport
{
public:
    HostReport (const std::atomic<bool>& open, std::atomic<int>& underWay) noexcept
        : counter (underWay)
    {
        // Counted before the way is looked at, so that a closing either sees this report or
        // this report sees the way closed.
        counter.fetch_add (1);
        admitted = open.load();
    }

    ~HostReport() { counter.fetch_sub (1); }

    HostReport (const HostReport&) = delete;
    HostReport& operator= (const HostReport&) = delete;

    explicit operator bool() const noexcept { return admitted; }

private:
    std::atomic<int>& counter;
    bool admitted = false;
};
} // namespace

void JuceAAX_Processor::openReportsToHost() noexcept
{
    reportsToHost.store (true);
}

void JuceAAX_Processor::closeReportsToHost() noexcept
{
    reportsToHost.store (false);

    // Reports already admitted take no lock this thread holds, so they finish.
    while (reportsUnderWay.load() != 0)
        std::this_thread::yield();
}

void JuceAAX_Processor::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue)
{
    if (inOwnNotice)
        return;

    const HostReport report (reportsToHost, reportsUnderWay);

    // The write to the processor that this may cause is the wrapper's own, and its notice stops
    // here; the processor already holds the value unless it dropped it.
    if (report && juce::isPositiveAndBelow (parameterIndex, aaxParamIDs.size()))
        SetParameterNormalizedValue (aaxParamIDs.getReference (parameterIndex).toRawUTF8(), newValue);
}

void JuceAAX_Processor::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex)
{
    const HostReport report (reportsToHost, reportsUnderWay);

    if (report)
        if (auto* parameter = registeredParameter (parameterIndex))
            parameter->Touch();
}

void JuceAAX_Processor::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex)
{
    const HostReport report (reportsToHost, reportsUnderWay);

    if (report)
        if (auto* parameter = registeredParameter (parameterIndex))
            parameter->Release();
}

void JuceAAX_Processor::audioProcessorChanged (juce::AudioProcessor* source, const ChangeDetails& details)
{
    const HostReport report (reportsToHost, reportsUnderWay);

    if (! report)
        return;

    ++numChanges;

    if (details.parameterInfoChanged)
    {
        for (int i = 0; i < aaxParamIDs.size(); ++i)
        {
            if (auto* parameter = registeredParameter (i))
            {
                const auto name = juceParameters.getParamForIndex (i)->getName (nameLength).toStdString();

                if (parameter->Name() != name)
                    parameter->SetName (name);
            }
        }
    }

    if (details.latencyChanged && source != nullptr)
        controller->SetSignalLatency (source->getLatencySamples());
}
} // namespace AAXClasses
