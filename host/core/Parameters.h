// An instance's parameters as the host sees them, and writing them the way a host does.
#pragma once

#include "Instance.h"

#include <string>
#include <vector>

namespace aaxhost
{

/** One parameter, as the instance's host-facing functions answer for it. */
struct ParameterInfo
{
    std::string identifier;         ///< what the host addresses it by (at most 31 bytes)
    std::string fullIdentifier;     ///< what the plug-in registered, when the library kept less; else empty
    bool valueTravels = false;      ///< whether the plug-in answers a value for `identifier`
    std::string name, shortName;    ///< the short name: the name of at most 4 characters
    double defaultValue = 0.0;      ///< valid when the value travels
    double value = 0.0;             ///< valid when the value travels
    int32_t numSteps = 0;
    bool discrete = false;
    bool automatable = false;
    bool orientationInverted = false;
};

/** Every parameter of `instance`, which must be initialised, in registration order. The full
    identifier of a cut one comes from the library's assertion report. Throws std::runtime_error
    when the instance fails to answer. */
std::vector<ParameterInfo> listParameters (Instance& instance);

/** A host's write of one parameter at a time of the rendering. */
struct ParameterWrite
{
    std::string identifier;
    double value = 0.0;
    double seconds = 0.0;
};

/** Reads "ID=VALUE[@SECONDS]": the identifier is everything before the last "=", the value a
    number from 0 to 1, the time one of 0 or more (0 when none is given). Throws
    std::invalid_argument naming what is wrong. */
ParameterWrite parseParameterWrite (const std::string& text);

/** Throws std::invalid_argument naming the first write whose identifier is none of `parameters`'. */
void requireKnownIdentifiers (const std::vector<ParameterWrite>& writes, const std::vector<ParameterInfo>& parameters);

/** Writes parameters through the instance's host-facing write, each before the block that holds
    its time; writes of the same time keep their order. */
class ParameterWriter
{
public:
    ParameterWriter (AAX_IEffectParameters& effect, std::vector<ParameterWrite> writes, double sampleRate);

    /** The audio thread, before the block of `numSamples` samples from `blockStart`. Neither
        allocates nor locks; the plug-in's answer to a write is not examined. */
    void beforeBlock (int64_t blockStart, int numSamples) noexcept;

private:
    struct Timed
    {
        int64_t sample;
        ParameterWrite write;
    };

    AAX_IEffectParameters& effect;
    std::vector<Timed> pending;     // by time
    size_t next = 0;
};

} // namespace aaxhost
