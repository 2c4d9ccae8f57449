// Entry point of every test program.
//
// Before JUCE starts, HOME points at a fresh temporary folder, so no test can
// read or write a real user's data file, MIDI map or settings. Failed
// assertions inside JUCE or the program become test failures. One GUI
// initialiser serves the whole process, since each costs a font scan.

#include "model/AppDataDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if PELMORO_TESTS_NEED_DISPLAY
 #include <X11/Xlib.h>
#endif

namespace
{
std::string makeTemporaryHome()
{
    const char* tmp = std::getenv ("TMPDIR");
    std::string pattern = std::string (tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/pelmoro-test-home-XXXXXX";
    if (mkdtemp (pattern.data()) == nullptr)
    {
        std::perror ("mkdtemp");
        std::exit (2);
    }
    return pattern;
}

void isolateUserFolders (const std::string& home)
{
    setenv ("HOME", home.c_str(), 1);
    for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_DOCUMENTS_DIR" })
        unsetenv (name);
}

class AssertionFailingLogger : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        if (message.startsWith ("JUCE Assertion failure"))
            ADD_FAILURE() << message;
    }
};

#if PELMORO_TESTS_NEED_DISPLAY
// A bare X server has none of the window-manager atoms, and JUCE only looks
// them up if they exist, then fails with BadAtom when it uses them. Interning
// them once (the server keeps them while this connection lives) avoids that.
::Display* internWindowManagerAtoms()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "window tests need an X display (run them through run_with_xvfb.sh)\n");
        std::exit (2);
    }

    const char* names[] = { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                            "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                            "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN", "_NET_FRAME_EXTENTS",
                            "_NET_WORKAREA", "_MOTIF_WM_HINTS", "_NET_WM_ALLOWED_ACTIONS",
                            "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO" };
    for (const char* name : names)
        XInternAtom (display, name, False);
    XSync (display, False);
    return display; // kept open to the end, which also keeps libX11 loaded
}

// With an application factory set, JUCE treats X errors as recoverable
// instead of ending the process.
juce::JUCEApplicationBase* createNoApplication() { return nullptr; }
#endif
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    const auto home = makeTemporaryHome();
    isolateUserFolders (home);

#if PELMORO_TESTS_NEED_DISPLAY
    auto* display = internWindowManagerAtoms();
    juce::JUCEApplicationBase::createInstance = &createNoApplication;
#else
    // JUCE falls back to ":0.0" when DISPLAY is empty, which may be a real
    // desktop; a name that names no server keeps these tests headless.
    setenv ("DISPLAY", ":4097", 1);
#endif

    int result = 0;
    {
        const auto appDataDir = global::getAppDataDir();
        if (! appDataDir.isAChildOf (juce::File (home)))
        {
            std::fprintf (stderr, "application data folder %s is not inside the test HOME %s\n",
                          appDataDir.getFullPathName().toRawUTF8(), home.c_str());
            return 2;
        }

        AssertionFailingLogger logger;
        juce::Logger::setCurrentLogger (&logger);
        {
            juce::ScopedJuceInitialiser_GUI gui;
            result = RUN_ALL_TESTS();
        }
        juce::Logger::setCurrentLogger (nullptr);
    }

    juce::File (home).deleteRecursively();

#if PELMORO_TESTS_NEED_DISPLAY
    XCloseDisplay (display);
#endif
    return result;
}
