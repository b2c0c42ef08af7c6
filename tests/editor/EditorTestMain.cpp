// The plug-in window's tests, under an X server this program starts for itself. The program
// plays the host: it prepares Xlib as aaxhost does before anything calls it, and keeps the
// framework's message thread up for the plug-in code it runs in this process.
#include "VirtualDisplay.h"

#include <JuceAAX_Processor.h>
#include <X11Window.h>

#include <gtest/gtest.h>

namespace
{
class EditorEnvironment final : public testing::Environment
{
public:
    void SetUp() override
    {
        display = std::make_unique<quorvel_test::VirtualDisplay>();
        aaxhost::prepareXlib();
        messageThread = std::make_unique<AAXClasses::ScopedMessageThread>();
    }

    void TearDown() override
    {
        messageThread.reset();
        display.reset();
    }

private:
    std::unique_ptr<quorvel_test::VirtualDisplay> display;
    std::unique_ptr<AAXClasses::ScopedMessageThread> messageThread;
};
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    testing::AddGlobalTestEnvironment (new EditorEnvironment());
    return RUN_ALL_TESTS();
}
