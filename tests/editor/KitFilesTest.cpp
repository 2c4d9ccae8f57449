/*
 * Tests for the editor's kit files, instrument files and patch-name (.midnam) export, run through
 * MainComponent's menu operations. FakeEditorUi records each file request and message box, and
 * answerFile hands over the chosen file later, the way a non-modal chooser does. Each test starts
 * from a fresh library and an empty work folder. It then checks the exact bytes written, the
 * values stored or left pending, and the SysEx messages left in sysExQueue. The State snapshot and
 * unchangedSince let refusal tests prove that nothing was changed or sent.
 */
#include "editor/MainComponent.h"
#include "midi/DeviceMessages.h"
#include "model/AppDataDir.h"

#include "HostileInput.h"
#include "TestSupport.h"
#include "support/FakeEditorUi.h"

#include <gtest/gtest.h>

#include <vector>

// Kit files, instrument files and the patch-name export, driven through the
// editor's menu operations with a recording UI standing in for the choosers.

namespace
{
// The exact header the writer puts before the root element: a CRLF and then an empty line. Tests
// compare whole files against it byte for byte.
const juce::String xmlHeader { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n" };

class KitFilesTest : public ::testing::Test
{
protected:
    // Builds a fresh editor for each test: the fake UI is installed before the data model loads,
    // and the work folder is emptied and made again.
    void SetUp() override
    {
        // Deleting the app data folder makes loadFromFile start from a new library. Deleting the
        // documents subfolder means no folder or file an export made in an earlier run is still
        // there.
        global::getAppDataDir().deleteRecursively();
        juce::File (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)).getChildFile ("Pelmoro").deleteRecursively();

        editor = std::make_unique<MainComponent>();
        editor->stopTimer();
        ui = &testSupport::FakeEditorUi::installIn (*editor);
        editor->dataModel.loadFromFile();

        // Every fixture and every exported file goes under this folder, so the tests never touch
        // the user's own folders.
        work = testSupport::temporaryHome().getChildFile ("kit-files-work");
        work.deleteRecursively();
        work.createDirectory();
    }

    void TearDown() override
    {
        // The editor is destroyed before the folder its files live in is removed.
        editor.reset();
        work.deleteRecursively();
    }

    // Makes a kit current the way the kit table does; false when it did not.
    [[nodiscard]] bool selectKit (int kitIndex)
    {
        auto* kit = editor->kitList[(std::size_t) kitIndex].get();
        editor->setKit (kit);
        clearQueue();
        return editor->currentKit == kit;
    }

    void clearQueue()
    {
        // The queue has no clear call here, so it is drained one pop at a time.
        while (! editor->sysExQueue.empty())
            editor->sysExQueue.pop();
    }

    std::vector<juce::MidiMessage> queued() const
    {
        // Works on a copy so that reading does not drain the editor's queue. The vector keeps
        // front-to-back order, which is the order of sending.
        auto copy = editor->sysExQueue;
        std::vector<juce::MidiMessage> messages;
        for (; ! copy.empty(); copy.pop())
            messages.push_back (copy.front());
        return messages;
    }

    // With a null line-ending argument, replaceWithText writes the text exactly as given.
    // Malformed or oddly spaced fixtures therefore reach the readers unchanged.
    juce::File fixture (const juce::String& name, const juce::String& text) const
    {
        auto file = work.getChildFile (name);
        file.replaceWithText (text, false, false, nullptr);
        return file;
    }

    // The largest value and the step of the control showing each parameter.
    std::vector<std::pair<int, int>> controlRanges (int voice) const
    {
        auto* strip = editor->voiceStrips()[(std::size_t) voice];
        // A parameter with no control keeps the default of the full byte range with step 1. A
        // control that is not a slider is treated as a 0/1 switch.
        std::vector<std::pair<int, int>> ranges ((std::size_t) strip->editedInstrument->getParameterCount(), { 255, 1 });

        for (const auto& info : editor->getVoiceControls())
        {
            // Controls of other strips, and controls that are not bound to a parameter, are
            // skipped.
            if (info.voiceStrip != strip || info.paramIndex < 0)
                continue;
            if (auto* slider = dynamic_cast<juce::Slider*> (info.component))
                ranges[(std::size_t) info.paramIndex] = { (int) slider->getMaximum(), (int) slider->getInterval() };
            else
                ranges[(std::size_t) info.paramIndex] = { 1, 1 };
        }
        return ranges;
    }

    // Values every control can show, different for each seed.
    std::vector<std::uint8_t> someValues (int voice, int seed) const
    {
        const auto ranges = controlRanges (voice);
        std::vector<std::uint8_t> values;

        for (std::size_t i = 0; i < ranges.size(); ++i)
        {
            const auto [maximum, step] = ranges[i];
            // The control has maximum/step + 1 reachable positions. A position is picked from the
            // seed and index and multiplied by the step. Example: maximum 250 and step 10 give 26
            // positions; seed 1 and i 2 give (7 + 26 + 3) % 26 = 10, so the value is 100.
            values.push_back ((std::uint8_t) (((seed * 7 + (int) i * 13 + 3) % (maximum / step + 1)) * step));
        }

        // The kick's pitch instead comes from the semitone value list, picked by seed modulo 32,
        // so the value stays valid whichever scale the knob shows.
        if (voice == 0) // a pitch the knob reaches with the semitone scale on as well
            values[instruments::Kick::pitch] = (std::uint8_t) instruments::valueListKickPitchSemitone[(std::size_t) (seed % 32)];
        return values;
    }

    // Values are written by index, so the vector must not be longer than the instrument's
    // parameter count.
    static void setValues (instruments::Instrument& target, const std::vector<std::uint8_t>& values)
    {
        for (int i = 0; i < (int) values.size(); ++i)
            target.setParameter (i, values[(std::size_t) i]);
    }

    static std::vector<std::uint8_t> valuesOf (const instruments::Instrument& source)
    {
        std::vector<std::uint8_t> values;
        for (int i = 0; i < source.getParameterCount(); ++i)
            values.push_back (source.getParameter (i));
        return values;
    }

    // Falls back to a default MidiMessage when makeVariationMessage gives none, so callers always
    // have a message to compare.
    static juce::MidiMessage variationMessage (const instruments::Instrument& variation)
    {
        return deviceMessages::makeVariationMessage (variation).value_or (juce::MidiMessage());
    }

    // Sizes are compared first so that memcmp never reads past the shorter buffer. Timestamps are
    // not compared.
    static bool sameMessage (const juce::MidiMessage& a, const juce::MidiMessage& b)
    {
        return a.getRawDataSize() == b.getRawDataSize()
            && std::memcmp (a.getRawData(), b.getRawData(), (size_t) a.getRawDataSize()) == 0;
    }

    // Indexed by slot and variation number. The kit tests use the kit's own number, because kit
    // import needs each slot's variation number to equal the kit number.
    instruments::Instrument& userVariation (int voice, int number) const
    {
        return *editor->userVariations[(std::size_t) voice][(std::size_t) number];
    }

    // Everything an import could change: the library, the kit names, the
    // strips' working copies and the queue.
    struct State
    {
        juce::ValueTree library;
        juce::StringArray kitNames;
        std::vector<std::vector<std::uint8_t>> edited;
        std::size_t queued = 0;
    };

    State state() const
    {
        // createCopy makes a deep copy, so later changes to dataTree do not reach the snapshot.
        // Only the queue's size is kept, not its messages.
        State s { editor->dataTree.createCopy(), {}, {}, editor->sysExQueue.size() };
        for (const auto& kit : editor->kitList)
            s.kitNames.add (kit->name);
        for (auto* strip : editor->voiceStrips())
            s.edited.push_back (valuesOf (*strip->editedInstrument));
        return s;
    }

    bool unchangedSince (const State& before) const
    {
        const auto now = state();
        // The snapshot counts as unchanged only if all four parts match. isEquivalentTo compares
        // the properties and children of the whole library tree.
        return now.library.isEquivalentTo (before.library) && now.kitNames == before.kitNames
            && now.edited == before.edited && now.queued == before.queued;
    }

    bool lastBoxIs (const juce::String& title, const juce::String& messagePart) const
    {
        // Looks only at the most recent box. The title must match exactly, while the text only has
        // to contain the given part.
        return ! ui->messages.empty() && ui->messages.back().title == title && ui->messages.back().text.contains (messagePart);
    }

    // Binds the strip to user variation 3 and leaves chosen values pending. It then exports them,
    // checks the file, rebinds the strip and imports the file again. The imported values must be
    // pending edits over the stored variation, with exactly one message queued.
    void instrumentRoundTrip (int voice)
    {
        auto& edited = *editor->voiceStrips()[(std::size_t) voice]->editedInstrument;
        auto& variation = userVariation (voice, 3);
        const auto type = edited.getType();

        ASSERT_TRUE (instruments::assignVariation (edited, variation));
        // The seed depends on the voice, so each voice gets its own set of values.
        const auto chosen = someValues (voice, voice + 1);
        setValues (edited, chosen);
        const auto storedNode = variation.tree.toXmlString();

        editor->exportInstrument (&edited);
        ASSERT_EQ (ui->fileRequests.size(), 1u);
        EXPECT_TRUE (ui->fileRequests.back().save);
        EXPECT_EQ (ui->fileRequests.back().title, "Export " + type);
        EXPECT_EQ (ui->fileRequests.back().pattern, "*.pelm" + type);
        // Instrument export starts the chooser in the instruments folder itself, with no suggested
        // file name.
        EXPECT_EQ (ui->fileRequests.back().start, juce::File (editor->instrumentsDir));

        const auto file = work.getChildFile ("one.pelm" + type);
        ASSERT_TRUE (ui->answerFile (file));
        const auto bytes = file.loadFileAsString();

        // One element named after the voice: the edited values in parameter order.
        ASSERT_TRUE (bytes.startsWith (xmlHeader + "<" + edited.nodeType.toString() + " "));
        // The element has no children and the file ends with a CRLF.
        EXPECT_TRUE (bytes.endsWith ("\"/>\r\n"));
        const auto root = juce::parseXML (bytes);
        ASSERT_NE (root, nullptr);
        // Exactly one attribute per parameter, named by getPropId and written in parameter order.
        ASSERT_EQ (root->getNumAttributes(), edited.getParameterCount());
        for (int i = 0; i < edited.getParameterCount(); ++i)
        {
            EXPECT_EQ (root->getAttributeName (i), edited.getPropId (i).toString());
            EXPECT_EQ (root->getAttributeValue (i), juce::String (chosen[(std::size_t) i]));
        }
        // Exporting leaves the stored variation untouched; only the file carries the pending
        // edits.
        EXPECT_EQ (variation.tree.toXmlString(), storedNode);

        // Back to the stored values, then the file again: the edits are pending.
        ASSERT_TRUE (instruments::assignVariation (edited, variation));
        editor->importInstrument (&edited);
        ASSERT_EQ (ui->fileRequests.size(), 2u);
        EXPECT_FALSE (ui->fileRequests.back().save);
        EXPECT_EQ (ui->fileRequests.back().title, "Import " + type);
        EXPECT_EQ (ui->fileRequests.back().pattern, "*.pelm" + type);
        ASSERT_TRUE (ui->answerFile (file));

        EXPECT_EQ (valuesOf (edited), chosen);
        for (int i = 0; i < edited.getParameterCount(); ++i)
            EXPECT_EQ (edited.isDirty (i), chosen[(std::size_t) i] != variation.getParameter (i)) << i;
        EXPECT_EQ (variation.tree.toXmlString(), storedNode);

        const auto messages = queued();
        ASSERT_EQ (messages.size(), 1u);
        // Importing into a strip queues exactly one variation message, built from the edited
        // values.
        EXPECT_TRUE (sameMessage (messages.front(), variationMessage (edited)));

        const auto again = work.getChildFile ("two.pelm" + type);
        ASSERT_TRUE (editor->writeInstrumentFile (edited, again));
        // Writing the same values again gives the same bytes, so the writer's output does not
        // depend on how the values got there.
        EXPECT_EQ (again.loadFileAsString(), bytes);
    }

    std::unique_ptr<MainComponent> editor;
    testSupport::FakeEditorUi* ui = nullptr;
    juce::File work;
};

//==============================================================================
TEST_F (KitFilesTest, AKitGoesOutAndComesBackIntoAnotherKit)
{
    // Each slot's user variation 5, the one kit 5 uses, gets its own values and is saved, so the
    // kit export has distinct stored nodes to write.
    for (int s = 0; s < kits::numSlots; ++s)
    {
        auto& source = userVariation (s, 5);
        setValues (source, someValues (s, s + 20));
        source.save (nullptr);
    }
    ASSERT_TRUE (selectKit (5));
    // The name holds "&", "<" and a double quote, so both the XML escaping and the suggested file
    // name are exercised.
    editor->currentKit->name = "Ab&<\"9";

    editor->exportKit();
    ASSERT_EQ (ui->fileRequests.size(), 1u);
    const auto& request = ui->fileRequests.back();
    EXPECT_TRUE (request.save);
    EXPECT_EQ (request.title, "Export kit");
    EXPECT_EQ (request.pattern, "*.pelmkit");
    // The suggested file name drops "<" and the double quote but keeps "&".
    EXPECT_EQ (request.start, juce::File (editor->kitsDir).getChildFile ("Ab&9.pelmkit"));
    // Kit export creates the kits folder if it is missing.
    EXPECT_TRUE (juce::File (editor->kitsDir).isDirectory());

    const auto first = work.getChildFile ("first.pelmkit");
    ASSERT_TRUE (ui->answerFile (first));
    const auto bytes = first.loadFileAsString();

    // The kit's name and, in slot order, the stored nodes without "var".
    ASSERT_TRUE (bytes.startsWith (xmlHeader + "<kit name=\"Ab&amp;&lt;&quot;9\">\r\n"));
    EXPECT_TRUE (bytes.endsWith ("/>\r\n</kit>\r\n"));
    // The variation number does not travel in the file; on import, the target kit's numbers apply.
    EXPECT_FALSE (bytes.contains ("var="));
    const auto root = juce::parseXML (bytes);
    ASSERT_NE (root, nullptr);
    ASSERT_EQ (root->getNumChildElements(), kits::numSlots);
    for (int s = 0; s < kits::numSlots; ++s)
    {
        auto expected = userVariation (s, 5).tree.createCopy();
        expected.removeProperty (instruments::propIDs::variation, nullptr);
        // The false argument makes attribute order count, so the file must keep the stored nodes'
        // attribute order.
        EXPECT_TRUE (root->getChildElement (s)->isEquivalentTo (expected.createXml().get(), false)) << s;
    }

    ASSERT_TRUE (selectKit (7));
    editor->importKit();
    ASSERT_EQ (ui->fileRequests.size(), 2u);
    EXPECT_FALSE (ui->fileRequests.back().save);
    EXPECT_EQ (ui->fileRequests.back().title, "Import kit");
    // Kit import starts the chooser in the kits folder itself, with no file name.
    EXPECT_EQ (ui->fileRequests.back().start, juce::File (editor->kitsDir));
    ASSERT_TRUE (ui->answerFile (first));

    auto& kit = *editor->currentKit;
    EXPECT_EQ (kit.name, "Ab&<\"9");
    EXPECT_FALSE (kit.isDirty());
    // The import stores the kit and its variations, so nothing is left dirty.
    EXPECT_FALSE (editor->checkInstrumentsDirty());

    const auto messages = queued();
    // One variation message per slot in slot order, then the kit record message last.
    ASSERT_EQ (messages.size(), (std::size_t) kits::numSlots + 1);
    for (int s = 0; s < kits::numSlots; ++s)
    {
        auto& imported = userVariation (s, 7);
        EXPECT_EQ (valuesOf (imported), valuesOf (userVariation (s, 5))) << s;
        EXPECT_FALSE (imported.isDirty()) << s;
        // The imported variations carry the target kit's number 7, not the source's 5.
        EXPECT_EQ ((int) imported.tree.getProperty (instruments::propIDs::variation), 7) << s;
        EXPECT_EQ (valuesOf (*editor->voiceStrips()[(std::size_t) s]->editedInstrument), valuesOf (imported)) << s;
        EXPECT_TRUE (sameMessage (messages[(std::size_t) s], variationMessage (imported))) << s;
    }
    EXPECT_TRUE (sameMessage (messages.back(), *deviceMessages::makeKitRecordMessage (kit)));

    // Stored in the data file, and the same bytes go out again.
    EXPECT_TRUE (editor->dataFile.loadFileAsString().contains ("Ab&amp;&lt;&quot;9"));
    const auto second = work.getChildFile ("second.pelmkit");
    // Kit 7 now holds the same name and values as kit 5 did, and "var" is left out of the file, so
    // its export matches byte for byte.
    ASSERT_TRUE (editor->writeKitFile (second));
    EXPECT_EQ (second.loadFileAsString(), bytes);
}

TEST_F (KitFilesTest, AKitFileWithoutAVoiceLeavesThatVariationStoredAsItWas)
{
    ASSERT_TRUE (selectKit (3));
    auto& snare = userVariation (1, 3);
    const auto storedSnare = snare.tree.toXmlString();

    // The file has two kicks, no snare and a var attribute of 200, to show which of them the
    // reader uses.
    ASSERT_TRUE (editor->readKitFile (fixture ("no-snare.pelmkit",
                                               "<kit name=\"NoSnare\"><kick tune=\"9\" var=\"200\"/><kick tune=\"77\"/></kit>")));

    // The snare's stored node is not rewritten when the file has no snare.
    EXPECT_EQ (snare.tree.toXmlString(), storedSnare);
    EXPECT_EQ (userVariation (0, 3).getParameter (instruments::Kick::tune), 9); // the first kick counts
    // The file's var attribute is ignored; the variation keeps the kit's number.
    EXPECT_EQ ((int) userVariation (0, 3).tree.getProperty (instruments::propIDs::variation), 3);
    // Every slot is still sent, plus the kit record, even when the file leaves voices out.
    EXPECT_EQ (queued().size(), (std::size_t) kits::numSlots + 1);
}

//==============================================================================
// For every voice: a strip's pending edits go out to a file and come back
// into the stored variation as the same pending edits.
TEST_F (KitFilesTest, InstrumentFilesOfEveryVoiceComeBackAsPendingEdits)
{
    for (int voice = 0; voice < kits::numSlots; ++voice)
    {
        SCOPED_TRACE (voice);
        ui->fileRequests.clear();
        clearQueue();
        instrumentRoundTrip (voice);
    }
}

//==============================================================================
// Values outside a control's range are brought into it before they reach the
// library, the screen or the machine.
TEST_F (KitFilesTest, ImportedValuesAreClampedToTheirControls)
{
    ASSERT_TRUE (selectKit (4));
    ASSERT_TRUE (editor->readKitFile (fixture ("wild.pelmkit",
        "<kit name=\"Wild\"><kick eq=\"200\"/><snare detune=\"250\"/><tomLo decay=\"255\"/>"
        "<hiHat chDecay=\"251\" source=\"3\" sample=\"9\"/><lfo lfo1Destination=\"12\" lfo2Destination=\"4\""
        " lfo1Waveform=\"8\"/></kit>")));

    // Each expected number is where the range of the control showing that parameter puts the
    // file's value. The clamping happens before the value is stored.
    EXPECT_EQ (userVariation (0, 4).getStoredValue (instruments::Kick::eq), 7);
    EXPECT_EQ (userVariation (1, 4).getStoredValue (instruments::Snare::detune), 240);
    EXPECT_EQ (userVariation (2, 4).getStoredValue (instruments::TomLo::decay), 252);
    EXPECT_EQ (userVariation (4, 4).getStoredValue (instruments::HiHat::chDecay), 250);
    EXPECT_EQ (userVariation (4, 4).getStoredValue (instruments::HiHat::source), 2);
    EXPECT_EQ (userVariation (4, 4).getStoredValue (instruments::HiHat::sample), 3);
    EXPECT_EQ (userVariation (9, 4).getStoredValue (instruments::LFOs::lfo1Destination), 9);
    EXPECT_EQ (userVariation (9, 4).getStoredValue (instruments::LFOs::lfo2Destination), 3);
    EXPECT_EQ (userVariation (9, 4).getStoredValue (instruments::LFOs::lfo1Waveform), 3);
    // The slider shows the clamped stored value, not the file's 200.
    EXPECT_EQ (editor->kickEqSlider.getValue(), 7.0); // the screen shows what is stored

    auto& kick = *editor->voiceStrips()[0]->editedInstrument;
    // The kick strip is bound to user variation 2, which keeps this import apart from the kit
    // import above.
    ASSERT_TRUE (instruments::assignVariation (kick, userVariation (0, 2)));
    clearQueue();

    // The file holds values above a byte, a negative value, values above a switch's 1 and a
    // non-number.
    ASSERT_TRUE (editor->readInstrumentFile (kick, fixture ("wild.pelmkick",
        "<kick tune=\"300\" pitch=\"-4\" pitchScale=\"5\" eq=\"200\" velocity=\"7\" decay=\"x\" level=\"12\"/>")));

    // A value of 300 does not fit a byte and comes in as 255.
    EXPECT_EQ (kick.getParameter (instruments::Kick::tune), 255);
    EXPECT_EQ (kick.getParameter (instruments::Kick::pitch), 0);
    EXPECT_EQ (kick.getParameter (instruments::Kick::pitchScale), 1);
    EXPECT_EQ (kick.getParameter (instruments::Kick::eq), 7);
    EXPECT_EQ (kick.getParameter (instruments::Kick::velocity), 1);
    // The non-numeric "x" comes in as 0.
    EXPECT_EQ (kick.getParameter (instruments::Kick::decay), 0);
    EXPECT_EQ (kick.getParameter (instruments::Kick::level), 12);

    // and the machine gets the same values
    ASSERT_EQ (queued().size(), 1u);
    EXPECT_TRUE (sameMessage (queued().front(), variationMessage (kick)));
}

// A file that is too large, not XML, nested beyond any real file or of the
// wrong kind is refused with a warning; nothing changes and nothing is sent.
TEST_F (KitFilesTest, UnreadableFilesAreRefusedAndChangeNothing)
{
    ASSERT_TRUE (selectKit (6));
    auto& kick = *editor->voiceStrips()[0]->editedInstrument;

    // 5000 opening tags that are never closed, to nest far deeper than any real file.
    juce::String deep;
    for (int i = 0; i < 5000; ++i)
        deep << "<a>";

    struct Case
    {
        const char* name;
        juce::String text;
        bool forKit;
    };

    const std::vector<Case> cases {
        { "big.pelmkit", "<kit name=\"Big\">" + juce::String::repeatedString (" ", 70000) + "</kit>", true },
        { "text.pelmkit", "just some words", true },
        { "empty.pelmkit", "", true },
        { "cut.pelmkit", "<kit name=\"Cut\"><kick tune=\"1\"", true },
        { "other-root.pelmkit", "<kits name=\"X\"><kick tune=\"1\"/></kits>", true },
        { "other-case.pelmkit", "<Kit name=\"X\"><kick tune=\"1\"/></Kit>", true },
        { "deep.pelmkit", "<kit name=\"Deep\">" + deep, true },
        { "big.pelmkick", "<kick tune=\"1\"/>" + juce::String::repeatedString (" ", 70000), false },
        { "text.pelmkick", "tune=1", false },
        { "snare.pelmkick", "<snare tune=\"1\"/>", false },
        { "deep.pelmkick", "<kick tune=\"1\">" + deep, false },
    };

    for (const auto& c : cases)
    {
        const auto file = fixture (c.name, c.text);
        const auto before = state();
        // The data file on disk is compared too, since a refused import must not store anything.
        const auto dataFileBefore = editor->dataFile.loadFileAsString();

        EXPECT_FALSE (c.forKit ? editor->readKitFile (file) : editor->readInstrumentFile (kick, file)) << c.name;
        ASSERT_FALSE (ui->messages.empty()) << c.name;
        EXPECT_EQ (ui->messages.back().icon, juce::MessageBoxIconType::WarningIcon) << c.name;
        EXPECT_TRUE (lastBoxIs ("Error", file.getFullPathName())) << c.name;
        EXPECT_TRUE (unchangedSince (before)) << c.name;
        EXPECT_EQ (editor->dataFile.loadFileAsString(), dataFileBefore) << c.name;
        // selectKit emptied the queue, so any message here would have come from the refused read.
        EXPECT_TRUE (editor->sysExQueue.empty()) << c.name;
    }
}

// Text that once hung or crashed the framework's parser is refused like any
// other unreadable file, by both readers.
TEST_F (KitFilesTest, HostileFilesAreRefusedByBothReaders)
{
    ASSERT_TRUE (selectKit (6));
    auto& hiHat = *editor->voiceStrips()[4]->editedInstrument;

    auto samples = hostileInput::unreadableSamples();
    // These samples have the right root names and are refused for their depth alone.
    samples.push_back ({ "nested-kit", hostileInput::nested ("kit", 5000) });
    samples.push_back ({ "nested-hihat", hostileInput::nested ("hiHat", 5000) });

    for (const auto& sample : samples)
    {
        SCOPED_TRACE (sample.name);
        auto file = work.getChildFile (sample.name);
        ASSERT_TRUE (file.replaceWithData (sample.bytes.data(), sample.bytes.size()));
        const auto before = state();

        // Both readers get the same file, and each must raise its own Error box.
        EXPECT_FALSE (editor->readKitFile (file));
        EXPECT_TRUE (lastBoxIs ("Error", file.getFullPathName()));
        EXPECT_FALSE (editor->readInstrumentFile (hiHat, file));
        EXPECT_TRUE (lastBoxIs ("Error", file.getFullPathName()));
        EXPECT_TRUE (unchangedSince (before));
    }
}

// "Done!" follows only a write that happened; a failed write names the path.
TEST_F (KitFilesTest, FailedWritesAreReportedWithThePath)
{
    ASSERT_TRUE (selectKit (0));
    // A plain file that the targets below use as a parent folder, so none of them can be created.
    const auto blocker = fixture ("a-file-not-a-folder", "x");
    auto& snare = *editor->voiceStrips()[1]->editedInstrument;

    const auto kitTarget = blocker.getChildFile ("k.pelmkit");
    EXPECT_FALSE (editor->writeKitFile (kitTarget));
    EXPECT_TRUE (lastBoxIs ("Error", kitTarget.getFullPathName()));

    const auto instrumentTarget = blocker.getChildFile ("s.pelmsnare");
    EXPECT_FALSE (editor->writeInstrumentFile (snare, instrumentTarget));
    EXPECT_TRUE (lastBoxIs ("Error", instrumentTarget.getFullPathName()));

    // The patch-name export goes through the chooser, so its failure is reached by answering with
    // the blocked path.
    editor->exportOthers (MainComponent::ExportOthersType::proToolsMidnam);
    const auto midnamTarget = blocker.getChildFile ("p.midnam");
    ASSERT_TRUE (ui->answerFile (midnamTarget));
    EXPECT_TRUE (lastBoxIs ("Error", midnamTarget.getFullPathName()));
    // No box anywhere says "Done!", because no write happened.
    for (const auto& box : ui->messages)
        EXPECT_NE (box.text, "Done!");
    // The blocking file was neither replaced nor altered.
    EXPECT_EQ (blocker.loadFileAsString(), "x");
}

TEST_F (KitFilesTest, ThePatchNameExportNamesEveryKitAndSaysDone)
{
    ASSERT_EQ (editor->kitList.size(), 1024u);
    // The name needs "&", "<" and ">" escaped in the patch-name file.
    editor->kitList[896]->name = "R&B <2>";

    editor->exportOthers (MainComponent::ExportOthersType::proToolsMidnam);
    ASSERT_EQ (ui->fileRequests.size(), 1u);
    const auto& request = ui->fileRequests.back();
    EXPECT_TRUE (request.save);
    EXPECT_EQ (request.title, "Export Pro Tools MIDI patch names (.midnam)");
    EXPECT_EQ (request.pattern, "*.midnam");
    // This export starts in the documents folder.
    EXPECT_EQ (request.start, juce::File (editor->documentsDir));

    // An empty File stands for a cancelled chooser, which shows no box at all.
    ASSERT_TRUE (ui->answerFile (juce::File()));
    EXPECT_TRUE (ui->messages.empty());

    editor->exportOthers (MainComponent::ExportOthersType::proToolsMidnam);
    const auto target = work.getChildFile ("RuDEzod.midnam");
    ASSERT_TRUE (ui->answerFile (target));
    EXPECT_TRUE (lastBoxIs ("Export", "Done!"));
    // Kit 896 is expected as patch 000 of the list named "Bank ROM-2", with its name escaped.
    EXPECT_TRUE (target.loadFileAsString().contains ("    <PatchNameList Name=\"Bank ROM-2\">\r\n"
                                                     "      <Patch Number=\"000\" Name=\"R&amp;B &lt;2&gt;\" ProgramChange=\"0\"/>"));
}

// A kit file's name comes in as the data file holds names: whole, with a
// blank only for what one line of XML cannot hold.
TEST_F (KitFilesTest, KitNamesFromFilesKeepEveryCharacterAndTheirLength)
{
    // Expected result: the tab comes in as a blank and the é is kept, and the name keeps its full
    // length.
    const auto expected = juce::String (juce::CharPointer_UTF8 ("A B\xc3\xa9" "CDEFGHIJ"));
    ASSERT_TRUE (selectKit (2));
    // The tab and the é are given as numeric character references.
    ASSERT_TRUE (editor->readKitFile (fixture ("long.pelmkit", "<kit name=\"A&#9;B&#233;CDEFGHIJ\"/>")));
    EXPECT_EQ (editor->currentKit->name, expected);
    EXPECT_EQ (editor->kitNameEditor.getText(), expected);
}

TEST_F (KitFilesTest, LongAndAccentedNamesGoOutAndComeBackWhole)
{
    const juce::String names[] {
        // The names cover a two-byte letter, exactly twelve characters, and a mix up to a
        // four-byte character.
        juce::CharPointer_UTF8 ("Caf\xc3\xa9"),
        "Twelve chars",
        juce::CharPointer_UTF8 ("\xc3\x9c" "bergr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\xa5\x81"),
    };

    for (const auto& name : names)
    {
        ASSERT_TRUE (selectKit (2));
        editor->currentKit->name = name;
        const auto file = work.getChildFile ("named.pelmkit");
        ASSERT_TRUE (editor->writeKitFile (file)) << name;

        ASSERT_TRUE (selectKit (3));
        ASSERT_TRUE (editor->readKitFile (file)) << name;
        // Comparing UTF-8 strings checks that every character survived the round trip, byte for
        // byte.
        EXPECT_EQ (editor->currentKit->name.toStdString(), name.toStdString());
        EXPECT_EQ (editor->kitNameEditor.getText(), name);
    }
}

// The writer puts every character outside plain ASCII, and "&", "^" and a
// few more, into a file as one reference each, and the reader takes at most
// 256 references in one value. A name from a kit file keeps its first 256
// characters, so the library stored with it, and the kit's export, are read
// back whole.
TEST_F (KitFilesTest, LongNamesFromAKitFileAreStoredAndExportedSoThatTheyAreReadBack)
{
    const auto repeated = [] (const char* character, int count)
    {
        return juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 (character)), count);
    };
    // kits::maxStoredNameLength is the number of characters a stored name keeps.
    const auto limit = kits::maxStoredNameLength;
    const struct
    {
        const char* label;
        juce::String name;
    } cases[] {
        { "Cyrillic letters, 256", repeated ("\xd0\x96", limit) },
        { "Cyrillic letters, 300", repeated ("\xd0\x96", 300) },
        { "carets, 256", repeated ("^", limit) },
        { "carets, 300", repeated ("^", 300) },
        { "ampersands, 256", repeated ("&", limit) },
        { "ampersands, 300", repeated ("&", 300) },
        { "accented letters, 256", repeated ("\xc3\xa9", limit) },
        { "accented letters, 300", repeated ("\xc3\xa9", 300) },
        { "all of them, 300", repeated ("\xd0\x96^&\xc3\xa9", 75) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Whatever path the name takes, the kit should end up with these first characters.
        const auto kept = c.name.substring (0, limit);

        // As another program writes it: each character as it stands where
        // XML allows it, "&" as a reference.
        ASSERT_TRUE (selectKit (2));
        // Only "&" is escaped, so the ampersand count is the number of references in the value.
        const auto given = fixture ("given.pelmkit", "<kit name=\"" + c.name.replace ("&", "&amp;") + "\"/>");
        // The branch is strict: a count equal to maxReferencesInValue is still read.
        if (c.name.length() - c.name.removeCharacters ("&").length() > safeXml::maxReferencesInValue)
        {
            // More references than the reader takes: refused as unreadable,
            // and the kit keeps its name; such a name still reaches the kit
            // from elsewhere, which the store holds to the rule.
            EXPECT_FALSE (editor->readKitFile (given));
            EXPECT_TRUE (lastBoxIs ("Error", "given.pelmkit"));
            // The full name is set directly and marked dirty, so the save below must trim it
            // itself.
            editor->currentKit->name = c.name;
            editor->currentKit->dirtyBits |= (std::uint16_t) (1u << kits::nameDirtyBit);
        }
        else
        {
            ASSERT_TRUE (editor->readKitFile (given));
            EXPECT_EQ (editor->currentKit->name, kept);
            EXPECT_EQ (editor->kitNameEditor.getText(), kept);
        }

        const auto messagesBefore = ui->messages.size();
        editor->buttonClicked (&editor->kitSaveButton);
        ASSERT_FALSE (editor->currentKit->isDirty());
        // No new box means the save succeeded.
        EXPECT_EQ (ui->messages.size(), messagesBefore) << "the store was written";
        EXPECT_EQ (editor->currentKit->name, kept);

        // A second model reading the saved data file stands in for the next start of the program.
        DataModel nextStart (editor->dataFile);
        EXPECT_TRUE (nextStart.loadDataFile().warnings.empty()) << "the library is read whole";
        EXPECT_EQ (nextStart.kitList[2]->name, kept);

        const auto exported = work.getChildFile ("exported.pelmkit");
        // The writer turns each non-ASCII character, "&" and "^" into a reference. With at most
        // the kept number of characters, the file stays within what the reader takes.
        ASSERT_TRUE (editor->writeKitFile (exported));
        ASSERT_TRUE (selectKit (3));
        ASSERT_TRUE (editor->readKitFile (exported)) << ui->messages.back().text;
        EXPECT_EQ (editor->currentKit->name, kept);
        editor->buttonClicked (&editor->kitSaveButton);
        EXPECT_FALSE (editor->currentKit->isDirty());
    }
}

