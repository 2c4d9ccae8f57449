/*
 * Carries out the EditorUi requests with JUCE's asynchronous alert windows, file chooser and popup
 * menus; every answer reaches the caller through the given callback, and a null callback is simply
 * skipped. The file chooser is kept in a member so it outlives the call that launched it. On Linux
 * and BSD a folder is opened by starting a child process and keeping it in a list. A 200 ms timer
 * polls that list, drops processes that have ended, reports each one that exited with a nonzero
 * code, and stops once the list is empty. On other platforms opening a folder goes through
 * juce::File::startAsProcess.
 */
#include "editor/JuceEditorUi.h"

#include "model/ReachablePath.h"

#include <algorithm>

// The parent is only tested for null in showMenu, where it decides whether the menu is placed at
// the mouse pointer.
JuceEditorUi::JuceEditorUi (juce::Component* menuParent) : parent (menuParent) {}

JuceEditorUi::~JuceEditorUi() = default;

void JuceEditorUi::ask (const EditorQuestion& question, std::function<void (int)> onAnswer)
{
    // The lambda copies onAnswer, so the callback still exists when the box is closed after this
    // call has returned.
    auto callback = juce::ModalCallbackFunction::create ([onAnswer] (int result)
    {
        if (onAnswer != nullptr)
            onAnswer (result);
    });

    const auto& b = question.buttons;
    // A list of more than three buttons shows only the first three. A single button, or none,
    // gives a plain message box whose button is b[0] or "OK".
    if (b.size() >= 3)
        juce::AlertWindow::showYesNoCancelBox (question.icon, question.title, question.message,
                                               b[0], b[1], b[2], nullptr, callback);
    else if (b.size() == 2)
        juce::AlertWindow::showOkCancelBox (question.icon, question.title, question.message,
                                            b[0], b[1], nullptr, callback);
    else
        juce::AlertWindow::showMessageBoxAsync (question.icon, question.title, question.message,
                                                b.isEmpty() ? juce::String ("OK") : b[0], nullptr, callback);
}

void JuceEditorUi::inform (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (icon, title, message);
}

void JuceEditorUi::chooseFile (const EditorFileRequest& request, std::function<void (const juce::File&)> onResult)
{
    // Kept in the member `chooser` so the chooser lives on while launchAsync waits for the person;
    // a later request replaces it.
    chooser = std::make_unique<juce::FileChooser> (request.title, request.start, request.pattern, true, false, nullptr);

    // Both modes select files only; the save dialog also asks before an existing file is
    // overwritten.
    auto flags = request.save ? (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                 | juce::FileBrowserComponent::warnAboutOverwriting)
                              : (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);

    chooser->launchAsync (flags, [onResult] (const juce::FileChooser& fc)
    {
        if (onResult != nullptr)
            onResult (fc.getResult());
    });
}

void JuceEditorUi::showMenu (const juce::PopupMenu& menu, std::function<void (int)> onResult)
{
    auto options = juce::PopupMenu::Options().withStandardItemHeight (24);
    if (parent != nullptr)
    {
        // The one pixel under the pointer: the menu opens where the click was.
        const auto mouse = juce::Desktop::getMousePosition();
        options = options.withTargetScreenArea ({ mouse.x, mouse.y, 1, 1 });
    }

    auto shown = menu; // JUCE shows a menu through a non-const call
    shown.showMenuAsync (options, [onResult] (int result)
    {
        if (onResult != nullptr)
            onResult (result);
    });
}

// The path is a separate argument, not part of a shell command line, so spaces in it need no
// quoting.
juce::StringArray JuceEditorUi::folderOpenCommand (const juce::File& folder)
{
    return { "xdg-open", folder.getFullPathName() };
}

juce::String JuceEditorUi::folderNotOpenedMessage (const juce::File& folder)
{
    return "No file browser could open the folder. It is here:\n\n" + reachablePath::shownName (folder);
}

void JuceEditorUi::tellFolderNotOpened (const juce::File& folder)
{
    inform (juce::MessageBoxIconType::InfoIcon, "Folder", folderNotOpenedMessage (folder));
}

void JuceEditorUi::openFolder (const juce::File& folder)
{
#if JUCE_LINUX || JUCE_BSD
    // Ended openers are pruned before a new one is added, so the list holds only processes still
    // running or not yet checked.
    forgetEndedFolderOpeners();

    auto opener = std::make_unique<juce::ChildProcess>();
    // A process that cannot be started at all is reported at once and never enters the list.
    if (! opener->start (folderOpenCommand (folder), 0))
    {
        tellFolderNotOpened (folder);
        return;
    }

    folderOpeners.push_back ({ folder, std::move (opener) });
    // Calling startTimer while the timer already runs restarts it, so a single 200 ms poll serves
    // every opener in the list.
    startTimer (200);
#else
    if (! folder.startAsProcess())
        tellFolderNotOpened (folder);
#endif
}

void JuceEditorUi::forgetEndedFolderOpeners()
{
    // Asking whether a child still runs also collects its exit status; an
    // opener that failed (xdg-open finds no browser) ends with another code than 0.
    std::vector<juce::File> failed;
    // Failed folders are only collected inside the predicate and reported after the erase, so the
    // message boxes open once the list is already consistent.
    folderOpeners.erase (std::remove_if (folderOpeners.begin(), folderOpeners.end(), [&failed] (const FolderOpener& opener)
    {
        if (opener.process->isRunning())
            return false;

        if (opener.process->getExitCode() != 0)
            failed.push_back (opener.folder);
        return true;
    }), folderOpeners.end());

    for (const auto& folder : failed)
        tellFolderNotOpened (folder);
}

// Polling continues until no opener is left, so the timer does not outlast the last folder
// request.
void JuceEditorUi::timerCallback()
{
    forgetEndedFolderOpeners();
    if (folderOpeners.empty())
        stopTimer();
}
