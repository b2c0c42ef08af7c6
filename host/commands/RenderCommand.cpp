/*
 * Renders a MIDI file through one instance, with optional parameter writes, state files and an
 * automation log. The order carries the design: the command line and the files are checked first,
 * then the plug-in loads, the log attaches, the instance initialises and its state is restored,
 * and only then does the rendering run. During it, a hook before each block drives the log and the
 * parameter writer, while the progress callback moves logged events to the file. The state is
 * saved before the instance uninitialises, and the log is written out once more after that.
 */
#include "Arguments.h"
#include "Commands.h"
#include "ProgressBar.h"
#include "Registration.h"

#include "UsageError.h"

#include <AutomationLog.h>
#include <InstanceState.h>
#include <Parameters.h>
#include <RenderFile.h>
#include <RenderLimits.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace aaxhost
{

namespace
{
/** Writes out what reached the host since the last call; with `instanceInitialised`, the change
    count and the latency reports too. */
void writeAutomation (AutomationLog* log, std::ostream& file, bool instanceInitialised)
{
    // A null log means that --automation-log was not given; the file was never opened then.
    if (log == nullptr)
        return;

    if (instanceInitialised)
        log->poll();

    log->writeTo (file);
}
} // namespace

int renderCommand (const std::vector<std::string>& arguments)
{
    const Arguments args ("render", arguments, { "--bypass" },
                          { "--midi", "--out", "--input", "--rate", "--block", "--tail", "--automation-log",
                            "--load-state", "--save-state" }, { "--set" });

    RenderJob job;
    job.midiPath = args.required ("--midi");
    job.outputPath = args.required ("--out");
    job.inputPath = args.text ("--input", {});
    job.sampleRate = args.integer ("--rate", 48000, limits::minSampleRate, limits::maxSampleRate);
    job.settings.blockSize = args.integer ("--block", job.settings.blockSize, limits::minBlockSize, limits::maxBlockSize);
    job.settings.tailSeconds = args.number ("--tail", job.settings.tailSeconds, 0.0, limits::maxRenderSeconds);
    job.settings.bypass = args.flag ("--bypass");

    std::vector<ParameterWrite> writes;

    // Malformed writes fail here, before any file is read. Whether the identifiers exist can only
    // be checked later, against the instance.
    try
    {
        for (const auto& text : args.all ("--set"))
            writes.push_back (parseParameterWrite (text));
    }
    catch (const std::invalid_argument& error)
    {
        throw UsageError (std::string ("render: --set: ") + error.what());
    }

    // The writes and the automation log need the instance, which is made only once the files are
    // known to be good. The log goes after the instance, which uninitialises before it goes.
    std::unique_ptr<ParameterWriter> writer;
    std::unique_ptr<AutomationLog> automation;
    // Captures the two pointers themselves by reference, both still null here; they are filled in
    // further down. The writer is called without a test, so it must exist before renderFile
    // starts. The job reaches renderFile only through `files`, which is why the hook is set before
    // `files` is built.
    job.settings.beforeBlock = [&writer, &automation] (int64_t blockStart, int numSamples)
    {
        if (automation != nullptr)
            automation->beforeBlock();

        writer->beforeBlock (blockStart, numSamples);
    };

    // Every file is read and checked, and the output's folder written to, before the plug-in loads.
    RenderFiles files (job, pluginFiles (args.bundle()));

    for (const auto& warning : files.warnings())
        std::cerr << "aaxhost: warning: " << warning << std::endl;

    const auto loadPath = args.text ("--load-state", {});
    const auto loadedState = loadPath.empty() ? StoredState() : readStateFile (loadPath);

    const auto automationPath = args.text ("--automation-log", {});
    std::ofstream automationFile;

    if (! automationPath.empty())
    {
        // Opening empties an earlier log of that name, so it waits until the input files have
        // passed their checks.
        automationFile.open (automationPath);

        if (! automationFile)
            throw std::runtime_error ("cannot write " + automationPath);
    }

    const Bundle bundle (args.bundle());
    Instance instance (bundle, registerFirstEffect (bundle, args.bundle()));

    // Attached ahead of initialise, so the log is in place for what the plug-in tells the host
    // while it initialises and restores its state.
    if (! automationPath.empty())
        automation = std::make_unique<AutomationLog> (instance);

    instance.initialise (job.sampleRate, job.settings.blockSize);

    // Restored before the first block, so values given with --set are written over the loaded
    // state and not replaced by it.
    if (! loadPath.empty())
        restoreInstanceState (instance.effectParameters(), loadedState);

    try
    {
        // Has to come before the writes are moved into the writer below.
        requireKnownIdentifiers (writes, listParameters (instance));
    }
    catch (const std::invalid_argument& error)
    {
        throw UsageError (std::string ("render: --set: ") + error.what());
    }

    // The sample rate places each time on the sample line: 1.5 s at 48000 Hz is sample 72000,
    // which with blocks of 512 falls in the block that starts at 71680.
    writer = std::make_unique<ParameterWriter> (instance.effectParameters(), std::move (writes), job.sampleRate);

    RenderSummary summary;

    {
        // The inner scope ends the bar's line before any warning or result is printed.
        ProgressBar progressBar;
        summary = renderFile (instance, files, [&] (double fraction)
        {
            progressBar.show (fraction);
            // Emptying the log along the way makes room in it; events that find none are counted
            // as dropped.
            writeAutomation (automation.get(), automationFile, true);
        });
    }

    if (const auto savePath = args.text ("--save-state", {}); ! savePath.empty())
        writeStateFile (savePath, takeInstanceState (instance.effectParameters()));

    // The last poll needs the instance still initialised. The call after uninitialise passes false
    // and writes only what was recorded in the meantime.
    writeAutomation (automation.get(), automationFile, true);
    instance.uninitialise();
    writeAutomation (automation.get(), automationFile, false);

    if (automation != nullptr && automation->dropped() > 0)
        std::cerr << "aaxhost: warning: the automation log had no room for " << automation->dropped() << " events" << std::endl;

    if (summary.lateMidiEvents > 0 || summary.unplayedMidiEvents > 0)
        std::cerr << "aaxhost: warning: more than " << limits::maxMidiEventsPerBlock << " MIDI events fall in one block, the most a block "
                     "delivers: " << summary.lateMidiEvents << " were played late, in the blocks after, and "
                  << summary.unplayedMidiEvents << " not at all" << std::endl;

    // Printed last, so a failure in saving the state or uninitialising that throws leaves this
    // line out.
    std::cout << "wrote " << job.outputPath << " (" << summary.numSamples << " samples, " << summary.numChannels
              << " channels, " << summary.sampleRate << " Hz)" << std::endl;
    return 0;
}

} // namespace aaxhost
