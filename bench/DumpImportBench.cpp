// The dump import's work on a full 65,478-byte dump: reading the file,
// decoding 2560 variations and 768 kits into the library, storing them and
// writing the data file, against a bare write of the data file that import
// produces. Everything happens in a temporary folder, never in the user's own.

#include "model/DumpReader.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
class DumpFolder
{
public:
    static DumpFolder& get()
    {
        static DumpFolder folder;
        return folder;
    }

    juce::File sibling (const juce::String& name) const { return folder.getChildFile (name); }
    // Two dumps with different contents, so alternating imports change every value.
    const juce::File& dump (int which) const { return which == 0 ? dumpA : dumpB; }

private:
    DumpFolder()
    {
        folder.createDirectory();
        writeDump (dumpA, 1115);
        writeDump (dumpB, 2023);
    }

    // Data bytes everywhere, so every value and name takes its full path.
    static void writeDump (const juce::File& file, int seed)
    {
        juce::Random random (seed);
        juce::MemoryBlock bytes (sysexDump::fileSize);
        auto* data = static_cast<std::uint8_t*> (bytes.getData());
        for (size_t i = 0; i < bytes.getSize(); ++i)
            data[i] = (std::uint8_t) random.nextInt (128);
        std::copy (sysexDump::header.begin(), sysexDump::header.end(), data);
        file.replaceWithData (bytes.getData(), bytes.getSize());
    }

    ~DumpFolder() { folder.deleteRecursively(); }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("pelmoro-bench-dump", "", false);
    juce::File dumpA = folder.getChildFile ("a.syx");
    juce::File dumpB = folder.getChildFile ("b.syx");
};

std::unique_ptr<DataModel> loadedModel (const juce::File& dataFile)
{
    auto model = std::make_unique<DataModel> (dataFile);
    model->loadFromFile();
    return model;
}

// What readDumpFile does with the file: size and header, decode and store,
// write. (Selecting kit 0 afterwards is a kit selection like any other.)
void BM_DumpImport (benchmark::State& state)
{
    auto model = loadedModel (DumpFolder::get().sibling ("Pelmoro_Data.xml"));
    const sysexDump::ValueRanges ranges {};
    int which = 0;

    for (auto _ : state)
    {
        juce::MemoryBlock data;
        DumpFolder::get().dump (which).loadFileAsData (data);
        which ^= 1;
        const auto* bytes = static_cast<const std::uint8_t*> (data.getData());

        if (sysexDump::check (bytes, data.getSize()) != sysexDump::Check::valid)
        {
            state.SkipWithError ("dump rejected");
            break;
        }

        sysexDump::apply (bytes, *model, ranges);
        benchmark::DoNotOptimize (model->saveToFile());
    }
}
BENCHMARK (BM_DumpImport)->Unit (benchmark::kMillisecond);

// The tree the import leaves behind, converted and written by the XML writer.
void BM_DumpImportBareWrite (benchmark::State& state)
{
    auto model = loadedModel (DumpFolder::get().sibling ("imported.xml"));
    juce::MemoryBlock data;
    DumpFolder::get().dump (0).loadFileAsData (data);
    sysexDump::apply (static_cast<const std::uint8_t*> (data.getData()), *model, {});

    const auto target = DumpFolder::get().sibling ("bare.xml");
    for (auto _ : state)
        benchmark::DoNotOptimize (model->dataTree.createXml()->writeTo (target));
}
BENCHMARK (BM_DumpImportBareWrite)->Unit (benchmark::kMillisecond);
} // namespace
