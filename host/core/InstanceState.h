// Taking an instance's chunks and handing them back, as a host does when it saves and opens a
// project.
#pragma once

#include "StateFile.h"

#include <AAX_IInstance.h>

namespace aaxhost
{

/** Every chunk the instance offers, in its order, each sized and copied on the calling thread.
    Throws std::runtime_error when the instance answers an error. */
StoredState takeInstanceState (AAX_IEffectParameters& instance);

/** Hands the chunks of `state` to the instance, in the state's order. Throws
    std::runtime_error, naming the chunk, when the instance refuses one; the chunks before it
    stay restored. */
void restoreInstanceState (AAX_IEffectParameters& instance, const StoredState& state);

} // namespace aaxhost
