/*
 * Checks what building and taking down the editor does to the disk, to the in-memory model and to
 * MIDI devices, and where and in what form settings are stored. Each test that touches files
 * empties the application data folder first and again at the end, so every test starts from a
 * first run and leaves nothing for the next one. The disk tests list every file under HOME before
 * and after, or compare bytes and modification times, so any file the editor creates or rewrites
 * becomes visible. The destruction test installs a fake device provider and a fake UI before
 * loading settings, and reads the provider's log to see the order in which devices close.
 */
#include "support/EditorInFreshHome.h"
#include "FrameworkSettingsFile.h"

#include "editor/SettingsFileOptions.h"
#include "midi/DeviceMessages.h"

#include <gtest/gtest.h>

#include <thread>

using testSupport::EditorInFreshHome;

namespace
{
// Every file check below is scoped to this directory, as the platform reports it.
juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

// Every file under HOME with its size, by path.
std::map<juce::String, juce::int64> filesUnderHome()
{
    // Keyed by full path so the files that existed before can be subtracted by key, leaving only
    // new ones; the size lets the expected empty data file be told from a non-empty one.
    std::map<juce::String, juce::int64> files;
    // Recursive and files only, so a directory created with nothing in it never shows up here; the
    // documents folder is checked separately for that reason.
    for (const auto& entry : juce::RangedDirectoryIterator (home(), true, "*", juce::File::findFiles))
        files[entry.getFile().getFullPathName()] = entry.getFileSize();
    return files;
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    // Whole file contents, so a change in whitespace, line endings or comments counts as a
    // difference.
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}
} // namespace

// First run: the data file appears empty and the map file appears, both in
// the application data folder under HOME, and no other file anywhere.
TEST (EditorConstruction, FreshHomeGetsAnEmptyDataFileAndTheMapFileOnly)
{
    // Emptied before the snapshot so the editor sees no existing data or map file, as on a first
    // run.
    testSupport::emptyAppDataDir();
    const auto before = filesUnderHome();

    const auto appData = global::getAppDataDir();
    // If the folder lay outside HOME, the before/after walk could not see the files the editor
    // writes there.
    ASSERT_TRUE (appData.isAChildOf (home()));
    {
        // Scoped so the destructor has run before the files are listed again.
        MainComponent editor;
        editor.stopTimer();
        EXPECT_EQ (editor.dataFile, appData.getChildFile ("Pelmoro_Data.xml"));
        EXPECT_EQ (editor.settingsFile.getFile(), appData.getChildFile ("Pelmoro.conf"));
        EXPECT_TRUE (juce::File (editor.documentsDir).isAChildOf (home()));
        EXPECT_EQ (editor.instrumentsDir, editor.documentsDir + "/instruments");
        EXPECT_EQ (editor.kitsDir, editor.documentsDir + "/kits");
        // The documents folder is only named at construction, not created.
        EXPECT_FALSE (juce::File (editor.documentsDir).exists());
    }

    auto after = filesUnderHome();
    // Removing every path that existed before leaves only what construction and destruction
    // created.
    for (const auto& [path, size] : before)
        after.erase (path);

    // The map file's size is read from disk, so only its presence is fixed here; the data file
    // must be exactly zero bytes.
    const std::map<juce::String, juce::int64> expected {
        { appData.getChildFile ("Pelmoro_Data.xml").getFullPathName(), 0 },
        { appData.getChildFile ("Pelmoro_Midimap.xml").getFullPathName(), appData.getChildFile ("Pelmoro_Midimap.xml").getSize() },
    };
    EXPECT_EQ (after, expected);
    testSupport::emptyAppDataDir();
}

