/*
 * Tests midnam::makeDocumentText, which turns 1024 kit names into the text of a MIDI name
 * document, and midnam::writeTextFile, which puts that text on disk. The names are split into
 * eight patch name lists of 128 each, and each bank is selected by its control change value. Every
 * line ends in CR LF, XML's own characters are escaped, and control characters become blanks. The
 * written file replaces its target with no other file left behind; a write that cannot be made
 * fails and touches nothing.
 */
#include "model/MidnamDocument.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// 1024 names "K0" .. "K1023" with a few that XML must escape or that end in blanks.
juce::StringArray sampleNames()
{
    juce::StringArray names;
    for (int i = 0; i < 1024; ++i)
        names.add ("K" + juce::String (i));

    // Index 0 needs escaping and ends in a blank; 896 = 7 * 128 is the first name of the eighth
    // bank, and 1023 is its last, program 127.
    names.set (0, "A&B<\"> ");
    names.set (896, "Rom2 '0'");
    names.set (1023, "Last   ");
    return names;
}

juce::String expectedHead()
{
    juce::String t;
    // Every expected line ends in CR LF, the same as the document.
    const auto line = [&t] (const juce::String& text) { t << text << "\r\n"; };

    line ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    line ("<!DOCTYPE MIDINameDocument PUBLIC \"-//MIDI Manufacturers Association//DTD MIDINameDocument 1.0//EN\" \"\">");
    line ("");
    line ("<MIDINameDocument>");
    line ("  <Author>Pelmoro</Author>");
    line ("  <MasterDeviceNames>");
    line ("    <Manufacturer>KaZuL</Manufacturer>");
    line ("    <Model>RuDEzod 99</Model>");
    line ("    <CustomDeviceMode Name=\"\">");
    line ("      <ChannelNameSetAssignments>");
    for (int c = 1; c <= 16; ++c)
        line ("        <ChannelNameSetAssign Channel=\"" + juce::String (c) + "\" NameSet=\"Kits\"/>");
    line ("      </ChannelNameSetAssignments>");
    line ("    </CustomDeviceMode>");
    line ("    <ChannelNameSet Name=\"Kits\">");
    line ("      <AvailableForChannels>");
    for (int c = 1; c <= 16; ++c)
        line ("        <AvailableChannel Channel=\"" + juce::String (c) + "\" Available=\"true\"/>");
    line ("      </AvailableForChannels>");
    // Bank k of these eight is selected by control change 32 with value k.
    const char* banks[] { "0-1", "0-2", "1-1", "1-2", "2-1", "2-2", "ROM-1", "ROM-2" };
    for (int k = 0; k < 8; ++k)
    {
        line ("      <PatchBank Name=\"Bank " + juce::String (banks[k]) + "\">");
        line ("        <MIDICommands>");
        line ("          <ControlChange Control=\"32\" Value=\"" + juce::String (k) + "\"/>");
        line ("        </MIDICommands>");
        line ("        <UsesPatchNameList Name=\"Bank " + juce::String (banks[k]) + "\"/>");
        line ("      </PatchBank>");
    }
    line ("    </ChannelNameSet>");
    line ("    <PatchNameList Name=\"Bank 0-1\">");
    // The first name comes out with &, <, " and > escaped and its trailing blank kept; the
    // expected head ends after the second patch.
    line ("      <Patch Number=\"000\" Name=\"A&amp;B&lt;&quot;&gt; \" ProgramChange=\"0\"/>");
    line ("      <Patch Number=\"001\" Name=\"K1\" ProgramChange=\"1\"/>");
    return t;
}
} // namespace

