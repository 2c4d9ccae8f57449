#include "app/AboutComponent.h"
#include "app/SettingsComponent.h"
#include "editor/MainComponent.h"
#include "model/Constants.h"

#include <cmath>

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

// Nearest integer, halves to the even one (the default rounding mode).
int roundHalfEven (float value)
{
    return (int) std::nearbyint (value);
}

// Gives the editor's parent (the window content, which scales the editor to
// its own size) the size of the editor at the zoom, and applies the scale
// even when the size did not change.
void applyZoom (MainComponent& editor, int zoom)
{
    auto* content = editor.getParentComponent();
    if (content == nullptr)
        return;

    const float scale = (float) zoom / 100.0f;
    content->setSize (roundHalfEven ((float) editor.getWidth() * scale),
                      roundHalfEven ((float) editor.getHeight() * scale));
    content->resized();
}
} // namespace

void MainComponent::openSettingsDialog()
{
    auto* content = new SettingsComponent (&settingsFile);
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
    if (returnValue != 0 || owner == nullptr)
        return;

    // A hand-edited file may hold any number; the window is only ever zoomed
    // as far as the dialog allows.
    const int zoom = juce::jlimit (SettingsComponent::minZoom, SettingsComponent::maxZoom,
                                   owner->settingsFile.getIntValue (ConfigPropertyNames::zoom, 100));
    applyZoom (*owner, zoom);
    owner->loadSettings();
}
