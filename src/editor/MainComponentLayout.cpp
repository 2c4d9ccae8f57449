/*
 * Places every strip and control at fixed design coordinates, sets up the four icon buttons, and
 * strokes the hi-hat routing lines between the hi-hat strips. resized puts the icon buttons and
 * the status bar against the current edges, then applies the list from designPlacements in order.
 * paint reads the hi-hat strips' bounds as placed and draws through routingPath, so the lines
 * follow wherever those strips end up. The routing's middle link depends on the hi-hat source
 * slider, and repaintHiHatRouting repaints only the rectangle around that link.
 */
#include "editor/MainComponent.h"

#include "editor/EditorIcons.h"

#include <limits>

// Icon buttons, the fixed design layout and the hi-hat routing drawn between
// the hi-hat strip and its sub-strips.

namespace
{
// Default width and shared height of every control placed by control(); its x is an offset inside
// whatever component holds it, since setBounds takes parent coordinates.
constexpr int controlWidth = 70;
constexpr int controlHeight = 100;
// Pen width of the routing lines, in pixels.
constexpr float routingThickness = 3.0f;

// The hi-hat strip and its six sub-strips, which the editor places side by
// side and joins with the routing path.
struct HiHatLayout
{
    juce::Rectangle<int> hiHat, closed, open, sample, filter, level, play;
};

// Columns derive from widths: closed and open start at 150 + 15 = 165, sample and filter at 150 +
// 280 + 41 = 471, level and play at 471 + 228 + 17 = 716. The closed and sample row sits at y 327,
// the open and filter row at 431, and the hi-hat strip at 379 between them.
HiHatLayout designHiHatLayout()
{
    HiHatLayout l;
    l.hiHat = { 15, 379, 150, 80 };
    l.closed = { l.hiHat.getWidth() + 15, 327, 280, 80 };
    l.open = { l.hiHat.getWidth() + 15, 431, 280, 80 };
    const auto filterColumnX = l.hiHat.getWidth() + l.closed.getWidth() + 41;
    l.sample = { filterColumnX, 327, 228, 80 };
    l.filter = { filterColumnX, 431, 228, 80 };
    l.level = { l.sample.getRight() + 17, 327, 219, 80 };
    l.play = { l.level.getX(), 431, 219, 80 };
    return l;
}

// The centres of the round ends of a strip's caption band.
juce::Point<float> leftBandEnd (juce::Rectangle<int> strip, float corner)
{
    // Inset by the corner from the left and bottom edges: the hi-hat strip {15, 379, 150, 80} with
    // corner 16 gives (31, 443).
    return { static_cast<float> (strip.getX()) + corner, static_cast<float> (strip.getBottom()) - corner };
}

// Mirror of leftBandEnd: the hi-hat strip with corner 16 gives (149, 443), where every line
// leaving it starts.
juce::Point<float> rightBandEnd (juce::Rectangle<int> strip, float corner)
{
    return { static_cast<float> (strip.getRight()) - corner, static_cast<float> (strip.getBottom()) - corner };
}

// Two cubics from a to b that leave a level, turn at a third (or another
// fraction) of the way and arrive level.
void addSCurve (juce::Path& path, juce::Point<float> a, juce::Point<float> b, float divisor, float arrivalInset)
{
    // m is where the curve turns: with divisor 3 from x 300 to x 600 it lies at 400; v is the
    // height halfway between a and b.
    const auto m = a.x + (b.x - a.x) / divisor;
    const auto v = b.y + (a.y - b.y) / 2.0f;
    path.startNewSubPath (a);
    // The first control point sits at a's height, so the curve leaves horizontally before bending
    // through (m, v + 30) to the turning point.
    path.cubicTo (a.x + 5.0f, a.y, m, v + 30.0f, m, v);
    // The second half pulls 45 pixels above v, then comes in along b's height from arrivalInset
    // pixels short of b, so it arrives level.
    path.cubicTo (m, v - 45.0f, b.x - arrivalInset, b.y, b.x, b.y);
}

juce::Path routingPath (const HiHatLayout& l, float c, int source)
{
    // Each link starts its own subpath, so no two links are joined and the butt-capped stroke ends
    // each one flat at a band end.
    juce::Path path;
    const auto hiHatOut = rightBandEnd (l.hiHat, c);

    path.startNewSubPath (hiHatOut);
    path.lineTo (leftBandEnd (l.closed, c));
    path.startNewSubPath (hiHatOut);
    path.lineTo (leftBandEnd (l.open, c));

    path.startNewSubPath (rightBandEnd (l.closed, c));
    path.lineTo (leftBandEnd (l.sample, c));
    // The closed and sample band ends share a height (y 391 in the design), so a straight line
    // joins them; the open band end lies lower (y 495), so its link climbs in an S-curve turning a
    // third of the way across.
    addSCurve (path, rightBandEnd (l.open, c), leftBandEnd (l.sample, c), 3.0f, 10.0f);

    const auto sampleOut = rightBandEnd (l.sample, c);
    // Source 0 runs straight from sample to level; every other value routes through the filter
    // strip.
    if (source == 0)
    {
        path.startNewSubPath (sampleOut);
        path.lineTo (leftBandEnd (l.level, c));
    }
    else
    {
        // Through the filter: back under the sample strip, down into the
        // filter, then up to the level strip.
        const juce::Point<float> turn { leftBandEnd (l.sample, c).x + 20.0f, sampleOut.y + 30.0f };
        path.startNewSubPath (sampleOut);
        // The turn lies 20 pixels right of the sample strip's left band end and 30 below its band:
        // x 507, y 421 in the design layout.
        path.quadraticTo (sampleOut.x + 60.0f, sampleOut.y + 38.0f, turn.x, turn.y);
        path.startNewSubPath (turn);
        path.quadraticTo (turn.x - 60.0f, turn.y, leftBandEnd (l.filter, c).x, leftBandEnd (l.filter, c).y);
        // The filter-to-level link turns 1 / 2.5, that is 40 %, of the way across.
        addSCurve (path, rightBandEnd (l.filter, c), leftBandEnd (l.level, c), 2.5f, 5.0f);
    }

    const auto levelOut = rightBandEnd (l.level, c);
    const auto playIn = leftBandEnd (l.play, c);
    // Halfway across the level strip and halfway between the level and play band heights: x 716 +
    // 219 / 2 = 825.5, y 391 + (495 - 391) / 2 = 443 in the design layout.
    const juce::Point<float> middle { static_cast<float> (l.level.getX()) + static_cast<float> (l.level.getWidth()) / 2.0f,
                                      levelOut.y + (playIn.y - levelOut.y) / 2.0f };
    path.startNewSubPath (levelOut);
    // The level output loops right and down to middle; the second curve then swings back left into
    // the play strip's left band end below.
    path.quadraticTo (levelOut.x + 60.0f, levelOut.y + 50.0f, middle.x, middle.y);
    path.startNewSubPath (middle);
    path.quadraticTo (middle.x - 150.0f, middle.y, playIn.x, playIn.y);
    return path;
}

struct Placement
{
    juce::Component* child;
    juce::Rectangle<int> bounds;
};

// Every control sits at y 0 with the shared height; only x and, for a few, width vary.
Placement control (juce::Component& c, int x, int width = controlWidth)
{
    return { &c, { x, 0, width, controlHeight } };
}

// Every strip, sub-strip and control, in the order they are laid out; the
// kit table last.
std::vector<Placement> designPlacements (MainComponent& e)
{
    // The same rectangles makeHiHatRoutingPath draws from, so the placed strips and that path
    // agree.
    const auto hh = designHiHatLayout();
    // Also sizes the kit table below it: same x and width, height 80 + 832 = 912.
    const juce::Rectangle<int> kitStripBounds { 970, 15, 448, 80 };
    const juce::Rectangle<int> tomLoBounds { 15, 223, 430, 80 };

    // Strip entries carry full bounds; the control() entries after each strip carry only x
    // offsets.
    std::vector<Placement> p {
        { &e.kickStrip, { 15, 15, 920, 80 } },
        control (e.kickTuneSlider, 80), control (e.kickPitchSlider, 150), control (e.kickPitchScaleSlider, 220),
        control (e.kickDecaySlider, 290), control (e.kickHarmonicsSlider, 360), control (e.kickPulseSlider, 430),
        control (e.kickNoiseSlider, 500), control (e.kickAttackSlider, 570), control (e.kickEqSlider, 640),
        control (e.kickLevelSlider, 710), control (e.kickVelocityButton, 780), control (e.kickPlayButton, 850),

        { &e.snareStrip, { 15, 119, 920, 80 } },
        control (e.snareTuneSlider, 80), control (e.snareSnappySlider, 150), control (e.snareDecaySlider, 220),
        control (e.snareDetuneSlider, 290), control (e.snareNoiseTuneSlider, 358, 74), control (e.snareLevelSlider, 710),
        control (e.snareVelocityButton, 780), control (e.snarePlayButton, 850),

        { &e.tomLoStrip, tomLoBounds },
        control (e.tomLoTuneSlider, 80), control (e.tomLoDecaySlider, 150), control (e.tomLoLevelSlider, 220),
        control (e.tomLoVelocityButton, 290), control (e.tomLoPlayButton, 360),

        { &e.tomHiStrip, { tomLoBounds.getWidth() + 75, 223, 430, 80 } },
        control (e.tomHiTuneSlider, 80), control (e.tomHiDecaySlider, 150), control (e.tomHiLevelSlider, 220),
        control (e.tomHiVelocityButton, 290), control (e.tomHiPlayButton, 360),

        { &e.hiHatStrip, hh.hiHat },
        control (e.hiHatTuneSlider, 80),
        { &e.hiHatClosedStrip, hh.closed },
        control (e.hiHatChAttackSlider, 70), control (e.hiHatChPeaktimeSlider, 140), control (e.hiHatChDecaySlider, 210),
        { &e.hiHatOpenStrip, hh.open },
        control (e.hiHatOhAttackSlider, 70), control (e.hiHatOhPeaktimeSlider, 140), control (e.hiHatOhDecaySlider, 210),
        { &e.hiHatSampleStrip, hh.sample },
        control (e.hiHatSampleSlider, 9), control (e.hiHatReverseSlider, 79), control (e.hiHatSourceSlider, 149),
        { &e.hiHatFilterStrip, hh.filter },
        control (e.hiHatFilterHPCutoffSlider, 9), control (e.hiHatFilterLPCutoffSlider, 79),
        control (e.hiHatFilterResonanceSlider, 149),
        { &e.hiHatLevelStrip, hh.level },
        control (e.hiHatLevelSlider, 9), control (e.hiHatVelocityButton, 79),
        { &e.hiHatPlayStrip, hh.play },
        control (e.hiHatClosedPlayButton, 44), control (e.hiHatPedalPlayButton, 96), control (e.hiHatOpenPlayButton, 149),
    };

    // The four sample voices share one arrangement.
    const auto addSampleVoice = [&p] (juce::Component& strip, int y, std::initializer_list<juce::Component*> controls)
    {
        // controls may number at most nine, one per entry of xs, which skips 360, 570 and 640;
        // every call below passes exactly nine.
        p.push_back ({ &strip, { 15, y, 920, 80 } });
        const int xs[] { 80, 150, 220, 290, 430, 500, 710, 780, 850 };
        auto* x = std::begin (xs);
        for (auto* c : controls)
            p.push_back (control (*c, *x++));
    };
    // The sample voices stack 104 pixels apart, at y 535, 639, 743 and 847.
    addSampleVoice (e.clapStrip, 535, { &e.clapTuneSlider, &e.clapAttackSlider, &e.clapPeaktimeSlider, &e.clapDecaySlider,
                                        &e.clapSampleSlider, &e.clapReverseSlider, &e.clapLevelSlider,
                                        &e.clapVelocityButton, &e.clapPlayButton });
    addSampleVoice (e.rimshotStrip, 639, { &e.rimshotTuneSlider, &e.rimshotAttackSlider, &e.rimshotPeaktimeSlider,
                                           &e.rimshotDecaySlider, &e.rimshotSampleSlider, &e.rimshotReverseSlider,
                                           &e.rimshotLevelSlider, &e.rimshotVelocityButton, &e.rimshotPlayButton });
    addSampleVoice (e.crashStrip, 743, { &e.crashTuneSlider, &e.crashAttackSlider, &e.crashPeaktimeSlider,
                                         &e.crashDecaySlider, &e.crashSampleSlider, &e.crashReverseSlider,
                                         &e.crashLevelSlider, &e.crashVelocityButton, &e.crashPlayButton });
    addSampleVoice (e.rideStrip, 847, { &e.rideTuneSlider, &e.rideAttackSlider, &e.ridePeaktimeSlider,
                                        &e.rideDecaySlider, &e.rideSampleSlider, &e.rideReverseSlider,
                                        &e.rideLevelSlider, &e.rideVelocityButton, &e.ridePlayButton });

    // The entries at y 0 or small offsets (the two LFO strips, kitNameEditor, btnKitUndo) are
    // positioned in the coordinates of whatever component holds them.
    p.insert (p.end(), {
        { &e.lfosStrip, { 15, 951, 920, 80 } },
        { &e.lfo1Strip, { 80, 0, 430, 80 } },
        control (e.lfo1WaveformSlider, 70), control (e.lfo1DestinationSlider, 140), control (e.lfo1IntensitySlider, 210),
        control (e.lfo1RateSlider, 280), control (e.lfo1SyncSlider, 350),
        { &e.lfo2Strip, { 500, 0, 420, 80 } },
        control (e.lfo2WaveformSlider, 70), control (e.lfo2DestinationSlider, 140), control (e.lfo2IntensitySlider, 210),
        control (e.lfo2RateSlider, 280), control (e.lfo2SyncSlider, 350),

        { &e.kitStrip, kitStripBounds },
        control (e.kitBankSlider, 80), control (e.kitNoSlider, 150),
        { &e.kitNameEditor, { 232, 27, 101, 34 } },
        control (e.kitSaveButton, 342),
        { &e.btnKitUndo, { 8, 10, 24, 24 } },

        { &e.tlbKits, { 970, 119, kitStripBounds.getWidth(), kitStripBounds.getHeight() + 832 } },
    });
    return p;
}

void setUpIconButton (juce::ShapeButton& button, const juce::Path& shape, const juce::String& tooltip)
{
    // Not resized to the shape, proportions kept, no drop shadow: the button's size comes only
    // from resized.
    button.setShape (shape, false, true, false);
    button.setTooltip (tooltip);
}

void makeToggling (juce::ShapeButton& button)
{
    // Clicking flips the toggle state; one on colour for normal, hover and pressed keeps a lit
    // button's look steady under the mouse.
    button.setClickingTogglesState (true);
    button.shouldUseOnColours (true);
    button.setOnColours (constants::dadOrange, constants::dadOrange, constants::dadOrange);
}
} // namespace

