// Draws the editor's images and writes them as PNG files into the folder named
// on the command line (the resources folder).

#include "KnobStrip.h"
#include "Lettering.h"
#include "SwitchStrip.h"
#include "Textures.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <iostream>

namespace
{
    // Pairs an output file name with the function that draws its image.
    struct ImageFile
    {
        const char* fileName;
        juce::Image (*draw)();
    };

    // Images are drawn and written in this order, and the first one that cannot be written stops
    // the run.
    constexpr ImageFile kImageFiles[] = {
        { "brick.png", images::drawBrick },
        { "eggshell.png", images::drawEggshell },
        { "Tonquil.png", images::drawLogo },
        { "gunmetal.png", images::drawGunmetal },
        { "icon_512x512@2x.png", images::drawIcon },
        { "knob_turq2.png", images::drawKnobStrip },
        { "polaroid.png", images::drawPolaroid },
        { "switch.png", images::drawSwitchStrip },
    };

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        // JUCE's FileOutputStream appends to an existing file, so the old file is removed first
        // and the PNG replaces it rather than following it.
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <resources folder>\n";
        return EXIT_FAILURE;
    }

    // Fonts and the software renderer want JUCE's GUI side initialised.
    const juce::ScopedJuceInitialiser_GUI juceGui;
    // A relative argument is resolved against the working directory; an absolute one stands as
    // given.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    for (const auto& imageFile : kImageFiles)
    {
        const auto file = folder.getChildFile (imageFile.fileName);

        // Each image is drawn afresh here. A false return covers both a stream that did not open
        // and a failed PNG write.
        if (! writePng (imageFile.draw(), file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << '\n';
            return EXIT_FAILURE;
        }

        // Reports each file's path and size once it has been written.
        std::cout << file.getFullPathName() << ": " << file.getSize() << " bytes\n";
    }

    return EXIT_SUCCESS;
}
