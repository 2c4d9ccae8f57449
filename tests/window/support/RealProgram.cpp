/*
 * Starts the real program under a private HOME and drives it from outside. posix_spawn launches
 * it, and its windows are found over X by matching the _NET_WM_PID property. The screen is read
 * with XGetImage, and input is sent through the xdotool command. Every wait polls through
 * waitUntil. waitForEditor clears the "First run" question, waitForDialog waits for a window to
 * stay put and take the focus, and openDialog clicks and then waits for the dialog's pixels to
 * replace what lay below. Each query opens its own short-lived display connection. The only state
 * kept is the child's pid, which is -1 once the child is reaped or fails to start.
 */
#include "RealProgram.h"
#include "TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <cstdlib>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace realProgram
{
namespace
{
// Swallows every X error for as long as a DisplayConnection lives.
int ignoreError (::Display*, XErrorEvent*)
{
    return 0;
}

// A connection of its own. The program's windows come and go while they are
// looked at, so errors about vanished windows are ignored meanwhile instead
// of ending the test process.
struct DisplayConnection
{
    // The error handler is process-wide, so it is swapped in here and restored in the destructor.
    // display is null when no X server is reachable, and every user checks for that.
    DisplayConnection() : display (XOpenDisplay (nullptr)), previousHandler (XSetErrorHandler (ignoreError)) {}
    ~DisplayConnection()
    {
        if (display != nullptr)
        {
            // Flushes pending requests so that errors they raise arrive while ignoreError is still
            // installed.
            XSync (display, False);
            XCloseDisplay (display);
        }
        XSetErrorHandler (previousHandler);
    }
    ::Display* display;
    XErrorHandler previousHandler;
};

// Passing True to XInternAtom means the atom is never created. The result is empty when the atom
// does not exist, the property is absent, or it is not exactly one 32-bit value. Xlib hands back
// format-32 data as an array of long, which is why it is read as unsigned long.
std::optional<unsigned long> windowPid (::Display* display, ::Window window)
{
    const auto atom = XInternAtom (display, "_NET_WM_PID", True);
    if (atom == None)
        return std::nullopt;

    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> pid;
    if (XGetWindowProperty (display, window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success
        && data != nullptr)
    {
        if (count == 1 && format == 32)
            pid = *reinterpret_cast<unsigned long*> (data);
    }
    if (data != nullptr)
        XFree (data);
    return pid;
}

// Where the program keeps its settings under the given HOME.
juce::File settingsFileIn (const juce::File& home)
{
    return home.getChildFile (".config/Application Support/Pelmoro/Pelmoro.conf");
}

// An invalid image, such as a failed grab, counts as one colour, so waitForStillPicture treats it
// as not yet painted.
bool isOneColour (const juce::Image& image)
{
    if (! image.isValid())
        return true;
    const auto first = image.getPixelAt (0, 0);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != first)
                return false;
    return true;
}
} // namespace

// createTempFile yields a name not yet in use. Without a zoom, no settings file is written at all.
// With one, the file holds only the zoom value, in the XML form that storedZoom reads back.
PrivateHome::PrivateHome (std::optional<int> storedZoom)
    : folder (juce::File::createTempFile ("home"))
{
    folder.createDirectory();
    if (storedZoom.has_value())
    {
        const auto settings = settingsFileIn (folder);
        settings.getParentDirectory().createDirectory();
        settings.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"zoom\" val=\""
                                  + juce::String (*storedZoom) + "\"/>\n</PROPERTIES>\n");
    }
}

// Empty when the file is missing or unparseable, or has no element named zoom. getIntAttribute
// gives 0 when val is absent.
std::optional<int> PrivateHome::storedZoom() const
{
    const auto xml = juce::XmlDocument::parse (settingsFileIn (folder));
    if (xml == nullptr)
        return std::nullopt;
    const auto* value = xml->getChildByAttribute ("name", "zoom");
    if (value == nullptr)
        return std::nullopt;
    return value->getIntAttribute ("val");
}

