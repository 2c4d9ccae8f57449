#include "editor/MainComponent.h"

#include "midi/DeviceMessages.h"
#include "model/TableDrivenInstrument.h"

// The outgoing queue and the messages it carries.

namespace
{
// Quitting waits at most this many ticks (100 ms each) for the queue.
constexpr int maxTicksBeforeQuit = 30;

// What a parameter control shows, as the byte the machine takes: a knob's
// value truncated to its low 8 bits, a toggle as 0 or 1.
std::uint8_t shownValue (const juce::Component& control)
{
    if (auto* button = dynamic_cast<const juce::Button*> (&control))
        return button->getToggleState() ? 1 : 0;

    if (auto* slider = dynamic_cast<const juce::Slider*> (&control))
        return static_cast<std::uint8_t> (static_cast<int> (slider->getValue()) & 0xFF);

    return 0;
}
} // namespace

void MainComponent::timerCallback()
{
    if (! sysExQueue.empty())
    {
        sendNow (sysExQueue.front());
        sysExQueue.pop();
    }

    if (saveBlinkActive && currentKit != nullptr && currentKit->isDirty())
    {
        if (++saveBlinkCounter >= saveBlinkTicks)
        {
            saveBlinkActive = false;
            saveBlinkCounter = 0;
        }

        showSaveLamp();
    }

    if (quitWhenSent != nullptr && (sysExQueue.empty() || --quitTicksLeft <= 0))
    {
        auto quit = std::move (quitWhenSent);
        quitWhenSent = nullptr;
        quit();
    }
}

void MainComponent::sendNow (const juce::MidiMessage& message)
{
    const juce::ScopedLock lock (midiLock);
    if (midiOutput != nullptr)
        midiOutput->sendMessageNow (message);
}

const MainComponent::VoiceControlInfo* MainComponent::findParameterControl (const juce::Component* control) const
{
    if (control == nullptr)
        return nullptr;

    for (const auto& info : voiceControls)
        if (info.component == control)
            return info.kind != VoiceControlInfo::Kind::noteButton && info.voiceStrip != nullptr ? &info : nullptr;

    return nullptr;
}

void MainComponent::sysExSendLowerRamData (juce::Component* control, Queueing queueing)
{
    queueParameterMessage (control, queueing, ControlValue::asShown);
}

void MainComponent::sysExSendLowerRamData (juce::Component* control, bool keepQueue)
{
    sysExSendLowerRamData (control, keepQueue ? Queueing::append : Queueing::replaceSameAddress);
}

void MainComponent::queueParameterMessage (juce::Component* control, Queueing queueing, ControlValue controlValue)
{
    const auto* info = findParameterControl (control);
    if (info == nullptr)
        return;

    auto& strip = *info->voiceStrip;
    const auto* edited = dynamic_cast<const instruments::TableDrivenInstrument*> (strip.editedInstrument);

    // Factory variations share the machine's addresses with the user's:
    // nothing is ever written for one.
    if (edited == nullptr || edited->readOnly || (currentKit != nullptr && currentKit->readOnly))
        return;

    const int position = edited->getValueBlockPosition (info->paramIndex);

    // The variation the edit belongs to: while the strip's "Save?" question
    // is open the box already shows the newly chosen number.
    const int variation = strip.variationBox.lastSelectedIndex;
    if (position < 0 || variation < 0 || variation > maxVariationNumber)
        return;

    // The handler calls this before the control stores its value, so the
    // working copy may still hold the old one: every parameter sharing the
    // value is taken as its control shows it. A reset control's own value is
    // the working copy's, which may lie off the control's grid.
    std::array<std::uint8_t, instruments::maxParameterCount> values {};
    for (int i = 0; i < edited->getParameterCount() && i < instruments::maxParameterCount; ++i)
        values[(size_t) i] = edited->getParameter (i);

    for (const auto& row : voiceControls)
        if (row.voiceStrip == &strip && row.kind != VoiceControlInfo::Kind::noteButton
            && row.paramIndex >= 0 && row.paramIndex < instruments::maxParameterCount
            && (controlValue == ControlValue::asShown || row.component != control))
            values[(size_t) row.paramIndex] = shownValue (*row.component);

    const auto& entry = edited->getDescription().valueBlock[(size_t) position];
    const auto value = entry.flags != nullptr ? entry.flags->encode (values.data()) : values[(size_t) entry.parameter];

    const auto message = deviceMessages::makeParameterMessage (edited->getVoiceRegion(),
                                                               static_cast<std::uint8_t> (variation),
                                                               static_cast<std::uint8_t> (position),
                                                               value);
    if (! message)
        return;

    if (queueing == Queueing::append)
        sysExQueue.push (*message);
    else
        sysExQueue.replaceAtAddress (*message);
}

