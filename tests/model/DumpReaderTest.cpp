/*
 * Tests reading a whole-machine dump into the data model: where value and kit records come from,
 * how kit names and slot numbers decode, how ranges limit values, which dump lengths and headers
 * pass the check, and that bytes outside the records change nothing. Dumps are built in memory
 * with the fixture, which writes its offsets out independently of the reader. Each fixture test
 * loads a model on a file in its scratch folder, checks a dump before applying it, then compares
 * the model's variations and kits, both their live values and what is stored in their trees.
 */
#include "model/DumpReader.h"

#include "DataModelFixture.h"
#include "DumpFixture.h"
#include "ScratchFolderTest.h"

#include <gtest/gtest.h>

namespace
{
using dumpFixture::Dump;

class DumpReaderTest : public testSupport::ScratchFolderTest
{
protected:
    DumpReaderTest() : ScratchFolderTest ("dump-reader") {}

    void SetUp() override
    {
        // A failing base SetUp would otherwise let this SetUp go on and build a model in a folder
        // that may not exist.
        ASSERT_NO_FATAL_FAILURE (ScratchFolderTest::SetUp());
        model = std::make_unique<DataModel> (folder.getChildFile ("Pelmoro_Data.xml"));
        model->loadFromFile();
    }

    void apply (const Dump& dump, const sysexDump::ValueRanges& ranges = {})
    {
        // A dump that fails the check stops the test here instead of being applied.
        ASSERT_EQ (sysexDump::check (dump.bytes.data(), dump.bytes.size()), sysexDump::Check::valid);
        sysexDump::apply (dump.bytes.data(), *model, ranges);
    }

    // Every value block of the dump filled with data bytes from a seed.
    static Dump randomDump (int seed)
    {
        Dump dump;
        juce::Random random (seed);
        // A fixed seed makes the dump the same on every run; nextInt (128) keeps each byte in
        // 0..127, and kit records and the gaps between blocks stay zero.
        for (int voice = 0; voice < 10; ++voice)
            for (int i = 0; i < 256; ++i)
                for (int b = 0; b < dumpFixture::recordSizes[(size_t) voice]; ++b)
                    dump.record (voice, i)[b] = (std::uint8_t) random.nextInt (128);
        return dump;
    }

