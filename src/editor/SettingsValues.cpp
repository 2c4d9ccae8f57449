/*
 * Turns setting texts into usable numbers. leadingNumber does the parsing, and each reader then
 * applies its own range, fallback or clamping.
 */
#include "editor/SettingsValues.h"

#include "model/Constants.h"

namespace settingsValues
{
std::optional<int> leadingNumber (const juce::String& text)
{
    auto t = text.getCharPointer();
    while (t.isWhitespace())
        ++t;

    bool negative = false;
    if (*t == '-' || *t == '+')
    {
        negative = (*t == '-');
        ++t;
    }

    if (! t.isDigit())
        return std::nullopt;

    // Extra digits keep the value at this cap, which fits an int: "99999999999" gives 1000000000,
    // and "-99999999999" gives -1000000000.
    constexpr std::int64_t saturation = 1000000000;
    std::int64_t value = 0;
    for (; t.isDigit(); ++t)
        value = juce::jmin (saturation, value * 10 + (*t - '0'));

    return (int) (negative ? -value : value);
}

int readNumber (const juce::PropertySet& settings, const juce::String& key, int minimum, int maximum, int fallback)
{
    if (! settings.containsKey (key))
        return fallback;

    const auto number = leadingNumber (settings.getValue (key));
    // Out of range is refused, not clamped: an output channel of "17" reads as the fallback 1.
    // readZoom clamps instead, so "500" gives 200.
    if (! number.has_value() || *number < minimum || *number > maximum)
        return fallback;

    return *number;
}

MidiBytes readMidiBytes (const juce::PropertySet& settings)
{
    MidiBytes bytes;
    bytes.outChannel = (std::uint8_t) readNumber (settings, ConfigPropertyNames::midiOutChannel, 1, 16, 1);
    bytes.inChannel = (std::uint8_t) readNumber (settings, ConfigPropertyNames::midiInChannel, 0, 16, 0);
    bytes.inMap = (std::uint8_t) readNumber (settings, ConfigPropertyNames::midiInMap, 0, 17, 0);
    return bytes;
}

int readZoom (const juce::PropertySet& settings)
{
    if (! settings.containsKey (ConfigPropertyNames::zoom))
        return defaultZoom;

    const auto number = leadingNumber (settings.getValue (ConfigPropertyNames::zoom));
    if (! number.has_value())
        return defaultZoom;

    return juce::jlimit (minimumZoom, maximumZoom, *number);
}

int readStoredKitIndex (const juce::PropertySet& settings, int kitCount)
{
    const auto lowByte = [&settings] (const juce::String& key)
    {
        // A missing key reads as "0", and a text that is no number also gives 0. Only the low byte
        // is kept: "300" gives 44 and "-1" gives 255.
        return leadingNumber (settings.getValue (key, "0")).value_or (0) & 0xFF;
    };

    // For example, bank 1 and kit 3 give 259, which becomes 0 when kitCount is 259 or less.
    const auto index = lowByte (ConfigPropertyNames::selectedKitBank) * 256 + lowByte (ConfigPropertyNames::selectedKitNo);
    return index < kitCount ? index : 0;
}
} // namespace settingsValues
