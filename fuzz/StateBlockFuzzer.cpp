// Restores every input as a state block into one processor hosting the test instrument, then
// saves its state. A restored block is untrusted input: nothing it holds may read or write
// outside the block, the record or the instrument's chunk.
#include <AAXProcessorFactory.h>
#include <MessageThread.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
struct Harness
{
    AAXClasses::ScopedMessageThread messageThread;
    std::unique_ptr<juce::AudioProcessor> processor = AAXClasses::createAAXProcessor();
};

Harness* harness = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    harness = new Harness();

    // The instrument beside the bundle has four programs; without it the processor would only
    // keep the blocks it is handed.
    if (harness->processor->getNumPrograms() != 4)
    {
        std::fprintf (stderr, "state_block_fuzz: the processor does not host the test instrument\n");
        std::abort();
    }

    // Taken down before the framework's own statics go.
    std::atexit ([] { delete harness; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    harness->processor->setStateInformation (data, (int) size);

    juce::MemoryBlock saved;
    harness->processor->getStateInformation (saved);
    return 0;
}
