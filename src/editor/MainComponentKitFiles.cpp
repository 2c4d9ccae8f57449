/*
 * Exports and imports kits, instrument variations and a list of kit names through file choosers
 * that are not modal. Each chooser callback first checks that the editor still exists, then hands
 * the file to writeKitFile, readKitFile, writeInstrumentFile, readInstrumentFile or
 * writeMidnamFile. Exported names get their extension added and, if that file already exists, a
 * second replace question. Reads take the file's root through exchangeFile::readRoot and clamp
 * values to the ranges the controls show. Any failed read or write ends in a warning that names
 * the file.
 */
#include "editor/MainComponent.h"

#include "editor/ControlRanges.h"

#include "model/AtomicFile.h"
#include "model/ExchangeFileReader.h"
#include "model/InstrumentFile.h"
#include "model/KitFile.h"
#include "model/MidnamDocument.h"
#include "model/ReachablePath.h"

// Kit files, instrument files and the patch-name export. The choosers only
// forward to the read and write operations, which check everything again:
// a chooser is not modal, so the kit or the strip may have changed meanwhile.

namespace
{
// Used as the chooser's filter for kit files, both when exporting and when importing.
const juce::String kitPattern { "*" + kitFile::extension };
const juce::String midnamExtension { ".midnam" };

// The range of the control that shows each parameter of a voice: what an
// imported value is clamped to and snapped onto.
instrumentFile::VoiceRanges controlRanges (MainComponent& editor, const instruments::Instrument& voice)
{
    // One entry per parameter. Entries stay default-constructed when no voice group matches, or
    // when the control table has fewer entries than the voice has parameters.
    instrumentFile::VoiceRanges ranges ((std::size_t) voice.getParameterCount());

    const auto& groups = DataModel::voiceGroups();
    // The group's position in voiceGroups is also the row used in the control range table, so both
    // must list the voices in the same order.
    const auto group = std::find_if (groups.begin(), groups.end(), [&] (const auto& g) { return g.itemName == voice.nodeType; });
    if (group == groups.end())
        return ranges;

    const auto table = controlRangesOf (editor);
    const auto& controls = table[(std::size_t) (group - groups.begin())];
    for (std::size_t p = 0; p < ranges.size() && p < controls.size(); ++p)
        ranges[p] = { controls[p].maximum, controls[p].step };

    return ranges;
}

// A kit import writes into the variations numbered like the kit; only a
// user kit whose ten slots all select those may take one.
bool kitTakesImport (const kits::Kit* kit)
{
    if (kit == nullptr || kit->readOnly)
        return false;

    // For example, kit number 3 takes an import only if every entry in variationNumbers is 3; a
    // single other number refuses it.
    for (auto number : kit->variationNumbers)
        if (number != kit->kitNo)
            return false;

    return true;
}

void informKitImportRefused (EditorUi& ui)
{
    ui.inform (juce::MessageBoxIconType::InfoIcon, "Import not possible for this kit",
               "You can import kit data only if the instrument variation numbers equal to the kit No.");
}

void informVariationImportRefused (EditorUi& ui)
{
    ui.inform (juce::MessageBoxIconType::InfoIcon, "Import not possible for this variation",
               "You can import instrument data only into a user variation.");
}

void createFolderIfMissing (const juce::String& path)
{
    // An empty path is skipped, and an existing folder is left as it is.
    if (path.isNotEmpty() && ! juce::File (path).isDirectory())
        juce::File (path).createDirectory();
}

// A name typed without the extension gets it, or the import's chooser,
// which lists only files with it, would never show the file.
juce::File withExtension (const juce::File& file, const juce::String& extension)
{
    // For example, with ".midnam", "names" becomes the sibling "names.midnam", while
    // "Names.MIDNAM" is kept because the comparison ignores case.
    return file.getFileName().endsWithIgnoreCase (extension) ? file : file.getSiblingFile (file.getFileName() + extension);
}

// The chooser asks before replacing the file the user picked, but a name
// typed without the extension was checked without it: the file with the
// extension is asked about here. write runs at once, after a "Yes", or not
// at all.
void writeUnlessReplacingRefused (EditorUi& ui, const juce::File& chosen, const juce::String& extension,
                                  std::function<void()> write)
{
    const auto target = withExtension (chosen, extension);
    // If the extension was already there, the chooser itself asked about replacing the file; if
    // the file with the extension does not exist, there is nothing to replace.
    if (target == chosen || ! target.existsAsFile())
    {
        write();
        return;
    }

    EditorQuestion question;
    question.icon = juce::MessageBoxIconType::WarningIcon;
    question.title = "File already exists";
    question.message = target.getFileName() + " already exists. Do you want to replace it?";
    question.buttons = { "Yes", "No" };

    // The write is moved into the callback so it outlives this function. Only answer 1, the "Yes"
    // button, runs it.
    ui.ask (question, [write = std::move (write)] (int answer)
    {
        if (answer == 1)
            write();
    });
}
} // namespace

