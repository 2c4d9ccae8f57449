// Before Xlib's macros (None, Bool), which clash with its names.
#include <gtest/gtest.h>

// JUCE's X11 declarations (its display and lock), as the program's own
// QueuedInputWake takes them.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "app/QueuedInputWake.h"
#include "TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// An event that Xlib reads into its queue while the program waits for a
// reply (as the tooltip's pointer query does several times a second) is
// handled only once something wakes the event loop: on a busy machine a
// click or a key then waits for the next input. The wake hands it on.

namespace
{
struct CountsPaints : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::grey);
        ++paints;
    }
    int paints = 0;
};

class StrandedEvent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = juce::XWindowSystem::getInstance()->getDisplay();
        ASSERT_NE (display, nullptr);

        window.setSize (200, 100);
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);
        ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return window.paints > 0; }, 5000));
        testSupport::pumpMessagesFor (200);
    }

    void TearDown() override
    {
        window.removeFromDesktop();
        testSupport::pumpMessagesFor (50);
    }

    // An Expose sent to the window through another connection and read into
    // the program's queue by a round trip, as a reply's wait reads it: the
    // connection's socket is empty again, the event waits in Xlib.
    void strandAnExpose()
    {
        auto* other = XOpenDisplay (nullptr);
        ASSERT_NE (other, nullptr);
        XEvent expose {};
        expose.xexpose.type = Expose;
        expose.xexpose.window = (::Window) window.getPeer()->getNativeHandle();
        expose.xexpose.width = 50;
        expose.xexpose.height = 50;
        XSendEvent (other, expose.xexpose.window, False, ExposureMask, &expose);
        XSync (other, False);
        XCloseDisplay (other);

        const juce::XWindowSystemUtilities::ScopedXLock lock;
        XSync (display, False);
        ASSERT_GT (queuedEvents(), 0);
    }

    int queuedEvents()
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        return XEventsQueued (display, QueuedAlready);
    }

    ::Display* display = nullptr;
    CountsPaints window;
};
} // namespace

TEST_F (StrandedEvent, WaitsWithoutTheWake)
{
    ASSERT_NO_FATAL_FAILURE (strandAnExpose());
    const auto paints = window.paints;

    testSupport::pumpMessagesFor (300);

    EXPECT_GT (queuedEvents(), 0) << "the loop took the event on its own";
    EXPECT_EQ (window.paints, paints);
}

TEST_F (StrandedEvent, IsHandledWithinTheWakesInterval)
{
    const QueuedInputWake wake;
    ASSERT_NO_FATAL_FAILURE (strandAnExpose());
    const auto paints = window.paints;

    EXPECT_TRUE (testSupport::pumpMessagesUntil ([&] { return window.paints > paints; }, 300))
        << "the exposed window was not painted";
    // The paint's own replies may strand more; the next wake hands them on.
    EXPECT_TRUE (testSupport::pumpMessagesUntil ([&] { return queuedEvents() == 0; }, 300));
}

TEST_F (StrandedEvent, NothingQueuedSendsNothing)
{
    // Whatever the window's start left in the queue is handed on first:
    // without a wake it would wait there.
    {
        const QueuedInputWake wake;
        ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return queuedEvents() == 0; }, 2000));
    }
    EXPECT_FALSE (QueuedInputWake::wakeIfInputWaits());
}
