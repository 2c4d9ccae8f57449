/*
 * Tests FakeEditorUi, the dialog double: queued entries in answers and menuResults reach the
 * callback inside ask or showMenu. A question asked with an empty queue waits for answerQuestion.
 * A file chooser waits for answerFile. itemsOf flattens a recorded menu.
 */
#include "support/FakeEditorUi.h"

#include <gtest/gtest.h>

using testSupport::FakeEditorUi;

// Queued answers arrive inside the call; without one the callback waits for
// the test, in order of arrival.
TEST (FakeEditorUi, AnswersAtOnceFromTheQueueOrLaterInOrder)
{
    FakeEditorUi ui;
    std::vector<int> got;
    const EditorQuestion question { juce::MessageBoxIconType::QuestionIcon, "Confirmation", "Sure?", { "Yes", "No" } };

    // The queued 1 is used up by this ask, so got holds it before ask returns.
    ui.answers.push_back (1);
    ui.ask (question, [&] (int a) { got.push_back (a); });
    ASSERT_EQ (got, std::vector<int> { 1 });

    ui.ask (question, [&] (int a) { got.push_back (10 + a); });
    ui.ask (question, [&] (int a) { got.push_back (20 + a); });
    EXPECT_EQ (ui.waitingQuestions(), 2u);
    // Waiting callbacks get answers oldest first: 0 gives 10 + 0 and 2 gives 20 + 2. A third
    // answer finds none waiting and returns false.
    EXPECT_TRUE (ui.answerQuestion (0));
    EXPECT_TRUE (ui.answerQuestion (2));
    EXPECT_FALSE (ui.answerQuestion (1));
    EXPECT_EQ (got, (std::vector<int> { 1, 10, 22 }));

    juce::File chosen;
    ui.chooseFile ({ false, "Select dump file", {}, "*.syx" }, [&] (const juce::File& f) { chosen = f; });
    ui.answerFile (juce::File ("/tmp/x.syx"));
    EXPECT_EQ (chosen, juce::File ("/tmp/x.syx"));

    ui.inform (juce::MessageBoxIconType::WarningIcon, "Error", "Broken");
    EXPECT_EQ (ui.messageTexts(), juce::StringArray { "Broken" });
    // The question answered from the queue is logged like the two that waited, hence three ask
    // lines.
    EXPECT_EQ (ui.log, (juce::StringArray { "ask: Confirmation", "ask: Confirmation", "ask: Confirmation",
                                            "chooseFile: Select dump file", "inform: Error" }));
}

TEST (FakeEditorUi, ListsMenuItemsWithTheirSubmenus)
{
    FakeEditorUi ui;
    juce::PopupMenu sub;
    sub.addItem (12, "Absolute", true, true);
    juce::PopupMenu menu;
    menu.addItem (1, "Remove", false);
    menu.addSubMenu ("Type", sub);

    int result = -1;
    ui.menuResults.push_back (12);
    ui.showMenu (menu, [&] (int r) { result = r; });
    EXPECT_EQ (result, 12);

    // The submenu's entry comes before its own item, so Absolute is third.
    const auto items = FakeEditorUi::itemsOf (ui.menus.at (0));
    ASSERT_EQ (items.size(), 3u);
    EXPECT_EQ (items[0].text, "Remove");
    EXPECT_FALSE (items[0].enabled);
    EXPECT_TRUE (items[1].hasSubMenu);
    EXPECT_EQ (items[2].id, 12);
    EXPECT_TRUE (items[2].ticked);
}
