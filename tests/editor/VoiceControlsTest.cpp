/*
 * Checks the ten voice strips of MainComponent. Every control that getVoiceControls lists is
 * compared, in order, with the expectedControls table for kind, strips, caption, parameter
 * binding, range and value names. The strip tree is checked for titles, parents and sub-strips.
 * Most tests read one editor built once per suite with no MIDI map file. The binding and map-file
 * tests build their own editor through EditorWithMap, which writes or removes the map file around
 * the editor's lifetime. The map tests then read each control's mapped CC, CC type and mapped
 * note.
 */
#include "editor/MainComponent.h"

#include "model/AppDataDir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

// The 94 controls of the ten voice strips against an expectation table of
// their own: class, strip, parent, caption, parameter, range, names, note.

namespace
{
using K = MainComponent::VoiceControlInfo::Kind;

// One row per control, in the order getVoiceControls returns them. Note-button rows have
// paramIndex -1, an empty propertyId, and maximum and step of 0; every other row has deviceNote
// -1.
struct Expected
{
    // Compared with VoiceControlInfo::memberName; also used as the trace label when a check fails.
    const char* member;
    // The strip whose edited instrument the control is bound to. For hi-hat and LFO controls this
    // is the outer strip, not the sub-strip the control sits in.
    const char* voiceStrip;
    // The component the control is a child of: either the voice strip itself or one of its
    // sub-strips.
    const char* parent;
    K kind;
    const char* caption;
    // Index of the parameter within the edited instrument; for each voice the indexes run from 0
    // to its parameter count minus one.
    int paramIndex;
    const char* propertyId;
    // The slider's highest value. The minimum is always checked as 0, so an enum knob needs
    // maximum + 1 value names.
    int maximum;
    // The slider's interval: snare detune steps by 16 up to 240, and tom decay steps by 4 up to
    // 252.
    int step;
    const char* names; // value names of a value-name knob
    int deviceNote;    // note buttons
    // Selects a text box 65 wide instead of 50; only the four LFO waveform and destination knobs
    // set it.
    bool wideBox = false;
};

// Rows are grouped by voice in strip order, with sub-strip controls inside their voice. In total
// there are 56 knobs, 18 enum knobs, 9 toggles and 11 note buttons, 94 in all.
const Expected expectedControls[] {
    { "kickTuneSlider", "kickStrip", "kickStrip", K::knob, "Tune", 0, "tune", 255, 1, "", -1, false },
    { "kickPitchSlider", "kickStrip", "kickStrip", K::knob, "Pitch", 1, "pitch", 255, 1, "", -1, false },
    { "kickPitchScaleSlider", "kickStrip", "kickStrip", K::enumKnob, "Scale", 2, "pitchScale", 1, 1, "pitchScaleNames", -1, false },
    { "kickDecaySlider", "kickStrip", "kickStrip", K::knob, "Decay", 3, "decay", 255, 1, "", -1, false },
    { "kickHarmonicsSlider", "kickStrip", "kickStrip", K::knob, "Harmonics", 4, "harmonics", 255, 1, "", -1, false },
    { "kickPulseSlider", "kickStrip", "kickStrip", K::knob, "Pulse", 5, "pulse", 255, 1, "", -1, false },
    { "kickNoiseSlider", "kickStrip", "kickStrip", K::knob, "Noise", 6, "noise", 255, 1, "", -1, false },
    { "kickAttackSlider", "kickStrip", "kickStrip", K::knob, "Attack", 7, "attack", 255, 1, "", -1, false },
    { "kickEqSlider", "kickStrip", "kickStrip", K::knob, "EQ", 8, "eq", 7, 1, "", -1, false },
    { "kickLevelSlider", "kickStrip", "kickStrip", K::knob, "Level", 9, "level", 255, 1, "", -1, false },
    { "kickVelocityButton", "kickStrip", "kickStrip", K::toggle, "Velocity", 10, "velocity", 1, 1, "", -1, false },
    { "kickPlayButton", "kickStrip", "kickStrip", K::noteButton, "Play", -1, "", 0, 0, "", 36 },
    { "snareTuneSlider", "snareStrip", "snareStrip", K::knob, "Tune", 0, "tune", 255, 1, "", -1, false },
    { "snareSnappySlider", "snareStrip", "snareStrip", K::knob, "Snappy", 1, "snappy", 255, 1, "", -1, false },
    { "snareDecaySlider", "snareStrip", "snareStrip", K::knob, "Decay", 2, "decay", 255, 1, "", -1, false },
    { "snareDetuneSlider", "snareStrip", "snareStrip", K::knob, "Detune", 3, "detune", 240, 16, "", -1, false },
    { "snareNoiseTuneSlider", "snareStrip", "snareStrip", K::knob, "Noise Tune", 4, "noiseTune", 255, 1, "", -1, false },
    { "snareLevelSlider", "snareStrip", "snareStrip", K::knob, "Level", 5, "level", 255, 1, "", -1, false },
    { "snareVelocityButton", "snareStrip", "snareStrip", K::toggle, "Velocity", 6, "velocity", 1, 1, "", -1, false },
    { "snarePlayButton", "snareStrip", "snareStrip", K::noteButton, "Play", -1, "", 0, 0, "", 40 },
    { "tomLoTuneSlider", "tomLoStrip", "tomLoStrip", K::knob, "Tune", 0, "tune", 255, 1, "", -1, false },
    { "tomLoDecaySlider", "tomLoStrip", "tomLoStrip", K::knob, "Decay", 1, "decay", 252, 4, "", -1, false },
    { "tomLoLevelSlider", "tomLoStrip", "tomLoStrip", K::knob, "Level", 2, "level", 255, 1, "", -1, false },
    { "tomLoVelocityButton", "tomLoStrip", "tomLoStrip", K::toggle, "Velocity", 3, "velocity", 1, 1, "", -1, false },
    { "tomLoPlayButton", "tomLoStrip", "tomLoStrip", K::noteButton, "Play", -1, "", 0, 0, "", 41 },
    { "tomHiTuneSlider", "tomHiStrip", "tomHiStrip", K::knob, "Tune", 0, "tune", 255, 1, "", -1, false },
    { "tomHiDecaySlider", "tomHiStrip", "tomHiStrip", K::knob, "Decay", 1, "decay", 252, 4, "", -1, false },
    { "tomHiLevelSlider", "tomHiStrip", "tomHiStrip", K::knob, "Level", 2, "level", 255, 1, "", -1, false },
    { "tomHiVelocityButton", "tomHiStrip", "tomHiStrip", K::toggle, "Velocity", 3, "velocity", 1, 1, "", -1, false },
    { "tomHiPlayButton", "tomHiStrip", "tomHiStrip", K::noteButton, "Play", -1, "", 0, 0, "", 43 },
    { "hiHatTuneSlider", "hiHatStrip", "hiHatStrip", K::knob, "Tune", 0, "tune", 255, 1, "", -1, false },
    { "hiHatChAttackSlider", "hiHatStrip", "hiHatClosedStrip", K::knob, "Attack", 1, "chAttack", 255, 1, "", -1, false },
    { "hiHatChPeaktimeSlider", "hiHatStrip", "hiHatClosedStrip", K::knob, "Peak time", 2, "chPeaktime", 255, 1, "", -1, false },
    { "hiHatChDecaySlider", "hiHatStrip", "hiHatClosedStrip", K::knob, "Decay", 3, "chDecay", 250, 1, "", -1, false },
    { "hiHatOhAttackSlider", "hiHatStrip", "hiHatOpenStrip", K::knob, "Attack", 4, "ohAttack", 255, 1, "", -1, false },
    { "hiHatOhPeaktimeSlider", "hiHatStrip", "hiHatOpenStrip", K::knob, "Peak time", 5, "ohPeaktime", 255, 1, "", -1, false },
    { "hiHatOhDecaySlider", "hiHatStrip", "hiHatOpenStrip", K::knob, "Decay", 6, "ohDecay", 250, 1, "", -1, false },
    { "hiHatSampleSlider", "hiHatStrip", "hiHatSampleStrip", K::enumKnob, "Sample", 7, "sample", 3, 1, "sampleSetNames", -1, false },
    { "hiHatReverseSlider", "hiHatStrip", "hiHatSampleStrip", K::enumKnob, "Reverse", 8, "reverse", 1, 1, "offOnNames", -1, false },
    { "hiHatSourceSlider", "hiHatStrip", "hiHatSampleStrip", K::enumKnob, "Source", 9, "source", 2, 1, "hiHatSourceNames", -1, false },
    { "hiHatFilterHPCutoffSlider", "hiHatStrip", "hiHatFilterStrip", K::knob, "HP Cutoff", 10, "filterHPCutoff", 255, 1, "", -1, false },
    { "hiHatFilterLPCutoffSlider", "hiHatStrip", "hiHatFilterStrip", K::knob, "LP Cutoff", 11, "filterLPCutoff", 255, 1, "", -1, false },
    { "hiHatFilterResonanceSlider", "hiHatStrip", "hiHatFilterStrip", K::knob, "Resonance", 12, "filterResonance", 255, 1, "", -1, false },
    { "hiHatLevelSlider", "hiHatStrip", "hiHatLevelStrip", K::knob, "Level", 13, "level", 255, 1, "", -1, false },
    { "hiHatVelocityButton", "hiHatStrip", "hiHatLevelStrip", K::toggle, "Velocity", 14, "velocity", 1, 1, "", -1, false },
    { "hiHatClosedPlayButton", "hiHatStrip", "hiHatPlayStrip", K::noteButton, "Closed", -1, "", 0, 0, "", 42 },
    { "hiHatPedalPlayButton", "hiHatStrip", "hiHatPlayStrip", K::noteButton, "Pedal", -1, "", 0, 0, "", 44 },
    { "hiHatOpenPlayButton", "hiHatStrip", "hiHatPlayStrip", K::noteButton, "Open", -1, "", 0, 0, "", 46 },
    { "clapTuneSlider", "clapStrip", "clapStrip", K::knob, "Tune", 0, "tune", 255, 1, "", -1, false },
    { "clapAttackSlider", "clapStrip", "clapStrip", K::knob, "Attack", 1, "attack", 255, 1, "", -1, false },
    { "clapPeaktimeSlider", "clapStrip", "clapStrip", K::knob, "Peak time", 2, "peaktime", 255, 1, "", -1, false },
    { "clapDecaySlider", "clapStrip", "clapStrip", K::knob, "Decay", 3, "decay", 255, 1, "", -1, false },
    { "clapSampleSlider", "clapStrip", "clapStrip", K::enumKnob, "Sample", 4, "sample", 3, 1, "sampleSetNames", -1, false },
    { "clapReverseSlider", "clapStrip", "clapStrip", K::enumKnob, "Reverse", 5, "reverse", 1, 1, "offOnNames", -1, false },
    { "clapLevelSlider", "clapStrip", "clapStrip", K::knob, "Level", 6, "level", 255, 1, "", -1, false },
    { "clapVelocityButton", "clapStrip", "clapStrip", K::toggle, "Velocity", 7, "velocity", 1, 1, "", -1, false },
    { "clapPlayButton", "clapStrip", "clapStrip", K::noteButton, "Play", -1, "", 0, 0, "", 39 },
    { "rimshotTuneSlider", "rimshotStrip", "rimshotStrip", K::knob, "Tune", 0, "tune", 255, 1, "", -1, false },
    { "rimshotAttackSlider", "rimshotStrip", "rimshotStrip", K::knob, "Attack", 1, "attack", 255, 1, "", -1, false },
    { "rimshotPeaktimeSlider", "rimshotStrip", "rimshotStrip", K::knob, "Peak time", 2, "peaktime", 255, 1, "", -1, false },
    { "rimshotDecaySlider", "rimshotStrip", "rimshotStrip", K::knob, "Decay", 3, "decay", 255, 1, "", -1, false },
    { "rimshotSampleSlider", "rimshotStrip", "rimshotStrip", K::enumKnob, "Sample", 4, "sample", 3, 1, "sampleSetNames", -1, false },
    { "rimshotReverseSlider", "rimshotStrip", "rimshotStrip", K::enumKnob, "Reverse", 5, "reverse", 1, 1, "offOnNames", -1, false },
    { "rimshotLevelSlider", "rimshotStrip", "rimshotStrip", K::knob, "Level", 6, "level", 255, 1, "", -1, false },
    { "rimshotVelocityButton", "rimshotStrip", "rimshotStrip", K::toggle, "Velocity", 7, "velocity", 1, 1, "", -1, false },
    { "rimshotPlayButton", "rimshotStrip", "rimshotStrip", K::noteButton, "Play", -1, "", 0, 0, "", 37 },
    { "crashTuneSlider", "crashStrip", "crashStrip", K::knob, "Tune", 0, "tune", 255, 1, "", -1, false },
    { "crashAttackSlider", "crashStrip", "crashStrip", K::knob, "Attack", 1, "attack", 255, 1, "", -1, false },
    { "crashPeaktimeSlider", "crashStrip", "crashStrip", K::knob, "Peak time", 2, "peaktime", 255, 1, "", -1, false },
    { "crashDecaySlider", "crashStrip", "crashStrip", K::knob, "Decay", 3, "decay", 255, 1, "", -1, false },
    { "crashSampleSlider", "crashStrip", "crashStrip", K::enumKnob, "Sample", 4, "sample", 3, 1, "sampleSetNames", -1, false },
    { "crashReverseSlider", "crashStrip", "crashStrip", K::enumKnob, "Reverse", 5, "reverse", 1, 1, "offOnNames", -1, false },
    { "crashLevelSlider", "crashStrip", "crashStrip", K::knob, "Level", 6, "level", 255, 1, "", -1, false },
    { "crashVelocityButton", "crashStrip", "crashStrip", K::toggle, "Velocity", 7, "velocity", 1, 1, "", -1, false },
    { "crashPlayButton", "crashStrip", "crashStrip", K::noteButton, "Play", -1, "", 0, 0, "", 49 },
    { "rideTuneSlider", "rideStrip", "rideStrip", K::knob, "Tune", 0, "tune", 255, 1, "", -1, false },
    { "rideAttackSlider", "rideStrip", "rideStrip", K::knob, "Attack", 1, "attack", 255, 1, "", -1, false },
    { "ridePeaktimeSlider", "rideStrip", "rideStrip", K::knob, "Peak time", 2, "peaktime", 255, 1, "", -1, false },
    { "rideDecaySlider", "rideStrip", "rideStrip", K::knob, "Decay", 3, "decay", 255, 1, "", -1, false },
    { "rideSampleSlider", "rideStrip", "rideStrip", K::enumKnob, "Sample", 4, "sample", 3, 1, "sampleSetNames", -1, false },
    { "rideReverseSlider", "rideStrip", "rideStrip", K::enumKnob, "Reverse", 5, "reverse", 1, 1, "offOnNames", -1, false },
    { "rideLevelSlider", "rideStrip", "rideStrip", K::knob, "Level", 6, "level", 255, 1, "", -1, false },
    { "rideVelocityButton", "rideStrip", "rideStrip", K::toggle, "Velocity", 7, "velocity", 1, 1, "", -1, false },
    { "ridePlayButton", "rideStrip", "rideStrip", K::noteButton, "Play", -1, "", 0, 0, "", 52 },
    { "lfo1WaveformSlider", "lfosStrip", "lfo1Strip", K::enumKnob, "Waveform", 0, "lfo1Waveform", 3, 1, "lfoWaveformNames", -1, true },
    { "lfo1DestinationSlider", "lfosStrip", "lfo1Strip", K::enumKnob, "Destinaton", 1, "lfo1Destination", 9, 1, "lfo1DestinationNames", -1, true },
    { "lfo1IntensitySlider", "lfosStrip", "lfo1Strip", K::knob, "Intensity", 2, "lfo1Intensity", 255, 1, "", -1, false },
    { "lfo1RateSlider", "lfosStrip", "lfo1Strip", K::knob, "Rate", 3, "lfo1Rate", 255, 1, "", -1, false },
    { "lfo1SyncSlider", "lfosStrip", "lfo1Strip", K::enumKnob, "Sync", 4, "lfo1Sync", 1, 1, "offOnNames", -1, false },
    { "lfo2WaveformSlider", "lfosStrip", "lfo2Strip", K::enumKnob, "Waveform", 5, "lfo2Waveform", 3, 1, "lfoWaveformNames", -1, true },
    { "lfo2DestinationSlider", "lfosStrip", "lfo2Strip", K::enumKnob, "Destinaton", 6, "lfo2Destination", 3, 1, "lfo2DestinationNames", -1, true },
    { "lfo2IntensitySlider", "lfosStrip", "lfo2Strip", K::knob, "Intensity", 7, "lfo2Intensity", 255, 1, "", -1, false },
    { "lfo2RateSlider", "lfosStrip", "lfo2Strip", K::knob, "Rate", 8, "lfo2Rate", 255, 1, "", -1, false },
    { "lfo2SyncSlider", "lfosStrip", "lfo2Strip", K::enumKnob, "Sync", 9, "lfo2Sync", 1, 1, "offOnNames", -1, false },
};

// First and last value name of each table of names.
const std::map<juce::String, std::pair<juce::String, juce::String>> nameEnds {
    { "pitchScaleNames", { "Lin", "Sem" } },
    { "sampleSetNames", { "909", "DAD" } },
    { "offOnNames", { "OFF", "ON" } },
    { "hiHatSourceNames", { "Normal", "Noise" } },
    { "lfoWaveformNames", { "Saw Up", "Rectangle" } },
    { "lfo1DestinationNames", { "Kick Pitch", "Ride Tune" } },
    { "lfo2DestinationNames", { "Kick Pitch", "HiTom Tune" } },
};

// Maps the strip names used in the table to the editor's strip members. at() throws for a name the
// table uses but this map lacks, which fails the test.
std::map<juce::String, StripComponent*> stripsByName (MainComponent& e)
{
    return { { "kickStrip", &e.kickStrip },           { "snareStrip", &e.snareStrip },
             { "tomLoStrip", &e.tomLoStrip },         { "tomHiStrip", &e.tomHiStrip },
             { "hiHatStrip", &e.hiHatStrip },         { "hiHatClosedStrip", &e.hiHatClosedStrip },
             { "hiHatOpenStrip", &e.hiHatOpenStrip }, { "hiHatSampleStrip", &e.hiHatSampleStrip },
             { "hiHatFilterStrip", &e.hiHatFilterStrip }, { "hiHatLevelStrip", &e.hiHatLevelStrip },
             { "hiHatPlayStrip", &e.hiHatPlayStrip }, { "clapStrip", &e.clapStrip },
             { "rimshotStrip", &e.rimshotStrip },     { "crashStrip", &e.crashStrip },
             { "rideStrip", &e.rideStrip },           { "lfosStrip", &e.lfosStrip },
             { "lfo1Strip", &e.lfo1Strip },           { "lfo2Strip", &e.lfo2Strip } };
}

// The map file lives in the app data folder.
juce::File mapFile() { return global::getAppDataDir().getChildFile ("Pelmoro_Midimap.xml"); }

// An editor built over the given map file text, or with no map file when
// the text is empty; the map file is gone again afterwards.
struct EditorWithMap
{
    explicit EditorWithMap (const juce::String& mapText)
    {
        // Creates the folder first so the write below has somewhere to go.
        global::getAppDataDir().createDirectory();
        // Removes any map file left behind, so empty text really means there is no file.
        mapFile().deleteFile();
        if (mapText.isNotEmpty())
            mapFile().replaceWithText (mapText);
        editor = std::make_unique<MainComponent>();
        // Stops the editor's timer so no timer callback runs while a test inspects or changes the
        // editor.
        editor->stopTimer();
    }

