#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tonquil::test
{

/** Writes a PNG of the component into the test's working folder and returns the file. */
inline juce::File writeSnapshot (juce::Component& component, const juce::String& fileName)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    auto file = juce::File::getCurrentWorkingDirectory().getChildFile (fileName);
    file.deleteFile();

    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
    return file;
}

} // namespace tonquil::test
