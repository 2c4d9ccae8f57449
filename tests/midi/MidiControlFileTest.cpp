/*
 * Checks how MidiControl reads and writes its map file: the fixed order and format of what it
 * writes, round trips, hand-edited files read leniently, and what happens with malformed, foreign,
 * hostile, over-deep and unreadable files. Each learn, type change or deletion writes the file at
 * once, so tests read mapFileText straight after a change without saving. A file that cannot be
 * taken as the program's own writing is copied to a numbered .bak sibling before the first write
 * replaces it, and a copy already kept with the same bytes is not made again. MidimapFixture
 * supplies the map file, its folder and the text helpers used throughout.
 */
#include "MidimapFixture.h"

#include "HostileInput.h"
#include "model/AppDataDir.h"
#include "model/Constants.h"
#include "model/SafeXml.h"

#include <sys/stat.h>

using namespace instruments;

namespace
{
// Every written file begins with this declaration and then a blank line.
const char* const declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
} // namespace

// Gives the plain file tests their own suite name on the shared fixture.
class MidiMapFile : public MidimapFixture {};

TEST_F (MidiMapFile, SmallMapIsWrittenInTheFixedOrder)
{
    MidiControl map (mapFile);
    map.learnController (dataNodeIDs::kick, propIDs::tune, 20);
    map.setCCType (dataNodeIDs::kick, propIDs::tune, MidiControlType::absolute);
    map.learnNote (38, 36);
    map.learnController (dataNodeIDs::hiHat, propIDs::level, 9);
    map.learnController (dataNodeIDs::hiHat, propIDs::tune, 8);
    map.learnController (dataNodeIDs::lfo, propIDs::lfo1Rate, 21);
    map.learnController (dataNodeIDs::snare, propIDs::decay, 127);
    // Deleting a mapping leaves the property in the file with cc -1 instead of removing it, as the
    // expected snare element shows.
    map.deleteMapping (dataNodeIDs::snare, propIDs::decay);

    // Voices are written in one fixed order and play last; within hiHat, tune comes before level
    // even though level was learned first, and the absolute type is written as type 1.
    EXPECT_EQ (mapFileText(), fileText ({ declaration,
                                          "",
                                          "<midimap>",
                                          "  <lfo>",
                                          "    <lfo1Rate cc=\"21\" type=\"0\"/>",
                                          "  </lfo>",
                                          "  <hiHat>",
                                          "    <tune cc=\"8\" type=\"0\"/>",
                                          "    <level cc=\"9\" type=\"0\"/>",
                                          "  </hiHat>",
                                          "  <snare>",
                                          "    <decay cc=\"-1\" type=\"0\"/>",
                                          "  </snare>",
                                          "  <kick>",
                                          "    <tune cc=\"20\" type=\"1\"/>",
                                          "  </kick>",
                                          "  <play note38=\"36\"/>",
                                          "</midimap>" }));
}

TEST_F (MidiMapFile, EveryVoiceInTheFixedOrderThenPlay)
{
    MidiControl map (mapFile);
    map.learnNote (1, 2);
    // Setting a type on a property with no controller creates it with cc -1; relative is written
    // as type 0.
    for (const auto* voice : { "kick", "tomHi", "snare", "rimshot", "ride", "hiHat", "tomLo", "clap", "crash", "lfo" })
        map.setCCType (juce::Identifier (voice), propIDs::level, MidiControlType::relative);

    juce::StringArray lines { declaration, "", "<midimap>" };
    // This is the fixed write order, whatever order the voices were set in.
    for (const auto* voice : { "lfo", "crash", "clap", "tomLo", "hiHat", "ride", "rimshot", "snare", "tomHi", "kick" })
    {
        lines.add (juce::String ("  <") + voice + ">");
        lines.add ("    <level cc=\"-1\" type=\"0\"/>");
        lines.add (juce::String ("  </") + voice + ">");
    }
    lines.add ("  <play note1=\"2\"/>");
    lines.add ("</midimap>");

    // The expected text is built by hand with CRLF line ends and a final CRLF, the same layout
    // fileText gives the other tests.
    EXPECT_EQ (mapFileText(), lines.joinIntoString ("\r\n") + "\r\n");
}