    ~EditorWithMap()
    {
        // Destroys the editor before its map file is deleted.
        editor.reset();
        mapFile().deleteFile();
    }

    std::unique_ptr<MainComponent> editor;
};

class VoiceControls : public ::testing::Test
{
protected:
    // One editor without a map file is shared by every test in this suite, so a change one test
    // makes is seen by the tests after it.
    static void SetUpTestSuite() { shared = std::make_unique<EditorWithMap> (juce::String()); }
    static void TearDownTestSuite() { shared.reset(); }

    MainComponent& editor() { return *shared->editor; }

    static std::unique_ptr<EditorWithMap> shared;
};

std::unique_ptr<EditorWithMap> VoiceControls::shared;
} // namespace

TEST_F (VoiceControls, EveryControlIsBuiltAsListed)
{
    auto strips = stripsByName (editor());
    const auto& controls = editor().getVoiceControls();
    // The lists are compared position by position, so getVoiceControls must return controls in the
    // table's row order.
    ASSERT_EQ (controls.size(), std::size (expectedControls));

    std::map<K, int> counts;
    for (size_t i = 0; i < controls.size(); ++i)
    {
        const auto& info = controls[i];
        const auto& want = expectedControls[i];
        SCOPED_TRACE (want.member);
        ++counts[want.kind];

        EXPECT_STREQ (info.memberName, want.member);
        EXPECT_EQ (info.kind, want.kind);
        EXPECT_EQ (info.caption, juce::String (want.caption));
        EXPECT_EQ (info.voiceStrip, strips.at (want.voiceStrip));
        EXPECT_EQ (info.parent, strips.at (want.parent));
        // The control must really be a child of that strip, not just record it as its parent.
        EXPECT_EQ (info.component->getParentComponent(), strips.at (want.parent));
        EXPECT_TRUE (info.component->isVisible());

        // Every listed control, note buttons included, is an InstrumentParamControl linked to its
        // voice strip.
        auto* control = dynamic_cast<InstrumentParamControl*> (info.component);
        ASSERT_NE (control, nullptr);
        EXPECT_EQ (control->getLinkedInstrumentStrip(), strips.at (want.voiceStrip));

        auto* slider = dynamic_cast<CustomSlider*> (info.component);
        auto* enumSlider = dynamic_cast<CustomEnumSlider*> (info.component);
        auto* toggle = dynamic_cast<CustomToggleButton*> (info.component);
        auto* note = dynamic_cast<CustomNoteButton*> (info.component);
        // An enum knob also casts to CustomSlider, so a plain knob is one that casts to
        // CustomSlider but not to CustomEnumSlider.
        EXPECT_EQ (slider != nullptr && enumSlider == nullptr, want.kind == K::knob);
        EXPECT_EQ (enumSlider != nullptr, want.kind == K::enumKnob);
        EXPECT_EQ (toggle != nullptr, want.kind == K::toggle);
        EXPECT_EQ (note != nullptr, want.kind == K::noteButton);

        if (note != nullptr)
        {
            EXPECT_EQ (note->deviceNote, want.deviceNote);
            EXPECT_EQ (note->getButtonText(), juce::String (want.caption));
            // Note buttons are bound to no parameter, so the parameter checks below are skipped
            // for them.
            EXPECT_FALSE (note->isBound());
            continue;
        }

        EXPECT_EQ (control->paramIndex, want.paramIndex);
        EXPECT_EQ (control->getPropertyKey(), juce::Identifier (want.propertyId));
        auto* voice = dynamic_cast<InstrumentStripComponent*> (strips.at (want.voiceStrip));
        // The table's property id must match the one the edited instrument reports for that index.
        EXPECT_EQ (voice->editedInstrument->getPropId (want.paramIndex), juce::Identifier (want.propertyId));
        EXPECT_EQ (control->getLinkedInstrument(), voice->editedInstrument);

        if (toggle != nullptr)
        {
            EXPECT_EQ (toggle->getButtonText(), juce::String (want.caption));
            EXPECT_TRUE (toggle->getClickingTogglesState());
            // Toggles are expected to be on in the shared editor.
            EXPECT_TRUE (toggle->getToggleState());
            continue;
        }

        ASSERT_NE (slider, nullptr);
        EXPECT_EQ (slider->getCaption(), juce::String (want.caption));
        EXPECT_EQ (slider->getMinimum(), 0.0);
        EXPECT_EQ (slider->getMaximum(), want.maximum);
        EXPECT_EQ (slider->getInterval(), want.step);
        EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::TextBoxAbove);
        // Every slider's text box sits above the knob, 19 high and 65 or 50 wide.
        EXPECT_EQ (slider->getTextBoxWidth(), want.wideBox ? 65 : 50);
        EXPECT_EQ (slider->getTextBoxHeight(), 19);
        // Only plain knobs accept typed values; enum knobs show names instead.
        EXPECT_EQ (slider->isTextBoxEditable(), enumSlider == nullptr);

        if (enumSlider != nullptr)
        {
            const auto& ends = nameEnds.at (want.names);
            // Each value from 0 to maximum has a name. sampleSetNames with maximum 3 has four
            // names, 909 first and DAD last.
            EXPECT_EQ (enumSlider->getValueNames().size(), static_cast<size_t> (want.maximum + 1));
            EXPECT_EQ (enumSlider->getTextFromValue (0), ends.first);
            EXPECT_EQ (enumSlider->getTextFromValue (want.maximum), ends.second);
        }
    }

    // These totals catch a row whose kind was given wrongly across the table.
    EXPECT_EQ (counts[K::knob], 56);
    EXPECT_EQ (counts[K::enumKnob], 18);
    EXPECT_EQ (counts[K::toggle], 9);
    EXPECT_EQ (counts[K::noteButton], 11);
}

