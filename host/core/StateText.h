// A stored state in readable form, for `aaxhost state show`.
#pragma once

#include "StateFile.h"

#include <string>

namespace aaxhost
{

/** One line per chunk: its index, id and size. The bridge's state block, chunk 'qCCq', also
    gets its tag, current program and counts, and for each program its name and first words;
    a block that breaks its own layout is said to, not read past. */
std::string describeState (const StoredState& state);

} // namespace aaxhost
