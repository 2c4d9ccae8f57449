#pragma once

// Names and values that several parts of the program must spell alike: the
// editor's colours, the data file's element and attribute names, each voice's
// parameter order, the value lists, the settings keys and the run-time MIDI
// settings bytes.
//
// Everything here is defined inline, so each constant exists once for the
// whole program and is built before anything in a unit that includes this
// header.

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

//==============================================================================
namespace constants
{
inline const juce::Colour dadOrange { 0xFFFF9900 };
inline const juce::Colour dadDisplayBackgroundColour { 0xFF7BDF00 };
inline const juce::Colour dadDisplayFontColour { 0xFF2D2D2D };
inline const juce::Colour dadRed { 0xFFCC6633 };
inline const juce::Colour dadRedLight { 0xFFFFDC46 };
inline const juce::Colour dadLightGrey { 0xFFF0F0F0 };
inline const juce::Colour dadMediumGrey { 0xFF8E989B };
inline const juce::Colour dadDarkGrey { 0xFF263238 };
inline const juce::Colour dadMidiLearn { 0xFF1F62A9 };
inline const juce::Colour colorDarkGrey { 0xFF322824 };
} // namespace constants

//==============================================================================
namespace dataNodeIDs
{
inline const juce::Identifier root { "dozuzozizid" };
inline const juce::Identifier instruments { "instruments" };
inline const juce::Identifier kits { "kits" };
inline const juce::Identifier kit { "kit" };

// Per voice: the group element and the item element (one variation).
inline const juce::Identifier kicks { "kicks" };
inline const juce::Identifier kick { "kick" };
inline const juce::Identifier snares { "snares" };
inline const juce::Identifier snare { "snare" };
inline const juce::Identifier tomsLo { "tomsLo" };
inline const juce::Identifier tomLo { "tomLo" };
inline const juce::Identifier tomsHi { "tomsHi" };
inline const juce::Identifier tomHi { "tomHi" };
inline const juce::Identifier hiHats { "hiHats" };
inline const juce::Identifier hiHat { "hiHat" };
inline const juce::Identifier claps { "claps" };
inline const juce::Identifier clap { "clap" };
inline const juce::Identifier rimshots { "rimshots" };
inline const juce::Identifier rimshot { "rimshot" };
inline const juce::Identifier crashes { "crashes" };
inline const juce::Identifier crash { "crash" };
inline const juce::Identifier rides { "rides" };
inline const juce::Identifier ride { "ride" };
inline const juce::Identifier lfos { "lfos" };
inline const juce::Identifier lfo { "lfo" };
} // namespace dataNodeIDs