// The choosers are not modal: what holds when the menu item is chosen is
// checked again when the file arrives.
TEST_F (KitFilesTest, ImportsCheckTheirTargetAgainWhenTheFileArrives)
{
    ASSERT_TRUE (selectKit (8));
    const auto kitFile = fixture ("k.pelmkit", "<kit name=\"Late\"><kick tune=\"1\"/></kit>");
    editor->importKit();
    ASSERT_EQ (ui->fileRequests.size(), 1u);

    // Changed after the chooser opened, so only a check made when the file arrives can catch it.
    editor->currentKit->variationNumbers[3] = 4; // the user picked another hi tom meanwhile
    auto before = state();
    ASSERT_TRUE (ui->answerFile (kitFile));
    // The refusal is an information box, not a warning.
    EXPECT_TRUE (lastBoxIs ("Import not possible for this kit", "equal to the kit No."));
    EXPECT_EQ (ui->messages.back().icon, juce::MessageBoxIconType::InfoIcon);
    EXPECT_TRUE (unchangedSince (before));

    auto& kick = *editor->voiceStrips()[0]->editedInstrument;
    ASSERT_TRUE (instruments::assignVariation (kick, userVariation (0, 8)));
    editor->importInstrument (&kick);
    ASSERT_EQ (ui->fileRequests.size(), 2u);

    // The strip is rebound to a factory variation before the file arrives; imports into it are
    // refused.
    ASSERT_TRUE (instruments::assignVariation (kick, *editor->romVariations[0][1])); // a factory variation now
    before = state();
    ASSERT_TRUE (ui->answerFile (fixture ("k.pelmkick", "<kick tune=\"1\"/>")));
    EXPECT_TRUE (lastBoxIs ("Import not possible for this variation", "user variation"));
    EXPECT_TRUE (unchangedSince (before));
}