TEST_F (MidiMapFile, EmptyMapTexts)
{
    MidiControl map (mapFile);
    EXPECT_TRUE (mapFile.existsAsFile());
    // Constructing on a missing file creates it empty; nothing is written until a change or save.
    EXPECT_EQ (mapFile.getSize(), 0); // created, not written

    map.saveToFile();
    // An empty map is written as a self-closing root.
    EXPECT_EQ (mapFileText(), fileText ({ declaration, "", "<midimap/>" }));

    map.saveNoteMap();
    // saveNoteMap writes a play element even when no note is mapped.
    EXPECT_EQ (mapFileText(), fileText ({ declaration, "", "<midimap>", "  <play/>", "</midimap>" }));
}

TEST_F (MidiMapFile, PlayAttributesWrapPastSixtyCharacters)
{
    MidiControl map (mapFile);
    // Assigning to noteMap directly writes nothing; only saveNoteMap below puts it in the file.
    for (int note = 30; note < 38; ++note)
        map.noteMap[note] = note + 10;
    map.saveNoteMap();

    // When the attributes grow past the line width, the rest continue on the next line, indented
    // eight spaces to line up after "<play ".
    EXPECT_EQ (mapFileText(), fileText ({ declaration,
                                          "",
                                          "<midimap>",
                                          "  <play note30=\"40\" note31=\"41\" note32=\"42\" note33=\"43\" note34=\"44\" note35=\"45\"",
                                          "        note36=\"46\" note37=\"47\"/>",
                                          "</midimap>" }));
}

TEST_F (MidiMapFile, WriteThenReadGivesTheSameMap)
{
    MidiControl map (mapFile);
    map.learnController (dataNodeIDs::kick, propIDs::tune, 20);
    map.learnController (dataNodeIDs::kick, propIDs::decay, 0);
    map.setCCType (dataNodeIDs::kick, propIDs::decay, MidiControlType::absolute);
    map.setCCType (dataNodeIDs::ride, propIDs::reverse, MidiControlType::absolute);
    map.learnController (dataNodeIDs::lfo, propIDs::lfo2Sync, 127);
    map.learnController (dataNodeIDs::tomLo, propIDs::level, 5);
    map.deleteMapping (dataNodeIDs::tomLo, propIDs::level);
    map.learnNote (0, 36);
    map.learnNote (127, 38);
    map.learnNote (64, 40);
    const auto written = mapFileText();

    MidiControl reread (mapFile);
    // describeMap compares the two maps as read, so cc -1 entries, types and notes all have to
    // survive the round trip.
    EXPECT_EQ (describeMap (reread), describeMap (map));

    // Writing what was just read gives identical text, and no copy is made because the file is the
    // program's own writing.
    reread.saveToFile(); // the written text is a fixed point
    EXPECT_EQ (mapFileText(), written);
    EXPECT_FALSE (folder.getChildFile ("Pelmoro_Midimap.xml.bak").exists());
}

