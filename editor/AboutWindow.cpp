#include "editor/AboutWindow.h"

FaustPlugInAudioProcessor::AboutWindow::AboutWindow (juce::String title)
    : juce::DocumentWindow (title, juce::Colours::black, juce::DocumentWindow::closeButton)
{
}

FaustPlugInAudioProcessor::AboutWindow::~AboutWindow() = default;

void FaustPlugInAudioProcessor::AboutWindow::resized()
{
}

void FaustPlugInAudioProcessor::AboutWindow::closeButtonPressed()
{
    delete this;
}

void FaustPlugInAudioProcessor::showAboutWindow()
{
}