TEST_F (VoiceControls, KickPitchCarriesTheSemitoneListSwitchedOff)
{
    // The kick pitch knob holds the semitone jump list but has it switched off, so it still covers
    // the full range up to 255.
    EXPECT_EQ (editor().kickPitchSlider.getJumpValues(), instruments::valueListKickPitchSemitone);
    EXPECT_FALSE (editor().kickPitchSlider.isUsingJumpValueList());
    EXPECT_EQ (editor().kickPitchSlider.getMaximum(), 255.0);
}

TEST_F (VoiceControls, EachStripCoversEveryParameterOfItsVoiceOnce)
{
    // Parameter counts per voice, in the order voiceStrips returns them: Kick through LFOs.
    const int parameterCounts[] { 11, 7, 4, 4, 15, 8, 8, 8, 8, 10 };
    auto strips = editor().voiceStrips();
    for (size_t v = 0; v < strips.size(); ++v)
    {
        auto* strip = strips[v];
        SCOPED_TRACE (strip->getTitle());
        ASSERT_EQ (strip->editedInstrument->getParameterCount(), parameterCounts[v]);

        // A multiset, so a parameter bound by two controls appears twice and fails the comparison
        // with the 0..n-1 set.
        std::multiset<int> indexes;
        std::set<juce::String> properties;
        // Only bound controls count, which leaves out the note buttons.
        for (auto* control : strip->getInstrParamControls())
            if (control->isBound())
            {
                indexes.insert (control->paramIndex);
                properties.insert (control->getPropertyKey().toString());
                EXPECT_EQ (control->getPropertyKey(), strip->editedInstrument->getPropId (control->paramIndex));
            }

        std::multiset<int> all;
        for (int i = 0; i < parameterCounts[v]; ++i)
            all.insert (i);
        EXPECT_EQ (indexes, all);
        // The number of distinct property ids equals the parameter count, so no two parameters
        // share a key.
        EXPECT_EQ (properties.size(), all.size());
    }
}

