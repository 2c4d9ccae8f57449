/*
 * Tests the readers that turn stored settings text into MIDI bytes, a zoom percentage and a kit
 * index, plus the builders of the MIDI status line. Each reader test feeds a one-key PropertySet
 * made by with() through a table of cases. This pins each reader to its range, to its default for
 * missing or malformed text, and to its clamp or fallback.
 */
#include "editor/MidiStatusLine.h"
#include "editor/SettingsValues.h"
#include "model/Constants.h"

#include <gtest/gtest.h>

namespace
{
// Builds a settings set that holds only this key, so every other key reads as absent and takes its
// default.
juce::PropertySet with (const juce::String& key, const juce::String& value)
{
    juce::PropertySet settings;
    settings.setValue (key, value);
    return settings;
}
} // namespace

TEST (SettingsValues, LeadingNumberOfAText)
{
    // leadingNumber reads an optional sign and the digits at the start, after leading blanks, and
    // ignores what follows: "12abc" gives 12. Text with no digit gives nullopt, and a digit run
    // too long for an int is capped at 1000000000.
    const std::pair<const char*, std::optional<int>> cases[] {
        { "16", 16 }, { " 7", 7 }, { "12abc", 12 }, { "-3", -3 }, { "+4", 4 }, { "abc", std::nullopt },
        { "", std::nullopt }, { "-", std::nullopt }, { "99999999999999999999", 1000000000 },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (settingsValues::leadingNumber (text), expected) << text;
}

// Each MIDI byte is read into its range; anything else reads as its default.
TEST (SettingsValues, MidiBytesOutsideTheirRangesReadAsDefaults)
{
    struct Case
    {
        const juce::String& key;
        const char* text;
        int expected;
    };
    // Ranges shown by the cases: out channel 1..16 with default 1, in channel 0..16 with default
    // 0, in map 0..17 with default 0. The whole number is range-checked, so 272 is rejected.
    const Case cases[] {
        { ConfigPropertyNames::midiOutChannel, "16", 16 },
        { ConfigPropertyNames::midiOutChannel, "1", 1 },
        { ConfigPropertyNames::midiOutChannel, "10", 10 },
        { ConfigPropertyNames::midiOutChannel, "abc", 1 },
        { ConfigPropertyNames::midiOutChannel, "0", 1 },
        { ConfigPropertyNames::midiOutChannel, "17", 1 },
        { ConfigPropertyNames::midiOutChannel, "272", 1 }, // its low byte would be 16
        { ConfigPropertyNames::midiOutChannel, "", 1 },
        { ConfigPropertyNames::midiInChannel, "16", 16 },
        { ConfigPropertyNames::midiInChannel, "0", 0 },
        { ConfigPropertyNames::midiInChannel, "17", 0 },
        { ConfigPropertyNames::midiInChannel, "-1", 0 },
        { ConfigPropertyNames::midiInMap, "17", 17 },
        { ConfigPropertyNames::midiInMap, "18", 0 },
        { ConfigPropertyNames::midiInMap, "2", 2 },
    };

    for (const auto& c : cases)
    {
        const auto bytes = settingsValues::readMidiBytes (with (c.key, c.text));
        // Each case sets only its own key, so only the field named by that key is compared.
        const int got = c.key == ConfigPropertyNames::midiOutChannel ? bytes.outChannel
                      : c.key == ConfigPropertyNames::midiInChannel  ? bytes.inChannel
                                                                      : bytes.inMap;
        EXPECT_EQ (got, c.expected) << c.key << " = \"" << c.text << "\"";
    }

    const auto defaults = settingsValues::readMidiBytes (juce::PropertySet());
    EXPECT_EQ (defaults.outChannel, 1);
    EXPECT_EQ (defaults.inChannel, 0);
    EXPECT_EQ (defaults.inMap, 0);
}

// A stored zoom is brought into 50..200; no number at all gives 100.
TEST (SettingsValues, ZoomIsClampedToItsRange)
{
    EXPECT_EQ (settingsValues::readZoom (juce::PropertySet()), 100);

    // Numbers outside the range clamp to the nearer end: 0 gives 50 and 10000 gives 200. Text with
    // no leading number reads as the default 100.
    const std::pair<const char*, int> cases[] {
        { "100", 100 }, { "75", 75 }, { "50", 50 }, { "200", 200 }, { "0", 50 }, { "49", 50 }, { "-20", 50 },
        { "201", 200 }, { "10000", 200 }, { "99999999999", 200 }, { "abc", 100 }, { "", 100 },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (settingsValues::readZoom (with (ConfigPropertyNames::zoom, text)), expected) << text;
}

TEST (SettingsValues, StoredKitIndexFallsBackToTheFirstKit)
{
    juce::PropertySet settings;
    EXPECT_EQ (settingsValues::readStoredKitIndex (settings, 1024), 0);

    settings.setValue (ConfigPropertyNames::selectedKitBank, "3");
    settings.setValue (ConfigPropertyNames::selectedKitNo, "17");
    // The index is bank times 256 plus kit number: 3 * 256 + 17 = 785, which fits a list of 1024.
    // With only 768 kits, 785 is past the end and falls back to 0.
    EXPECT_EQ (settingsValues::readStoredKitIndex (settings, 1024), 785);
    EXPECT_EQ (settingsValues::readStoredKitIndex (settings, 768), 0); // factory kits not loaded

    settings.setValue (ConfigPropertyNames::selectedKitBank, "4");
    // Bank 4 gives 4 * 256 + 17 = 1041, past the last index 1023, so kit 0 is chosen.
    EXPECT_EQ (settingsValues::readStoredKitIndex (settings, 1024), 0);
}

TEST (MidiStatusLine, Texts)
{
    EXPECT_EQ (midiStatusLine::notConfigured, "Please configure your MIDI devices");
    // An input channel of 0 shows as All, and join puts " | " between the output part and the
    // input part.
    EXPECT_EQ (midiStatusLine::join (midiStatusLine::openedOutput ("Drum Out", 10), midiStatusLine::openedInput ("Keys", 0)),
               "MIDI output device: [Drum Out] Channel: 10 | MIDI input device: [Keys] Channel: All");
    EXPECT_EQ (midiStatusLine::join (midiStatusLine::noOutput(), midiStatusLine::openedInput ("Keys", 5)),
               "MIDI output device: [none] | MIDI input device: [Keys] Channel: 5");
    EXPECT_EQ (midiStatusLine::join (midiStatusLine::openedOutput ("Drum Out", 1), midiStatusLine::noInput()),
               "MIDI output device: [Drum Out] Channel: 1 | MIDI input device: [none]");
    // An empty input part drops the separator, leaving only the output part.
    EXPECT_EQ (midiStatusLine::join (midiStatusLine::noOutput(), {}), "MIDI output device: [none]");
}
