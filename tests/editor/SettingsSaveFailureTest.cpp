#include "support/EditorInFreshHome.h"

#include "editor/EditorUi.h"
#include "editor/SettingsFile.h"
#include "editor/SettingsFileOptions.h"
#include "AsNormalUser.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Settings that cannot be saved are told once: at start when the writer
// would refuse the file's place (a folder that cannot be written, a
// read-only file or disk), else at the first failed save (a full disk). Not
// on every later save while it keeps failing, nor at the end; a save that
// fails again after one succeeded is told again. The file stays as it was.

namespace
{
using testSupport::bytesOf;

constexpr int savedOnlyWhenAsked = -1;
const char* const goodSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                 "  <VALUE name=\"zoom\" val=\"150\"/>\n</PROPERTIES>\n";

bool writeGoodSettings (const juce::File& file)
{
    return file.replaceWithData (goodSettings, std::strlen (goodSettings));
}

// What the editor told, kept beyond its end (its last save runs then).
class ToldList final : public EditorUi
{
public:
    explicit ToldList (std::vector<juce::String>& toldTo) : told (toldTo) {}

    void ask (const EditorQuestion&, std::function<void (int)>) override {}
    void inform (juce::MessageBoxIconType, const juce::String& title, const juce::String& message) override
    {
        told.push_back (title + ": " + message);
    }
    void chooseFile (const EditorFileRequest&, std::function<void (const juce::File&)>) override {}
    void showMenu (const juce::PopupMenu&, std::function<void (int)>) override {}
    void openFolder (const juce::File&) override {}

private:
    std::vector<juce::String>& told;
};

// A tiny file system mounted over the application data folder, taken away
// at the end of the test whatever happened.
class MountedAppDataDir
{
public:
    MountedAppDataDir()
    {
        folder.deleteRecursively();
        folder.createDirectory();
        if (::geteuid() != 0)
            problem = "mounting a small tmpfs needs root";
        else if (::mount ("tmpfs", path(), "tmpfs", 0, "size=64k") != 0)
            problem = std::string ("tmpfs could not be mounted here: ") + std::strerror (errno);
    }

    ~MountedAppDataDir()
    {
        if (problem.empty())
            ::umount2 (path(), MNT_DETACH);
        folder.deleteRecursively();
    }

    bool remountReadOnly() const
    {
        return ::mount ("tmpfs", path(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    }

    // Writes until the disk is full; the filler file is returned.
    juce::File fill() const
    {
        const auto filler = folder.getChildFile ("other-program.bin");
        const int fd = ::open (filler.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const std::string block (512, 'f');
        while (fd >= 0 && ::write (fd, block.data(), block.size()) > 0)
        {
        }
        if (fd >= 0)
            ::close (fd);
        return filler;
    }

    const char* path() const { return folder.getFullPathName().toRawUTF8(); }

    const juce::File folder = global::getAppDataDir();
    std::string problem; // empty when mounted
};

class EditorSavingSettings : public ::testing::Test
{
protected:
    void TearDown() override
    {
        editor.reset();
        testSupport::emptyAppDataDir();
    }

    void startEditor()
    {
        editor = std::make_unique<MainComponent>();
        editor->stopTimer();
        editor->setUi (std::make_unique<ToldList> (told));
        editor->loadSettings();
    }

    // Changes a setting and saves it the ways the editor does: the save
    // timer's call, the settings dialog's, the editor's ticks.
    void changeAndSave (int times)
    {
        for (int i = 0; i < times; ++i)
        {
            editor->settingsFile.setValue (ConfigPropertyNames::zoom, 60 + i);
            EXPECT_FALSE (editor->settingsFile.saveIfNeeded());
            editor->timerCallback();
        }
    }

    int toldAboutSaving() const
    {
        int count = 0;
        for (const auto& message : told)
            count += message.startsWith ("Error: ") && message.contains (file.getFullPathName());
        return count;
    }

    juce::File file = settingsFileLocation();
    std::vector<juce::String> told;
    testSupport::MidiBytesGuard midiBytes;
    testSupport::FakeMidiDeviceProvider devices;
    testSupport::ScopedMidiDeviceProvider installedDevices { devices };
    std::unique_ptr<MainComponent> editor;
};
} // namespace

TEST_F (EditorSavingSettings, AReadOnlyFileIsToldAtStartAndNeverAgain)
{
    testSupport::emptyAppDataDir();
    ASSERT_TRUE (global::getAppDataDir().createDirectory());
    ASSERT_TRUE (writeGoodSettings (file));
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0444), 0);

    startEditor();
    ASSERT_EQ (told.size(), 1u);
    EXPECT_TRUE (told[0].contains ("The file is read-only.")) << told[0];

    changeAndSave (3);
    editor->loadSettings(); // as after the settings dialog
    editor.reset();         // the last save