TEST_F (VoiceControls, StripsAndSubStripsHaveTheirTitlesParentsAndOrder)
{
    auto& e = editor();
    const char* titles[] { "Kick", "Snare", "Lo Tom", "Hi Tom", "Hi Hat", "Clap", "Rim", "Crash", "Ride", "LFOs" };
    auto strips = e.voiceStrips();
    for (size_t v = 0; v < strips.size(); ++v)
    {
        EXPECT_EQ (strips[v]->getTitle(), juce::String (titles[v]));
        EXPECT_EQ (strips[v]->getParentComponent(), &e);
        EXPECT_EQ (strips[v]->parentStrip, nullptr);
        EXPECT_TRUE (strips[v]->isVisible());
        // Only Hi Hat and LFOs are allowed sub-strips.
        if (strips[v] != &e.hiHatStrip && strips[v] != &e.lfosStrip)
            EXPECT_TRUE (strips[v]->subStrips.empty()) << titles[v];
    }

    EXPECT_EQ (e.hiHatStrip.subStrips, (std::vector<StripComponent*> { &e.hiHatClosedStrip, &e.hiHatOpenStrip,
                                                                       &e.hiHatSampleStrip, &e.hiHatFilterStrip,
                                                                       &e.hiHatLevelStrip, &e.hiHatPlayStrip }));
    EXPECT_EQ (e.lfosStrip.subStrips, (std::vector<StripComponent*> { &e.lfo1Strip, &e.lfo2Strip }));

    // Hi-hat sub-strips are children of the editor itself while their parentStrip is the Hi Hat
    // strip. LFO sub-strips are children of the LFOs strip. Three hi-hat sub-strips have no title.
    struct Sub { StripComponent* strip; StripComponent* parentStrip; juce::Component* parent; const char* title; };
    const Sub subs[] {
        { &e.hiHatClosedStrip, &e.hiHatStrip, &e, "Closed" }, { &e.hiHatOpenStrip, &e.hiHatStrip, &e, "Open" },
        { &e.hiHatSampleStrip, &e.hiHatStrip, &e, "" },       { &e.hiHatFilterStrip, &e.hiHatStrip, &e, "" },
        { &e.hiHatLevelStrip, &e.hiHatStrip, &e, "" },        { &e.hiHatPlayStrip, &e.hiHatStrip, &e, "Play" },
        { &e.lfo1Strip, &e.lfosStrip, &e.lfosStrip, "LFO 1" }, { &e.lfo2Strip, &e.lfosStrip, &e.lfosStrip, "LFO 2" },
    };
    for (const auto& sub : subs)
    {
        SCOPED_TRACE (sub.title);
        EXPECT_EQ (sub.strip->parentStrip, sub.parentStrip);
        EXPECT_EQ (sub.strip->getParentComponent(), sub.parent);
        EXPECT_EQ (sub.strip->getTitle(), juce::String (sub.title));
        EXPECT_TRUE (sub.strip->isVisible());
    }
}

