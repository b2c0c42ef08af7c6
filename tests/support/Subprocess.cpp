/*
 * Runs a child process with its output sent to files, waits for it, then reads the files back and
 * deletes them. Using files rather than pipes means a child that prints a lot never blocks on a
 * full pipe while the parent waits. The memory measurement is the same run wrapped in another
 * program, with its figure in a third file.
 */
#include "Subprocess.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorvel_test
{
namespace
{
std::string readAndRemove (const std::string& path)
{
    std::ifstream in (path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove (path.c_str());
    return text.str();
}
} // namespace

ProcessResult runProgram (const std::string& program, const std::vector<std::string>& arguments)
{
    // The names depend on the process id alone, so calls within one process must not overlap.
    const auto stem = std::string (QUORVEL_TEST_SCRATCH_DIR) + "/process-" + std::to_string (getpid());
    const auto outPath = stem + ".out", errPath = stem + ".err";

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init (&files);
    // A child that reads its standard input meets end of file at once and cannot wait on the
    // terminal.
    posix_spawn_file_actions_addopen (&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen (&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<char*> argv { const_cast<char*> (program.c_str()) };
    for (const auto& argument : arguments)
        argv.push_back (const_cast<char*> (argument.c_str()));
    argv.push_back (nullptr);

    pid_t pid = 0;
    // posix_spawn does not search PATH, so the program must be given as a path. It returns its
    // error instead of setting errno.
    const auto spawned = posix_spawn (&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&files);

    if (spawned != 0)
        throw std::runtime_error ("cannot run " + program);

    int status = 0;
    waitpid (pid, &status, 0);

    ProcessResult result;
    // A child killed by a signal gets 128 plus the signal number, as in a shell: SIGSEGV, 11,
    // gives 139.
    result.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    result.out = readAndRemove (outPath);
    result.err = readAndRemove (errPath);
    return result;
}

ProcessResult runProgramMeasuringMemory (const std::string& program, const std::vector<std::string>& arguments)
{
    const auto peakPath = std::string (QUORVEL_TEST_SCRATCH_DIR) + "/process-" + std::to_string (getpid()) + ".peak";
    // With -o the figure goes to its own file, which keeps it out of the program's captured error
    // output.
    std::vector<std::string> timed { "-o", peakPath, "-f", "%M", program };
    timed.insert (timed.end(), arguments.begin(), arguments.end());

    auto result = runProgram ("/usr/bin/time", timed);

    // The figure stands on the last line, after a line on a failed exit.
    std::istringstream lines (readAndRemove (peakPath));
    // Each non-empty line overwrites the figure, so the last one stands.
    for (std::string line; std::getline (lines, line);)
        if (! line.empty())
            result.peakKilobytes = std::atol (line.c_str());

    return result;
}

int countLinesStartingWith (const std::string& text, const std::string& prefix)
{
    std::istringstream lines (text);
    int count = 0;

    for (std::string line; std::getline (lines, line);)
        if (line.rfind (prefix, 0) == 0)
            ++count;

    return count;
}
} // namespace quorvel_test