//==============================================================================
void MainComponent::exportKit()
{
    // Without a current kit there is nothing to export, so no chooser opens.
    if (currentKit == nullptr)
        return;

    createFolderIfMissing (kitsDir);

    EditorFileRequest request;
    request.save = true;
    request.title = "Export kit";
    // The chooser starts in the kits folder, with a file name made from the current kit's name.
    request.start = juce::File (kitsDir).getChildFile (kitFile::proposedFileName (currentKit->name));
    request.pattern = kitPattern;

    ui->chooseFile (request, [safe = juce::Component::SafePointer<MainComponent> (this)] (const juce::File& file)
    {
        // An empty file name means the chooser was cancelled.
        if (safe != nullptr && file.getFileName().isNotEmpty())
            writeUnlessReplacingRefused (*safe->ui, file, kitFile::extension, [safe, file] {
                // The editor is checked again, because a replace question may have stayed open in
                // the meantime.
                if (safe != nullptr)
                    safe->writeKitFile (file);
            });
    });
}

void MainComponent::importKit()
{
    if (! kitTakesImport (currentKit))
    {
        informKitImportRefused (*ui);
        return;
    }

    EditorFileRequest request;
    request.title = "Import kit";
    request.start = juce::File (kitsDir);
    request.pattern = kitPattern;

    ui->chooseFile (request, [safe = juce::Component::SafePointer<MainComponent> (this)] (const juce::File& file)
    {
        // Only a file that exists is read, so a cancelled chooser does nothing.
        if (safe != nullptr && file.existsAsFile())
            safe->readKitFile (file);
    });
}

void MainComponent::exportInstrument (instruments::Instrument* edited)
{
    if (edited == nullptr)
        return;

    createFolderIfMissing (instrumentsDir);

    EditorFileRequest request;
    request.save = true;
    request.title = "Export " + edited->getType();
    request.start = juce::File (instrumentsDir);
    request.pattern = "*" + instrumentFile::extensionFor (*edited);

    ui->chooseFile (request, [safe = juce::Component::SafePointer<MainComponent> (this), edited] (const juce::File& file)
    {
        if (safe != nullptr && file.getFileName().isNotEmpty())
            writeUnlessReplacingRefused (*safe->ui, file, instrumentFile::extensionFor (*edited), [safe, edited, file] {
                if (safe != nullptr)
                    safe->writeInstrumentFile (*edited, file);
            });
    });
}

void MainComponent::importInstrument (instruments::Instrument* edited)
{
    if (edited == nullptr)
        return;

    if (edited->readOnly)
    {
        informVariationImportRefused (*ui);
        return;
    }

    // The folder is created so that the chooser can start inside it.
    createFolderIfMissing (instrumentsDir);

    EditorFileRequest request;
    request.title = "Import " + edited->getType();
    request.start = juce::File (instrumentsDir);
    request.pattern = "*" + instrumentFile::extensionFor (*edited);

    ui->chooseFile (request, [safe = juce::Component::SafePointer<MainComponent> (this), edited] (const juce::File& file)
    {
        if (safe != nullptr && file.existsAsFile())
            safe->readInstrumentFile (*edited, file);
    });
}

void MainComponent::exportOthers (ExportOthersType type)
{
    // Any other export type returns without opening a chooser.
    if (type != ExportOthersType::proToolsMidnam)
        return;

    EditorFileRequest request;
    request.save = true;
    request.title = "Export Pro Tools MIDI patch names (.midnam)";
    request.start = juce::File (documentsDir);
    request.pattern = "*" + midnamExtension;

    ui->chooseFile (request, [safe = juce::Component::SafePointer<MainComponent> (this)] (const juce::File& file)
    {
        if (safe != nullptr && file.getFileName().isNotEmpty())
            writeUnlessReplacingRefused (*safe->ui, file, midnamExtension, [safe, file] {
                if (safe != nullptr)
                    safe->writeMidnamFile (file);
            });
    });
}

