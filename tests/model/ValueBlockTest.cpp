/*
 * Tests how each drum voice turns its parameters into the sysex value block and back. A block is a
 * run of two-byte pairs, one per position. A position carries either one 8-bit value, with bit 7
 * in bit 0 of the first byte and the low seven bits in the second, or several flags and narrow
 * fields added into one value. The tests compare exports with voiceTable's defaults and check flag
 * packing, round trips within editor ranges, lossy fields, import's effect on the node and dirty
 * bits, short buffers, addresses and parameter positions.
 */
#include "VoiceTable.h"

#include <gtest/gtest.h>

#include <functional>

using namespace instruments;
using Bytes = std::vector<std::uint8_t>;

namespace
{
// Exports into a fresh vector, because export appends, so the result holds only this voice's
// block.
Bytes exported (const Instrument& instrument)
{
    Bytes out;
    instrument.exportDataToSysex (&out);
    return out;
}

// Returns the two bytes of one pair; position 3 reads bytes 6 and 7. The caller must keep position
// below half the block size.
Bytes pairAt (const Bytes& block, int position)
{
    return { block[(std::size_t) (2 * position)], block[(std::size_t) (2 * position + 1)] };
}
} // namespace

TEST (ValueBlock, DefaultsOfEveryVoiceExportExactly)
{
    // For every voice, a freshly made variation must export exactly the table's block and report 2
    // × stride bytes. It must also report the region name and stride the table gives.
    for (const auto& voice : voiceTable::all())
    {
        SCOPED_TRACE (voice.itemName.toString());
        auto made = makeVariation (voice.itemName, 0, false);
        EXPECT_EQ (voiceTable::hex (exported (*made)), voiceTable::hex (voice.defaultBlock));
        EXPECT_EQ (made->getValueBlockBytes(), 2u * voice.stride);
        EXPECT_EQ (made->getVoiceRegion().itemName, voice.itemName);
        EXPECT_EQ (made->getVoiceRegion().stride, voice.stride);
    }
}

TEST (ValueBlock, ExportAppendsAndLeavesTheObjectAlone)
{
    TomHi tom (0, false);
    const auto bits = tom.dirtyBits;
    Bytes out { 0xF0, 0x42 };
    tom.exportDataToSysex (&out);
    // The tom block is three pairs after the two leading bytes. 00 7F is 127, and 01 7F is 255,
    // with bit 7 carried in bit 0 of the first byte.
    EXPECT_EQ (voiceTable::hex (out), "F0 42 00 7F 01 7F 01 7F");
    EXPECT_EQ (tom.dirtyBits, bits);
    tom.exportDataToSysex (nullptr); // nothing to write into
}

