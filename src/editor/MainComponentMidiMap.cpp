#include "editor/MainComponent.h"

#include "model/ReachablePath.h"

#include <cmath>
#include <utility>

// Saving the MIDI map that learning and the mapping menu change in memory.
// A write takes the document under midiLock and writes it without the lock:
// it lasts as long as the disk takes to sync, and the input thread forwards
// meanwhile. After a failed write the automatic writes wait for
// midiMapRetry, which tries again while the map is due, so a full or slow
// disk costs one attempt every few seconds and not one per incoming message.

namespace
{
juce::String cannotBeSaved (const juce::File& mapFile, const juce::String& problem)
{
    return "The MIDI map cannot be saved to " + reachablePath::shownName (mapFile) + ". "
           + (problem.isNotEmpty() ? problem + " " : juce::String());
}
} // namespace

void MainComponent::MidiMapRetry::startWaiting()
{
    waitStartMs = juce::Time::getMillisecondCounterHiRes();
    startTimer (waitMs);
}

void MainComponent::MidiMapRetry::timerCallback()
{
    // JUCE's timer thread may fire a first callback up to one of its waits
    // early: the pause is kept whole.
    const auto waitedMs = juce::Time::getMillisecondCounterHiRes() - waitStartMs;
    if (waitedMs < waitMs)
    {
        startTimer (juce::jmax (1, (int) std::ceil (waitMs - waitedMs)));
        return;
    }

    retryNow();
}

void MainComponent::MidiMapRetry::retryNow()
{
    stopTimer();
    owner.tellIfMidiMapNotSaved (owner.writeLearnedMap());
}

std::optional<atomicFile::Result> MainComponent::writeLearnedMap (MidiMapWrite when)
{
    if (when == MidiMapWrite::unlessWaiting && midiMapRetry.isWaiting())
        return std::nullopt;

    std::unique_ptr<juce::XmlElement> document;
    {
        const juce::ScopedLock lock (midiLock);
        if (! std::exchange (midiMapUnwritten, false))
            return std::nullopt;

        document = midiControl->documentToWrite();
    }

    const auto result = document != nullptr ? midiControl->writeDocument (*document)
                                            : atomicFile::Result { false, "The map could not be put into XML." };

    // Still due: the retry, a quit or the end of the program writes it, so
    // nothing learned while the disk refused is lost once it takes it again.
    if (! result)
    {
        {
            const juce::ScopedLock lock (midiLock);
            midiMapUnwritten = true;
        }
        midiMapRetry.startWaiting();
    }
    else
    {
        midiMapRetry.stopWaiting();
    }

    return result;
}

void MainComponent::tellIfMidiMapNotSaved (const std::optional<atomicFile::Result>& written)
{
    // Once while saves keep failing, not at every learn or message: only a
    // write that happened and worked lets the next failure be told.
    if (! written.has_value())
        return;

    if (*written)
    {
        midiMapFailureTold = false;
        return;
    }

    if (! std::exchange (midiMapFailureTold, true))
        ui->inform (juce::MessageBoxIconType::WarningIcon, "Error",
                    cannotBeSaved (midiControl->midimapFile, written->problem)
                        + "Learned controllers are kept while Pelmoro runs, and saved as soon as the disk allows.");
}

void MainComponent::quitUnlessMidiMapRefused (std::function<void()> quit)
{
    // Quitting does not wait for a retry: this is the last write the user
    // can still hear about.
    const auto written = writeLearnedMap (MidiMapWrite::evenWhileWaiting);
    if (! written.has_value() || *written)
    {
        tellIfMidiMapNotSaved (written);
        quit();
        return;
    }

    // The question tells the failure: an "Error" box after a Cancel would
    // repeat it.
    midiMapFailureTold = true;

    EditorQuestion question;
    question.icon = juce::MessageBoxIconType::WarningIcon;
    question.title = "MIDI map not saved";
    question.message = cannotBeSaved (midiControl->midimapFile, written->problem)
                       + "Controllers learned or changed since it was last saved are lost if Pelmoro quits now.";
    question.buttons = { "Quit anyway", "Cancel" };

    ui->ask (question, [safeThis = juce::Component::SafePointer<MainComponent> (this), quit] (int answer) {
        if (safeThis != nullptr && answer == 1)
            quit();
    });
}
