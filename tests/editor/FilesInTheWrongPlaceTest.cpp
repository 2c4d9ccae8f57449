#include "support/EditorFixture.h"
#include "support/EditorInFreshHome.h"
#include "FrameworkSettingsFile.h"

#include "editor/SettingsFile.h"
#include "editor/SettingsFileOptions.h"
#include "editor/SettingsValues.h"
#include "model/AtomicFile.h"
#include "model/FileBackup.h"

#include "TestSupport.h"

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// What a user (or another program) may leave where the program reads and
// writes: FIFOs, device links, symbolic links, files without permission,
// byte-order marks, leftovers of interrupted stores. None of it freezes the
// program, and none of the user's files is lost or silently replaced.

namespace
{
using testSupport::bytesOf;
using testSupport::modeOf;

bool isSpecial (const juce::File& file)
{
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && (S_ISFIFO (info.st_mode) || S_ISLNK (info.st_mode));
}

// What a hostile place holds instead of a file.
struct Place
{
    const char* name;
    bool fifo;
    const char* device;
};

const Place hostilePlaces[] {
    { "a FIFO", true, nullptr },
    { "a link to /dev/zero", false, "/dev/zero" },
    { "a link to /dev/urandom", false, "/dev/urandom" },
};

void makePlace (const Place& place, const juce::File& file)
{
    file.deleteFile();
    if (place.fifo)
        ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0644), 0);
    else
        ASSERT_EQ (::symlink (place.device, file.getFullPathName().toRawUTF8()), 0);
}

class FilesInTheWrongPlace : public testSupport::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        work = testSupport::temporaryHome().getChildFile ("wrong-place");
        work.deleteRecursively();
        ASSERT_TRUE (work.createDirectory());
    }

    void TearDown() override
    {
        editor.reset();
        work.deleteRecursively();
        testSupport::clearAppDataFolder();
    }

    juce::File settingsPath() const { return settingsFileOptions().getDefaultFile(); }

    testSupport::MidiBytesGuard midiBytes; // loadSettings sets them for the whole process
    juce::File work;
};
} // namespace

// A FIFO or a device where a file is expected is refused at once by every
// reader, so the program neither freezes on it nor reads until memory runs
// out, and nothing is written in its place.
TEST_F (FilesInTheWrongPlace, EveryReaderRefusesFifosAndDevicesAtOnce)
{
    loadLibrary();
    editor->setKit (editor->kitList[0].get());

    for (const auto& place : hostilePlaces)
    {
        SCOPED_TRACE (place.name);
        const auto deadline = testSupport::Deadline (3000, std::string ("the readers on ") + place.name);

        const auto dataFile = work.getChildFile ("Pelmoro_Data.xml");
        makePlace (place, dataFile);
        {
            DataModel model (dataFile);
            const auto result = model.loadDataFile();
            ASSERT_EQ (result.warnings.size(), 1u);
            EXPECT_TRUE (result.warnings[0].text.contains ("is not a regular file")) << result.warnings[0].text;
            EXPECT_FALSE (model.saveToFile()) << "nothing is written in place of it";
            EXPECT_TRUE (isSpecial (dataFile));
        }

        const auto mapFile = work.getChildFile ("Pelmoro_Midimap.xml");
        makePlace (place, mapFile);
        {
            MidiControl map (mapFile);
            EXPECT_EQ (map.midimapTree.getNumChildren(), 0);
            EXPECT_TRUE (map.readNotice.contains (mapFile.getFullPathName()));
            EXPECT_TRUE (map.readNotice.contains ("is not a regular file")) << map.readNotice;
            map.learnNote (1, 2);
            EXPECT_TRUE (isSpecial (mapFile));
        }

        const auto kitFile = work.getChildFile ("k.pelmkit");
        makePlace (place, kitFile);
        EXPECT_FALSE (editor->readKitFile (kitFile));
        EXPECT_EQ (ui->messages.back().title, "Error");
        EXPECT_TRUE (ui->messages.back().text.contains ("is not a regular file"));
        EXPECT_FALSE (editor->readInstrumentFile (editor->snareEdited, kitFile));
        EXPECT_TRUE (ui->messages.back().text.contains ("is not a regular file"));
        EXPECT_FALSE (editor->readDumpFile (kitFile));
        EXPECT_EQ (ui->messages.back().title, "Error");

        // The settings file is read as the editor is built: it is moved
        // aside, so the framework never opens it, and the user is told.
        makePlace (place, settingsPath());
        {
            SettingsFile settings;
            EXPECT_FALSE (settingsPath().exists() || settingsPath().isSymbolicLink());
            const auto notice = settings.takeNotice();
            EXPECT_TRUE (notice.contains ("moved aside")) << notice;
            EXPECT_TRUE (isSpecial (settingsPath().getSiblingFile ("Pelmoro.conf.bak")));
            EXPECT_EQ (settingsValues::readZoom (settings), settingsValues::defaultZoom);
        }
        settingsPath().getSiblingFile ("Pelmoro.conf.bak").deleteFile();
    }
}

