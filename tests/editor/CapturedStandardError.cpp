/*
 * Capture works on descriptor 2 itself rather than on a stream object, so std::cerr, stderr and
 * direct writes all land in one file named after the process id, which text() reads back while
 * capturing goes on.
 */
#include "CapturedStandardError.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace quorvel_test
{
namespace
{
void flushStandardError()
{
    std::cerr.flush();
    std::fflush (stderr);
}
} // namespace

CapturedStandardError::CapturedStandardError()
    : file (std::filesystem::temp_directory_path() / ("quorvel-stderr-" + std::to_string (getpid()) + ".txt"))
{
    flushStandardError();
    savedDescriptor = dup (2);
    const auto capture = open (file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2 (capture, 2);
    close (capture);
}

CapturedStandardError::~CapturedStandardError()
{
    // Text still buffered has to reach the file before descriptor 2 moves back, or it would come
    // out on the restored stream.
    flushStandardError();
    dup2 (savedDescriptor, 2);
    close (savedDescriptor);

    std::error_code ignored;
    std::filesystem::remove (file, ignored);
}

std::string CapturedStandardError::text() const
{
    flushStandardError();
    std::ifstream in (file);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}
} // namespace quorvel_test