TEST_F (MidiMapFile, HandEditedFileReadsBackTheSameAfterAWrite)
{
    // Two kicks, a repeated property, two properties on one controller, an
    // unknown voice and property, two "play" elements, text content; enough
    // other elements that an unstable sort would mix up the equal ones.
    juce::String others;
    for (int i = 0; i < 40; ++i)
        others << "<other" << i % 3 << " n=\"" << i << "\"/>";

    // The others text goes both before and after the first play element, so the ordering checks
    // below meet equal elements on both sides.
    writeMapFile (fileText ({ "<midimap>",
                              others.toRawUTF8(),
                              " <play note5=\"6\"/>",
                              others.toRawUTF8(),
                              " <kick note=\"5\"><decay cc=\"3\" type=\"1\"/><tune cc=\"3\"/><decay cc=\"9\"/>some text</kick>",
                              " <kick><tune cc=\"11\"/></kick>",
                              " <cowbell><ring cc=\"40\" colour=\"gold\"/></cowbell>",
                              " <hiHat><bogus cc=\"2\"/><level cc=\"1\"/><tune cc=\"4\"/></hiHat>",
                              " <play note7=\"8\"/>",
                              "</midimap>" }));

    MidiControl first (mapFile);
    // Of the repeated decay the first element counts (cc 3, absolute), and the later cc 9 is
    // ignored.
    EXPECT_EQ (first.getMappedCC (dataNodeIDs::kick, propIDs::decay), 3);
    EXPECT_EQ (first.getCCType (dataNodeIDs::kick, propIDs::decay), MidiControlType::absolute);
    // A controller belongs to one property of a voice: tune also names 3 but gets -1 because decay
    // took 3 first.
    EXPECT_EQ (first.getMappedCC (dataNodeIDs::kick, propIDs::tune), -1); // controller 3 is the decay's
    // Only the first kick element is read, so the second kick's controller 11 maps nothing.
    EXPECT_EQ (first.getMappedProperty (dataNodeIDs::kick, 11), juce::Identifier());
    // A voice and property that are not known are still read into the map.
    EXPECT_EQ (first.getMappedCC (juce::Identifier ("cowbell"), juce::Identifier ("ring")), 40);
    EXPECT_EQ (first.instrMap.at (dataNodeIDs::kick).note, 5);
    // Only the first play element is read; note7 from the second never reaches noteMap.
    EXPECT_EQ (first.noteMap, (std::map<int, int> { { 5, 6 } }));

    // Any change rewrites the whole file, which is what the checks below look at.
    first.learnController (dataNodeIDs::snare, propIDs::tune, 1); // some unrelated change

    // Reading the rewritten file again must give the same map as the object that wrote it.
    const MidiControl second (mapFile);
    EXPECT_EQ (describeMap (second), describeMap (first));

    const auto text = mapFileText();
    EXPECT_TRUE (text.contains ("<cowbell>")) << text;
    // An untouched element is written back with its extra attributes.
    EXPECT_TRUE (text.contains ("colour=\"gold\"")) << text; // an untouched voice keeps its element
    EXPECT_EQ (text.indexOf ("<kick note=\"5\">"), text.indexOf ("<kick")) << text; // the first kick stays first
    EXPECT_TRUE (text.contains ("<tune cc=\"11\"/>")) << text; // the second kick is written again
    EXPECT_EQ (text.indexOf ("<play note5=\"6\""), text.indexOf ("<play")) << text; // the first play stays first
    // The known voices keep the fixed order, and the unknown cowbell comes after them.
    EXPECT_LT (text.indexOf ("<hiHat>"), text.indexOf ("<snare>"));
    EXPECT_LT (text.indexOf ("<snare>"), text.indexOf ("<kick"));
    EXPECT_LT (text.indexOf ("<kick"), text.indexOf ("<cowbell>"));
}

