// Writes the fuzz targets' seed corpora: for each instrument given, the chunks that a host takes
// from an instance of the wrapper whose processor hosts it, each alone (seeds/chunk/<variant>.<id>)
// and together as a state file (seeds/file/<variant>.state); and those of an instance whose
// processor hosts nothing.
//
//   state_fuzz_seeds SIBLING SEED_DIR INSTRUMENT...
//
// SIBLING is where this program's own code looks for its hosted plug-in; each instrument is
// placed there in turn.
#include <Controller.h>
#include <InstanceState.h>
#include <JuceAAX_Processor.h>
#include <Labels.h>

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
    aaxhost::Controller controller (AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo);
    const std::unique_ptr<AAX_IEffectParameters> instance (static_cast<AAX_IEffectParameters*> (AAXClasses::JuceAAX_Processor::Create()));

    if (instance->Initialize (&controller) != AAX_SUCCESS)
        throw std::runtime_error ("cannot initialise an instance hosting " + name);

    const auto state = aaxhost::takeInstanceState (*instance);
    instance->Uninitialize();

    for (const auto& chunk : state)
        writeBytes (seedDir / "chunk" / (name + "." + aaxhost::fourCharCode (chunk.id)), chunk.data.data(), chunk.data.size());

    const auto file = aaxhost::formatStateFile (state);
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
