// Puts the test instrument (or a broken bundle) where the plug-in looks for its hosted plug-in,
// and reads back the instrument's log of loads and closes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvel_test
{
/** The built fixture file `name` (such as "QuorvelFixture-default.so" or "bad-empty.so"). */
std::filesystem::path fixtureFile (const std::string& name);

/** The instrument variant `variant` ("default", "noparams", ...). */
std::filesystem::path instrumentVariant (const std::string& variant);

/** Copies `source` to `destination` for its lifetime, removing it again afterwards. */
class PlacedFile
{
public:
    PlacedFile (const std::filesystem::path& source, std::filesystem::path destination);
    ~PlacedFile();

    PlacedFile (const PlacedFile&) = delete;
    PlacedFile& operator= (const PlacedFile&) = delete;

private:
    std::filesystem::path destination;
};

/** Makes the instrument log its loads, closes and block sizes to a fresh file for the lifetime
    of this object (through the environment, which only the fixture reads). */
class InstrumentLog
{
public:
    InstrumentLog();
    ~InstrumentLog();

    InstrumentLog (const InstrumentLog&) = delete;
    InstrumentLog& operator= (const InstrumentLog&) = delete;

    /** The "open <variant>" and "close <variant>" lines, in order. */
    std::vector<std::string> loads() const;
    /** The lines that begin with `prefix`, such as "blocksize 2048". */
    std::vector<std::string> linesStartingWith (const std::string& prefix) const;
    const std::filesystem::path& path() const noexcept { return file; }

private:
    std::filesystem::path file;
};
} // namespace quorvel_test
