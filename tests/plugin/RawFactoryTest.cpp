/*
 * Loads the built plug-in's library as a host would and checks what its factory reports: the
 * exported entry points, the factory information, the number of classes, and each class's Unicode
 * and ASCII class information and class ID. The parameterised tests run once per row of kClasses.
 * In those rows the first two ID words differ by class, while the last two, made from
 * four-character codes, are expected to be the same for both classes.
 */
#include "BuiltPlugin.h"
#include "Vst3Module.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace
{
using namespace Steinberg;

// Packs the four characters big-endian, with the first in the top byte, so "ABCD" gives
// 0x41424344. Going through uint8_t keeps a character above 0x7F from sign-extending into the
// higher bits. The parameter type accepts only a literal of exactly four characters.
constexpr std::uint32_t fourCharacterWord (const char (&code)[5])
{
    return (std::uint32_t (std::uint8_t (code[0])) << 24) | (std::uint32_t (std::uint8_t (code[1])) << 16)
         | (std::uint32_t (std::uint8_t (code[2])) << 8) | std::uint32_t (std::uint8_t (code[3]));
}

constexpr std::uint32_t kManufacturerWord = fourCharacterWord ("KmRv");
constexpr std::uint32_t kPluginWord = fourCharacterWord ("Tq7n");

struct FactoryClass
{
    int32 index;
    const char* category;
    std::uint32_t firstWord;
    std::uint32_t secondWord;
};

void PrintTo (const FactoryClass& factoryClass, std::ostream* out)
{
    *out << factoryClass.index << ": " << factoryClass.category;
}

// JUCE 7.0.5's bundled VST3 SDK has no plug-in compatibility class, so the
// factory ends after the audio component and the edit controller.
constexpr FactoryClass kClasses[] {
    { 0, "Audio Module Class", 0xABCDEF01, 0x9182FAEB },
    { 1, "Component Controller Class", 0xABCDEF01, 0x1234ABCD },
};

// Copies up to the terminating null into a std::u16string, so that EXPECT_EQ compares characters
// rather than pointers.
std::u16string text (const char16* characters)
{
    return characters;
}

class RawFactory : public ::testing::Test
{
protected:
    Vst3Module module { builtPlugin::libraryPath };
};

TEST_F (RawFactory, ModuleExportsTheLinuxEntryPoints)
{
    for (const auto* name : { "GetPluginFactory", "ModuleEntry", "ModuleExit" })
        EXPECT_NE (module.exported (name), nullptr) << name;
}

TEST_F (RawFactory, NamesTheMakerAndDeclaresUnicodeClassInformation)
{
    ASSERT_NE (module.factory(), nullptr);
    PFactoryInfo info;
    ASSERT_EQ (module.factory()->getFactoryInfo (&info), kResultOk);

    EXPECT_STREQ (info.vendor, "Kelvaro");
    EXPECT_STREQ (info.email, "");
    EXPECT_STRNE (info.url, "");
    // 16 is PFactoryInfo's kUnicode flag (1 << 4), which says the factory gives its class
    // information in UTF-16.
    EXPECT_EQ (info.flags, 16);
}

TEST_F (RawFactory, ListsTheAudioComponentAndTheEditController)
{
    ASSERT_NE (module.factory(), nullptr);
    // A count equal to the size of kClasses means the factory lists these two classes and nothing
    // after them.
    EXPECT_EQ (module.factory()->countClasses(), static_cast<int32> (std::size (kClasses)));
}

class RawFactoryClass : public RawFactory, public ::testing::WithParamInterface<FactoryClass>
{
protected:
    // This is empty when the factory does not answer the IPluginFactory3 query, which is why each
    // test asserts it before use.
    FUnknownPtr<IPluginFactory3> factory3 { module.factory() };
};

TEST_P (RawFactoryClass, HasItsCategoryIdentifierAndTheSharedIdentity)
{
    const auto& expected = GetParam();
    ASSERT_TRUE (factory3);

    PClassInfoW info;
    ASSERT_EQ (factory3->getClassInfoUnicode (expected.index, &info), kResultOk);

    EXPECT_STREQ (info.category, expected.category);
    EXPECT_EQ (text (info.name), u"Tonquil");
    EXPECT_EQ (text (info.vendor), u"Kelvaro");
    EXPECT_EQ (text (info.version), u"0.1.3");
    EXPECT_EQ (text (info.sdkVersion), u"VST 3.7.12");
    EXPECT_STREQ (info.subCategories, "Fx|Analyzer");
    EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
    EXPECT_EQ (info.classFlags, 0u);

    // FUID splits the 16-byte class ID into four 32-bit words, which are then compared one by one.
    const auto id = FUID::fromTUID (info.cid);
    EXPECT_EQ (id.getLong1(), expected.firstWord);
    EXPECT_EQ (id.getLong2(), expected.secondWord);
    EXPECT_EQ (id.getLong3(), kManufacturerWord);
    EXPECT_EQ (id.getLong4(), kPluginWord);
}

TEST_P (RawFactoryClass, AnswersTheAsciiQueriesAlike)
{
    const auto& expected = GetParam();
    ASSERT_TRUE (factory3);

    PClassInfo2 info;
    ASSERT_EQ (factory3->getClassInfo2 (expected.index, &info), kResultOk);

    EXPECT_STREQ (info.category, expected.category);
    EXPECT_STREQ (info.name, "Tonquil");
    EXPECT_STREQ (info.vendor, "Kelvaro");
    EXPECT_STREQ (info.version, "0.1.3");
    EXPECT_STREQ (info.sdkVersion, "VST 3.7.12");
    EXPECT_STREQ (info.subCategories, "Fx|Analyzer");
}

INSTANTIATE_TEST_SUITE_P (InIndexOrder, RawFactoryClass, ::testing::ValuesIn (kClasses),
                          [] (const auto& info) { return info.param.index == 0 ? "AudioComponent" : "EditController"; });
}
