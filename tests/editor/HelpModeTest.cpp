/*
 * Tests the editor's help mode. getHelpTexts gives the texts, makeHelpTooltip turns each into a
 * bold-titled tooltip, and toggling btnHelp puts those tooltips on their controls and value boxes
 * and takes them off again, leaving every other tooltip as it was. Texts are matched to controls
 * by member name through getVoiceControls. Helpers walk the component tree to snapshot every
 * tooltip. The last test paints one tooltip over the editor into a PNG.
 */
#include "editor/HelpTexts.h"
#include "editor/MainComponent.h"

#include "../controls/ControlPaintSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// Components that are not TooltipClients count as having an empty tooltip, so every component can
// be compared the same way.
juce::String tooltipOf (juce::Component* component)
{
    if (auto* client = dynamic_cast<juce::TooltipClient*> (component))
        return client->getTooltip();
    return {};
}

// Every tooltip in the editor's tree, by component.
std::map<juce::Component*, juce::String> allTooltips (juce::Component& root)
{
    std::map<juce::Component*, juce::String> tips;
    // A std::function is needed because the lambda calls itself. The root itself is recorded too,
    // then each descendant depth first.
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        tips[&c] = tooltipOf (&c);
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (root);
    return tips;
}

// Keyed by member name so a help text's control field finds its component. Where two entries share
// a name, the later one wins.
std::map<juce::String, juce::Component*> controlsByMember (const MainComponent& editor)
{
    std::map<juce::String, juce::Component*> controls;
    for (const auto& info : editor.getVoiceControls())
        controls[info.memberName] = info.component;
    return controls;
}

class HelpModeTest : public ::testing::Test
{
protected:
    // With the timer stopped, no timer callback runs while tests pump messages, so only the calls
    // each test makes change the editor.
    HelpModeTest() { editor.stopTimer(); }

    // The tests read tooltips straight after this call, without pumping messages.
    void switchHelp (bool on) { editor.btnHelp.setToggleState (on, juce::sendNotification); }

    MainComponent editor;
};
} // namespace

// The controls that are InstrumentParamControls and bound must be exactly the ones with a help
// text, no more and no fewer. The distinct titles must number numHelpTexts.
TEST (HelpTexts, CoverExactlyTheBoundControls)
{
    MainComponent editor;
    editor.stopTimer();

    std::set<juce::String> bound;
    for (const auto& info : editor.getVoiceControls())
        if (auto* control = dynamic_cast<InstrumentParamControl*> (info.component); control != nullptr && control->isBound())
            bound.insert (info.memberName);

    std::set<juce::String> helped, titles;
    for (const auto& help : getHelpTexts())
    {
        helped.insert (help.control);
        titles.insert (help.title);
    }
    EXPECT_EQ (helped, bound);
    EXPECT_EQ (titles.size(), (size_t) numHelpTexts);
}

TEST (HelpTexts, EachIsABoldTitleABlankLineAndPlainAscii)
{
    size_t total = 0;
    for (const auto& help : getHelpTexts())
    {
        const auto text = makeHelpTooltip (help);
        total += (size_t) text.length();
        EXPECT_TRUE (text.startsWith ("<b>" + juce::String (help.title) + "</b>\n\n")) << help.control;
        EXPECT_GT (juce::String (help.explanation).trim().length(), 20) << help.control;

        // Only newline and printable ASCII from 32 to 126 are allowed, so tabs, carriage returns
        // and non-ASCII letters fail.
        for (auto c : text)
            EXPECT_TRUE (c == '\n' || (c >= 32 && c < 127)) << help.control;

        // Bold runs are balanced and never nest.
        EXPECT_EQ (text.indexOf ("<b>") >= 0, true);
        // A tag is counted at each position it starts. An opening tag is allowed only at depth 0
        // and a closing one only at depth 1. So "<b>A</b><b>B</b>" passes, while "<b><b>" fails on
        // the second tag.
        int depth = 0;
        for (int i = 0; i < text.length(); ++i)
        {
            if (text.substring (i).startsWith ("<b>")) { EXPECT_EQ (depth, 0) << help.control; ++depth; }
            if (text.substring (i).startsWith ("</b>")) { EXPECT_EQ (depth, 1) << help.control; --depth; }
        }
        EXPECT_EQ (depth, 0) << help.control;
    }
    // The total is summed over every tooltip, not checked per text.
    EXPECT_GT (total, 12000u);
}

