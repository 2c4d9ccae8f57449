/*
 * Checks the kit and variation popup menus built by editorMenus, and the decoding of chosen menu
 * ids back into actions. The kit menu tests share one DataModel loaded from a data file in a fresh
 * folder under the temporary home, with kit 261 renamed so its entry can be found by text. The
 * model is deleted and the folder removed after the suite. Menus are read through menuEntries,
 * which gives each item's text, id, enabled and separator flags, column break and submenu.
 */
#include "editor/EditorMenus.h"
#include "model/DataModel.h"

#include "support/MenuEntries.h"
#include "../support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace editorMenus;

class KitMenuTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // getNonexistentChildFile returns a name not yet in use, so each run starts from an empty
        // folder of its own.
        folder = testSupport::temporaryHome().getNonexistentChildFile ("kit-menu", "", false);
        folder.createDirectory();
        model = new DataModel (folder.getChildFile ("Pelmoro_Data.xml"));
        model->loadFromFile();
        // At 256 kits per bank, index 261 is bank 1, kit 5.
        model->kitList[261]->name = "Funky";
    }

    static void TearDownTestSuite()
    {
        delete model;
        folder.deleteRecursively();
    }

    static inline juce::File folder;
    static inline DataModel* model = nullptr;
};

// One expected top-level item; for separators only the text "-" matters.
struct TopEntry
{
    const char* text;
    int id;
    bool enabled;
};

// Separators show as "-", submenus with id 0.
void expectTopLevel (const juce::PopupMenu& menu, const std::vector<TopEntry>& expected)
{
    const auto entries = menuEntries (menu);
    ASSERT_EQ (entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (i);
        // For separator rows only the separator flag is checked; their text, id and enabled values
        // are ignored.
        if (juce::String (expected[i].text) == "-")
        {
            EXPECT_TRUE (entries[i].separator);
            continue;
        }
        EXPECT_EQ (entries[i].text, juce::String (expected[i].text));
        EXPECT_EQ (entries[i].id, expected[i].id);
        EXPECT_EQ (entries[i].enabled, expected[i].enabled);
    }
}

TEST_F (KitMenuTest, UserKitOffersEverythingAndCopiesToAnyOtherUserKit)
{
    // The current kit is passed so the menu can disable it as a copy target.
    const auto* current = model->kitList[261].get(); // bank 1, kit 5
    const auto menu = buildKitMenu (model->kitList, current);

    expectTopLevel (menu, { { "Send complete kit data", 1, true },
                            { "Copy kit to", 0, true },
                            { "-", 0, true },
                            { "Import kit", 2, true },
                            { "Export kit", 3, true },
                            { "-", 0, true },
                            { "Import sysex dump file", 4, true },
                            { "-", 0, true },
                            { "Open application data directory", 5, true },
                            { "-", 0, true },
                            { "Open instruments directory", 6, true },
                            { "Open kits directory", 7, true },
                            { "-", 0, true },
                            { "Export other", 0, true } });

    // The last item is the Export other submenu, which holds a single entry with id 81.
    const auto top = menuEntries (menu);
    const auto exportOther = menuEntries (*top.back().subMenu);
    ASSERT_EQ (exportOther.size(), 1u);
    EXPECT_EQ (exportOther[0].text, "Pro Tools midnam");
    EXPECT_EQ (exportOther[0].id, 81);

    // Item 1 is Copy kit to, with one submenu per bank.
    const auto banks = menuEntries (*top[1].subMenu);
    ASSERT_EQ (banks.size(), 3u);
    for (int bank = 0; bank < 3; ++bank)
    {
        SCOPED_TRACE (bank);
        EXPECT_EQ (banks[(size_t) bank].text, "Bank " + juce::String (bank));

        const auto kits = menuEntries (*banks[(size_t) bank].subMenu);
        ASSERT_EQ (kits.size(), 256u);
        for (int k = 0; k < 256; ++k)
        {
            const auto& entry = kits[(size_t) k];
            // Kit ids are 100 plus the flat kit index; for example, bank 1, kit 5 is 100 + 261 =
            // 361. Only the current kit is disabled, and a column break follows every 32nd kit, so
            // each bank shows 8 columns of 32.
            const int index = bank * 256 + k;
            ASSERT_EQ (entry.id, 100 + index);
            ASSERT_EQ (entry.text, juce::String::formatted ("%03d", k) + " " + model->kitList[(size_t) index]->name);
            ASSERT_EQ (entry.enabled, index != 261) << index;
            ASSERT_EQ (entry.breakAfter, (k + 1) % 32 == 0) << index;
        }
    }

    const auto bank1 = menuEntries (*banks[1].subMenu);
    EXPECT_EQ (bank1[5].text, "005 Funky");
    EXPECT_FALSE (bank1[5].enabled);
}

