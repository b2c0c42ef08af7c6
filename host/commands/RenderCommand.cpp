#include "Arguments.h"
#include "Commands.h"
#include "ProgressBar.h"
#include "Registration.h"

#include <RenderFile.h>
#include <RenderLimits.h>

#include <iostream>

namespace aaxhost
{

int renderCommand (const std::vector<std::string>& arguments)
{
    const Arguments args ("render", arguments, { "--bypass" },
                          { "--midi", "--out", "--input", "--rate", "--block", "--tail" });

    RenderJob job;
    job.midiPath = args.required ("--midi");
    job.outputPath = args.required ("--out");
    job.inputPath = args.text ("--input", {});
    job.sampleRate = args.integer ("--rate", 48000, limits::minSampleRate, limits::maxSampleRate);
    job.settings.blockSize = args.integer ("--block", job.settings.blockSize, limits::minBlockSize, limits::maxBlockSize);
    job.settings.tailSeconds = args.number ("--tail", job.settings.tailSeconds, 0.0, limits::maxRenderSeconds);
    job.settings.bypass = args.flag ("--bypass");

    // Every file is read and checked, and the output's folder written to, before the plug-in loads.
    const auto binary = bundleBinaryPath (args.bundle());
    RenderFiles files (job, { { binary, "the plug-in's binary" }, { siblingPluginPath (binary), "the plug-in's hosted plug-in" } });

    for (const auto& warning : files.warnings())
        std::cerr << "aaxhost: warning: " << warning << std::endl;

    const Bundle bundle (args.bundle());
    Instance instance (bundle, registerFirstEffect (bundle, args.bundle()));
    instance.initialise (job.sampleRate, job.settings.blockSize);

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
