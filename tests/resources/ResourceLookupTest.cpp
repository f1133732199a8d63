/*
 * Checks the embedded-resource table in BinaryData. lookUp wraps getNamedResource, and two
 * parameterised suites feed it names: names that must miss must yield a null pointer and a size of
 * 0, and names that must hit must yield the entry of kResources at a given index. kResources holds
 * the expected names, byte pointers and sizes, so its order must match namedResourceList, which
 * the set test compares entry by entry. The last test checks that every _png entry starts with the
 * PNG signature and ends with the closing chunk.
 */
#include "BinaryData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <string>

namespace
{
// Holds the expected name, byte pointer and byte count of one entry. Hit cases refer to entries by
// their index in kResources, so reordering the array changes which resource a case expects.
struct Resource
{
    const char* name;
    const char* data;
    int size;
};

// The order in which the GUI kit reads the names.
const std::array<Resource, 9> kResources { {
    { "brick_png", BinaryData::brick_png, BinaryData::brick_pngSize },
    { "eggshell_png", BinaryData::eggshell_png, BinaryData::eggshell_pngSize },
    { "Tonquil_png", BinaryData::Tonquil_png, BinaryData::Tonquil_pngSize },
    { "gunmetal_png", BinaryData::gunmetal_png, BinaryData::gunmetal_pngSize },
    { "icon_512x5122x_png", BinaryData::icon_512x5122x_png, BinaryData::icon_512x5122x_pngSize },
    { "knob_turq2_png", BinaryData::knob_turq2_png, BinaryData::knob_turq2_pngSize },
    { "magic_xml", BinaryData::magic_xml, BinaryData::magic_xmlSize },
    { "polaroid_png", BinaryData::polaroid_png, BinaryData::polaroid_pngSize },
    { "switch_png", BinaryData::switch_png, BinaryData::switch_pngSize },
} };

// Seeded into size before every lookup. Because it is not 0, a miss test proves that
// getNamedResource wrote 0 rather than leaving the variable untouched.
constexpr int kUntouchedSize = -12345;

struct Lookup
{
    const char* data;
    int size;
};

// Returns the pointer getNamedResource gives back, together with the size it wrote through its
// reference argument.
Lookup lookUp (const char* name)
{
    int size = kUntouchedSize;
    const auto* data = BinaryData::getNamedResource (name, size);
    return { data, size };
}

struct MissCase
{
    const char* why;
    const char* name;
};

// On failure gtest prints the case through this function, so it shows the why text instead of raw
// bytes.
void PrintTo (const MissCase& missCase, std::ostream* out) { *out << missCase.why; }

class NameWithoutResource : public ::testing::TestWithParam<MissCase>
{
};

// Every miss must give both a null pointer and a size of exactly 0, whatever size held before the
// call.
TEST_P (NameWithoutResource, yieldsNullAndSizeZero)
{
    const auto found = lookUp (GetParam().name);
    EXPECT_EQ (found.data, nullptr);
    EXPECT_EQ (found.size, 0);
}

// The why text also becomes each test's name suffix, so it must be a valid identifier and unique
// within the suite.
INSTANTIATE_TEST_SUITE_P (
    Lookup, NameWithoutResource,
    ::testing::Values (MissCase { "null", nullptr },
                       MissCase { "empty", "" },
                       MissCase { "sourceFileName", "brick.png" },
                       MissCase { "otherCapitals", "Brick_png" },
                       MissCase { "misspelt", "knob_turq_png" },
                       MissCase { "singleHighByteHashesNegative", "\xE9" },
                       MissCase { "resourceNameWithSuffix", "magic_xml2" }),
    [] (const auto& info) { return std::string (info.param.why); });

struct HitCase
{
    const char* why;
    const char* name;
    // Index into kResources of the entry the name must find: 0 is brick_png, 4 is
    // icon_512x5122x_png and 6 is magic_xml.
    std::size_t resource;
};

void PrintTo (const HitCase& hitCase, std::ostream* out) { *out << hitCase.name; }

class NameWithResource : public ::testing::TestWithParam<HitCase>
{
};

TEST_P (NameWithResource, yieldsThatResourcesBytesAndSize)
{
    const auto& expected = kResources[GetParam().resource];
    const auto found = lookUp (GetParam().name);
    EXPECT_EQ (found.data, expected.data);
    EXPECT_EQ (found.size, expected.size);
}

// Only the hash decides, so a different text with a resource's hash finds that resource.
INSTANTIATE_TEST_SUITE_P (
    Lookup, NameWithResource,
    ::testing::Values (HitCase { "exactName", "brick_png", 0 },
                       HitCase { "nameWithBrickHash", "bridL_png", 0 },
                       HitCase { "nameWithLayoutHash", "magic_xnM", 6 },
                       HitCase { "nameWithoutAtSign", "icon_512x5122x_png", 4 }),
    [] (const auto& info) { return std::string (info.param.why); });

TEST (ResourceSet, listsEveryNameInTableOrderAndEachFindsItsOwnResource)
{
    // ASSERT stops the test when the counts differ, so the loop never indexes past the shorter of
    // namedResourceList and kResources.
    ASSERT_EQ (BinaryData::namedResourceListSize, static_cast<int> (kResources.size()));

    for (std::size_t i = 0; i < kResources.size(); ++i)
    {
        SCOPED_TRACE (kResources[i].name);
        EXPECT_STREQ (BinaryData::namedResourceList[i], kResources[i].name);

        const auto found = lookUp (BinaryData::namedResourceList[i]);
        EXPECT_EQ (found.data, kResources[i].data);
        EXPECT_EQ (found.size, kResources[i].size);
        // A listed name must never resolve to an empty resource.
        EXPECT_GT (found.size, 0);
    }
}

TEST (ResourceSet, everyImageIsExactlyOnePngFile)
{
    // The eight bytes with which every PNG file begins.
    constexpr unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // The closing chunk: length 0, type "IEND" and its fixed checksum.
    constexpr unsigned char closingChunk[] = { 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82 };

    for (const auto& resource : kResources)
    {
        // Only names ending in _png are checked, so magic_xml is skipped.
        if (std::string (resource.name).ends_with ("_png"))
        {
            SCOPED_TRACE (resource.name);
            // The size must exceed the 20 bytes of signature and closing chunk together. This
            // keeps both memcmp reads inside the data, and the head and tail never overlap.
            ASSERT_GT (resource.size, static_cast<int> (sizeof (signature) + sizeof (closingChunk)));
            EXPECT_EQ (std::memcmp (resource.data, signature, sizeof (signature)), 0);
            // Compares the last 12 bytes, so any trailing byte after the closing chunk fails the
            // test.
            EXPECT_EQ (std::memcmp (resource.data + resource.size - sizeof (closingChunk), closingChunk, sizeof (closingChunk)), 0);
        }
    }
}
}
