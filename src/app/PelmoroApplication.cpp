#include "app/PelmoroApplication.h"

#include "app/MainWindow.h"
#include "editor/SettingsValues.h"
#include "model/AppDataDir.h"

#include <iostream>

namespace
{
// Said once, also on the terminal, and the program goes on: the user may
// well run only one.
void tellIfUnprotected (const LibraryLock& lock, EditorUi& ui)
{
    if (lock.getState() != LibraryLock::State::notTaken)
        return;

    std::cerr << lock.getNotProtectedMessage() << std::endl;
    ui.inform (juce::MessageBoxIconType::WarningIcon, "Warning", lock.getNotProtectedMessage());
}
} // namespace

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

// JUCE's own check is machine-wide; the library lock below is per data folder.
bool PelmoroApplication::moreThanOneInstanceAllowed()
{
    return true;
}

void PelmoroApplication::initialise (const juce::String&)
{
    // Before any window: the second start's box takes input too.
    queuedInputWake = std::make_unique<QueuedInputWake>();

    libraryLock = std::make_unique<LibraryLock> (global::getAppDataDir());
    if (libraryLock->isHeldElsewhere())
    {
        refuseSecondStart();
        return;
    }

    auto window = std::make_unique<MainWindow> (getApplicationName());
    auto& editor = window->getEditor();

    window->applyZoom (window->scalableComponent->zoomToShow());
    window->setVisible (true);

    // Boxes these show appear once the message loop runs.
    tellIfUnprotected (*libraryLock, editor.getUi());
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

void PelmoroApplication::refuseSecondStart()
{
    // Also said on the terminal, for a start without a desktop to show boxes.
    std::cerr << LibraryLock::alreadyRunningMessage << std::endl;
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, getApplicationName(),
                                            LibraryLock::alreadyRunningMessage, "OK", nullptr,
                                            juce::ModalCallbackFunction::create ([] (int) { quit(); }));
}

void PelmoroApplication::shutdown()
{
    mainWindow = nullptr;
    libraryLock = nullptr;
    queuedInputWake = nullptr;
}

// Never called: more than one program may run, one per library.
void PelmoroApplication::anotherInstanceStarted (const juce::String&)
{
}

void PelmoroApplication::systemRequestedQuit()
{
    juce::MessageManager::getInstance()->stopDispatchLoop();
}
