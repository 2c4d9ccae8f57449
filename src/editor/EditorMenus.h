#pragma once

// The editor's two right-click menus: the kit menu (kit strip, kit table) and
// a voice strip's variation menu. Building a menu only needs the state it
// shows, and a chosen id is turned into an action apart from acting on it,
// so both can be checked without an editor.

#include "model/Kit.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace editorMenus
{
// Kit menu item ids; copy entries use copyKitBase + the target's kit index.
namespace kitMenuIds
{
inline constexpr int sendKit = 1;
inline constexpr int importKit = 2;
inline constexpr int exportKit = 3;
inline constexpr int importDump = 4;
inline constexpr int openAppDataFolder = 5;
inline constexpr int openInstrumentsFolder = 6;
inline constexpr int openKitsFolder = 7;
inline constexpr int exportProToolsMidnam = 81;
inline constexpr int copyKitBase = 100;
} // namespace kitMenuIds

// Variation menu item ids; copy entries use copyVariationBase + the target number.
namespace variationMenuIds
{
inline constexpr int importInstrument = 1;
inline constexpr int exportInstrument = 2;
inline constexpr int copyVariationBase = 100;
} // namespace variationMenuIds

// Long lists of kits or variations are shown in columns of this many entries.
inline constexpr int entriesPerColumn = 32;

// kitList's user kits (the first three banks) become the copy targets;
// `current` is the kit shown (null: none).
juce::PopupMenu buildKitMenu (const std::vector<std::unique_ptr<kits::Kit>>& kitList, const kits::Kit* current);

// `shownVariation` is the number of the variation the strip shows.
juce::PopupMenu buildVariationMenu (std::uint8_t shownVariation, bool currentKitReadOnly);

enum class KitMenuAction
{
    none,
    sendKit,
    importKit,
    exportKit,
    importDump,
    openAppDataFolder,
    openInstrumentsFolder,
    openKitsFolder,
    exportProToolsMidnam,
    copyKit
};

struct KitMenuChoice
{
    KitMenuAction action = KitMenuAction::none;
    int kitIndex = -1; // copyKit only: the target, 0 to 767
};

KitMenuChoice decodeKitMenuResult (int itemId) noexcept;

enum class VariationMenuAction
{
    none,
    importInstrument,
    exportInstrument,
    copyVariation
};

struct VariationMenuChoice
{
    VariationMenuAction action = VariationMenuAction::none;
    int variation = -1; // copyVariation only: the target number, 0 to 255
};

VariationMenuChoice decodeVariationMenuResult (int itemId) noexcept;
} // namespace editorMenus
