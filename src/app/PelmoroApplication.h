#pragma once

// The application object: one main window holding the editor. One program
// runs per library (data folder), since each would write the whole data file
// and MIDI map and drop the other's changes: a second start against the same
// library says so and quits, while other users' programs run side by side.

#include "app/LibraryLock.h"
#include "app/QueuedInputWake.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class PelmoroApplication : public juce::JUCEApplication
{
public:
    class MainWindow; // MainWindow.h

    PelmoroApplication();
    ~PelmoroApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    std::unique_ptr<MainWindow> mainWindow;

private:
    // Says that the library is in use, then quits once the box is closed.
    void refuseSecondStart();

    std::unique_ptr<LibraryLock> libraryLock;
    std::unique_ptr<QueuedInputWake> queuedInputWake;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PelmoroApplication)
};
