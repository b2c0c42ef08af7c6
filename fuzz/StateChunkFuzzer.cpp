// Restores every input as both chunks of one instance of the wrapper, whose processor hosts the
// test instrument: as the processor's state block 'qCCq' and as the library's controls chunk
// 'elck'; then takes both chunks again. A restored chunk is untrusted input: nothing it holds may
// read or write outside the chunk, the processor's record or the instrument's own chunk.
#include <Controller.h>
#include <InstanceState.h>
#include <JuceAAX_Processor.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
struct Harness
{
    Harness()
    {
        controller.setSampleRate (48000.0);
        initialised = instance->Initialize (&controller) == AAX_SUCCESS;
    }

    ~Harness() { instance->Uninitialize(); }

    AAXClasses::ScopedMessageThread messageThread;
    aaxhost::Controller controller { AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo };
    std::unique_ptr<AAXClasses::JuceAAX_Processor> instance { static_cast<AAXClasses::JuceAAX_Processor*> (AAXClasses::JuceAAX_Processor::Create()) };
    bool initialised = false;
};

Harness* harness = nullptr;

void restore (AAX_CTypeID id, const uint8_t* data, size_t size)
{
    AAX_SPlugInChunk chunk;
    chunk.fChunkID = id;
    chunk.fSize = uint32_t (size);
    chunk.fData = const_cast<uint8_t*> (data);
    harness->instance->SetChunk (id, &chunk);
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    harness = new Harness();

    // The instrument beside the bundle has four programs; without it the processor would only
    // keep the blocks it is handed.
    if (! harness->initialised || harness->instance->getPluginInstance().getNumPrograms() != 4)
    {
        std::fprintf (stderr, "state_chunk_fuzz: the instance does not host the test instrument\n");
        std::abort();
    }

    // Taken down before the framework's own statics go.
    std::atexit ([] { delete harness; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    restore (AAX_FourCC ('q', 'C', 'C', 'q'), data, size);
    restore (AAX_FourCC ('e', 'l', 'c', 'k'), data, size);
    aaxhost::takeInstanceState (*harness->instance);
    return 0;
}