void MainComponent::finishIconButtons()
{
    setUpIconButton (btnSettings, editorIcons::getSettingsIcon(), "Settings");
    btnSettings.onClick = [this] { openSettingsDialog(); };
    addAndMakeVisible (btnSettings);

    setUpIconButton (btnAbout, editorIcons::getAboutIcon(), "About");
    btnAbout.onClick = [this] { openAboutBox(); };
    addAndMakeVisible (btnAbout);

    setUpIconButton (btnHelp, editorIcons::getHelpIcon(), "Switch help mode on/off");
    makeToggling (btnHelp);
    // onStateChange also fires on hover and press changes, so the help tooltips are set to the
    // toggle state on each of those as well as after a click.
    btnHelp.onStateChange = [this] { enableHelpTooltips (btnHelp.getToggleState()); };
    addAndMakeVisible (btnHelp);

    setUpIconButton (btnMidiLearn, editorIcons::getMidiLearnIcon(), "MIDI learn");
    makeToggling (btnMidiLearn);
    // By the time onClick runs the click has flipped the toggle, so getToggleState reads the new
    // mode.
    btnMidiLearn.onClick = [this] { setMidiLearnMode (btnMidiLearn.getToggleState()); };
    addAndMakeVisible (btnMidiLearn);
}

void MainComponent::setMidiLearnMode (bool on)
{
    {
        const juce::ScopedLock lock (midiLock); // the MIDI input thread reads the flag
        midiLearnEnabled = on;
    }

    // Only the editor's direct children are visited; each that is an instrument strip is switched.
    for (auto* child : getChildren())
        if (auto* strip = dynamic_cast<InstrumentStripComponent*> (child))
            strip->setMidiLearnActive (on);
}

void MainComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // Right-aligned in one 20-pixel row at y 10, 30 pixels apart; the MIDI learn button is 30
    // wide.
    btnAbout.setBounds (w - 30, 10, 20, 20);
    btnSettings.setBounds (w - 60, 10, 20, 20);
    btnHelp.setBounds (w - 90, 10, 20, 20);
    btnMidiLearn.setBounds (w - 133, 10, 30, 20);

    // The status line and the version share the bar; the version keeps the
    // width its text needs.
    const auto barHeight = juce::jmin (h, 24);
    midiStatusLabel.setBounds (0, h - barHeight, w, barHeight);
    const auto bar = midiStatusLabel.getBounds();
    // Example: a 1440-wide bar with a version needing 88 pixels including borders puts the version
    // at x 1352 and leaves the status label 1352 wide; clamping to the bar keeps a narrow window
    // from pushing it past the left edge.
    const auto versionWidth = juce::jmin (bar.getWidth(), measureVersionText() + midiStatusLabel.getBorderSize().getLeftAndRight());
    versionLabel.setBounds (bar.getRight() - versionWidth, bar.getY(), versionWidth, bar.getHeight());
    // setSize keeps the position set above and trims only the width.
    midiStatusLabel.setSize (juce::jmin (bar.getWidth(), bar.getWidth() - versionWidth), bar.getHeight());

    // Placement ignores w and h: the design layout does not scale with the window.
    for (const auto& placement : designPlacements (*this))
        placement.child->setBounds (placement.bounds);
}

