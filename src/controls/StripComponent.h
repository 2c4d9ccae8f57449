#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class InstrumentParamControl;
class MidiControl;

// A panel of the editor that groups controls above an orange caption band
// carrying its title (the component's title).
//
// Two memberships are kept apart: the strip's children (what it shows) and
// its sub-strips (strips constructed with it as their parent, which the
// editor adds to itself and lays out beside it). Every recursive operation
// visits the strip's own children first, in child order, then its sub-strips
// in the order they registered.
class StripComponent : public juce::Component
{
public:
    // Registers this strip with the parent strip when one is given. Adds
    // itself to no component.
    explicit StripComponent (StripComponent* parent = nullptr);
    ~StripComponent() override;

    void paint (juce::Graphics&) override;

    // Enables or disables every child but the note buttons (which stay
    // playable), then every sub-strip.
    virtual void setControlsEnabled (bool on);

    // True when a parameter control of the strip or of a sub-strip has a
    // pending change.
    bool checkDirty() const;

    // Every parameter control stores its shown value into its working copy.
    void saveToDataModel();

    void repaintAll();

    // The strip's parameter controls in child order, then each sub-strip's.
    std::vector<InstrumentParamControl*> getInstrParamControls() const;

    // The first parameter control whose property is the given one, or null.
    InstrumentParamControl* getInstrParamControl (const juce::String& propertyId) const;

    // Hand over the MIDI map: each parameter control takes its mapped
    // controller number, each note button its mapped incoming note. Called on
    // the MIDI input thread under the editor's MIDI lock: they read only what
    // is fixed once the editor is built and write only atomics.
    void updateMidiCCMap (const MidiControl& map);
    void updateMidiNoteMap (const MidiControl& map);

    // Shows or hides the controls' MIDI badges; the strip is disabled while
    // learning, so nothing in it can be edited then.
    void setMidiLearnActive (bool on);

    StripComponent* const parentStrip;
    std::vector<StripComponent*> subStrips;
    const int bandHeight = 32;
    const float bandCornerSize = 16.0f;
    bool selected = false; // title drawn bold

protected:
    // The strip's children that are parameter controls, in child order.
    std::vector<InstrumentParamControl*> getOwnParamControls() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StripComponent)
};
