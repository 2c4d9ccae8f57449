// The data file with a full library (2560 variations, 768 named kits):
// loading and binding it against a bare parse of the same file, and writing
// it against a bare write of the same tree. Everything happens in a
// temporary folder, never in the user's own.

#include "FullLibrary.h"
#include "model/DataModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void BM_DataFileLoadAndBind (benchmark::State& state)
{
    const auto& file = FullLibrary::get().file();

    for (auto _ : state)
    {
        state.PauseTiming();
        auto model = std::make_unique<DataModel> (file);
        state.ResumeTiming();

        const auto result = model->loadDataFile();
        benchmark::DoNotOptimize (result.firstRunPromptDue);

        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }

    state.SetBytesProcessed ((int64_t) state.iterations() * file.getSize());
}
BENCHMARK (BM_DataFileLoadAndBind)->Unit (benchmark::kMillisecond);

void BM_DataFileBareParse (benchmark::State& state)
{
    const auto& file = FullLibrary::get().file();

    runBareParse (state, file);

    state.SetBytesProcessed ((int64_t) state.iterations() * file.getSize());
}
BENCHMARK (BM_DataFileBareParse)->Unit (benchmark::kMillisecond);

void BM_DataFileSave (benchmark::State& state)
{
    DataModel model (FullLibrary::get().sibling ("saved.xml"));
    FullLibrary::get().file().copyFileTo (model.dataFile);
    model.loadDataFile();

    for (auto _ : state)
        benchmark::DoNotOptimize (model.saveToFile());
}
BENCHMARK (BM_DataFileSave)->Unit (benchmark::kMillisecond);

// The tree converted and written by the XML writer, with nothing around it.
void BM_DataFileBareWrite (benchmark::State& state)
{
    const auto tree = juce::ValueTree::fromXml (*juce::parseXML (FullLibrary::get().file()));
    const auto target = FullLibrary::get().sibling ("bare.xml");

    for (auto _ : state)
        benchmark::DoNotOptimize (tree.createXml()->writeTo (target));
}
BENCHMARK (BM_DataFileBareWrite)->Unit (benchmark::kMillisecond);

// Only the writer, on an element tree made beforehand: the floor of any write.
void BM_DataFileBareWriteOfElement (benchmark::State& state)
{
    const auto xml = juce::parseXML (FullLibrary::get().file());
    const auto target = FullLibrary::get().sibling ("bareElement.xml");

    for (auto _ : state)
        benchmark::DoNotOptimize (xml->writeTo (target));
}
BENCHMARK (BM_DataFileBareWriteOfElement)->Unit (benchmark::kMillisecond);
} // namespace
