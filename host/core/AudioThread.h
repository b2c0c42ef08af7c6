// The render loop's audio thread: it processes one run of blocks at a time while the host
// thread waits for it, and the host thread reads and writes the files between runs.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace aaxhost
{

class AudioThread
{
public:
    /** Starts the thread, which waits until `runAndWait` hands it `work`. `work` must not throw. */
    explicit AudioThread (std::function<void()> work);

    /** Stops the thread and joins it. */
    ~AudioThread();

    AudioThread (const AudioThread&) = delete;
    AudioThread& operator= (const AudioThread&) = delete;

    /** Host thread: runs the work once on the audio thread and returns when it has finished.
        Both threads wait on events, never by polling; what the host thread wrote before the
        call is seen by the work, and what the work wrote is seen after it. */
    void runAndWait();

private:
    void loop();

    std::function<void()> work;
    std::mutex mutex;
    std::condition_variable changed;
    bool runRequested = false;
    bool stopping = false;
    std::thread thread;   ///< last, so that it starts after everything it uses
};

} // namespace aaxhost
