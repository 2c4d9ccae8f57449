#include "app/MainScalableComponent.h"
#include "editor/MainComponent.h"
#include "support/RealProgram.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

// The program started as a user starts it, on whatever screen the test runs
// (run_with_xvfb.sh takes PELMORO_TEST_SCREEN): where its window lands, where
// its menus open, what its kit table shows while a name is typed, and what
// a second start on the same library does.

using namespace realProgram;

namespace
{
// JUCE draws this window's title bar itself: a 1-pixel border all round and a
// 26-pixel title bar above the content.
constexpr int border = 1;
constexpr int titleBar = 26;
const juce::Point<int> frame { 2 * border, 2 * border + titleBar };

// Where a point of the editor (design coordinates) lies on the screen.
juce::Point<int> onScreen (const WindowOnScreen& window, juce::Point<float> editorPoint)
{
    const auto scale = (float) (window.bounds.getWidth() - frame.x) / (float) MainComponent::designWidth;
    const auto contentOrigin = window.bounds.getPosition() + juce::Point<int> (border, border + titleBar);
    return contentOrigin + (editorPoint * scale).roundToInt();
}

// The kit table, in editor coordinates.
const juce::Rectangle<float> kitTable { 970.0f, 119.0f, 448.0f, 912.0f };

// The kit table's rows: below its 1-pixel outline and 24-pixel header, 22 high.
juce::Rectangle<float> kitRow (int row)
{
    return { 970.0f + 1.0f, 119.0f + 1.0f + 24.0f + 22.0f * (float) row, 446.0f, 22.0f };
}

float distance (juce::Rectangle<int> area, juce::Point<int> p)
{
    const auto dx = juce::jmax (0, area.getX() - p.x, p.x - (area.getRight() - 1));
    const auto dy = juce::jmax (0, area.getY() - p.y, p.y - (area.getBottom() - 1));
    return std::hypot ((float) dx, (float) dy);
}

// A window of the program other than the main one (a menu).
std::optional<WindowOnScreen> waitForSecondWindow (const RunningProgram& program, unsigned long mainWindow)
{
    std::optional<WindowOnScreen> menu;
    waitUntil ([&]
    {
        for (const auto& w : program.windows())
            if (w.id != mainWindow)
                menu = w;
        return menu.has_value();
    }, 5000);
    return menu;
}

juce::String zoomName (std::optional<int> zoom)
{
    return zoom.has_value() ? "zoom" + juce::String (*zoom) : juce::String ("none-stored");
}

juce::Point<int> windowSizeAt (int zoom)
{
    return MainScalableComponent::sizeForZoom (zoom, MainComponent::designWidth, MainComponent::designHeight) + frame;
}

// The zoom a window should show on this screen: the chosen one (100 with
// none chosen) or, where the whole window does not fit at it, the largest
// that fits; 50 at least.
int expectedZoom (juce::Rectangle<int> screen, std::optional<int> chosen)
{
    for (int zoom = chosen.value_or (100); zoom > 50; --zoom)
    {
        const auto size = windowSizeAt (zoom);
        if (size.x <= screen.getWidth() && size.y <= screen.getHeight())
            return zoom;
    }
    return 50;
}

int zoomOf (const WindowOnScreen& window)
{
    return juce::roundToInt (100.0 * (window.bounds.getWidth() - frame.x) / MainComponent::designWidth);
}

// The title bar's close button: JUCE puts it at the title bar's right end,
// 1.2 title bar heights wide.
juce::Point<int> closeButton (const WindowOnScreen& window)
{
    return { window.bounds.getRight() - border - 15, window.bounds.getY() + border + titleBar / 2 };
}

// The editor's settings icon, 20 x 20 at 60 from its right edge.
juce::Point<int> settingsIcon (const WindowOnScreen& window)
{
    return onScreen (window, { (float) MainComponent::designWidth - 50.0f, 20.0f });
}

// The window is shown whole on the screen at the zoom it should have, with
// what a user needs to reach (the close button, the settings icon, the kit
// table's corners) on the screen.
void expectWholeWindowOnScreen (const WindowOnScreen& window, std::optional<int> chosenZoom)
{
    const auto screen = screenArea();
    const auto zoom = expectedZoom (screen, chosenZoom);
    const auto size = windowSizeAt (zoom);
    EXPECT_NEAR (window.bounds.getWidth(), size.x, 1) << "zoom " << zoom << " expected, " << zoomOf (window) << " shown";
    EXPECT_NEAR (window.bounds.getHeight(), size.y, 1) << "zoom " << zoom << " expected, " << zoomOf (window) << " shown";
    EXPECT_TRUE (screen.contains (window.bounds)) << window.bounds.toString() << " on " << screen.toString();

    const std::pair<const char*, juce::Point<int>> reachable[] {
        { "close button", closeButton (window) },
        { "settings icon", settingsIcon (window) },
        { "kit table's top left", onScreen (window, kitTable.getTopLeft()) },
        { "kit table's bottom right", onScreen (window, kitTable.getBottomRight()) },
    };
    for (const auto& [what, point] : reachable)
        EXPECT_TRUE (screen.contains (point)) << what << " at " << point.toString() << ", off " << screen.toString();
}

// A point of the settings dialog's content on the screen: its 350 x 313
// content sits above its bottom border, which is as wide as each side's.
juce::Point<int> inSettingsDialog (const WindowOnScreen& dialog, juce::Point<int> contentPoint)
{
    const auto side = (dialog.bounds.getWidth() - 350) / 2;
    return juce::Point<int> (dialog.bounds.getX() + side, dialog.bounds.getBottom() - side - 313) + contentPoint;
}

const juce::Point<int> settingsOkButton { 350 - 140 + 20, 313 - 40 + 15 };

// Sets the zoom in the settings dialog as a user does: the settings icon,
// the zoom's number typed into its box, "OK". Returns the main window once it
// has taken the new size (empty when it does not).
std::optional<WindowOnScreen> chooseZoomInTheDialog (const RunningProgram& program, const WindowOnScreen& window, int zoom)
{
    const auto at = [] (juce::Point<int> p) { return "mousemove " + juce::String (p.x) + " " + juce::String (p.y); };
    const auto tryOnce = [&]
    {
        const auto dialog = program.openDialog (settingsIcon (window), "Settings");
        if (! dialog.has_value())
            return;

        const auto zoomBox = inSettingsDialog (*dialog, { 10 + 25, 225 + 10 });
        const auto okButton = inSettingsDialog (*dialog, settingsOkButton);

        xdotool (at (zoomBox) + " click 1");
        juce::Thread::sleep (300);
        xdotool ("key ctrl+a");
        xdotool ("type --delay 20 " + juce::String (zoom));
        xdotool ("key Return");
        juce::Thread::sleep (300);
        xdotool (at (okButton) + " click 1");
    };

    // A busy machine may take the first keys before the box is open for
    // typing: the window then keeps its size, and the user tries again.
    std::optional<WindowOnScreen> resized;
    for (int attempt = 0; attempt < 3 && ! resized.has_value(); ++attempt)
    {
        tryOnce();
        waitUntil ([&]
        {
            const auto all = program.windows();
            if (all.size() == 1 && all.front().bounds != window.bounds)
                resized = all.front();
            return resized.has_value();
        }, 10000);

        // A dialog still open is closed without storing anything.
        for (const auto& w : program.windows())
            if (w.id != window.id)
                xdotool ("windowfocus --sync " + juce::String (w.id) + " key Escape");
    }
    if (resized.has_value())
        waitForStillPicture (resized->bounds.getIntersection (screenArea()), 10000);
    return resized;
}
} // namespace