//==============================================================================
namespace instruments
{
namespace propIDs
{
inline const juce::Identifier variation { "var" };
inline const juce::Identifier level { "level" };
inline const juce::Identifier velocity { "velocity" };
inline const juce::Identifier tune { "tune" };
inline const juce::Identifier pitch { "pitch" };
inline const juce::Identifier pitchScale { "pitchScale" };
inline const juce::Identifier decay { "decay" };
inline const juce::Identifier harmonics { "harmonics" };
inline const juce::Identifier pulse { "pulse" };
inline const juce::Identifier noise { "noise" };
inline const juce::Identifier attack { "attack" };
inline const juce::Identifier eq { "eq" };
inline const juce::Identifier snappy { "snappy" };
inline const juce::Identifier detune { "detune" };
inline const juce::Identifier noiseTune { "noiseTune" };
inline const juce::Identifier chAttack { "chAttack" };
inline const juce::Identifier chPeaktime { "chPeaktime" };
inline const juce::Identifier chDecay { "chDecay" };
inline const juce::Identifier ohAttack { "ohAttack" };
inline const juce::Identifier ohPeaktime { "ohPeaktime" };
inline const juce::Identifier ohDecay { "ohDecay" };
inline const juce::Identifier sample { "sample" };
inline const juce::Identifier reverse { "reverse" };
inline const juce::Identifier source { "source" };
inline const juce::Identifier filterHPCutoff { "filterHPCutoff" };
inline const juce::Identifier filterLPCutoff { "filterLPCutoff" };
inline const juce::Identifier filterResonance { "filterResonance" };
inline const juce::Identifier peaktime { "peaktime" };
inline const juce::Identifier lfo1Waveform { "lfo1Waveform" };
inline const juce::Identifier lfo1Destination { "lfo1Destination" };
inline const juce::Identifier lfo1Intensity { "lfo1Intensity" };
inline const juce::Identifier lfo1Rate { "lfo1Rate" };
inline const juce::Identifier lfo1Sync { "lfo1Sync" };
inline const juce::Identifier lfo2Waveform { "lfo2Waveform" };
inline const juce::Identifier lfo2Destination { "lfo2Destination" };
inline const juce::Identifier lfo2Intensity { "lfo2Intensity" };
inline const juce::Identifier lfo2Rate { "lfo2Rate" };
inline const juce::Identifier lfo2Sync { "lfo2Sync" };
} // namespace propIDs

// One raw kick-pitch value per semitone step, ascending.
inline const std::vector<int> valueListKickPitchSemitone {
    0, 2, 5, 8, 11, 14, 17, 20, 23, 27, 31, 35, 39, 44, 49, 54,
    59, 65, 71, 77, 84, 91, 99, 107, 115, 124, 134, 144, 155, 166, 179, 192
};

inline const std::vector<int> valueListLFOsWaveform { 0, 1, 2, 3 };

// Each voice's parameter order: a parameter's position here is its index for
// controls, dirty bits and getPropId.
inline const std::vector<juce::Identifier> propIdListKick {
    propIDs::tune, propIDs::pitch, propIDs::pitchScale, propIDs::decay, propIDs::harmonics,
    propIDs::pulse, propIDs::noise, propIDs::attack, propIDs::eq, propIDs::level, propIDs::velocity
};

inline const std::vector<juce::Identifier> propIdListSnare {
    propIDs::tune, propIDs::snappy, propIDs::decay, propIDs::detune,
    propIDs::noiseTune, propIDs::level, propIDs::velocity
};

inline const std::vector<juce::Identifier> propIdListTom {
    propIDs::tune, propIDs::decay, propIDs::level, propIDs::velocity
};

inline const std::vector<juce::Identifier> propIdListHiHat {
    propIDs::tune, propIDs::chAttack, propIDs::chPeaktime, propIDs::chDecay, propIDs::ohAttack,
    propIDs::ohPeaktime, propIDs::ohDecay, propIDs::sample, propIDs::reverse, propIDs::source,
    propIDs::filterHPCutoff, propIDs::filterLPCutoff, propIDs::filterResonance, propIDs::level,
    propIDs::velocity
};

inline const std::vector<juce::Identifier> propIdListSample {
    propIDs::tune, propIDs::attack, propIDs::peaktime, propIDs::decay,
    propIDs::sample, propIDs::reverse, propIDs::level, propIDs::velocity
};

inline const std::vector<juce::Identifier> propIdListLFOs {
    propIDs::lfo1Waveform, propIDs::lfo1Destination, propIDs::lfo1Intensity, propIDs::lfo1Rate,
    propIDs::lfo1Sync, propIDs::lfo2Waveform, propIDs::lfo2Destination, propIDs::lfo2Intensity,
    propIDs::lfo2Rate, propIDs::lfo2Sync
};
} // namespace instruments

//==============================================================================
namespace kits::propIDs
{
inline const juce::Identifier bank { "bank" };
inline const juce::Identifier kitNo { "kitNo" };
inline const juce::Identifier name { "name" };
inline const juce::Identifier kick { "kick" };
inline const juce::Identifier snare { "snare" };
inline const juce::Identifier tomLo { "tomLo" };
inline const juce::Identifier tomHi { "tomHi" };
inline const juce::Identifier hiHat { "hiHat" };
inline const juce::Identifier clap { "clap" };
inline const juce::Identifier rimshot { "rimshot" };
inline const juce::Identifier crash { "crash" };
inline const juce::Identifier ride { "ride" };
inline const juce::Identifier lfos { "lfos" };
} // namespace kits::propIDs

