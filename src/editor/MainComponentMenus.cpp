/*
 * Builds the kit and variation popup menus, turns a chosen item into an action, and copies the
 * current kit or a strip's working copy over a user slot after confirmation. Every answer arrives
 * through a callback that returns at once if the editor is gone. A copy writes into the target's
 * data, marks what changed, queues the device messages into sysExQueue and then writes the data
 * file.
 */
#include "editor/MainComponent.h"

#include "editor/EditorMenus.h"
#include "midi/DeviceMessages.h"
#include "model/AppDataDir.h"
#include "model/ReachablePath.h"

// Popup menus and copying kits and variations. Menus and questions answer
// later: every answer acts on the state of its moment, through a safe
// pointer to the editor, and checks again what the menu checked when built.

namespace
{
void openFolder (EditorUi& ui, const juce::String& path, bool createWhenMissing)
{
    // An empty path names no folder, so nothing is created or opened.
    if (path.isEmpty())
        return;

    const juce::File folder (path);
    if (createWhenMissing && ! folder.isDirectory())
        folder.createDirectory();

    // A folder that could not be made is not opened; nothing is reported.
    if (folder.isDirectory())
        ui.openFolder (folder);
}

// The variation a kit selects in a slot, or null when its number lies outside the list.
instruments::Instrument* slotVariation (const kits::Kit& kit, size_t slot)
{
    // slot must be below kits::numSlots; both callers here loop only over that range.
    auto* list = kit.variationLists[slot];
    const auto number = (size_t) kit.variationNumbers[slot];
    return (list != nullptr && number < list->size()) ? (*list)[number].get() : nullptr;
}

void sendCompleteKit (MainComponent& editor)
{
    auto* kit = editor.currentKit;
    // A read-only kit sends nothing: neither its variations nor the kit itself.
    if (kit == nullptr || kit->readOnly)
        return;

    // Loading with send set queues each slot's variation data unless the loaded copy is read-only;
    // slots whose number lies outside their list are skipped.
    for (size_t slot = 0; slot < (size_t) kits::numSlots; ++slot)
        if (auto* variation = slotVariation (*kit, slot))
            editor.updateInstrumentStrip (variation, true);

    // The kit goes after all the variation data has been queued.
    editor.sendKit (true);
}
} // namespace

void MainComponent::showPopupMenuKit()
{
    // Built again on each showing from the current kit list and kit, and kept in a member.
    kitMenu = editorMenus::buildKitMenu (kitList, currentKit);
    kitMenu.setLookAndFeel (&customLookAndFeel);

    ui->showMenu (kitMenu, [safeThis = SafePointer<MainComponent> (this)] (int itemId)
    {
        if (safeThis != nullptr)
            safeThis->kitMenuItemChosen (itemId);
    });
}

void MainComponent::showPopupMenuInstr (InstrumentStripComponent* strip)
{
    if (strip == nullptr)
        return;

    const bool readOnlyKit = currentKit != nullptr && currentKit->readOnly;
    // Cut to the low eight bits: no selection (-1) becomes 255.
    const auto shown = (std::uint8_t) (strip->variationBox.getSelectedItemIndex() & 0xFF);

    variationMenu = editorMenus::buildVariationMenu (shown, readOnlyKit);
    variationMenu.setLookAndFeel (&customLookAndFeel);

    ui->showMenu (variationMenu, [safeThis = SafePointer<MainComponent> (this), strip] (int itemId)
    {
        if (safeThis != nullptr)
            safeThis->variationMenuItemChosen (strip, itemId);
    });
}

void MainComponent::kitMenuItemChosen (int itemId)
{
    using Action = editorMenus::KitMenuAction;
    const auto choice = editorMenus::decodeKitMenuResult (itemId);
    // Only import checks writability here; sending and copying check it themselves when they run.
    const bool writableKit = currentKit != nullptr && ! currentKit->readOnly;

    switch (choice.action)
    {
        case Action::sendKit:               sendCompleteKit (*this); break;
        case Action::importKit:             if (writableKit) importKit(); break;
        case Action::exportKit:             exportKit(); break;
        case Action::importDump:            confirmDumpImport(); break;
        // The app data folder is only opened, never created; the instruments and kits folders are
        // created when missing.
        case Action::openAppDataFolder:     openFolder (*ui, reachablePath::asNamed (global::getAppDataDir()).getFullPathName(), false); break;
        case Action::openInstrumentsFolder: openFolder (*ui, instrumentsDir, true); break;
        case Action::openKitsFolder:        openFolder (*ui, kitsDir, true); break;
        case Action::exportProToolsMidnam:  exportOthers (ExportOthersType::proToolsMidnam); break;
        case Action::copyKit:               copyCurrentKitTo (choice.kitIndex); break;
        case Action::none:                  break;
    }
}

