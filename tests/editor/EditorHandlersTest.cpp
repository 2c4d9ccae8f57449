/*
 * Exercises the editor's press, double-click, control and text handlers through an input fixture
 * that gives an editor with a fake output, a fake UI that records questions and menus, and the map
 * file's text. Presses go straight to handlePress with a chosen set of modifiers, so selection and
 * learn-mode rules are tested without real mouse events. Menus are read back as item strings,
 * where the number before the colon is the code an item returns, a star marks the ticked item and
 * "Type>" leads a submenu. Each menu is answered by return code, and 0 stands for a dismissed
 * menu.
 */
#include "support/EditorInputFixture.h"

// The editor's mouse, control and text handlers.
namespace
{
// One mouse button and no keys: the only press that counts as a click.
const juce::ModifierKeys leftOnly { juce::ModifierKeys::leftButtonModifier };
const juce::ModifierKeys rightOnly { juce::ModifierKeys::rightButtonModifier };

class EditorHandlers : public testSupport::EditorInputFixture
{
};
} // namespace

TEST_F (EditorHandlers, NoteButtonPlaysItsNoteOnceWhenPressed)
{
    // Over, down and back to normal, so exactly one message means the note goes out on press and
    // nothing on release.
    editor->snarePlayButton.setState (juce::Button::buttonOver);
    editor->snarePlayButton.setState (juce::Button::buttonDown);
    editor->snarePlayButton.setState (juce::Button::buttonNormal);

    ASSERT_EQ (output->messages().size(), 1u);
    EXPECT_EQ (bytes (output->messages()[0]), (std::vector<int> { 0x99, 40, 127 }));
    EXPECT_TRUE (editor->sysExQueue.empty());

    // With the output gone, a press must neither send nor dereference it.
    editor->midiOutput.reset();
    editor->snarePlayButton.setState (juce::Button::buttonDown); // no output: nothing, no crash
}

TEST_F (EditorHandlers, ClicksCountOnlyWithExactlyOneButtonAndNoModifier)
{
    editor->handlePress (&editor->snareStrip, leftOnly);
    EXPECT_EQ (editor->selectedStrip, &editor->snareStrip);
    EXPECT_TRUE (editor->snareStrip.selected);

    // Each has either a key or a second button, so none may select the kick strip.
    for (auto mods : { juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier),
                       juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::rightButtonModifier),
                       juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::ctrlModifier) })
        editor->handlePress (&editor->kickStrip, mods);

    EXPECT_EQ (editor->selectedStrip, &editor->snareStrip);
    EXPECT_FALSE (editor->kickStrip.selected);

    // Out of learn mode a click on a control neither selects nor opens anything.
    editor->handlePress (&editor->kickTuneSlider, leftOnly);
    editor->handlePress (&editor->kickTuneSlider, rightOnly);
    EXPECT_EQ (editor->selectedStrip, &editor->snareStrip);
    EXPECT_EQ (editor->midiLearnTarget, nullptr);
    EXPECT_TRUE (ui->menus.empty());
}

TEST_F (EditorHandlers, LearnModeDisablesTheStripsAndKeepsTheTarget)
{
    editor->setMidiLearnMode (true);
    // A plain left click in learn mode makes the knob the learn target.
    editor->handlePress (&editor->kickTuneSlider, leftOnly);
    for (auto* strip : editor->voiceStrips())
        EXPECT_FALSE (strip->isEnabled());
    // Learn mode flags every knob, not only the clicked one.
    EXPECT_TRUE (editor->kickDecaySlider.midiLearnActive.load());

    editor->setMidiLearnMode (false);
    for (auto* strip : editor->voiceStrips())
        EXPECT_TRUE (strip->isEnabled());
    // Leaving learn mode re-enables the strips and clears the flags but keeps the target.
    EXPECT_FALSE (editor->kickDecaySlider.midiLearnActive.load());
    EXPECT_TRUE (editor->kickTuneSlider.isLearnTarget.load());
    EXPECT_EQ (editor->midiLearnTarget, &editor->kickTuneSlider);
}

