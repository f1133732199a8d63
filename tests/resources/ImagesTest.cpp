/*
 * Decodes the PNG resources embedded through BinaryData and checks each one's size and the pixel
 * features the layout relies on: the alpha ranges of the two textures, a transparent background
 * behind the logo, knob frames with transparent corners whose white pointer sweeps clockwise, and
 * a switch lamp that is dark in one frame and green in the other. decode is the one path from
 * resource name to image; alphaRangeOf and pointerDirection reduce an image to numbers the tests
 * compare.
 */
#include "BinaryData.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace
{
// Returns an invalid Image when the name is not embedded, which EmbeddedImage catches with its
// isValid assertion.
juce::Image decode (const char* name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);

    if (data == nullptr)
        return {};

    // false reads the embedded bytes in place instead of copying them.
    juce::MemoryInputStream stream (data, static_cast<std::size_t> (size), false);
    return juce::PNGImageFormat().decodeImage (stream);
}

struct ImageCase
{
    const char* name;
    int width;
    int height;
};

void PrintTo (const ImageCase& imageCase, std::ostream* out) { *out << imageCase.name; }

class EmbeddedImage : public ::testing::TestWithParam<ImageCase>
{
};

TEST_P (EmbeddedImage, decodesToItsStatedSize)
{
    const auto image = decode (GetParam().name);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), GetParam().width);
    EXPECT_EQ (image.getHeight(), GetParam().height);
}

// The name generator names each instance after its resource, so a failure says which image.
INSTANTIATE_TEST_SUITE_P (Images, EmbeddedImage,
                          ::testing::Values (ImageCase { "brick_png", 800, 70 },
                                             ImageCase { "eggshell_png", 800, 329 },
                                             ImageCase { "Tonquil_png", 610, 174 },
                                             ImageCase { "gunmetal_png", 800, 71 },
                                             ImageCase { "icon_512x5122x_png", 1024, 1024 },
                                             ImageCase { "knob_turq2_png", 120, 15360 },
                                             ImageCase { "polaroid_png", 800, 71 },
                                             ImageCase { "switch_png", 60, 40 }),
                          [] (const auto& info) { return std::string (info.param.name); });

struct AlphaRange
{
    // Starts at the opposite extremes so the first pixel sets both; an empty image comes back with
    // lowest 255 above highest 0.
    int lowest = 255;
    int highest = 0;
    bool onlyBlack = true;
};

AlphaRange alphaRangeOf (const juce::Image& image)
{
    AlphaRange range;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);
            range.lowest = std::min (range.lowest, static_cast<int> (colour.getAlpha()));
            range.highest = std::max (range.highest, static_cast<int> (colour.getAlpha()));
            // Fully transparent pixels are exempt, since their colour never shows.
            range.onlyBlack = range.onlyBlack && (colour.getAlpha() == 0 || (colour.getRed() == 0 && colour.getGreen() == 0 && colour.getBlue() == 0));
        }
    }

    return range;
}

TEST (Textures, headerTextureIsTranslucentDarkWithAlphaFrom11To61)
{
    const auto range = alphaRangeOf (decode ("brick_png"));
    EXPECT_GE (range.lowest, 11);
    EXPECT_LE (range.highest, 61);
    // lowest below highest means the texture's alpha varies rather than being flat.
    EXPECT_LT (range.lowest, range.highest);
}

TEST (Textures, bodyGrainIsBlackWithAlphaUpTo32)
{
    const auto range = alphaRangeOf (decode ("eggshell_png"));
    EXPECT_TRUE (range.onlyBlack);
    EXPECT_LE (range.highest, 32);
    EXPECT_LT (range.lowest, range.highest);
}

