// Writes the fuzz targets' seed corpora: for each instrument given, the state block a processor
// hosting it saves (seeds/block/<variant>.block) and the state file a host takes from an instance
// of the wrapper around such a processor (seeds/file/<variant>.state); and the empty block of a
// processor that hosts nothing.
//
//   state_fuzz_seeds SIBLING SEED_DIR INSTRUMENT...
//
// SIBLING is where this program's own code looks for its hosted plug-in; each instrument is
// placed there in turn.
#include <AAXProcessorFactory.h>
#include <Controller.h>
#include <InstanceState.h>
#include <JuceAAX_Processor.h>
#include <MessageThread.h>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace
{
void writeBytes (const std::filesystem::path& path, const void* data, size_t size)
{
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out.write (static_cast<const char*> (data), std::streamsize (size));

    if (! out)
        throw std::runtime_error ("cannot write " + path.string());
}

/** Writes the seeds of whatever the sibling path holds now, under `name`. */
void writeSeeds (const std::filesystem::path& seedDir, const std::string& name)
{
    juce::MemoryBlock block;
    AAXClasses::createAAXProcessor()->getStateInformation (block);
    writeBytes (seedDir / "block" / (name + ".block"), block.getData(), block.getSize());

    aaxhost::Controller controller (AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo);
    const std::unique_ptr<AAX_IEffectParameters> instance (static_cast<AAX_IEffectParameters*> (AAXClasses::JuceAAX_Processor::Create()));

    if (instance->Initialize (&controller) != AAX_SUCCESS)
        throw std::runtime_error ("cannot initialise an instance hosting " + name);

    const auto file = aaxhost::formatStateFile (aaxhost::takeInstanceState (*instance));
    instance->Uninitialize();
    writeBytes (seedDir / "file" / (name + ".state"), file.data(), file.size());
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 3)
    {
        std::cerr << "usage: state_fuzz_seeds SIBLING SEED_DIR INSTRUMENT..." << std::endl;
        return 2;
    }

    try
    {
        const AAXClasses::ScopedMessageThread messageThread;
        const std::filesystem::path sibling (argv[1]), seedDir (argv[2]);

        std::filesystem::remove (sibling);
        writeSeeds (seedDir, "nothing-hosted");

        for (int i = 3; i < argc; ++i)
        {
            const std::filesystem::path instrument (argv[i]);
            std::filesystem::copy_file (instrument, sibling, std::filesystem::copy_options::overwrite_existing);
            writeSeeds (seedDir, instrument.stem().string());
        }

        std::filesystem::remove (sibling);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "state_fuzz_seeds: " << error.what() << std::endl;
        return 1;
    }
}