TEST_F (EditorHandlers, MappingMenuOfAKnobSetsTheTypeAndDeletesTheMapping)
{
    editor->setMidiLearnMode (true);

    editor->handlePress (&editor->snareDecaySlider, rightOnly);
    ASSERT_EQ (ui->menus.size(), 1u);
    // Unmapped, so the menu offers only the type, with Relative ticked.
    EXPECT_EQ (menuItems (ui->menus[0]), juce::StringArray ({ "Type>", "11:Relative*", "12:Absolute" }));

    // Code 12 picks Absolute, stored as type 1, and the map file is written at once with cc -1 for
    // no controller.
    ui->answerMenu (12);
    EXPECT_EQ (editor->snareDecaySlider.ccType.load(), 1);
    EXPECT_TRUE (mapFileText().contains ("<decay cc=\"-1\" type=\"1\"/>")) << mapFileText();

    // Mapped to controller 20 with absolute type.
    editor->midiControl->learnController ("snare", "decay", 20);
    // Copies the controller map into the strip's knobs so the menu sees controller 20.
    editor->snareStrip.updateMidiCCMap (*editor->midiControl);
    editor->handlePress (&editor->snareDecaySlider, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ (ui->menus.size(), 2u);
    EXPECT_EQ (menuItems (ui->menus[1]),
               juce::StringArray ({ "Type>", "11:Relative", "12:Absolute*", "-", "1:Delete mapping" }));

    // Deleting clears the controller but keeps the type, so the file still holds type 1.
    ui->answerMenu (1);
    EXPECT_EQ (editor->snareDecaySlider.mappedCC.load(), -1);
    EXPECT_EQ (editor->midiControl->getMappedProperty ("snare", 20), juce::Identifier());
    EXPECT_TRUE (mapFileText().contains ("<decay cc=\"-1\" type=\"1\"/>")) << mapFileText();

    // A dismissed menu changes nothing.
    editor->handlePress (&editor->snareDecaySlider, rightOnly);
    ui->answerMenu (0);
    EXPECT_EQ (editor->snareDecaySlider.ccType.load(), 1);
}

TEST_F (EditorHandlers, MappingMenuOfANoteButtonOnlyDeletesAMappedNote)
{
    editor->setMidiLearnMode (true);
    // An unmapped note button gets no menu at all.
    editor->handlePress (&editor->kickPlayButton, rightOnly);
    EXPECT_TRUE (ui->menus.empty());

    editor->midiControl->learnNote (60, 36);
    // Set by hand as well, since the menu reads the button's own mappedNote.
    editor->kickPlayButton.mappedNote = 60;
    editor->handlePress (&editor->kickPlayButton, rightOnly);
    ASSERT_EQ (ui->menus.size(), 1u);
    EXPECT_EQ (menuItems (ui->menus[0]), juce::StringArray ({ "1:Delete mapping" }));

    ui->answerMenu (1);
    EXPECT_EQ (editor->kickPlayButton.mappedNote.load(), -1);
    // With the mapping gone, note 60 passes through unchanged.
    EXPECT_EQ (editor->midiControl->translateNote (60), 60);
    EXPECT_FALSE (mapFileText().contains ("note60")) << mapFileText();
}

TEST_F (EditorHandlers, DoubleClickResetsOnlyAnEditableKnob)
{
    auto& knob = editor->snareDecaySlider;
    // Every attempt starts from stored value 100 and an empty queue, then applies one blocking
    // condition.
    auto tryReset = [&] (auto&& arrange)
    {
        knob.setValue (100, juce::dontSendNotification);
        knob.saveValueToDataModel();
        editor->sysExQueue = {};
        arrange();
        editor->handleDoubleClick (&knob);
        return knob.getValue();
    };

    // Each blocker is undone after its attempt, so only one applies at a time.
    EXPECT_EQ (tryReset ([&] { editor->snareStrip.setControlsEnabled (false); }), 100) << "disabled strip";
    editor->snareStrip.setControlsEnabled (true);
    EXPECT_EQ (tryReset ([&] { editor->setMidiLearnMode (true); }), 100) << "learn mode";
    editor->setMidiLearnMode (false);
    EXPECT_EQ (tryReset ([&] { editor->snareEdited.readOnly = true; }), 100) << "factory variation";
    editor->snareEdited.readOnly = false;
    // The blocked attempts queued nothing either.
    EXPECT_TRUE (editor->sysExQueue.empty());

    EXPECT_NE (tryReset ([] {}), 100) << "an editable knob goes back to its stored value";
}

TEST_F (EditorHandlers, BankKnobStartsItsBankAtKitZero)
{
    editor->kitNoSlider.setValue (37, juce::dontSendNotification);
    editor->kitBankSlider.setValue (2, juce::dontSendNotification);
    editor->sliderValueChanged (&editor->kitBankSlider);
    // Changing the bank from 2 with kit 37 shown starts the new bank at kit 0.
    EXPECT_EQ (editor->kitNoSlider.getValue(), 0);
}

TEST_F (EditorHandlers, TypingAKitNameMarksTheKit)
{
    // Set without notification, then the handler is called by hand, as in the other handler tests.
    editor->kitNameEditor.setText ("Boom", false);
    editor->textEditorTextChanged (editor->kitNameEditor);

    EXPECT_EQ (editor->currentKit->name, "Boom");
    EXPECT_TRUE (editor->currentKit->isDirty (kits::nameDirtyBit));
    EXPECT_TRUE (editor->kitSaveButton.getToggleState());
    EXPECT_TRUE (editor->btnKitUndo.isEnabled());
    EXPECT_TRUE (editor->saveBlinkActive);
    EXPECT_TRUE (editor->sysExQueue.empty()) << "the name goes with the next kit record";
}

TEST_F (EditorHandlers, InitAsksFirst)
{
    // Synchronous notification gives the strip a pending edit before Init is pressed.
    editor->kickTuneSlider.setValue (200, juce::sendNotificationSync);
    editor->buttonClicked (&editor->kickStrip.btnInit);
    ASSERT_EQ (ui->questions.size(), 1u);
    const auto& question = ui->questions[0];
    EXPECT_EQ (question.title, "Confirmation");
    EXPECT_EQ (question.message, "Are you sure?");
    EXPECT_EQ (question.buttons, juce::StringArray ({ "Yes", "Cancel" }));
    EXPECT_EQ (question.icon, juce::MessageBoxIconType::QuestionIcon);

    // Answer 0 leaves the edit in place.
    ui->answerQuestion (0);
    EXPECT_EQ (editor->kickEdited.getTune(), 200);
}

TEST_F (EditorHandlers, ChangingTheVariationOfAPendingStripAsksAndCancelPutsTheBoxBack)
{
    // The box shows variation 3 before the edit, the value Cancel must restore.
    editor->kickStrip.variationBox.selectByProgram (3);
    editor->kickTuneSlider.setValue (200, juce::sendNotificationSync);
    ASSERT_TRUE (editor->kickStrip.hasPendingChanges);

    // Redo is shown by hand to check that asking restores Undo in its place.
    editor->kickStrip.btnUndo.setVisible (false);
    editor->kickStrip.btnRedo.setVisible (true);
    editor->kickStrip.variationBox.setSelectedItemIndex (7, juce::dontSendNotification);
    // The selection moves silently to 7 and the handler is then called by hand.
    editor->comboBoxChanged (&editor->kickStrip.variationBox);

    ASSERT_EQ (ui->questions.size(), 1u);
    EXPECT_EQ (ui->questions[0].message, "Instrument has pending changes. Save?");
    EXPECT_EQ (ui->questions[0].buttons, juce::StringArray ({ "Yes", "No", "Cancel" }));
    EXPECT_TRUE (editor->kickStrip.btnUndo.isVisible());
    EXPECT_FALSE (editor->kickStrip.btnRedo.isVisible());
    // While the question is open the box still shows the new choice.
    EXPECT_EQ (editor->kickStrip.variationBox.getSelectedItemIndex(), 7);

    // Answer 0 puts the box back to 3 and keeps the pending edit.
    ui->answerQuestion (0);
    EXPECT_EQ (editor->kickStrip.variationBox.getSelectedItemIndex(), 3);
    EXPECT_TRUE (editor->kickStrip.hasPendingChanges);
}
