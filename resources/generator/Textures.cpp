/*
 * Generates four translucent textures pixel by pixel from seeded random numbers. Each draw
 * function seeds its own juce::Random and builds one or two ValueNoise grids from it. It then
 * hands fillPixels a lambda that mixes those grids with a fresh random value per pixel into a
 * colour. The grids and the lambda draw from the same Random, and fillPixels visits pixels row by
 * row. So the output depends on the order of the ValueNoise constructions, the pixel order and the
 * number of nextFloat calls per pixel, and changing any of them changes the images.
 */
#include "Textures.h"

#include <cmath>
#include <vector>

namespace
{
    // Fixed seeds: running the generator again gives the committed files back.
    constexpr juce::int64 kBrickSeed = 0x7031;
    constexpr juce::int64 kEggshellSeed = 0x6e65;
    constexpr juce::int64 kGunmetalSeed = 0x4d47;
    constexpr juce::int64 kPolaroidSeed = 0x6c50;

    /** Smoothly interpolated random values on a grid of cells, for blotches and streaks. */
    class ValueNoise
    {
    public:
        // Keeps one random value per grid point. The two extra columns and rows let at read column
        // + 1 and row + 1 for any x below width and y below height. Values are drawn in the
        // vector's row-by-row order.
        ValueNoise (int width, int height, int cellWidth, int cellHeight, juce::Random& random)
            : cellWidth (cellWidth), cellHeight (cellHeight),
              columns (width / cellWidth + 2), rows (height / cellHeight + 2),
              values (static_cast<std::size_t> (columns * rows))
        {
            for (auto& value : values)
                value = random.nextFloat();
        }

        /** A value from 0 to 1. */
        float at (int x, int y) const
        {
            // Integer division picks the cell and the remainder the position inside it; x and y
            // must not be negative.
            const auto column = x / cellWidth;
            const auto row = y / cellHeight;
            const auto fx = smooth (static_cast<float> (x % cellWidth) / static_cast<float> (cellWidth));
            const auto fy = smooth (static_cast<float> (y % cellHeight) / static_cast<float> (cellHeight));

            // Bilinear interpolation between the cell's four corner values with smoothed weights.
            // A point on a grid line, such as x a multiple of cellWidth, returns a corner value
            // exactly.
            const auto top = juce::jmap (fx, value (column, row), value (column + 1, row));
            const auto bottom = juce::jmap (fx, value (column, row + 1), value (column + 1, row + 1));
            return juce::jmap (fy, top, bottom);
        }

    private:
        // Smoothstep, 3t² - 2t³, has zero slope at 0 and 1, so neighbouring cells meet without
        // visible creases.
        static float smooth (float t) { return t * t * (3.0f - 2.0f * t); }

        float value (int column, int row) const { return values[static_cast<std::size_t> (row * columns + column)]; }

        int cellWidth, cellHeight, columns, rows;
        std::vector<float> values;
    };

    template <typename ColourAt>
    juce::Image fillPixels (int width, int height, ColourAt colourAt)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        // writeOnly, since every pixel is set and none is read.
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.setPixelColour (x, y, colourAt (x, y));

        return image;
    }

    juce::uint8 alphaWithin (float alpha, int lowest, int highest)
    {
        // Rounds, then clamps to lowest..highest before narrowing, so an out-of-range value cannot
        // wrap round in the uint8.
        return static_cast<juce::uint8> (juce::jlimit (lowest, highest, juce::roundToInt (alpha)));
    }
}

