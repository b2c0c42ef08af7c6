// The host's tests run the real bundle: through the aaxhost program, and through the host's
// core library in this process. The framework is up on the main thread, which is its message
// thread, for hosting the instrument directly as a comparison.
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}
