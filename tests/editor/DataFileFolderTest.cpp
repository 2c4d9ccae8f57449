/*
 * Makes the editor's default data file path a folder holding one user file. Loading must report
 * the folder once, with no invalid-XML message and no import question. Each of two stores must
 * fail with a plain error and no mention of a copy. Afterwards the folder's contents, the user
 * file and the absence of a .bak beside it must be unchanged.
 */
#include "support/EditorFixture.h"

#include "TestSupport.h"

// A folder where the data file belongs: the start says so once, every store
// says plainly why nothing was written, and nothing is ever written into it
// or beside it in its place.

namespace
{
class DataFileIsAFolder : public testSupport::EditorFixture
{
protected:
    // Replaces the fixture's preparation so that a folder, with notes.txt inside, stands where the
    // data file would be.
    void prepareAppData() override
    {
        ASSERT_TRUE (libraryFolder().createDirectory());
        ASSERT_TRUE (libraryFolder().getChildFile ("notes.txt").replaceWithText ("mine"));
    }

    void TearDown() override
    {
        // The editor is destroyed before the folder is removed, and the app data folder is cleared
        // last.
        editor.reset();
        libraryFolder().deleteRecursively();
        testSupport::clearAppDataFolder();
    }

    static juce::File libraryFolder() { return DataModel::defaultDataFile(); }

    static juce::StringArray entriesOf (const juce::File& folder)
    {
        juce::StringArray names;
        // Recursive listing of files and folders by relative path, sorted so the before and after
        // lists compare regardless of iteration order.
        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getRelativePathFrom (folder));
        names.sort (false);
        return names;
    }
};
} // namespace

TEST_F (DataFileIsAFolder, TheStartSaysSoOnceAndEveryStoreSaysWhy)
{
    const auto entriesBefore = entriesOf (libraryFolder());
    editor->loadFromFile();

    juce::StringArray folderMessages;
    for (const auto& message : ui->messages)
        if (message.text.contains ("is a folder, not a file."))
            folderMessages.add (message.text);
    ASSERT_EQ (folderMessages.size(), 1) << ui->messages.size() << " messages";
    EXPECT_TRUE (folderMessages[0].contains (libraryFolder().getFullPathName()));
    for (const auto& message : ui->messages)
        EXPECT_FALSE (message.text.contains ("xml data invalid")) << message.text;
    EXPECT_TRUE (ui->questions.empty()) << "no import is offered into it";

    // Two different tunes make each store a real change and show that the error comes on every
    // store, not just the first.
    for (int tune : { 91, 92 })
    {
        ui->messages.clear();
        editor->snareTuneSlider.setValue (tune, juce::sendNotificationSync);
        editor->saveInstrument (editor->snareStrip, true);

        ASSERT_EQ (ui->messages.size(), 1u);
        EXPECT_EQ (ui->messages[0].title, "Error");
        EXPECT_TRUE (ui->messages[0].text.contains ("The data file is a folder, not a file.")) << ui->messages[0].text;
        EXPECT_FALSE (ui->messages[0].text.contains ("No copy")) << ui->messages[0].text;
    }

    EXPECT_TRUE (libraryFolder().isDirectory());
    EXPECT_EQ (entriesOf (libraryFolder()), entriesBefore);
    EXPECT_EQ (libraryFolder().getChildFile ("notes.txt").loadFileAsString(), "mine");
    EXPECT_FALSE (libraryFolder().getSiblingFile ("Pelmoro_Data.xml.bak").exists());
}