// A library the user may not read is told as exactly that: it is not
// called invalid, no import is offered over it and no store replaces it,
// so the user's kits survive until the permission is put right.
TEST_F (FilesInTheWrongPlace, ADataFileWithoutReadPermissionIsToldSoAndNeverWritten)
{
    editor.reset();
    const auto dataFile = DataModel::defaultDataFile();
    ASSERT_TRUE (dataFile.replaceWithText ("<dozuzozizid><kits/></dozuzozizid>"));
    const auto before = bytesOf (dataFile);
    ASSERT_EQ (::chmod (dataFile.getFullPathName().toRawUTF8(), 0000), 0);

    makeEditor();
    editor->loadFromFile();

    ASSERT_FALSE (ui->messages.empty());
    EXPECT_EQ (ui->messages[0].title, "Error");
    EXPECT_EQ (ui->messages[0].text, DataModel::noPermissionWarning (dataFile));
    EXPECT_FALSE (ui->messages[0].text.contains ("xml data invalid"));
    EXPECT_TRUE (ui->questions.empty()) << "no import is offered over it";

    EXPECT_FALSE (editor->saveToFile());
    EXPECT_EQ (modeOf (dataFile), 0000);
    ::chmod (dataFile.getFullPathName().toRawUTF8(), 0644);
    EXPECT_EQ (bytesOf (dataFile), before);
}

// A library the user made read-only keeps its bytes and its mode through a
// store, and the error box says which file could not be written.
TEST_F (FilesInTheWrongPlace, AReadOnlyLibraryIsNotStoredIntoAndTheBoxNamesIt)
{
    loadLibrary();
    ASSERT_TRUE (editor->saveToFile());
    const auto before = bytesOf (editor->dataFile);
    ASSERT_EQ (::chmod (editor->dataFile.getFullPathName().toRawUTF8(), 0444), 0);

    editor->snareTuneSlider.setValue (91, juce::sendNotificationSync);
    editor->saveInstrument (editor->snareStrip, true);

    EXPECT_EQ (ui->messages.back().title, "Error");
    EXPECT_TRUE (ui->messages.back().text.contains (editor->dataFile.getFullPathName()));
    EXPECT_TRUE (ui->messages.back().text.contains ("The file is read-only."));
    EXPECT_EQ (modeOf (editor->dataFile), 0444);
    EXPECT_EQ (bytesOf (editor->dataFile), before);
    ::chmod (editor->dataFile.getFullPathName().toRawUTF8(), 0644);
}

// A library that is a link (into a synced folder, say) is stored into the
// link's target, and the link stays: the copy the user keeps elsewhere is
// the one that changes.
TEST_F (FilesInTheWrongPlace, ALinkedLibraryIsStoredIntoItsTarget)
{
    const auto synced = work.getChildFile ("Synced");
    ASSERT_TRUE (synced.createDirectory());
    const auto target = synced.getChildFile ("library.xml");
    const auto link = work.getChildFile ("Pelmoro_Data.xml");
    ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

    {
        DataModel model (link);
        model.loadFromFile();
        model.kitList[0]->name = "Linked";
        model.kitList[0]->save();
        ASSERT_TRUE (model.saveToFile());
    }

    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_TRUE (target.loadFileAsString().contains ("name=\"Linked\""));
    EXPECT_EQ (synced.getNumberOfChildFiles (juce::File::findFiles), 1);

    DataModel again (link);
    EXPECT_TRUE (again.loadFromFile().warnings.empty());
    EXPECT_EQ (again.kitList[0]->name, "Linked");
}

// A settings file the user may not read is told once and never written:
// its devices, channels and zoom are still there once the permission is
// put right.
TEST_F (FilesInTheWrongPlace, ASettingsFileWithoutReadPermissionIsNeverOverwrittenAndToldOnce)
{
    editor.reset();
    const auto file = settingsPath();
    ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                       "  <VALUE name=\"zoom\" val=\"150\"/>\n  <VALUE name=\"midiOutDeviceId\" val=\"out-1\"/>\n"
                                       "</PROPERTIES>\n"));
    const auto before = bytesOf (file);
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0000), 0);

    makeEditor();
    editor->loadSettings();
    editor->loadSettings(); // as after the settings dialog: no second box

    ASSERT_EQ (ui->messages.size(), 1u);
    EXPECT_EQ (ui->messages[0].title, "Error");
    EXPECT_TRUE (ui->messages[0].text.contains (file.getFullPathName()));
    EXPECT_TRUE (ui->messages[0].text.contains ("no permission to read")) << ui->messages[0].text;
    EXPECT_TRUE (editor->settingsFile.isLeftAlone());

    editor->setKit (editor->kitList[3].get()); // writes the kit selection
    EXPECT_FALSE (editor->settingsFile.save());
    editor.reset();

    EXPECT_EQ (modeOf (file), 0000);
    ::chmod (file.getFullPathName().toRawUTF8(), 0644);
    EXPECT_EQ (bytesOf (file), before);
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "Pelmoro.conf*"), 1);
}

