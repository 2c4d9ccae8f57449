// Writing the data file: its text layout, byte stability, what the program
// does not know, kit names with special characters, and failed writes.

#include "DataModelFixture.h"

using namespace dataModelTest;

namespace
{
// Reads the raw bytes and turns them into text, so the checks below see the line ends exactly as
// written.
juce::String textOf (const juce::File& file)
{
    return bytesOf (file).toString();
}

const juce::String crlf = "\r\n";
} // namespace

TEST_F (DataFileTest, WritesTheDeclarationIndentationWrapAndLineEndsOfTheXmlWriter)
{
    auto model = start();
    ASSERT_TRUE (model->saveToFile());
    const auto text = textOf (dataFile);

    // The continuation line starts with 11 blanks plus one, and 11 is the width of the six-blank
    // indent and "<kick", so wrapped attributes line up after the tag name.
    const juce::String firstKick = "      <kick var=\"0\" tune=\"238\" pitch=\"30\" pitchScale=\"0\" decay=\"150\" harmonics=\"0\"" + crlf
                                 + juce::String::repeatedString (" ", 11)
                                 + " pulse=\"32\" noise=\"32\" attack=\"255\" eq=\"0\" level=\"255\" velocity=\"1\"/>" + crlf;

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + crlf + crlf
                                  + "<dozuzozizid>" + crlf + "  <instruments>" + crlf + "    <kicks>" + crlf + firstKick))
        << text.substring (0, 400);
    // A library started without a file holds kits that carry only bank and kit number, the first
    // being bank 0, kit 0.
    EXPECT_TRUE (text.contains (crlf + "    <kit bank=\"0\" kitNo=\"0\"/>" + crlf));
    // The last kit is bank 2, kit 255, and the file ends with a line end after the root's closing
    // tag.
    EXPECT_TRUE (text.endsWith ("    <kit bank=\"2\" kitNo=\"255\"/>" + crlf + "  </kits>" + crlf + "</dozuzozizid>" + crlf));

    const auto bytes = bytesOf (dataFile);
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();
    // A pair is a CR directly followed by LF; if the totals of CR and of LF both equal the pair
    // count, no lone CR or LF exists anywhere.
    size_t carriageReturns = 0, lineFeeds = 0, pairs = 0;
    for (size_t i = 0; i < size; ++i)
    {
        carriageReturns += data[i] == '\r';
        lineFeeds += data[i] == '\n';
        pairs += data[i] == '\r' && i + 1 < size && data[i + 1] == '\n';
    }
    // The floor matches ten voices of 256 variations plus 768 kits, each on at least one line.
    EXPECT_GT (pairs, 2560u + 768u) << "one line at least per item and kit";
    EXPECT_EQ (carriageReturns, pairs) << "every line ends in CR LF";
    EXPECT_EQ (lineFeeds, pairs) << "every line ends in CR LF";
    // A non-recursive listing of the folder must find only the data file after the write.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1)
        << "no temporary file is left beside the data file";
}

TEST_F (DataFileTest, NamedKitsWrapAfterSixtyCharacters)
{
    writeFullLibrary();
    const auto text = textOf (dataFile);

    // Every kit is named and each of its slots holds its kit number, so kit 1/42 gives this long
    // element; the eight-blank continuation indent is the width of the four-blank indent and
    // "<kit".
    EXPECT_TRUE (text.contains (crlf + "    <kit bank=\"1\" kitNo=\"42\" name=\"Kit 1/42\" kick=\"42\" snare=\"42\" tomLo=\"42\"" + crlf
                                + juce::String::repeatedString (" ", 8)
                                + " tomHi=\"42\" hiHat=\"42\" clap=\"42\" rimshot=\"42\" crash=\"42\" ride=\"42\"" + crlf
                                + juce::String::repeatedString (" ", 8) + " lfos=\"42\"/>" + crlf));
}

TEST_F (DataFileTest, WritingTwiceAndStartingAgainChangeNoByte)
{
    // The fixture already starts and saves twice; these bytes are the reference for a third start
    // and two further writes.
    writeFullLibrary();
    const auto first = bytesOf (dataFile);

    auto model = start();
    ASSERT_TRUE (model->saveToFile());
    EXPECT_EQ (bytesOf (dataFile), first) << "a second start writes the same library";

    ASSERT_TRUE (model->saveToFile());
    EXPECT_EQ (bytesOf (dataFile), first) << "so does a second write";
}

