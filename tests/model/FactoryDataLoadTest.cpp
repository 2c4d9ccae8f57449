// Binding the built-in factory data: 1000 read-only variations and the 256
// factory kits after the user's 768.

#include "DataModelFixture.h"
#include "VoiceTable.h"

using namespace dataModelTest;

// A full loadFromFile on a fresh fixture file must bind each voice's 100 factory variations to one
// group node outside the user's tree.
TEST_F (DataFileTest, TheFactoryDataBecomesAFourthReadOnlyBank)
{
    auto model = std::make_unique<DataModel> (dataFile);
    const auto result = model->loadFromFile();

    EXPECT_TRUE (result.warnings.empty());
    // Here the prompt flag is set after a full load, while the broken-document cases below expect
    // it false when only loadFactoryData runs.
    EXPECT_TRUE (result.firstRunPromptDue);

    for (size_t voice = 0; voice < 10; ++voice)
    {
        const auto& list = model->romVariations[voice];
        SCOPED_TRACE (voiceTable::all()[voice].itemName.toString());
        ASSERT_EQ (list.size(), 100u);

        // The group is taken from the first item, and every item must then be that group's child
        // at its own index and carry that index as its variation.
        const auto group = list[0]->tree.getParent();
        EXPECT_EQ (group.getType(), DataModel::voiceGroups()[voice].groupName);
        EXPECT_NE (group.getRoot(), model->dataTree) << "factory nodes are not part of the user's file";
        ASSERT_EQ (group.getNumChildren(), 100);

        for (int v = 0; v < 100; ++v)
        {
            const auto& variation = *list[(size_t) v];
            ASSERT_TRUE (variation.readOnly);
            ASSERT_EQ (variation.variation, v);
            ASSERT_EQ (variation.nodeType, voiceTable::all()[voice].itemName);
            ASSERT_EQ (variation.tree, group.getChild (v));
            ASSERT_FALSE (variation.isDirty());
        }
    }

    // The first factory kick, as the machine has it.
    const auto& kick = *model->romVariations[0][0];
    // Listed in the kick's parameter order: tune 233 first, then level 255 and velocity 1 last.
    const std::vector<int> expectedKick { 233, 32, 0, 171, 14, 18, 241, 254, 0, 255, 1 };
    for (int p = 0; p < kick.getParameterCount(); ++p)
        EXPECT_EQ (kick.getParameter (p), expectedKick[(size_t) p]) << kick.getPropId (p).toString();

    // Indices 0 to 767 are the user's kits and 768 to 1023 the factory bank. A factory kit points
    // at romVariations and a user kit at userVariations, and only user kits live in dataTree.
    ASSERT_EQ (model->kitList.size(), 1024u);
    for (int i = 0; i < 1024; ++i)
    {
        const auto& kit = *model->kitList[(size_t) i];
        const bool factory = i >= 768;
        ASSERT_EQ (kit.getIndex(), i);
        ASSERT_EQ (kit.readOnly, factory);
        ASSERT_EQ (kit.variationLists[0], factory ? &model->romVariations[0] : &model->userVariations[0]);
        ASSERT_EQ (kit.variationLists[9], factory ? &model->romVariations[9] : &model->userVariations[9]);
        ASSERT_EQ (kit.tree.getRoot() == model->dataTree, ! factory) << i;

        // Factory lists hold 100 variations, so every slot number of a factory kit must be below
        // 100.
        if (factory)
            for (auto number : kit.variationNumbers)
                ASSERT_LT (number, 100) << "kit " << i << " stays inside the factory lists";
    }

    const auto& homeBase = *model->kitList[768];
    EXPECT_EQ (homeBase.name, "HomeBase");
    for (auto number : homeBase.variationNumbers)
        EXPECT_EQ (number, 0);
    // getKit bounds its index: 1023 is the last kit, and 1024 and -1 give nullptr.
    EXPECT_EQ (model->getKit (1023), model->kitList[1023].get());
    EXPECT_EQ (model->getKit (1024), nullptr);
    EXPECT_EQ (model->getKit (-1), nullptr);

    // Loading again changes nothing.
    EXPECT_TRUE (model->loadFactoryData().warnings.empty());
    EXPECT_EQ (model->kitList.size(), 1024u);
}

