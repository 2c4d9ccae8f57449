// Loading the data file: the default library on a first start, files that
// cannot be read, and voice groups and kit lists of unexpected lengths.

#include "DataModelFixture.h"
#include "HostileInput.h"
#include "model/SafeXml.h"
#include "VoiceTable.h"

using namespace dataModelTest;

namespace
{
std::vector<juce::String> propertyNames (const juce::ValueTree& node)
{
    std::vector<juce::String> names;
    for (int i = 0; i < node.getNumProperties(); ++i)
        names.push_back (node.getPropertyName (i).toString());
    return names;
}

std::vector<juce::String> itemAttributeOrder (const std::vector<juce::Identifier>& parameters)
{
    std::vector<juce::String> names { "var" };
    for (const auto& id : parameters)
        names.push_back (id.toString());
    return names;
}

juce::String defaultKitName (int bank, int kitNo)
{
    return "Kit" + juce::String (kitNo < 100 ? " " : "") + juce::String (bank) + "/" + juce::String (kitNo);
}

const juce::String invalidWarning = "Error: xml data invalid - loading defaults";
} // namespace

//==============================================================================
TEST_F (DataFileTest, FirstStartWithoutFileBuildsTheWholeDefaultLibraryInMemoryOnly)
{
    ASSERT_FALSE (folder.exists());

    DataModel::LoadResult result;
    auto model = start (&result);

    EXPECT_TRUE (dataFile.existsAsFile()) << "created empty, with its folder";
    EXPECT_TRUE (result.warnings.empty());
    EXPECT_TRUE (result.firstRunPromptDue);

    const auto& tree = model->dataTree;
    ASSERT_EQ (tree.getType(), dataNodeIDs::root);
    ASSERT_EQ (tree.getNumChildren(), 2);
    EXPECT_EQ (tree.getNumProperties(), 0);

    const auto instrumentsNode = tree.getChild (0);
    ASSERT_EQ (instrumentsNode.getType(), dataNodeIDs::instruments);
    ASSERT_EQ (instrumentsNode.getNumChildren(), 10);

    for (size_t voice = 0; voice < 10; ++voice)
    {
        const auto& expected = voiceTable::all()[voice];
        const auto group = instrumentsNode.getChild ((int) voice);
        SCOPED_TRACE (group.getType().toString());
        EXPECT_EQ (group.getType(), DataModel::voiceGroups()[voice].groupName);
        ASSERT_EQ (group.getNumChildren(), 256);
        ASSERT_EQ (model->userVariations[voice].size(), 256u);

        for (int v = 0; v < 256; ++v)
        {
            const auto node = group.getChild (v);
            const auto& variation = *model->userVariations[voice][(size_t) v];
            ASSERT_EQ (node.getType(), expected.itemName);
            ASSERT_EQ (variation.tree, node) << "variation " << v << " shares its node with the tree";
            ASSERT_EQ ((int) node[instruments::propIDs::variation], v);
            ASSERT_EQ (propertyNames (node), itemAttributeOrder (*expected.order));
            for (size_t p = 0; p < expected.order->size(); ++p)
                ASSERT_EQ ((int) node[(*expected.order)[p]], expected.defaults[p]) << (*expected.order)[p].toString();
            ASSERT_FALSE (variation.isDirty());
            ASSERT_FALSE (variation.readOnly);
        }
    }

    const auto kitsNode = tree.getChild (1);
    ASSERT_EQ (kitsNode.getType(), dataNodeIDs::kits);
    ASSERT_EQ (kitsNode.getNumChildren(), 768);
    ASSERT_EQ (model->kitList.size(), 768u);

    for (int i = 0; i < 768; ++i)
    {
        const auto node = kitsNode.getChild (i);
        const auto& kit = *model->kitList[(size_t) i];
        ASSERT_EQ (kit.tree, node);
        ASSERT_EQ (propertyNames (node), (std::vector<juce::String> { "bank", "kitNo" }));
        ASSERT_EQ ((int) node[kits::propIDs::bank], i / 256);
        ASSERT_EQ ((int) node[kits::propIDs::kitNo], i % 256);
        ASSERT_EQ (kit.name, defaultKitName (i / 256, i % 256));
    }

    EXPECT_EQ (dataFile.getSize(), 0) << "the load writes nothing";

    ASSERT_TRUE (model->saveToFile());
    const auto written = fileDocument();
    ASSERT_NE (written, nullptr);
    EXPECT_TRUE (juce::ValueTree::fromXml (*written).isEquivalentTo (tree));
}

