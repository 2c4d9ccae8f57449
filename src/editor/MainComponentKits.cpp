#include "editor/MainComponent.h"

#include "midi/DeviceMessages.h"
#include "model/ReachablePath.h"

#include <algorithm>

// Kit and variation selection, storing and reverting.

namespace
{
// The variation a kit slot points at, or null for a number outside its list.
instruments::Instrument* slotVariation (const kits::Kit& kit, int slot)
{
    auto* list = kit.variationLists[(size_t) slot];
    const auto number = (size_t) kit.variationNumbers[(size_t) slot];
    return list != nullptr && number < list->size() ? (*list)[number].get() : nullptr;
}

bool isDirty (const kits::Kit* kit)
{
    return kit != nullptr && kit->isDirty();
}
} // namespace

bool MainComponent::checkInstrumentsDirty()
{
    for (auto* strip : voiceStrips())
        if (strip->hasPendingChanges || hasDirtyControl (*strip))
            return true;
    return false;
}

const std::vector<InstrumentParamControl*>& MainComponent::paramControlsOf (const InstrumentStripComponent& strip)
{
    static const std::vector<InstrumentParamControl*> none;
    const auto strips = voiceStrips();
    const auto slot = (size_t) (std::find (strips.begin(), strips.end(), &strip) - strips.begin());
    if (slot >= strips.size())
        return none;

    auto& controls = paramControlsBySlot[slot];
    if (controls.empty())
    {
        for (const auto& row : voiceControls)
            if (row.voiceStrip == &strip && row.kind != VoiceControlInfo::Kind::noteButton)
                if (auto* control = dynamic_cast<InstrumentParamControl*> (row.component); control != nullptr && control->isBound())
                    controls.push_back (control);

        std::stable_sort (controls.begin(), controls.end(),
                          [] (auto* a, auto* b) { return a->paramIndex < b->paramIndex; });
    }
    return controls;
}

// What the strip's checkDirty says, without walking its children.
bool MainComponent::hasDirtyControl (const InstrumentStripComponent& strip)
{
    const auto& controls = paramControlsOf (strip);
    if (controls.empty())
        return strip.checkDirty();

    return std::any_of (controls.begin(), controls.end(), [] (auto* control) { return control->isDirty(); });
}

void MainComponent::updateInstrumentStrip (instruments::Instrument* variation, bool send)
{
    loadIntoStrip (variation, send);
    refreshKit();
}

void MainComponent::loadIntoStrip (instruments::Instrument* variation, bool send)
{
    if (variation == nullptr)
        return;

    auto* strip = findStripFor (*variation);
    if (strip == nullptr || strip->editedInstrument == nullptr)
        return;

    auto& edited = *strip->editedInstrument;
    const bool otherVariation = variation != &edited
                                && (variation->variation != edited.variation || variation->readOnly != edited.readOnly);
    if (variation != &edited && ! instruments::assignVariation (edited, *variation))
        return;

    // Redo's snapshot belongs to the variation it was taken from: it must
    // never be copied into another one.
    if (otherVariation)
    {
        strip->btnUndo.setVisible (true);
        strip->btnRedo.setVisible (false);
    }

    // Switching the pitch knob's list writes the knob's old value into the
    // working copy: free the knob first and put the loaded pitch back, so the
    // load below shows it whole and the list, switched on last, snaps it.
    const bool isKick = strip == &kickStrip;
    if (isKick)
    {
        const auto pitch = kickEdited.getPitch();
        kickPitchSlider.setUseJumpValueList (false);
        kickEdited.setPitch (pitch);
    }

    for (auto* control : paramControlsOf (*strip))
        control->loadValueFromDataModel (juce::dontSendNotification);

    if (isKick && kickEdited.getPitchScale())
        kickPitchSlider.setUseJumpValueList (true);

    if (strip == &hiHatStrip)
        repaintHiHatRouting();

    refreshStrip (*strip);
    strip->variationBox.selectByProgram (edited.variation);
    strip->setControlsEnabled (! edited.readOnly);

    // A factory variation shares its addresses with the user variation of the
    // same number: it is never written into the machine.
    if (send && ! edited.readOnly)
        deviceMessages::addDataToSysExQueue (edited, sysExQueue);
}

bool MainComponent::saveToFile()
{
    lastWriteFailed = ! dataModel.saveToFile();
    if (! lastWriteFailed)
        return true;

    const auto& problem = dataModel.lastSaveProblem;
    ui->inform (juce::MessageBoxIconType::WarningIcon, "Error",
                "The data file could not be written:\n" + reachablePath::shownName (dataFile)
                    + (problem.isNotEmpty() ? "\n" + problem : juce::String())
                    + "\n\nThe library on disk is unchanged. Pelmoro keeps the changes in memory and writes them with the next successful save.");
    return false;
}

