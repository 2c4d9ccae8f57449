/*
 * Starting the editor, or a SettingsFile on its own, over a settings file the program will not
 * accept must fall back to the defaults, tell the user once, and then either move the file aside
 * as a ".bak" copy or leave it untouched. The fixture gives each test an existing, empty app data
 * folder and fake MIDI devices. It starts the MainComponent under a deadline, installs a fake UI
 * to catch what is told, and loads the settings twice. The normal-user cases run startOver as that
 * user, collect its failures as text, and then check that the file's mode and bytes are unchanged
 * and that nothing was created beside it.
 */
#include "support/EditorInFreshHome.h"

#include "editor/SettingsFile.h"
#include "editor/SettingsFileOptions.h"
#include "editor/SettingsValues.h"
#include "AsNormalUser.h"
#include "HostileInput.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// A settings file the program does not accept never reaches the framework's
// parser: a FIFO would freeze the start while the library is locked (so every
// later start says "already running"), and deep nesting crashes it. The
// editor starts from the defaults within moments and says so once; what the
// user had is kept.

namespace
{
using testSupport::bytesOf;
using testSupport::modeOf;

constexpr int savedOnlyWhenAsked = -1;
// The channel of 10 differs from the outChannel of 1 that hasDefaults requires, so a file that had
// been read would fail that check.
const char* const goodSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                 "  <VALUE name=\"zoom\" val=\"150\"/>\n  <VALUE name=\"midiOutChannel\" val=\"10\"/>\n"
                                 "</PROPERTIES>\n";

// lstat does not follow a symlink, so this is true only for a FIFO at the path itself.
bool isFifo (const juce::File& file)
{
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode);
}

// True only when the set holds no property at all and every value derived from it is still its
// fallback.
bool hasDefaults (juce::PropertySet& settings)
{
    const auto bytes = settingsValues::readMidiBytes (settings);
    return settings.getAllProperties().size() == 0 && settingsValues::readZoom (settings) == settingsValues::defaultZoom
           && bytes.outChannel == 1 && bytes.inChannel == 0 && bytes.inMap == 0;
}

// ASSERT_TRUE in a void helper returns only from the helper, so the calling test goes on after a
// failed write.
void writeBytes (const juce::File& file, const std::string& bytes)
{
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
}

// The whole editor started over what lies at the settings file's place.
class EditorStartingOverASettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testSupport::emptyAppDataDir();
        ASSERT_TRUE (global::getAppDataDir().createDirectory());
    }

    void TearDown() override
    {
        // The editor goes first, so that any save it makes on its way out happens before the
        // folder is emptied.
        editor.reset();
        testSupport::emptyAppDataDir();
    }

    void startEditor (const std::string& what)
    {
        {
            // Only construction is timed, because a start that blocks on the settings file must
            // fail the test rather than hang it.
            const testSupport::Deadline deadline (10000, "starting the editor over " + what);
            editor = std::make_unique<MainComponent>();
        }
        editor->stopTimer();
        // The fake UI is installed before loadSettings, so the notice from reading the file lands
        // in ui->messages.
        ui = &testSupport::FakeEditorUi::installIn (*editor);
        editor->loadSettings();
        editor->loadSettings(); // as after the settings dialog: no second box
    }

    juce::File file = settingsFileLocation();
    testSupport::MidiBytesGuard midiBytes;
    testSupport::FakeMidiDeviceProvider devices;
    testSupport::ScopedMidiDeviceProvider installedDevices { devices };
    std::unique_ptr<MainComponent> editor;
    testSupport::FakeEditorUi* ui = nullptr;
};
} // namespace

TEST_F (EditorStartingOverASettingsFile, AFifoIsMovedAsideAndTheStartGoesOn)
{
    // No process ever opens this FIFO for writing, so a plain read of the settings file would
    // block.
    ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0644), 0);
    startEditor ("a FIFO");

    ASSERT_EQ (ui->messages.size(), 1u);
    EXPECT_EQ (ui->messages[0].title, "Error");
    EXPECT_TRUE (ui->messages[0].text.contains ("is not a regular file")) << ui->messages[0].text;
    EXPECT_TRUE (hasDefaults (editor->settingsFile));
    EXPECT_TRUE (isFifo (file.getSiblingFile ("Pelmoro.conf.bak"))) << "the FIFO itself is kept";
}

TEST_F (EditorStartingOverASettingsFile, DeepNestingIsKeptAsACopyAndTheStartGoesOn)
{
    // The size check ensures at least three bytes per level, so all 300000 levels were written
    // out.
    const auto bytes = hostileInput::nested ("PROPERTIES", 300000);
    ASSERT_GT (bytes.size(), 900000u);
    writeBytes (file, bytes);
    startEditor ("300,000 nested elements");

    ASSERT_EQ (ui->messages.size(), 1u);
    EXPECT_EQ (ui->messages[0].title, "Error");
    const auto copy = file.getSiblingFile ("Pelmoro.conf.bak");
    EXPECT_TRUE (ui->messages[0].text.contains (copy.getFullPathName())) << ui->messages[0].text;
    EXPECT_TRUE (hasDefaults (editor->settingsFile));
    EXPECT_EQ (bytesOf (copy).toString().toStdString(), bytes);
}

