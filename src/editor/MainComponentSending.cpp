#include "editor/MainComponent.h"

// The outgoing queue and the messages it carries. (To be completed.)

void MainComponent::timerCallback()
{
    if (! sysExQueue.empty())
    {
        sendNow (sysExQueue.front());
        sysExQueue.pop();
    }
}

void MainComponent::sendNow (const juce::MidiMessage& message)
{
    const juce::ScopedLock lock (midiLock);
    if (midiOutput != nullptr)
        midiOutput->sendMessageNow (message);
}

void MainComponent::sysExSendLowerRamData (juce::Component*, bool) {}

void MainComponent::sendKit (bool) {}