TEST_F (KitFilesTest, AKitImportIsRefusedBeforeTheChooserWhenItsSlotsAreNotNumberedLikeIt)
{
    ASSERT_TRUE (selectKit (9));
    // Slot 0's variation number no longer equals kit 9's number, so the chooser is never opened.
    editor->currentKit->variationNumbers[0] = 10;

    editor->importKit();
    EXPECT_TRUE (ui->fileRequests.empty());
    EXPECT_TRUE (lastBoxIs ("Import not possible for this kit",
                            "You can import kit data only if the instrument variation numbers equal to the kit No."));
}

TEST_F (KitFilesTest, CancelledChoosersDoNothing)
{
    ASSERT_TRUE (selectKit (1));
    const auto before = state();

    editor->exportKit();
    // The suggested name comes from kit 1's name in the fresh library.
    EXPECT_EQ (ui->fileRequests.back().start, juce::File (editor->kitsDir).getChildFile ("Kit 0-1.pelmkit"));
    ASSERT_TRUE (ui->answerFile (juce::File()));
    editor->importKit();
    ASSERT_TRUE (ui->answerFile (juce::File()));
    editor->importInstrument (editor->voiceStrips()[4]->editedInstrument);
    ASSERT_TRUE (ui->answerFile (juce::File()));
    editor->exportInstrument (editor->voiceStrips()[4]->editedInstrument);
    ASSERT_TRUE (ui->answerFile (juce::File()));

    EXPECT_EQ (ui->fileRequests.size(), 4u);
    EXPECT_TRUE (ui->messages.empty());
    EXPECT_TRUE (unchangedSince (before));
    // No cancelled export left a file in the kits folder.
    EXPECT_EQ (juce::File (editor->kitsDir).getNumberOfChildFiles (juce::File::findFiles), 0);
}
} // namespace