TEST (VoiceControlBindings, ReadAndWriteTheWorkingCopy)
{
    // Builds its own editor, because it overwrites every parameter of the working copies.
    const EditorWithMap fixture { juce::String() };
    for (const auto& info : fixture.editor->getVoiceControls())
    {
        if (info.kind == K::noteButton)
            continue;
        SCOPED_TRACE (info.memberName);
        auto* control = dynamic_cast<InstrumentParamControl*> (info.component);
        auto* edited = info.voiceStrip->editedInstrument;

        // Setter: the shown value goes into the working copy.
        if (auto* slider = dynamic_cast<CustomSlider*> (info.component))
            slider->setValue (slider->getMaximum(), juce::dontSendNotification);
        else
            dynamic_cast<juce::Button*> (info.component)->setToggleState (true, juce::dontSendNotification);
        // Sliders are set to their maximum and buttons switched on, and saveValueToDataModel must
        // carry that into the edited instrument.
        control->saveValueToDataModel();
        // A toggle stores 1 when on. A slider stores its maximum, such as 255 for most knobs or
        // 240 for snare detune.
        const auto expected = info.kind == K::toggle ? 1 : static_cast<int> (dynamic_cast<CustomSlider*> (info.component)->getMaximum());
        EXPECT_EQ (edited->getParameter (info.paramIndex), expected);

        // Getter: the working copy's value is shown.
        edited->setParameter (info.paramIndex, 0);
        // Reading back 0 right after writing the maximum shows the shown value comes from the
        // working copy.
        control->loadValueFromDataModel (juce::dontSendNotification);
        if (auto* slider = dynamic_cast<CustomSlider*> (info.component))
            EXPECT_EQ (slider->getValue(), 0.0);
        else
            EXPECT_FALSE (dynamic_cast<juce::Button*> (info.component)->getToggleState());
    }
}