void MainComponent::saveInstrument (InstrumentStripComponent& strip, bool write)
{
    auto* edited = strip.editedInstrument;
    if (edited == nullptr || edited->readOnly)
        return;

    strip.saveToDataModel();
    edited->save (nullptr);

    const int shown = strip.variationBox.lastSelectedIndex;
    if (strip.variations != nullptr && shown >= 0 && (size_t) shown < strip.variations->size())
    {
        auto& variation = *(*strip.variations)[(size_t) shown];
        variation.copyDataFrom (*edited);
        variation.save (nullptr);
    }

    if (write)
        saveToFile();

    strip.hasPendingChanges = false;
    strip.btnSave.setEnabled (false);
    strip.btnUndo.setEnabled (false);

    refreshKit();
    strip.repaintAll();
}

void MainComponent::undoKit()
{
    const auto strips = voiceStrips();

    for (int slot = 0; slot < numVoices; ++slot)
    {
        auto& strip = *strips[(size_t) slot];
        if (! strip.hasPendingChanges && ! hasDirtyControl (strip))
            continue;

        // Without a kit the strip goes back to the variation it shows.
        auto* stored = currentKit != nullptr ? slotVariation (*currentKit, slot) : nullptr;
        const int shown = strip.variationBox.lastSelectedIndex;
        if (stored == nullptr && strip.variations != nullptr && shown >= 0 && (size_t) shown < strip.variations->size())
            stored = (*strip.variations)[(size_t) shown].get();

        updateInstrumentStrip (stored, true);
    }

    if (isDirty (currentKit))
    {
        currentKit->loadFromTree();

        for (int slot = 0; slot < numVoices; ++slot)
            loadIntoStrip (slotVariation (*currentKit, slot), false);
        refreshKit();

        kitNameEditor.setText (currentKit->name, true);
        sendKit (true);
    }
}

void MainComponent::setKit (kits::Kit* kit)
{
    if (kit == nullptr)
        return;

    if (isDirty (currentKit) || checkInstrumentsDirty())
    {
        askAboutPendingKit (kit);
        return;
    }

    switchToKit (kit);
}

void MainComponent::switchToKit (kits::Kit* kit)
{
    {
        const juce::ScopedLock lock (midiLock);
        currentKit = kit;
    }

    settingsFile.setValue (ConfigPropertyNames::selectedKitBank, (int) kit->bank);
    settingsFile.setValue (ConfigPropertyNames::selectedKitNo, (int) kit->kitNo);

    kitBankSlider.setValue (kit->bank, juce::dontSendNotification);
    kitNoSlider.setValue (kit->kitNo, juce::dontSendNotification);
    kitNameEditor.setText (kit->name, true);
    selectKitRow (*kit);

    // One kit refresh after the ten loads: each would only repeat it.
    for (int slot = 0; slot < numVoices; ++slot)
        loadIntoStrip (slotVariation (*kit, slot), false);
    refreshKit();

    kitNameEditor.setEnabled (! kit->readOnly);
    kitSaveButton.setEnabled (! kit->readOnly);

    // Selections still waiting at the head are stale now; the machine's
    // memory writes behind them must all arrive.
    while (! sysExQueue.empty() && sysExQueue.front().getRawData()[0] != 0xF0)
        sysExQueue.pop();

    const auto selection = deviceMessages::makeKitSelection (kit->bank, kit->kitNo);
    sysExQueue.push (selection.bankSelect);
    sysExQueue.push (selection.programChange);
}

void MainComponent::askAboutPendingKit (kits::Kit* requested)
{
    EditorQuestion question;
    question.title = "Confirmation";
    question.message = "Kit has pending changes. Save?";
    question.buttons = { "Yes", "No", "Cancel" };

    ui->ask (question, [safeThis = juce::Component::SafePointer<MainComponent> (this), requested] (int answer) {
        auto* self = safeThis.getComponent();
        if (self == nullptr)
            return;

        // A store that could not be written switches nothing: the user stays
        // on this kit with the edits pending, as after Cancel.
        if ((answer == 1 || answer == 2) && self->settlePendingAsAnswered (answer == 1))
        {
            // The answer is taken: switch without asking again, even where
            // storing or reverting could not make everything clean.
            self->switchToKit (requested);
            return;
        }

        if (self->currentKit != nullptr)
        {
            self->kitBankSlider.setValue (self->currentKit->bank, juce::dontSendNotification);
            self->kitNoSlider.setValue (self->currentKit->kitNo, juce::dontSendNotification);
            self->selectKitRow (*self->currentKit);
        }
    });
}

