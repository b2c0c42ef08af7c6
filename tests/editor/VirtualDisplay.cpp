/*
 * Runs Xvfb as a child process and makes it the display for this process and for the programs it
 * starts later. The constructor blocks on a pipe until the server reports its number, then sets
 * DISPLAY, so it has to run before anything connects to X.
 */
#include "VirtualDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorvel_test
{
VirtualDisplay::VirtualDisplay()
{
    int ready[2];

    if (pipe (ready) != 0)
        throw std::runtime_error ("cannot make a pipe for Xvfb");

    // Xvfb picks a free display number itself and writes it to the pipe once it accepts
    // connections. -noreset keeps it from resetting whenever its last client goes.
    const auto readyFd = std::to_string (ready[1]);
    std::vector<std::string> arguments { QUORVEL_TEST_XVFB, "-displayfd", readyFd, "-screen", "0", "1280x1024x24",
                                         "-nolisten", "tcp", "-noreset" };
    // These pointers refer to the strings in `arguments`, which must not change before the spawn.
    std::vector<char*> argv;

    for (auto& argument : arguments)
        argv.push_back (argument.data());

    argv.push_back (nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init (&files);
    posix_spawn_file_actions_addclose (&files, ready[0]);
    posix_spawn_file_actions_addopen (&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&files, 2, "/dev/null", O_WRONLY, 0);
    const auto spawned = posix_spawn (&server, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&files);
    // With the parent's write end closed, a server that exits early ends the read below instead of
    // leaving it waiting forever.
    close (ready[1]);

    if (spawned != 0)
    {
        close (ready[0]);
        throw std::runtime_error ("cannot run " + arguments.front());
    }

    std::string number;

    for (char c; ;)
    {
        const auto got = read (ready[0], &c, 1);

        if (got < 0 && errno == EINTR)
            continue;

        if (got <= 0 || c == '\n')
            break;

        number += c;
    }

    close (ready[0]);

    if (number.empty())
    {
        // The destructor does not run when the constructor throws, so the child is reaped here.
        waitpid (server, nullptr, 0);
        throw std::runtime_error ("Xvfb did not start");
    }

    displayName = ":" + number;
    setenv ("DISPLAY", displayName.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay()
{
    unsetenv ("DISPLAY");
    kill (server, SIGTERM);
    // Waits until the server is gone and leaves no zombie behind.
    waitpid (server, nullptr, 0);
}
} // namespace quorvel_test
