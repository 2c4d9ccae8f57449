/*
 * Turns the machine's memory dump into model data. apply walks the dump in order: each voice's 256
 * variation records lie back to back from variationsOffset, and the kit records follow from
 * kitsOffset. Every value travels as a 14-bit pair, so a record takes two bytes per stored value.
 * Callers run check() first, because apply reads at fixed offsets without testing the length.
 */
#include "model/DumpReader.h"

#include <algorithm>

namespace sysexDump
{
std::size_t recordSize (int voice) noexcept
{
    // Kick has stride 9, so its records are 18 bytes each.
    return 2u * sysex::voiceRegions[(std::size_t) voice].stride;
}

void importVariation (instruments::Instrument& variation, const std::uint8_t* record, std::size_t size,
                      const VoiceRanges& ranges)
{
    if (! variation.importDataFromSysex (record, size))
        return;

    // A damaged dump can carry values no control of the voice can show or
    // send back; they are brought to the nearest end of the range.
    const int count = std::min (variation.getParameterCount(), (int) ranges.size());
    for (int p = 0; p < count; ++p)
    {
        const auto value = variation.getParameter (p);
        const auto& range = ranges[(std::size_t) p];
        // If a range's maximum lies below its minimum, the upper end is raised to the minimum.
        // This keeps std::clamp's precondition, and such a range pins the value to its minimum.
        const auto kept = std::clamp (value, range.minimum, std::max (range.minimum, range.maximum));
        if (kept != value)
            variation.setParameter (p, kept);
    }

    // Reached only after a successful decode, so a rejected record stores nothing.
    variation.save (nullptr);
}

void importKit (kits::Kit& kit, const std::uint8_t* record)
{
    const auto name = kitNameFromRecord (record);
    if (name != kit.name)
    {
        kit.name = name;
        // Dirty bits are set only for the fields that differ, so an unchanged kit stays clean
        // before save.
        kit.dirtyBits |= (std::uint16_t) (1u << kits::nameDirtyBit);
    }

    const auto numbers = slotNumbersFromRecord (record);
    for (size_t s = 0; s < numbers.size(); ++s)
    {
        if (numbers[s] != kit.variationNumbers[s])
        {
            kit.variationNumbers[s] = numbers[s];
            kit.dirtyBits |= (std::uint16_t) (1u << s);
        }
    }

    kit.save();
}

std::size_t voiceAreaOffset (int voice) noexcept
{
    auto offset = variationsOffset;
    // For example, snare starts at 5 + 256 * 18 = 4613. After all ten voices (63 values per
    // variation set) the offset reaches 32261, and the 448 skipped bytes then lead to kitsOffset.
    for (int v = 0; v < voice && v < sysex::numVoices; ++v)
        offset += (std::size_t) DataModel::numUserVariations * recordSize (v);
    return offset;
}

Check check (const std::uint8_t* data, std::size_t size) noexcept
{
    if (data == nullptr || size == 0)
        return Check::empty;
    // The length is tested before the header, so std::equal never reads past a short buffer.
    if (size != fileSize)
        return Check::wrongLength;
    if (! std::equal (header.begin(), header.end(), data))
        return Check::wrongHeader;
    return Check::valid;
}

juce::String kitNameFromRecord (const std::uint8_t* record)
{
    juce::String name;
    for (int c = 0; c < kitNameLength; ++c)
        name += kits::storableNameCharacter ((juce::juce_wchar) record[2 * c + 1]);
    return name;
}

std::array<std::uint8_t, kits::numSlots> slotNumbersFromRecord (const std::uint8_t* record) noexcept
{
    std::array<std::uint8_t, kits::numSlots> numbers {};
    const auto* pairs = record + 2 * kitNameLength;
    for (size_t s = 0; s < numbers.size(); ++s)
        numbers[s] = (std::uint8_t) (((pairs[2 * s] << 7) + pairs[2 * s + 1]) & 0xFF);
    return numbers;
}

void apply (const std::uint8_t* dump, DataModel& model, const ValueRanges& ranges)
{
    for (int voice = 0; voice < DataModel::numVoices; ++voice)
    {
        const auto size = recordSize (voice);
        const auto* record = dump + voiceAreaOffset (voice);
        auto& list = model.userVariations[(std::size_t) voice];
        // The cap keeps a list longer than 256 from reading into the next voice's records.
        const auto count = std::min (list.size(), (std::size_t) DataModel::numUserVariations);

        for (std::size_t i = 0; i < count; ++i, record += size)
            if (auto* variation = list[i].get())
                importVariation (*variation, record, size, ranges[(std::size_t) voice]);
    }

    // Factory kits come after the user kits, so the cap and the readOnly test keep them untouched.
    const auto kitCount = std::min (model.kitList.size(), (std::size_t) DataModel::numUserKits);
    for (std::size_t k = 0; k < kitCount; ++k)
        if (auto* kit = model.kitList[k].get(); kit != nullptr && ! kit->readOnly)
            importKit (*kit, dump + kitsOffset + k * kitRecordSize);
}
} // namespace sysexDump