TEST_F (DataFileTest, SecondStartNamesTheDefaultKitsAndNeedsNoPrompt)
{
    {
        auto model = start();
        ASSERT_TRUE (model->saveToFile());
    }

    DataModel::LoadResult result;
    auto model = start (&result);

    EXPECT_FALSE (result.firstRunPromptDue);
    EXPECT_TRUE (result.warnings.empty());

    for (int i : { 0, 5, 99, 100, 255, 256, 300, 767 })
    {
        const auto& kit = *model->kitList[(size_t) i];
        EXPECT_EQ (kit.tree[kits::propIDs::name].toString(), defaultKitName (i / 256, i % 256));
        for (const auto& slot : kits::slotPropIDs())
            EXPECT_EQ ((int) kit.tree[slot], i % 256);
        EXPECT_FALSE (kit.isDirty());
    }
}

TEST_F (DataFileTest, LoadingAgainBindsNothingAnew)
{
    auto model = start();
    const auto tree = model->dataTree;
    const auto kickNode = model->userVariations[0][5]->tree;

    const auto again = model->loadDataFile();
    EXPECT_TRUE (again.warnings.empty());
    EXPECT_EQ (model->dataTree, tree);
    EXPECT_EQ (model->userVariations[0][5]->tree, kickNode);
    EXPECT_EQ (model->dataTree.getChildWithName (dataNodeIDs::kits).getNumChildren(), 768);
}

//==============================================================================
// A file that holds something, but not a library, must survive as a copy.
struct UnreadableFile
{
    std::string what;
    std::string text;
};

void PrintTo (const UnreadableFile& file, std::ostream* out)
{
    *out << file.what;
}

class DataFileUnreadableTest : public DataFileTest, public ::testing::WithParamInterface<UnreadableFile>
{
};

TEST_P (DataFileUnreadableTest, WarnsLoadsDefaultsAndKeepsACopyBeforeTheFirstWrite)
{
    folder.createDirectory();
    ASSERT_TRUE (dataFile.replaceWithData (GetParam().text.data(), GetParam().text.size()));
    const auto originalBytes = bytesOf (dataFile);

    DataModel::LoadResult result;
    auto model = start (&result);

    EXPECT_EQ (texts (result.warnings), std::vector<juce::String> { invalidWarning });
    EXPECT_TRUE (result.firstRunPromptDue);
    ASSERT_EQ (model->dataTree.getType(), dataNodeIDs::root);
    EXPECT_EQ (model->dataTree.getChildWithName (dataNodeIDs::instruments).getNumChildren(), 10);
    EXPECT_EQ (model->dataTree.getChildWithName (dataNodeIDs::kits).getNumChildren(), 768);
    EXPECT_EQ (bytesOf (dataFile), originalBytes) << "the load leaves the file alone";

    ASSERT_TRUE (model->saveToFile());

    const auto copy = folder.getChildFile ("Pelmoro_Data.xml.bak");
    EXPECT_EQ (bytesOf (copy), originalBytes);
    const auto written = fileDocument();
    ASSERT_NE (written, nullptr);
    EXPECT_TRUE (written->hasTagName (dataNodeIDs::root.toString()));

    // Later writes replace the library only: the copy stays the only one.
    ASSERT_TRUE (model->saveToFile());
    EXPECT_EQ (bytesOf (copy), originalBytes);
    EXPECT_FALSE (folder.getChildFile ("Pelmoro_Data.xml.bak2").exists());
}

