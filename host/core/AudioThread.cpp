/*
 * Passes one piece of work at a time to a dedicated thread and waits for it. One condition
 * variable serves both directions: setting runRequested wakes the loop, and clearing it wakes the
 * caller. Destruction sets stopping and joins.
 */
#include "AudioThread.h"

namespace aaxhost
{

AudioThread::AudioThread (std::function<void()> workToRun)
    : work (std::move (workToRun)),
      thread ([this] { loop(); })
{
}

AudioThread::~AudioThread()
{
    {
        const std::lock_guard lock (mutex);
        stopping = true;
    }

    changed.notify_all();
    thread.join();
}

void AudioThread::runAndWait()
{
    std::unique_lock lock (mutex);
    runRequested = true;
    changed.notify_all();
    changed.wait (lock, [this] { return ! runRequested; });
}

void AudioThread::loop()
{
    std::unique_lock lock (mutex);

    for (;;)
    {
        changed.wait (lock, [this] { return runRequested || stopping; });

        if (stopping)
            return;

        // The work runs without the mutex; runRequested stays true meanwhile, which keeps the
        // caller waiting.
        lock.unlock();
        work();
        lock.lock();

        runRequested = false;
        changed.notify_all();
    }
}

} // namespace aaxhost
