// What this process writes to its standard error stream while the object lives.
#pragma once

#include <filesystem>
#include <string>

namespace quorvel_test
{
class CapturedStandardError
{
public:
    /** From now on, file descriptor 2 (and so std::cerr and stderr) writes to a file. */
    CapturedStandardError();
    /** Points file descriptor 2 back where it pointed before. */
    ~CapturedStandardError();

    CapturedStandardError (const CapturedStandardError&) = delete;
    CapturedStandardError& operator= (const CapturedStandardError&) = delete;

    /** Everything written so far. */
    std::string text() const;

private:
    std::filesystem::path file;
    int savedDescriptor = -1;
};
} // namespace quorvel_test