INSTANTIATE_TEST_SUITE_P (Files, DataFileUnreadableTest,
                          ::testing::Values (UnreadableFile { "wrongRoot", "<?xml version=\"1.0\"?>\r\n<midimap><kick cc=\"1\"/></midimap>\r\n" },
                                             UnreadableFile { "typo", "<dozuzozizid><instruments><kicks><kick var=\"0\" tune=\"12></kicks>" },
                                             UnreadableFile { "truncated", "<?xml version=\"1.0\"?>\r\n<dozuzozizid>\r\n  <instruments>\r\n    <kic" },
                                             UnreadableFile { "noXml", "just some notes" },
                                             UnreadableFile { "rootNameInOtherCase", "<dozuzozIzid><kits><kit name=\"Mine\"/></kits></dozuzozIzid>" }),
                          [] (const auto& info) { return info.param.what; });

// Hostile files: each starts quickly and safely, and the file is copied
// aside before the next write changes it, so nothing of the user's is lost.
std::vector<UnreadableFile> hostileFiles()
{
    std::vector<UnreadableFile> files;
    for (auto& sample : hostileInput::unreadableSamples())
        files.push_back ({ sample.name, sample.bytes });
    return files;
}

INSTANTIATE_TEST_SUITE_P (HostileFiles, DataFileUnreadableTest, ::testing::ValuesIn (hostileFiles()),
                          [] (const auto& info) { return info.param.what; });

TEST_F (DataFileTest, AnOlderCopyIsKeptAndTheNewOneNumbered)
{
    writeFile ("<dozuzozizid><broken");
    folder.getChildFile ("Pelmoro_Data.xml.bak").replaceWithText ("an older copy");

    auto model = start();
    ASSERT_TRUE (model->saveToFile());

    EXPECT_EQ (folder.getChildFile ("Pelmoro_Data.xml.bak").loadFileAsString(), "an older copy");
    EXPECT_EQ (folder.getChildFile ("Pelmoro_Data.xml.bak2").loadFileAsString(), "<dozuzozizid><broken");
}

TEST_F (DataFileTest, AnEmptyFileIsAFirstStartWithoutWarningOrCopy)
{
    writeFile (juce::String());

    DataModel::LoadResult result;
    auto model = start (&result);
    EXPECT_TRUE (result.warnings.empty());
    EXPECT_TRUE (result.firstRunPromptDue);

    ASSERT_TRUE (model->saveToFile());
    EXPECT_FALSE (folder.getChildFile ("Pelmoro_Data.xml.bak").exists());
}

TEST_F (DataFileTest, AnUnreadableFileThatIsGoneByTheWriteIsSimplyWritten)
{
    writeFile ("<dozuzozizid");
    auto model = start();
    ASSERT_TRUE (dataFile.deleteFile());

    EXPECT_TRUE (model->saveToFile());
    EXPECT_NE (fileDocument(), nullptr);
    EXPECT_FALSE (folder.getChildFile ("Pelmoro_Data.xml.bak").exists());
}

TEST_F (DataFileTest, TextContentIsDroppedButTheFileIsCopiedFirst)
{
    auto document = emptyDocument();
    document->getChildByName (dataNodeIDs::kits)->addTextElement ("my notes");
    writeFile (*document);
    const auto originalBytes = bytesOf (dataFile);

    DataModel::LoadResult result;
    auto model = start (&result);
    EXPECT_TRUE (result.warnings.empty());

    ASSERT_TRUE (model->saveToFile());
    EXPECT_EQ (bytesOf (folder.getChildFile ("Pelmoro_Data.xml.bak")), originalBytes);
}

