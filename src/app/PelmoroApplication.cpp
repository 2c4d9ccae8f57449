#include "app/PelmoroApplication.h"

PelmoroApplication::MainWindow::MainWindow (const juce::String& name)
    : juce::DocumentWindow (name,
                            juce::Desktop::getInstance().getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                            juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);

    auto content = std::make_unique<juce::Component>();
    content->setSize (designWidth, designHeight);
    setContentOwned (content.release(), true);

    setResizable (false, false);
    centreWithSize (getWidth(), getHeight());
}

void PelmoroApplication::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

void PelmoroApplication::initialise (const juce::String&)
{
    mainWindow = std::make_unique<MainWindow> (getApplicationName());
    mainWindow->setVisible (true);
}

void PelmoroApplication::shutdown()
{
    mainWindow = nullptr;
}

void PelmoroApplication::systemRequestedQuit()
{
    quit();
}
