#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace testSupport
{
// The temporary folder that HOME points at for this test process.
juce::File temporaryHome();

// Runs the message loop until the condition holds or the timeout passes;
// returns whether the condition held.
bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs = 2000);

// Runs the message loop for the given time.
void pumpMessagesFor (int milliseconds);
} // namespace testSupport
