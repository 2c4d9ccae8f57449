#pragma once

#include "controls/InstrumentVariationComboBox.h"
#include "controls/StripButton.h"
#include "controls/StripComponent.h"
#include "model/VariationList.h"

#include <vector>

namespace instruments
{
class Instrument;
}

// The strip of one voice: its variation box, the Init, Save, Undo and Redo
// buttons, and the voice's variations and working and undo copies, which the
// editor owns. The editor listens to the box and the buttons.
class InstrumentStripComponent : public StripComponent
{
public:
    InstrumentStripComponent (const juce::String& title,
                              instruments::VariationList* variationList,
                              instruments::Instrument* edited,
                              instruments::Instrument* snapshot);
    ~InstrumentStripComponent() override;

    void resized() override;

    // Also the box and the strip buttons; Save and Undo follow the pending
    // state, Init follows on.
    void setControlsEnabled (bool on) override;

    // The attribute name of the voice's parameter at an index, or a null
    // identifier for an index the voice has not. Fixed at construction.
    juce::Identifier getPropertyKey (int paramIndex) const;

    InstrumentVariationComboBox variationBox;
    StripButton btnInit { "btnInit" };
    StripButton btnSave { "btnSave" };
    StripButton btnUndo { "btnUndo" };
    StripButton btnRedo { "btnRedo" };

    instruments::VariationList* const variations;
    instruments::Instrument* const editedInstrument;
    instruments::Instrument* const snapshotInstrument;
    bool hasPendingChanges = false;

    // The voice's item element name ("kick", ..., "lfo"), taken from the
    // working copy at construction. Other threads read this, never the
    // working copy, which loading a variation overwrites.
    const juce::Identifier voiceKey;

private:
    const std::vector<juce::Identifier> propertyKeys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InstrumentStripComponent)
};
