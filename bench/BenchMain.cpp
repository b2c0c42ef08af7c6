// quorvel_bench: first the time an instance takes to register 1000, 5000 and 19999 parameters;
// then a VST 2.4 instrument processed directly by the framework and through the bundle's process
// procedure, at several block sizes: the time per block of each, the bridge's overhead beside
// the least it must do per block, and the heap allocations of every block from the first one
// after preparation, through a burst of MIDI; last the allocations of blocks in which the
// instrument reports an edit to the host.
#include "AllocationCounter.h"
#include "BridgeLayout.h"
#include "BridgedPath.h"
#include "DirectPath.h"
#include "FloorPath.h"
#include "Measurement.h"
#include "RegistrationBench.h"
#include "Report.h"

#include <Description.h>

#include <juce_events/juce_events.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

using namespace quorvel_bench;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int preparedBlockSize = 1024;     // what the bridge is initialised for
constexpr std::array<int, 4> blockSizes { 32, 64, 256, 1024 };
constexpr int warmUpBlocks = 256;                    // timed and counted, but left out of the timing figures
constexpr int timedSamples = int (60 * sampleRate);  // a minute of audio per path and block size
constexpr int minimumTimedBlocks = 5000;
constexpr int stretchBlocks = 16;                    // the paths take turns this many blocks at a time
constexpr int followingDelay = 16;                   // stretches by which the following path runs behind
constexpr int registrationRounds = 5;

struct Options
{
    std::string instrument = QUORVEL_BENCH_INSTRUMENT;
    bool traceAllocations = false;
};

void printUsage (const char* program)
{
    std::fprintf (stderr, "usage: %s [--instrument PATH] [--trace-allocations]\n"
                          "  --instrument PATH    the VST 2.4 instrument to host (default: the test instrument)\n"
                          "  --trace-allocations  print the stack of the first allocation a path's blocks make\n", program);
}

/** The options, or none after printing the usage. */
std::unique_ptr<Options> parseOptions (int argc, char** argv)
{
    auto options = std::make_unique<Options>();

    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp (argv[i], "--trace-allocations") == 0)
            options->traceAllocations = true;
        else if (std::strcmp (argv[i], "--instrument") == 0 && i + 1 < argc)
            options->instrument = argv[++i];
        else
            return nullptr;
    }

    return options;
}

int timedBlocksFor (int blockSize)
{
    return std::max (minimumTimedBlocks, timedSamples / blockSize);
}

/** Proves that the counter sees allocations, those made here and those the bundle makes. */
void checkCounter (const aaxhost::Bundle& bundle, const AAX_SEffectRecord& effect)
{
    resetAllocations();
    {
        const CountedScope counted;
        int* volatile number = new int (1);
        void* volatile block = std::malloc (16);
        delete number;
        std::free (block);
    }
    const auto deliberate = allocationTally().count;

    resetAllocations();
    std::unique_ptr<aaxhost::Instance> instance;
    {
        const CountedScope counted;
        instance = std::make_unique<aaxhost::Instance> (bundle, effect);
    }
    const auto creation = allocationTally();
    const auto fromBundle = callersIn (creation.callers, bundle.binaryPath());

    std::printf ("counter check: a deliberate new int and malloc counted as %llu allocations; "
                 "creating an instance counted %llu, %zu of the first %zu called from inside the bundle\n",
                 (unsigned long long) deliberate, (unsigned long long) creation.count, fromBundle, creation.callers.size());

    if (deliberate != 2 || fromBundle == 0)
        throw std::runtime_error ("the allocation counter does not see every allocation");
}

/** Both paths play `instrument`, the copy the bundle hosts, so that they run the same code. */
std::vector<BlockSizeResult> run (const std::string& instrument, const aaxhost::Bundle& bundle, const AAX_SEffectRecord& effect,
                                  bool traceAllocations)
{
    std::vector<BlockSizeResult> results;
    const auto clockCost = timingCost();

    for (const auto blockSize : blockSizes)
    {
        BlockSizeResult result;
        result.blockSize = blockSize;
        result.timedBlocks = timedBlocksFor (blockSize);

        // A path that runs blocks soon after the other ran the same blocks runs them faster: the
        // two are measured twice, each following the other once, and the two averaged.
        for (const auto directLeads : { true, false })
        {
            // Fresh paths: their blocks are counted from the first one after preparation.
            DirectPath direct (instrument, sampleRate, blockSize);
            BridgedPath bridged (bundle, effect, sampleRate, preparedBlockSize, blockSize);

            // The floor runs before every stretch of the others: it touches neither the
            // framework's hosting nor the instrument, so both start their stretches alike.
            FloorPath floor (blockSize);

            Measurement measurement ({ { &direct, directLeads ? 0 : followingDelay }, { &bridged, directLeads ? followingDelay : 0 } },
                                     floor, traceAllocations && directLeads);
            measurement.run (warmUpBlocks + result.timedBlocks, stretchBlocks);

            const auto timed = [&measurement] (size_t index) { return median (measurement.nanoseconds (index), warmUpBlocks); };
            result.direct.medianNanoseconds += timed (0) / 2.0;
            result.bridged.medianNanoseconds += timed (1) / 2.0;
            result.floorNanoseconds += (timed (2) - clockCost) / 2.0;
            result.overheadNanoseconds += medianDifference (measurement.nanoseconds (1), measurement.nanoseconds (0), warmUpBlocks) / 2.0;

            if (directLeads)
            {
                result.direct.lastOutputPeak = direct.lastOutputPeak();
                result.bridged.lastOutputPeak = bridged.lastOutputPeak();
                result.direct.allocations = measurement.allocations (0);
                result.bridged.allocations = measurement.allocations (1);
            }
        }

        results.push_back (result);
    }

    return results;
}