TEST (Logo, letteringLiesOnATransparentBackground)
{
    const auto range = alphaRangeOf (decode ("Tonquil_png"));
    // The logo must use both full transparency and full opacity.
    EXPECT_EQ (range.lowest, 0);
    EXPECT_EQ (range.highest, 255);

    const auto logo = decode ("Tonquil_png");
    // Its top-left and bottom-right pixels must be fully transparent.
    EXPECT_EQ (logo.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (logo.getPixelAt (logo.getWidth() - 1, logo.getHeight() - 1).getAlpha(), 0);
}

// Frames are stacked vertically: 128 × 120 gives 15360 rows, the knob strip's stated height.
constexpr int kKnobFrames = 128;
constexpr int kKnobFrameSize = 120;

// The knob's pointer is its only near-white part: the direction from the frame's
// centre to the middle of those pixels, in degrees clockwise from straight up.
double pointerDirection (const juce::Image& strip, int frame)
{
    constexpr int nearWhite = 240;
    // Only pixels within 36 of the centre count, keeping near-white pixels elsewhere in the frame
    // out of the average.
    constexpr int capRadius = 36;
    const double centre = kKnobFrameSize / 2.0;
    double sumX = 0.0, sumY = 0.0;
    int count = 0;

    for (int y = 0; y < kKnobFrameSize; ++y)
    {
        for (int x = 0; x < kKnobFrameSize; ++x)
        {
            const auto colour = strip.getPixelAt (x, frame * kKnobFrameSize + y);
            // Offsets are taken from each pixel's centre, so the frame centre at 60.0 lies between
            // pixels 59 and 60.
            const auto dx = x + 0.5 - centre, dy = y + 0.5 - centre;

            if (std::hypot (dx, dy) < capRadius && colour.getAlpha() == 255 && colour.getRed() >= nearWhite
                && colour.getGreen() >= nearWhite && colour.getBlue() >= nearWhite)
            {
                sumX += dx;
                sumY += dy;
                ++count;
            }
        }
    }

    // A frame with no near-white opaque pixel in the cap fails here.
    EXPECT_GT (count, 0) << "frame " << frame;
    // atan2(x, -y) turns y-down screen offsets into degrees clockwise from up: straight up (dx 0,
    // dy negative) gives 0, straight right gives 90, lower-left (dx negative, dy positive, equal
    // size) gives -135.
    return juce::radiansToDegrees (std::atan2 (sumX, -sumY));
}

TEST (KnobStrip, framesHaveTransparentCornersAndAnOpaqueKnob)
{
    const auto strip = decode ("knob_turq2_png");
    ASSERT_EQ (strip.getHeight(), kKnobFrames * kKnobFrameSize);

    for (int frame = 0; frame < kKnobFrames; ++frame)
    {
        const auto top = frame * kKnobFrameSize;
        const auto last = kKnobFrameSize - 1;
        EXPECT_EQ (strip.getPixelAt (0, top).getAlpha(), 0) << "frame " << frame;
        EXPECT_EQ (strip.getPixelAt (last, top).getAlpha(), 0) << "frame " << frame;
        EXPECT_EQ (strip.getPixelAt (0, top + last).getAlpha(), 0) << "frame " << frame;
        EXPECT_EQ (strip.getPixelAt (last, top + last).getAlpha(), 0) << "frame " << frame;
        // The centre pixel must be fully opaque.
        EXPECT_EQ (strip.getPixelAt (kKnobFrameSize / 2, top + kKnobFrameSize / 2).getAlpha(), 255) << "frame " << frame;
    }
}

TEST (KnobStrip, pointerTurnsClockwiseFromLowerLeftThroughUpToLowerRight)
{
    const auto strip = decode ("knob_turq2_png");
    ASSERT_EQ (strip.getHeight(), kKnobFrames * kKnobFrameSize);

    constexpr double tolerance = 6.0;
    EXPECT_NEAR (pointerDirection (strip, 0), -135.0, tolerance);
    // The expectations assume 135 degrees per 64 frames: frame 13 gives -135 + 27.4 = -107.6;
    // frame 127 gives 132.9 by the same rule, within 6 of 135.
    EXPECT_NEAR (pointerDirection (strip, 13), -135.0 + 13.0 * 135.0 / 64.0, tolerance);
    EXPECT_NEAR (pointerDirection (strip, 64), 0.0, tolerance);
    EXPECT_NEAR (pointerDirection (strip, 127), 135.0, tolerance);

    double previous = pointerDirection (strip, 0);
    // Direction must rise strictly from frame to frame; the sweep stays inside -135..135, so
    // atan2's jump at ±180 never interferes.
    for (int frame = 1; frame < kKnobFrames; ++frame)
    {
        const auto direction = pointerDirection (strip, frame);
        EXPECT_GT (direction, previous) << "frame " << frame;
        previous = direction;
    }
}

TEST (SwitchStrip, lampIsDarkInTheUpperFrameAndLitGreenInTheLower)
{
    constexpr int frameHeight = 20;
    // Sample point of the lamp in the upper frame; the lower frame's same point lies 20 rows
    // further down.
    const juce::Point<int> lamp { 50, 10 };
    const auto strip = decode ("switch_png");
    ASSERT_EQ (strip.getHeight(), 2 * frameHeight);

    const auto off = strip.getPixelAt (lamp.x, lamp.y);
    const auto on = strip.getPixelAt (lamp.x, lamp.y + frameHeight);
    EXPECT_LT (off.getPerceivedBrightness(), 0.35f);
    EXPECT_GT (on.getPerceivedBrightness(), 0.6f);
    // Green must exceed both red and blue by more than 60.
    EXPECT_GT (on.getGreen(), on.getRed() + 60);
    EXPECT_GT (on.getGreen(), on.getBlue() + 60);

    for (const int top : { 0, frameHeight })
    {
        // The top-left and bottom-right pixels of each frame must be transparent.
        EXPECT_EQ (strip.getPixelAt (0, top).getAlpha(), 0);
        EXPECT_EQ (strip.getPixelAt (strip.getWidth() - 1, top + frameHeight - 1).getAlpha(), 0);
    }
}
}
