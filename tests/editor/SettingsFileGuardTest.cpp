#include "editor/SettingsFileOptions.h"
#include "editor/SettingsValues.h"
#include "model/AppDataDir.h"
#include "HostileInput.h"

#include <gtest/gtest.h>

// A settings file JUCE's own parser could hang or crash on never reaches it:
// it is kept as a copy and the settings start from their defaults.
TEST (SettingsFileGuard, AnUnreadableFileIsKeptAsACopyAndTheDefaultsApply)
{
    for (const auto& sample : hostileInput::unreadableSamples())
    {
        SCOPED_TRACE (sample.name);
        const auto dir = global::getAppDataDir();
        dir.deleteRecursively();
        ASSERT_TRUE (dir.createDirectory());
        const auto file = settingsFileOptions().getDefaultFile();
        ASSERT_TRUE (file.replaceWithData (sample.bytes.data(), sample.bytes.size()));

        juce::PropertiesFile settings (readableSettingsFileOptions());
        EXPECT_EQ (settingsValues::readZoom (settings), settingsValues::defaultZoom);
        EXPECT_FALSE (file.exists());
        const auto copy = file.getSiblingFile (file.getFileName() + ".bak");
        ASSERT_TRUE (copy.existsAsFile());
        juce::MemoryBlock kept;
        ASSERT_TRUE (copy.loadFileAsData (kept));
        EXPECT_EQ (kept.toString().toStdString(), sample.bytes);
    }
    global::getAppDataDir().deleteRecursively();
}

TEST (SettingsFileGuard, AReadableFileIsLeftAsItIs)
{
    const auto dir = global::getAppDataDir();
    dir.deleteRecursively();
    {
        juce::PropertiesFile stored (settingsFileOptions());
        stored.setValue ("zoom", "150");
        ASSERT_TRUE (stored.save());
    }

    juce::PropertiesFile settings (readableSettingsFileOptions());
    EXPECT_EQ (settingsValues::readZoom (settings), 150);
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFiles), 1);
    dir.deleteRecursively();
}

// Found by fuzzing: JUCE parses the file's own bytes, so bytes that are not
// UTF-8 made it read past the text; overlong forms, which JUCE's own check
// lets through, make a copy of the text write past its buffer.
TEST (SettingsFileGuard, BytesThatAreNotUtf8AreSetAside)
{
    const std::string samples[] {
        "<?xml \xAC" "ver" + std::string (200, '\xFF'),
        "<PROPERTIES><VALUE name=\"zoom\" val=\"1\xC1\xB0\"/></PROPERTIES>",
    };

    for (const auto& bytes : samples)
    {
        const auto dir = global::getAppDataDir();
        dir.deleteRecursively();
        ASSERT_TRUE (dir.createDirectory());
        const auto file = settingsFileOptions().getDefaultFile();
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));

        juce::PropertiesFile settings (readableSettingsFileOptions());
        EXPECT_EQ (settingsValues::readZoom (settings), settingsValues::defaultZoom) << bytes;
        EXPECT_FALSE (file.exists());
        EXPECT_TRUE (file.getSiblingFile (file.getFileName() + ".bak").existsAsFile());
        dir.deleteRecursively();
    }
}