// The window is never shown larger than its screen: with no zoom stored at
// 100 % or the largest zoom that fits, with one stored at that zoom or, where
// the screen has no room for it, the largest that fits. It is centred, and
// the next start is the same; the stored zoom stays for a larger screen.
TEST (RealProgram, WindowLiesWholeOnTheScreenAtEveryStoredZoom)
{
    const auto screen = screenArea();
    ASSERT_FALSE (screen.isEmpty());

    for (const auto zoom : { std::optional<int>(), std::optional<int> (50), std::optional<int> (100), std::optional<int> (200) })
    {
        SCOPED_TRACE (screenName() + " " + zoomName (zoom));
        const PrivateHome home (zoom);
        for (const auto* start : { "first", "next" })
        {
            SCOPED_TRACE (juce::String (start) + " start");
            RunningProgram program (home.folder);
            const auto window = program.waitForEditor();
            ASSERT_TRUE (window.has_value());
            savePicture (grabScreen(), "real-window-" + screenName() + "-" + zoomName (zoom) + "-" + start + "-start");

            expectWholeWindowOnScreen (*window, zoom);
            const auto bounds = window->bounds;
            EXPECT_NEAR (bounds.getX(), (screen.getWidth() - bounds.getWidth()) / 2, 1) << bounds.toString();
            EXPECT_NEAR (bounds.getY(), (screen.getHeight() - bounds.getHeight()) / 2, 1) << bounds.toString();
            EXPECT_EQ (home.storedZoom(), zoom) << "the stored zoom is the user's";
        }
    }
}

