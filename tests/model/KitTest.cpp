/*
 * Tests kits::Kit on its own, with fake list addresses and hand-built ValueTree nodes in place of
 * a loaded data file. A kit is built from a bank, a kit number, a read-only flag and one list
 * pointer per slot, and at first it holds only a bare node. setValueTree binds it to a stored
 * node: it rewrites a wrong bank or kit number, fills in a missing name or slot, and loads the
 * rest. Edits go into the kit's own fields and dirtyBits. save then writes them into the shared
 * node, and loadFromTree reverts them from it; both clear the bits.
 */
#include "model/Kit.h"

#include <gtest/gtest.h>

namespace
{
// A kit only keeps the addresses of its lists and never looks inside them,
// so distinct addresses are all these tests need.
struct FakeLists
{
    // Raw zeroed bytes, aligned and sized like one VariationList per slot. No list is ever
    // constructed in them, and the tests never dereference the pointers.
    alignas (instruments::VariationList) unsigned char storage[kits::numSlots][sizeof (instruments::VariationList)] {};

    // Each call returns the same addresses, so a second call can be compared with what the kit
    // kept (see ConstructionGivesDefaultNumbersAndABareNode).
    kits::Kit::VariationLists pointers()
    {
        kits::Kit::VariationLists lists {};
        for (int s = 0; s < kits::numSlots; ++s)
            lists[(size_t) s] = reinterpret_cast<instruments::VariationList*> (storage[s]);
        return lists;
    }
};

// The node carries only bank and kitNo, with no name and no slot properties, so binding it shows
// what the kit fills in.
juce::ValueTree kitNode (const juce::var& bank, const juce::var& kitNo)
{
    juce::ValueTree node (dataNodeIDs::kit);
    node.setProperty (kits::propIDs::bank, bank, nullptr);
    node.setProperty (kits::propIDs::kitNo, kitNo, nullptr);
    return node;
}

// A stored kit with the name "Stored" and slot s on variation 10 + s.
juce::ValueTree storedKitNode (const juce::var& bank, const juce::var& kitNo)
{
    auto node = kitNode (bank, kitNo);
    node.setProperty (kits::propIDs::name, "Stored", nullptr);
    // Goes through slotPropIDs in order, so slot index s here is index s of variationNumbers;
    // storedNumbers builds the matching array.
    for (size_t s = 0; s < kits::slotPropIDs().size(); ++s)
        node.setProperty (kits::slotPropIDs()[s], (int) (10 + s), nullptr);
    return node;
}

// Every slot is n; a new kit starts with each slot on its own kit number, so filled (kitNo) is the
// default.
std::array<std::uint8_t, kits::numSlots> filled (int n)
{
    std::array<std::uint8_t, kits::numSlots> a {};
    a.fill ((std::uint8_t) n);
    return a;
}

std::array<std::uint8_t, kits::numSlots> storedNumbers()
{
    std::array<std::uint8_t, kits::numSlots> a {};
    for (size_t s = 0; s < a.size(); ++s)
        a[s] = (std::uint8_t) (10 + s);
    return a;
}

class KitTest : public ::testing::Test
{
protected:
    FakeLists lists;

    // Bank and kit number are cast to a byte, so every test keeps them within 0..255.
    kits::Kit makeKit (int bank, int kitNo, bool readOnly = false)
    {
        return kits::Kit ((std::uint8_t) bank, (std::uint8_t) kitNo, readOnly, lists.pointers());
    }
};
} // namespace

TEST_F (KitTest, SlotNamesFollowSlotOrder)
{
    // This order fixes the variationNumbers indices the later tests use: hiHat is 4, crash is 7
    // and lfos is 9.
    const std::vector<juce::String> expected { "kick", "snare", "tomLo", "tomHi", "hiHat",
                                               "clap", "rimshot", "crash", "ride", "lfos" };
    ASSERT_EQ (kits::slotPropIDs().size(), expected.size());
    for (size_t s = 0; s < expected.size(); ++s)
        EXPECT_EQ (kits::slotPropIDs()[s].toString(), expected[s]);
}

