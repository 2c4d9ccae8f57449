/*
 * Implements the strip tree. A strip registers with its parent strip when it is constructed. Each
 * recursive operation handles the strip's direct children, found by dynamic_cast, then recurses
 * into its sub-strips. A control nested inside some other child component is therefore never
 * visited. The MIDI-map updates read only keys fixed at construction and write only atomics, which
 * is what lets them run on the MIDI input thread.
 */
#include "controls/StripComponent.h"

#include "controls/CustomLookAndFeel.h"
#include "controls/CustomNoteButton.h"
#include "controls/InstrumentParamControl.h"
#include "controls/InstrumentStripComponent.h"
#include "midi/MidiControl.h"
#include "model/Constants.h"

StripComponent::StripComponent (StripComponent* parent)
    : parentStrip (parent)
{
    // Sub-strips are visited in the order they register, which is their order of construction.
    if (parentStrip != nullptr)
        parentStrip->subStrips.push_back (this);
}

StripComponent::~StripComponent() = default;

void StripComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    g.setColour (constants::dadOrange);
    // The caption band covers the bottom bandHeight pixels at full width, with corners rounded by
    // bandCornerSize.
    g.fillRoundedRectangle (juce::Rectangle<int> (0, h - bandHeight, w, bandHeight).toFloat(), bandCornerSize);

    auto font = selected ? CustomLookAndFeel::getCustomFontBold() : CustomLookAndFeel::getCustomFontRegular();
    font.setHeight (20.0f);
    g.setColour (juce::Colours::black);
    g.setFont (font);
    // The title starts 10 pixels in, inside an 80-pixel box, and is shortened with an ellipsis
    // when it does not fit.
    g.drawText (getTitle(), juce::Rectangle<int> (10, h - bandHeight, 80, bandHeight), juce::Justification::left, true);
}

std::vector<InstrumentParamControl*> StripComponent::getOwnParamControls() const
{
    std::vector<InstrumentParamControl*> controls;

    // Only direct children are checked; parameter controls nested deeper are not returned.
    for (auto* child : getChildren())
        if (auto* control = dynamic_cast<InstrumentParamControl*> (child))
            controls.push_back (control);

    return controls;
}

void StripComponent::setControlsEnabled (bool on)
{
    // Note buttons are skipped so they stay playable. Sub-strips are separate components, and the
    // virtual call below reaches overrides such as the voice strip's.
    for (auto* child : getChildren())
        if (dynamic_cast<CustomNoteButton*> (child) == nullptr)
            child->setEnabled (on);

    for (auto* sub : subStrips)
        sub->setControlsEnabled (on);
}

bool StripComponent::checkDirty() const
{
    // Returns at the first dirty control, checking the strip's own controls before its sub-strips.
    for (auto* control : getOwnParamControls())
        if (control->isDirty())
            return true;

    for (auto* sub : subStrips)
        if (sub->checkDirty())
            return true;

    return false;
}

void StripComponent::saveToDataModel()
{
    for (auto* control : getOwnParamControls())
        control->saveValueToDataModel();

    for (auto* sub : subStrips)
        sub->saveToDataModel();
}

void StripComponent::repaintAll()
{
    repaint();

    for (auto* sub : subStrips)
        sub->repaintAll();
}

std::vector<InstrumentParamControl*> StripComponent::getInstrParamControls() const
{
    // The order is depth-first: own controls A and B plus a sub-strip holding C give A, B, C.
    auto controls = getOwnParamControls();

    for (auto* sub : subStrips)
    {
        const auto more = sub->getInstrParamControls();
        controls.insert (controls.end(), more.begin(), more.end());
    }

    return controls;
}

InstrumentParamControl* StripComponent::getInstrParamControl (const juce::String& propertyId) const
{
    // The keys come from the control's voice strip (fixed at construction),
    // which is the strip whose working copy a bound control acts on. A control
    // outside any voice strip has no property and is skipped.
    for (auto* control : getOwnParamControls())
    {
        const auto key = control->getPropertyKey();

        // The isValid check excludes controls outside a voice strip and controls whose index the
        // voice does not have.
        if (key.isValid() && key.toString() == propertyId)
            return control;
    }

    for (auto* sub : subStrips)
        if (auto* found = sub->getInstrParamControl (propertyId))
            return found;

    return nullptr;
}

void StripComponent::updateMidiCCMap (const MidiControl& map)
{
    for (auto* control : getOwnParamControls())
    {
        const auto voice = control->getVoiceKey();
        const auto property = control->getPropertyKey();

        // A control lacking either key keeps whatever mappedCC it already had.
        if (voice.isValid() && property.isValid())
            control->mappedCC.store (map.getMappedCC (voice, property));
    }

    for (auto* sub : subStrips)
        sub->updateMidiCCMap (map);
}

void StripComponent::updateMidiNoteMap (const MidiControl& map)
{
    for (auto* child : getChildren())
        if (auto* noteButton = dynamic_cast<CustomNoteButton*> (child))
            noteButton->mappedNote.store (map.getMappedNote (noteButton->deviceNote));

    for (auto* sub : subStrips)
        sub->updateMidiNoteMap (map);
}

void StripComponent::setMidiLearnActive (bool on)
{
    for (auto* child : getChildren())
    {
        if (auto* control = dynamic_cast<InstrumentParamControl*> (child))
        {
            control->midiLearnActive.store (on);
            // The repaint makes the badge appear or disappear at once.
            child->repaint();
        }
    }

    for (auto* sub : subStrips)
        sub->setMidiLearnActive (on);

    // Disabling the strip makes every component inside it report disabled while learning, note
    // buttons included.
    setEnabled (! on);
}
