// The machine's dump: whatever a dump holds, importing it neither crashes
// nor reads past its records, every imported value lies in its control's
// range, every kit name is eight characters (each its byte's character, a
// blank for a control code), and every imported object ends stored and
// clean.
//
// Each input is decoded as one variation record of every voice and one kit
// record, the input repeated to fill a record (a dump is 3,328 such records
// decoded one by one; where each record lies is the unit tests' business).
// Byte v + 1 sets voice v's range: 0 to that byte for every parameter.

#include "FuzzSupport.h"

#include "model/DumpReader.h"

#include <vector>

namespace
{
std::vector<uint8_t> repeatedToFill (const uint8_t* data, size_t size, size_t length)
{
    std::vector<uint8_t> bytes (length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = data[i % size];
    return bytes;
}

void checkKitName (const juce::String& name, const uint8_t* record)
{
    PELMORO_FUZZ_CHECK (name.length() == sysexDump::kitNameLength);
    auto p = name.getCharPointer();
    for (int c = 0; c < sysexDump::kitNameLength; ++c)
    {
        const auto code = record[2 * c + 1];
        PELMORO_FUZZ_CHECK (p.getAndAdvance() == (code < 32 ? (juce::juce_wchar) ' ' : (juce::juce_wchar) code));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The size and header check on the raw input, as the import makes it.
    const auto verdict = sysexDump::check (data, size);
    PELMORO_FUZZ_CHECK ((verdict == sysexDump::Check::valid) == (size == sysexDump::fileSize
                            && std::equal (sysexDump::header.begin(), sysexDump::header.end(), data)));
    if (size < 1 + DataModel::numVoices)
        return -1;

    sysexDump::ValueRanges ranges {};
    for (size_t voice = 0; voice < ranges.size(); ++voice)
        for (auto& range : ranges[voice])
            range = { 0, data[1 + voice] };

    std::array<instruments::VariationList, DataModel::numVoices> variations;
    DataModel::fillVariations (variations, 1, false);
    for (int voice = 0; voice < DataModel::numVoices; ++voice)
    {
        const auto v = static_cast<size_t> (voice);
        auto& variation = *variations[v].front();
        const auto record = repeatedToFill (data, size, sysexDump::recordSize (voice));
        sysexDump::importVariation (variation, record.data(), record.size(), ranges[v]);

        for (int p = 0; p < variation.getParameterCount(); ++p)
            PELMORO_FUZZ_CHECK (variation.getParameter (p) <= ranges[v][static_cast<size_t> (p)].maximum);
        PELMORO_FUZZ_CHECK (! variation.isDirty());
    }

    kits::Kit kit (0, 0, false, DataModel::listPointers (variations));
    const auto kitRecord = repeatedToFill (data, size, sysexDump::kitRecordSize);
    sysexDump::importKit (kit, kitRecord.data());
    checkKitName (kit.name, kitRecord.data());
    PELMORO_FUZZ_CHECK (! kit.isDirty());
    return 0;
}