TEST_F (EditorStartingOverASettingsFile, AFileWithoutReadPermissionIsLeftAsItIs)
{
    writeBytes (file, goodSettings);
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0000), 0);
    startEditor ("a file of mode 000");

    ASSERT_EQ (ui->messages.size(), 1u);
    EXPECT_TRUE (ui->messages[0].text.contains ("no permission to read")) << ui->messages[0].text;
    // The mode-000 file is treated as unreadable even when the test runs with the privilege to
    // read it.
    EXPECT_TRUE (hasDefaults (editor->settingsFile)) << "not even root reads it";

    editor->settingsFile.setValue (ConfigPropertyNames::zoom, 75);
    // The file is left alone, so a save is refused. Matching only one "Pelmoro.conf*" file below
    // shows that no copy or temporary file was left beside it.
    EXPECT_FALSE (editor->settingsFile.save());
    editor.reset();

    EXPECT_EQ (modeOf (file), 0000);
    ::chmod (file.getFullPathName().toRawUTF8(), 0644);
    // The bytes can be compared only after the mode is restored, which happens on the line above.
    EXPECT_EQ (bytesOf (file).toString(), goodSettings);
    EXPECT_EQ (global::getAppDataDir().getNumberOfChildFiles (juce::File::findFiles, "Pelmoro.conf*"), 1);
}

//==============================================================================
// As a normal user: what cannot be read, and a bad file that cannot be set
// aside because its folder cannot be written. Each is left exactly as it is.
namespace
{
struct NormalUserCase
{
    const char* what;
    std::string bytes;
    bool fifo;
    // Both modes are applied after ownership passes to the normal user. A folder mode of 0555
    // stops the bad file from being renamed aside.
    int fileMode, folderMode;
};

// Runs in the normal user's process and returns the failures it collected, which is empty when
// every expectation held.
std::string startOver (const juce::File& file)
{
    testSupport::Failures failures;
    SettingsFile settings (file, savedOnlyWhenAsked);
    const auto notice = settings.takeNotice();
    failures.expect (notice.contains (file.getFullPathName()), "the notice names the file: " + notice.toStdString());
    failures.expect (notice.contains ("left as it is"), "the notice says it is left alone: " + notice.toStdString());
    // A second takeNotice must return empty, since the notice is handed out only once.
    failures.expect (settings.takeNotice().isEmpty(), "the notice comes once");
    failures.expect (settings.isLeftAlone(), "the file is left alone");
    failures.expect (hasDefaults (settings), "the settings are the defaults");

    int told = 0;
    // The user was already told at start, so saves refused over a left-alone file must not call
    // onSaveFailure.
    settings.onSaveFailure = [&] (const juce::String&) { ++told; };
    settings.setValue (ConfigPropertyNames::zoom, 75);
    failures.expect (! settings.save() && ! settings.saveIfNeeded(), "nothing is saved over it");
    failures.expect (told == 0, "a save it refuses is not told again");
    return failures.text;
}
} // namespace

TEST (SettingsFileAsANormalUser, WhatCannotBeReadOrSetAsideIsLeftAsItIs)
{
    const NormalUserCase cases[] {
        { "no read permission", goodSettings, false, 0000, 0755 },
        { "deep nesting in a folder the user cannot write", hostileInput::nested ("PROPERTIES", 300000), false, 0644, 0555 },
        { "not XML in a folder the user cannot write", "not settings", false, 0644, 0555 },
        { "a FIFO in a folder the user cannot write", {}, true, 0644, 0555 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case gets a fresh folder that everyone can reach, so the normal user can get to the
        // file; the folder is removed at the end of the iteration.
        const auto folder = testSupport::makeFolderEveryoneReaches ("settings-user");
        ASSERT_TRUE (folder.isDirectory());
        const auto library = folder.getChildFile ("Pelmoro");
        ASSERT_TRUE (library.createDirectory());
        const auto file = library.getChildFile ("Pelmoro.conf");

        if (c.fifo)
            ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0644), 0);
        else
            writeBytes (file, c.bytes);
        ASSERT_TRUE (testSupport::giveToNormalUser (library));
        ASSERT_TRUE (testSupport::giveToNormalUser (file));
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), (mode_t) c.fileMode), 0);
        ASSERT_EQ (::chmod (library.getFullPathName().toRawUTF8(), (mode_t) c.folderMode), 0);

        EXPECT_EQ (testSupport::runAsNormalUser ([&] { return startOver (file); }), "");

        ::chmod (library.getFullPathName().toRawUTF8(), 0755);
        // An unchanged mode shows that nothing tried to chmod the file in order to read or replace
        // it.
        EXPECT_EQ (modeOf (file), c.fileMode);
        EXPECT_EQ (library.getNumberOfChildFiles (juce::File::findFiles), 1) << "nothing beside it";
        if (c.fifo)
            EXPECT_TRUE (isFifo (file));
        else
        {
            ::chmod (file.getFullPathName().toRawUTF8(), 0644);
            // The file's mode is restored on the line above, so it can be read to compare its
            // bytes.
            EXPECT_EQ (bytesOf (file).toString().toStdString(), c.bytes);
        }
        folder.deleteRecursively();
    }
}
