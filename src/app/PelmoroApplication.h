#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class PelmoroApplication : public juce::JUCEApplication
{
public:
    // The editor's fixed design size.
    static constexpr int designWidth = 1440;
    static constexpr int designHeight = 1075;

    class MainWindow : public juce::DocumentWindow
    {
    public:
        explicit MainWindow (const juce::String& name);
        void closeButtonPressed() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

    PelmoroApplication() = default;

    const juce::String getApplicationName() override { return PELMORO_PRODUCT_NAME; }
    const juce::String getApplicationVersion() override { return PELMORO_VERSION_STRING; }
    bool moreThanOneInstanceAllowed() override { return false; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    void anotherInstanceStarted (const juce::String&) override {}

private:
    std::unique_ptr<MainWindow> mainWindow;
};