TEST_F (MidiMapFile, AttributesAreReadAsTheyCome)
{
    // Each line tries a different lenient parse: spaces and trailing junk in a number, a negative,
    // an unnamed type value, numbers past the int range, and odd play attribute names.
    writeMapFile (fileText ({ "<midimap>",
                              "<snare><tune/><decay cc=\" 12abc\" type=\"1\"/><level cc=\"-7\"/></snare>",
                              "<clap><tune cc=\"200\" type=\"2\"/><decay cc=\"x\"/></clap>",
                              "<ride><tune cc=\"99999999999\"/><level cc=\"-99999999999\"/></ride>",
                              "<crash><decay cc=\"4294967316\"/></crash>",
                              "<play note36=\"40\" note036=\"41\" note=\"7\" other=\"9\" note-2=\"3\" notenote12=\"junk\"/>",
                              "</midimap>" }));
    MidiControl map (mapFile);

    struct Case { juce::Identifier voice, property; int cc; MidiControlType type; };
    // Values past the int range stay at the int limits instead of wrapping, and type 2 is kept
    // although it matches no named type.
    const Case cases[] {
        { dataNodeIDs::snare, propIDs::tune, 0, MidiControlType::relative },      // no "cc": controller 0
        { dataNodeIDs::snare, propIDs::decay, 12, MidiControlType::absolute },    // digits up to the first other character
        { dataNodeIDs::snare, propIDs::level, -7, MidiControlType::relative },
        { dataNodeIDs::clap, propIDs::tune, 200, static_cast<MidiControlType> (2) },
        { dataNodeIDs::clap, propIDs::decay, 0, MidiControlType::relative },      // no digits: 0
        { dataNodeIDs::ride, propIDs::tune, 2147483647, MidiControlType::relative },
        { dataNodeIDs::crash, propIDs::decay, 2147483647, MidiControlType::relative }, // no wrap onto controller 20
        { dataNodeIDs::ride, propIDs::level, -2147483647 - 1, MidiControlType::relative },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (map.getMappedCC (c.voice, c.property), c.cc) << c.voice.toString() << "." << c.property.toString();
        EXPECT_EQ (map.getCCType (c.voice, c.property), c.type) << c.voice.toString() << "." << c.property.toString();
    }

    // The reverse lookup works for any non-negative controller, including 0 and 200, but the
    // saturated crash value does not answer to 20.
    EXPECT_EQ (map.getMappedProperty (dataNodeIDs::clap, 0), propIDs::decay);
    EXPECT_EQ (map.getMappedProperty (dataNodeIDs::clap, 200), propIDs::tune);
    EXPECT_EQ (map.getMappedProperty (dataNodeIDs::crash, 20), juce::Identifier());
    EXPECT_EQ (map.instrMap.at (dataNodeIDs::snare).ccMap.count (-7), 0u); // negatives map no controller
    // The play key is the number ending the attribute name, so note036 is 36, note-2 is -2,
    // notenote12 is 12 and bare note is 0; note036 repeats 36, so the first value 40 stays, "junk"
    // reads as 0, and other adds no entry.
    EXPECT_EQ (map.noteMap, (std::map<int, int> { { 36, 40 }, { 0, 7 }, { -2, 3 }, { 12, 0 } }));
}

TEST_F (MidiMapFile, VoiceNoteAttributeSurvivesOnlyWhenNotNegative)
{
    // Both note values are read as they stand, the negative one included.
    writeMapFile (fileText ({ "<midimap><kick note=\"5\"/><snare note=\"-3\"/></midimap>" }));
    MidiControl map (mapFile);
    EXPECT_EQ (map.instrMap.at (dataNodeIDs::kick).note, 5);
    EXPECT_EQ (map.instrMap.at (dataNodeIDs::snare).note, -3);

    map.learnController (dataNodeIDs::kick, propIDs::tune, 1);
    map.learnController (dataNodeIDs::kick, propIDs::tune, 2);
    map.learnController (dataNodeIDs::snare, propIDs::tune, 1);

    // Learning tune twice leaves only the second controller, and the written file keeps kick's
    // note 5 but drops snare's -3.
    EXPECT_EQ (mapFileText(), fileText ({ declaration,
                                          "",
                                          "<midimap>",
                                          "  <snare>",
                                          "    <tune cc=\"1\" type=\"0\"/>",
                                          "  </snare>",
                                          "  <kick note=\"5\">",
                                          "    <tune cc=\"2\" type=\"0\"/>",
                                          "  </kick>",
                                          "</midimap>" }));
}

TEST_F (MidiMapFile, MissingFileIsCreatedEmptyWithItsFolders)
{
    // Two folders that do not exist yet lie between the fixture folder and the file.
    const auto nested = folder.getChildFile ("a/b/Pelmoro_Midimap.xml");
    MidiControl map (nested);

    EXPECT_TRUE (nested.existsAsFile());
    EXPECT_EQ (nested.getSize(), 0);
    EXPECT_TRUE (map.instrMap.empty());
    // Even with nothing read, the tree has a midimap root ready for the first write.
    EXPECT_EQ (map.midimapTree.getType(), juce::Identifier ("midimap"));

    map.learnController (dataNodeIDs::kick, propIDs::tune, 3);
    // The first change writes the file whole into the folders just made.
    EXPECT_EQ (nested.loadFileAsString(), fileText ({ declaration, "", "<midimap>", "  <kick>",
                                                      "    <tune cc=\"3\" type=\"0\"/>", "  </kick>", "</midimap>" }));
}