TEST (HelpTexts, QuotedTextsAreExact)
{
    const std::map<juce::String, juce::String> quoted {
        { "kickDecaySlider", "<b>Kick Decay</b>\n\nControls the kick drum's decay time." },
        { "snareVelocityButton", "<b>Snare Velocity</b>\n\nThis parameter determines wether or not the snare drum volume level will be affected by incoming Midi note-on velocity messages.\n\n<b>ON</b> -  The snare drum volume level will be affected by Midi note-on velocity messages.\n\n<b>OFF</b> - The snare drum will always play at the volume level set in the level parameter. Incoming Midi velocity messages are ignored." },
        { "hiHatSourceSlider", "<b>Hi Hat Source</b>\n\nThe source parameter determines which audio signal is passed through the hihat VCA envelopes.\n\n<b>NOR</b> - The hihat samples are routed directly to the VCA, bypassing the filter.\n\n<b>FIL</b> - The hihat sample is routed to the filter and then to the VCA.\n\n<b>NOI</b> - Instead of samples, analog noise is routed to the filter and then to the VCA." },
        { "clapSampleSlider", "<b>Clap Sample</b>\n\nHere you can select one of four samples:\n<b>909</b> - 909 Analog Clap\n<b>808</b> - 808 Analog Clap\n<b>CR7</b> - Metallic Cymbal\n<b>DAD</b> - Handclap" },
        { "lfo2DestinationSlider", "<b>LFO 2 Destination</b>\n\nHere you can set which sound parameter will be modulated by LFO 2.\nThe following modulation targets are possible:\n<b>BDt</b> - Kick Pitch\n<b>SDt</b> - Snare Tune\n<b>LTt</b> - Lo Tom Tune\n<b>HTt</b> - Hi Tom Tune" },
    };

    int found = 0;
    for (const auto& help : getHelpTexts())
    {
        if (auto it = quoted.find (help.control); it != quoted.end())
        {
            EXPECT_EQ (makeHelpTooltip (help).toStdString(), it->second.toStdString());
            ++found;
        }
    }
    // Five means each quoted member was found among the help texts, and only once.
    EXPECT_EQ (found, 5);
}

TEST (HelpTexts, TitlesFollowTheMachinesNamesInSettingOrder)
{
    const auto& texts = getHelpTexts();
    const std::vector<std::pair<int, const char*>> spotChecks {
        { 0, "Kick Tune" }, { 1, "Kick Pitch Scale" }, { 9, "Kick Velocity" }, { 10, "Kick Level" },
        { 11, "Snare Tune" }, { 18, "Lo Tom Tune" }, { 26, "Hi Hat Tune" }, { 28, "Closed Hi Hat Peak Time" },
        { 36, "Hi Hat High Pass Filter Cutoff" }, { 38, "Hi Hat Low Pass Filter Resonance" }, { 41, "Clap Tune" },
        { 49, "Rim Tune" }, { 57, "Crash Tune" }, { 65, "Ride Tune" }, { 73, "LFO 1 Waveform" }, { 79, "LFO 2 Destination" },
        { 82, "LFO 2 Sync" },
    };
    // Each index is a position in getHelpTexts, so these checks fix the order as well as the
    // titles. Index 82 implies at least 83 entries.
    for (const auto& [index, title] : spotChecks)
        EXPECT_STREQ (texts[(size_t) index].title, title) << index;
}

TEST_F (HelpModeTest, SwitchesTheEightyThreeTooltipsAndNothingElse)
{
    const auto controls = controlsByMember (editor);
    // This snapshot is taken with help off. It is compared in full at the end, so switching on and
    // off must restore every tooltip, helped or not.
    const auto before = allTooltips (editor);

    std::set<juce::Component*> helped;
    for (const auto& help : getHelpTexts())
    {
        // at throws if a help text names a member that getVoiceControls lacks, failing the test.
        auto* control = controls.at (help.control);
        helped.insert (control);
        EXPECT_EQ (tooltipOf (control), "") << help.control;   // off at start
    }

    switchHelp (true);
    for (const auto& help : getHelpTexts())
        EXPECT_EQ (tooltipOf (controls.at (help.control)), makeHelpTooltip (help)) << help.control;

    // Checks only the components without a help text against the snapshot. The helped ones are
    // checked by value above.
    auto unchanged = [&]
    {
        for (const auto& [component, tip] : allTooltips (editor))
            if (helped.count (component) == 0)
                EXPECT_EQ (tooltipOf (component), tip) << component->getName();
    };
    unchanged();

    switchHelp (false);
    for (const auto& help : getHelpTexts())
        EXPECT_EQ (tooltipOf (controls.at (help.control)), "") << help.control;
    unchanged();
    EXPECT_EQ (allTooltips (editor), before);
}

