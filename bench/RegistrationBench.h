// The host's initialisation of an instance hosting many parameters, most of it the registration
// of one AAX parameter per hosted parameter.
#pragma once

#include <filesystem>
#include <vector>

namespace quorvel_bench
{

struct RegistrationFigures
{
    int numParameters = 0;          ///< the processor's, without the bypass parameter
    double medianMilliseconds = 0.0;
};

/** Initialises `rounds` instances of the bundle at `bundleBinary` hosting `instrument` (whose
    processor exposes `numParameters`), each in a fresh layout under `folder`, and times each
    initialisation. Throws std::runtime_error when the instance does not register as many. */
RegistrationFigures timeRegistration (const std::filesystem::path& folder, const std::filesystem::path& bundleBinary,
                                      const std::filesystem::path& instrument, int numParameters, int rounds);

/** The table: parameters, milliseconds per initialisation and microseconds per parameter. */
void printRegistrations (const std::vector<RegistrationFigures>& figures);

} // namespace quorvel_bench
