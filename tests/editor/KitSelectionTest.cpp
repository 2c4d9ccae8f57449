/*
 * Tests what MainComponent::setKit does when a kit is chosen. It covers the MIDI messages queued
 * to switch the device, the controls and settings updated for the new kit, the variations loaded
 * into the voice strips, and the Yes/No/Cancel question asked while a strip has pending edits.
 * Queued messages are read back through the fixture's queued() and cleared with clearQueue().
 * Questions are answered through the test ui's answerQuestion, where 0 is Cancel, 1 is Yes and 2
 * is No.
 */
#include "support/EditorFixture.h"

#include "model/Constants.h"

// Selecting a kit: the machine is switched by bank select and program change,
// the ten strips show the kit's variations, the settings remember it, and
// pending changes are asked about first.

using testSupport::bytesOf;

namespace
{
using Bytes = std::vector<std::vector<int>>;

class EditorKitSelection : public testSupport::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The full library is loaded, so kitList holds every bank.
        loadLibrary();
    }

    // Index into the editor's flat kit list, where bank b, kit k sits at b * 256 + k; the tests
    // below use 256 + 200 for bank 1, kit 200.
    kits::Kit* kit (int index) { return editor->kitList[(size_t) index].get(); }

    void makeKickPending()
    {
        // Picks 17 or 18, whichever differs from the current value, so the edit always changes
        // something.
        editor->kickTuneSlider.setValue (editor->kickTuneSlider.getValue() == 17 ? 18 : 17, juce::dontSendNotification);
        // The change is queued to the device and stored in the data model, leaving the kick strip
        // with a pending change.
        editor->sysExSendLowerRamData (&editor->kickTuneSlider, false);
        editor->kickTuneSlider.saveValueToDataModel();
    }
};
} // namespace

TEST_F (EditorKitSelection, AUserKitQueuesBankSelectAndProgramChangeAndIsRemembered)
{
    editor->setKit (kit (256 + 200));

    // The flat index splits into blocks of 128 programs: 456 = 3 × 128 + 72, which gives
    // bank-select (CC 32) value 3 and program 72 on channel 1.
    EXPECT_EQ (queued(), (Bytes { { 0xB0, 32, 3 }, { 0xC0, 72 } }));
    EXPECT_EQ (editor->currentKit, kit (256 + 200));
    // The settings keep the bank and the kit number apart, not the flat index.
    EXPECT_EQ (editor->settingsFile.getIntValue (ConfigPropertyNames::selectedKitBank, -1), 1);
    EXPECT_EQ (editor->settingsFile.getIntValue (ConfigPropertyNames::selectedKitNo, -1), 200);
    EXPECT_EQ (editor->kitBankSlider.getValue(), 1.0);
    EXPECT_EQ (editor->kitNoSlider.getValue(), 200.0);
    EXPECT_EQ (editor->kitNameEditor.getText(), kit (256 + 200)->name);
    EXPECT_EQ (editor->tlbKits.getSelectedRow(), 256 + 200);
    EXPECT_TRUE (ui->questions.empty());
}

TEST_F (EditorKitSelection, SelectionsUseTheDeviceChannelAndTheFactoryBank)
{
    // The shared output channel is saved here and restored before any check, so a failing
    // assertion cannot leave it changed for later tests.
    const auto saved = config::midiOutChannel.load();
    config::midiOutChannel = 5;
    clearQueue();

    editor->setKit (kit (768 + 255));
    config::midiOutChannel = saved;

    // Channel 5 shows as low nibble 4 in the status bytes; 1023 = 7 × 128 + 127.
    EXPECT_EQ (queued(), (Bytes { { 0xB4, 32, 7 }, { 0xC4, 127 } }));
    // A factory kit disables the name, save and edit controls, while the play button stays
    // enabled.
    EXPECT_FALSE (editor->kitNameEditor.isEnabled());
    EXPECT_FALSE (editor->kitSaveButton.isEnabled());
    EXPECT_FALSE (editor->kickTuneSlider.isEnabled());
    EXPECT_TRUE (editor->kickPlayButton.isEnabled());
}