TEST_F (VoiceControls, WithoutAMapFileNoControlHasAMapping)
{
    for (const auto& info : editor().getVoiceControls())
    {
        SCOPED_TRACE (info.memberName);
        if (auto* note = dynamic_cast<CustomNoteButton*> (info.component))
        {
            // A mapped note of -1 means none; for parameter controls, a CC of -1 with type 0 means
            // no mapping.
            EXPECT_EQ (note->mappedNote.load(), -1);
            continue;
        }
        auto* control = dynamic_cast<InstrumentParamControl*> (info.component);
        EXPECT_EQ (control->mappedCC.load(), -1);
        EXPECT_EQ (control->ccType.load(), 0);
    }
}

TEST (VoiceControlsMidiMap, MapFileGivesBadgesAndNotes)
{
    // Parameter entries are grouped by voice element, with LFO parameters under lfo. A cc without
    // a type reads as type 0. The play element holds noteNN attributes, each naming incoming note
    // NN with the device note as its value.
    const EditorWithMap fixture ("<midimap>"
                                 "<kick><tune cc=\"20\" type=\"1\"/><velocity cc=\"21\"/></kick>"
                                 "<hiHat><filterLPCutoff cc=\"22\" type=\"1\"/><source cc=\"23\"/></hiHat>"
                                 "<lfo><lfo2Sync cc=\"24\" type=\"1\"/></lfo>"
                                 "<ride><level cc=\"25\"/></ride>"
                                 "<play note60=\"36\" note35=\"36\" note70=\"52\" note40=\"42\"/>"
                                 "</midimap>");
    auto& e = *fixture.editor;

    struct Mapped { InstrumentParamControl* control; int cc; int type; };
    const Mapped mapped[] {
        { &e.kickTuneSlider, 20, 1 },          { &e.kickVelocityButton, 21, 0 },
        { &e.hiHatFilterLPCutoffSlider, 22, 1 }, { &e.hiHatSourceSlider, 23, 0 },
        { &e.lfo2SyncSlider, 24, 1 },          { &e.rideLevelSlider, 25, 0 },
    };
    // Collects the mapped controls so the later loop can require every other control to stay
    // unmapped.
    std::set<InstrumentParamControl*> seen;
    for (const auto& m : mapped)
    {
        EXPECT_EQ (m.control->mappedCC.load(), m.cc);
        EXPECT_EQ (m.control->ccType.load(), m.type);
        seen.insert (m.control);
    }

    // The smallest incoming note wins; device notes without an entry get none.
    const std::map<CustomNoteButton*, int> notes { { &e.kickPlayButton, 35 }, { &e.ridePlayButton, 70 },
                                                   { &e.hiHatClosedPlayButton, 40 } };
    // Device note 36 is listed for incoming notes 60 and 35, giving the kick 35. The ride's 70 and
    // the closed hi-hat's 40 are each the only entry for their device notes.
    for (const auto& info : e.getVoiceControls())
    {
        SCOPED_TRACE (info.memberName);
        if (auto* note = dynamic_cast<CustomNoteButton*> (info.component))
        {
            EXPECT_EQ (note->mappedNote.load(), notes.count (note) != 0 ? notes.at (note) : -1);
            continue;
        }
        auto* control = dynamic_cast<InstrumentParamControl*> (info.component);
        // Every control absent from the map must read as unmapped.
        if (seen.count (control) == 0)
        {
            EXPECT_EQ (control->mappedCC.load(), -1);
            EXPECT_EQ (control->ccType.load(), 0);
        }
    }
}
