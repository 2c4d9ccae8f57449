#include "support/EditorFixture.h"

#include "model/DataModel.h"

// The kit-name field takes what a kit name may hold: typed or pasted text is
// cleaned as an import cleans a name, and a stored name leaves the library
// readable by the next start.

namespace
{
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
        field.setHighlightedRegion ({ start, end });
        field.insertTextAtCaret (text);
        editor->textEditorTextChanged (field);
    }
};

struct FieldCase
{
    const char* label;
    juce::String before;
    int start, end;
    juce::String inserted, after;
};
} // namespace

TEST_F (KitNameField, InsertedTextIsCleanedAsAnImportCleansIt)
{
    const FieldCase cases[] {
        { "a control character", "", 0, 0, "Ki\x01X", "Ki X" },
        { "tab, return and newline", "", 0, 0, "a\tb\rc\nd", "a b c d" },
        { "escape and delete", "", 0, 0, "A\x1b" "B\x7f" "C", "A B C" },
        { "accented letters", "", 0, 0, utf8 ("\xc3\xa4\xc3\xa9"), "  " },
        { "a character past the BMP", "", 0, 0, utf8 ("A\xf0\x9f\x98\x80" "B"), "A B" },
        { "U+FFFE", "", 0, 0, "A" + juce::String::charToString (0xFFFE), "A " },
        { "too long", "", 0, 0, "ABCDEFGHIJ", "ABCDEFGH" },
        { "cut to the room left", "ABCDEF", 6, 6, "\x01\x02\x03", "ABCDEF  " },
        { "no room left", "ABCDEFGH", 8, 8, "Z", "ABCDEFGH" },
        { "into the middle", "ABCD", 2, 2, utf8 ("\xc3\xa9"), "AB CD" },
        { "over a selection", "ABCDEFGH", 2, 6, "\x05xyz\x06", "AB xyzGH" },
        { "over a selection, too long", "ABCDEFGH", 0, 8, "0123456789", "01234567" },
    };

    for (const auto& c : cases)
    {
        editor->kitNameEditor.setText (c.before, false);
        paste (c.start, c.end, c.inserted);
        EXPECT_EQ (editor->kitNameEditor.getText(), c.after) << c.label;
        EXPECT_EQ (editor->currentKit->name, c.after) << c.label;
    }
}

TEST_F (KitNameField, APastedNameIsStoredAndTheNextStartReadsTheWholeLibrary)
{
    paste (0, editor->kitNameEditor.getTotalNumChars(), "Ki\x01X");
    ASSERT_EQ (editor->kitNameEditor.getText(), "Ki X");
    ASSERT_TRUE (editor->currentKit->isDirty (kits::nameDirtyBit));

    editor->buttonClicked (&editor->kitSaveButton);
    ASSERT_FALSE (editor->currentKit->isDirty());
    EXPECT_TRUE (ui->messages.empty()) << "the store was written";
    EXPECT_TRUE (editor->dataFile.loadFileAsString().contains ("name=\"Ki X\""));

    DataModel next (editor->dataFile);
    const auto loaded = next.loadFromFile();
    EXPECT_TRUE (loaded.warnings.empty()) << loaded.warnings.front().text;
    EXPECT_FALSE (loaded.firstRunPromptDue) << "the library came back whole";
    EXPECT_EQ (next.kitList[5]->name, "Ki X");
    EXPECT_EQ (next.kitList[4]->name, "Kit 0/4");
}