void MainComponent::sendKit (bool store)
{
    // The factory bank's addresses lie past the machine's kit area.
    auto* kit = currentKit;
    if (kit == nullptr || kit->readOnly)
        return;

    if (kitNameEditor.getText() != kit->name)
    {
        kit->name = kitNameEditor.getText();
        kit->dirtyBits |= (std::uint16_t) (1u << kits::nameDirtyBit);
    }

    const auto strips = voiceStrips();
    for (int slot = 0; slot < numVoices; ++slot)
    {
        const int shown = strips[(size_t) slot]->variationBox.getSelectedItemIndex();
        if (shown < 0 || shown > maxVariationNumber || shown == kit->variationNumbers[(size_t) slot])
            continue;

        kit->variationNumbers[(size_t) slot] = static_cast<std::uint8_t> (shown);
        kit->dirtyBits |= (std::uint16_t) (1u << slot);
    }

    // Appended without dropping anything: a kit selection waiting at the head
    // is the current kit's own and must reach the machine first.
    if (auto record = deviceMessages::makeKitRecordMessage (*kit))
        sysExQueue.push (*record);

    if (store)
    {
        for (auto* strip : strips)
            if (strip->hasPendingChanges || hasDirtyControl (*strip))
                saveInstrument (*strip, false);

        kit->save();
        saveToFile();
    }

    refreshKit();
    tlbKits.repaint();
}

void MainComponent::askToQuit (std::function<void()> quit)
{
    if (quit == nullptr || quitWhenSent != nullptr)
        return;

    auto quitOnceSent = [safeThis = juce::Component::SafePointer<MainComponent> (this), quit] {
        auto* self = safeThis.getComponent();
        if (self == nullptr || self->midiOutput == nullptr || self->sysExQueue.empty())
        {
            quit();
            return;
        }

        // What was just stored or reverted must reach the machine too.
        self->quitWhenSent = quit;
        self->quitTicksLeft = maxTicksBeforeQuit;
    };

    // A library whose last write failed holds stored changes that are not
    // on disk yet: quitting asks as it does for pending ones.
    if ((currentKit == nullptr || ! currentKit->isDirty()) && ! checkInstrumentsDirty() && ! lastWriteFailed)
    {
        quitUnlessMidiMapRefused (quitOnceSent);
        return;
    }

    EditorQuestion question;
    question.title = "Confirmation";
    question.message = "Kit has pending changes. Save?";
    question.buttons = { "Yes", "No", "Cancel" };

    ui->ask (question, [safeThis = juce::Component::SafePointer<MainComponent> (this), quitOnceSent] (int answer) {
        auto* self = safeThis.getComponent();
        if (self == nullptr || (answer != 1 && answer != 2))
            return;

        // A store that could not be written quits nothing: the user stays,
        // with the edits pending, and has been told why.
        if (! self->settlePendingAsAnswered (answer == 1))
            return;

        // The map's question, where its write fails, comes after the
        // library's, right before the quit.
        self->quitUnlessMidiMapRefused (quitOnceSent);
    });
}