TEST_F (DataFileTest, FactoryDataNeverReachesTheDataFile)
{
    auto model = std::make_unique<DataModel> (dataFile);
    model->loadFromFile();
    // After a save the file holds only the user's part: 768 kits and the user's 256 kicks, with no
    // factory element added.
    ASSERT_TRUE (model->saveToFile());

    const auto document = fileDocument();
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getChildByName (dataNodeIDs::kits)->getNumChildElements(), 768);
    EXPECT_EQ (document->getChildByName (dataNodeIDs::instruments)->getChildByName (dataNodeIDs::kicks)->getNumChildElements(), 256);
}

// One broken-document case: a label for the test name, the document text, the warnings expected in
// order, and the kit count after loading.
struct BrokenFactoryDocument
{
    const char* what;
    const char* text;
    std::vector<juce::String> warnings;
    size_t kits;
};

// Lets gtest name a failing case by its label instead of printing the struct's bytes.
void PrintTo (const BrokenFactoryDocument& file, std::ostream* out)
{
    *out << file.what;
}

class BrokenFactoryDataTest : public DataFileTest, public ::testing::WithParamInterface<BrokenFactoryDocument>
{
};

TEST_P (BrokenFactoryDataTest, WarnsAndCreatesOnlyWhatItCan)
{
    // loadDataFile alone brings the 768 user kits, so the kit count afterwards tells how many
    // factory kits the given text produced.
    DataModel model (dataFile);
    model.loadDataFile();
    const auto result = model.loadFactoryData (GetParam().text);

    EXPECT_EQ (texts (result.warnings), GetParam().warnings);
    EXPECT_EQ (model.kitList.size(), GetParam().kits);
    EXPECT_FALSE (result.firstRunPromptDue);
}

// Without kits the document warns and adds no factory kits. Without instruments it warns but still
// makes all 256 factory kits. Unparsable text gives both warnings, instruments first.
INSTANTIATE_TEST_SUITE_P (
    Documents, BrokenFactoryDataTest,
    ::testing::Values (
        BrokenFactoryDocument { "noKits", "<dozuzozizid><instruments/></dozuzozizid>",
                                { "Error: Error reading ROM kits data" }, 768 },
        BrokenFactoryDocument { "noInstruments", "<dozuzozizid><kits><kit bank=\"3\" kitNo=\"0\" name=\"One\"/></kits></dozuzozizid>",
                                { "Error: Error reading ROM instruments data" }, 1024 },
        BrokenFactoryDocument { "unparsable", "<dozuzozizid",
                                { "Error: Error reading ROM instruments data", "Error: Error reading ROM kits data" }, 768 }),
    [] (const auto& info) { return std::string (info.param.what); });

TEST_F (DataFileTest, FactoryKitsPastTheDocumentsLastKitAreEmpty)
{
    DataModel model (dataFile);
    model.loadDataFile();
    // A single kit that gives only its name and a kick slot.
    model.loadFactoryData ("<dozuzozizid><kits><kit bank=\"3\" kitNo=\"0\" name=\"One\" kick=\"7\"/></kits></dozuzozizid>");

    ASSERT_EQ (model.kitList.size(), 1024u);
    EXPECT_EQ (model.kitList[768]->name, "One");
    EXPECT_EQ (model.kitList[768]->variationNumbers[0], 7);
    EXPECT_EQ (model.kitList[768]->variationNumbers[1], 0) << "a missing slot is filled from the kit's defaults (kit 0)";
    // Kits past the document's last one get an empty name and an invalid tree but still hold their
    // index, so the list stays 1024 long.
    EXPECT_EQ (model.kitList[769]->name, "");
    EXPECT_FALSE (model.kitList[769]->tree.isValid());
}
