#pragma once

// The program as a user starts it (the built Pelmoro with a private HOME, as
// ./run.sh does), looked at from outside through the X server: its windows,
// their places, the screen's pixels, and input through xdotool.

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace realProgram
{
// A fresh HOME, removed with this object; with a zoom, a settings file
// that holds it.
struct PrivateHome
{
    explicit PrivateHome (std::optional<int> storedZoom = std::nullopt);
    ~PrivateHome() { folder.deleteRecursively(); }

    // The zoom the settings file holds, if it holds one.
    std::optional<int> storedZoom() const;

    juce::File folder;
};

// The size of the X screen the tests run on.
juce::Rectangle<int> screenArea();

struct WindowOnScreen
{
    unsigned long id = 0;
    juce::String name;
    juce::Rectangle<int> bounds; // in screen coordinates, frame included
};

class RunningProgram
{
public:
    explicit RunningProgram (const juce::File& home);
    ~RunningProgram(); // ends the program if it still runs

    // The program's viewable top-level windows, the largest first.
    std::vector<WindowOnScreen> windows() const;

    // Waits for the main window, answers the first-run question with "No"
    // (Escape) when it comes, and waits until the window shows a still
    // picture. Empty on timeout.
    std::optional<WindowOnScreen> waitForEditor (int timeoutMs = 20000);

    // Waits for the window whose title begins with this to be ready for
    // input: shown, at its final place (the same over a few looks), and
    // holding the keyboard focus (given here, as no window manager does).
    // Its window as it stands then, or nothing on timeout.
    std::optional<WindowOnScreen> waitForDialog (const juce::String& title, int timeoutMs = 20000) const;

    // Clicks where a dialog opens and waits, as waitForDialog does, until
    // it is ready for input and also painted: its area no longer shows what
    // the screen showed there before the click, and shows a still picture.
    std::optional<WindowOnScreen> openDialog (juce::Point<int> clickAt, const juce::String& title, int timeoutMs = 20000) const;

    // Waits until the program has ended; its exit code, or nothing on timeout.
    std::optional<int> waitForExit (int timeoutMs);

    // What the program wrote to its standard error.
    juce::String errorOutput() const;

    pid_t pid = -1;

private:
    juce::File errorFile;
};

// Waits until the condition holds, polling every 50 ms.
bool waitUntil (const std::function<bool()>& condition, int timeoutMs);

// The window that holds the keyboard focus (0 for none).
unsigned long focusedWindow();

// Runs xdotool with the given arguments; whether it succeeded.
bool xdotool (const juce::String& arguments);

// The screen's pixels now.
juce::Image grabScreen();

// The pixels of an area of the screen now (the area must lie on the screen).
juce::Image grabScreen (juce::Rectangle<int> area);

// Waits until the area shows something painted (not one flat colour) and
// every grab over half a second is the same; the still picture, or nothing
// on timeout.
std::optional<juce::Image> waitForStillPicture (juce::Rectangle<int> area, int timeoutMs);

// Saves an image into the test output folder as name.png.
void savePicture (const juce::Image&, const juce::String& name);

// The screen size as "1366x768", for file names.
juce::String screenName();
} // namespace realProgram