// A map or settings file that cannot be read is set aside, and the user is
// told once where the copy lies, so a hand-edited file is not lost unseen.
TEST_F (FilesInTheWrongPlace, AnUnreadableMapOrSettingsFileIsToldOnceWithTheCopysPath)
{
    editor.reset();
    const auto mapFile = global::getAppDataDir().getChildFile ("Pelmoro_Midimap.xml");
    ASSERT_TRUE (mapFile.replaceWithText ("<midimap><kick>"));
    ASSERT_TRUE (settingsPath().replaceWithText ("not settings at all"));

    makeEditor();
    editor->loadSettings();
    editor->loadFromFile();
    editor->loadSettings();

    const auto mapCopy = mapFile.getSiblingFile ("Pelmoro_Midimap.xml.bak");
    const auto settingsCopy = settingsPath().getSiblingFile ("Pelmoro.conf.bak");
    EXPECT_EQ (mapCopy.loadFileAsString(), "<midimap><kick>");
    EXPECT_EQ (settingsCopy.loadFileAsString(), "not settings at all");

    int mapBoxes = 0, settingsBoxes = 0;
    for (const auto& message : ui->messages)
    {
        mapBoxes += message.text.contains (mapCopy.getFullPathName());
        settingsBoxes += message.text.contains (settingsCopy.getFullPathName());
    }
    EXPECT_EQ (mapBoxes, 1);
    EXPECT_EQ (settingsBoxes, 1);
}

// Files saved by editors that put a byte order mark first read like any
// other: the settings, the map, kits and instruments.
TEST_F (FilesInTheWrongPlace, AByteOrderMarkIsAcceptedByEveryReader)
{
    const juce::String mark = juce::CharPointer_UTF8 ("\xef\xbb\xbf");
    auto write = [] (const juce::File& file, const juce::String& text) {
        const auto utf8 = text.toStdString();
        ASSERT_TRUE (file.replaceWithData (utf8.data(), utf8.size()));
    };

    editor.reset();
    write (settingsPath(), mark + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES><VALUE name=\"zoom\" val=\"150\"/></PROPERTIES>");
    write (global::getAppDataDir().getChildFile ("Pelmoro_Midimap.xml"), mark + "<midimap><kick><tune cc=\"3\"/></kick></midimap>");
    makeEditor();
    EXPECT_EQ (settingsValues::readZoom (editor->settingsFile), 150);
    EXPECT_EQ (editor->midiControl->getMappedCC (dataNodeIDs::kick, instruments::propIDs::tune), 3);
    EXPECT_TRUE (editor->settingsFile.takeNotice().isEmpty());
    EXPECT_TRUE (editor->midiControl->readNotice.isEmpty());

    loadLibrary();
    editor->setKit (editor->kitList[2].get());
    const auto instrument = work.getChildFile ("s.pelmsnare");
    write (instrument, mark + "<snare tune=\"42\"/>");
    ASSERT_TRUE (editor->readInstrumentFile (editor->snareEdited, instrument));
    EXPECT_EQ (editor->snareEdited.getTune(), 42);

    const auto kit = work.getChildFile ("k.pelmkit");
    write (kit, mark + "<kit name=\"Marked\"><snare tune=\"43\"/></kit>");
    ASSERT_TRUE (editor->readKitFile (kit));
    EXPECT_EQ (editor->currentKit->name, "Marked");
    EXPECT_EQ (editor->userVariations[1][2]->getParameter (0), 43);
}

// An export named without its extension gets it, so the import's chooser,
// which shows only that extension, finds the file again.
TEST_F (FilesInTheWrongPlace, ExportsGetTheirExtensionWhenTheNameLacksIt)
{
    loadLibrary();
    editor->setKit (editor->kitList[1].get());

    ASSERT_TRUE (editor->writeKitFile (work.getChildFile ("mine")));
    ASSERT_TRUE (editor->writeInstrumentFile (editor->snareEdited, work.getChildFile ("my snare")));
    ASSERT_TRUE (editor->writeMidnamFile (work.getChildFile ("names")));
    ASSERT_TRUE (editor->writeKitFile (work.getChildFile ("kept.PELMKIT")));

    EXPECT_TRUE (work.getChildFile ("mine.pelmkit").existsAsFile());
    EXPECT_TRUE (work.getChildFile ("my snare.pelmsnare").existsAsFile());
    EXPECT_TRUE (work.getChildFile ("names.midnam").existsAsFile());
    EXPECT_TRUE (work.getChildFile ("kept.PELMKIT").existsAsFile());
    EXPECT_EQ (work.getNumberOfChildFiles (juce::File::findFiles), 4);
}

