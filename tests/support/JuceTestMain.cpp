#include "NonFatalXErrors.h"
#include "WindowManagerAtoms.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>

namespace
{
// JUCE's GUI and message manager live for the whole test run, so tests can
// create components, editors and timers and pump the message loop.
class JuceGuiEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { juce.reset(); }

private:
    WindowManagerAtoms atoms;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    makeXErrorsNonFatal();
    ::testing::AddGlobalTestEnvironment (new JuceGuiEnvironment);
    return RUN_ALL_TESTS();
}