    EXPECT_EQ (told.size(), 1u) << told.back();
    EXPECT_EQ (testSupport::modeOf (file), 0444);
    EXPECT_EQ (bytesOf (file).toString(), goodSettings);
}

TEST_F (EditorSavingSettings, AReadOnlyDiskIsToldAtStartAndNeverAgain)
{
    MountedAppDataDir disk;
    if (! disk.problem.empty())
        GTEST_SKIP() << disk.problem;
    ASSERT_TRUE (writeGoodSettings (file));
    ASSERT_TRUE (disk.remountReadOnly()) << std::strerror (errno);

    startEditor();
    ASSERT_EQ (told.size(), 1u);
    EXPECT_TRUE (told[0].contains ("read-only.")) << told[0]; // the writer names the file or the disk

    changeAndSave (3);
    editor.reset();

    EXPECT_EQ (told.size(), 1u) << told.back();
    EXPECT_EQ (bytesOf (file).toString(), goodSettings);
}

TEST_F (EditorSavingSettings, AFullDiskIsToldAtTheFailedSaveOnceUntilASaveSucceeds)
{
    MountedAppDataDir disk;
    if (! disk.problem.empty())
        GTEST_SKIP() << disk.problem;
    ASSERT_TRUE (writeGoodSettings (file));

    startEditor();
    EXPECT_EQ (told.size(), 0u) << "the place can be written";

    auto filler = disk.fill();
    changeAndSave (3);
    ASSERT_EQ (toldAboutSaving(), 1);
    EXPECT_TRUE (told[0].contains ("There is not enough space left on the disk.")) << told[0];
    EXPECT_EQ (bytesOf (file).toString(), goodSettings);

    // With room again the save works; full again, it is told again.
    filler.deleteFile();
    editor->settingsFile.setValue (ConfigPropertyNames::zoom, 80);
    EXPECT_TRUE (editor->settingsFile.saveIfNeeded());
    const auto saved = bytesOf (file);
    filler = disk.fill();
    changeAndSave (3);
    editor.reset();

    EXPECT_EQ (toldAboutSaving(), 2);
    EXPECT_EQ (told.size(), 2u);
    EXPECT_EQ (bytesOf (file), saved);
    filler.deleteFile();
}

//==============================================================================
// As a normal user: the file may be written but its folder may not, so the
// writer (which renames a new file into the folder) cannot save it.
namespace
{
std::string saveInAFolderThatCannotBeWritten (const juce::File& file)
{
    testSupport::Failures failures;
    {
        SettingsFile settings (file, savedOnlyWhenAsked);
        failures.expect (settings.getIntValue ("zoom") == 150, "the file is read");
        const auto notice = settings.takeNotice();
        failures.expect (notice.contains (file.getFullPathName()) && notice.contains ("no permission to write"),
                         "told at start: " + notice.toStdString());

        int told = 0;
        settings.onSaveFailure = [&] (const juce::String&) { ++told; };
        for (int i = 0; i < 3; ++i)
        {
            settings.setValue ("zoom", 60 + i);
            failures.expect (! settings.saveIfNeeded(), "the save fails");
        }
        failures.expect (told == 0, "told at start, so not at the saves");
    }
    {
        SettingsFile settings (file, savedOnlyWhenAsked); // the notice never taken
        juce::StringArray told;
        settings.onSaveFailure = [&] (const juce::String& message) { told.add (message); };
        for (int i = 0; i < 3; ++i)
        {
            settings.setValue ("zoom", 70 + i);
            failures.expect (! settings.save(), "the save fails");
        }
        failures.expect (told.size() == 1, "told once at the first failed save, not " + std::to_string (told.size()));
        failures.expect (told[0].contains ("no permission to write"), "with the writer's reason: " + told[0].toStdString());
    }
    return failures.text;
}
} // namespace

TEST (SettingsSavedAsANormalUser, AFolderThatCannotBeWrittenIsToldOnce)
{
    const auto folder = testSupport::makeFolderEveryoneReaches ("settings-save");
    ASSERT_TRUE (folder.isDirectory());
    const auto library = folder.getChildFile ("Pelmoro");
    ASSERT_TRUE (library.createDirectory());
    const auto file = library.getChildFile ("Pelmoro.conf");
    ASSERT_TRUE (writeGoodSettings (file));
    ASSERT_TRUE (testSupport::giveToNormalUser (library));
    ASSERT_TRUE (testSupport::giveToNormalUser (file));
    ASSERT_EQ (::chmod (library.getFullPathName().toRawUTF8(), 0555), 0);

    EXPECT_EQ (testSupport::runAsNormalUser ([&] { return saveInAFolderThatCannotBeWritten (file); }), "");

    ::chmod (library.getFullPathName().toRawUTF8(), 0755);
    EXPECT_EQ (bytesOf (file).toString(), goodSettings);
    EXPECT_EQ (library.getNumberOfChildFiles (juce::File::findFiles), 1);
    folder.deleteRecursively();
}
