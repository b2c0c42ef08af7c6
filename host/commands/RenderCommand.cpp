#include "Arguments.h"
#include "Commands.h"
#include "ProgressBar.h"
#include "Registration.h"

#include "UsageError.h"

#include <AutomationLog.h>
#include <Parameters.h>
#include <RenderFile.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace aaxhost
{

namespace
{
/** The automation log of --automation-log: what reached the host, written to a file by the
    host's own thread while the audio thread renders. */
class AutomationLogFile
{
public:
    AutomationLogFile (Instance& instance, const std::string& path)
        : file (path), log (instance)
    {
        if (! file)
            throw std::runtime_error ("cannot write " + path);
    }

    /** While the instance is initialised: what came since the last call, and the change count. */
    void writeNew()
    {
        log.poll();
        log.writeTo (file);
    }

    /** After the instance was uninitialised. */
    void finish()
    {
        log.writeTo (file);

        if (log.dropped() > 0)
            std::cerr << "aaxhost: the automation log dropped " << log.dropped() << " events it had no room for" << std::endl;
    }

    AutomationLog& events() noexcept { return log; }

private:
    std::ofstream file;
    AutomationLog log;
};
} // namespace

int renderCommand (const std::vector<std::string>& arguments)
{
    const Arguments args ("render", arguments, { "--bypass" },
                          { "--midi", "--out", "--input", "--rate", "--block", "--tail", "--automation-log" }, { "--set" });

    RenderJob job;
    job.midiPath = args.required ("--midi");
    job.outputPath = args.required ("--out");
    job.inputPath = args.text ("--input", {});
    job.settings.blockSize = args.integer ("--block", job.settings.blockSize, 1);
    job.settings.tailSeconds = args.number ("--tail", job.settings.tailSeconds, Arguments::Range::zeroOrMore);
    job.settings.bypass = args.flag ("--bypass");
    const auto sampleRate = args.number ("--rate", 48000.0, Arguments::Range::positive);
    std::vector<ParameterWrite> writes;

    try
    {
        for (const auto& text : args.all ("--set"))
            writes.push_back (parseParameterWrite (text));
    }
    catch (const std::invalid_argument& error)
    {
        throw UsageError (std::string ("render: --set: ") + error.what());
    }

    const Bundle bundle (args.bundle());
    Instance instance (bundle, registerFirstEffect (bundle, args.bundle()));
    const auto automationPath = args.text ("--automation-log", {});
    const auto automation = automationPath.empty() ? nullptr : std::make_unique<AutomationLogFile> (instance, automationPath);
    instance.initialise (sampleRate, job.settings.blockSize);

    try
    {
        requireKnownIdentifiers (writes, listParameters (instance));
    }
    catch (const std::invalid_argument& error)
    {
        throw UsageError (std::string ("render: --set: ") + error.what());
    }

    ParameterWriter writer (instance.effectParameters(), std::move (writes), sampleRate);
    job.settings.beforeBlock = [&] (int64_t blockStart, int numSamples)
    {
        if (automation != nullptr)
            automation->events().beforeBlock();

        writer.beforeBlock (blockStart, numSamples);
    };

    RenderSummary summary;

    {
        ProgressBar progressBar;
        summary = renderFile (instance, job, [&] (double fraction)
        {
            progressBar.show (fraction);

            if (automation != nullptr)
                automation->writeNew();
        });
    }

    if (automation != nullptr)
        automation->writeNew();

    instance.uninitialise();

    if (automation != nullptr)
        automation->finish();

    std::cout << "wrote " << job.outputPath << " (" << summary.numSamples << " samples, " << summary.numChannels
              << " channels, " << summary.sampleRate << " Hz)" << std::endl;
    return 0;
}

} // namespace aaxhost
