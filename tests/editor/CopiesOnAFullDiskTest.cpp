// Files the program cannot read are copied before they are replaced or
// removed. On a real, nearly full disk the copy does not fit: no copy is
// claimed, the file stays as it is, and once there is room a complete copy
// is made before anything replaces it. Needs root (mount); skipped with a
// message otherwise.

#include "editor/SettingsFile.h"
#include "midi/MidiControl.h"
#include "model/DataModel.h"
#include "model/FileBackup.h"
#include "model/RegularFile.h"

#include "FileSystemSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using testSupport::bytesOf;

// An XML document cut off after about the given number of bytes.
juce::String cutOffDocument (const char* root, int bytes)
{
    juce::String text = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + root + ">\n";
    int n = 0;
    while (text.length() < bytes)
        text << "  <VALUE name=\"entry" << n++ << "\" val=\"" << juce::String::repeatedString ("v", 40) << "\"/>\n";
    return text.substring (0, bytes);
}

juce::File onlyCopyOf (const juce::File& file)
{
    return file.getSiblingFile (file.getFileName() + ".bak");
}

int filesOn (const testSupport::TinyDisk& disk)
{
    return disk.folder().getNumberOfChildFiles (juce::File::findFiles);
}
} // namespace

// A 49 KB settings file that is not XML, with 8 KiB free.
TEST (CopiesOnAFullDisk, AnUnreadableSettingsFileIsNotRemovedWithoutACompleteCopy)
{
    testSupport::TinyDisk disk ("settings-disk", "1m");
    if (! disk.isMounted())
        GTEST_SKIP() << disk.whyNot();

    juce::PropertiesFile::Options options;
    options.applicationName = "Pelmoro";
    options.filenameSuffix = ".conf";
    options.folderName = disk.folder().getFullPathName();
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    const auto file = options.getDefaultFile();
    ASSERT_TRUE (file.replaceWithText (cutOffDocument ("PROPERTIES", 49 * 1000)));
    const auto original = bytesOf (file);
    auto filler = disk.fillLeaving (8 * 1024);

    {
        SettingsFile settings (file, -1);
        const auto notice = settings.takeNotice();
        EXPECT_TRUE (notice.contains ("No copy of it could be kept")) << notice;
        EXPECT_FALSE (notice.contains ("kept as")) << notice;
        EXPECT_TRUE (bytesOf (file) == original) << "the file stays as it was";
        EXPECT_FALSE (onlyCopyOf (file).exists());
        EXPECT_EQ (filesOn (disk), 2) << "nothing is left of the attempt";
    }

    ASSERT_TRUE (filler.deleteFile());
    {
        SettingsFile settings (file, -1);
        const auto notice = settings.takeNotice();
        EXPECT_TRUE (notice.contains ("kept as \"" + onlyCopyOf (file).getFullPathName() + "\"")) << notice;
        EXPECT_TRUE (regularFile::read (onlyCopyOf (file), fileBackup::largestCopy).bytes == original) << "complete";
    }
}

// A hand-edited 500 KB library (its comment would be lost, so a copy is due)
// with 300 KiB free: the store fails and changes nothing; after room is made
// the next store keeps a complete copy before it replaces the file.
TEST (CopiesOnAFullDisk, ALibraryIsReplacedOnlyAfterACompleteCopy)
{
    testSupport::TinyDisk disk ("library-disk", "2m");
    if (! disk.isMounted())
        GTEST_SKIP() << disk.whyNot();

    const auto dataFile = disk.folder().getChildFile ("Pelmoro_Data.xml");
    {
        DataModel model (dataFile);
        model.loadDataFile();
        ASSERT_TRUE (model.saveToFile()) << model.lastSaveProblem;
    }

    const auto stored = dataFile.loadFileAsString();
    const auto rootStart = stored.indexOf ("<" + dataNodeIDs::root.toString());
    ASSERT_GE (rootStart, 0);
    const auto comment = "<!-- my notes: " + juce::String::repeatedString ("n", 500 * 1000 - stored.length()) + " -->\n";
    ASSERT_TRUE (dataFile.replaceWithText (stored.substring (0, rootStart) + comment + stored.substring (rootStart)));
    const auto original = bytesOf (dataFile);
    ASSERT_GT (original.getSize(), 500u * 1000u);

    DataModel model (dataFile);
    model.loadDataFile();
    auto filler = disk.fillLeaving (300 * 1024);

    EXPECT_FALSE (model.saveToFile());
    EXPECT_TRUE (model.lastSaveProblem.contains ("No copy")) << model.lastSaveProblem;
    EXPECT_TRUE (bytesOf (dataFile) == original);
    EXPECT_FALSE (onlyCopyOf (dataFile).exists());
    EXPECT_EQ (filesOn (disk), 2) << "nothing is left of the attempt";

    ASSERT_TRUE (filler.deleteFile());
    ASSERT_TRUE (model.saveToFile()) << model.lastSaveProblem;
    EXPECT_TRUE (regularFile::read (onlyCopyOf (dataFile), fileBackup::largestCopy).bytes == original) << "complete";
    EXPECT_FALSE (dataFile.loadFileAsString().contains ("my notes")) << "replaced only now";
}

// A 60 KB map that is not XML, with 8 KiB free: no copy is cut short, and
// learning does not write over the file until a complete copy exists.
TEST (CopiesOnAFullDisk, AnUnreadableMapIsNotOverwrittenWithoutACompleteCopy)
{
    testSupport::TinyDisk disk ("map-disk", "1m");
    if (! disk.isMounted())
        GTEST_SKIP() << disk.whyNot();

    const auto mapFile = disk.folder().getChildFile ("Pelmoro_Midimap.xml");
    ASSERT_TRUE (mapFile.replaceWithText (cutOffDocument ("midimap", 60 * 1000)));
    const auto original = bytesOf (mapFile);
    auto filler = disk.fillLeaving (8 * 1024);

    MidiControl map (mapFile);
    EXPECT_TRUE (map.readNotice.contains ("No copy of it could be kept")) << map.readNotice;
    map.learnNote (60, 36);
    EXPECT_TRUE (bytesOf (mapFile) == original) << "not overwritten";
    EXPECT_FALSE (onlyCopyOf (mapFile).exists());
    EXPECT_EQ (filesOn (disk), 2) << "nothing is left of the attempt";

    ASSERT_TRUE (filler.deleteFile());
    map.learnNote (61, 37);
    EXPECT_TRUE (regularFile::read (onlyCopyOf (mapFile), fileBackup::largestCopy).bytes == original) << "complete";
    EXPECT_FALSE (bytesOf (mapFile) == original) << "written after the copy";
}
