#include "editor/MainComponent.h"

#include "midi/DeviceMessages.h"

// Mouse, control and text events. Every edit, whether from the mouse or from
// an incoming controller (which moves the control with a notification), takes
// the same road: the parameter message replaces the one still waiting at its
// own address (nothing else queued), the working copy takes the value, then
// the strip and the kit strip show the pending state.

namespace
{
std::uint8_t asByte (double value)
{
    return static_cast<std::uint8_t> (static_cast<int> (value));
}

bool isLeftOnly (juce::ModifierKeys mods)
{
    return mods.getRawFlags() == juce::ModifierKeys::leftButtonModifier;
}

bool isRightOnly (juce::ModifierKeys mods)
{
    return mods.getRawFlags() == juce::ModifierKeys::rightButtonModifier;
}

void showUndoInsteadOfRedo (InstrumentStripComponent& strip)
{
    strip.btnRedo.setVisible (false);
    strip.btnUndo.setVisible (true);
}

// The voice strip a strip button or variation box acts for, or null.
InstrumentStripComponent* voiceStripOf (juce::Component& component)
{
    auto* strip = dynamic_cast<InstrumentStripComponent*> (component.getParentComponent());
    return strip != nullptr && strip->variations != nullptr ? strip : nullptr;
}

instruments::Instrument* chosenVariation (InstrumentStripComponent& strip)
{
    const int index = strip.variationBox.getSelectedItemIndex();
    if (index < 0 || index >= (int) strip.variations->size())
        return nullptr;
    return (*strip.variations)[(size_t) index].get();
}
} // namespace

void MainComponent::mouseDown (const juce::MouseEvent& e)
{
    handlePress (e.eventComponent, e.mods);
}

void MainComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    handleDoubleClick (e.eventComponent);
}

void MainComponent::handlePress (juce::Component* target, juce::ModifierKeys mods)
{
    if (target == nullptr)
        return;

    const bool left = isLeftOnly (mods);
    const bool right = isRightOnly (mods);

    if (target == &kitStrip || target == &tlbKits)
    {
        if (right)
            showPopupMenuKit();
        return;
    }

    if (auto* control = dynamic_cast<InstrumentParamControl*> (target))
    {
        if (midiLearnEnabled && (left || right))
            pressInLearnMode (*control, right);
        return;
    }

    if (auto* strip = dynamic_cast<InstrumentStripComponent*> (target))
    {
        if (left)
        {
            for (auto* each : voiceStrips())
            {
                each->selected = (each == strip);
                each->repaint();
            }
            selectedStrip = strip;
        }
        else if (right)
        {
            showPopupMenuInstr (strip);
        }
    }
}

void MainComponent::handleDoubleClick (juce::Component* target)
{
    auto* knob = dynamic_cast<CustomSlider*> (target);
    if (knob == nullptr)
        return;

    // Only an editable knob resets: a disabled one (a factory variation, learn
    // mode) would otherwise send its reset over the user variation that has the
    // same number on the machine.
    auto* strip = knob->getLinkedInstrumentStrip();
    if (strip == nullptr || midiLearnEnabled || ! knob->isEnabled() || strip->editedInstrument->readOnly)
        return;

    if (knob == &kickPitchSlider && asByte (kickPitchScaleSlider.getValue()) != 0)
    {
        knob->resetValue (juce::dontSendNotification);
        knob->setUseJumpValueList (true);
        sysExSendLowerRamData (knob, Queueing::append);
        refreshStrip (*strip);
        refreshKit();
        return;
    }

    // The working copy takes the stored value back as it is, even where the
    // knob can only show it rounded to its grid, and the machine gets it.
    const bool wasDirty = knob->isDirty();
    const auto shownBefore = knob->getValue();
    knob->resetValue (juce::dontSendNotification);
    if (! wasDirty && knob->getValue() == shownBefore)
        return;

    queueParameterMessage (knob, Queueing::replaceSameAddress, ControlValue::fromWorkingCopy);
    followKnobEdit (*knob);
}

void MainComponent::sliderValueChanged (juce::Slider* slider)
{
    auto* knob = dynamic_cast<CustomSlider*> (slider);
    if (knob == nullptr)
        return;

    if (knob->getParentComponent() == &kitStrip)
    {
        // A new bank starts at its kit 0; one kit selection, so at most one
        // pending-changes question.
        if (knob == &kitBankSlider)
            kitNoSlider.setValue (0.0, juce::dontSendNotification);

        const int index = asByte (kitBankSlider.getValue()) * kits::kitsPerBank + asByte (kitNoSlider.getValue());
        if (index < (int) kitList.size())
            setKit (kitList[(size_t) index].get());
        return;
    }

    sysExSendLowerRamData (knob, Queueing::replaceSameAddress);
    knob->saveValueToDataModel();
    followKnobEdit (*knob);
}

