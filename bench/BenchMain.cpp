// quorvel_bench: first the time an instance takes to register 1000, 5000 and 19999 parameters;
// then the hosted instrument processed directly by the framework and through the bundle's
// process procedure, at several block sizes, with the time per block of each and the heap
// allocations their blocks make; last the allocations of blocks in which the instrument reports
// an edit to the host.
#include "AllocationCounter.h"
#include "BridgeLayout.h"
#include "BridgedPath.h"
#include "DirectPath.h"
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
#include <memory>
#include <stdexcept>
#include <utility>

using namespace quorvel_bench;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int preparedBlockSize = 1024;     // what the bridge is initialised for
constexpr std::array<int, 4> blockSizes { 32, 64, 256, 1024 };
constexpr int warmUpBlocks = 256;
constexpr int timedSamples = int (60 * sampleRate);  // a minute of audio per path and block size
constexpr int minimumTimedBlocks = 5000;
constexpr int rounds = 20;                           // the paths take turns, so that both see the same machine
constexpr int registrationRounds = 5;

/** Blocks per path and round. */
int roundBlocksFor (int blockSize)
{
    return std::max (minimumTimedBlocks, timedSamples / blockSize) / rounds;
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

std::vector<BlockSizeResult> run (const aaxhost::Bundle& bundle, const AAX_SEffectRecord& effect, bool traceAllocations)
{
    std::vector<BlockSizeResult> results;

    for (const auto blockSize : blockSizes)
    {
        DirectPath direct (QUORVEL_BENCH_INSTRUMENT, sampleRate, blockSize);
        BridgedPath bridged (bundle, effect, sampleRate, preparedBlockSize, blockSize);
        Measurement directMeasurement (direct, traceAllocations), bridgedMeasurement (bridged, traceAllocations);

        directMeasurement.warmUp (warmUpBlocks);
        bridgedMeasurement.warmUp (warmUpBlocks);

        for (int round = 0; round < rounds; ++round)
        {
            directMeasurement.timeBlocks (roundBlocksFor (blockSize));
            bridgedMeasurement.timeBlocks (roundBlocksFor (blockSize));
        }

        results.push_back ({ blockSize, directMeasurement.figures(), bridgedMeasurement.figures() });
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
    its processing every block. */
BlockFigures measureReporting (int blockSize, bool traceAllocations)
{
    const BridgeLayout layout (QUORVEL_BENCH_WORK_DIR "/reporting", QUORVEL_BENCH_BUNDLE_BINARY, QUORVEL_BENCH_AUTOMATING_INSTRUMENT);
    const aaxhost::Bundle bundle (layout.bundle().string());
    BridgedPath reporting (bundle, describedEffect (bundle), sampleRate, preparedBlockSize, blockSize, true);
    Measurement measurement (reporting, traceAllocations);

    measurement.warmUp (warmUpBlocks);

    for (int round = 0; round < rounds; ++round)
        measurement.timeBlocks (roundBlocksFor (blockSize));

    return measurement.figures();
}
} // namespace

int main (int argc, char** argv)
{
    const auto traceAllocations = argc == 2 && std::strcmp (argv[1], "--trace-allocations") == 0;

    if (argc > 2 || (argc == 2 && ! traceAllocations))
    {
        std::fprintf (stderr, "usage: %s [--trace-allocations]\n"
                              "  --trace-allocations  print the stack of the first allocation a path's timed blocks make\n", argv[0]);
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

        const BridgeLayout layout (QUORVEL_BENCH_WORK_DIR "/bridge", QUORVEL_BENCH_BUNDLE_BINARY, QUORVEL_BENCH_INSTRUMENT);
        const aaxhost::Bundle bundle (layout.bundle().string());
        const auto effect = describedEffect (bundle);

        std::printf ("quorvel_bench: QuorvelFixture-default.so at %.0f Hz, stereo; a four-note chord held, one more note "
                     "struck every fourth block; bridge initialised for %d samples; %d warm-up blocks, then the paths "
                     "take %d turns\n",
                     sampleRate, preparedBlockSize, warmUpBlocks, rounds);
        checkCounter (bundle, effect);

        const auto results = run (bundle, effect, traceAllocations);
        std::printf ("\n");
        printTimings (results);
        std::printf ("\n");
        printOutputPeaks (results);
        std::printf ("\n");
        printAllocations (results, bundle.binaryPath());

        constexpr int reportingBlockSize = 256;
        std::printf ("\n");
        printReporting (reportingBlockSize, measureReporting (reportingBlockSize, traceAllocations), bundle.binaryPath());
    }
    catch (const std::exception& error)
    {
        std::fprintf (stderr, "quorvel_bench: %s\n", error.what());
        return 1;
    }

    return 0;
}
