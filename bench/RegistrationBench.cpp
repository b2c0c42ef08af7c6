/*
 * Measures how long an instance takes to initialise, as the median over the rounds, and prints it
 * in total and per parameter. One layout and one loaded bundle serve every round, while each round
 * makes and destroys an instance of its own. A round that registers an unexpected number of
 * parameters throws, so that no figure comes out of it.
 */
#include "RegistrationBench.h"

#include "BridgeLayout.h"

#include <Description.h>
#include <Instance.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace quorvel_bench
{

RegistrationFigures timeRegistration (const std::filesystem::path& folder, const std::filesystem::path& bundleBinary,
                                      const std::filesystem::path& instrument, int numParameters, int rounds)
{
    // The order of declaration matters: each instance goes before the bundle it came from, and the
    // bundle before the layout that gave its path.
    const BridgeLayout layout (folder, bundleBinary, instrument);
    const aaxhost::Bundle bundle (layout.bundle().string());
    const auto registration = aaxhost::describe (bundle, nullptr);

    if (registration.result != AAX_SUCCESS || registration.description.effects.empty())
        throw std::runtime_error ("the bundle describes no effect");

    std::vector<double> milliseconds;

    for (int round = 0; round < rounds; ++round)
    {
        aaxhost::Instance instance (bundle, registration.description.effects.front());

        const auto start = std::chrono::steady_clock::now();
        instance.initialise (48000.0, 1024);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        milliseconds.push_back (std::chrono::duration<double, std::milli> (elapsed).count());

        int32_t registered = 0;
        instance.effectParameters().GetNumberOfParameters (&registered);

        // The one more is the bypass parameter: 1000 hosted parameters must register as 1001.
        if (registered != numParameters + 1)
            throw std::runtime_error ("expected " + std::to_string (numParameters + 1) + " parameters, the instance registered "
                                      + std::to_string (registered));
    }

    // rounds must be at least 1, or there is no middle element. An even number takes the upper of
    // the two middle times: 4 rounds give the third smallest.
    std::nth_element (milliseconds.begin(), milliseconds.begin() + rounds / 2, milliseconds.end());
    return { numParameters, milliseconds[size_t (rounds / 2)] };
}

void printRegistrations (const std::vector<RegistrationFigures>& figures)
{
    std::printf ("%10s %22s %18s\n", "parameters", "initialisation ms", "us per parameter");
    std::printf ("%10s %22s %18s\n", "", "(median)", "");

    // The bypass parameter is not in the divisor: 50 ms for 1000 parameters prints as 50.00 us.
    for (const auto& f : figures)
        std::printf ("%10d %22.1f %18.2f\n", f.numParameters, f.medianMilliseconds, 1000.0 * f.medianMilliseconds / f.numParameters);
}

} // namespace quorvel_bench