// The parser reads a library out of these files, but the next write would
// drop part of what the user put there.
struct PartlyReadFile
{
    const char* what;
    const char* text;
};

void PrintTo (const PartlyReadFile& file, std::ostream* out)
{
    *out << file.what;
}

class DataFilePartlyReadTest : public DataFileTest, public ::testing::WithParamInterface<PartlyReadFile>
{
};

TEST_P (DataFilePartlyReadTest, LoadsWhatItCanAndKeepsACopyBeforeTheFirstWrite)
{
    writeFile (juce::String (GetParam().text));
    const auto originalBytes = bytesOf (dataFile);

    DataModel::LoadResult result;
    auto model = start (&result);
    EXPECT_TRUE (result.warnings.empty());
    EXPECT_EQ (model->kitList[0]->name, "Mine");

    ASSERT_TRUE (model->saveToFile());
    EXPECT_EQ (bytesOf (folder.getChildFile ("Pelmoro_Data.xml.bak")), originalBytes);
}

INSTANTIATE_TEST_SUITE_P (
    Files, DataFilePartlyReadTest,
    ::testing::Values (
        PartlyReadFile { "comments", "<?xml version=\"1.0\"?>\r\n<!-- tuned for the live set -->\r\n"
                                     "<dozuzozizid><kits><kit name=\"Mine\"/><!-- old: Yours --></kits></dozuzozizid>\r\n" },
        PartlyReadFile { "secondRoot", "<dozuzozizid><kits><kit name=\"Mine\"/></kits></dozuzozizid>\r\n"
                                       "<dozuzozizid><kits><kit name=\"Second\"/></kits></dozuzozizid>\r\n" },
        PartlyReadFile { "elementAfterRoot", "<dozuzozizid><kits><kit name=\"Mine\"/></kits></dozuzozizid><kit name=\"Lost\"/>" },
        PartlyReadFile { "unknownEntity", "<dozuzozizid><kits><kit name=\"Mine\"/><kit name=\"Rock &roll; Roll\"/></kits></dozuzozizid>" }),
    [] (const auto& info) { return std::string (info.param.what); });

// Of two "tune" attributes the reader and the writer both take the first,
// so a stored tune comes back as stored, not as the old second value.
TEST_F (DataFileTest, ARepeatedAttributeKeepsTheFirstValueAndTheStoredEditSurvives)
{
    const auto original = hostileInput::fixture ("duplicate-attribute.xml");
    folder.createDirectory();
    ASSERT_TRUE (dataFile.replaceWithData (original.data(), original.size()));
    const auto originalBytes = bytesOf (dataFile);

    {
        DataModel::LoadResult result;
        auto model = start (&result);
        EXPECT_TRUE (result.warnings.empty());

        auto& kick = *model->userVariations[0][0];
        EXPECT_EQ (kick.getParameter (0), 1) << "the first tune";
        kick.setParameter (0, 2);
        kick.save (nullptr);
        ASSERT_TRUE (model->saveToFile());
    }

    EXPECT_EQ (bytesOf (folder.getChildFile ("Pelmoro_Data.xml.bak")), originalBytes);

    const auto written = fileDocument();
    ASSERT_NE (written, nullptr);
    const auto* kickElement = written->getChildByName (dataNodeIDs::instruments)->getChildByName (dataNodeIDs::kicks)->getFirstChildElement();
    EXPECT_EQ (kickElement->getStringAttribute ("tune"), "2");
    int tunes = 0;
    for (int i = 0; i < kickElement->getNumAttributes(); ++i)
        tunes += kickElement->getAttributeName (i) == "tune" ? 1 : 0;
    EXPECT_EQ (tunes, 1);

    auto model = start();
    EXPECT_EQ (model->userVariations[0][0]->getParameter (0), 2);
}

