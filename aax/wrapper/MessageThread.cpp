#include "MessageThread.h"

#include <juce_events/juce_events.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace AAXClasses
{
namespace
{
class SharedMessageThread
{
public:
    void acquire()
    {
        const std::lock_guard<std::mutex> lock (usersMutex);

        if (users++ == 0)
            start();
    }

    void release()
    {
        const std::lock_guard<std::mutex> lock (usersMutex);

        if (--users == 0)
            stop();
    }

private:
    void start()
    {
        std::unique_lock<std::mutex> lock (stateMutex);
        running = false;

        thread = std::thread ([this]
        {
            // The framework takes the thread that first creates its message manager as its
            // message thread, so the initialiser must be made here.
            const juce::ScopedJuceInitialiser_GUI framework;

            {
                const std::lock_guard<std::mutex> stateLock (stateMutex);
                running = true;
            }

            started.notify_all();
            juce::MessageManager::getInstance()->runDispatchLoop();
        });

        started.wait (lock, [this] { return running; });
    }

    void stop()
    {
        juce::MessageManager::getInstance()->stopDispatchLoop();
        thread.join();
    }

    std::mutex usersMutex;
    int users = 0;

    std::mutex stateMutex;
    std::condition_variable started;
    bool running = false;
    std::thread thread;
};

SharedMessageThread& sharedMessageThread()
{
    static SharedMessageThread instance;
    return instance;
}
} // namespace

ScopedMessageThread::ScopedMessageThread()  { sharedMessageThread().acquire(); }
ScopedMessageThread::~ScopedMessageThread() { sharedMessageThread().release(); }
} // namespace AAXClasses
