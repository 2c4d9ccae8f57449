/*
 * Copies each item's text, id, flags and submenu pointer into a MenuEntry, so a test can compare a
 * menu with expected entries by value.
 */
#pragma once

// A popup menu's top-level entries as plain values, for comparing menus.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

struct MenuEntry
{
    juce::String text;
    int id = 0;
    bool enabled = true;
    bool separator = false;
    bool breakAfter = false;
    // Borrowed from the item, not owned: it is valid only while the source menu lives unchanged,
    // so use it soon or just test it against null.
    const juce::PopupMenu* subMenu = nullptr;
};

inline std::vector<MenuEntry> menuEntries (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.text, item.itemID, item.isEnabled, item.isSeparator, item.shouldBreakAfter, item.subMenu.get() });
    }
    return entries;
}
