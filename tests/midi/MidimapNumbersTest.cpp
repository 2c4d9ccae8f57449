/*
 * Pins midimap's number reading: readInteger for attribute values, readIncomingNote for play
 * attribute names such as "note36", and the round trip through incomingNoteAttribute.
 */
#include "midi/MidimapNumbers.h"

#include <gtest/gtest.h>

TEST (MidimapNumbers, AttributeValues)
{
    struct Case { const char* text; int value; };
    // Leading white space is skipped and reading stops at the first non-digit ("12.9" gives 12). A
    // plus sign or no digits gives 0, and values out of range clamp to the int limits. The minimum
    // is written as -2147483647 - 1 because 2147483648 does not fit in an int before it is
    // negated.
    const Case cases[] {
        { "0", 0 }, { "127", 127 }, { "-1", -1 }, { "  42", 42 }, { "\t7x", 7 }, { "12.9", 12 },
        { "", 0 }, { "abc", 0 }, { "+5", 0 }, { "- 5", 0 }, { "--5", 0 },
        { "2147483647", 2147483647 }, { "2147483648", 2147483647 }, { "4294967316", 2147483647 },
        { "-2147483648", -2147483647 - 1 }, { "-99999999999999999999", -2147483647 - 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (midimap::readInteger (c.text), c.value) << '"' << c.text << '"';
}

TEST (MidimapNumbers, PlayAttributeNames)
{
    struct Case { const char* name; int note; };
    // Unlike readInteger, a "+5" after "note" reads as 5. "notenote5" gives 5 while "noteXnote5"
    // and "n5" give 0, and overflow clamps as well.
    const Case cases[] {
        { "note36", 36 }, { "note036", 36 }, { "note", 0 }, { "other", 0 }, { "notenote5", 5 },
        { "note+5", 5 }, { "note-5", -5 }, { "noteXnote5", 0 }, { "n5", 0 }, { "note99999999999", 2147483647 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (midimap::readIncomingNote (c.name), c.note) << c.name;

    // Negative notes survive the round trip too, as the exact "note-5" spelling shows.
    for (const int note : { 0, 36, 127, -5 })
        EXPECT_EQ (midimap::readIncomingNote (midimap::incomingNoteAttribute (note).toString()), note);
    EXPECT_EQ (midimap::incomingNoteAttribute (-5).toString(), "note-5");
}
