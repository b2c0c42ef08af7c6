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
    long peakKilobytes = 0;   ///< the program's peak resident memory, when measured
};

/** Runs `program` with `arguments` (no shell involved) and waits for it. */
ProcessResult runProgram (const std::string& program, const std::vector<std::string>& arguments);

/** Runs `program` as runProgram does, under GNU time, which measures its peak resident memory.
    (The program's own resource usage would not do: a child that posix_spawn starts shares this
    process's memory until it executes the program, and the kernel counts this process's peak
    as the child's.) */
ProcessResult runProgramMeasuringMemory (const std::string& program, const std::vector<std::string>& arguments);

/** How many lines of `text` begin with `prefix`. */
int countLinesStartingWith (const std::string& text, const std::string& prefix);
} // namespace quorvel_test
