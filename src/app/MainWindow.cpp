#include "app/MainWindow.h"

PelmoroApplication::MainWindow::MainWindow (const juce::String& name)
    : juce::DocumentWindow (name, juce::Colours::lightgrey,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (false);

    scalableComponent = new MainScalableComponent();
    setContentOwned (scalableComponent, true);
    setResizable (false, false);
    centreWithSize (getWidth(), getHeight());

    // Room for every zoom from half to double the design size.
    const auto w = getWidth();
    const auto h = getHeight();
    const auto t = getTitleBarHeight();
    setResizeLimits (w / 2, h / 2 + t / 2, 2 * w, 2 * h);
}

PelmoroApplication::MainWindow::~MainWindow() = default;

void PelmoroApplication::MainWindow::closeButtonPressed()
{
    // Pending kit and strip changes are asked about first; the editor calls
    // back once they are stored or reverted and sent.
    getEditor().askToQuit ([]
    {
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    });
}

void PelmoroApplication::MainWindow::applyZoom (int zoomPercent)
{
    scalableComponent->applyZoom (zoomPercent);
}