// The default X screen's size with its origin at 0,0. The rectangle is empty without a display,
// which the window tests assert against.
juce::Rectangle<int> screenArea()
{
    DisplayConnection x;
    if (x.display == nullptr)
        return {};
    const auto screen = DefaultScreen (x.display);
    return { DisplayWidth (x.display, screen), DisplayHeight (x.display, screen) };
}

// For example "1366x768"; used in trace messages and picture file names.
juce::String screenName()
{
    const auto area = screenArea();
    return juce::String (area.getWidth()) + "x" + juce::String (area.getHeight());
}

RunningProgram::RunningProgram (const juce::File& home)
    : errorFile (home.getChildFile ("stderr.txt"))
{
    const juce::String program (PELMORO_PROGRAM);
    const auto homeSetting = "HOME=" + home.getFullPathName();

    // The test's own environment with HOME replaced.
    std::vector<std::string> environment;
    // Every HOME entry is dropped and the new one appended. The std::string vector must outlive
    // posix_spawn, because envp points into its buffers.
    for (auto** entry = environ; *entry != nullptr; ++entry)
        if (juce::String (*entry).startsWith ("HOME=") == false)
            environment.emplace_back (*entry);
    environment.push_back (homeSetting.toStdString());
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back (entry.data());
    envp.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 2, errorFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);

    std::string path = program.toStdString();
    char* argv[] = { path.data(), nullptr };
    // No PATH search is done. On failure pid becomes -1, and every other method then treats the
    // program as not running.
    if (posix_spawn (&pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy (&actions);
}

RunningProgram::~RunningProgram()
{
    // A zero timeout checks once. A program still running is killed and then reaped, so no test
    // leaves a live program or a zombie behind.
    if (pid > 0 && ! waitForExit (0).has_value())
    {
        ::kill (pid, SIGKILL);
        waitForExit (5000);
    }
}

// Polls waitpid with WNOHANG. The result is the exit code, or 128 plus the signal number (a
// SIGKILL gives 137). Reaping sets pid to -1, so any later call returns empty rather than the code
// again.
std::optional<int> RunningProgram::waitForExit (int timeoutMs)
{
    if (pid <= 0)
        return std::nullopt;

    std::optional<int> code;
    waitUntil ([&]
    {
        int status = 0;
        if (waitpid (pid, &status, WNOHANG) == pid)
        {
            code = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
            pid = -1;
        }
        return code.has_value();
    }, timeoutMs);
    return code;
}

// Reads the whole stderr file anew on each call.
juce::String RunningProgram::errorOutput() const
{
    return errorFile.loadFileAsString();
}

// Lists only the root window's direct children that belong to the program and are viewable. Each
// width and height includes the X border on both sides.
std::vector<WindowOnScreen> RunningProgram::windows() const
{
    std::vector<WindowOnScreen> found;
    DisplayConnection x;
    if (x.display == nullptr || pid <= 0)
        return found;

    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (x.display, DefaultRootWindow (x.display), &root, &parent, &children, &count) == 0)
        return found;

    for (unsigned int i = 0; i < count; ++i)
    {
        if (windowPid (x.display, children[i]) != (unsigned long) pid)
            continue;

        XWindowAttributes attributes;
        if (XGetWindowAttributes (x.display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;

        WindowOnScreen window;
        window.id = children[i];
        window.bounds = { attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                          attributes.height + 2 * attributes.border_width };
        // JUCE stores the name as UTF8_STRING, which XFetchName does not read.
        XTextProperty name;
        if (XGetWMName (x.display, children[i], &name) != 0 && name.value != nullptr)
        {
            window.name = juce::String::fromUTF8 (reinterpret_cast<const char*> (name.value), (int) name.nitems);
            XFree (name.value);
        }
        found.push_back (window);
    }
    if (children != nullptr)
        XFree (children);

    // Largest area first, so front() is the main window whenever a smaller menu or dialog is open
    // beside it.
    std::sort (found.begin(), found.end(), [] (const auto& a, const auto& b)
    {
        return a.bounds.getWidth() * a.bounds.getHeight() > b.bounds.getWidth() * b.bounds.getHeight();
    });
    return found;
}

// timeoutMs bounds only the wait for the question to appear. If it never shows, the editor is
// taken as it is.
std::optional<WindowOnScreen> RunningProgram::waitForEditor (int timeoutMs)
{
    const juce::String question ("First run");
    const auto questionShown = [&]
    {
        const auto all = windows();
        return std::any_of (all.begin(), all.end(), [&] (const auto& w) { return w.name.startsWith (question); });
    };

    // The question comes once the message loop runs, just after the window.
    // The editor is ready only once it has gone: a busy program may not have
    // taken the key yet, and then it is pressed again.
    if (waitUntil (questionShown, timeoutMs))
    {
        // Up to three tries: wait for the question to be placed and focused, press Escape, then
        // give it 5 seconds to close. An editor is returned only once no question remains.
        for (int attempt = 0; attempt < 3 && questionShown(); ++attempt)
            if (waitForDialog (question, 10000).has_value() && xdotool ("key Escape"))
                waitUntil ([&] { return ! questionShown(); }, 5000);
        if (questionShown())
            return std::nullopt;
    }

    const auto all = windows();
    if (all.empty())
        return std::nullopt;

    // The first paint may come late on a busy machine.
    const auto window = windows().front();
    // The result is ignored, so a window whose picture never settles is still returned after 10
    // seconds.
    waitForStillPicture (window.bounds.getIntersection (screenArea()), 10000);
    return window;
}

std::optional<WindowOnScreen> RunningProgram::waitForDialog (const juce::String& title, int timeoutMs) const
{
    // One deadline serves both the placement wait and the focus wait. timeLeft clamps at 0 rather
    // than letting the unsigned subtraction wrap.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    const auto timeLeft = [&] { return (int) (deadline - juce::jmin (deadline, juce::Time::getMillisecondCounter())); };
    const auto find = [&]() -> std::optional<WindowOnScreen>
    {
        for (const auto& w : windows())
            if (w.name.startsWith (title))
                return w;
        return std::nullopt;
    };

    // Shown, and where it stays: the program may place a window after
    // showing it, and nothing else moves it here.
    std::optional<WindowOnScreen> dialog;
    int sameLooks = 0;
    const auto placed = waitUntil ([&]
    {
        const auto now = find();
        // Counts consecutive polls that see the same window id and bounds. A change or an absence
        // resets the count, and four matches in a row (about 200 ms at the 50 ms poll) count as
        // placed.
        sameLooks = now.has_value() && dialog.has_value() && now->id == dialog->id && now->bounds == dialog->bounds ? sameLooks + 1 : 0;
        dialog = now;
        return sameLooks >= 4;
    }, timeoutMs);
    if (! placed)
        return std::nullopt;

    // Nothing gives a window the keyboard focus without a window manager.
    const auto focused = waitUntil ([&]
    {
        // The focus is checked first, so windowfocus runs only when it is needed.
        return focusedWindow() == dialog->id || (xdotool ("windowfocus --sync " + juce::String (dialog->id)) && focusedWindow() == dialog->id);
    }, timeLeft());
    return focused ? dialog : std::nullopt;
}

std::optional<WindowOnScreen> RunningProgram::openDialog (juce::Point<int> clickAt, const juce::String& title, int timeoutMs) const
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    const auto timeLeft = [&] { return (int) (deadline - juce::jmin (deadline, juce::Time::getMillisecondCounter())); };

    // The screen before the click is the reference for what an unpainted dialog would still show.
    const auto before = grabScreen();
    if (! xdotool ("mousemove " + juce::String (clickAt.x) + " " + juce::String (clickAt.y) + " click 1"))
        return std::nullopt;

    const auto dialog = waitForDialog (title, timeoutMs);
    if (! dialog.has_value())
        return std::nullopt;

    // A window not yet painted shows what lay below it. Most of its area
    // must change: the editor's grey may match the dialog's here and there.
    const auto area = dialog->bounds.getIntersection (screenArea());
    const auto under = before.getClippedImage (area);
    const auto painted = waitUntil ([&]
    {
        const auto now = grabScreen (area);
        int same = 0;
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                same += now.getPixelAt (x, y) == under.getPixelAt (x, y) ? 1 : 0;
        // More than half the pixels must differ from what lay below. The caller's check after
        // closing requires three quarters.
        return same < area.getWidth() * area.getHeight() / 2;
    }, timeLeft());
    // Both waits draw on what is left of the single deadline.
    if (! painted || ! waitForStillPicture (area, timeLeft()).has_value())
        return std::nullopt;
    return dialog;
}

// Returns 0 without a display.
unsigned long focusedWindow()
{
    DisplayConnection x;
    if (x.display == nullptr)
        return 0;
    ::Window focus = 0;
    int revertTo = 0;
    XGetInputFocus (x.display, &focus, &revertTo);
    return focus;
}

// The condition runs at least once, even with a zero timeout. Polling happens every 50 ms, plus
// however long the condition takes.
bool waitUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    for (;;)
    {
        if (condition())
            return true;
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;
        juce::Thread::sleep (50);
    }
}