    std::unique_ptr<DataModel> model;
};

juce::String storedXml (const instruments::VariationList& list)
{
    juce::String text;
    // Joining each variation's tree as XML lets a whole list be compared in one string.
    for (const auto& variation : list)
        text << variation->tree.toXmlString();
    return text;
}

TEST_F (DumpReaderTest, RecordIGoesToUserVariationIOfItsVoiceAndIsStored)
{
    const auto dump = randomDump (7);

    std::vector<juce::String> factoryBefore;
    for (const auto& list : model->romVariations)
        factoryBefore.push_back (storedXml (list));

    apply (dump);

    // The expected values are what the voice's own block decoding makes of
    // the record at the layout's offset: this checks where records are read.
    DataModel reference (folder.getChildFile ("reference.xml"));
    for (int voice = 0; voice < 10; ++voice)
    {
        for (int i = 0; i < 256; ++i)
        {
            auto& expected = *reference.userVariations[(size_t) voice][(size_t) i];
            expected.importDataFromSysex (dump.record (voice, i), (size_t) dumpFixture::recordSizes[(size_t) voice]);

            const auto& actual = *model->userVariations[(size_t) voice][(size_t) i];
            // Applying a dump leaves nothing pending: no dirty bits, and each stored value equals
            // the live parameter.
            ASSERT_EQ (actual.dirtyBits, 0u) << voice << "/" << i;
            for (int p = 0; p < actual.getParameterCount(); ++p)
            {
                ASSERT_EQ (actual.getParameter (p), expected.getParameter (p)) << voice << "/" << i << " #" << p;
                ASSERT_EQ (actual.getStoredValue (p), expected.getParameter (p)) << voice << "/" << i << " #" << p;
            }
        }
    }

    // The factory lists must come out exactly as they went in.
    for (size_t voice = 0; voice < 10; ++voice)
        EXPECT_EQ (storedXml (model->romVariations[voice]), factoryBefore[voice]);
}

TEST_F (DumpReaderTest, KitRecordsGoToUserKitsInIndexOrderAndAreStored)
{
    Dump dump;
    for (int k = 0; k < 768; ++k)
    {
        std::array<std::uint8_t, 10> numbers {};
        for (int s = 0; s < 10; ++s)
            numbers[(size_t) s] = (std::uint8_t) ((k + s * 11) & 0xFF);
        // "K" plus seven zero-padded digits is exactly eight characters, so every name byte is
        // set; slot numbers stay within 0..255, e.g. kit 300, slot 2 gives 322 & 0xFF = 66.
        dump.setKit (k, Dump::name (("K" + juce::String (k).paddedLeft ('0', 7)).toRawUTF8()), numbers);
    }

    // Kit 768 is the first one past the dump's 768 kit records, so it must keep its factory tree.
    const auto factoryKit = model->kitList[768]->tree.toXmlString();
    apply (dump);

    for (int k = 0; k < 768; ++k)
    {
        const auto& kit = *model->kitList[(size_t) k];
        ASSERT_EQ (kit.name, "K" + juce::String (k).paddedLeft ('0', 7));
        ASSERT_EQ (kit.tree.getProperty (kits::propIDs::name).toString(), kit.name);
        ASSERT_EQ (kit.dirtyBits, 0);
        for (int s = 0; s < 10; ++s)
        {
            ASSERT_EQ (kit.variationNumbers[(size_t) s], (k + s * 11) & 0xFF);
            ASSERT_EQ ((int) kit.tree.getProperty (kits::slotPropIDs()[(size_t) s]), (k + s * 11) & 0xFF);
        }
        // Bank and number come from the position, never from the file.
        ASSERT_EQ (kit.getIndex(), k);
    }

    EXPECT_EQ (model->kitList[768]->tree.toXmlString(), factoryKit);
}

// Each byte is the character of its code; a control code is a blank.
TEST (DumpKitRecord, NameIsEightCharactersOfTheirByteCodes)
{
    struct Case
    {
        std::array<std::uint8_t, 8> codes;
        juce::String name;
    };
    // Builds each expected character from its code point, so codes from 0x80 up come back as those
    // very characters.
    const auto of = [] (std::initializer_list<juce::juce_wchar> codes)
    {
        juce::String text;
        for (auto c : codes)
            text += juce::String::charToString (c);
        return text;
    };
    // In these cases codes below 0x20 (zero, 0x01, 0x07, line feed, 0x1F) become blanks, while
    // 0x7F and every code from 0x80 up are kept; XML's own characters pass through unescaped.
    const Case cases[] = {
        { { 0x41, 0x42, 0, 0, 0, 0, 0, 0 }, "AB      " },
        { { 'K', 'i', 't', 0x07, '\n', 0x7F, 0x9B, 0xFF }, "Kit  " + of ({ 0x7F, 0x9B, 0xFF }) },
        { { 'C', 0x01, 'a', 'f', 0xE9, 0x1F, 0x80, 0xA0 }, "C af" + of ({ 0xE9, ' ', 0x80, 0xA0 }) },
        { { ' ', '~', '<', '&', '"', '>', 'z', '0' }, " ~<&\">z0" },
    };

    for (const auto& c : cases)
    {
        Dump dump;
        dump.setKit (0, c.codes, {});
        // High bytes of the name pairs carry nothing.
        dump.kitRecord (0)[0] = 0x7F;
        EXPECT_EQ (sysexDump::kitNameFromRecord (dump.kitRecord (0)), c.name);
    }
}

TEST (DumpKitRecord, SlotNumbersAreFourteenBitPairsKeptToEightBits)
{
    Dump dump;
    auto* r = dump.kitRecord (3);
    // Each slot is high times 128 plus low, then only the low eight bits are kept: 133, 3 * 128 +
    // 127 = 511 gives 255, and 2 * 128 = 256 gives 0.
    const std::uint8_t pairs[][2] = { { 1, 5 }, { 3, 127 }, { 2, 0 }, { 0, 9 } };
    for (int s = 0; s < 4; ++s)
    {
        r[16 + 2 * s] = pairs[s][0];
        r[17 + 2 * s] = pairs[s][1];
    }

    const auto numbers = sysexDump::slotNumbersFromRecord (r);
    EXPECT_EQ (numbers[0], 133);
    EXPECT_EQ (numbers[1], 255);
    EXPECT_EQ (numbers[2], 0);
    EXPECT_EQ (numbers[3], 9);
}

TEST_F (DumpReaderTest, ValuesOutsideTheirRangeAreBroughtToItsNearestEnd)
{
    instruments::HiHat source;
    source.setCHDecay (255);
    source.setOHDecay (240);
    source.setTune (3);
    std::vector<std::uint8_t> block;
    source.exportDataToSysex (&block);

    Dump dump;
    // Voice slot 4 holds the hi-hat; setRecord copies at most that voice's record size from the
    // exported block into variation 17.
    dump.setRecord (4, 17, block);

    sysexDump::ValueRanges ranges {};
    ranges[4][instruments::HiHat::chDecay] = { 0, 250 };
    ranges[4][instruments::HiHat::ohDecay] = { 0, 250 };
    ranges[4][instruments::HiHat::tune] = { 10, 255 };
    // Values out of range are pulled to the nearer end: 255 against 0..250 becomes 250, 240 stays,
    // and 3 against 10..255 becomes 10.
    apply (dump, ranges);

    const auto& hiHat = *model->userVariations[4][17];
    EXPECT_EQ (hiHat.getParameter (instruments::HiHat::chDecay), 250);
    EXPECT_EQ (hiHat.getParameter (instruments::HiHat::ohDecay), 240);
    EXPECT_EQ (hiHat.getParameter (instruments::HiHat::tune), 10);
    // The stored value is the limited one too, and nothing is left pending.
    EXPECT_EQ (hiHat.getStoredValue (instruments::HiHat::chDecay), 250);
    EXPECT_EQ (hiHat.dirtyBits, 0u);
}

TEST (DumpCheck, OnlyTheExactLengthWithTheHeaderPasses)
{
    Dump dump;
    auto check = [] (const std::vector<std::uint8_t>& bytes) { return sysexDump::check (bytes.data(), bytes.size()); };

    EXPECT_EQ (check (dump.bytes), sysexDump::Check::valid);
    // An empty input has its own result, apart from a wrong length.
    EXPECT_EQ (check ({}), sysexDump::Check::empty);

    auto shorter = dump.bytes;
    shorter.pop_back();
    EXPECT_EQ (check (shorter), sysexDump::Check::wrongLength);

    auto longer = dump.bytes;
    longer.push_back (0xF7);
    EXPECT_EQ (check (longer), sysexDump::Check::wrongLength);

    auto otherCommand = dump.bytes;
    otherCommand[3] = 0x57;
    // Changing one of the four bytes the fixture sets fails the header check, while byte 4 may
    // hold anything.
    EXPECT_EQ (check (otherCommand), sysexDump::Check::wrongHeader);

    auto anyFifthByte = dump.bytes;
    anyFifthByte[4] = 0xAB;
    EXPECT_EQ (check (anyFifthByte), sysexDump::Check::valid);
}

TEST_F (DumpReaderTest, UnreadAreasHaveNoEffect)
{
    auto plain = randomDump (3);
    auto noisy = plain;
    // 32261 is where the last voice's 256 records of 12 bytes end (29189 + 3072), and 32709 is
    // where the kits start; 61893 is where the 768 kit records of 38 bytes end.
    for (int b = 32261; b < 32709; ++b)
        noisy.bytes[(size_t) b] = 0x55;
    for (int b = 61893; b < dumpFixture::fileSize; ++b)
        noisy.bytes[(size_t) b] = 0x2A;

    apply (plain);
    const auto afterPlain = model->dataTree.toXmlString();

    // The same model takes both dumps, so any difference after the second one could only come from
    // the noise bytes.
    apply (noisy);
    EXPECT_EQ (model->dataTree.toXmlString(), afterPlain);
}
} // namespace
