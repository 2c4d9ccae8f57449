// The machine's dump: whatever a file of the dump's length holds, importing
// it neither crashes nor reads past the file, every imported value lies in
// its control's range, every kit name is eight printable characters, and
// the factory data is never touched. Inputs shorter than a dump are repeated
// to fill one, behind the dump's header, so every input reaches the decoder.

#include "FuzzSupport.h"

#include "model/DumpReader.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The size and header check on the raw input, as the import makes it.
    const auto verdict = sysexDump::check (data, size);
    PELMORO_FUZZ_CHECK ((verdict == sysexDump::Check::valid) == (size == sysexDump::fileSize
                            && std::equal (sysexDump::header.begin(), sysexDump::header.end(), data)));
    if (size < 1 + DataModel::numVoices)
        return -1;

    // Byte v + 1 sets voice v's range: 0 to that byte for every parameter.
    sysexDump::ValueRanges ranges {};
    for (size_t voice = 0; voice < ranges.size(); ++voice)
        for (auto& range : ranges[voice])
            range = { 0, data[1 + voice] };

    std::vector<uint8_t> dump (sysexDump::fileSize);
    for (size_t i = 0; i < dump.size(); ++i)
        dump[i] = data[i % size];
    std::copy (sysexDump::header.begin(), sysexDump::header.end(), dump.begin());
    PELMORO_FUZZ_CHECK (sysexDump::check (dump.data(), dump.size()) == sysexDump::Check::valid);

    static DataModel model (fuzz::freshAppDataDir().getChildFile ("Pelmoro_Data.xml"));
    static const bool loaded = [] { model.loadFromFile(); return true; }();
    juce::ignoreUnused (loaded);

    std::vector<uint8_t> factoryBefore;
    model.romVariations[4][7]->exportDataToSysex (&factoryBefore);

    sysexDump::apply (dump.data(), model, ranges);

    for (size_t voice = 0; voice < DataModel::voiceGroups().size(); ++voice)
        for (const auto& variation : model.userVariations[voice])
            for (int p = 0; p < variation->getParameterCount(); ++p)
                PELMORO_FUZZ_CHECK (variation->getParameter (p) <= ranges[voice][static_cast<size_t> (p)].maximum);

    for (int k = 0; k < DataModel::numUserKits; ++k)
    {
        const auto& name = model.getKit (k)->name;
        PELMORO_FUZZ_CHECK (name.length() == sysexDump::kitNameLength);
        for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
            PELMORO_FUZZ_CHECK (*p >= 32 && *p <= 126);
    }

    std::vector<uint8_t> factoryAfter;
    model.romVariations[4][7]->exportDataToSysex (&factoryAfter);
    PELMORO_FUZZ_CHECK (factoryBefore == factoryAfter);
    return 0;
}