void MainComponent::followKnobEdit (CustomSlider& knob)
{
    if (&knob == &kickPitchScaleSlider)
    {
        kickPitchSlider.setUseJumpValueList (asByte (knob.getValue()) != 0);
        sysExSendLowerRamData (&kickPitchSlider, Queueing::append);
    }

    if (&knob == &hiHatSourceSlider)
        repaintHiHatRouting();

    if (auto* strip = knob.getLinkedInstrumentStrip())
    {
        refreshStrip (*strip);
        refreshKit();
    }
}

void MainComponent::buttonClicked (juce::Button* button)
{
    if (auto* toggle = dynamic_cast<CustomToggleButton*> (button))
    {
        sysExSendLowerRamData (toggle, Queueing::replaceSameAddress);
        if (auto* strip = toggle->getLinkedInstrumentStrip())
        {
            toggle->saveValueToDataModel();
            refreshStrip (*strip);
            refreshKit();
        }
        return;
    }

    if (button == &kitSaveButton)
    {
        sendKit (true);
        return;
    }

    if (button == &btnKitUndo)
    {
        undoKit();
        return;
    }

    auto* stripButton = dynamic_cast<StripButton*> (button);
    auto* strip = stripButton != nullptr ? voiceStripOf (*stripButton) : nullptr;
    if (strip == nullptr)
        return;

    const auto name = stripButton->getName();

    if (name == "btnInit")
    {
        initInstrument (strip->editedInstrument);
    }
    else if (name == "btnSave")
    {
        saveInstrument (*strip, true);
    }
    else if (name == "btnUndo")
    {
        auto* stored = chosenVariation (*strip);
        if (stored == nullptr)
            return;

        strip->snapshotInstrument->copyDataFrom (*strip->editedInstrument);
        updateInstrumentStrip (stored, true);
        strip->btnUndo.setVisible (false);
        strip->btnRedo.setVisible (true);
    }
    else if (name == "btnRedo")
    {
        strip->editedInstrument->copyDataFrom (*strip->snapshotInstrument);
        updateInstrumentStrip (strip->editedInstrument, true);
        showUndoInsteadOfRedo (*strip);
        strip->btnUndo.setEnabled (true);
        strip->btnSave.setEnabled (true);
    }
}

void MainComponent::buttonStateChanged (juce::Button* button)
{
    auto* note = dynamic_cast<CustomNoteButton*> (button);
    if (note == nullptr || note->getState() != juce::Button::buttonDown)
        return;

    sendNow (deviceMessages::makeNoteOn (note->deviceNote & 0x7F));
}

void MainComponent::comboBoxChanged (juce::ComboBox* box)
{
    auto* variationBox = dynamic_cast<InstrumentVariationComboBox*> (box);
    auto* strip = variationBox != nullptr ? voiceStripOf (*variationBox) : nullptr;
    if (strip == nullptr)
        return;

    // The chosen variation is read when it is loaded: a question may stay
    // open while other things change.
    auto loadChosen = [this, strip]
    {
        if (auto* chosen = chosenVariation (*strip))
        {
            updateInstrumentStrip (chosen, false);
            if (currentKit != nullptr && ! currentKit->readOnly)
                sendKit (false);
        }
    };

    if (strip->hasPendingChanges || strip->checkDirty())
    {
        EditorQuestion question;
        question.title = "Confirmation";
        question.message = "Instrument has pending changes. Save?";
        question.buttons = { "Yes", "No", "Cancel" };

        juce::Component::SafePointer<MainComponent> safeThis (this);
        ui->ask (question, [safeThis, strip, loadChosen] (int answer)
        {
            if (safeThis == nullptr)
                return;

            if (answer == 0)
            {
                strip->variationBox.restoreLastSelected();
                return;
            }

            // A store that could not be written loads nothing over the edits:
            // the strip keeps its variation, with the edits pending.
            if (answer == 1 && ! safeThis->storeOnlyIfWritten ({ strip }, [&] { safeThis->saveInstrument (*strip, true); }))
            {
                strip->variationBox.restoreLastSelected();
                return;
            }

            loadChosen();
        });
    }
    else
    {
        loadChosen();
    }

    showUndoInsteadOfRedo (*strip);
}

void MainComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor != &kitNameEditor)
        return;

    if (currentKit != nullptr && ! currentKit->readOnly && kitNameEditor.getText() != currentKit->name)
    {
        currentKit->name = kitNameEditor.getText();
        currentKit->dirtyBits |= (std::uint16_t) (1u << kits::nameDirtyBit);

        // The table reads the name when it paints: its row follows as it is typed.
        tlbKits.repaintRow (currentKit->bank * kits::kitsPerBank + currentKit->kitNo);
    }

    refreshKit();
}

void MainComponent::initInstrument (instruments::Instrument* edited)
{
    if (edited == nullptr)
        return;

    EditorQuestion question;
    question.title = "Confirmation";
    question.message = "Are you sure?";
    question.buttons = { "Yes", "Cancel" };

    juce::Component::SafePointer<MainComponent> safeThis (this);
    ui->ask (question, [safeThis, edited] (int answer)
    {
        // A factory variation loaded while the question was open stays as it is.
        if (safeThis == nullptr || answer != 1 || edited->readOnly)
            return;

        edited->init();
        safeThis->updateInstrumentStrip (edited, true);
    });
}