TEST_F (DataFileTest, TheDeepestNestingLoadsAndIsWrittenBackUnchanged)
{
    writeFullLibrary();
    auto document = fileDocument();
    ASSERT_NE (document, nullptr);

    // root, kits, kit, then unknown elements down to the deepest level allowed.
    auto* element = document->getChildByName (dataNodeIDs::kits)->getChildElement (7);
    for (int level = 4; level <= safeXml::maxDepth; ++level)
        element = element->createNewChildElement ("level" + juce::String (level));
    element->setAttribute ("deepest", "yes");
    writeFile (*document);
    const auto originalBytes = bytesOf (dataFile);

    DataModel::LoadResult result;
    auto model = start (&result);
    EXPECT_TRUE (result.warnings.empty());
    EXPECT_FALSE (result.firstRunPromptDue);

    ASSERT_TRUE (model->saveToFile());
    EXPECT_EQ (bytesOf (dataFile), originalBytes);
    EXPECT_FALSE (folder.getChildFile ("Pelmoro_Data.xml.bak").exists());
}

TEST_F (DataFileTest, AFileAsTheProgramWritesItNeedsNoCopy)
{
    {
        auto model = start();
        model->kitList[0]->name = "<!--&\"->";
        model->kitList[0]->save();
        ASSERT_TRUE (model->saveToFile());
    }

    auto model = start();
    EXPECT_EQ (model->kitList[0]->name, "<!--&\"->");
    ASSERT_TRUE (model->saveToFile());
    EXPECT_FALSE (folder.getChildFile ("Pelmoro_Data.xml.bak").exists());
}

//==============================================================================
TEST_F (DataFileTest, AGroupWithMoreItemsThanVariationsKeepsTheRestUntouched)
{
    auto document = emptyDocument();
    auto* kicks = document->getChildByName (dataNodeIDs::instruments)->createNewChildElement (dataNodeIDs::kicks);
    for (int v = 0; v < 300; ++v)
        kicks->addChildElement (item (dataNodeIDs::kick, v, { { "tune", juce::String (v % 256) }, { "extra", "x" + juce::String (v) } }).release());
    writeFile (*document);

    auto model = start();
    const auto group = model->dataTree.getChildWithName (dataNodeIDs::instruments).getChildWithName (dataNodeIDs::kicks);
    ASSERT_EQ (group.getNumChildren(), 300);

    const auto& list = model->userVariations[0];
    for (int v = 0; v < 256; ++v)
    {
        ASSERT_EQ (list[(size_t) v]->tree, group.getChild (v));
        ASSERT_EQ (list[(size_t) v]->getParameter (0), v) << "tune of variation " << v;
    }

    ASSERT_TRUE (model->saveToFile());
    const auto written = fileDocument();
    const auto* writtenKicks = written->getChildByName (dataNodeIDs::instruments)->getChildByName (dataNodeIDs::kicks);
    ASSERT_EQ (writtenKicks->getNumChildElements(), 300);
    for (int v = 256; v < 300; ++v)
        EXPECT_TRUE (writtenKicks->getChildElement (v)->isEquivalentTo (kicks->getChildElement (v), false)) << v;
}

TEST_F (DataFileTest, ItemsAreBoundByPositionWhateverTheirNameOrNumber)
{
    auto document = emptyDocument();
    auto* kicks = document->getChildByName (dataNodeIDs::instruments)->createNewChildElement (dataNodeIDs::kicks);
    for (int v = 0; v < 256; ++v)
        kicks->addChildElement (item (dataNodeIDs::kick, v, { { "tune", juce::String (v) } }).release());
    kicks->getChildElement (3)->setAttribute (instruments::propIDs::variation, 7);
    kicks->getChildElement (5)->setTagName ("snare");
    writeFile (*document);

    auto model = start();
    const auto group = model->dataTree.getChildWithName (dataNodeIDs::instruments).getChildWithName (dataNodeIDs::kicks);
    const auto& list = model->userVariations[0];

    EXPECT_EQ ((int) group.getChild (3)[instruments::propIDs::variation], 3) << "rewritten to its position";
    EXPECT_EQ (list[3]->getParameter (0), 3);
    EXPECT_EQ (list[3]->tree, group.getChild (3));

    EXPECT_EQ (group.getChild (5).getType().toString(), "snare") << "keeps its name";
    EXPECT_EQ (list[5]->tree, group.getChild (5));
    EXPECT_EQ (list[5]->getParameter (0), 5);
    EXPECT_EQ (list[5]->nodeType, dataNodeIDs::kick);
}

