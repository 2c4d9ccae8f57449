/*
 * Builds the kit menu and a strip's variation menu as juce::PopupMenu trees and turns a returned
 * item id back into an action plus target. Each copy entry's id encodes its target as a fixed base
 * plus the kit index or variation number. The decoders reverse exactly that encoding, so a builder
 * and its decoder must keep the same ids and the same user ranges. Nothing here holds state or
 * touches the editor, so the menus can be built and decoded in any order.
 */
#include "editor/EditorMenus.h"

namespace editorMenus
{
namespace
{
// Only the first three banks count as user kits; decodeKitMenuResult accepts copy indexes 0 up to
// userKits - 1, and bankMenu is asked for banks 0, 1 and 2 only.
constexpr int userBanks = 3;
constexpr int userKits = userBanks * kits::kitsPerBank;
// Variation copy targets are 0 to 255, so a target fits the std::uint8_t that buildVariationMenu
// compares it with.
constexpr int userVariations = 256;

// Zero-pads to at least three digits, for example 7 gives "007" and 42 gives "042"; numbers of
// four or more digits keep all of them.
juce::String threeDigits (int number)
{
    return juce::String::formatted ("%03d", number);
}

// `position` counts from 0 within one list, so a column break follows positions 31, 63 and so on,
// and each new column starts with entry 32, 64 and so on.
void addEntry (juce::PopupMenu& menu, int id, const juce::String& text, bool enabled, int position)
{
    menu.addItem (id, text, enabled);
    if ((position + 1) % entriesPerColumn == 0)
        menu.addColumnBreak();
}

// Walks the bank's slots in order and stops at the first index past the list's end or the first
// empty slot, so kits after a gap are not listed. Each id carries the global index bank *
// kitsPerBank + k, so the target is known without knowing the bank. The kit now shown stays listed
// but disabled.
juce::PopupMenu bankMenu (const std::vector<std::unique_ptr<kits::Kit>>& kitList, const kits::Kit* current, int bank)
{
    juce::PopupMenu menu;
    for (int k = 0; k < kits::kitsPerBank; ++k)
    {
        const int index = bank * kits::kitsPerBank + k;
        if (index >= (int) kitList.size() || kitList[(size_t) index] == nullptr)
            break;

        const auto& kit = *kitList[(size_t) index];
        addEntry (menu, kitMenuIds::copyKitBase + index, threeDigits (kit.kitNo) + " " + kit.name,
                  &kit != current, k);
    }
    return menu;
}
} // namespace

juce::PopupMenu buildKitMenu (const std::vector<std::unique_ptr<kits::Kit>>& kitList, const kits::Kit* current)
{
    // With no kit shown, or a read-only one, sending and importing are disabled, while exporting
    // and the folder entries stay enabled.
    const bool writable = current != nullptr && ! current->readOnly;

    juce::PopupMenu copyMenu;
    // Each of the three bank submenus is added even when it ends up empty.
    for (int bank = 0; bank < userBanks; ++bank)
        copyMenu.addSubMenu ("Bank " + juce::String (bank), bankMenu (kitList, current, bank));

    juce::PopupMenu exportOther;
    exportOther.addItem (kitMenuIds::exportProToolsMidnam, "Pro Tools midnam");

    juce::PopupMenu menu;
    menu.addItem (kitMenuIds::sendKit, "Send complete kit data", writable);
    menu.addSubMenu ("Copy kit to", copyMenu);
    menu.addSeparator();
    menu.addItem (kitMenuIds::importKit, "Import kit", writable);
    menu.addItem (kitMenuIds::exportKit, "Export kit");
    menu.addSeparator();
    menu.addItem (kitMenuIds::importDump, "Import sysex dump file");
    menu.addSeparator();
    menu.addItem (kitMenuIds::openAppDataFolder, "Open application data directory");
    menu.addSeparator();
    menu.addItem (kitMenuIds::openInstrumentsFolder, "Open instruments directory");
    menu.addItem (kitMenuIds::openKitsFolder, "Open kits directory");
    menu.addSeparator();
    menu.addSubMenu ("Export other", exportOther);
    return menu;
}

juce::PopupMenu buildVariationMenu (std::uint8_t shownVariation, bool currentKitReadOnly)
{
    // Under a user kit the strip's own variation is no target; under a
    // factory kit the strip shows a factory variation, so every user
    // variation is one, the one with the same number included.
    juce::PopupMenu copyMenu;
    for (int v = 0; v < userVariations; ++v)
        addEntry (copyMenu, variationMenuIds::copyVariationBase + v, threeDigits (v),
                  currentKitReadOnly || v != shownVariation, v);

    juce::PopupMenu menu;
    // Importing needs a writable kit, so under a factory kit this entry is disabled.
    menu.addItem (variationMenuIds::importInstrument, "Import instrument variation", ! currentKitReadOnly);
    menu.addItem (variationMenuIds::exportInstrument, "Export instrument variation");
    menu.addSubMenu ("Copy instrument variation to ", copyMenu);
    return menu;
}

// The fixed ids (1 to 7 and 81) all lie below copyKitBase, so they are matched first and cannot
// clash with a copy id. For example, 105 decodes to copyKit with kitIndex 5. A dismissed menu (0)
// or an unknown id gives the default choice: none with -1.
KitMenuChoice decodeKitMenuResult (int itemId) noexcept
{
    switch (itemId)
    {
        case kitMenuIds::sendKit:               return { KitMenuAction::sendKit };
        case kitMenuIds::importKit:             return { KitMenuAction::importKit };
        case kitMenuIds::exportKit:             return { KitMenuAction::exportKit };
        case kitMenuIds::importDump:            return { KitMenuAction::importDump };
        case kitMenuIds::openAppDataFolder:     return { KitMenuAction::openAppDataFolder };
        case kitMenuIds::openInstrumentsFolder: return { KitMenuAction::openInstrumentsFolder };
        case kitMenuIds::openKitsFolder:        return { KitMenuAction::openKitsFolder };
        case kitMenuIds::exportProToolsMidnam:  return { KitMenuAction::exportProToolsMidnam };
        default: break;
    }

    const int index = itemId - kitMenuIds::copyKitBase;
    if (index >= 0 && index < userKits)
        return { KitMenuAction::copyKit, index };

    return {};
}

VariationMenuChoice decodeVariationMenuResult (int itemId) noexcept
{
    switch (itemId)
    {
        case variationMenuIds::importInstrument: return { VariationMenuAction::importInstrument };
        case variationMenuIds::exportInstrument: return { VariationMenuAction::exportInstrument };
        default: break;
    }

    // For example, 142 gives copyVariation 42; 356 lies past the 256 user variations and, like 0
    // or 50, yields none with -1.
    const int variation = itemId - variationMenuIds::copyVariationBase;
    if (variation >= 0 && variation < userVariations)
        return { VariationMenuAction::copyVariation, variation };

    return {};
}
} // namespace editorMenus
