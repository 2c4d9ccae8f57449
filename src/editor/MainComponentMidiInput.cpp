/*
 * Incoming MIDI is routed and MIDI learn is driven from the screen. On the input thread,
 * handleIncomingMidiMessage passes each message and a copy of the learn target to midiInputRouter
 * under midiLock. It forwards what the router returns, updates the strips' maps after a learn,
 * marks the map due and triggers an update. On the message thread, handleAsyncUpdate copies the
 * hand-over under the same lock, writes the due map, and only then moves controls and lights note
 * buttons. pressInLearnMode picks the learn target or opens the mapping menu, whose edits also go
 * through writeLearnedMap.
 */
#include "editor/MainComponent.h"

#include <optional>

// Incoming MIDI and MIDI learn from the screen. The input thread works only
// through midiInputRouter under midiLock and reads nothing of the editor but
// what is fixed once it is built (strips, controls, their keys); what the
// screen must show, and the map file a learn changed, are handed to
// handleAsyncUpdate on the message thread, which writes the map file
// (MainComponentMidiMap.cpp) as an edit from the mapping menu does.

namespace
{
// A missing kit counts as no user kit, so learning and controller moves are refused until a
// writable kit is loaded.
bool userKitIsCurrent (const MainComponent& editor)
{
    return editor.currentKit != nullptr && ! editor.currentKit->readOnly;
}

// Note buttons are identified by their device note alone; every other control by its voice and
// property keys.
MidiLearnTarget describe (const InstrumentParamControl& control)
{
    MidiLearnTarget target;

    if (auto* note = dynamic_cast<const CustomNoteButton*> (&control))
    {
        target.isNoteButton = true;
        target.deviceNote = note->deviceNote;
        return target;
    }

    // From the control's strip, never from the working copy the message
    // thread overwrites.
    target.voiceKey = control.getVoiceKey();
    target.propertyKey = control.getPropertyKey();
    return target;
}

// The property's control is looked up on the selected strip. A control that is neither a
// CustomSlider nor a CustomToggleButton, including a null one, is left alone.
void applyController (MainComponent& editor, const juce::MidiMessage& message,
                      const juce::Identifier& property, MidiControlType type)
{
    auto* control = editor.selectedStrip->getInstrParamControl (property.toString());
    const int value = message.getControllerValue();

    if (auto* knob = dynamic_cast<CustomSlider*> (control))
    {
        const double minimum = knob->getMinimum();
        const double maximum = knob->getMaximum();
        const double interval = knob->getInterval();

        if (type == MidiControlType::relative)
        {
            const int step = midiInput::relativeStep (value);

            // When the range is gathered into steps, the step count goes to changeSteppedValue.
            // Otherwise the value moves by step times interval; for example, step -2 with interval
            // 0.5 lowers it by 1.
            if (midiInput::gathersRelativeSteps (minimum, maximum, interval))
                knob->changeSteppedValue (step);
            else
                knob->setValue (knob->getValue() + step * interval, juce::sendNotificationAsync);
        }
        else if (type == MidiControlType::absolute)
        {
            // An absolute controller value is mapped onto the knob's full range; any type other
            // than relative or absolute moves nothing.
            knob->setValue (midiInput::absolutePosition (minimum, maximum, value), juce::sendNotificationAsync);
        }
        return;
    }

    if (auto* toggle = dynamic_cast<CustomToggleButton*> (control))
        if (type == MidiControlType::relative || type == MidiControlType::absolute)
            toggle->setToggleState (midiInput::toggleIsOn (value), juce::sendNotificationSync);
}

void lightNoteButtons (MainComponent& editor, const MidiInputRouter::HandOver& handOver)
{
    for (const auto& info : editor.getVoiceControls())
    {
        if (info.kind != MainComponent::VoiceControlInfo::Kind::noteButton)
            continue;

        // Masking to the low 7 bits keeps the index within 0–127. An untouched entry leaves the
        // button as it is, and any nonzero entry lights it.
        const auto lit = handOver.lights[(size_t) (info.deviceNote & 0x7F)];
        if (lit != MidiInputRouter::HandOver::untouched)
            static_cast<CustomNoteButton*> (info.component)->setToggleState (lit != 0, juce::dontSendNotification);
    }
}
} // namespace

void MainComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // The settings are read before the lock is taken, so the time under midiLock is spent only on
    // routing.
    const auto settings = midiInput::Settings::fromConfig();
    const juce::ScopedLock lock (midiLock);

    std::optional<MidiLearnTarget> target;
    // The router gets a target only while learning is on and a control is chosen; otherwise it
    // receives null.
    if (midiLearnEnabled && midiLearnTarget != nullptr)
        target = describe (*midiLearnTarget);

    const auto result = midiInputRouter.handle (message, lastMidiMessage, settings, userKitIsCurrent (*this),
                                                target ? &*target : nullptr, *midiControl);

    // The send happens under midiLock, the same lock loadSettings holds when it swaps midiOutput,
    // so the port cannot be replaced mid-send.
    if (result.send != nullptr && midiOutput != nullptr)
        midiOutput->sendMessageNow (*result.send);

    if (result.learned != MidiInputRouter::Learned::nothing)
    {
        if (result.learned == MidiInputRouter::Learned::controller)
        {
            // A learned controller implies that a target was passed, so midiLearnTarget is
            // non-null here. Only its strip's CC map is refreshed, while a learned note refreshes
            // every voice strip.
            if (auto* strip = midiLearnTarget->getLinkedInstrumentStrip())
                strip->updateMidiCCMap (*midiControl);
        }
        else
        {
            for (auto* strip : voiceStrips())
                strip->updateMidiNoteMap (*midiControl);
        }

        // Written once by the next update, however many controllers are
        // learned before it runs.
        midiMapUnwritten = true;
    }

    // A map the disk refused is retried by its own timer, not at every
    // message that comes in.
    if (result.handOver || result.learned != MidiInputRouter::Learned::nothing)
        triggerAsyncUpdate();
}

void MainComponent::handleAsyncUpdate()
{
    MidiInputRouter::HandOver handOver;
    bool learning = false;
    juce::Identifier property;
    auto type = MidiControlType::relative;

    {
        const juce::ScopedLock lock (midiLock);
        // A copy is taken under the lock, so the repaints and control changes below run without
        // holding it and cannot block the input thread.
        handOver = midiInputRouter.takeHandOver();
        learning = midiLearnEnabled;

        // The kit may have changed since the controller came in: a factory
        // kit's knobs must not move, nor their messages overwrite the user
        // variation of the same number.
        if (handOver.controller.has_value() && userKitIsCurrent (*this) && selectedStrip != nullptr)
        {
            property = midiControl->getMappedProperty (selectedStrip->voiceKey,
                                                       handOver.controller->getControllerNumber());
            if (property.isValid())
                type = midiControl->getCCType (selectedStrip->voiceKey, property);
        }
    }

    // tellIfMidiMapNotSaved ignores an empty result, which writeLearnedMap returns when nothing is
    // due or a retry is already waiting.
    tellIfMidiMapNotSaved (writeLearnedMap());

    if (handOver.controller.has_value() && selectedStrip != nullptr)
    {
        if (learning)
            selectedStrip->repaintAll();

        // The property stays invalid without a user kit, a selected strip or a mapping for that
        // controller number, so no control moves in those cases.
        if (property.isValid())
            applyController (*this, *handOver.controller, property, type);
    }

    if (handOver.noteArrived)
    {
        if (learning)
            for (auto* strip : voiceStrips())
                strip->repaintAll();

        lightNoteButtons (*this, handOver);
    }
}