TEST_F (DataFileTest, WhatTheProgramDoesNotKnowIsWrittenBackUnchanged)
{
    writeFullLibrary();
    // The file is edited as a plain document here, adding parts the model has no fields for, then
    // written back before the model ever sees it.
    auto document = fileDocument();
    ASSERT_NE (document, nullptr);

    document->setAttribute ("version", "2");
    document->insertChildElement (new juce::XmlElement ("notes"), 0);
    // The attribute holds XML's own characters, so the write must escape them again just as the
    // document writer did.
    document->getChildElement (0)->setAttribute ("author", "a <b> & \"c\"");

    auto* instrumentsElement = document->getChildByName (dataNodeIDs::instruments);
    auto* kicks = instrumentsElement->getChildByName (dataNodeIDs::kicks);
    kicks->getChildElement (4)->setAttribute ("colour", "red");
    kicks->getChildElement (4)->createNewChildElement ("comment")->setAttribute ("text", "punchy");
    // An extra lfo with variation 256 follows the list, and a whole voice list of unknown name is
    // added beside the known ones.
    instrumentsElement->getChildByName (dataNodeIDs::lfos)->addChildElement (item (dataNodeIDs::lfo, 256).release());
    instrumentsElement->createNewChildElement ("cowbells")->addChildElement (item ("cowbell", 0, { { "tune", "3" } }).release());

    auto* kitsElement = document->getChildByName (dataNodeIDs::kits);
    // Renaming the tag of a kit element does not unbind it; the model still treats it as the third
    // kit, as checked below.
    kitsElement->getChildElement (2)->setTagName ("favourite");
    kitsElement->getChildElement (10)->createNewChildElement ("tag")->setAttribute ("label", "live");
    kitsElement->getChildElement (11)->setAttribute ("tempo", "120");

    // A second instruments element at the end of the root must come back unchanged without being
    // read as the voices.
    auto* secondInstruments = document->createNewChildElement (dataNodeIDs::instruments);
    secondInstruments->createNewChildElement (dataNodeIDs::kicks)->addChildElement (item (dataNodeIDs::kick, 0, { { "tune", "1" } }).release());

    writeFile (*document);
    const auto original = bytesOf (dataFile);

    auto model = start();
    // Kit 2 keeps its unknown tag in the tree, and its name is the one the full library gave it.
    EXPECT_EQ (model->kitList[2]->tree.getType().toString(), "favourite") << "bound by its position";
    EXPECT_EQ (model->kitList[2]->name, "Kit 0/2");
    // Variations are bound under the first instruments element, which is what getChildWithName
    // returns, not the second one added above.
    EXPECT_EQ (model->userVariations[0][0]->tree.getParent().getParent(), model->dataTree.getChildWithName (dataNodeIDs::instruments));

    ASSERT_TRUE (model->saveToFile());
    // The save must reproduce every byte of the edited file; on failure the message shows the
    // first 300 characters of what was written.
    EXPECT_EQ (bytesOf (dataFile), original) << textOf (dataFile).substring (0, 300);
}

// Each name comes back as stored, whole: XML's own characters, letters of
// any script and names past eight characters; only a tab becomes a blank.
TEST_F (DataFileTest, KitNamesWithSpecialCharactersComeBackAsStored)
{
    // Each pair is the name set on the kit and the name expected after a save and a fresh start;
    // only the tab entry differs, and an empty name stays empty.
    const std::vector<std::pair<juce::String, juce::String>> names {
        { "Rock & Roll", "Rock & Roll" },
        { juce::CharPointer_UTF8 ("B\xc3\xa4sse \xc3\x9f\xe2\x84\xa2"), juce::CharPointer_UTF8 ("B\xc3\xa4sse \xc3\x9f\xe2\x84\xa2") },
        { juce::CharPointer_UTF8 ("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"), juce::CharPointer_UTF8 ("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e") },
        { juce::CharPointer_UTF8 ("drum \xf0\x9f\xa5\x81"), juce::CharPointer_UTF8 ("drum \xf0\x9f\xa5\x81") },
        { "<\"quoted\"> 'a'", "<\"quoted\"> 'a'" },
        { "> 'a' &", "> 'a' &" },
        { "  8 blank  ", "  8 blank  " },
        { "tab\there", "tab here" },
        { "", "" },
    };

    {
        // The first model lives only in this block, so the second start reads nothing but the
        // file.
        auto model = start();
        for (size_t i = 0; i < names.size(); ++i)
        {
            model->kitList[i]->name = names[i].first;
            // save() puts the changed name into the kit's tree, which is what saveToFile writes.
            model->kitList[i]->save();
        }
        ASSERT_TRUE (model->saveToFile());
    }

    // In the file the ampersand appears escaped, while the name reads back with a plain ampersand.
    EXPECT_TRUE (textOf (dataFile).contains ("name=\"Rock &amp; Roll\""));

    auto model = start();
    for (size_t i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ (model->kitList[i]->name, names[i].second) << i;
        // Both the kit's name field and the name property of its tree must hold the expected text.
        EXPECT_EQ (model->kitList[i]->tree[kits::propIDs::name].toString(), names[i].second) << i;
    }
}

//==============================================================================
// A write that fails says so, so the editor never tells the user their data
// was stored when it was not.
TEST_F (DataFileTest, AFailedWriteIsReported)
{
    auto model = start();

    ASSERT_TRUE (dataFile.deleteFile());
    // Creating a child inside the data file's path turns that path into a folder, which the write
    // cannot replace.
    ASSERT_TRUE (dataFile.getChildFile ("in the way").create()) << "a folder where the file should be";
    EXPECT_FALSE (model->saveToFile());
    // The failed write leaves the folder standing where the file would go.
    EXPECT_TRUE (dataFile.isDirectory());

    ASSERT_TRUE (dataFile.deleteRecursively());
    // Once the path is free again the same model writes a file that parses, so one failure does
    // not stop later writes.
    EXPECT_TRUE (model->saveToFile());
    EXPECT_NE (fileDocument(), nullptr);
}

TEST_F (DataFileTest, AWriteUnderAFileInsteadOfAFolderIsReported)
{
    folder.createDirectory();
    const auto blocker = folder.getChildFile ("not a folder");
    ASSERT_TRUE (blocker.replaceWithText ("x"));

    // The data file's parent is a plain file, so no folder can be made for it; the blocker's text
    // must stay "x".
    DataModel model (blocker.getChildFile ("Pelmoro_Data.xml"));
    model.loadDataFile();
    EXPECT_FALSE (model.saveToFile());
    EXPECT_EQ (blocker.loadFileAsString(), "x");
}

TEST_F (DataFileTest, NothingIsWrittenBeforeTheLoad)
{
    // Without loadDataFile the model has no library to write, so saveToFile refuses and the file
    // is neither created nor filled.
    DataModel model (dataFile);
    EXPECT_FALSE (model.saveToFile());
    EXPECT_EQ (dataFile.getSize(), 0);
}
