/*
 * Checks how text from exchanged instrument and kit files becomes stored data.
 * ParameterRange::clamp reads an attribute's text into a control's range and step, and readValues
 * takes a voice's values from only that voice's own attributes. kits::storableName makes a kit
 * name one that an XML attribute can hold, and kitFile::proposedFileName turns a kit name into a
 * file name. Each test drives one free function with a table or a single input, and the tests
 * share no state.
 */
#include "model/InstrumentFile.h"
#include "model/KitFile.h"
#include "model/KitName.h"
#include "model/Snare.h"

#include <gtest/gtest.h>

// Values read from outside files land inside their control's range.
TEST (ExchangeFileValues, AreBroughtIntoTheControlsRange)
{
    using instrumentFile::ParameterRange;

    // Each row holds a range, given as maximum then step, the attribute text, and the value clamp
    // must return.
    struct Row
    {
        ParameterRange range;
        const char* text;
        int expected;
    };

    // The rows show that values are rounded to the nearest step and then bounded: with step 16,
    // "25" gives 32 and "20" gives 16, and with step 4, "13.9" reads as 13 and lands on 12. Text
    // is read as a leading integer with surrounding spaces allowed, so "12abc" gives 12, while
    // "+7", "abc" and "" give 0. "true" and "false" read as 1 and 0.
    const Row rows[] {
        { { 7, 1 }, "200", 7 },      // kick EQ
        { { 7, 1 }, "5", 5 },
        { { 240, 16 }, "250", 240 }, // snare detune
        { { 240, 16 }, "20", 16 },
        { { 240, 16 }, "25", 32 },
        { { 252, 4 }, "255", 252 },  // tom decay
        { { 252, 4 }, "9", 8 },
        { { 250, 1 }, "251", 250 },  // hi-hat decays
        { { 3, 1 }, "4", 3 },        // sample set
        { { 9, 1 }, "12", 9 },       // LFO 1 destination
        { { 1, 1 }, "7", 1 },        // flags
        { { 1, 1 }, "true", 1 },
        { { 1, 1 }, "false", 0 },
        { { 255, 1 }, "300", 255 },
        { { 255, 1 }, "99999999999999999999", 255 },
        { { 255, 1 }, "-4", 0 },
        { { 255, 1 }, "12abc", 12 }, // read as the data file reads numbers
        { { 255, 1 }, "1.0", 1 },
        { { 255, 1 }, "+7", 0 },
        { { 255, 1 }, "abc", 0 },
        { { 252, 4 }, "13.9", 12 },
        { { 255, 1 }, "", 0 },
        { { 255, 1 }, " 42 ", 42 },
    };

    for (const auto& row : rows)
        EXPECT_EQ (row.range.clamp (row.text), row.expected) << row.text << " in 0.." << row.range.maximum;
}

TEST (ExchangeFileValues, OnlyTheVoicesOwnAttributesAreReadAndMissingOnesReadZero)
{
    instruments::Snare snare;
    const auto element = juce::parseXML ("<snare tune=\"12\" decay=\"300\" detune=\"33\" var=\"9\" colour=\"5\" velocity=\"1\"/>");
    ASSERT_NE (element, nullptr);

    // The seven ranges follow the snare's parameter order, and only detune (240, step 16) and
    // velocity (1) are given. So detune 33 snaps to 32, while decay 300 ends at 255 under the
    // default range.
    const instrumentFile::VoiceRanges ranges { {}, {}, {}, { 240, 16 }, {}, {}, { 1, 1 } };
    // var and colour are not snare parameters and are skipped, and the absent snappy, noiseTune
    // and level read 0.
    const auto values = instrumentFile::readValues (*element, snare, ranges);

    // tune, snappy, decay, detune, noiseTune, level, velocity
    EXPECT_EQ (values, (std::vector<std::uint8_t> { 12, 0, 255, 32, 0, 0, 1 }));
}

TEST (KitNameRule, BlanksOnlyWhatAOneLineXmlAttributeCannotHoldAndKeepsTheFirst256Characters)
{
    const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };
    // Wraps one code point between A and B, so a case that blanks that code point expects "A B".
    const auto of = [] (juce::juce_wchar c) { return "A" + juce::String::charToString (c) + "B"; };
    // Repeating one two-byte UTF-8 letter shows that the 256 limit counts characters, not bytes.
    const auto cyrillic = [] (int count) { return juce::String::repeatedString (juce::String::charToString (0x416), count); };
    // Tab, CR, LF, 0x01, 0x1F, the surrogates, 0xFFFE, 0xFFFF and anything past 0x10FFFF become a
    // space, while 0x7F and other code points stay. Edge spaces are kept. The cut to 256
    // characters comes after replacement, so a tab plus 300 letters ends as a space and 255
    // letters.
    const std::pair<juce::String, juce::String> cases[] {
        { "Kit 0/5", "Kit 0/5" },
        { "ABCDEFGHIJK", "ABCDEFGHIJK" },
        { utf8 ("A\tB\xc3\xa9" "CDEFGHIJ"), utf8 ("A B\xc3\xa9" "CDEFGHIJ") },
        { "a\rb\nc\x01" "d\x1f", "a b c d " },
        { of (0x7F), of (0x7F) },
        { of (0xD7FF), of (0xD7FF) },
        { of (0xD800), "A B" },
        { of (0xDFFF), "A B" },
        { of (0xE000), of (0xE000) },
        { of (0xFFFD), of (0xFFFD) },
        { of (0xFFFE), "A B" },
        { of (0xFFFF), "A B" },
        { of (0x10FFFF), of (0x10FFFF) },
        { of (0x110000), "A B" },
        { "  end  ", "  end  " },
        { cyrillic (256), cyrillic (256) },
        { cyrillic (257), cyrillic (256) },
        { "\t" + cyrillic (300), " " + cyrillic (255) },
        { "", "" },
    };

    for (const auto& [given, storable] : cases)
    {
        EXPECT_EQ (kits::storableName (given), storable) << given;
        // Applying the rule to its own output must give the same name again.
        EXPECT_EQ (kits::storableName (storable), storable) << "idempotent: " << storable;
    }
}

TEST (KitFileNames, ProposeALegalFileNameWithTheExtension)
{
    // A slash becomes a hyphen rather than being dropped, so "0/5" stays apart from "05". Colon
    // and backslash are removed, and an existing extension is not added twice.
    EXPECT_EQ (kitFile::proposedFileName ("Kit 0/5"), "Kit 0-5.pelmkit"); // not kit 05
    EXPECT_EQ (kitFile::proposedFileName ("Kit 1/44"), "Kit 1-44.pelmkit");
    EXPECT_EQ (kitFile::proposedFileName ("a:b\\c"), "abc.pelmkit");
    EXPECT_EQ (kitFile::proposedFileName ("Mine.pelmkit"), "Mine.pelmkit");
    EXPECT_EQ (kitFile::proposedFileName ("//"), "--.pelmkit");
}
