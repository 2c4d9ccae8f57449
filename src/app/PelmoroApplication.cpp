#include "app/PelmoroApplication.h"

#include "app/MainWindow.h"
#include "editor/SettingsValues.h"

PelmoroApplication::PelmoroApplication() = default;

PelmoroApplication::~PelmoroApplication()
{
    mainWindow = nullptr;
}

const juce::String PelmoroApplication::getApplicationName()
{
    return PELMORO_PRODUCT_NAME;
}

const juce::String PelmoroApplication::getApplicationVersion()
{
    return PELMORO_VERSION_STRING;
}

bool PelmoroApplication::moreThanOneInstanceAllowed()
{
    return false;
}

void PelmoroApplication::initialise (const juce::String&)
{
    auto window = std::make_unique<MainWindow> (getApplicationName());
    auto& editor = window->getEditor();

    window->applyZoom (settingsValues::readZoom (editor.settingsFile));
    window->setVisible (true);

    // Boxes these show appear once the message loop runs.
    editor.loadSettings();
    editor.loadFromFile();

    // The kit of the last run, unless loading has already selected one.
    if (editor.currentKit == nullptr)
    {
        const auto index = settingsValues::readStoredKitIndex (editor.settingsFile, (int) editor.kitList.size());
        editor.setKit (editor.kitList[(size_t) index].get());
    }

    mainWindow = std::move (window);
}

void PelmoroApplication::shutdown()
{
    mainWindow = nullptr;
}

void PelmoroApplication::anotherInstanceStarted (const juce::String&)
{
    if (mainWindow == nullptr)
        return;

    if (mainWindow->isMinimised())
        mainWindow->setMinimised (false);

    mainWindow->setVisible (true);
    mainWindow->toFront (true);
}

void PelmoroApplication::systemRequestedQuit()
{
    juce::MessageManager::getInstance()->stopDispatchLoop();
}
