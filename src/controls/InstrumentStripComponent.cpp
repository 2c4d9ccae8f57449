/*
 * Builds a voice strip. The MIDI keys are copied once from the working copy, the variation box
 * gets 256 numbered items, and the four icon buttons start with Save and Undo disabled and Redo
 * hidden. setControlsEnabled lets the base class enable or disable every child, then puts the
 * pending-change state back on Save and Undo.
 */
#include "controls/InstrumentStripComponent.h"

#include "controls/StripIcons.h"
#include "model/Instrument.h"

namespace
{
juce::Identifier voiceKeyOf (const instruments::Instrument* instrument)
{
    // A null working copy gives a null identifier, so updateMidiCCMap skips every control of the
    // strip.
    return instrument != nullptr ? instrument->nodeType : juce::Identifier();
}

std::vector<juce::Identifier> propertyKeysOf (const instruments::Instrument* instrument)
{
    std::vector<juce::Identifier> keys;

    if (instrument != nullptr)
        for (int i = 0; i < instrument->getParameterCount(); ++i)
            keys.push_back (instrument->getPropId (i));

    return keys;
}

juce::String threeDigits (int number)
{
    // 7 gives "007", and 255 gives "255".
    return juce::String (number).paddedLeft ('0', 3);
}
} // namespace

InstrumentStripComponent::InstrumentStripComponent (const juce::String& title,
                                                    instruments::VariationList* variationList,
                                                    instruments::Instrument* edited,
                                                    instruments::Instrument* snapshot)
    : StripComponent (nullptr),
      variations (variationList),
      editedInstrument (edited),
      snapshotInstrument (snapshot),
      voiceKey (voiceKeyOf (edited)),
      propertyKeys (propertyKeysOf (edited))
{
    setTitle (title);

    // Item IDs start at 1 because a ComboBox treats ID 0 as no selection. Item i shows i as three
    // digits, from 000 to 255.
    for (int i = 0; i < 256; ++i)
        variationBox.addItem (threeDigits (i), i + 1);

    // Nothing is shown until the editor selects a variation, and -1 is recorded as the index to
    // restore.
    variationBox.selectByProgram (-1);

    addAndMakeVisible (variationBox);
    variationBox.setTooltip ("Variation");

    const std::pair<StripButton*, std::pair<juce::Path, const char*>> buttons[] = {
        { &btnInit, { stripIcons::getInitIcon(), "Init" } },
        { &btnSave, { stripIcons::getSaveIcon(), "Save" } },
        { &btnUndo, { stripIcons::getUndoIcon(), "Undo" } },
        { &btnRedo, { stripIcons::getRedoIcon(), "Redo" } },
    };

    for (const auto& [button, iconAndTip] : buttons)
    {
        addAndMakeVisible (*button);
        // Keeps the button's own size, keeps the icon's proportions, and draws no drop shadow.
        button->setShape (iconAndTip.first, false, true, false);
        button->setTooltip (iconAndTip.second);
    }

    btnSave.setEnabled (false);
    btnUndo.setEnabled (false);
    btnRedo.setVisible (false);
}

InstrumentStripComponent::~InstrumentStripComponent() = default;

void InstrumentStripComponent::resized()
{
    variationBox.setBounds (0, 0, 70, 19);
    btnInit.setBounds (5, 26, 16, 16);
    btnSave.setBounds (27, 26, 16, 16);
    btnUndo.setBounds (49, 26, 16, 16);
    // Redo takes the same bounds as Undo; the two take turns by visibility.
    btnRedo.setBounds (49, 26, 16, 16);
}

void InstrumentStripComponent::setControlsEnabled (bool on)
{
    StripComponent::setControlsEnabled (on);

    // Save and Undo are children, so the base call just set them to on. They are reset here to
    // follow hasPendingChanges instead.
    btnSave.setEnabled (hasPendingChanges);
    btnUndo.setEnabled (hasPendingChanges);

    if (hasPendingChanges)
    {
        btnUndo.setVisible (true);
        btnRedo.setVisible (false);
    }

    btnInit.setEnabled (on);
}

juce::Identifier InstrumentStripComponent::getPropertyKey (int paramIndex) const
{
    // A negative or too large index gives a null identifier instead of reading past the vector.
    if (paramIndex < 0 || (std::size_t) paramIndex >= propertyKeys.size())
        return {};

    return propertyKeys[(std::size_t) paramIndex];
}