//==============================================================================
namespace
{
void reportUnreadable (EditorUi& ui, const juce::File& file, const juce::String& problem)
{
    // The problem text comes from the reader; the message always ends by saying nothing was
    // changed.
    ui.inform (juce::MessageBoxIconType::WarningIcon, "Error",
               "The file \"" + reachablePath::shownName (file) + "\" " + problem + "\nNothing was changed.");
}

// Always returns false, so callers can return its result directly.
bool reportUnwritten (EditorUi& ui, const juce::File& file, const juce::String& problem = {})
{
    ui.inform (juce::MessageBoxIconType::WarningIcon, "Error",
               "The file \"" + reachablePath::shownName (file) + "\" could not be written."
                   + (problem.isNotEmpty() ? "\n" + problem : juce::String()));
    return false;
}
} // namespace

bool MainComponent::writeKitFile (const juce::File& chosen)
{
    // The file written is the one with the extension, the same file writeUnlessReplacingRefused
    // asked about.
    const auto file = withExtension (chosen, kitFile::extension);

    if (currentKit == nullptr)
        return reportUnwritten (*ui, file);

    // The result tests true on success; on failure it carries a problem text for the warning.
    const auto written = atomicFile::writeXml (file, *kitFile::makeElement (*currentKit));
    return written ? true : reportUnwritten (*ui, file, written.problem);
}

bool MainComponent::readKitFile (const juce::File& file)
{
    if (! kitTakesImport (currentKit))
    {
        informKitImportRefused (*ui);
        return false;
    }

    // The root must have the kit's tag. A null root means the file gave no such root, and
    // read.problem says why.
    const auto read = exchangeFile::readRoot (file, dataNodeIDs::kit.toString());
    if (read.root == nullptr)
    {
        reportUnreadable (*ui, file, read.problem);
        return false;
    }

    auto& kit = *currentKit;
    // The name goes through the same rule as typed text. The name dirty bit is set only when the
    // name actually differs, so importing the same name leaves that bit as it was.
    const auto name = kits::storableName (read.root->getStringAttribute (kits::propIDs::name.toString()));
    if (name != kit.name)
    {
        kit.name = name;
        kit.dirtyBits |= (std::uint16_t) (1u << kits::nameDirtyBit);
    }
    // The notification runs textEditorTextChanged, which finds the name already equal and only
    // refreshes the kit strip.
    kitNameEditor.setText (kit.name, true);

    // Slots for which kitFile::slotVariation gives no variation are skipped.
    for (int slot = 0; slot < kits::numSlots; ++slot)
    {
        auto* variation = kitFile::slotVariation (kit, slot);
        if (variation == nullptr)
            continue;

        // Only the first element of the voice counts; without one the stored
        // variation stays as it is.
        if (const auto* element = read.root->getChildByName (variation->nodeType.toString()))
        {
            // Values are read against the control ranges, applied to the variation, then saved
            // into it.
            instrumentFile::applyValues (*variation,
                                         instrumentFile::readValues (*element, *variation, controlRanges (*this, *variation)));
            variation->save (nullptr);
        }

        // Every slot's variation is loaded again and its strip updated, whether or not the file
        // had values for that slot.
        variation->load (nullptr);
        updateInstrumentStrip (variation, true);
    }

    // The kit is sent once, after all slots have been handled.
    sendKit (true);
    return true;
}

bool MainComponent::writeInstrumentFile (instruments::Instrument& voice, const juce::File& chosen)
{
    const auto file = withExtension (chosen, instrumentFile::extensionFor (voice));
    const auto written = atomicFile::writeXml (file, *instrumentFile::makeElement (voice));
    return written ? true : reportUnwritten (*ui, file, written.problem);
}

bool MainComponent::readInstrumentFile (instruments::Instrument& edited, const juce::File& file)
{
    if (edited.readOnly)
    {
        informVariationImportRefused (*ui);
        return false;
    }

    const auto read = exchangeFile::readRoot (file, edited.nodeType.toString());
    if (read.root == nullptr)
    {
        reportUnreadable (*ui, file, read.problem);
        return false;
    }

    // Unlike a kit import, nothing is saved here: the values go into the edited variation and its
    // strip only.
    instrumentFile::applyValues (edited, instrumentFile::readValues (*read.root, edited, controlRanges (*this, edited)));
    updateInstrumentStrip (&edited, true);
    return true;
}

bool MainComponent::writeMidnamFile (const juce::File& chosen)
{
    const auto file = withExtension (chosen, midnamExtension);

    juce::StringArray kitNames;
    // A null kit adds an empty name, so every name keeps the position of its kit in kitList.
    for (const auto& kit : kitList)
        kitNames.add (kit != nullptr ? kit->name : juce::String());

    // The "Done!" message is shown only after a successful write.
    if (const auto written = midnam::writeTextFile (file, midnam::makeDocumentText (kitNames)); ! written)
        return reportUnwritten (*ui, file, written.problem);

    ui->inform (juce::MessageBoxIconType::InfoIcon, "Export", "Done!");
    return true;
}
