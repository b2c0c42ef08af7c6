// Runs the plug-in's own code inside the test process, with the framework's message thread up
// for the whole run as it is for a plug-in inside a host.
#include <JuceAAX_Processor.h>

#include <gtest/gtest.h>

namespace
{
class MessageThreadEnvironment final : public testing::Environment
{
public:
    void SetUp() override    { messageThread = std::make_unique<AAXClasses::ScopedMessageThread>(); }
    void TearDown() override { messageThread.reset(); }

private:
    std::unique_ptr<AAXClasses::ScopedMessageThread> messageThread;
};
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    testing::AddGlobalTestEnvironment (new MessageThreadEnvironment());
    return RUN_ALL_TESTS();
}
