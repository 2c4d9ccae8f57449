#pragma once

// JUCE's X11 event loop reads the display connection only when its socket
// turns readable. Every Xlib call that waits for a reply (the tooltip's
// pointer query several times a second, a paint's sync) also reads whatever
// input has arrived into Xlib's own queue, where no poll sees it: a click or
// a key then waits, unhandled, until some later input arrives. On a busy
// machine this happens often. This timer looks into that queue and, when it
// holds events, sends the program an event of its own, which wakes the loop;
// the loop then handles everything queued, in order.

#include <juce_events/juce_events.h>

class QueuedInputWake : private juce::Timer
{
public:
    QueuedInputWake();
    ~QueuedInputWake() override;

    // The longest a queued event waits.
    static constexpr int intervalMs = 20;

    // Wakes the loop if events wait in Xlib's queue; whether it did.
    static bool wakeIfInputWaits();

private:
    void timerCallback() override;
};