TEST_F (MidiMapFile, DefaultFileLivesInTheApplicationDataFolder)
{
    // Other tests expect the shared folder not to exist: remove what is made here.
    auto firstMissing = global::getAppDataDir();
    // Climbs until the parent exists, so firstMissing ends at the highest folder this test may
    // create, or at the data folder itself when its parent already exists.
    while (! firstMissing.getParentDirectory().exists())
        firstMissing = firstMissing.getParentDirectory();
    const bool folderExisted = firstMissing.exists();

    {
        // The default constructor uses the application data folder, creating the file there.
        MidiControl map;
        EXPECT_EQ (map.midimapFile, global::getAppDataDir().getChildFile ("Pelmoro_Midimap.xml"));
        EXPECT_TRUE (map.midimapFile.existsAsFile());
    }

    // Only what this test created is removed: the whole new branch when the folder was missing,
    // otherwise just the map file.
    if (! folderExisted)
        firstMissing.deleteRecursively();
    else
        global::getAppDataDir().getChildFile ("Pelmoro_Midimap.xml").deleteFile();
}

//==============================================================================
class MidiMapBadFile : public MidimapFixture
{
protected:
    // Names a copy beside the map file, for example ".bak" or ".bak2".
    juce::File copy (const char* suffix) const { return folder.getChildFile (juce::String ("Pelmoro_Midimap.xml") + suffix); }

    // Loads as raw bytes so that files with NUL or invalid UTF-8 compare exactly.
    static juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }
};

TEST_F (MidiMapBadFile, MalformedFileGivesAnEmptyMapAndIsKeptUntilTheFirstChange)
{
    // The last sample is built with an explicit length of 11 so that the NUL byte and the bytes
    // after it stay in the string.
    std::vector<std::string> malformed { "<midimap><kick><tune cc=\"3\"/></midimap>",
                                         "not xml at all",
                                         "<midimap><kick>",
                                         std::string ("\x80\x81garbage\x00\x01", 11) };

    // Hostile files, which must neither hang nor crash the start.
    for (const auto& sample : hostileInput::unreadableSamples())
        malformed.push_back (sample.bytes);

    // The copy is deleted at the end of each pass, so every sample's first write goes to ".bak"
    // and not a higher number.
    for (const auto& text : malformed)
    {
        SCOPED_TRACE (text.substr (0, 100));
        const juce::MemoryBlock bytes (text.data(), text.size());
        ASSERT_TRUE (mapFile.replaceWithData (bytes.getData(), bytes.getSize()));
        {
            MidiControl map (mapFile);
            EXPECT_TRUE (map.instrMap.empty());
            EXPECT_TRUE (map.noteMap.empty());
            EXPECT_EQ (map.midimapTree.getType(), juce::Identifier ("midimap"));
            EXPECT_EQ (map.midimapTree.getNumChildren(), 0);
            // Reading a bad file leaves its bytes exactly as they were.
            EXPECT_EQ (bytesOf (mapFile), bytes); // reading leaves it alone

            map.learnController (dataNodeIDs::kick, propIDs::tune, 3);
        }
        // The change made inside the scope has to copy the bad bytes whole before replacing them.
        EXPECT_EQ (bytesOf (copy (".bak")), bytes);
        // A fresh reader sees the new mapping, so the file was replaced with a readable map.
        EXPECT_EQ (MidiControl (mapFile).getMappedCC (dataNodeIDs::kick, propIDs::tune), 3);
        copy (".bak").deleteFile();
    }
}

// What the map cannot hold (comments, text, other elements, a repeated
// attribute) is kept in a copy before the first write, so nothing the user
// wrote by hand is lost.
TEST_F (MidiMapBadFile, FileHoldingMoreThanTheMapIsCopiedBeforeTheFirstWrite)
{
    // Each text parses and still gives kick tune 3, but holds something the map does not keep: a
    // comment, text, an element after the root, or a repeated attribute.
    const std::string texts[] {
        "<midimap><!-- my studio --><kick><tune cc=\"3\"/></kick></midimap>",
        "<midimap><kick>notes<tune cc=\"3\"/></kick></midimap>",
        "<midimap><kick><tune cc=\"3\"/></kick></midimap><lost name=\"important\"/>",
        "<midimap><kick><tune cc=\"3\" cc=\"9\"/></kick></midimap>",
    };

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text);
        writeMapFile (text);
        {
            MidiControl map (mapFile);
            EXPECT_EQ (map.getMappedCC (dataNodeIDs::kick, propIDs::tune), 3);
            map.learnNote (60, 36);
        }
        // The copy must hold the exact text as written by hand, taken before learnNote replaced
        // the file.
        EXPECT_EQ (copy (".bak").loadFileAsString(), juce::String (text));

        const MidiControl reread (mapFile);
        EXPECT_EQ (reread.getMappedCC (dataNodeIDs::kick, propIDs::tune), 3);
        // The rewritten file keeps the old mapping and adds the new note.
        EXPECT_EQ (reread.noteMap, (std::map<int, int> { { 60, 36 } }));
        copy (".bak").deleteFile();
    }
}

