// The library's own chunk of an effect instance, 'elck', "Complete Controls State": the value of
// every parameter but the master bypass, under its identifier.
//
// Layout, version 1, integers big-endian:
//   offset 0   the version, 1, in 32 bits
//          4   the number of values, in 32 bits
//          8   the values, one after another, each: the identifier's length in bytes (1 to 31)
//              in one byte, the identifier's bytes (UTF-8, no terminator), then the value as the
//              64 bits of an IEEE 754 double
//
// The chunk ends with its last value. It is read as untrusted input: a chunk of another version,
// cut short, running on, or holding a value that is no finite number is refused whole.
#pragma once

#include <AAX_IInstance.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace aax_library
{
inline constexpr AAX_CTypeID kControlsChunkID = AAX_FourCC ('e', 'l', 'c', 'k');

/** The identifier of the master bypass parameter, which the controls chunk leaves out. */
inline constexpr AAX_CParamID cDefaultMasterBypassID = "MasterBypassID";

/** The chunk's bytes: for each parameter of `parameters` but the master bypass, in registration
    order, the value `effect` answers the host for it; a parameter the effect answers no value
    for has none in the chunk. Host threads. */
std::vector<uint8_t> makeControlsChunk (const AAX_IParameterManager& parameters, const AAX_IEffectParameters& effect);

/** Restores the values of the chunk `bytes` through `effect`'s host-facing writes, in the chunk's
    order, skipping identifiers `parameters` does not hold and the master bypass. Answers false,
    writing nothing, when the bytes are no whole controls chunk of version 1. Host threads. */
bool restoreControlsChunk (const uint8_t* bytes, size_t size, const AAX_IParameterManager& parameters,
                           AAX_IEffectParameters& effect);
} // namespace aax_library
