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

juce::String utf8 (const char* text)
{
    return juce::String (juce::CharPointer_UTF8 (text));
}

struct NameCase
{
    juce::String label, given, stored;
};

// "Ki" + the character + "X": a blank takes the place of a control character
// or one XML cannot hold; every other character and the whole length stay.
std::vector<NameCase> nameCases()
{
    std::vector<NameCase> cases;

    for (juce::juce_wchar c = 1; c < 32; ++c)
        cases.push_back ({ "U+" + juce::String::toHexString ((int) c), "Ki" + fromCodePoint (c) + "X", "Ki X" });

    const std::pair<const char*, juce::juce_wchar> blanked[] {
        { "U+D800", 0xD800 }, { "U+DFFF", 0xDFFF }, { "U+FFFE", 0xFFFE }, { "U+FFFF", 0xFFFF }, { "U+110000", 0x110000 },
    };
    for (const auto& [label, c] : blanked)
        cases.push_back ({ label, "Ki" + fromCodePoint (c) + "X", "Ki X" });

    const std::pair<const char*, juce::juce_wchar> kept[] {
        { "U+007F", 0x7F }, { "U+0080", 0x80 }, { "U+00A0", 0xA0 },   { "U+00E4", 0xE4 },   { "U+20AC", 0x20AC },
        { "U+D7FF", 0xD7FF }, { "U+E000", 0xE000 }, { "U+FFFD", 0xFFFD }, { "U+1F600", 0x1F600 }, { "U+10FFFF", 0x10FFFF },
    };
    for (const auto& [label, c] : kept)
        cases.push_back ({ label, "Ki" + fromCodePoint (c) + "X", "Ki" + fromCodePoint (c) + "X" });

    cases.push_back ({ "accented letters", utf8 ("Caf\xc3\xa9 \xc3\xa4"), utf8 ("Caf\xc3\xa9 \xc3\xa4") });
    cases.push_back ({ "XML's own characters", "<&>\"'", "<&>\"'" });
    cases.push_back ({ "printable ends", " ~", " ~" });
    cases.push_back ({ "longer than eight", "ABCDEFGHIJ", "ABCDEFGHIJ" });
    cases.push_back ({ "longer than eight, controls", "\t\t\t\t\t\t\t\t\t", "         " });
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

    // No name line is broken or carries a control character by reference.
    const auto text = dataFile.loadFileAsString();
    for (int c = 0; c < 32; ++c)
        EXPECT_FALSE (text.contains ("&#" + juce::String (c) + ";")) << c;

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

// A data file written by hand or by another program can hold a name with a
// line break or a tab, which XML writes by reference; the kit shows, sends
// and stores it with blanks in their place.
TEST_F (DataFileTest, AStoredNameWithALineBreakIsRepairedWhenTheKitIsBound)
{
    writeFullLibrary();
    auto document = fileDocument();
    ASSERT_NE (document, nullptr);
    auto* kitsElement = document->getChildByName (dataNodeIDs::kits);
    ASSERT_NE (kitsElement, nullptr);
    kitsElement->getChildElement (0)->setAttribute (kits::propIDs::name, utf8 ("\xc3\xa4\xc3\xa9\tBass\r\ndrums"));
    kitsElement->getChildElement (1)->setAttribute (kits::propIDs::name, "Plain");
    writeFile (*document);
    ASSERT_TRUE (dataFile.loadFileAsString().contains ("&#9;Bass&#13;&#10;drums"));

    const auto repaired = utf8 ("\xc3\xa4\xc3\xa9 Bass  drums");
    {
        auto model = start();
        EXPECT_EQ (model->kitList[0]->name, repaired);
        EXPECT_EQ (model->kitList[0]->tree.getProperty (kits::propIDs::name).toString(), repaired);
        EXPECT_FALSE (model->kitList[0]->isDirty());
        EXPECT_EQ (model->kitList[1]->name, "Plain");
        ASSERT_TRUE (model->saveToFile());
    }

    auto model = start();
    EXPECT_EQ (model->kitList[0]->name, repaired);
    EXPECT_EQ (model->kitList[1]->name, "Plain");
}

// A library that already holds an accented name and a longer hand-written
// one, in the file's own UTF-8: both load whole, nothing is pending, and a
// store of one of them and of another kit leaves both exactly as they were.
TEST_F (DataFileTest, StoredAccentedAndLongNamesStayWholeThroughAStore)
{
    const auto accented = utf8 ("Caf\xc3\xa9");
    const auto twelve = juce::String ("Hand written");

    writeFullLibrary();
    auto text = dataFile.loadFileAsString();
    ASSERT_TRUE (text.contains ("name=\"Kit 0/0\"") && text.contains ("name=\"Kit 0/1\""));
    writeFile (text.replace ("name=\"Kit 0/0\"", "name=\"" + accented + "\"")
                   .replace ("name=\"Kit 0/1\"", "name=\"" + twelve + "\""));

    {
        auto model = start();
        auto& cafe = *model->kitList[0];
        EXPECT_EQ (cafe.name, accented);
        EXPECT_EQ (model->kitList[1]->name, twelve);
        EXPECT_FALSE (cafe.isDirty());
        EXPECT_FALSE (model->kitList[1]->isDirty());

        cafe.variationNumbers[0] = 7;
        cafe.save();
        model->kitList[2]->name = "Other";
        model->kitList[2]->save();
        ASSERT_TRUE (model->saveToFile()) << model->lastSaveProblem;
    }

    DataModel::LoadResult loaded;
    auto model = start (&loaded);
    EXPECT_EQ (texts (loaded.warnings), std::vector<juce::String>());
    EXPECT_EQ (model->kitList[0]->name.toStdString(), accented.toStdString()) << "byte for byte";
    EXPECT_EQ (model->kitList[0]->variationNumbers[0], 7);
    EXPECT_EQ (model->kitList[1]->name.toStdString(), twelve.toStdString());
    EXPECT_EQ (model->kitList[2]->name, "Other");
}

// The writer puts a character outside plain ASCII into the file as one
// reference, and the reader takes at most 256 references in one value. A
// data file edited by hand can hold a longer run of such characters as they
// stand; after a store the next start must still read the whole library.
TEST_F (DataFileTest, AHandWrittenLongNameOrValueIsStillReadAfterAStore)
{
    const auto repeated = [] (const char* character, int count)
    {
        return juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 (character)), count);
    };
    const auto cyrillic = repeated ("\xd0\x96", 300);         // "Ж"
    const auto accented = "Caf" + repeated ("\xc3\xa9", 300); // "é"
    const auto greater = repeated (">", 300);                 // written as "&gt;"
    const auto plain = repeated ("a", 300);                   // written as it stands

    writeFullLibrary();
    auto text = dataFile.loadFileAsString();
    writeFile (text.replace ("name=\"Kit 0/0\"", "name=\"" + cyrillic + "\"")
                   .replace ("name=\"Kit 0/1\"", "name=\"" + accented + "\"")
                   .replace ("name=\"Kit 0/2\"", "name=\"" + plain + "\" note=\"" + greater + "\""));
    const auto asTheUserWroteIt = bytesOf (dataFile);

    {
        auto model = start();
        EXPECT_EQ (model->kitList[0]->name, cyrillic.substring (0, kits::maxStoredNameLength));
        EXPECT_EQ (model->kitList[1]->name, accented.substring (0, kits::maxStoredNameLength));
        EXPECT_EQ (model->kitList[2]->name, plain.substring (0, kits::maxStoredNameLength));
        model->kitList[3]->name = "Other";
        model->kitList[3]->save();
        ASSERT_TRUE (model->saveToFile()) << model->lastSaveProblem;
    }

    DataModel::LoadResult loaded;
    auto model = start (&loaded);
    EXPECT_EQ (texts (loaded.warnings), std::vector<juce::String>()) << "the library is read whole";
    EXPECT_FALSE (loaded.firstRunPromptDue);
    EXPECT_EQ (model->kitList[0]->name, cyrillic.substring (0, kits::maxStoredNameLength));
    EXPECT_EQ (model->kitList[1]->name, accented.substring (0, kits::maxStoredNameLength));
    EXPECT_EQ (model->kitList[2]->name, plain.substring (0, kits::maxStoredNameLength));
    EXPECT_EQ (model->kitList[2]->tree.getProperty ("note").toString(), greater.substring (0, kits::maxStoredNameLength))
        << "a value this program does not know is kept as far as it can be read back";
    EXPECT_EQ (model->kitList[3]->name, "Other");

    // What was cut is still in the copy of the file as the user wrote it.
    const auto copy = folder.getChildFile ("Pelmoro_Data.xml.bak");
    ASSERT_TRUE (copy.existsAsFile());
    EXPECT_EQ (bytesOf (copy), asTheUserWroteIt);
}
