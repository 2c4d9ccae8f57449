// The editor's start-up over a full library (the load, the factory data and
// the first kit selection) against a bare parse of the same file, a kit
// switch between two user kits against copying the same ten variations, and
// a knob edit with an empty queue against one with 100 messages waiting.
// HOME points at a temporary folder while the editor exists, so no user file
// is read or written.

#include "FullLibrary.h"
#include "editor/MainComponent.h"
#include "midi/DeviceMessages.h"
#include "model/AppDataDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// Points HOME at a temporary folder for its lifetime.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        if (const char* old = std::getenv ("HOME"))
            saved = old;
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (saved.empty())
            unsetenv ("HOME");
        else
            setenv ("HOME", saved.c_str(), 1);
        folder.deleteRecursively();
    }

private:
    std::string saved;
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("pelmoro-bench-home", "", false);
};

// The shared full library, copied into the temporary HOME as its data file.
void writeFullLibrary()
{
    const auto target = DataModel::defaultDataFile();
    target.getParentDirectory().createDirectory();
    FullLibrary::get().file().copyFileTo (target);
}

std::unique_ptr<MainComponent> makeQuietEditor()
{
    auto editor = std::make_unique<MainComponent>();
    editor->stopTimer();
    return editor;
}

// Editor construction, the start-up load and the first kit selection.
void BM_EditorColdStartWithFullLibrary (benchmark::State& state)
{
    TemporaryHome home;
    writeFullLibrary();

    for (auto _ : state)
    {
        auto editor = makeQuietEditor();
        editor->loadFromFile();
        benchmark::DoNotOptimize (editor->currentKit);

        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_EditorColdStartWithFullLibrary)->Unit (benchmark::kMillisecond);

// Only the start-up load and the first kit selection, on a built editor.
void BM_EditorLoadFromFileWithFullLibrary (benchmark::State& state)
{
    TemporaryHome home;
    writeFullLibrary();

    for (auto _ : state)
    {
        state.PauseTiming();
        auto editor = makeQuietEditor();
        state.ResumeTiming();

        editor->loadFromFile();
        benchmark::DoNotOptimize (editor->currentKit);

        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_EditorLoadFromFileWithFullLibrary)->Unit (benchmark::kMillisecond);

// The baseline: parsing the same file into a value tree, nothing more.
void BM_EditorBareParseOfFullLibrary (benchmark::State& state)
{
    TemporaryHome home;
    writeFullLibrary();
    const auto file = DataModel::defaultDataFile();

    runBareParse (state, file);
}
BENCHMARK (BM_EditorBareParseOfFullLibrary)->Unit (benchmark::kMillisecond);

// Switching between two user kits with nothing pending.
void BM_SetKitBetweenTwoUserKits (benchmark::State& state)
{
    TemporaryHome home;
    writeFullLibrary();
    auto editor = makeQuietEditor();
    editor->loadFromFile();

    kits::Kit* kits[] = { editor->kitList[10].get(), editor->kitList[300].get() };
    int next = 0;

    for (auto _ : state)
    {
        editor->setKit (kits[next]);
        next ^= 1;
        editor->sysExQueue = {};
    }
}
BENCHMARK (BM_SetKitBetweenTwoUserKits)->Unit (benchmark::kMicrosecond);

// The baseline: the ten variations of the same two kits copied into the
// editor's working copies.
void BM_TenCopyDataFromOfTheSameVariations (benchmark::State& state)
{
    TemporaryHome home;
    writeFullLibrary();
    auto editor = makeQuietEditor();
    editor->loadFromFile();

    kits::Kit* kits[] = { editor->kitList[10].get(), editor->kitList[300].get() };
    const auto strips = editor->voiceStrips();
    int next = 0;

    for (auto _ : state)
    {
        const auto& kit = *kits[next];
        for (int slot = 0; slot < MainComponent::numVoices; ++slot)
        {
            const auto& variation = *(*kit.variationLists[(size_t) slot])[kit.variationNumbers[(size_t) slot]];
            strips[(size_t) slot]->editedInstrument->copyDataFrom (variation);
        }
        next ^= 1;
    }
}
BENCHMARK (BM_TenCopyDataFromOfTheSameVariations)->Unit (benchmark::kMicrosecond);

// A knob edit as its handler takes it (the message replacing the one waiting
// at its address, the working copy, the strip and kit refresh) with
// state.range(0) other messages waiting: parameter messages of other
// variations and a kit selection. The cost must not grow with the queue.
void BM_KnobEditWithQueuedMessages (benchmark::State& state)
{
    TemporaryHome home;
    writeFullLibrary();
    auto editor = makeQuietEditor();
    editor->loadFromFile();
    editor->setKit (editor->kitList[10].get());
    editor->sysExQueue = {};

    const auto waiting = (int) state.range (0);
    for (int i = 0; i < waiting; ++i)
    {
        if (i == waiting / 2)
        {
            const auto selection = deviceMessages::makeKitSelection (0, 11);
            editor->sysExQueue.push (selection.bankSelect);
            editor->sysExQueue.push (selection.programChange);
            ++i;
            continue;
        }

        if (auto message = deviceMessages::makeParameterMessage (dataNodeIDs::snare, (std::uint8_t) (i % 256), 1, 10))
            editor->sysExQueue.push (*message);
    }

    auto& knob = editor->kickTuneSlider;
    double value = 0.0;

    for (auto _ : state)
    {
        value = value == 100.0 ? 101.0 : 100.0;
        knob.setValue (value, juce::dontSendNotification);
        editor->sliderValueChanged (&knob);
    }

    state.counters["queued"] = (double) editor->sysExQueue.size();
}
BENCHMARK (BM_KnobEditWithQueuedMessages)->Arg (0)->Arg (100)->Unit (benchmark::kMicrosecond);
} // namespace