bool MainComponent::settlePendingAsAnswered (bool store)
{
    if (! store)
    {
        undoKit();
        return true;
    }

    std::vector<InstrumentStripComponent*> pending;
    for (auto* strip : voiceStrips())
        if (strip->hasPendingChanges || hasDirtyControl (*strip))
            pending.push_back (strip);

    // A library whose last write failed is written again, pending or not.
    const bool writeAgain = lastWriteFailed;

    return storeOnlyIfWritten (pending, [this, &pending, writeAgain] {
        if (currentKit != nullptr && ! currentKit->readOnly)
        {
            sendKit (true);
            return;
        }

        // No kit to send: store the strips alone.
        for (auto* strip : pending)
            saveInstrument (*strip, false);

        if (! pending.empty() || writeAgain)
            saveToFile();
    });
}

bool MainComponent::storeOnlyIfWritten (const std::vector<InstrumentStripComponent*>& strips, const std::function<void()>& store)
{
    // The nodes a store writes into, as they were: a variation's node is
    // shared by the strip's working copy and the list's variation.
    struct Before
    {
        InstrumentStripComponent* strip;
        juce::ValueTree node, values;
    };
    std::vector<Before> before;
    for (auto* strip : strips)
        if (auto* edited = strip->editedInstrument; edited != nullptr && edited->tree.isValid())
            before.push_back ({ strip, edited->tree, edited->tree.createCopy() });

    auto* kit = currentKit;
    const auto kitValues = kit != nullptr ? kit->tree.createCopy() : juce::ValueTree();

    lastWriteFailed = false;
    store();

    if (! lastWriteFailed)
        return true;

    for (auto& [strip, node, values] : before)
    {
        node.copyPropertiesFrom (values, nullptr);

        const int shown = strip->variationBox.lastSelectedIndex;
        if (strip->variations != nullptr && shown >= 0 && (size_t) shown < strip->variations->size())
            if (auto& variation = *(*strip->variations)[(size_t) shown]; variation.tree == node)
                variation.load (nullptr);

        // The working copy keeps its values; its dirty bits compare them
        // with the stored ones again.
        auto& edited = *strip->editedInstrument;
        for (int i = 0; i < edited.getParameterCount(); ++i)
            edited.setParameter (i, edited.getParameter (i));

        refreshStrip (*strip);
        strip->repaintAll();
    }

    if (kit != nullptr && kitValues.isValid())
    {
        const auto name = kit->name;
        const auto numbers = kit->variationNumbers;

        kit->tree.copyPropertiesFrom (kitValues, nullptr);
        kit->loadFromTree();

        if (name != kit->name)
        {
            kit->name = name;
            kit->dirtyBits |= (std::uint16_t) (1u << kits::nameDirtyBit);
        }

        for (size_t slot = 0; slot < numbers.size(); ++slot)
        {
            if (numbers[slot] != kit->variationNumbers[slot])
            {
                kit->variationNumbers[slot] = numbers[slot];
                kit->dirtyBits |= (std::uint16_t) (1u << slot);
            }
        }
    }

    refreshKit();
    tlbKits.repaint();
    return false;
}

void MainComponent::selectKitRow (const kits::Kit& kit)
{
    tlbKits.callbackEnabled = false;
    tlbKits.selectRow (kit.getIndex(), false, true);
    tlbKits.callbackEnabled = true;
}

void MainComponent::refreshStrip (InstrumentStripComponent& strip)
{
    strip.hasPendingChanges = hasDirtyControl (strip);
    strip.btnSave.setEnabled (strip.hasPendingChanges);
    strip.btnUndo.setEnabled (strip.hasPendingChanges);

    if (strip.hasPendingChanges)
    {
        strip.btnUndo.setVisible (true);
        strip.btnRedo.setVisible (false);
    }
}

void MainComponent::refreshKit()
{
    const bool kitDirty = isDirty (currentKit);
    btnKitUndo.setEnabled (kitDirty || checkInstrumentsDirty());

    if (kitDirty && ! saveBlinkActive)
        saveBlinkActive = true;

    showSaveLamp();
}

void MainComponent::showSaveLamp()
{
    // Lit while the kit is pending, except in the blink's dark phases: after
    // its 2nd and 3rd tick and after its 6th and 7th. Derived from the count
    // alone, so a refresh during a blink cannot put the lamp out of step.
    const bool darkPhase = saveBlinkActive && (saveBlinkCounter / 2) % 2 == 1;
    kitSaveButton.setToggleState (isDirty (currentKit) && ! darkPhase, juce::dontSendNotification);
}
