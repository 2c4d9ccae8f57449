// JUCE's own declarations of its X11 layer (the display, its lock, the Xlib
// functions it loads), which it offers behind this switch.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "app/QueuedInputWake.h"

#include <juce_gui_basics/juce_gui_basics.h>

QueuedInputWake::QueuedInputWake()
{
    startTimer (intervalMs);
}

QueuedInputWake::~QueuedInputWake()
{
    stopTimer();
}

void QueuedInputWake::timerCallback()
{
    wakeIfInputWaits();
}

bool QueuedInputWake::wakeIfInputWaits()
{
#if JUCE_LINUX || JUCE_BSD
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    auto* peer = juce::ComponentPeer::getNumPeers() > 0 ? juce::ComponentPeer::getPeer (0) : nullptr;
    if (display == nullptr || peer == nullptr)
        return false;

    auto& x11 = *juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;

    // Counts only what Xlib holds already: no request, no wait.
    if (x11.xEventsQueued (display, QueuedAlready) == 0)
        return false;

    // A client message of a type JUCE does not know: its window ignores it.
    static const auto wakeType = x11.xInternAtom (display, "PELMORO_WAKE", False);
    XEvent wake {};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = (::Window) peer->getNativeHandle();
    wake.xclient.message_type = wakeType;
    wake.xclient.format = 32;
    x11.xSendEvent (display, wake.xclient.window, False, NoEventMask, &wake);
    x11.xFlush (display);
    return true;
#else
    return false;
#endif
}