// Construction and destruction leave existing files as they are, byte for byte.
TEST (EditorConstruction, ExistingFilesStayByteIdentical)
{
    testSupport::emptyAppDataDir();
    const auto appData = global::getAppDataDir();
    // The folder must exist before replaceWithText can write the two files into it.
    ASSERT_TRUE (appData.createDirectory());
    const auto dataFile = appData.getChildFile ("Pelmoro_Data.xml");
    const auto mapFile = appData.getChildFile ("Pelmoro_Midimap.xml");
    // A declaration, a comment, uneven spacing and a CRLF ending make any parse-and-rewrite of the
    // file change its bytes.
    ASSERT_TRUE (dataFile.replaceWithText ("<?xml version=\"1.0\"?>\n<dozuzozizid>  <!-- kept --> <kits/></dozuzozizid>\r\n"));
    ASSERT_TRUE (mapFile.replaceWithText ("<midimap><kick/></midimap>"));
    const auto oldTime = juce::Time (2020, 1, 1, 0, 0);
    // A fixed old time catches a rewrite that happens to produce identical bytes.
    dataFile.setLastModificationTime (oldTime);
    const auto dataBefore = bytesOf (dataFile);
    const auto mapBefore = bytesOf (mapFile);

    {
        MainComponent editor;
        editor.stopTimer();
    }

    EXPECT_EQ (bytesOf (dataFile), dataBefore);
    EXPECT_EQ (bytesOf (mapFile), mapBefore);
    EXPECT_EQ (dataFile.getLastModificationTime(), oldTime);
    testSupport::emptyAppDataDir();
}

// The model: ten user lists of 256 and ten factory lists of 100 variations
// in kit-slot order, and 768 user kits over the very same user objects.
TEST (EditorConstruction, BuildsTheModelInKitSlotOrder)
{
    EditorInFreshHome fixture;
    auto& editor = *fixture.editor;

    // Voice names in kit-slot order; index v selects the same voice in both variation lists and in
    // voiceStrips.
    const juce::Identifier voices[] { "kick", "snare", "tomLo", "tomHi", "hiHat", "clap", "rimshot", "crash", "ride", "lfo" };
    const auto strips = editor.voiceStrips();
    for (int v = 0; v < MainComponent::numVoices; ++v)
    {
        SCOPED_TRACE (voices[v].toString());
        const auto& user = editor.userVariations[(size_t) v];
        const auto& factory = editor.romVariations[(size_t) v];
        ASSERT_EQ (user.size(), 256u);
        ASSERT_EQ (factory.size(), 100u);
        for (size_t n = 0; n < user.size(); ++n)
        {
            EXPECT_EQ (user[n]->nodeType, voices[v]);
            // Position in the list, the variation field and the tree's variation property all
            // agree, from 0 up to 255.
            EXPECT_EQ (user[n]->variation, n);
            EXPECT_FALSE (user[n]->readOnly);
            EXPECT_EQ ((int) user[n]->tree.getProperty (instruments::propIDs::variation), (int) n);
        }
        for (size_t n = 0; n < factory.size(); ++n)
        {
            EXPECT_EQ (factory[n]->nodeType, voices[v]);
            EXPECT_EQ (factory[n]->variation, n);
            EXPECT_TRUE (factory[n]->readOnly);
        }
        // The strip points at the editor's own user list, so an edit made through the strip is
        // seen by every kit.
        EXPECT_EQ (strips[(size_t) v]->variations, &user);
    }

    ASSERT_EQ (editor.kitList.size(), 768u);
    for (size_t k = 0; k < editor.kitList.size(); ++k)
    {
        const auto& kit = *editor.kitList[k];
        // Kit numbers run 0 to 255 inside each bank: index 300 is 1 × 256 + 44, so bank 1, kit 44.
        EXPECT_EQ (kit.getIndex(), (int) k);
        EXPECT_FALSE (kit.readOnly);
        EXPECT_FALSE (kit.isDirty());
        for (int v = 0; v < MainComponent::numVoices; ++v)
        {
            // At construction every voice of a kit selects the variation numbered like the kit, so
            // kits 44, 300 and 556 (banks 0, 1 and 2) all select variation 44.
            EXPECT_EQ (kit.variationNumbers[(size_t) v], kit.kitNo);
            EXPECT_EQ (kit.variationLists[(size_t) v], &editor.userVariations[(size_t) v]);
        }
    }
    EXPECT_EQ (editor.kitList[300]->bank, 1);
    EXPECT_EQ (editor.kitList[300]->kitNo, 44);
    EXPECT_EQ (editor.kitList[300]->name, "Kit 1/44");
    EXPECT_EQ (editor.kitList[0]->name, "Kit 0/0");
    EXPECT_EQ (editor.kitList[767]->name, "Kit2/255");

    // A change to a user variation shows through every kit that selects it.
    editor.userVariations[0][44]->setParameter (0, 99);
    // All three kits reach the one object changed above through their own list pointer and number,
    // so each reads 99.
    for (const auto* kit : { editor.kitList[44].get(), editor.kitList[300].get(), editor.kitList[556].get() })
        EXPECT_EQ ((*kit->variationLists[0])[kit->variationNumbers[0]]->getParameter (0), 99);

    // Before settings load there is no current kit, no data tree, nothing queued and no open
    // device.
    EXPECT_EQ (editor.currentKit, nullptr);
    EXPECT_FALSE (editor.dataTree.isValid());
    EXPECT_TRUE (editor.sysExQueue.empty());
    EXPECT_EQ (editor.midiOutput, nullptr);
    EXPECT_EQ (editor.midiInput, nullptr);
    EXPECT_TRUE (editor.midiStatusLabel.getText().isEmpty());
    EXPECT_EQ (editor.versionLabel.getText(), "Version 1.2.6");
}