int MainComponent::measureVersionText() const
{
    juce::AttributedString text;
    text.setText (versionLabel.getText());
    text.setFont (versionLabel.getFont());
    juce::TextLayout layout;
    // An unlimited width keeps the text on one line, so the layout's width is the full text width,
    // truncated to whole pixels.
    layout.createLayout (text, std::numeric_limits<float>::max());
    return static_cast<int> (layout.getWidth());
}

void MainComponent::paint (juce::Graphics& g)
{
    // Built from the strips' current bounds rather than designHiHatLayout, so the lines meet the
    // strips where they are.
    const HiHatLayout placed { hiHatStrip.getBounds(),      hiHatClosedStrip.getBounds(), hiHatOpenStrip.getBounds(),
                               hiHatSampleStrip.getBounds(), hiHatFilterStrip.getBounds(), hiHatLevelStrip.getBounds(),
                               hiHatPlayStrip.getBounds() };
    // Truncated to int; routingPath only tells zero from nonzero.
    const auto source = static_cast<int> (hiHatSourceSlider.getValue());
    // Every strip has the same band corner size.

    g.setColour (constants::dadOrange);
    g.strokePath (routingPath (placed, hiHatSampleStrip.bandCornerSize, source),
                  juce::PathStrokeType (routingThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Path MainComponent::makeHiHatRoutingPath (int source)
{
    // Uses the design layout and a fixed corner of 16, whatever the strips' current bounds or
    // corner size.
    return routingPath (designHiHatLayout(), 16.0f, source);
}

juce::Rectangle<int> MainComponent::getHiHatRoutingArea() const
{
    // Covers the source-dependent links: from 20 pixels left of the sample strip to 10 past the
    // level strip's left edge, and from the sample strip's top to the filter strip's bottom,
    // clipped to the editor; x 451 to 726, y 327 to 511 in the design layout.
    const auto sample = hiHatSampleStrip.getBounds();
    const auto left = juce::jmax (0, sample.getX() - 20);
    const auto right = juce::jmin (getWidth(), hiHatLevelStrip.getX() + 10);
    const auto top = juce::jmax (0, sample.getY());
    const auto bottom = juce::jmin (getHeight(), hiHatFilterStrip.getBottom());
    return juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom);
}

void MainComponent::repaintHiHatRouting()
{
    // loadIntoStrip calls this after loading the hi-hat strip, so a changed source redraws only
    // this area.
    repaint (getHiHatRoutingArea());
}