// Variations past a short group's last item get nodes in the tree, so what
// the user stores into them is written.
TEST_F (DataFileTest, AShortGroupGetsNodesForTheMissingVariations)
{
    auto document = emptyDocument();
    auto* snares = document->getChildByName (dataNodeIDs::instruments)->createNewChildElement (dataNodeIDs::snares);
    for (int v = 0; v < 10; ++v)
        snares->addChildElement (item (dataNodeIDs::snare, v, { { "tune", "77" } }).release());
    writeFile (*document);

    {
        auto model = start();
        const auto group = model->dataTree.getChildWithName (dataNodeIDs::instruments).getChildWithName (dataNodeIDs::snares);
        ASSERT_EQ (group.getNumChildren(), 256);

        const auto& list = model->userVariations[1];
        const auto& defaults = voiceTable::all()[1].defaults;
        for (int v = 0; v < 256; ++v)
        {
            const auto& variation = *list[(size_t) v];
            ASSERT_EQ (variation.tree, group.getChild (v));
            ASSERT_EQ ((int) variation.tree[instruments::propIDs::variation], v);
            ASSERT_EQ (variation.getStoredValue (0), v < 10 ? 77 : defaults[0]) << v;
            ASSERT_EQ (variation.getStoredValue (1), v < 10 ? 0 : defaults[1]) << v;
            ASSERT_FALSE (variation.isDirty()) << v;
        }

        list[200]->setParameter (0, 42);
        list[200]->save (nullptr);
        ASSERT_TRUE (model->saveToFile());
    }

    auto model = start();
    EXPECT_EQ (model->userVariations[1][200]->getParameter (0), 42);
    EXPECT_EQ (model->userVariations[1][9]->getParameter (0), 77);
}

//==============================================================================
TEST_F (DataFileTest, MoreKitsThanTheUserHasBindTheFirst768AndRepairTheirNumbers)
{
    auto document = emptyDocument();
    auto* kitsElement = document->getChildByName (dataNodeIDs::kits);
    for (int i = 0; i < 800; ++i)
        kitsElement->addChildElement (kitElement (i / 256, i % 256, "K" + juce::String (i), i % 100).release());
    kitsElement->getChildElement (300)->setAttribute (kits::propIDs::bank, 0);
    kitsElement->getChildElement (300)->setAttribute (kits::propIDs::kitNo, 44);
    writeFile (*document);

    DataModel::LoadResult result;
    auto model = start (&result);
    EXPECT_FALSE (result.firstRunPromptDue);

    const auto kitsNode = model->dataTree.getChildWithName (dataNodeIDs::kits);
    ASSERT_EQ (kitsNode.getNumChildren(), 800);

    const auto repaired = kitsNode.getChild (300);
    EXPECT_EQ ((int) repaired[kits::propIDs::bank], 1);
    EXPECT_EQ ((int) repaired[kits::propIDs::kitNo], 44);
    EXPECT_EQ (model->kitList[300]->name, "K300");
    EXPECT_EQ (model->kitList[300]->tree, repaired);

    for (int i : { 0, 255, 256, 767 })
    {
        EXPECT_EQ (model->kitList[(size_t) i]->tree, kitsNode.getChild (i));
        EXPECT_EQ (model->kitList[(size_t) i]->name, "K" + juce::String (i));
        EXPECT_EQ (model->kitList[(size_t) i]->variationNumbers[9], i % 100);
    }

    ASSERT_TRUE (model->saveToFile());
    const auto written = fileDocument();
    const auto* writtenKits = written->getChildByName (dataNodeIDs::kits);
    ASSERT_EQ (writtenKits->getNumChildElements(), 800);
    for (int i = 768; i < 800; ++i)
        EXPECT_TRUE (writtenKits->getChildElement (i)->isEquivalentTo (kitsElement->getChildElement (i), false)) << i;
}

