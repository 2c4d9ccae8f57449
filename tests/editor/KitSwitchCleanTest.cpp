#include "support/EditorFixture.h"

// Switching kits edits nothing: after loading any kit, user or factory, no
// strip and no kit is pending, so the next switch asks nothing.
class KitSwitchClean : public testSupport::EditorFixture
{
};

TEST_F (KitSwitchClean, NoKitLeavesAnythingPending)
{
    loadLibrary();
    for (int index : { 0, 1, 768, 300, 769, 1023, 0 })
    {
        SCOPED_TRACE (index);
        editor->setKit (editor->kitList[(size_t) index].get());
        EXPECT_EQ (editor->currentKit, editor->kitList[(size_t) index].get());
        EXPECT_FALSE (editor->checkInstrumentsDirty());
        for (auto* strip : editor->voiceStrips())
            EXPECT_FALSE (strip->checkDirty()) << strip->getTitle();
        EXPECT_EQ (ui->waitingQuestions(), 0u);
    }
}

// The pending-changes question is asked once per switch: after "Yes" or
// "No" the switch happens without asking again.
TEST_F (KitSwitchClean, AnAnsweredQuestionSwitchesWithoutAskingAgain)
{
    loadLibrary();
    for (int answer : { 1, 2 })
    {
        SCOPED_TRACE (answer);
        editor->setKit (editor->kitList[0].get());
        editor->kickTuneSlider.setValue (editor->kickTuneSlider.getValue() + 5, juce::sendNotificationSync);
        ASSERT_TRUE (editor->checkInstrumentsDirty());

        ui->questions.clear();
        ui->answers.push_back (answer);
        editor->setKit (editor->kitList[1].get());

        EXPECT_EQ (ui->questions.size(), 1u);
        EXPECT_EQ (editor->currentKit, editor->kitList[1].get());
        EXPECT_FALSE (editor->checkInstrumentsDirty());
    }
}