TEST_F (KitTest, DefaultNamesFitEightCharactersForEveryKitNumber)
{
    struct Case { int bank, kitNo; const char* name; };
    // A name that would pass eight characters drops its blank: "Kit 0/100" is nine long, so it
    // becomes "Kit0/100", while "Kit 2/99" fits as it is.
    const Case cases[] {
        { 0, 0, "Kit 0/0" },   { 0, 5, "Kit 0/5" },    { 1, 42, "Kit 1/42" }, { 2, 99, "Kit 2/99" },
        { 0, 100, "Kit0/100" }, { 2, 100, "Kit2/100" }, { 2, 255, "Kit2/255" }, { 3, 0, "Kit 3/0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (makeKit (c.bank, c.kitNo).name, juce::String (c.name)) << c.bank << "/" << c.kitNo;

    // All four banks times 256 kit numbers are checked; the longest result, "Kit2/255", is exactly
    // eight.
    for (int bank = 0; bank <= 3; ++bank)
        for (int kitNo = 0; kitNo < 256; ++kitNo)
            EXPECT_LE (makeKit (bank, kitNo).name.length(), 8) << bank << "/" << kitNo;
}

TEST_F (KitTest, ConstructionGivesDefaultNumbersAndABareNode)
{
    const auto kit = makeKit (0, 5);

    EXPECT_EQ (kit.bank, 0);
    EXPECT_EQ (kit.kitNo, 5);
    EXPECT_FALSE (kit.readOnly);
    EXPECT_EQ (kit.variationNumbers, filled (5));
    EXPECT_EQ (kit.dirtyBits, 0);
    EXPECT_EQ (kit.variationLists, lists.pointers());
    // Together with the factory case below, this fits bank * 256 + kitNo: 0 * 256 + 5 = 5 and 3 *
    // 256 + 255 = 1023.
    EXPECT_EQ (kit.getIndex(), 5);

    EXPECT_TRUE (kit.tree.hasType (dataNodeIDs::kit));
    EXPECT_FALSE (kit.tree.getParent().isValid());
    // Before binding, the node holds exactly two int properties, bank first and then kitNo, and no
    // name or slots.
    ASSERT_EQ (kit.tree.getNumProperties(), 2);
    EXPECT_EQ (kit.tree.getPropertyName (0), kits::propIDs::bank);
    EXPECT_EQ (kit.tree.getPropertyName (1), kits::propIDs::kitNo);
    EXPECT_TRUE (kit.tree.getProperty (kits::propIDs::bank).isInt());
    EXPECT_EQ ((int) kit.tree.getProperty (kits::propIDs::bank), 0);
    EXPECT_EQ ((int) kit.tree.getProperty (kits::propIDs::kitNo), 5);

    const auto factory = makeKit (3, 255, true);
    EXPECT_TRUE (factory.readOnly);
    EXPECT_EQ (factory.getIndex(), 1023);
}

TEST_F (KitTest, BindingRepairsAWrongBankOrKitNumberAndKeepsTheStoredValues)
{
    struct Case { juce::var bank, kitNo; };
    const Case cases[] {
        { 1, 7 },       // wrong bank
        { 0, 8 },       // wrong kit number: both are rewritten
        { "256", 7 },   // read whole, not cut to a byte
        { 0, "263" },
        { 0, juce::var() }, // a missing kit number reads 0
    };

    // Each case gets a fresh kit for bank 0, kit 7. After binding, the node's bank and kit number
    // are the kit's own, while the name and slots keep their stored values and no dirty bit is
    // set.
    for (const auto& c : cases)
    {
        auto kit = makeKit (0, 7);
        auto node = storedKitNode (c.bank, c.kitNo);
        kit.setValueTree (node);

        // ValueTree equality means the same shared node, so the kit now refers to the caller's
        // node and not to a copy.
        EXPECT_TRUE (kit.tree == node);
        EXPECT_EQ ((int) node.getProperty (kits::propIDs::bank), 0);
        EXPECT_EQ ((int) node.getProperty (kits::propIDs::kitNo), 7);
        EXPECT_EQ (kit.name, "Stored");
        EXPECT_EQ (kit.variationNumbers, storedNumbers());
        EXPECT_EQ (kit.dirtyBits, 0);
    }
}

TEST_F (KitTest, BindingLeavesMatchingBankAndKitNumberUntouched)
{
    auto kit = makeKit (2, 7);
    auto node = storedKitNode ("2", "7"); // as text, the way a parsed file holds them
    kit.setValueTree (node);

    // Both text values already match the kit's numbers, so neither is rewritten into an int.
    EXPECT_TRUE (node.getProperty (kits::propIDs::bank).isString());
    EXPECT_TRUE (node.getProperty (kits::propIDs::kitNo).isString());

    // A rewrite happens on both attributes even when only one differed.
    auto other = storedKitNode ("2", "8");
    kit.setValueTree (other);
    EXPECT_TRUE (other.getProperty (kits::propIDs::bank).isInt());
    EXPECT_TRUE (other.getProperty (kits::propIDs::kitNo).isInt());
}

TEST_F (KitTest, BindingFillsInAMissingNameAndMissingSlots)
{
    auto kit = makeKit (1, 3);
    auto node = kitNode (1, 3);
    // The missing name gets the default and every missing slot gets the kit number, 3 here;
    // filling them in sets no dirty bit.
    kit.setValueTree (node);

    EXPECT_EQ (node.getProperty (kits::propIDs::name).toString(), "Kit 1/3");
    for (const auto& slot : kits::slotPropIDs())
        EXPECT_EQ ((int) node.getProperty (slot), 3) << slot.toString();
    EXPECT_EQ (kit.name, "Kit 1/3");
    EXPECT_EQ (kit.variationNumbers, filled (3));
    EXPECT_EQ (kit.dirtyBits, 0);

    // Only the missing slots are filled; the others keep their stored numbers.
    auto partial = storedKitNode (1, 3);
    // These are slot indices 4 and 9, the two entries the expected array takes from the kit.
    partial.removeProperty (kits::propIDs::hiHat, nullptr);
    partial.removeProperty (kits::propIDs::lfos, nullptr);
    kit.setValueTree (partial);
    auto expected = storedNumbers();
    expected[4] = 3; // the kit's own numbers at binding time
    expected[9] = 3;
    EXPECT_EQ (kit.variationNumbers, expected);
    EXPECT_EQ (kit.name, "Stored");
}

TEST_F (KitTest, BindingKeepsAnEmptyNameAndLoadsALongNameWhole)
{
    auto kit = makeKit (0, 1);
    auto node = storedKitNode (0, 1);
    // An empty name counts as present, so binding keeps it instead of writing the default.
    node.setProperty (kits::propIDs::name, "", nullptr);
    kit.setValueTree (node);
    EXPECT_EQ (kit.name, "");
    EXPECT_TRUE (node.hasProperty (kits::propIDs::name));

    node.setProperty (kits::propIDs::name, "TenLetters", nullptr);
    // loadFromTree rereads the node that is already bound; a ten-letter name comes back whole,
    // with no cut to eight.
    kit.loadFromTree();
    EXPECT_EQ (kit.name, "TenLetters");
}

TEST_F (KitTest, SlotNumbersLoadAsTheirLowEightBits)
{
    struct Case { juce::var stored; int expected; };
    // The low eight bits: 300 - 256 = 44, and "-1" gives 255. Text that is not a number, and empty
    // text, give 0. Text and int forms give the same result.
    const Case cases[] { { "300", 44 }, { 300, 44 }, { "255", 255 }, { "-1", 255 }, { "abc", 0 }, { "", 0 } };

    for (const auto& c : cases)
    {
        auto kit = makeKit (0, 0);
        auto node = storedKitNode (0, 0);
        // crash is slot index 7, the index checked below.
        node.setProperty (kits::propIDs::crash, c.stored, nullptr);
        kit.setValueTree (node);
        EXPECT_EQ (kit.variationNumbers[7], c.expected) << c.stored.toString();
    }
}

TEST_F (KitTest, AnInvalidNodeTakesNoWritesAndReadsEmpty)
{
    auto kit = makeKit (1, 9);
    kit.dirtyBits = 0x401;
    // Binding an invalid node clears the bits, empties the name and sets every slot to 0, not to
    // the kit number.
    kit.setValueTree (juce::ValueTree());

    EXPECT_FALSE (kit.tree.isValid());
    EXPECT_EQ (kit.name, "");
    EXPECT_EQ (kit.variationNumbers, filled (0));
    EXPECT_EQ (kit.dirtyBits, 0);

    kit.name = "New";
    kit.dirtyBits = 0x400;
    // A save with no valid node writes nothing but still clears the bits, and the in-memory name
    // stays.
    kit.save();
    EXPECT_EQ (kit.dirtyBits, 0);
    EXPECT_EQ (kit.name, "New");
}

TEST_F (KitTest, LoadFromTreeRevertsEditsAndClearsTheBits)
{
    auto kit = makeKit (0, 4);
    auto node = storedKitNode (0, 4);
    kit.setValueTree (node);

    kit.name = "Edited";
    kit.variationNumbers[0] = 99;
    kit.variationNumbers[4] = 98;
    // A name bit plus slot bits 0 and 4: isDirty() with no argument is true when any bit is set,
    // and isDirty (1) stays false.
    kit.dirtyBits = (1 << kits::nameDirtyBit) | (1 << 0) | (1 << 4);
    EXPECT_TRUE (kit.isDirty());
    EXPECT_TRUE (kit.isDirty (0));
    EXPECT_TRUE (kit.isDirty (4));
    EXPECT_TRUE (kit.isDirty (kits::nameDirtyBit));
    EXPECT_FALSE (kit.isDirty (1));

    node.setProperty (kits::propIDs::bank, 2, nullptr); // bank and kit number are not read back
    // Name and slots come back from the node and the bits clear, but neither kit.bank nor the
    // node's changed bank is touched.
    kit.loadFromTree();

    EXPECT_EQ (kit.name, "Stored");
    EXPECT_EQ (kit.variationNumbers, storedNumbers());
    EXPECT_EQ (kit.dirtyBits, 0);
    EXPECT_FALSE (kit.isDirty());
    EXPECT_EQ (kit.bank, 0);
    EXPECT_EQ ((int) node.getProperty (kits::propIDs::bank), 2);
}

TEST_F (KitTest, SaveStoresEditsIntoTheSharedNodeAndClearsTheBits)
{
    // The kit is bound to a child of a parent node, so the checks read through kitsNode to show
    // that save writes into the shared child.
    juce::ValueTree kitsNode (dataNodeIDs::kits);
    kitsNode.appendChild (storedKitNode (0, 4), nullptr);

    auto kit = makeKit (0, 4);
    kit.setValueTree (kitsNode.getChild (0));

    kit.name = "A longer";
    kit.variationNumbers[9] = 200;
    kit.dirtyBits = (1 << kits::nameDirtyBit) | (1 << 9);
    // The kit number is changed behind the kit's back; after the save it still reads "four", so
    // save leaves the bank and kit number alone.
    kitsNode.getChild (0).setProperty (kits::propIDs::kitNo, "four", nullptr);
    kit.save();

    const auto stored = kitsNode.getChild (0);
    EXPECT_EQ (stored.getProperty (kits::propIDs::name).toString(), "A longer");
    EXPECT_EQ ((int) stored.getProperty (kits::propIDs::lfos), 200);
    EXPECT_EQ ((int) stored.getProperty (kits::propIDs::kick), 10);
    EXPECT_EQ (stored.getProperty (kits::propIDs::kitNo).toString(), "four"); // not written
    EXPECT_EQ (kit.dirtyBits, 0);

    // What was stored is what comes back.
    kit.name = "Other";
    kit.variationNumbers[9] = 1;
    // Discards the unsaved edits and brings back exactly the values save stored.
    kit.loadFromTree();
    EXPECT_EQ (kit.name, "A longer");
    EXPECT_EQ (kit.variationNumbers[9], 200);
}
