// Kit names of every kind of character, stored through the program's writer
// and read back by a fresh start: the library stays whole, and each name
// comes back as the name rule makes it.

#include "DataModelFixture.h"

#include "model/KitName.h"

using namespace dataModelTest;

namespace
{
juce::String fromCodePoint (juce::juce_wchar c)
{
    return juce::String::charToString (c);
}

struct NameCase
{
    juce::String label, given, stored;
};

// "Ki" + the character + "X": a blank takes the place of anything outside
// printable ASCII, and only the first eight characters are kept.
std::vector<NameCase> nameCases()
{
    std::vector<NameCase> cases;

    for (juce::juce_wchar c = 1; c < 32; ++c)
        cases.push_back ({ "U+" + juce::String::toHexString ((int) c), "Ki" + fromCodePoint (c) + "X", "Ki X" });

    const std::pair<const char*, juce::juce_wchar> outside[] {
        { "U+007F", 0x7F }, { "U+0080", 0x80 }, { "U+00A0", 0xA0 }, { "U+00E4", 0xE4 },
        { "U+20AC", 0x20AC }, { "U+FFFE", 0xFFFE }, { "U+FFFF", 0xFFFF }, { "U+1F600", 0x1F600 },
    };
    for (const auto& [label, c] : outside)
        cases.push_back ({ label, "Ki" + fromCodePoint (c) + "X", "Ki X" });

    cases.push_back ({ "accented letters", juce::String (juce::CharPointer_UTF8 ("\xc3\xa4\xc3\xa9")), "  " });
    cases.push_back ({ "XML's own characters", "<&>\"'", "<&>\"'" });
    cases.push_back ({ "printable ends", " ~", " ~" });
    cases.push_back ({ "too long", "ABCDEFGHIJ", "ABCDEFGH" });
    cases.push_back ({ "too long, controls", "\t\t\t\t\t\t\t\t\t", "        " });
    cases.push_back ({ "empty", "", "" });
    return cases;
}
} // namespace

TEST_F (DataFileTest, KitNamesOfEveryCharacterClassLeaveTheLibraryReadable)
{
    const auto cases = nameCases();
    ASSERT_LE (cases.size(), (size_t) DataModel::numUserKits);

    {
        auto model = start();
        for (size_t i = 0; i < cases.size(); ++i)
        {
            auto& kit = *model->kitList[i];
            kit.name = cases[i].given;
            kit.save();
            EXPECT_EQ (kit.name, cases[i].stored) << cases[i].label;
        }
        ASSERT_TRUE (model->saveToFile()) << model->lastSaveProblem;
    }

    // The text holds no character reference: nothing a reader could refuse.
    EXPECT_FALSE (dataFile.loadFileAsString().contains ("&#"));

    DataModel::LoadResult loaded;
    auto model = start (&loaded);
    EXPECT_EQ (texts (loaded.warnings), std::vector<juce::String>());
    EXPECT_FALSE (loaded.firstRunPromptDue) << "the whole library came back, not the defaults";

    for (size_t i = 0; i < cases.size(); ++i)
    {
        const auto& kit = *model->kitList[i];
        EXPECT_EQ (kit.name, cases[i].stored) << cases[i].label;
        EXPECT_FALSE (kit.isDirty()) << cases[i].label;
    }
}

// A data file written by hand or by another program can hold a name
// outside the rule; the kit shows, sends and stores it cleaned.
TEST_F (DataFileTest, AStoredNameOutsideTheRuleIsCleanedWhenTheKitIsBound)
{
    writeFullLibrary();
    auto document = fileDocument();
    ASSERT_NE (document, nullptr);
    auto* kitsElement = document->getChildByName (dataNodeIDs::kits);
    ASSERT_NE (kitsElement, nullptr);
    kitsElement->getChildElement (0)->setAttribute (kits::propIDs::name, juce::String (juce::CharPointer_UTF8 ("\xc3\xa4\xc3\xa9 Bass drums")));
    kitsElement->getChildElement (1)->setAttribute (kits::propIDs::name, "Plain");
    writeFile (*document);

    {
        auto model = start();
        EXPECT_EQ (model->kitList[0]->name, "   Bass ");
        EXPECT_EQ (model->kitList[0]->tree.getProperty (kits::propIDs::name).toString(), "   Bass ");
        EXPECT_FALSE (model->kitList[0]->isDirty());
        EXPECT_EQ (model->kitList[1]->name, "Plain");
        ASSERT_TRUE (model->saveToFile());
    }

    auto model = start();
    EXPECT_EQ (model->kitList[0]->name, "   Bass ");
    EXPECT_EQ (model->kitList[1]->name, "Plain");
}