// A zoom set in the settings dialog is shown as far as the screen has room
// for it, on this start and the next; the close button is still in reach
// and closes the program, and the chosen zoom stays stored.
TEST (RealProgram, ZoomChosenInTheSettingsDialogIsShownWholeOnTheScreen)
{
    for (const int zoom : { 100, 200 })
    {
        SCOPED_TRACE (screenName() + " zoom " + juce::String (zoom));
        const PrivateHome home (50);
        {
            RunningProgram program (home.folder);
            const auto window = program.waitForEditor();
            ASSERT_TRUE (window.has_value());

            const auto resized = chooseZoomInTheDialog (program, *window, zoom);
            ASSERT_TRUE (resized.has_value()) << "the window kept its size";
            savePicture (grabScreen(), "real-dialog-zoom" + juce::String (zoom) + "-" + screenName());
            expectWholeWindowOnScreen (*resized, zoom);
            EXPECT_EQ (home.storedZoom(), std::optional<int> (zoom));

            const auto close = closeButton (*resized);
            ASSERT_TRUE (xdotool ("mousemove " + juce::String (close.x) + " " + juce::String (close.y) + " click 1"));
            EXPECT_EQ (program.waitForExit (10000), std::optional<int> (0)) << "the close button did not close the program";
        }

        RunningProgram again (home.folder);
        const auto window = again.waitForEditor();
        ASSERT_TRUE (window.has_value());
        savePicture (grabScreen(), "real-dialog-zoom" + juce::String (zoom) + "-" + screenName() + "-next-start");
        expectWholeWindowOnScreen (*window, zoom);
        EXPECT_EQ (home.storedZoom(), std::optional<int> (zoom));
    }
}

// "OK" with nothing changed leaves the window where and as it was: where the
// dialog lay, the editor shows again, also without a compositor to keep the
// window's pixels.
TEST (RealProgram, TheSettingsDialogLeavesNoTraceOnTheWindow)
{
    const PrivateHome home (50);
    RunningProgram program (home.folder);
    const auto window = program.waitForEditor();
    ASSERT_TRUE (window.has_value());

    const auto at = [] (juce::Point<int> p) { return "mousemove " + juce::String (p.x) + " " + juce::String (p.y); };
    const auto dialog = program.openDialog (settingsIcon (*window), "Settings");
    ASSERT_TRUE (dialog.has_value()) << "the settings dialog did not open";
    const auto area = dialog->bounds.getIntersection (screenArea());
    const auto shown = grabScreen (area);

    ASSERT_TRUE (xdotool (at (inSettingsDialog (*dialog, settingsOkButton)) + " click 1"));
    ASSERT_TRUE (waitUntil ([&] { return program.windows().size() == 1; }, 10000)) << "the dialog stayed open";

    // Most of its area must change back: the pointer may light a control
    // where it stands, the editor's grey may match the dialog's here and there.
    const auto mostlyRepainted = [&] (const juce::Image& now)
    {
        int same = 0;
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                same += now.getPixelAt (x, y) == shown.getPixelAt (x, y) ? 1 : 0;
        return same < area.getWidth() * area.getHeight() / 4;
    };
    // A busy machine may repaint the area late and in parts: wait for the
    // repaint to show, then judge the picture once it has settled.
    waitUntil ([&] { return mostlyRepainted (grabScreen (area)); }, 10000);
    const auto after = waitForStillPicture (area, 10000);
    ASSERT_TRUE (after.has_value()) << "the dialog's area never showed a still picture";

    savePicture (grabScreen(), "real-settings-closed-" + screenName());
    EXPECT_TRUE (mostlyRepainted (*after)) << "the dialog's picture stays where it lay";
    EXPECT_EQ (program.windows().front().bounds, window->bounds) << "OK with the zoom unchanged moved the window";
}