// Each case builds one voice, sets a few fields and compares the pair where they are packed.
// Fields are summed into the pair, not masked, so an out-of-range field spills into neighbouring
// bits. For example, a kick eq of 255 with velocity on reads 0x9F.
TEST (ValueBlock, FlagsValuesAreAddedModulo256)
{
    struct Case { const char* what; std::function<std::unique_ptr<Instrument>()> make; int position; const char* pair; };
    const auto kick = [] (bool velocity, bool scale, int eq)
    {
        auto k = std::make_unique<Kick>();
        k->setVelocity (velocity); k->setPitchScale (scale); k->setEQ ((std::uint8_t) eq);
        // Returns the voice as an Instrument pointer so that every case's factory has the same
        // type.
        return std::unique_ptr<Instrument> (std::move (k));
    };
    const auto hiHat = [] (bool velocity, bool reverse, int source, int sample)
    {
        auto h = std::make_unique<HiHat>();
        h->setVelocity (velocity); h->setReverse (reverse); h->setSource ((std::uint8_t) source); h->setSample ((std::uint8_t) sample);
        return std::unique_ptr<Instrument> (std::move (h));
    };
    const Case cases[] {
        { "kick all on", [&] { return kick (true, true, 7); }, 7, "01 67" },
        { "kick scale, eq 5", [&] { return kick (false, true, 5); }, 7, "00 65" },
        { "kick eq 255 carries", [&] { return kick (true, false, 255); }, 7, "01 1F" },
        { "snare detune 240, velocity off", [] { auto s = std::make_unique<Snare>(); s->setDetune (240); s->setVelocity (false);
                                                  return std::unique_ptr<Instrument> (std::move (s)); }, 3, "00 4F" },
        { "snare detune 0x37 keeps its upper bits", [] { auto s = std::make_unique<Snare>(); s->setDetune (0x37);
                                                         // Detune 0x37 lands as 0x43, its upper nibble 3
                                                         // added to the same base that the 240 case shows as
                                                         // 0x4F (240 / 16 = 15).
                                                         return std::unique_ptr<Instrument> (std::move (s)); }, 3, "01 43" },
        { "tom velocity off, decay 0", [] { auto t = std::make_unique<TomLo>(); t->setVelocity (false); t->setDecay (0);
                                            return std::unique_ptr<Instrument> (std::move (t)); }, 1, "01 00" },
        { "tom decay 255", [] { auto t = std::make_unique<TomLo>(); t->setDecay (255);
                                return std::unique_ptr<Instrument> (std::move (t)); }, 1, "01 7F" },
        { "hi-hat sample 2 source 1 reverse", [&] { return hiHat (false, true, 1, 2); }, 7, "00 5E" },
        { "hi-hat source 0", [&] { return hiHat (true, false, 0, 0); }, 7, "01 14" },
        { "hi-hat source 2 sample 3", [&] { return hiHat (true, false, 2, 3); }, 7, "01 0F" },
        { "hi-hat source 7", [&] { return hiHat (true, false, 7, 0); }, 7, "01 04" },
        { "sample voice reverse, sample 3", [] { auto c = std::make_unique<Crash>(); c->setReverse (true); c->setSample (3);
                                                 return std::unique_ptr<Instrument> (std::move (c)); }, 4, "01 47" },
        { "sample voice velocity off", [] { auto r = std::make_unique<Rimshot>(); r->setVelocity (false);
                                            return std::unique_ptr<Instrument> (std::move (r)); }, 4, "00 04" },
        { "destinations 9 and 3", [] { auto l = std::make_unique<LFOs>(); l->setLFO1Destination (9); l->setLFO2Destination (3);
                                       return std::unique_ptr<Instrument> (std::move (l)); }, 4, "00 39" },
        { "waveforms 3 sync, 2 sync", [] { auto l = std::make_unique<LFOs>(); l->setLFO1Waveform (3); l->setLFO1Sync (true);
                                           l->setLFO2Waveform (2); l->setLFO2Sync (true);
                                           return std::unique_ptr<Instrument> (std::move (l)); }, 5, "01 2B" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (voiceTable::hex (pairAt (exported (*c.make()), c.position)), c.pair) << c.what;
}

TEST (ValueBlock, ExportThenImportGivesBackEveryValueInItsEditorRange)
{
    // The fixed seed makes a failing round repeatable.
    juce::Random random (1234);
    for (const auto& voice : voiceTable::all())
    {
        SCOPED_TRACE (voice.itemName.toString());
        for (int round = 0; round < 200; ++round)
        {
            auto source = makeVariation (voice.itemName, (std::uint8_t) round, false);
            for (int i = 0; i < source->getParameterCount(); ++i)
            {
                const auto range = voiceTable::editorRange (voice.itemName, voice.order->at ((std::size_t) i));
                // Draws a multiple of the editor step up to the editor max; for detune, nextInt
                // (16) × 16 gives 0 to 240.
                source->setParameter (i, (std::uint8_t) (random.nextInt (range.max / range.step + 1) * range.step));
            }

            auto target = makeWorkingCopy (voice.itemName);
            // The length passed is exactly the voice's block size, which import must accept.
            ASSERT_TRUE (target->importDataFromSysex (exported (*source).data(), target->getValueBlockBytes()));
            for (int i = 0; i < source->getParameterCount(); ++i)
                ASSERT_EQ (target->getParameter (i), source->getParameter (i)) << voice.order->at ((std::size_t) i).toString();
        }
    }
}

// Detune 0x37 keeps only its upper nibble and comes back as 0x30. Tom decay 253 keeps its upper
// six bits, 253 / 4 = 63, and comes back as 252. The lengths passed are the block sizes, 2 ×
// stride.
TEST (ValueBlock, DetuneAndTomDecayLoseTheirLowBits)
{
    Snare snare;
    snare.setDetune (0x37);
    Snare snareBack;
    snareBack.importDataFromSysex (exported (snare).data(), 12);
    EXPECT_EQ (snareBack.getDetune(), 0x30);

    TomHi tom;
    tom.setDecay (253);
    TomHi tomBack;
    tomBack.importDataFromSysex (exported (tom).data(), 6);
    EXPECT_EQ (tomBack.getDecay(), 252);

    // A hi-hat source outside 0 to 2 goes out as bits 00 and comes back as 0.
    HiHat hiHat;
    hiHat.setSource (7);
    HiHat hiHatBack;
    // Preset to 2, so a result of 0 shows that the import wrote the field.
    hiHatBack.setSource (2);
    hiHatBack.importDataFromSysex (exported (hiHat).data(), 24);
    EXPECT_EQ (hiHatBack.getSource(), 0);
}

TEST (ValueBlock, ImportDecodesPairsAndFlags)
{
    // Plain pairs: only bit 0 of the first byte counts.
    Snare snare;
    // Pair 0, 7F 7F, gives 255 because bit 0 of 0x7F adds 128. Pair 1, 02 05, gives 5 because bit
    // 1 of 0x02 is ignored. Pair 3 carries detune 15 × 16 = 240 with the velocity flag clear, and
    // pair 5, 01 00, gives 128.
    const Bytes snareBlock { 0x7F, 0x7F, 0x02, 0x05, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x01, 0x00 };
    snare.importDataFromSysex (snareBlock.data(), snareBlock.size());
    EXPECT_EQ (snare.getTune(), 255);
    EXPECT_EQ (snare.getSnappy(), 5);
    EXPECT_EQ (snare.getDetune(), 240);
    EXPECT_FALSE (snare.getVelocity());
    EXPECT_EQ (snare.getLevel(), 128);

    // Tom flags ignore the first byte.
    for (std::uint8_t high : { 0x00, 0x01 })
    {
        TomLo tom;
        // Decay 252 and velocity on both come from the 0x7F alone, whichever high byte precedes
        // it.
        const Bytes block { 0x00, 0x01, high, 0x7F, 0x00, 0x02 };
        tom.importDataFromSysex (block.data(), block.size());
        EXPECT_EQ (tom.getDecay(), 252);
        EXPECT_TRUE (tom.getVelocity());
    }

    // Kick flags ignore bits 3 to 5.
    Kick kick;
    // Every other pair holds its own position number, so a value read from the wrong pair shows
    // up: attack must come from pair 6 and level from pair 8. Pair 7 reads 0xFE, giving eq 6 from
    // its low three bits and both flags set.
    const Bytes kickBlock { 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0x01, 0x7E, 0, 9 };
    kick.importDataFromSysex (kickBlock.data(), kickBlock.size());
    EXPECT_EQ (kick.getEQ(), 6);
    EXPECT_TRUE (kick.getPitchScale());
    EXPECT_TRUE (kick.getVelocity());
    EXPECT_EQ (kick.getAttack(), 7);
    EXPECT_EQ (kick.getLevel(), 9);

    // Hi-hat source bits 11, 01, 10 and 00.
    struct SourceCase { std::uint8_t low; int source; };
    // Only byte 15, the low byte of pair 7, is set, with a zero high byte so velocity is off. Bits
    // 3 and 4 choose the source: 11 gives 1, 01 gives 2, and 10 or 00 give 0. Bits 0 and 1 are the
    // sample and bit 6 the reverse flag. 0x7B also sets bits outside these fields.
    for (const auto& c : { SourceCase { 0x1C, 1 }, SourceCase { 0x0C, 2 }, SourceCase { 0x14, 0 }, SourceCase { 0x04, 0 }, SourceCase { 0x7B, 1 } })
    {
        HiHat hiHat;
        Bytes block (24, 0);
        block[15] = c.low;
        hiHat.importDataFromSysex (block.data(), block.size());
        EXPECT_EQ (hiHat.getSource(), c.source) << (int) c.low;
        EXPECT_EQ (hiHat.getSample(), c.low & 3);
        EXPECT_EQ (hiHat.getReverse(), (c.low & 0x40) != 0);
        EXPECT_FALSE (hiHat.getVelocity());
    }
}

TEST (ValueBlock, LfoDestinationPairWithAHighByteMovesAndSilencesLfo2)
{
    struct Case { std::uint8_t high, low; int destination1, destination2, intensity2; };
    // Pair 2 carries 80 as LFO2's intensity, and pair 4 carries the destinations. With a zero high
    // byte, LFO1's destination is the low nibble and LFO2's is the bits above it: 0x25 gives 5 and
    // 2, and 0x7F gives 15 and 7. Any nonzero high byte, even 0x40 whose bit 0 is clear, changes
    // LFO2's destination and zeroes its intensity.
    const Case cases[] {
        { 0x01, 0x32, 2, 3, 0 },
        { 0x01, 0x25, 5, 1, 0 },
        { 0x00, 0x25, 5, 2, 80 },
        { 0x40, 0x00, 0, 1, 0 },
        { 0x01, 0x03, 3, 1, 0 },
        { 0x00, 0x7F, 15, 7, 80 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString (c.high) + " " + juce::String::toHexString (c.low));
        LFOs lfos;
        const Bytes block { 0, 0, 0, 0, 0, 80, 0, 0, c.high, c.low, 0, 0 };
        lfos.importDataFromSysex (block.data(), block.size());
        EXPECT_EQ (lfos.getLFO1Destination(), c.destination1);
        EXPECT_EQ (lfos.getLFO2Destination(), c.destination2);
        EXPECT_EQ (lfos.getLFO2Intensity(), c.intensity2);
    }

    LFOs lfos;
    // Pair 5 with every bit set gives both waveforms their largest value 3 and turns both sync
    // flags on.
    const Bytes waveforms { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x7F };
    lfos.importDataFromSysex (waveforms.data(), waveforms.size());
    EXPECT_EQ (lfos.getLFO1Waveform(), 3);
    EXPECT_TRUE (lfos.getLFO1Sync());
    EXPECT_EQ (lfos.getLFO2Waveform(), 3);
    EXPECT_TRUE (lfos.getLFO2Sync());
}

// Import changes values and dirty bits only. The node stays as saved, tune 10 differs from the
// stored default so only its bit is set, and a later save writes 10 and clears the bit.
TEST (ValueBlock, ImportDoesNotWriteTheNodeAndMarksWhatDiffers)
{
    Kick kick (0, false);
    kick.save (nullptr);
    const auto stored = kick.tree.createCopy();

    auto block = exported (kick);
    // Clearing the first byte drops the carried bit 7, so pair 0 reads exactly 10.
    block[0] = 0x00;
    block[1] = 10; // tune
    kick.importDataFromSysex (block.data(), block.size());

    EXPECT_TRUE (kick.tree.isEquivalentTo (stored));
    EXPECT_EQ (kick.getTune(), 10);
    EXPECT_EQ (kick.dirtyBits, 1u << Kick::tune);

    kick.save (nullptr);
    EXPECT_EQ ((int) kick.tree.getProperty (propIDs::tune), 10);
    EXPECT_FALSE (kick.isDirty());
}

TEST (ValueBlock, ImportSetsTheKickPitchBeforeItsScale)
{
    Kick kick (0, false);
    kick.save (nullptr); // stored pitch 30, scale off
    kick.setPitchScale (true);

    const auto block = exported (Kick (0, false)); // pitch 30, scale off
    // Pitch is imported while the scale is still on, so the stored 30 is compared under the scale.
    // Importing the same block again finds the scale already off and nothing that differs.
    kick.importDataFromSysex (block.data(), block.size());
    EXPECT_FALSE (kick.getPitchScale());
    EXPECT_EQ (kick.dirtyBits, 1u << Kick::pitch); // judged against step 31

    kick.importDataFromSysex (block.data(), block.size());
    EXPECT_EQ (kick.dirtyBits, 0u);
}

TEST (ValueBlock, ShortBuffersAreRefusedUntouched)
{
    // Each refused call must leave the dirty bits and every parameter as made: too short, null or
    // zero length. A block longer than needed is accepted.
    for (const auto& voice : voiceTable::all())
    {
        SCOPED_TRACE (voice.itemName.toString());
        auto made = makeVariation (voice.itemName, 0, false);
        const auto bits = made->dirtyBits;
        const auto size = made->getValueBlockBytes();

        // Filled with 0x7F so that any partial import would visibly change values.
        const Bytes shortBlock (size - 1, 0x7F);
        EXPECT_FALSE (made->importDataFromSysex (shortBlock.data(), shortBlock.size()));
        EXPECT_FALSE (made->importDataFromSysex (nullptr, size));
        EXPECT_FALSE (made->importDataFromSysex (shortBlock.data(), 0));
        EXPECT_EQ (made->dirtyBits, bits);
        for (int i = 0; i < made->getParameterCount(); ++i)
            EXPECT_EQ (made->getParameter (i), voice.defaults[(std::size_t) i]);

        const Bytes longBlock (size + 5, 0x00);
        EXPECT_TRUE (made->importDataFromSysex (longBlock.data(), longBlock.size()));
    }
}

// Addresses run from the region base, adding stride per variation plus the byte offset, so the
// last variation's last byte is base + 256 × stride − 1.
TEST (ValueBlock, AddressesAtTheEdges)
{
    for (const auto& voice : voiceTable::all())
    {
        SCOPED_TRACE (voice.itemName.toString());
        const auto* region = sysex::findVoiceRegion (voice.itemName);
        ASSERT_NE (region, nullptr);

        auto first = makeVariation (voice.itemName, 0, false);
        EXPECT_EQ (first->getSysExAddress (0), region->base);

        auto last = makeVariation (voice.itemName, 255, true);
        EXPECT_EQ (last->getSysExAddress ((std::uint8_t) (voice.stride - 1)), region->base + 256 * voice.stride - 1);

        // A working copy takes the address of the variation assigned to it.
        auto copy = makeWorkingCopy (voice.itemName);
        ASSERT_TRUE (assignVariation (*copy, *last));
        EXPECT_EQ (copy->getSysExAddress (1), region->base + 255 * voice.stride + 1);
    }

    // Kick 255 at offset 8 gives 255 × 9 + 8 = 2303 = 0x8FF. Clap and rimshot follow the same rule
    // with stride 6.
    EXPECT_EQ (Kick (255, false).getSysExAddress (8), 0x08FF);
    EXPECT_EQ (Clap (7, false).getSysExAddress (4), 0x212E);
    EXPECT_EQ (Rimshot (99, true).getSysExAddress (0), 0x2700 + 99 * 6);

    const auto lfoAddress = LFOs (255, false).getSysExAddress (5);
    EXPECT_EQ (lfoAddress, 0x3EFF);
    Bytes pair;
    // addVal14Bit splits the value into seven-bit halves, high first: 0x3EFF is 125 × 128 + 127,
    // giving 7D 7F.
    sysex::addVal14Bit (&pair, lfoAddress);
    EXPECT_EQ (voiceTable::hex (pair), "7D 7F");
}

TEST (ValueBlock, PositionOfEveryParameter)
{
    struct Case { juce::Identifier voice; std::vector<int> positions; };
    // Lists, in parameter order, the pair that each parameter lives in. A repeated number is a
    // packed pair; kick position 7 holds three parameters.
    const Case cases[] {
        { dataNodeIDs::kick, { 0, 1, 7, 2, 3, 4, 5, 6, 7, 8, 7 } },
        { dataNodeIDs::snare, { 0, 1, 2, 3, 4, 5, 3 } },
        { dataNodeIDs::tomLo, { 0, 1, 2, 1 } },
        { dataNodeIDs::tomHi, { 0, 1, 2, 1 } },
        { dataNodeIDs::hiHat, { 0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 10, 9, 11, 8, 7 } },
        { dataNodeIDs::clap, { 0, 1, 2, 3, 4, 4, 5, 4 } },
        { dataNodeIDs::ride, { 0, 1, 2, 3, 4, 4, 5, 4 } },
        { dataNodeIDs::lfo, { 5, 4, 0, 1, 5, 5, 4, 2, 3, 5 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.voice.toString());
        auto made = makeVariation (c.voice, 0, false);
        // The position helpers are called through TableDrivenInstrument, so the cast must succeed
        // for every listed voice.
        auto* voice = dynamic_cast<TableDrivenInstrument*> (made.get());
        ASSERT_NE (voice, nullptr);
        ASSERT_EQ (voice->getParameterCount(), (int) c.positions.size());
        for (int i = 0; i < voice->getParameterCount(); ++i)
            EXPECT_EQ (voice->getValueBlockPosition (i), c.positions[(std::size_t) i]) << i;
        // One index past the last parameter has no position.
        EXPECT_EQ (voice->getValueBlockPosition (voice->getParameterCount()), -1);

        // Each position's value is what the value block carries there.
        const auto block = exported (*made);
        for (int position = 0; position < (int) block.size() / 2; ++position)
            EXPECT_EQ (voice->getValueBlockValue (position), ((block[(std::size_t) (2 * position)] & 1) << 7) | block[(std::size_t) (2 * position + 1)]);
        // Positions outside the block read as 0.
        EXPECT_EQ (voice->getValueBlockValue (-1), 0);
        EXPECT_EQ (voice->getValueBlockValue ((int) block.size() / 2), 0);
    }
}
