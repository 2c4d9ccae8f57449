#pragma once

// The application object: one main window holding the editor. Only one
// instance runs at a time, since each would write the whole data file and
// MIDI map and drop the other's changes; a second start brings the first
// window forward instead.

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PelmoroApplication)
};
