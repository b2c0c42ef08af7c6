/*
 * Keeps one atomic count, raised by constructors and lowered by destructors, so no lock is needed.
 */
#include "LiveObjects.h"

#include <atomic>

namespace aax_library
{
namespace
{
std::atomic<int> liveObjects { 0 };
}

LiveObject::LiveObject() noexcept { ++liveObjects; }
LiveObject::~LiveObject()         { --liveObjects; }

bool anyObjectAlive() noexcept { return liveObjects.load() > 0; }
} // namespace aax_library
