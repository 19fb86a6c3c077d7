#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// JUCE's message manager runs for the whole test run, so that timers, async calls and
// listeners behave as they do in the application.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
