// Runs a program to completion and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace quorvel_test
{
struct ProcessResult
{
    int exitCode = -1;
    std::string out, err;
};

/** Runs `program` with `arguments` (no shell involved) and waits for it. */
ProcessResult runProgram (const std::string& program, const std::vector<std::string>& arguments);

/** How many lines of `text` begin with `prefix`. */
int countLinesStartingWith (const std::string& text, const std::string& prefix);
} // namespace quorvel_test
