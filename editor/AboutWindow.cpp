#include "editor/AboutWindow.h"

namespace
{
const juce::String kMakerText { "Made by Kelvaro" };
// Between version and year stands U+32A2 (the circled ideograph "copy"), as the About window has always
// shown it; it is not the copyright sign U+00A9.
const juce::String kVersionText { juce::String ("v0.1.3 ") + juce::String::charToString (0x32a2) + "2025" };
const juce::String kAuthorText { "Main program by Pellivan" };
}

FaustPlugInAudioProcessor::AboutWindow::AboutWindow (juce::String title)
    : juce::DocumentWindow (std::move (title), juce::Colours::black, juce::DocumentWindow::allButtons, true),
      makerLine (std::make_unique<TextComponent> (kMakerText)),
      versionLine (std::make_unique<TextComponent> (kVersionText)),
      authorLine (std::make_unique<TextComponent> (kAuthorText))
{
    centreWithSize (width, height);

    // The lines are the window's own children, not a content component's; debug builds of
    // JUCE hide the window's own overloads to catch exactly that, so the component's are named.
    juce::Component::addAndMakeVisible (*makerLine);
    juce::Component::addAndMakeVisible (*versionLine);
    juce::Component::addAndMakeVisible (*authorLine);

    // The lines are laid out this once, as one block in the vertical middle of the window.
    juce::FlexBox lines;
    lines.flexDirection = juce::FlexBox::Direction::column;
    lines.flexWrap = juce::FlexBox::Wrap::noWrap;
    lines.alignContent = juce::FlexBox::AlignContent::stretch;
    lines.alignItems = juce::FlexBox::AlignItems::center;
    lines.justifyContent = juce::FlexBox::JustifyContent::center;
    for (auto* line : { makerLine.get(), versionLine.get(), authorLine.get() })
        lines.items.add (juce::FlexItem (*line).withHeight (static_cast<float> (TextComponent::height))
                                               .withWidth (static_cast<float> (TextComponent::width)));
    lines.performLayout (getLocalBounds().toFloat());

    setVisible (true);
}

FaustPlugInAudioProcessor::AboutWindow::~AboutWindow() = default;

void FaustPlugInAudioProcessor::AboutWindow::resized() {}

void FaustPlugInAudioProcessor::AboutWindow::closeButtonPressed()
{
    delete this;
}

void FaustPlugInAudioProcessor::showAboutWindow()
{
    if (aboutWindow != nullptr)
        aboutWindow->closeButtonPressed();

    aboutWindow = new AboutWindow ("About Tonquil");
    aboutWindow->setUsingNativeTitleBar (true);
    aboutWindow->centreWithSize (aboutWindow->getWidth(), aboutWindow->getHeight());
    aboutWindow->setVisible (true);
}
