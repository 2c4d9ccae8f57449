#include "app/AboutComponent.h"
#include "app/MainScalableComponent.h"
#include "app/SettingsComponent.h"
#include "editor/MainComponent.h"
#include "editor/SettingsValues.h"

// The editor's dialogs, which belong to the application: the settings dialog
// with the callback that applies what it stored, and the About box.

namespace
{
const juce::Colour dialogBackground { 0xff0e345a };

// Modal, fixed size, closed by Escape, centred over the active window; the
// window owns the content and deletes itself when its modal state ends.
juce::DialogWindow* launchDialog (const juce::String& title, juce::Component* content)
{
    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (content);
    options.dialogTitle = title;
    options.dialogBackgroundColour = dialogBackground;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = false;
    options.componentToCentreAround = nullptr;
    return options.launchAsync();
}
} // namespace

void MainComponent::openSettingsDialog()
{
    // With no zoom stored yet the dialog offers the one the window shows.
    auto* window = dynamic_cast<MainScalableComponent*> (getParentComponent());
    auto* content = new SettingsComponent (&settingsFile, window != nullptr ? window->getZoom() : settingsValues::defaultZoom);
    content->setSize (SettingsComponent::defaultWidth, SettingsComponent::defaultHeight);

    settingsDialog = launchDialog ("Settings", content);

    // The manager deletes the callback when the dialog ends (or at once when
    // it could not attach it).
    if (settingsDialog != nullptr)
        juce::ModalComponentManager::getInstance()->attachCallback (settingsDialog.getComponent(), new DialogCallback (this));
}

void MainComponent::openAboutBox()
{
    auto* content = new AboutComponent();
    content->setLookAndFeel (&customLookAndFeel);
    content->setSize (AboutComponent::defaultWidth, AboutComponent::defaultHeight);

    aboutDialog = launchDialog ("About", content);
}

// Result 0 is "OK", the close button or Escape: the stored settings are
// applied again. "Cancel" (1) changes nothing.
void MainComponent::DialogCallback::modalStateFinished (int returnValue)
{
    if (owner == nullptr)
        return;

    // The dialog's window goes once this returns. Without a compositor the
    // system leaves its area for the window below to redraw, which the
    // window does not always learn of: it is redrawn whole, after the dialog.
    juce::MessageManager::callAsync ([window = juce::Component::SafePointer<juce::Component> (owner->getTopLevelComponent())]
    {
        if (window != nullptr)
            window->repaint();
    });

    if (returnValue != 0)
        return;

    // The window content scales the editor. A stored zoom outside what the
    // dialog offers is taken at the nearest end of its range, one too large
    // for the window's display at the largest that fits, and with none
    // stored (closed without "OK") the first start's zoom is kept. The
    // window moves only when the zoom it shows changes.
    if (auto* content = dynamic_cast<MainScalableComponent*> (owner->getParentComponent()))
        content->refreshZoom();

    owner->loadSettings();
}
