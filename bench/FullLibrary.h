#pragma once

// A data file holding a full library (2560 variations with random values,
// 768 named kits with random choices), made once per benchmark run in a
// temporary folder and removed at exit.

#include "model/DataModel.h"

#include <benchmark/benchmark.h>

class FullLibrary
{
public:
    static FullLibrary& get()
    {
        static FullLibrary library;
        return library;
    }

    const juce::File& file() const { return dataFile; }
    juce::File sibling (const juce::String& name) const { return folder.getChildFile (name); }

private:
    FullLibrary()
    {
        folder.createDirectory();

        juce::Random random (1999);
        {
            DataModel model (dataFile);
            model.loadDataFile();

            for (auto& list : model.userVariations)
            {
                for (auto& variation : list)
                {
                    for (int p = 0; p < variation->getParameterCount(); ++p)
                        variation->setParameter (p, (std::uint8_t) random.nextInt (256));
                    variation->save (nullptr);
                }
            }

            for (int i = 0; i < DataModel::numUserKits; ++i)
            {
                auto& kit = *model.kitList[(size_t) i];
                kit.name = "Groove" + juce::String (i % 100).paddedLeft ('0', 2);
                for (auto& number : kit.variationNumbers)
                    number = (std::uint8_t) random.nextInt (256);
                kit.save();
            }

            model.saveToFile();
        }
    }

    ~FullLibrary() { folder.deleteRecursively(); }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("pelmoro-bench-datafile", "", false);
    juce::File dataFile = folder.getChildFile ("Pelmoro_Data.xml");
};

// The baseline the loading benchmarks are measured against: parsing a data
// file into a value tree, nothing more, once per iteration.
inline void runBareParse (benchmark::State& state, const juce::File& file)
{
    for (auto _ : state)
    {
        auto xml = juce::parseXML (file);
        auto tree = juce::ValueTree::fromXml (*xml);
        xml.reset();
        benchmark::DoNotOptimize (tree.getNumChildren());

        state.PauseTiming();
        tree = {};
        state.ResumeTiming();
    }
}