TEST (MidnamDocument, HasTheHeaderDeviceChannelsAndBanksInOrder)
{
    const auto text = midnam::makeDocumentText (sampleNames());
    const auto head = expectedHead();

    EXPECT_EQ (text.substring (0, head.length()), head);
    EXPECT_TRUE (text.endsWith ("    </PatchNameList>\r\n  </MasterDeviceNames>\r\n</MIDINameDocument>\r\n"));
    // No line ends in a bare line feed.
    const auto bytes = text.toStdString();
    // Visits every line feed and requires a carriage return just before it.
    for (std::size_t i = bytes.find ('\n'); i != std::string::npos; i = bytes.find ('\n', i + 1))
        ASSERT_TRUE (i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
}

TEST (MidnamDocument, ListsEveryKitUnderItsBankAndProgram)
{
    const auto names = sampleNames();
    const auto text = midnam::makeDocumentText (names);

    // Inside a double-quoted attribute the apostrophes of "Rom2 '0'" stay as they are.
    EXPECT_TRUE (text.contains ("    <PatchNameList Name=\"Bank ROM-2\">\r\n"
                                "      <Patch Number=\"000\" Name=\"Rom2 '0'\" ProgramChange=\"0\"/>\r\n"));
    EXPECT_TRUE (text.contains ("      <Patch Number=\"127\" Name=\"Last   \" ProgramChange=\"127\"/>\r\n"
                                "    </PatchNameList>\r\n  </MasterDeviceNames>"));

    const auto root = juce::parseXML (text);
    ASSERT_NE (root, nullptr);
    const auto* device = root->getChildByName ("MasterDeviceNames");
    ASSERT_NE (device, nullptr);

    int lists = 0, patches = 0;
    for (auto* list : device->getChildWithTagNameIterator ("PatchNameList"))
    {
        int p = 0;
        for (auto* patch : list->getChildWithTagNameIterator ("Patch"))
        {
            // The name index is list * 128 + patch, so list 7, patch 0 is name 896.
            EXPECT_EQ (patch->getStringAttribute ("Name"), names[lists * 128 + p]);
            EXPECT_EQ (patch->getIntAttribute ("ProgramChange"), p);
            ++p;
        }
        EXPECT_EQ (p, 128);
        patches += p;
        ++lists;
    }
    EXPECT_EQ (lists, 8);
    EXPECT_EQ (patches, 1024);
}

TEST (MidnamDocument, ControlCharactersInANameBecomeBlanks)
{
    auto names = sampleNames();
    // Character 1 between two letters has to come out as a single blank.
    names.set (5, juce::String ("a") + juce::String::charToString (1) + "b");

    EXPECT_TRUE (midnam::makeDocumentText (names).contains ("Name=\"a b\""));
}

TEST (MidnamDocument, IsAcceptedByAStrictParserAndReplacesTheTarget)
{
    const auto folder = testSupport::temporaryHome().getChildFile ("midnam-strict");
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    const auto target = folder.getChildFile ("RuDEzod.midnam");
    // The target already holds text, so the test shows that it is replaced, not kept or appended
    // to.
    ASSERT_TRUE (target.replaceWithText ("old"));

    const auto text = midnam::makeDocumentText (sampleNames());
    ASSERT_TRUE (midnam::writeTextFile (target, text));

    EXPECT_EQ (target.loadFileAsString(), text);
    // Exactly one entry in the folder: no temporary or extra file remains next to the target.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);

    // --noout prints nothing when the document is accepted, --nonet keeps the parser from fetching
    // anything, and an exit status of 0 means the document parsed.
    const auto command = "xmllint --noout --nonet '" + target.getFullPathName() + "' 2>&1";
    EXPECT_EQ (std::system (command.toRawUTF8()), 0) << "xmllint (libxml2-utils) must be installed and accept the document";
}

TEST (MidnamDocument, AFailedWriteLeavesNoFile)
{
    const auto folder = testSupport::temporaryHome().getChildFile ("midnam-fail");
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    // The path's parent is a plain file, so the child cannot be created; the write has to fail and
    // leave that file's content as it was.
    const auto blocker = folder.getChildFile ("plain-file");
    ASSERT_TRUE (blocker.replaceWithText ("x"));

    EXPECT_FALSE (midnam::writeTextFile (blocker.getChildFile ("x.midnam"), "text"));
    EXPECT_EQ (blocker.loadFileAsString(), "x");
}