namespace images
{
    juce::Image drawBrick()
    {
        constexpr int width = 800, height = 70;
        constexpr int brickWidth = 14, brickHeight = 5;
        constexpr int lowestAlpha = 11, highestAlpha = 61;

        juce::Random random (kBrickSeed);
        // Cells are the size of one brick. The grid is one brick wider than the image because
        // shifted courses sample up to x + 7.
        const ValueNoise brickTone (width + brickWidth, height, brickWidth, brickHeight, random);

        return fillPixels (width, height, [&] (int x, int y)
        {
            // Every other course is shifted by half a brick, as a wall is laid.
            const auto course = y / brickHeight;
            // Odd courses are shifted by 7 pixels.
            const auto shiftedX = x + (course % 2 == 0 ? 0 : brickWidth / 2);
            // The top row of each course and the first column of each brick are mortar.
            const bool mortar = y % brickHeight == 0 || shiftedX % brickWidth == 0;

            // Each brick gets one tone of its own, sampled at its corner.
            const auto tone = brickTone.at (shiftedX - shiftedX % brickWidth, course * brickHeight);
            // Before clamping this runs from 14 to 61: a base of 14, up to 22 of per-pixel noise,
            // up to 9 of brick tone and 16 more on mortar.
            const auto alpha = 14.0f + 22.0f * random.nextFloat() + 9.0f * tone + (mortar ? 16.0f : 0.0f);
            return juce::Colour (juce::uint8 { 0 }, juce::uint8 { 0 }, juce::uint8 { 0 }, alphaWithin (alpha, lowestAlpha, highestAlpha));
        });
    }

    juce::Image drawEggshell()
    {
        constexpr int width = 800, height = 329;
        constexpr int highestAlpha = 32;

        juce::Random random (kEggshellSeed);
        // Fine 7-pixel blotches first, then broad 90 by 60 clouds, both drawn in this order from
        // the same Random.
        const ValueNoise blotches (width, height, 7, 7, random);
        const ValueNoise clouds (width, height, 90, 60, random);

        return fillPixels (width, height, [&] (int x, int y)
        {
            // The weights sum to 1, so grain lies in 0..1.
            const auto grain = 0.45f * random.nextFloat() + 0.35f * blotches.at (x, y) + 0.2f * clouds.at (x, y);
            // The 1.6 power pushes middling grain towards clear: grain 0.5 gives 32 × 0.33, about
            // 11.
            const auto alpha = static_cast<float> (highestAlpha) * std::pow (grain, 1.6f);
            return juce::Colour (juce::uint8 { 0 }, juce::uint8 { 0 }, juce::uint8 { 0 }, alphaWithin (alpha, 0, highestAlpha));
        });
    }

    juce::Image drawGunmetal()
    {
        constexpr int width = 800, height = 71;

        juce::Random random (kGunmetalSeed);
        // One-pixel-tall cells give each row its own values, changing slowly along x, which reads
        // as brushed streaks. The broad 200 by 71 cells add a slow sheen.
        const ValueNoise streaks (width, height, 60, 1, random);
        const ValueNoise sheen (width, height, 200, 71, random);

        return fillPixels (width, height, [&] (int x, int y)
        {
            const auto shade = 0.5f * streaks.at (x, y) + 0.3f * sheen.at (x, y) + 0.2f * random.nextFloat();
            // shade lies in 0..1, so grey runs from 30 to 58 and alpha from 120 to 190, with green
            // and blue lifted a little for a cool tint.
            const auto grey = static_cast<juce::uint8> (30 + juce::roundToInt (28.0f * shade));
            return juce::Colour (grey, static_cast<juce::uint8> (grey + 4), static_cast<juce::uint8> (grey + 10),
                                 alphaWithin (120.0f + 70.0f * shade, 0, 255));
        });
    }

    juce::Image drawPolaroid()
    {
        constexpr int width = 800, height = 71;

        juce::Random random (kPolaroidSeed);
        const ValueNoise mottle (width, height, 24, 18, random);

        return fillPixels (width, height, [&] (int x, int y)
        {
            // shade lies in 0..1, giving red 196 to 216, green 208 to 226, blue 222 to 236 and
            // alpha 60 to 120.
            const auto shade = 0.75f * mottle.at (x, y) + 0.25f * random.nextFloat();
            return juce::Colour (static_cast<juce::uint8> (196 + juce::roundToInt (20.0f * shade)),
                                 static_cast<juce::uint8> (208 + juce::roundToInt (18.0f * shade)),
                                 static_cast<juce::uint8> (222 + juce::roundToInt (14.0f * shade)),
                                 alphaWithin (60.0f + 60.0f * shade, 0, 255));
        });
    }
}
