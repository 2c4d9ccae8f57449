#include "app/MainScalableComponent.h"
#include "editor/MainComponent.h"
#include "support/RealProgram.h"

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

std::optional<WindowOnScreen> waitForMenu (const RunningProgram& program, unsigned long mainWindow)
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
    return zoom.has_value() ? "zoom" + juce::String (*zoom) : juce::String ("first-start");
}
} // namespace

// With no zoom stored the whole window fits and is centred, at 100 % or the
// largest zoom that fits; a stored zoom is kept, and the window is centred
// where it fits and otherwise keeps its title bar and left edge on screen.
TEST (RealProgram, WindowLiesOnTheScreenAtEveryZoom)
{
    const auto screen = screenArea();
    ASSERT_FALSE (screen.isEmpty());

    for (const auto zoom : { std::optional<int>(), std::optional<int> (50), std::optional<int> (200) })
    {
        SCOPED_TRACE (screenName() + " " + zoomName (zoom));
        const PrivateHome home (zoom);
        RunningProgram program (home.folder);
        const auto window = program.waitForEditor();
        ASSERT_TRUE (window.has_value());
        savePicture (grabScreen(), "real-window-" + screenName() + "-" + zoomName (zoom));

        const auto bounds = window->bounds;
        const auto content = bounds.getWidth() - frame.x;
        const auto shownZoom = juce::roundToInt (100.0 * content / MainComponent::designWidth);
        const auto expectedZoom = zoom.value_or (shownZoom);
        const auto size = MainScalableComponent::sizeForZoom (expectedZoom, MainComponent::designWidth, MainComponent::designHeight) + frame;
        EXPECT_NEAR (bounds.getWidth(), size.x, 1);
        EXPECT_NEAR (bounds.getHeight(), size.y, 1);

        if (! zoom.has_value())
        {
            EXPECT_TRUE (screen.contains (bounds)) << bounds.toString();
            EXPECT_GE (shownZoom, 50);
            EXPECT_LE (shownZoom, 100);
            if (shownZoom < 100)
            {
                const auto larger = MainScalableComponent::sizeForZoom (shownZoom + 1, MainComponent::designWidth, MainComponent::designHeight) + frame;
                EXPECT_TRUE (larger.x > screen.getWidth() || larger.y > screen.getHeight()) << "a larger zoom would fit";
            }
        }

        const auto expectAlong = [] (int start, int length, int screenLength)
        {
            return length <= screenLength ? (screenLength - length) / 2 : 0;
        };
        EXPECT_NEAR (bounds.getX(), expectAlong (bounds.getX(), bounds.getWidth(), screen.getWidth()), 1) << bounds.toString();
        EXPECT_NEAR (bounds.getY(), expectAlong (bounds.getY(), bounds.getHeight(), screen.getHeight()), 1) << bounds.toString();
    }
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

        const auto menu = waitForMenu (program, window->id);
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
    const auto before = grabScreen().getClippedImage (nameCell).createCopy();

    const auto differs = [&]
    {
        const auto now = grabScreen().getClippedImage (nameCell);
        for (int y = 0; y < now.getHeight(); ++y)
            for (int x = 0; x < now.getWidth(); ++x)
                if (now.getPixelAt (x, y) != before.getPixelAt (x, y))
                    return true;
        return false;
    };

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

    xdotool ("key Return");
    EXPECT_EQ (second.waitForExit (10000), std::optional<int> (0));

    const PrivateHome otherHome (50);
    RunningProgram other (otherHome.folder);
    EXPECT_TRUE (other.waitForEditor().has_value());
    EXPECT_EQ (first.windows().size(), 1u);
}
