// aaxhost: a command-line AAX host for Linux.

#include "commands/Commands.h"
#include "commands/UsageError.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace
{
using Command = int (*) (const std::vector<std::string>&);

// Ties a name on the command line to the function that runs it, whose result becomes the exit
// code.
struct NamedCommand
{
    const char* name;
    Command run;
};

constexpr NamedCommand commands[] =
{
    { "describe", aaxhost::describeCommand },
    { "create",   aaxhost::createCommand },
    { "render",   aaxhost::renderCommand },
    { "editor",   aaxhost::editorCommand },
    { "params",   aaxhost::paramsCommand },
    { "state",    aaxhost::stateCommand },
};

int run (const std::vector<std::string>& arguments)
{
    // Looked for among all arguments and before anything else, so `render --help` prints the help
    // and renders nothing.
    if (std::any_of (arguments.begin(), arguments.end(), [] (const std::string& a) { return a == "--help" || a == "-h"; }))
    {
        std::cout << aaxhost::helpText();
        return 0;
    }

    // Has to come before the loop, since `front()` needs at least one argument.
    if (arguments.empty())
        throw aaxhost::UsageError ("no command given");

    // A command gets only what follows its name: `render a b` passes on `a` and `b`.
    for (const auto& command : commands)
        if (arguments.front() == command.name)
            return command.run ({ arguments.begin() + 1, arguments.end() });

    throw aaxhost::UsageError ("unknown command " + arguments.front());
}
} // namespace

int main (int argc, char* argv[])
{
    try
    {
        return run ({ argv + 1, argv + argc });
    }
    catch (const aaxhost::UsageError& error)
    {
        std::cerr << "aaxhost: " << error.what() << "\nRun 'aaxhost --help' for usage." << std::endl;
        // Exit code 2 sets a usage error apart from the other exceptions caught here, which give
        // 1.
        return 2;
    }
    catch (const std::exception& error)
    {
        std::cerr << "aaxhost: " << error.what() << std::endl;
        return 1;
    }
}
