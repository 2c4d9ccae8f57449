// Cold start to a usable editor: building the main window's content (the
// editor with its model, strips and kit table) against a bare component
// that only parses the same full data file into a tree. The editor runs in
// a temporary HOME holding that file, never in the user's own.

#include "FullLibrary.h"
#include "app/MainScalableComponent.h"
#include "model/AppDataDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace
{
// HOME (and the XDG folders JUCE would prefer) point at a temporary folder
// while it lives; the old values come back afterwards.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        folder.createDirectory();
        for (const char* name : names)
        {
            const char* value = std::getenv (name);
            saved.push_back (value != nullptr ? std::optional<std::string> (value) : std::nullopt);
            unsetenv (name);
        }
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);

        const auto dataFile = global::getAppDataDir().getChildFile ("Pelmoro_Data.xml");
        dataFile.getParentDirectory().createDirectory();
        FullLibrary::get().file().copyFileTo (dataFile);
    }

    ~TemporaryHome()
    {
        for (size_t i = 0; i < std::size (names); ++i)
        {
            if (saved[i].has_value())
                setenv (names[i], saved[i]->c_str(), 1);
            else
                unsetenv (names[i]);
        }
        folder.deleteRecursively();
    }

private:
    static constexpr const char* names[] { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" };
    std::vector<std::optional<std::string>> saved;
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("pelmoro-bench-home", "", false);
};

void BM_ColdStartEditor (benchmark::State& state)
{
    TemporaryHome home;

    for (auto _ : state)
    {
        auto content = std::make_unique<MainScalableComponent>();
        benchmark::DoNotOptimize (content->getWidth());

        state.PauseTiming();
        content.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_ColdStartEditor)->Unit (benchmark::kMillisecond);

// The floor: a component of the same size that reads the data file.
class BareComponent : public juce::Component
{
public:
    explicit BareComponent (const juce::File& dataFile)
    {
        if (auto xml = juce::parseXML (dataFile))
            tree = juce::ValueTree::fromXml (*xml);
        setSize (1440, 1075);
    }

    juce::ValueTree tree;
};

void BM_ColdStartBareParse (benchmark::State& state)
{
    const auto& file = FullLibrary::get().file();

    for (auto _ : state)
    {
        auto component = std::make_unique<BareComponent> (file);
        benchmark::DoNotOptimize (component->tree.getNumChildren());

        state.PauseTiming();
        component.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_ColdStartBareParse)->Unit (benchmark::kMillisecond);
} // namespace