// The default kit nodes fill the gaps at their own positions, so at the
// next start every kit comes back on its own data, not another kit's.
TEST_F (DataFileTest, AShortKitListKeepsEachKitOnItsOwnNode)
{
    auto document = emptyDocument();
    auto* kitsElement = document->getChildByName (dataNodeIDs::kits);
    for (int i = 0; i < 5; ++i)
        kitsElement->addChildElement (kitElement (0, i, "Mine " + juce::String (i), 40 + i).release());
    kitsElement->getChildElement (2)->setAttribute (kits::propIDs::bank, 2);
    writeFile (*document);

    {
        DataModel::LoadResult result;
        auto model = start (&result);
        EXPECT_TRUE (result.firstRunPromptDue) << "still offered";

        const auto kitsNode = model->dataTree.getChildWithName (dataNodeIDs::kits);
        ASSERT_EQ (kitsNode.getNumChildren(), 768);

        for (int i = 0; i < 768; ++i)
        {
            const auto& kit = *model->kitList[(size_t) i];
            ASSERT_EQ (kit.tree, kitsNode.getChild (i)) << i;
            ASSERT_EQ ((int) kit.tree[kits::propIDs::bank], i / 256) << i;
            ASSERT_EQ ((int) kit.tree[kits::propIDs::kitNo], i % 256) << i;
        }

        EXPECT_EQ (model->kitList[2]->name, "Mine 2");
        EXPECT_EQ (model->kitList[2]->variationNumbers[0], 42);

        model->kitList[600]->name = "Stored";
        model->kitList[600]->save();
        ASSERT_TRUE (model->saveToFile());
    }

    DataModel::LoadResult result;
    auto model = start (&result);
    EXPECT_FALSE (result.firstRunPromptDue);

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (model->kitList[(size_t) i]->name, "Mine " + juce::String (i));
        EXPECT_EQ (model->kitList[(size_t) i]->variationNumbers[3], 40 + i);
    }
    EXPECT_EQ (model->kitList[5]->name, "Kit 0/5");
    EXPECT_EQ (model->kitList[600]->name, "Stored");
    EXPECT_EQ (model->kitList[767]->name, "Kit2/255");
}

TEST_F (DataFileTest, MissingGroupsAreAddedAfterThoseThatExist)
{
    auto document = emptyDocument();
    auto* rides = document->getChildByName (dataNodeIDs::instruments)->createNewChildElement (dataNodeIDs::rides);
    for (int v = 0; v < 256; ++v)
        rides->addChildElement (item (dataNodeIDs::ride, v, { { "level", "9" } }).release());
    writeFile (*document);

    auto model = start();
    const auto instrumentsNode = model->dataTree.getChildWithName (dataNodeIDs::instruments);
    ASSERT_EQ (instrumentsNode.getNumChildren(), 10);
    EXPECT_EQ (instrumentsNode.getChild (0).getType(), dataNodeIDs::rides);
    EXPECT_EQ (instrumentsNode.getChild (1).getType(), dataNodeIDs::kicks);
    EXPECT_EQ (instrumentsNode.getChild (9).getType(), dataNodeIDs::lfos);
    EXPECT_EQ (model->userVariations[8][17]->tree, instrumentsNode.getChild (0).getChild (17));
    EXPECT_EQ (model->userVariations[0][17]->tree, instrumentsNode.getChild (1).getChild (17));
}
