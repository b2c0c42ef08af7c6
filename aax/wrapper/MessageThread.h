// The framework's message thread inside a host that has no run loop we can join.
//
// While anyone uses the framework, one thread of ours owns the framework's counted initialiser
// and runs its dispatch loop, as the framework's own Linux plug-in wrappers do. The first user
// starts it, the last one stops it; host calls that the framework runs on its message thread
// (loading and closing the hosted plug-in, editors) are handed to it and waited for.
#pragma once

#include <functional>

namespace AAXClasses
{
/** Keeps the shared message thread running for as long as it lives. Construct and destroy on
    host threads, never on the message thread itself. */
class ScopedMessageThread
{
public:
    ScopedMessageThread();
    ~ScopedMessageThread();

    ScopedMessageThread (const ScopedMessageThread&) = delete;
    ScopedMessageThread& operator= (const ScopedMessageThread&) = delete;
};

/** Runs `work` on the framework's message thread and returns once it has run; an exception it
    throws is thrown again here. On the message thread itself it runs at once. Only while a
    ScopedMessageThread lives, and never from a thread that holds the framework's message lock. */
void callOnMessageThread (const std::function<void()>& work);
} // namespace AAXClasses
