// Running aaxhost and the test instrument's log, for the host's tests.
#pragma once

#include "BundleLayout.h"
#include "FixtureFiles.h"
#include "Subprocess.h"

namespace quorvel_test
{
inline ProcessResult runAaxhost (const std::vector<std::string>& arguments)
{
    return runProgram (QUORVEL_TEST_AAXHOST, arguments);
}
} // namespace quorvel_test