// Taking the editor down sends nothing of what is queued, writes no data or
// map file, closes the input before the output, and lets no input callback
// run once the input is gone.
TEST (EditorDestruction, SendsNothingWritesNothingAndClosesTheInputFirst)
{
    testSupport::MidiBytesGuard midiBytes;
    testSupport::FakeMidiDeviceProvider devices;
    testSupport::ScopedMidiDeviceProvider installed (devices);
    // The ids match the ones written into the settings below, so loadSettings opens both fake
    // devices.
    devices.addOutput ("Drum Out", "out-1");
    devices.addInput ("Keys", "in-1");

    testSupport::emptyAppDataDir();
    auto editor = std::make_unique<MainComponent>();
    editor->stopTimer();
    testSupport::FakeEditorUi::installIn (*editor);
    editor->settingsFile.setValue (ConfigPropertyNames::midiOutDeviceId, "out-1");
    editor->settingsFile.setValue (ConfigPropertyNames::midiInDeviceId, "in-1");
    // Opens the devices by the ids just written to the settings file.
    editor->loadSettings();
    ASSERT_NE (editor->midiInput, nullptr);

    const auto dataFile = editor->dataFile;
    const auto mapFile = global::getAppDataDir().getChildFile ("Pelmoro_Midimap.xml");
    const auto oldTime = juce::Time (2020, 1, 1, 0, 0);
    // Old times on both files catch any write made during destruction, even one that leaves the
    // size unchanged.
    ASSERT_TRUE (dataFile.setLastModificationTime (oldTime));
    ASSERT_TRUE (mapFile.setLastModificationTime (oldTime));

    // A whole variation message plus a controller message are queued, so destruction has something
    // it could flush.
    deviceMessages::addDataToSysExQueue (*editor->userVariations[0][0], editor->sysExQueue);
    editor->sysExQueue.push (juce::MidiMessage::controllerEvent (1, 32, 0));

    auto input = devices.lastInput ("in-1");
    auto output = devices.lastOutput ("out-1");
    ASSERT_NE (output, nullptr);

    std::atomic<bool> playing { true };
    // Delivers controller messages without pause until stopped, so input callbacks are running at
    // the moment the editor is destroyed.
    std::thread keyboard ([&] {
        while (playing)
            input->deliver (juce::MidiMessage::controllerEvent (1, 7, 1));
    });
    // Waits for the first delivery so the input is known to be live before destruction starts.
    while (input->delivered == 0)
        std::this_thread::yield();

    // Cleared so the log holds only what destruction does.
    devices.log->clear();
    editor.reset();
    // The thread keeps calling deliver until it is stopped, so this count must not grow once the
    // input is closed.
    const int deliveredAtEnd = input->delivered;
    playing = false;
    keyboard.join();

    // The input must be destroyed before the output.
    EXPECT_EQ (devices.log->lines(), (juce::StringArray { "destroy input in-1", "destroy output out-1" }));
    EXPECT_EQ (output->count(), 0u);
    EXPECT_EQ (input->delivered.load(), deliveredAtEnd);
    EXPECT_TRUE (input->isClosed());
    // Still zero bytes: created empty at construction and left unwritten at destruction.
    EXPECT_EQ (dataFile.getSize(), 0);
    EXPECT_EQ (dataFile.getLastModificationTime(), oldTime);
    EXPECT_EQ (mapFile.getLastModificationTime(), oldTime);
    testSupport::emptyAppDataDir();
}