// A right click on a kit row and on a voice strip opens the kit menu and the
// variation menu at the pointer.
TEST (RealProgram, MenusOpenAtTheMouse)
{
    const PrivateHome home;
    RunningProgram program (home.folder);
    const auto window = program.waitForEditor();
    ASSERT_TRUE (window.has_value());

    struct Case
    {
        const char* what;
        juce::Point<float> editorPoint;
    };
    const Case cases[] {
        { "kit row", kitRow (2).getCentre() },
        { "kit strip", { 970.0f + 40.0f, 15.0f + 60.0f } },
        { "kick strip", { 15.0f + 40.0f, 15.0f + 60.0f } },
        { "lfo strip", { 15.0f + 40.0f, 951.0f + 60.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto pointer = onScreen (*window, c.editorPoint);
        ASSERT_TRUE (xdotool ("mousemove " + juce::String (pointer.x) + " " + juce::String (pointer.y) + " click 3"));

        const auto menu = waitForSecondWindow (program, window->id);
        ASSERT_TRUE (menu.has_value());
        juce::Thread::sleep (300);
        savePicture (grabScreen(), "real-menu-" + screenName() + "-" + juce::String (c.what).replaceCharacter (' ', '-'));
        EXPECT_LE (distance (menu->bounds, pointer), 4.0f) << "menu " << menu->bounds.toString() << ", pointer " << pointer.toString();

        xdotool ("key Escape");
        ASSERT_TRUE (waitUntil ([&] { return program.windows().size() == 1; }, 5000));
    }
}

// Typing a kit name shows in the kit's table row at once.
TEST (RealProgram, TypedKitNameShowsInItsTableRow)
{
    const PrivateHome home (100);
    RunningProgram program (home.folder);
    const auto window = program.waitForEditor();
    ASSERT_TRUE (window.has_value());

    // Kit 0 is current: row 0, its name in the third column (x 64 to 138 of the row).
    const auto row = kitRow (0);
    const auto nameCell = juce::Rectangle<int> (onScreen (*window, { row.getX() + 66.0f, row.getY() + 2.0f }),
                                                onScreen (*window, { row.getX() + 136.0f, row.getBottom() - 2.0f }));
    // The old name as painted: a picture taken before the first paint would
    // differ from the row whether or not the typing shows.
    const auto before = waitForStillPicture (nameCell, 10000);
    ASSERT_TRUE (before.has_value()) << "the name cell never showed a still picture";
    const auto differs = [&] { return ! testSupport::samePixels (grabScreen (nameCell), *before); };

    // Without a window manager nothing gives the window the keyboard focus,
    // and a busy machine may take the first keys before the focus moves:
    // typing is tried again then (the row never changes while it is wrong).
    const auto nameEditor = onScreen (*window, { 970.0f + 232.0f + 50.0f, 15.0f + 27.0f + 17.0f });
    bool shown = false;
    for (int attempt = 0; attempt < 3 && ! shown; ++attempt)
    {
        ASSERT_TRUE (xdotool ("windowfocus --sync " + juce::String (window->id)));
        ASSERT_TRUE (xdotool ("mousemove " + juce::String (nameEditor.x) + " " + juce::String (nameEditor.y) + " click 1"));
        juce::Thread::sleep (300);
        ASSERT_TRUE (xdotool ("key ctrl+a"));
        ASSERT_TRUE (xdotool ("type --delay 20 WWWWWWWW"));
        shown = waitUntil (differs, 4000);
    }
    EXPECT_TRUE (shown) << "the row still shows the old name";
    savePicture (grabScreen(), "real-kit-name-typed-" + screenName());
}

// One program per library: a second start on the same HOME says so and quits
// once the box is closed; a start on another HOME runs.
TEST (RealProgram, ASecondStartOnTheSameLibrarySaysSoAndQuits)
{
    const PrivateHome home (50);
    RunningProgram first (home.folder);
    ASSERT_TRUE (first.waitForEditor().has_value());

    RunningProgram second (home.folder);
    ASSERT_TRUE (waitUntil ([&] { return ! second.windows().empty(); }, 10000));
    EXPECT_TRUE (second.errorOutput().contains ("Pelmoro is already running.")) << second.errorOutput();
    const auto box = second.windows().front();
    EXPECT_LT (box.bounds.getWidth(), 700) << "a message box, not an editor";
    savePicture (grabScreen(), "real-second-start");

    // Nothing gives a window the keyboard focus without a window manager.
    ASSERT_TRUE (xdotool ("windowfocus --sync " + juce::String (box.id)));
    ASSERT_TRUE (xdotool ("key Return"));
    EXPECT_EQ (second.waitForExit (10000), std::optional<int> (0));

    const PrivateHome otherHome (50);
    RunningProgram other (otherHome.folder);
    EXPECT_TRUE (other.waitForEditor().has_value());
    EXPECT_EQ (first.windows().size(), 1u);
}
