/*
 * Reads images embedded as binary resources and decodes them through JUCE's image cache.
 */
#include "kit/NamedImages.h"

#include "BinaryData.h"

namespace foleys
{

juce::Image getNamedImage (const juce::String& resourceName)
{
    if (resourceName.isEmpty())
        return {};

    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceName.toRawUTF8(), size);
    // A missing or empty resource yields a null image.
    if (data == nullptr || size <= 0)
        return {};

    return juce::ImageCache::getFromMemory (data, size);
}

} // namespace foleys