/** The first effect the bundle describes. */
AAX_SEffectRecord describedEffect (const aaxhost::Bundle& bundle)
{
    const auto registration = aaxhost::describe (bundle, nullptr);

    if (registration.result != AAX_SUCCESS || registration.description.effects.empty())
        throw std::runtime_error ("the bundle describes no effect");

    return registration.description.effects.front();
}

/** The automating instrument through the bundle, reporting an edit of a parameter from inside
    its processing every block, from the first block after preparation on. */
PathFigures measureReporting (int blockSize, bool traceAllocations)
{
    const BridgeLayout layout (QUORVEL_BENCH_WORK_DIR "/reporting", QUORVEL_BENCH_BUNDLE_BINARY, QUORVEL_BENCH_AUTOMATING_INSTRUMENT);
    const aaxhost::Bundle bundle (layout.bundle().string());
    BridgedPath reporting (bundle, describedEffect (bundle), sampleRate, preparedBlockSize, blockSize, true);
    FloorPath floor (blockSize);
    Measurement measurement ({ { &reporting, 0 } }, floor, traceAllocations);
    measurement.run (warmUpBlocks + timedBlocksFor (blockSize), stretchBlocks);

    return { median (measurement.nanoseconds (0), warmUpBlocks), reporting.lastOutputPeak(), measurement.allocations (0) };
}
} // namespace

int main (int argc, char** argv)
{
    const auto options = parseOptions (argc, argv);

    if (options == nullptr)
    {
        printUsage (argv[0]);
        return 2;
    }

    try
    {
        // The main thread is the framework's message thread, so that loading the instrument
        // directly is synchronous. The bundle runs a message thread of its own.
        const juce::ScopedJuceInitialiser_GUI framework;

        // The hosted count of 20000 is exposed as 19999.
        const std::pair<const char*, int> instruments[] { { QUORVEL_BENCH_INSTRUMENT_1000_PARAMETERS, 1000 },
                                                          { QUORVEL_BENCH_INSTRUMENT_5000_PARAMETERS, 5000 },
                                                          { QUORVEL_BENCH_INSTRUMENT_20000_PARAMETERS, 19999 } };
        std::vector<RegistrationFigures> registrations;

        for (const auto& [instrument, numParameters] : instruments)
            registrations.push_back (timeRegistration (QUORVEL_BENCH_WORK_DIR "/registration", QUORVEL_BENCH_BUNDLE_BINARY,
                                                       instrument, numParameters, registrationRounds));

        std::printf ("quorvel_bench: registration, the median of %d initialisations each\n", registrationRounds);
        printRegistrations (registrations);
        std::printf ("\n");

        if (! std::filesystem::is_regular_file (options->instrument))
            throw std::runtime_error ("no instrument at " + options->instrument);

        const BridgeLayout layout (QUORVEL_BENCH_WORK_DIR "/bridge", QUORVEL_BENCH_BUNDLE_BINARY, options->instrument);
        const aaxhost::Bundle bundle (layout.bundle().string());
        const auto effect = describedEffect (bundle);

        std::printf ("quorvel_bench: %s at %.0f Hz, stereo; %d blocks with a burst of %d MIDI events each right after "
                     "preparation, then a four-note chord held and one more note struck every fourth block; bridge "
                     "initialised for %d samples; the paths take turns %d blocks at a time; timings leave out the "
                     "first %d blocks\n",
                     std::filesystem::path (options->instrument).filename().c_str(), sampleRate, MidiLoad::burstBlocks,
                     MidiLoad::burstEvents, preparedBlockSize, stretchBlocks, warmUpBlocks);
        checkCounter (bundle, effect);

        const auto results = run (layout.instrument().string(), bundle, effect, options->traceAllocations);
        std::printf ("\n");
        printTimings (results);
        std::printf ("\n");
        printOutputPeaks (results);
        std::printf ("\n");
        printAllocations (results, bundle.binaryPath());

        constexpr int reportingBlockSize = 256;
        std::printf ("\n");
        printReporting (reportingBlockSize, warmUpBlocks + timedBlocksFor (reportingBlockSize),
                        measureReporting (reportingBlockSize, options->traceAllocations), bundle.binaryPath());
    }
    catch (const std::exception& error)
    {
        std::fprintf (stderr, "quorvel_bench: %s\n", error.what());
        return 1;
    }

    return 0;
}
