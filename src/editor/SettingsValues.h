#pragma once

// Reading the numbers of the settings file. The file is text a person may
// edit, so every number is read leniently (its leading decimal number) and
// strictly checked: a value outside what the program can use reads as the
// key's default, never as something the devices or the window would choke on.

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <optional>

namespace settingsValues
{
// The leading decimal number of a text ("12abc" is 12, " -3" is -3);
// nothing when the text does not start with one. Saturates far outside any
// range used here, so no text can overflow it.
std::optional<int> leadingNumber (const juce::String& text);

// The number stored under a key when it lies in minimum..maximum, else
// the fallback (also for a missing key or a text that is no number).
int readNumber (const juce::PropertySet& settings, const juce::String& key,
                int minimum, int maximum, int fallback);

// The three MIDI bytes the message builders and the MIDI input read.
struct MidiBytes
{
    std::uint8_t outChannel = 1; // device channel 1 to 16
    std::uint8_t inChannel = 0;  // input filter: 0 all, else 1 to 16
    std::uint8_t inMap = 0;      // routing 0 to 17
};

MidiBytes readMidiBytes (const juce::PropertySet& settings);

// The window zoom in percent.
inline constexpr int minimumZoom = 50;
inline constexpr int maximumZoom = 200;
inline constexpr int defaultZoom = 100;

// The zoom to apply: a stored number is brought into minimumZoom to
// maximumZoom (a huge zoom would exhaust memory, zero or less leaves no
// window); a missing key or a text that is no number gives defaultZoom.
int readZoom (const juce::PropertySet& settings);

// The kit index of the last run: "selectedKitBank" * 256 + "selectedKitNo",
// each as its low 8 bits (default 0); 0 when that lies outside the first
// kitCount kits.
int readStoredKitIndex (const juce::PropertySet& settings, int kitCount);
} // namespace settingsValues
