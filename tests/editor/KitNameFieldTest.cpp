/*
 * Checks the kit-name text field through two fixtures: one starts on a user kit and pastes text
 * into the field, the other first writes a library whose kits already hold an accented and a
 * twelve-character name. Each paste goes through the field's own insert and then the editor's
 * text-changed handler. The tests read back both the field text and the current kit's name. The
 * save tests click the kit save button, then open the data file in a fresh DataModel, so the
 * stored name is checked as the next start would read it.
 */
#include "support/EditorFixture.h"

#include "model/DataModel.h"

// The kit-name field takes what a kit name may hold: typed or pasted text
// passes the name rule as an import does and stops at eight characters, a
// longer stored name shows whole, and a stored name leaves the library
// readable by the next start.

namespace
{
// Reads the bytes as UTF-8, so each multi-byte sequence in the cases becomes one character, and
// the eight-character limit counts it as one.
juce::String utf8 (const char* text)
{
    return juce::String (juce::CharPointer_UTF8 (text));
}

class KitNameField : public testSupport::EditorOnAUserKit
{
protected:
    // Replaces the characters in [start, end) with text, as a paste over a
    // selection does, and lets the editor see the change.
    void paste (int start, int end, const juce::String& text)
    {
        auto& field = editor->kitNameEditor;
        // The region is half-open; with start equal to end nothing is selected, and the text goes
        // in at that caret position.
        field.setHighlightedRegion ({ start, end });
        field.insertTextAtCaret (text);
        // The handler is called straight after the insert; the cases then expect currentKit->name
        // to equal the field, so this call is the path by which the kit sees the new text.
        editor->textEditorTextChanged (field);
    }
};

// One row of the table test: the field's starting text, the half-open range the paste replaces,
// the pasted text, and the text expected afterwards in both the field and the kit name.
struct FieldCase
{
    const char* label;
    juce::String before;
    int start, end;
    juce::String inserted, after;
};
} // namespace

TEST_F (KitNameField, InsertedTextKeepsItsCharactersAndStopsAtEight)
{
    // Room is counted in characters: in "over a selection", removing positions 2 to 6 leaves the
    // four characters ABGH, so four of the five pasted characters fit, " xyz", giving "AB xyzGH".
    // In "accented, cut to the room left", six characters leave room for two, "Ca". Escape becomes
    // a space, while the delete character is expected to stay.
    const FieldCase cases[] {
        { "a control character", "", 0, 0, "Ki\x01X", "Ki X" },
        { "tab, return and newline", "", 0, 0, "a\tb\rc\nd", "a b c d" },
        { "escape and delete", "", 0, 0, "A\x1b" "B\x7f" "C", "A B\x7f" "C" },
        { "accented letters", "", 0, 0, utf8 ("Caf\xc3\xa9"), utf8 ("Caf\xc3\xa9") },
        { "a character past the BMP", "", 0, 0, utf8 ("A\xf0\x9f\x98\x80" "B"), utf8 ("A\xf0\x9f\x98\x80" "B") },
        { "U+FFFE", "", 0, 0, "A" + juce::String::charToString (0xFFFE), "A " },
        { "too long", "", 0, 0, "ABCDEFGHIJ", "ABCDEFGH" },
        { "accented, cut to the room left", "ABCDEF", 6, 6, utf8 ("Caf\xc3\xa9"), "ABCDEFCa" },
        { "accented, just fits", "ABCD", 4, 4, utf8 ("Caf\xc3\xa9"), utf8 ("ABCDCaf\xc3\xa9") },
        { "cut to the room left", "ABCDEF", 6, 6, "\x01\x02\x03", "ABCDEF  " },
        { "no room left", "ABCDEFGH", 8, 8, "Z", "ABCDEFGH" },
        { "into the middle", "ABCD", 2, 2, utf8 ("\xc3\xa9"), utf8 ("AB\xc3\xa9" "CD") },
        { "over a selection", "ABCDEFGH", 2, 6, "\x05xyz\x06", "AB xyzGH" },
        { "over a selection, too long", "ABCDEFGH", 0, 8, "0123456789", "01234567" },
    };

    for (const auto& c : cases)
    {
        // Passing false sends no change message, so the starting text reaches the kit only through
        // the handler call in the paste.
        editor->kitNameEditor.setText (c.before, false);
        paste (c.start, c.end, c.inserted);
        EXPECT_EQ (editor->kitNameEditor.getText(), c.after) << c.label;
        // The kit must hold the filtered field text, not the raw pasted text.
        EXPECT_EQ (editor->currentKit->name, c.after) << c.label;
    }
}