TEST_F (EditorKitSelection, StaleSelectionsAtTheHeadAreDroppedAndMemoryWritesKept)
{
    editor->setKit (kit (1));
    editor->setKit (kit (2));
    // Only the second selection's pair is left: a newer selection drops a pair that is still
    // waiting at the head of the queue.
    EXPECT_EQ (queued(), (Bytes { { 0xB0, 32, 0 }, { 0xC0, 2 } }));

    clearQueue();
    // A tune write is queued, and then the value is set back to the stored one, so the memory
    // write stays queued while nothing is pending.
    editor->kickTuneSlider.setValue (200, juce::dontSendNotification);
    editor->sysExSendLowerRamData (&editor->kickTuneSlider, false);
    editor->kickTuneSlider.saveValueToDataModel();
    editor->kickTuneSlider.setValue (editor->kickEdited.getStoredValue (instruments::Kick::tune), juce::dontSendNotification);
    editor->kickTuneSlider.saveValueToDataModel(); // back to stored: nothing pending
    // A selection pair is pushed behind the memory write, so it is not at the head when kit 3 is
    // chosen.
    editor->sysExQueue.push (juce::MidiMessage::controllerEvent (1, 32, 0));
    editor->sysExQueue.push (juce::MidiMessage::programChange (1, 9));

    editor->setKit (kit (3));
    const auto q = queued();
    // Five messages: the ten-byte memory write, the pushed pair kept because it sits behind that
    // write, and the new pair for kit 3.
    ASSERT_EQ (q.size(), 5u);
    EXPECT_EQ (q[0].size(), 10u);
    EXPECT_EQ (q[1], (std::vector<int> { 0xB0, 32, 0 }));
    EXPECT_EQ (q[2], (std::vector<int> { 0xC0, 9 }));
    EXPECT_EQ (q[3], (std::vector<int> { 0xB0, 32, 0 }));
    EXPECT_EQ (q[4], (std::vector<int> { 0xC0, 3 }));
}

TEST_F (EditorKitSelection, TheTenVariationsAreLoadedWithoutSending)
{
    auto* target = kit (42);
    // Slots 0 to 9 get variations 1 to 10.
    target->variationNumbers = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    // Kick variation 1 is stored with tune 77 before the switch, so loading slot 0 must show it on
    // the tune slider.
    editor->userVariations[0][1]->setParameter (instruments::Kick::tune, 77);
    editor->userVariations[0][1]->save (nullptr);

    editor->setKit (target);

    const auto strips = editor->voiceStrips();
    for (int slot = 0; slot < MainComponent::numVoices; ++slot)
    {
        // lastSelectedIndex must follow the combo box selection, or a later change would be
        // compared against the wrong variation.
        EXPECT_EQ (strips[(size_t) slot]->variationBox.lastSelectedIndex, slot + 1);
        EXPECT_EQ (strips[(size_t) slot]->variationBox.getSelectedItemIndex(), slot + 1);
        EXPECT_EQ (strips[(size_t) slot]->editedInstrument->variation, slot + 1);
        EXPECT_FALSE (strips[(size_t) slot]->hasPendingChanges);
    }
    EXPECT_EQ (editor->kickTuneSlider.getValue(), 77.0);
    // Still only the two selection messages: loading the variations sends nothing to the device.
    EXPECT_EQ (editor->sysExQueue.size(), 2u);
    EXPECT_FALSE (editor->checkInstrumentsDirty());
}

TEST_F (EditorKitSelection, AKickVariationLoadsItsPitchWholeUnderLinAndSnappedUnderSem)
{
    // Variation 1 uses pitch scale 1 and variation 2 uses scale 0, one for each scale.
    auto& sem = *editor->userVariations[0][1];
    sem.setParameter (instruments::Kick::pitchScale, 1);
    sem.setParameter (instruments::Kick::pitch, 37); // between two semitone steps
    sem.save (nullptr);
    auto& lin = *editor->userVariations[0][2];
    lin.setParameter (instruments::Kick::pitchScale, 0);
    lin.setParameter (instruments::Kick::pitch, 230);
    lin.save (nullptr);

    editor->updateInstrumentStrip (&sem, false);
    const auto snapped = editor->kickPitchSlider.getValue();
    // Under scale 1 the value 37 is moved to a step, so the slider differs from it, while the
    // edited kick's pitch agrees with the slider.
    EXPECT_NE (snapped, 37.0);
    EXPECT_EQ (editor->kickEdited.getPitch(), (int) snapped);
    // Snapping on load does not count as a pending change.
    EXPECT_FALSE (editor->kickStrip.hasPendingChanges);

    editor->updateInstrumentStrip (&lin, false);
    // Under scale 0 the value is loaded unchanged.
    EXPECT_EQ (editor->kickPitchSlider.getValue(), 230.0);
    EXPECT_EQ (editor->kickEdited.getPitch(), 230);
    EXPECT_FALSE (editor->kickStrip.hasPendingChanges);
    EXPECT_FALSE (editor->checkInstrumentsDirty());
}