// The half-written temporaries of stores cut short (a crash, a power cut)
// go at the next start, and the user's own files beside them stay.
TEST_F (FilesInTheWrongPlace, StaleTemporariesOfInterruptedStoresGoAtStartUp)
{
    const auto folder = global::getAppDataDir();
    const auto stale = { "Pelmoro_Data_temp5e1f00aa.xml", "Pelmoro_Midimap_temp1.xml", "Pelmoro_temp0badc0de.conf" };
    const auto others = { "Pelmoro_Data.xml.bak", "notes.txt", "Pelmoro_Data_temp_mine.xml" };
    ASSERT_TRUE (testSupport::writeOldFiles (folder, stale, "<dozuzozizid><instr", juce::RelativeTime::days (3)));
    ASSERT_TRUE (testSupport::writeOldFiles (folder, others, "the user's", juce::RelativeTime::days (3)));

    editor->loadFromFile();

    for (const auto* name : stale)
        EXPECT_FALSE (folder.getChildFile (name).exists()) << name;
    for (const auto* name : others)
        EXPECT_EQ (folder.getChildFile (name).loadFileAsString(), "the user's") << name;
}

// Every file the program writes goes through the one writer: with its
// rename failing, none of them changes, and each failure is reported.
TEST_F (FilesInTheWrongPlace, EveryFileIsWrittenThroughTheOneWriter)
{
    loadLibrary();
    editor->setKit (editor->kitList[1].get());
    ASSERT_TRUE (editor->saveToFile());
    ASSERT_TRUE (editor->settingsFile.save());
    editor->midiControl->learnNote (60, 36);

    const auto kitFile = work.getChildFile ("k.pelmkit");
    const auto instrumentFile = work.getChildFile ("s.pelmsnare");
    const auto midnamFile = work.getChildFile ("n.midnam");
    const juce::File files[] { editor->dataFile, editor->settingsFile.getFile(), editor->midiControl->midimapFile,
                               kitFile, instrumentFile, midnamFile };
    for (const auto& file : { kitFile, instrumentFile, midnamFile })
        ASSERT_TRUE (file.replaceWithText ("an earlier export"));

    std::vector<juce::MemoryBlock> before;
    for (const auto& file : files)
        before.push_back (bytesOf (file));

    struct RenameFails : atomicFile::SystemCalls
    {
        int renames = 0;
        int rename (const char*, const char*) override
        {
            ++renames;
            errno = EIO;
            return -1;
        }
    } calls;
    atomicFile::setSystemCalls (&calls);

    // Each row changes what its file would hold, so a write past the writer
    // would show in the bytes, and each tries exactly one rename.
    struct Row
    {
        const char* file;
        std::function<void()> write;
    };

    const Row rows[] {
        { "data file", [this] {
             editor->currentKit->tree.setProperty (kits::propIDs::name, "Other", nullptr);
             EXPECT_FALSE (editor->saveToFile());
         } },
        { "settings file", [this] {
             editor->settingsFile.setValue (ConfigPropertyNames::zoom, settingsValues::readZoom (editor->settingsFile) + 50);
             EXPECT_FALSE (editor->settingsFile.save());
         } },
        { "MIDI map", [this] { editor->midiControl->learnNote (61, 37); } },
        { "kit", [this, kitFile] { EXPECT_FALSE (editor->writeKitFile (kitFile)); } },
        { "instrument", [this, instrumentFile] { EXPECT_FALSE (editor->writeInstrumentFile (editor->snareEdited, instrumentFile)); } },
        { "patch names", [this, midnamFile] { EXPECT_FALSE (editor->writeMidnamFile (midnamFile)); } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.file);
        const auto renamesBefore = calls.renames;
        row.write();
        EXPECT_EQ (calls.renames, renamesBefore + 1) << "a write was tried";
    }
    EXPECT_EQ (editor->currentKit->tree.getProperty (kits::propIDs::name).toString(), "Other") << "the library changed";

    atomicFile::setSystemCalls (nullptr);
    EXPECT_EQ (calls.renames, 6);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (bytesOf (files[i]), before[i]) << files[i].getFullPathName();
    EXPECT_EQ (work.getNumberOfChildFiles (juce::File::findFiles), 3) << "no temporary file is left";
    editor->settingsFile.setNeedsToBeSaved (false);
}