// The settings file lies in the application data folder as "Pelmoro.conf",
// XML with the keys named as they are.
TEST (SettingsFile, PlaceFormatAndKeys)
{
    testSupport::emptyAppDataDir();
    // Opened from the options alone, not from an editor, so the file's place follows from
    // settingsFileOptions.
    juce::PropertiesFile settings (settingsFileOptions());
    const auto file = global::getAppDataDir().getChildFile ("Pelmoro.conf");
    EXPECT_EQ (settings.getFile(), file);

    const juce::String keys[] { ConfigPropertyNames::midiOutDeviceName, ConfigPropertyNames::midiOutDeviceId,
                                ConfigPropertyNames::midiOutChannel,    ConfigPropertyNames::midiInDeviceName,
                                ConfigPropertyNames::midiInDeviceId,    ConfigPropertyNames::midiInChannel,
                                ConfigPropertyNames::midiInMap,         ConfigPropertyNames::zoom,
                                ConfigPropertyNames::selectedKitBank,   ConfigPropertyNames::selectedKitNo };
    const char* names[] { "midiOutDeviceName", "midiOutDeviceId", "midiOutChannel", "midiInDeviceName", "midiInDeviceId",
                          "midiInChannel", "midiInMap", "zoom", "selectedKitBank", "selectedKitNo" };
    for (size_t i = 0; i < std::size (keys); ++i)
    {
        EXPECT_EQ (keys[i], names[i]);
        // Value i stored under key i, so each value read back identifies the key it came from.
        settings.setValue (keys[i], juce::String ((int) i));
    }
    settings.setValue ("ZOOM", "999"); // key names are case-sensitive
    ASSERT_TRUE (settings.save());

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    // Saved as the properties file's XML form: a PROPERTIES root whose children carry name and val
    // attributes.
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");
    for (size_t i = 0; i < std::size (keys); ++i)
    {
        auto* value = xml->getChildByAttribute ("name", names[i]);
        ASSERT_NE (value, nullptr) << names[i];
        EXPECT_EQ (value->getStringAttribute ("val"), juce::String ((int) i));
    }

    // A new instance re-reads the saved file; zoom is key 7, so it reads "7", while the upper-case
    // key keeps its own value.
    juce::PropertiesFile reread (settingsFileOptions());
    EXPECT_EQ (reread.getValue (ConfigPropertyNames::zoom), "7");
    EXPECT_EQ (reread.getValue ("ZOOM"), "999");
    EXPECT_EQ (reread.getIntValue (ConfigPropertyNames::zoom), 7);
    testSupport::emptyAppDataDir();
}
