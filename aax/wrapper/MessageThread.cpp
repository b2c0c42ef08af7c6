#include "MessageThread.h"

#include <juce_events/juce_events.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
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
        quitPosted = false;

        thread = std::thread ([this]
        {
            // The framework takes the thread that first creates its message manager as its
            // message thread, so the initialiser must be made here.
            const juce::ScopedJuceInitialiser_GUI framework;
            raise (running);
            juce::MessageManager::getInstance()->runDispatchLoop();

            // The loop can end while the stopping thread is still posting its quit message into
            // the queue; the framework goes down only once that post is complete.
            std::unique_lock<std::mutex> stateLock (stateMutex);
            changed.wait (stateLock, [this] { return quitPosted; });
        });

        changed.wait (lock, [this] { return running; });
    }

    void stop()
    {
        juce::MessageManager::getInstance()->stopDispatchLoop();
        raise (quitPosted);
        thread.join();
    }

    /** Sets one of the flags the two threads wait for and wakes the waiter. */
    void raise (bool& flag)
    {
        {
            const std::lock_guard<std::mutex> lock (stateMutex);
            flag = true;
        }

        changed.notify_all();
    }

    std::mutex usersMutex;
    int users = 0;

    std::mutex stateMutex;
    std::condition_variable changed;
    bool running = false;
    bool quitPosted = false;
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

void callOnMessageThread (const std::function<void()>& work)
{
    struct Call
    {
        const std::function<void()>& work;
        bool ran = false;
        std::exception_ptr failure;
    };

    Call call { work, false, {} };

    // Nothing may escape into the framework's dispatch loop: a failure travels back to the caller.
    juce::MessageManager::getInstance()->callFunctionOnMessageThread ([] (void* data) -> void*
    {
        auto& c = *static_cast<Call*> (data);
        c.ran = true;

        try
        {
            c.work();
        }
        catch (...)
        {
            c.failure = std::current_exception();
        }

        return nullptr;
    }, &call);

    if (call.failure != nullptr)
        std::rethrow_exception (call.failure);

    if (! call.ran)
        throw std::runtime_error ("the framework's message thread takes no calls");
}
} // namespace AAXClasses
