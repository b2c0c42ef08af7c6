#include "Arguments.h"
#include "Commands.h"
#include "ProgressBar.h"
#include "Registration.h"

#include "UsageError.h"

#include <InstanceState.h>
#include <Parameters.h>
#include <RenderFile.h>

#include <iostream>
#include <stdexcept>

namespace aaxhost
{

int renderCommand (const std::vector<std::string>& arguments)
{
    const Arguments args ("render", arguments, { "--bypass" },
                          { "--midi", "--out", "--input", "--rate", "--block", "--tail", "--load-state", "--save-state" }, { "--set" });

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
    instance.initialise (sampleRate, job.settings.blockSize);

    if (const auto loadPath = args.text ("--load-state", {}); ! loadPath.empty())
        restoreInstanceState (instance.effectParameters(), readStateFile (loadPath));

    try
    {
        requireKnownIdentifiers (writes, listParameters (instance));
    }
    catch (const std::invalid_argument& error)
    {
        throw UsageError (std::string ("render: --set: ") + error.what());
    }

    ParameterWriter writer (instance.effectParameters(), std::move (writes), sampleRate);
    job.settings.beforeBlock = [&writer] (int64_t blockStart, int numSamples) { writer.beforeBlock (blockStart, numSamples); };

    RenderSummary summary;

    {
        ProgressBar progressBar;
        summary = renderFile (instance, job, [&] (double fraction) { progressBar.show (fraction); });
    }

    if (const auto savePath = args.text ("--save-state", {}); ! savePath.empty())
        writeStateFile (savePath, takeInstanceState (instance.effectParameters()));

    instance.uninitialise();

    std::cout << "wrote " << job.outputPath << " (" << summary.numSamples << " samples, " << summary.numChannels
              << " channels, " << summary.sampleRate << " Hz)" << std::endl;
    return 0;
}

} // namespace aaxhost