// Index 773 lies past the first three banks of 256 kits, which hold indices 0 to 767. For this
// kit, send and import are disabled while export stays on, and every copy target is enabled,
// including the kit itself.
TEST_F (KitMenuTest, FactoryKitCannotBeSentOrImportedButCopiesAnywhere)
{
    ASSERT_GT (model->kitList.size(), 768u);
    const auto menu = buildKitMenu (model->kitList, model->kitList[768 + 5].get());
    const auto top = menuEntries (menu);

    EXPECT_FALSE (top[0].enabled); // Send complete kit data
    EXPECT_FALSE (top[3].enabled); // Import kit
    EXPECT_TRUE (top[4].enabled);  // Export kit

    for (const auto& bank : menuEntries (*top[1].subMenu))
        for (const auto& kit : menuEntries (*bank.subMenu))
            ASSERT_TRUE (kit.enabled) << kit.id;
}

TEST (VariationMenu, UserKitExcludesTheShownVariationFactoryKitExcludesNone)
{
    struct Case
    {
        std::uint8_t shown;
        bool factoryKit;
        int disabledId; // 0: none
    };

    // For a user kit the disabled id is 100 plus the shown variation, so 7 gives 107 and 255 gives
    // 355. A factory kit disables nothing, written here as 0.
    for (const auto& c : { Case { 7, false, 107 }, Case { 7, true, 0 }, Case { 0, false, 100 }, Case { 255, false, 355 } })
    {
        SCOPED_TRACE (juce::String (c.shown) + (c.factoryKit ? " factory" : " user"));
        const auto menu = buildVariationMenu (c.shown, c.factoryKit);

        // Import is disabled only for a factory kit. The trailing space in the submenu title must
        // match exactly.
        expectTopLevel (menu, { { "Import instrument variation", 1, ! c.factoryKit },
                                { "Export instrument variation", 2, true },
                                { "Copy instrument variation to ", 0, true } });

        const auto entries = menuEntries (*menuEntries (menu)[2].subMenu);
        ASSERT_EQ (entries.size(), 256u);
        for (int v = 0; v < 256; ++v)
        {
            ASSERT_EQ (entries[(size_t) v].id, 100 + v);
            ASSERT_EQ (entries[(size_t) v].text, juce::String::formatted ("%03d", v));
            ASSERT_EQ (entries[(size_t) v].enabled, 100 + v != c.disabledId) << v;
            ASSERT_EQ (entries[(size_t) v].breakAfter, (v + 1) % 32 == 0) << v;
        }
    }
}

TEST (MenuResults, IdsTurnIntoActions)
{
    struct KitCase
    {
        int id;
        KitMenuAction action;
        int kitIndex;
    };
    // Known ids map to their actions. 8, 99, 868 (one past 100 + 767), -1 and 0 all decode to none
    // with kit index -1, and copy ids give the index id - 100.
    const KitCase kitCases[] = {
        { 0, KitMenuAction::none, -1 },           { 1, KitMenuAction::sendKit, -1 },
        { 2, KitMenuAction::importKit, -1 },      { 3, KitMenuAction::exportKit, -1 },
        { 4, KitMenuAction::importDump, -1 },     { 5, KitMenuAction::openAppDataFolder, -1 },
        { 6, KitMenuAction::openInstrumentsFolder, -1 }, { 7, KitMenuAction::openKitsFolder, -1 },
        { 8, KitMenuAction::none, -1 },           { 81, KitMenuAction::exportProToolsMidnam, -1 },
        { 99, KitMenuAction::none, -1 },          { 100, KitMenuAction::copyKit, 0 },
        { 361, KitMenuAction::copyKit, 261 },     { 867, KitMenuAction::copyKit, 767 },
        { 868, KitMenuAction::none, -1 },         { -1, KitMenuAction::none, -1 },
    };
    for (const auto& c : kitCases)
    {
        const auto choice = decodeKitMenuResult (c.id);
        EXPECT_EQ (choice.action, c.action) << c.id;
        EXPECT_EQ (choice.kitIndex, c.kitIndex) << c.id;
    }

    struct VariationCase
    {
        int id;
        VariationMenuAction action;
        int variation;
    };
    // Variation copy ids run from 100 to 355, which is variations 0 to 255. The ids 3 and 356 fall
    // outside every known range and decode to none.
    const VariationCase variationCases[] = {
        { 0, VariationMenuAction::none, -1 },     { 1, VariationMenuAction::importInstrument, -1 },
        { 2, VariationMenuAction::exportInstrument, -1 }, { 3, VariationMenuAction::none, -1 },
        { 100, VariationMenuAction::copyVariation, 0 },  { 355, VariationMenuAction::copyVariation, 255 },
        { 356, VariationMenuAction::none, -1 },
    };
    for (const auto& c : variationCases)
    {
        const auto choice = decodeVariationMenuResult (c.id);
        EXPECT_EQ (choice.action, c.action) << c.id;
        EXPECT_EQ (choice.variation, c.variation) << c.id;
    }
}
} // namespace