// Of a repeated attribute the first counts, as with repeated elements, and
// the write keeps that one.
TEST_F (MidiMapBadFile, RepeatedAttributesKeepTheFirst)
{
    writeMapFile ("<midimap><kick note=\"5\" note=\"6\"><tune cc=\"3\" type=\"1\" cc=\"9\"/></kick>"
                  "<play note40=\"36\" note40=\"38\"/></midimap>");
    {
        MidiControl map (mapFile);
        EXPECT_EQ (map.getMappedCC (dataNodeIDs::kick, propIDs::tune), 3);
        EXPECT_EQ (map.getCCType (dataNodeIDs::kick, propIDs::tune), MidiControlType::absolute);
        EXPECT_EQ (map.instrMap.at (dataNodeIDs::kick).note, 5);
        EXPECT_EQ (map.noteMap, (std::map<int, int> { { 40, 36 } }));
        map.learnController (dataNodeIDs::snare, propIDs::tune, 1);
    }

    // The written text drops the second occurrence of each repeated attribute.
    const auto text = mapFileText();
    EXPECT_TRUE (text.contains ("<kick note=\"5\">")) << text;
    EXPECT_TRUE (text.contains ("<tune cc=\"3\" type=\"1\"/>")) << text;
    EXPECT_TRUE (text.contains ("<play note40=\"36\"/>")) << text;
}

TEST_F (MidiMapBadFile, TheDeepestNestingIsReadAndWrittenBack)
{
    // root, then other elements down to the deepest level allowed.
    juce::String deep;
    // Level 1 is the midimap root itself, so levels 2 to maxDepth reach exactly the deepest level
    // allowed.
    for (int level = 2; level <= safeXml::maxDepth; ++level)
        deep << "<level" << level << ">";
    for (int level = safeXml::maxDepth; level >= 2; --level)
        deep << "</level" << level << ">";
    writeMapFile ("<midimap><kick><tune cc=\"3\"/></kick>" + deep + "</midimap>");

    MidiControl map (mapFile);
    EXPECT_EQ (map.getMappedCC (dataNodeIDs::kick, propIDs::tune), 3);
    map.learnNote (60, 36);

    // A file at the allowed depth holds nothing the tree cannot keep, so the write needs no copy.
    EXPECT_FALSE (copy (".bak").exists());
    const MidiControl reread (mapFile);
    EXPECT_TRUE (reread.midimapTree.isEquivalentTo (map.midimapTree));
    auto node = reread.midimapTree.getChildWithName ("level2");
    // Walking down one child per level reaches the deepest element, showing that every level was
    // written back.
    for (int level = 3; level <= safeXml::maxDepth; ++level)
        node = node.getChildWithName ("level" + juce::String (level));
    EXPECT_TRUE (node.isValid());
}

TEST_F (MidiMapBadFile, CopiesAreNumberedAndNeverOverwritten)
{
    // A copy kept earlier must never be overwritten, so the first new copy goes to .bak2.
    ASSERT_TRUE (copy (".bak").replaceWithText ("an older copy"));
    writeMapFile ("<broken");
    MidiControl (mapFile).learnNote (1, 2);

    writeMapFile ("<broken differently");
    MidiControl (mapFile).learnNote (1, 2);

    // These bytes equal those already kept in .bak2, so no .bak4 is made.
    writeMapFile ("<broken"); // the same as the copy already kept
    MidiControl (mapFile).learnNote (1, 2);

    EXPECT_EQ (copy (".bak").loadFileAsString(), "an older copy");
    EXPECT_EQ (copy (".bak2").loadFileAsString(), "<broken");
    EXPECT_EQ (copy (".bak3").loadFileAsString(), "<broken differently");
    EXPECT_FALSE (copy (".bak4").exists());
}

