// A command line the host cannot follow: reported with exit code 2.
#pragma once

#include <stdexcept>

namespace aaxhost
{

struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

} // namespace aaxhost
