#include "editor/SettingsFile.h"
#include "editor/SettingsFileOptions.h"
#include "editor/SettingsValues.h"
#include "model/AppDataDir.h"
#include "HostileInput.h"
#include "FrameworkSettingsFile.h"

#include <gtest/gtest.h>

// A settings file JUCE's own parser could hang or crash on never reaches it:
// the editor's SettingsFile keeps it as a copy, the settings start from their
// defaults, and the user is told where the copy lies.
TEST (SettingsFileGuard, AnUnreadableFileIsKeptAsACopyAndTheDefaultsApply)
{
    for (const auto& sample : hostileInput::unreadableSamples())
    {
        SCOPED_TRACE (sample.name);
        const auto dir = global::getAppDataDir();
        dir.deleteRecursively();
        ASSERT_TRUE (dir.createDirectory());
        const auto file = settingsFileLocation();
        ASSERT_TRUE (file.replaceWithData (sample.bytes.data(), sample.bytes.size()));

        SettingsFile settings;
        EXPECT_EQ (settingsValues::readZoom (settings), settingsValues::defaultZoom);
        EXPECT_EQ (settings.getAllProperties().size(), 0);
        EXPECT_FALSE (file.exists());
        const auto copy = file.getSiblingFile (file.getFileName() + ".bak");
        ASSERT_TRUE (copy.existsAsFile());
        juce::MemoryBlock kept;
        ASSERT_TRUE (copy.loadFileAsData (kept));
        EXPECT_EQ (kept.toString().toStdString(), sample.bytes);
        EXPECT_TRUE (settings.takeNotice().contains (copy.getFullPathName()));
        EXPECT_FALSE (settings.isLeftAlone()) << "the copy is kept, so the file may be written again";
    }
    global::getAppDataDir().deleteRecursively();
}

// A file the framework wrote reads as it was, and nothing is set aside.
TEST (SettingsFileGuard, AReadableFileIsLeftAsItIs)
{
    const auto dir = global::getAppDataDir();
    dir.deleteRecursively();
    {
        juce::PropertiesFile stored (settingsFileOptions());
        stored.setValue ("zoom", "150");
        stored.setValue ("state", "<STATE a=\"1\"/>"); // stored as an element
        ASSERT_TRUE (stored.save());
    }

    SettingsFile settings;
    EXPECT_EQ (settingsValues::readZoom (settings), 150);
    EXPECT_EQ (settings.getValue ("state"), "<STATE a=\"1\"/>");
    EXPECT_EQ (settings.takeNotice(), juce::String());
    EXPECT_FALSE (settings.needsToBeSaved()) << "reading changes nothing";
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFiles), 1);
    dir.deleteRecursively();
}

// Found by fuzzing: JUCE parses the file's own bytes, so bytes that are not
// UTF-8 made it read past the text; overlong forms, which JUCE's own check
// lets through, make a copy of the text write past its buffer. Another root
// than PROPERTIES holds no settings: it is kept too, not written over.
TEST (SettingsFileGuard, BytesThatAreNotUtf8OrNoSettingsAreSetAside)
{
    const std::string samples[] {
        "<?xml \xAC" "ver" + std::string (200, '\xFF'),
        "<PROPERTIES><VALUE name=\"zoom\" val=\"1\xC1\xB0\"/></PROPERTIES>",
        "<midimap><VALUE name=\"zoom\" val=\"150\"/></midimap>",
    };

    for (const auto& bytes : samples)
    {
        const auto dir = global::getAppDataDir();
        dir.deleteRecursively();
        ASSERT_TRUE (dir.createDirectory());
        const auto file = settingsFileLocation();
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));

        SettingsFile settings;
        EXPECT_EQ (settingsValues::readZoom (settings), settingsValues::defaultZoom) << bytes;
        EXPECT_FALSE (file.exists());
        EXPECT_TRUE (file.getSiblingFile (file.getFileName() + ".bak").existsAsFile());
        EXPECT_TRUE (settings.takeNotice().isNotEmpty());
        dir.deleteRecursively();
    }
}