TEST_F (KitNameField, APastedNameIsStoredAndTheNextStartReadsTheWholeLibrary)
{
    // Replaces the whole current name with text that holds a control character, which the field
    // turns into a space.
    paste (0, editor->kitNameEditor.getTotalNumChars(), "Ki\x01X");
    ASSERT_EQ (editor->kitNameEditor.getText(), "Ki X");
    // The paste alone must set the kit's name dirty bit; the save below is then expected to clear
    // all dirty state.
    ASSERT_TRUE (editor->currentKit->isDirty (kits::nameDirtyBit));

    editor->buttonClicked (&editor->kitSaveButton);
    ASSERT_FALSE (editor->currentKit->isDirty());
    // ui->messages records what the editor reports to the user; an empty list means no save
    // problem was shown.
    EXPECT_TRUE (ui->messages.empty()) << "the store was written";
    EXPECT_TRUE (editor->dataFile.loadFileAsString().contains ("name=\"Ki X\""));

    // A second DataModel reads the same file, as a later start would.
    DataModel next (editor->dataFile);
    const auto loaded = next.loadFromFile();
    EXPECT_TRUE (loaded.warnings.empty()) << loaded.warnings.front().text;
    EXPECT_FALSE (loaded.firstRunPromptDue) << "the library came back whole";
    // Kit 5 holds the saved name, and kit 4 beside it keeps its earlier name, so the rest of the
    // library came through the write.
    EXPECT_EQ (next.kitList[5]->name, "Ki X");
    EXPECT_EQ (next.kitList[4]->name, "Kit 0/4");
}

namespace
{
// A library whose kits 5 and 6 already hold an accented and a twelve-character name.
class KitNameFieldOnStoredNames : public testSupport::EditorFixture
{
protected:
    // Writes the names straight through DataModel rather than through the field, so a
    // twelve-character name can be stored even though the field stops at eight.
    void prepareAppData() override
    {
        global::getAppDataDir().createDirectory();
        DataModel library (DataModel::defaultDataFile());
        library.loadDataFile();
        library.kitList[5]->name = accented;
        library.kitList[5]->save();
        library.kitList[6]->name = twelve;
        library.kitList[6]->save();
        // An ASSERT inside a void helper returns only from this function; the message carries
        // lastSaveProblem.
        ASSERT_TRUE (library.saveToFile()) << library.lastSaveProblem;
    }

    void SetUp() override
    {
        EditorFixture::SetUp();
        // The library file written by prepareAppData is loaded once the fixture is set up.
        loadLibrary();
    }

    // Member initialisers run when the fixture is constructed, before SetUp, so prepareAppData can
    // already read these names.
    const juce::String accented = utf8 ("Caf\xc3\xa9");
    const juce::String twelve = "Hand written";
};
} // namespace

TEST_F (KitNameFieldOnStoredNames, ShowsThemWholeTakesNoMoreAndStoresThemBack)
{
    editor->setKit (editor->kitList[5].get());
    EXPECT_EQ (editor->kitNameEditor.getText(), accented);
    // Showing a stored name that breaks the typing limit must not mark the kit dirty.
    EXPECT_FALSE (editor->currentKit->isDirty());

    editor->setKit (editor->kitList[6].get());
    EXPECT_EQ (editor->kitNameEditor.getText(), twelve);
    // Column 3 of the kit table is the name column, and it shows all twelve characters too.
    EXPECT_EQ (editor->tlbmKits.getCellText (6, 3), twelve);
    EXPECT_FALSE (editor->currentKit->isDirty());

    auto& field = editor->kitNameEditor;
    // The caret is placed at 12, the end of the stored name; the text is already over eight, so
    // the insert is refused and the name stays as stored.
    field.setHighlightedRegion ({ 12, 12 });
    field.insertTextAtCaret ("!");
    editor->textEditorTextChanged (field);
    EXPECT_EQ (field.getText(), twelve) << "the field stops at eight";
    EXPECT_FALSE (editor->currentKit->isDirty());

    editor->setKit (editor->kitList[7].get());
    field.setHighlightedRegion ({ 0, field.getTotalNumChars() });
    // Counted in characters, this text is eight long, so it fits exactly, even though it is longer
    // in bytes.
    field.insertTextAtCaret (utf8 ("Caf\xc3\xa9 Bar"));
    editor->textEditorTextChanged (field);
    editor->buttonClicked (&editor->kitSaveButton);
    ASSERT_FALSE (editor->currentKit->isDirty());
    EXPECT_TRUE (ui->messages.empty()) << "the store was written";

    DataModel next (editor->dataFile);
    EXPECT_TRUE (next.loadDataFile().warnings.empty());
    // Compared as UTF-8 std::string, so the accented name must come back with the same bytes.
    EXPECT_EQ (next.kitList[5]->name.toStdString(), accented.toStdString());
    EXPECT_EQ (next.kitList[6]->name.toStdString(), twelve.toStdString());
    EXPECT_EQ (next.kitList[7]->name, utf8 ("Caf\xc3\xa9 Bar"));
}