void MainComponent::variationMenuItemChosen (InstrumentStripComponent* strip, int itemId)
{
    using Action = editorMenus::VariationMenuAction;
    if (strip == nullptr || strip->editedInstrument == nullptr)
        return;

    auto* edited = strip->editedInstrument;
    const auto choice = editorMenus::decodeVariationMenuResult (itemId);

    switch (choice.action)
    {
        case Action::importInstrument:
        {
            if (currentKit != nullptr && currentKit->readOnly)
                return;

            // Nothing pending: the import goes ahead without asking.
            if (! strip->hasPendingChanges && ! strip->checkDirty())
            {
                importInstrument (edited);
                return;
            }

            EditorQuestion question { juce::MessageBoxIconType::QuestionIcon, "Confirmation",
                                      "Instrument has pending changes. Save?", { "Yes", "No", "Cancel" } };
            ui->ask (question, [safeThis = SafePointer<MainComponent> (this), strip, edited] (int answer)
            {
                // The kit may have turned into a factory kit meanwhile: its
                // strips take no import.
                if (safeThis == nullptr || answer == 0 || (safeThis->currentKit != nullptr && safeThis->currentKit->readOnly))
                    return;

                // Answer 1 (Yes) stores the strip and writes the file first; 2 (No) imports
                // without storing; 0 is Cancel.
                if (answer == 1)
                    safeThis->saveInstrument (*strip, true);

                safeThis->importInstrument (edited);
            });
            return;
        }

        case Action::exportInstrument:
            exportInstrument (edited);
            return;

        case Action::copyVariation:
            // The chosen number is checked against the strip's list; the copy takes the working
            // copy with its current edits.
            if (strip->variations != nullptr && (size_t) choice.variation < strip->variations->size())
                copyCurrentInstrTo (edited, (*strip->variations)[(size_t) choice.variation].get());
            return;

        case Action::none:
            return;
    }
}

void MainComponent::copyCurrentKitTo (int kitIndex)
{
    // Only the first DataModel::numUserKits entries of kitList can be targets; an index outside
    // either bound asks nothing.
    if (kitIndex < 0 || kitIndex >= DataModel::numUserKits || kitIndex >= (int) kitList.size())
        return;

    EditorQuestion question { juce::MessageBoxIconType::QuestionIcon, "Confirmation", "Are you sure?", { "Yes", "Cancel" } };
    ui->ask (question, [safeThis = SafePointer<MainComponent> (this), kitIndex] (int answer)
    {
        if (safeThis == nullptr || answer != 1)
            return;

        auto& editor = *safeThis;
        auto* source = editor.currentKit;
        auto* target = editor.kitList[(size_t) kitIndex].get();

        // The kit shown when the answer comes is the source; should that be
        // the target by now, there is nothing to copy.
        if (source == nullptr || target == nullptr || target == source || target->readOnly)
            return;

        // Example: copying onto kit number 5 points every slot of the target at variation 5 of its
        // list, setting a slot's dirty bit only where its number changes, and fills each such
        // variation with the source kit's variation for that slot.
        const auto n = target->kitNo;

        for (size_t slot = 0; slot < (size_t) kits::numSlots; ++slot)
        {
            if (target->variationNumbers[slot] != n)
            {
                target->variationNumbers[slot] = n;
                target->dirtyBits |= (std::uint16_t) (1u << slot);
            }

            auto* from = slotVariation (*source, slot);
            auto* list = target->variationLists[slot];
            // A number outside the slot's list leaves that slot with its new number but no copied
            // data.
            auto* to = (list != nullptr && n < list->size()) ? (*list)[n].get() : nullptr;

            // The user lists are indexed by number: a user source numbered n
            // is the destination itself.
            if (from == nullptr || to == nullptr || (! from->readOnly && from->variation == to->variation))
                continue;

            to->copyDataFrom (*from);
            to->save (nullptr);
            deviceMessages::addDataToSysExQueue (*to, editor.sysExQueue);
        }

        if (source->name != target->name)
        {
            target->name = source->name;
            target->dirtyBits |= (std::uint16_t) (1u << kits::nameDirtyBit);
        }

        // Saved whether or not anything changed; the kit record is queued after all the variation
        // data.
        target->save();

        if (auto record = deviceMessages::makeKitRecordMessage (*target))
            editor.sysExQueue.push (*record);

        // A failed write warns through saveToFile and leaves the changes in memory.
        editor.saveToFile();
        editor.tlbKits.repaint();
    });
}

void MainComponent::copyCurrentInstrTo (instruments::Instrument* source, instruments::Instrument* target)
{
    if (source == nullptr || target == nullptr || target->readOnly)
        return;

    // The message names the target's variation number.
    const auto message = "Instrument variation " + juce::String ((int) target->variation)
                         + " will be overwritten with the current parameters. Are you sure ?";
    EditorQuestion question { juce::MessageBoxIconType::QuestionIcon, "Confirmation", message, { "Yes", "Cancel" } };

    ui->ask (question, [safeThis = SafePointer<MainComponent> (this), source, target] (int answer)
    {
        // A working copy already sharing the target's node shows that very
        // variation: copying would store its edits behind the strip's back.
        if (safeThis == nullptr || answer != 1 || source->tree == target->tree)
            return;

        // Data is copied into the target, queued for the device, saved into its node, then the
        // file is written.
        target->copyDataFrom (*source);
        deviceMessages::addDataToSysExQueue (*target, safeThis->sysExQueue);
        target->save (nullptr);
        safeThis->saveToFile();
    });
}
