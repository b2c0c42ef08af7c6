// The commands of aaxhost. Each takes the arguments after its name, writes its results to
// stdout and answers the exit code; bad arguments throw UsageError, failures std::runtime_error.
#pragma once

#include <string>
#include <vector>

namespace aaxhost
{

int describeCommand (const std::vector<std::string>& arguments);
int createCommand (const std::vector<std::string>& arguments);
int renderCommand (const std::vector<std::string>& arguments);
int editorCommand (const std::vector<std::string>& arguments);
int paramsCommand (const std::vector<std::string>& arguments);
int stateCommand (const std::vector<std::string>& arguments);

/** What `aaxhost --help` prints. */
const char* helpText() noexcept;

} // namespace aaxhost