TEST_F (MidiMapBadFile, OnlyTheFirstWriteMakesACopy)
{
    writeMapFile ("<broken");
    MidiControl map (mapFile);
    // The first change copies the bad file; deleting that copy then shows whether a later write
    // makes another.
    map.learnNote (1, 2);
    ASSERT_TRUE (copy (".bak").deleteFile());

    map.learnNote (3, 4);
    // After its first write the object's file is its own writing, so the second change makes no
    // copy.
    EXPECT_FALSE (copy (".bak").exists());
}

TEST_F (MidiMapBadFile, EmptyFileNeedsNoCopy)
{
    // An empty file and a file of only whitespace hold nothing to lose, so neither is copied.
    for (const auto* text : { "", "  \r\n" })
    {
        writeMapFile (text);
        MidiControl map (mapFile);
        EXPECT_TRUE (map.instrMap.empty());
        map.learnNote (1, 2);
        EXPECT_FALSE (copy (".bak").exists());
        EXPECT_EQ (MidiControl (mapFile).noteMap, (std::map<int, int> { { 1, 2 } }));
    }
}

TEST_F (MidiMapBadFile, OtherRootIsReadAsTheMapKeptWithItsNameAndCopiedOnce)
{
    // A root with another name is still read as the map, and its unknown window element is kept.
    const auto original = fileText ({ "<settings><kick><tune cc=\"3\" type=\"1\"/></kick><window w=\"3\"/></settings>" });
    writeMapFile (original);
    {
        MidiControl map (mapFile);
        EXPECT_EQ (map.getMappedCC (dataNodeIDs::kick, propIDs::tune), 3);
        EXPECT_EQ (map.getCCType (dataNodeIDs::kick, propIDs::tune), MidiControlType::absolute);
        // Reading alone leaves the file unchanged.
        EXPECT_EQ (mapFileText(), original);

        map.learnNote (60, 36);
    }
    EXPECT_EQ (copy (".bak").loadFileAsString(), original);
    // The write keeps the root's name and the window element, and adds play at the end.
    EXPECT_EQ (mapFileText(), fileText ({ declaration,
                                          "",
                                          "<settings>",
                                          "  <kick>",
                                          "    <tune cc=\"3\" type=\"1\"/>",
                                          "  </kick>",
                                          "  <window w=\"3\"/>",
                                          "  <play note60=\"36\"/>",
                                          "</settings>" }));

    // What this program wrote needs no further copy on the next run.
    MidiControl (mapFile).learnNote (61, 37);
    // The rewritten file is the program's own, so a new reader copies nothing, and .bak2 never
    // appears.
    EXPECT_FALSE (copy (".bak2").exists());
}

TEST_F (MidiMapBadFile, UnreadableFileIsNeverReplaced)
{
    writeMapFile ("<midimap><kick><tune cc=\"3\"/></kick></midimap>");
    ::chmod (mapFile.getFullPathName().toRawUTF8(), 0);
    // A user who can open a file with no permissions, such as root, cannot test this, so the mode
    // is restored and the test skipped.
    if (juce::FileInputStream (mapFile).openedOk())
    {
        ::chmod (mapFile.getFullPathName().toRawUTF8(), 0644);
        GTEST_SKIP() << "file permissions do not apply to this user";
    }

    MidiControl map (mapFile);
    // A file that cannot be opened reads as an empty map.
    EXPECT_TRUE (map.instrMap.empty());
    map.learnController (dataNodeIDs::kick, propIDs::decay, 4);

    ::chmod (mapFile.getFullPathName().toRawUTF8(), 0644);
    // The mode is restored first so the test can read the file; the change did not replace it, and
    // the old text is still there.
    EXPECT_EQ (mapFileText(), "<midimap><kick><tune cc=\"3\"/></kick></midimap>");
    // The mapping learned while the file was unreadable stays in memory even though it was not
    // written.
    EXPECT_EQ (map.getMappedCC (dataNodeIDs::kick, propIDs::decay), 4); // kept in memory
}