// JUCE copies a knob's tooltip into its value box only when it makes the box;
// the box must follow help mode like its knob.
TEST_F (HelpModeTest, ValueBoxesShowTheirKnobsHelp)
{
    const auto controls = controlsByMember (editor);
    // The value box is taken to be the first Label child of the knob. Returns nullptr when there
    // is none.
    const auto valueBoxOf = [] (juce::Component* control) -> juce::Label*
    {
        for (auto* child : control->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return nullptr;
    };

    // Counted in both passes. 74 knobs per pass gives 148.
    int knobs = 0;
    for (const bool on : { true, false })
    {
        switchHelp (on);
        for (const auto& help : getHelpTexts())
        {
            auto* knob = dynamic_cast<CustomSlider*> (controls.at (help.control));
            // Help texts whose control is not a CustomSlider have no value box and are skipped.
            if (knob == nullptr)
                continue;

            ++knobs;
            auto* valueBox = valueBoxOf (knob);
            ASSERT_NE (valueBox, nullptr) << help.control;
            EXPECT_EQ (valueBox->getTooltip(), on ? makeHelpTooltip (help) : juce::String()) << help.control;
        }
    }
    EXPECT_EQ (knobs, 2 * (83 - 9)) << "every knob but the nine Velocity toggles";
}

TEST_F (HelpModeTest, VelocityTogglesShowNoTooltipOfTheirOwnWhenOff)
{
    // Switching on and then off again, rather than leaving help off from the start, checks that
    // the help text is removed.
    switchHelp (true);
    switchHelp (false);
    EXPECT_EQ (editor.kickVelocityButton.getTooltip(), "");
    EXPECT_EQ (editor.rideVelocityButton.getTooltip(), "");
}

TEST_F (HelpModeTest, HoveringTheHelpButtonKeepsTheMode)
{
    // Hover states go through setState, not the toggle state, so the tooltips must stay as the
    // mode left them: empty here, help text after switching on.
    editor.btnHelp.setState (juce::Button::buttonOver);
    editor.btnHelp.setState (juce::Button::buttonNormal);
    EXPECT_EQ (editor.hiHatSourceSlider.getTooltip(), "");

    switchHelp (true);
    editor.btnHelp.setState (juce::Button::buttonOver);
    editor.btnHelp.setState (juce::Button::buttonNormal);
    EXPECT_TRUE (editor.hiHatSourceSlider.getTooltip().startsWith ("<b>Hi Hat Source</b>"));
}

TEST_F (HelpModeTest, ClickingTheHelpButtonTogglesTheMode)
{
    // triggerClick delivers the click through the message loop, so messages are pumped before the
    // state is read.
    editor.btnHelp.triggerClick();
    testSupport::pumpMessagesFor (20);
    EXPECT_TRUE (editor.btnHelp.getToggleState());
    EXPECT_TRUE (editor.kickDecaySlider.getTooltip().startsWith ("<b>Kick Decay</b>"));

    editor.btnHelp.triggerClick();
    testSupport::pumpMessagesFor (20);
    EXPECT_EQ (editor.kickDecaySlider.getTooltip(), "");
}

// A picture of the hi-hat Source help over the editor: help-tooltip.png.
TEST_F (HelpModeTest, PaintsARichHelpTooltipOverTheEditor)
{
    switchHelp (true);
    const auto text = editor.hiHatSourceSlider.getTooltip();
    // The mouse point is the knob's centre in editor coordinates, the same space as the editor
    // bounds that getTooltipBounds keeps the tip inside.
    const auto mouse = editor.getLocalPoint (&editor.hiHatSourceSlider, editor.hiHatSourceSlider.getLocalBounds().getCentre());
    const auto tip = editor.customLookAndFeel.getTooltipBounds (text, mouse, editor.getLocalBounds());

    auto image = controlPaint::paint (editor);
    {
        juce::Graphics g (image);
        // drawTooltip paints from (0, 0), so the origin is moved to where the tip would appear.
        g.setOrigin (tip.getPosition());
        editor.customLookAndFeel.drawTooltip (g, text, tip.getWidth(), tip.getHeight());
    }

    // A margin of 160 by 120 pixels around the tip shows the controls beside it. It is clipped to
    // the image in case the tip sits near an edge.
    const auto crop = image.getClippedImage (tip.expanded (160, 120).getIntersection (image.getBounds()));
    const auto file = juce::File (PELMORO_TEST_OUTPUT_DIR).getChildFile ("help-tooltip.png");
    // FileOutputStream appends to a file that already exists, so an earlier picture is deleted
    // first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (crop, out));

    // The tip is wide enough for a wrapped paragraph and high enough for the
    // title, three value lines and their blank lines.
    EXPECT_GT (tip.getWidth(), 300);
    EXPECT_LE (tip.getWidth(), 414);
    EXPECT_GT (tip.getHeight(), 150);
}
