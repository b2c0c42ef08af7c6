/*
 * Ties files and an environment variable to the lifetime of objects: constructors put them in
 * place, destructors take them away. The instrument's log goes through a file whose path is
 * published in the environment, and the readers open that file afresh on each call.
 */
#include "FixtureFiles.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace quorvel_test
{
std::filesystem::path fixtureFile (const std::string& name)
{
    return std::filesystem::path (QUORVEL_TEST_FIXTURE_DIR) / name;
}

std::filesystem::path instrumentVariant (const std::string& variant)
{
    return fixtureFile ("QuorvelFixture-" + variant + ".so");
}

PlacedFile::PlacedFile (const std::filesystem::path& source, std::filesystem::path destinationToUse)
    : destination (std::move (destinationToUse))
{
    std::filesystem::create_directories (destination.parent_path());
    std::filesystem::copy_file (source, destination, std::filesystem::copy_options::overwrite_existing);
}

PlacedFile::~PlacedFile()
{
    std::error_code ignored;
    std::filesystem::remove (destination, ignored);
}

// The process id keeps test programs running side by side apart. Within one process the path and
// the variable are shared, so only one log may exist at a time.
InstrumentLog::InstrumentLog()
    : file (std::filesystem::temp_directory_path() / ("quorvel-instrument-" + std::to_string (getpid()) + ".log"))
{
    std::filesystem::remove (file);
    setenv ("QUORVEL_FIXTURE_LOG", file.c_str(), 1);
}

InstrumentLog::~InstrumentLog()
{
    unsetenv ("QUORVEL_FIXTURE_LOG");
    std::error_code ignored;
    std::filesystem::remove (file, ignored);
}

std::vector<std::string> InstrumentLog::linesStartingWith (const std::string& prefix) const
{
    std::vector<std::string> result;
    // If nothing has been logged yet the file may not exist; the stream then yields no lines and
    // the result is empty.
    std::ifstream in (file);

    for (std::string line; std::getline (in, line);)
        if (line.rfind (prefix, 0) == 0)
            result.push_back (line);

    return result;
}

std::vector<std::string> InstrumentLog::loads() const
{
    std::vector<std::string> result;

    for (const auto& line : linesStartingWith (""))
        if (line.rfind ("open ", 0) == 0 || line.rfind ("close ", 0) == 0)
            result.push_back (line);

    return result;
}
} // namespace quorvel_test