//==============================================================================
void MainComponent::pressInLearnMode (InstrumentParamControl& control, bool rightButton)
{
    auto* strip = control.getLinkedInstrumentStrip();
    // Controls not linked to a strip can neither be learned nor mapped.
    if (strip == nullptr)
        return;

    auto* component = dynamic_cast<juce::Component*> (&control);

    if (! rightButton)
    {
        {
            const juce::ScopedLock lock (midiLock);
            // The target is written under the lock because handleIncomingMidiMessage reads it on
            // the input thread.
            midiLearnTarget = &control;
        }

        for (auto* each : voiceStrips())
        {
            each->selected = (each == strip);
            each->repaint();
        }
        selectedStrip = strip;

        // The learn mark is cleared on every strip's controls before it is set on the pressed one,
        // so only one control is marked at a time.
        for (auto* each : voiceStrips())
        {
            for (auto* other : each->getInstrParamControls())
                other->isLearnTarget = false;
            each->repaintAll();
        }
        control.isLearnTarget = true;
        return;
    }

    mappingMenu.clear();
    mappingTypeMenu.clear();

    if (auto* note = dynamic_cast<CustomNoteButton*> (component))
    {
        // A negative mappedNote means the note has no mapping, so no menu is shown.
        if (note->mappedNote.load() < 0)
            return;

        mappingMenu.addItem (1, "Delete mapping");
        ui->showMenu (mappingMenu, [this, note] (int answer)
        {
            if (answer != 1)
                return;

            {
                const juce::ScopedLock lock (midiLock);
                midiControl->deleteNoteMappingInMemory (note->deviceNote);
                // mappedNote is reread from the map after the deletion rather than being set to a
                // fixed value.
                note->mappedNote = midiControl->getMappedNote (note->deviceNote);
                midiMapUnwritten = true;
            }
            tellIfMidiMapNotSaved (writeLearnedMap());
            if (auto* noteStrip = note->getLinkedInstrumentStrip())
                noteStrip->repaintAll();
        });
        return;
    }

    // Only knobs and toggles have a CC type; any other control gets no menu.
    if (dynamic_cast<CustomSlider*> (component) == nullptr && dynamic_cast<CustomToggleButton*> (component) == nullptr)
        return;

    const auto voiceKey = control.getVoiceKey();
    const auto propertyKey = control.getPropertyKey();
    MidiControlType type;
    int mappedCC;
    {
        const juce::ScopedLock lock (midiLock);
        type = midiControl->getCCType (voiceKey, propertyKey);
        mappedCC = control.mappedCC.load();
    }

    // Item 1 deletes the mapping and items 11 and 12 choose the type; the tick marks the type
    // currently stored.
    mappingTypeMenu.addItem (11, "Relative", true, type == MidiControlType::relative);
    mappingTypeMenu.addItem (12, "Absolute", true, type == MidiControlType::absolute);
    mappingMenu.addSubMenu ("Type", mappingTypeMenu, true);
    if (mappedCC >= 0)
    {
        mappingMenu.addSeparator();
        mappingMenu.addItem (1, "Delete mapping");
    }

    ui->showMenu (mappingMenu, [this, &control, strip, voiceKey, propertyKey] (int answer)
    {
        if (answer != 1 && answer != 11 && answer != 12)
            return;

        {
            const juce::ScopedLock lock (midiLock);
            if (answer == 1)
            {
                // Oring with the old flag keeps an earlier unwritten change due even when this
                // deletion found nothing to remove.
                midiMapUnwritten = midiControl->deleteMappingInMemory (voiceKey, propertyKey) || midiMapUnwritten;
                control.mappedCC = -1;
            }
            else
            {
                const auto chosen = answer == 12 ? MidiControlType::absolute : MidiControlType::relative;
                midiMapUnwritten = midiControl->setCCTypeInMemory (voiceKey, propertyKey, chosen) || midiMapUnwritten;
                control.ccType = static_cast<int> (chosen);
            }
        }
        // The write happens outside the lock, as the automatic writes do, so the input thread
        // keeps running during a slow disk.
        tellIfMidiMapNotSaved (writeLearnedMap());
        strip->repaintAll();
    });
}