bool xdotool (const juce::String& arguments)
{
    // The arguments pass through the shell. timeout caps each call at 10 seconds, and any nonzero
    // status, including a timeout, gives false.
    return std::system (("timeout 10 xdotool " + arguments).toRawUTF8()) == 0;
}

juce::Image grabScreen()
{
    return grabScreen (screenArea());
}

// Returns an empty image without a display, for an empty area, or when XGetImage fails.
juce::Image grabScreen (juce::Rectangle<int> area)
{
    DisplayConnection x;
    if (x.display == nullptr || area.isEmpty())
        return {};

    auto* grabbed = XGetImage (x.display, DefaultRootWindow (x.display), area.getX(), area.getY(),
                               (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap);
    if (grabbed == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto p = XGetPixel (grabbed, x, y);
                // Red is read from bits 16 to 23, green from 8 to 15 and blue from 0 to 7 of each
                // pixel value.
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p >> 16) & 0xff), (juce::uint8) ((p >> 8) & 0xff),
                                                           (juce::uint8) (p & 0xff)));
            }
    }
    XDestroyImage (grabbed);
    return image;
}


// The picture counts as still once it has stayed unchanged for 500 ms. A one-colour frame restarts
// the clock, because an unpainted window may show a flat fill. The settled image is returned, or
// nothing on timeout.
std::optional<juce::Image> waitForStillPicture (juce::Rectangle<int> area, int timeoutMs)
{
    // A resized window may be painted in parts some time apart.
    constexpr juce::uint32 stillFor = 500;

    std::optional<juce::Image> still;
    auto previous = grabScreen (area);
    auto unchangedSince = juce::Time::getMillisecondCounter();
    waitUntil ([&]
    {
        auto now = grabScreen (area);
        if (isOneColour (now) || ! testSupport::samePixels (now, previous))
        {
            previous = now;
            unchangedSince = juce::Time::getMillisecondCounter();
            return false;
        }
        if (juce::Time::getMillisecondCounter() - unchangedSince >= stillFor)
            still = now;
        return still.has_value();
    }, timeoutMs);
    return still;
}

void savePicture (const juce::Image& image, const juce::String& name)
{
    const auto file = juce::File (PELMORO_TEST_OUTPUT_DIR).getChildFile (name + ".png");
    // The old picture is deleted first because FileOutputStream appends to an existing file. Write
    // failures pass silently.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace realProgram