TEST_F (EditorKitSelection, WithChangesPendingItAsksFirstAndCancelPutsEverythingBack)
{
    editor->setKit (kit (5));
    makeKickPending();
    clearQueue();

    editor->setKit (kit (300));

    ASSERT_EQ (ui->questions.size(), 1u);
    EXPECT_EQ (ui->questions[0].title, "Confirmation");
    EXPECT_EQ (ui->questions[0].message, "Kit has pending changes. Save?");
    EXPECT_EQ (ui->questions[0].buttons, (juce::StringArray { "Yes", "No", "Cancel" }));
    // The switch waits for the answer; the current kit stays kit 5 while the question is open.
    EXPECT_EQ (editor->currentKit, kit (5));

    // The bank and number sliders are moved as a pending switch would show them; Cancel must put
    // them back to kit 5.
    editor->kitBankSlider.setValue (1, juce::dontSendNotification);
    editor->kitNoSlider.setValue (44, juce::dontSendNotification);
    ui->answerQuestion (0);

    EXPECT_EQ (editor->currentKit, kit (5));
    EXPECT_EQ (editor->kitBankSlider.getValue(), 0.0);
    EXPECT_EQ (editor->kitNoSlider.getValue(), 5.0);
    EXPECT_EQ (editor->tlbKits.getSelectedRow(), 5);
    EXPECT_EQ (editor->settingsFile.getIntValue (ConfigPropertyNames::selectedKitNo), 5);
    EXPECT_TRUE (editor->checkInstrumentsDirty());
    // Cancel sends nothing and leaves the kick edit pending.
    EXPECT_TRUE (editor->sysExQueue.empty());
}

TEST_F (EditorKitSelection, YesStoresThePendingStripAndKitThenSwitches)
{
    editor->setKit (kit (5));
    makeKickPending();
    const auto edited = editor->kickEdited.getTune();
    clearQueue();

    editor->setKit (kit (300));
    ui->answerQuestion (1);

    EXPECT_EQ (editor->currentKit, kit (300));
    // After Yes, the kick's variation 5 holds the edited tune, and the data file has been written.
    EXPECT_EQ ((int) editor->userVariations[0][5]->tree.getProperty (instruments::propIDs::tune), edited);
    EXPECT_GT (editor->dataFile.getSize(), 0);
    const auto q = queued();
    ASSERT_EQ (q.size(), 3u);
    EXPECT_EQ (q[0].size(), 44u); // the stored kit's record
    EXPECT_EQ (q[1], (std::vector<int> { 0xB0, 32, 2 }));
    // 300 = 2 × 128 + 44, which gives bank-select value 2 and program 44.
    EXPECT_EQ (q[2], (std::vector<int> { 0xC0, 44 }));
}

TEST_F (EditorKitSelection, NoRevertsThePendingStripResendsItsVariationThenSwitches)
{
    editor->setKit (kit (5));
    const auto stored = editor->kickEdited.getTune();
    makeKickPending();
    clearQueue();

    editor->setKit (kit (300));
    ui->answerQuestion (2);

    EXPECT_EQ (editor->currentKit, kit (300));
    // No puts the stored tune back and writes nothing to the data file.
    EXPECT_EQ ((int) editor->userVariations[0][5]->tree.getProperty (instruments::propIDs::tune), stored);
    EXPECT_EQ (editor->dataFile.getSize(), 0);
    const auto q = queued();
    ASSERT_EQ (q.size(), 3u);
    EXPECT_EQ (q[0].size(), 26u); // kick variation 5 with its stored values
    EXPECT_EQ (q[0][5], 0);
    EXPECT_EQ (q[0][6], 45);
    EXPECT_EQ (q[1], (std::vector<int> { 0xB0, 32, 2 }));
}
