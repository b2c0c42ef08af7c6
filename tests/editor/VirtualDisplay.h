// An X server of the test program's own (Xvfb), so that editor tests need no display of the
// machine they run on.
#pragma once

#include <string>

#include <sys/types.h>

namespace quorvel_test
{
/** Starts Xvfb on a free display number and points DISPLAY at it for the object's lifetime. The
    server accepts connections once the constructor returns. */
class VirtualDisplay
{
public:
    /** Throws std::runtime_error when the server cannot be started. */
    VirtualDisplay();
    ~VirtualDisplay();

    VirtualDisplay (const VirtualDisplay&) = delete;
    VirtualDisplay& operator= (const VirtualDisplay&) = delete;

    /** Such as ":12". */
    const std::string& name() const noexcept { return displayName; }

private:
    pid_t server = -1;
    std::string displayName;
};
} // namespace quorvel_test
