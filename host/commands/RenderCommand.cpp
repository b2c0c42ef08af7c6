#include "Arguments.h"
#include "Commands.h"
#include "ProgressBar.h"
#include "Registration.h"

#include "UsageError.h"

#include <Parameters.h>
#include <RenderFile.h>
#include <RenderLimits.h>

#include <iostream>
#include <memory>
#include <stdexcept>

namespace aaxhost
{

int renderCommand (const std::vector<std::string>& arguments)
{
    const Arguments args ("render", arguments, { "--bypass" },
                          { "--midi", "--out", "--input", "--rate", "--block", "--tail" }, { "--set" });

    RenderJob job;
    job.midiPath = args.required ("--midi");
    job.outputPath = args.required ("--out");
    job.inputPath = args.text ("--input", {});
    job.sampleRate = args.integer ("--rate", 48000, limits::minSampleRate, limits::maxSampleRate);
    job.settings.blockSize = args.integer ("--block", job.settings.blockSize, limits::minBlockSize, limits::maxBlockSize);
    job.settings.tailSeconds = args.number ("--tail", job.settings.tailSeconds, 0.0, limits::maxRenderSeconds);
    job.settings.bypass = args.flag ("--bypass");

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

    // The writes need the instance, which is made only once the files are known to be good.
    std::unique_ptr<ParameterWriter> writer;
    job.settings.beforeBlock = [&writer] (int64_t blockStart, int numSamples) { writer->beforeBlock (blockStart, numSamples); };

    // Every file is read and checked, and the output's folder written to, before the plug-in loads.
    RenderFiles files (job, pluginFiles (args.bundle()));

    for (const auto& warning : files.warnings())
        std::cerr << "aaxhost: warning: " << warning << std::endl;

    const Bundle bundle (args.bundle());
    Instance instance (bundle, registerFirstEffect (bundle, args.bundle()));
    instance.initialise (job.sampleRate, job.settings.blockSize);

    try
    {
        requireKnownIdentifiers (writes, listParameters (instance));
    }
    catch (const std::invalid_argument& error)
    {
        throw UsageError (std::string ("render: --set: ") + error.what());
    }

    writer = std::make_unique<ParameterWriter> (instance.effectParameters(), std::move (writes), job.sampleRate);

    RenderSummary summary;

    {
        ProgressBar progressBar;
        summary = renderFile (instance, files, [&] (double fraction) { progressBar.show (fraction); });
    }

    instance.uninitialise();

    if (summary.lateMidiEvents > 0 || summary.unplayedMidiEvents > 0)
        std::cerr << "aaxhost: warning: more than " << limits::maxMidiEventsPerBlock << " MIDI events fall in one block, the most a block "
                     "delivers: " << summary.lateMidiEvents << " were played late, in the blocks after, and "
                  << summary.unplayedMidiEvents << " not at all" << std::endl;

    std::cout << "wrote " << job.outputPath << " (" << summary.numSamples << " samples, " << summary.numChannels
              << " channels, " << summary.sampleRate << " Hz)" << std::endl;
    return 0;
}

} // namespace aaxhost