//==============================================================================
namespace ConfigPropertyNames
{
inline const juce::String midiOutDeviceName { "midiOutDeviceName" };
inline const juce::String midiOutDeviceId { "midiOutDeviceId" };
inline const juce::String midiOutChannel { "midiOutChannel" };
inline const juce::String midiInDeviceName { "midiInDeviceName" };
inline const juce::String midiInDeviceId { "midiInDeviceId" };
inline const juce::String midiInChannel { "midiInChannel" };
inline const juce::String midiInMap { "midiInMap" };
inline const juce::String zoom { "zoom" };
inline const juce::String selectedKitBank { "selectedKitBank" };
inline const juce::String selectedKitNo { "selectedKitNo" };
} // namespace ConfigPropertyNames

//==============================================================================
// The MIDI settings as bytes, read on the message and MIDI input threads.
// Only the settings loader writes them; they stay 0 until it first runs.
namespace config
{
inline std::atomic<std::uint8_t> midiOutChannel { 0 };
inline std::atomic<std::uint8_t> midiInChannel { 0 };
inline std::atomic<std::uint8_t> midiInMap { 0 };
} // namespace config

//==============================================================================
// A table from a voice's item element name to its parameter order that always
// iterates in one fixed order. The MIDI map file sorts its voice elements by
// that order, so it is part of the file format and must not depend on a hash
// function.
class VoiceParameterTable
{
public:
    using Entry = std::pair<juce::String, std::vector<juce::Identifier>>;
    using const_iterator = std::vector<Entry>::const_iterator;

    explicit VoiceParameterTable (std::vector<Entry> entriesInIterationOrder)
        : entries (std::move (entriesInIterationOrder)) {}

    const_iterator begin() const noexcept { return entries.begin(); }
    const_iterator end() const noexcept { return entries.end(); }
    std::size_t size() const noexcept { return entries.size(); }

    const_iterator find (const juce::String& itemName) const noexcept
    {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->first == itemName)
                return it;
        return entries.end();
    }

    std::size_t count (const juce::String& itemName) const noexcept { return find (itemName) != end() ? 1 : 0; }

    // Position of a key in the iteration order, or -1 for a name that is no key.
    int positionOf (const juce::String& itemName) const noexcept
    {
        const auto it = find (itemName);
        return it == end() ? -1 : (int) std::distance (begin(), it);
    }

private:
    std::vector<Entry> entries;
};

namespace detail
{
inline std::vector<juce::Identifier> freshIdentifiers (const std::vector<juce::Identifier>& order)
{
    std::vector<juce::Identifier> copy;
    copy.reserve (order.size());
    for (const auto& id : order)
        copy.emplace_back (id.toString()); // made anew from the text: equal by pooling
    return copy;
}
} // namespace detail

inline const VoiceParameterTable idMap { {
    { "lfo", detail::freshIdentifiers (instruments::propIdListLFOs) },
    { "crash", detail::freshIdentifiers (instruments::propIdListSample) },
    { "clap", detail::freshIdentifiers (instruments::propIdListSample) },
    { "tomLo", detail::freshIdentifiers (instruments::propIdListTom) },
    { "hiHat", detail::freshIdentifiers (instruments::propIdListHiHat) },
    { "ride", detail::freshIdentifiers (instruments::propIdListSample) },
    { "rimshot", detail::freshIdentifiers (instruments::propIdListSample) },
    { "snare", detail::freshIdentifiers (instruments::propIdListSnare) },
    { "tomHi", detail::freshIdentifiers (instruments::propIdListTom) },
    { "kick", detail::freshIdentifiers (instruments::propIdListKick) },
} };
