// Counts the instance objects that a plug-in's creation procedures made and that are still alive,
// so that `ACFCanUnloadNow` can tell the host whether the bundle may go.
#pragma once

namespace aax_library
{
/** Held as a member by every object a creation procedure returns. Any thread. */
class LiveObject
{
public:
    LiveObject() noexcept;
    ~LiveObject();
    LiveObject (const LiveObject&) = delete;
    LiveObject& operator= (const LiveObject&) = delete;
};

bool anyObjectAlive() noexcept;
} // namespace aax_library
