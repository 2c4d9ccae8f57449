/*
 * Checks the editor at its 1440 x 1075 design size: each child's bounds against a fixed table, the
 * split of the status bar, the geometry of the hi-hat routing path, how that routing is painted
 * for each source value, the area repainted when the source changes, and how the icon buttons look
 * and toggle. The EditorLayout tests share one MainComponent built once per suite with its timer
 * stopped, so state left by one test is seen by the next. The status bar and icon-button tests
 * build their own editor because they change label text or toggle state. Pictures come from
 * paintEntireComponent drawn into images, and some are written as PNG files to the test output
 * directory.
 */
#include "editor/MainComponent.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

// Where every child of the editor sits at the design size, the status bar,
// the icon buttons and the hi-hat routing path.

namespace
{
// Pairs a child with the bounds it must have inside its own parent, so the rectangle is not in
// editor coordinates unless the parent is the editor itself.
struct Place
{
    juce::Component* child;
    juce::Rectangle<int> bounds;
};

// Each child's bounds in its parent at 1440 x 1075.
std::vector<Place> designBounds (MainComponent& e)
{
    // Bounds are relative to each child's direct parent, so controls inside a strip start near x
    // 0. For example, kickTuneSlider at x 80 sits 80 pixels into kickStrip, not 80 pixels into the
    // editor. The icon buttons and strips are children of the editor and use editor coordinates.
    // EveryChildSitsAtItsDesignPlace expects the returned list to have 127 rows.
    return {
        { &e.btnMidiLearn, { 1307, 10, 30, 20 } },
        { &e.btnHelp, { 1350, 10, 20, 20 } },
        { &e.btnSettings, { 1380, 10, 20, 20 } },
        { &e.btnAbout, { 1410, 10, 20, 20 } },
        { &e.btnMidiLearn, { 1307, 10, 30, 20 } },
        { &e.btnHelp, { 1350, 10, 20, 20 } },
        { &e.btnSettings, { 1380, 10, 20, 20 } },
        { &e.btnAbout, { 1410, 10, 20, 20 } },
        { &e.kickStrip, { 15, 15, 920, 80 } },
        { &e.snareStrip, { 15, 119, 920, 80 } },
        { &e.tomLoStrip, { 15, 223, 430, 80 } },
        { &e.tomHiStrip, { 505, 223, 430, 80 } },
        { &e.hiHatStrip, { 15, 379, 150, 80 } },
        { &e.hiHatClosedStrip, { 165, 327, 280, 80 } },
        { &e.hiHatOpenStrip, { 165, 431, 280, 80 } },
        { &e.hiHatSampleStrip, { 471, 327, 228, 80 } },
        { &e.hiHatFilterStrip, { 471, 431, 228, 80 } },
        { &e.hiHatLevelStrip, { 716, 327, 219, 80 } },
        { &e.hiHatPlayStrip, { 716, 431, 219, 80 } },
        { &e.clapStrip, { 15, 535, 920, 80 } },
        { &e.rimshotStrip, { 15, 639, 920, 80 } },
        { &e.crashStrip, { 15, 743, 920, 80 } },
        { &e.rideStrip, { 15, 847, 920, 80 } },
        { &e.lfosStrip, { 15, 951, 920, 80 } },
        { &e.kitStrip, { 970, 15, 448, 80 } },
        { &e.tlbKits, { 970, 119, 448, 912 } },
        { &e.kickTuneSlider, { 80, 0, 70, 100 } },
        { &e.kickPitchSlider, { 150, 0, 70, 100 } },
        { &e.kickPitchScaleSlider, { 220, 0, 70, 100 } },
        { &e.kickDecaySlider, { 290, 0, 70, 100 } },
        { &e.kickHarmonicsSlider, { 360, 0, 70, 100 } },
        { &e.kickPulseSlider, { 430, 0, 70, 100 } },
        { &e.kickNoiseSlider, { 500, 0, 70, 100 } },
        { &e.kickAttackSlider, { 570, 0, 70, 100 } },
        { &e.kickEqSlider, { 640, 0, 70, 100 } },
        { &e.kickLevelSlider, { 710, 0, 70, 100 } },
        { &e.kickVelocityButton, { 780, 0, 70, 100 } },
        { &e.kickPlayButton, { 850, 0, 70, 100 } },
        { &e.snareTuneSlider, { 80, 0, 70, 100 } },
        { &e.snareSnappySlider, { 150, 0, 70, 100 } },
        { &e.snareDecaySlider, { 220, 0, 70, 100 } },
        { &e.snareDetuneSlider, { 290, 0, 70, 100 } },
        { &e.snareNoiseTuneSlider, { 358, 0, 74, 100 } },
        { &e.snareLevelSlider, { 710, 0, 70, 100 } },
        { &e.snareVelocityButton, { 780, 0, 70, 100 } },
        { &e.snarePlayButton, { 850, 0, 70, 100 } },
        { &e.tomLoTuneSlider, { 80, 0, 70, 100 } },
        { &e.tomLoDecaySlider, { 150, 0, 70, 100 } },
        { &e.tomLoLevelSlider, { 220, 0, 70, 100 } },
        { &e.tomLoVelocityButton, { 290, 0, 70, 100 } },
        { &e.tomLoPlayButton, { 360, 0, 70, 100 } },
        { &e.tomHiTuneSlider, { 80, 0, 70, 100 } },
        { &e.tomHiDecaySlider, { 150, 0, 70, 100 } },
        { &e.tomHiLevelSlider, { 220, 0, 70, 100 } },
        { &e.tomHiVelocityButton, { 290, 0, 70, 100 } },
        { &e.tomHiPlayButton, { 360, 0, 70, 100 } },
        { &e.hiHatTuneSlider, { 80, 0, 70, 100 } },
        { &e.hiHatChAttackSlider, { 70, 0, 70, 100 } },
        { &e.hiHatChPeaktimeSlider, { 140, 0, 70, 100 } },
        { &e.hiHatChDecaySlider, { 210, 0, 70, 100 } },
        { &e.hiHatOhAttackSlider, { 70, 0, 70, 100 } },
        { &e.hiHatOhPeaktimeSlider, { 140, 0, 70, 100 } },
        { &e.hiHatOhDecaySlider, { 210, 0, 70, 100 } },
        { &e.hiHatSampleSlider, { 9, 0, 70, 100 } },
        { &e.hiHatReverseSlider, { 79, 0, 70, 100 } },
        { &e.hiHatSourceSlider, { 149, 0, 70, 100 } },
        { &e.hiHatFilterHPCutoffSlider, { 9, 0, 70, 100 } },
        { &e.hiHatFilterLPCutoffSlider, { 79, 0, 70, 100 } },
        { &e.hiHatFilterResonanceSlider, { 149, 0, 70, 100 } },
        { &e.hiHatLevelSlider, { 9, 0, 70, 100 } },
        { &e.hiHatVelocityButton, { 79, 0, 70, 100 } },
        { &e.hiHatClosedPlayButton, { 44, 0, 70, 100 } },
        { &e.hiHatPedalPlayButton, { 96, 0, 70, 100 } },
        { &e.hiHatOpenPlayButton, { 149, 0, 70, 100 } },
        { &e.clapTuneSlider, { 80, 0, 70, 100 } },
        { &e.clapAttackSlider, { 150, 0, 70, 100 } },
        { &e.clapPeaktimeSlider, { 220, 0, 70, 100 } },
        { &e.clapDecaySlider, { 290, 0, 70, 100 } },
        { &e.clapSampleSlider, { 430, 0, 70, 100 } },
        { &e.clapReverseSlider, { 500, 0, 70, 100 } },
        { &e.clapLevelSlider, { 710, 0, 70, 100 } },
        { &e.clapVelocityButton, { 780, 0, 70, 100 } },
        { &e.clapPlayButton, { 850, 0, 70, 100 } },
        { &e.rimshotTuneSlider, { 80, 0, 70, 100 } },
        { &e.rimshotAttackSlider, { 150, 0, 70, 100 } },
        { &e.rimshotPeaktimeSlider, { 220, 0, 70, 100 } },
        { &e.rimshotDecaySlider, { 290, 0, 70, 100 } },
        { &e.rimshotSampleSlider, { 430, 0, 70, 100 } },
        { &e.rimshotReverseSlider, { 500, 0, 70, 100 } },
        { &e.rimshotLevelSlider, { 710, 0, 70, 100 } },
        { &e.rimshotVelocityButton, { 780, 0, 70, 100 } },
        { &e.rimshotPlayButton, { 850, 0, 70, 100 } },
        { &e.crashTuneSlider, { 80, 0, 70, 100 } },
        { &e.crashAttackSlider, { 150, 0, 70, 100 } },
        { &e.crashPeaktimeSlider, { 220, 0, 70, 100 } },
        { &e.crashDecaySlider, { 290, 0, 70, 100 } },
        { &e.crashSampleSlider, { 430, 0, 70, 100 } },
        { &e.crashReverseSlider, { 500, 0, 70, 100 } },
        { &e.crashLevelSlider, { 710, 0, 70, 100 } },
        { &e.crashVelocityButton, { 780, 0, 70, 100 } },
        { &e.crashPlayButton, { 850, 0, 70, 100 } },
        { &e.rideTuneSlider, { 80, 0, 70, 100 } },
        { &e.rideAttackSlider, { 150, 0, 70, 100 } },
        { &e.ridePeaktimeSlider, { 220, 0, 70, 100 } },
        { &e.rideDecaySlider, { 290, 0, 70, 100 } },
        { &e.rideSampleSlider, { 430, 0, 70, 100 } },
        { &e.rideReverseSlider, { 500, 0, 70, 100 } },
        { &e.rideLevelSlider, { 710, 0, 70, 100 } },
        { &e.rideVelocityButton, { 780, 0, 70, 100 } },
        { &e.ridePlayButton, { 850, 0, 70, 100 } },
        { &e.lfo1Strip, { 80, 0, 430, 80 } },
        { &e.lfo2Strip, { 500, 0, 420, 80 } },
        { &e.lfo1WaveformSlider, { 70, 0, 70, 100 } },
        { &e.lfo1DestinationSlider, { 140, 0, 70, 100 } },
        { &e.lfo1IntensitySlider, { 210, 0, 70, 100 } },
        { &e.lfo1RateSlider, { 280, 0, 70, 100 } },
        { &e.lfo1SyncSlider, { 350, 0, 70, 100 } },
        { &e.lfo2WaveformSlider, { 70, 0, 70, 100 } },
        { &e.lfo2DestinationSlider, { 140, 0, 70, 100 } },
        { &e.lfo2IntensitySlider, { 210, 0, 70, 100 } },
        { &e.lfo2RateSlider, { 280, 0, 70, 100 } },
        { &e.lfo2SyncSlider, { 350, 0, 70, 100 } },
        { &e.kitBankSlider, { 80, 0, 70, 100 } },
        { &e.kitNoSlider, { 150, 0, 70, 100 } },
        { &e.kitNameEditor, { 232, 27, 101, 34 } },
        { &e.kitSaveButton, { 342, 0, 70, 100 } },
        { &e.btnKitUndo, { 8, 10, 24, 24 } },
    };
}

// A path as its elements: the kind ('M', 'L', 'Q', 'C') and the points.
struct Element
{
    // One of 'M', 'L', 'Q', 'C' or 'Z', as elementsOf writes them; 'Z' stands for closePath.
    char kind;
    // Coordinates as x, y pairs: one pair for M and L, two for Q, three for C, and none for Z.
    std::vector<float> points;
};

// Flattens a path into Element records in iteration order, so two paths can be compared element by
// element with a tolerance instead of by exact float equality.
std::vector<Element> elementsOf (const juce::Path& path)
{
    std::vector<Element> elements;
    // Path::Iterator::next fills x1 to y3 only as far as the current element type needs, so each
    // case copies just the fields that are valid for it.
    for (juce::Path::Iterator i (path); i.next();)
    {
        switch (i.elementType)
        {
            case juce::Path::Iterator::startNewSubPath: elements.push_back ({ 'M', { i.x1, i.y1 } }); break;
            case juce::Path::Iterator::lineTo: elements.push_back ({ 'L', { i.x1, i.y1 } }); break;
            case juce::Path::Iterator::quadraticTo: elements.push_back ({ 'Q', { i.x1, i.y1, i.x2, i.y2 } }); break;
            case juce::Path::Iterator::cubicTo: elements.push_back ({ 'C', { i.x1, i.y1, i.x2, i.y2, i.x3, i.y3 } }); break;
            case juce::Path::Iterator::closePath: elements.push_back ({ 'Z', {} }); break;
        }
    }
    return elements;
}

// The routing at the design layout, piece by piece.
std::vector<Element> expectedRouting (int source)
{
    // m is 429 + 58 / 3, about 448.33. This is one third of the way from x 429, where the open-hat
    // curve starts, to x 487, where it ends, and it is the x of both vertical control points of
    // that curve.
    const float m = 429.0f + 58.0f / 3.0f;
    // Common to every source: two lines from (149, 443) out to (181, 391) and (181, 495), a
    // straight line from (429, 391) to (487, 391), and an S-curve from (429, 495) that rises to
    // the same end point (487, 391).
    std::vector<Element> e {
        { 'M', { 149, 443 } }, { 'L', { 181, 391 } },
        { 'M', { 149, 443 } }, { 'L', { 181, 495 } },
        { 'M', { 429, 391 } }, { 'L', { 487, 391 } },
        { 'M', { 429, 495 } }, { 'C', { 434, 495, m, 473, m, 443 } }, { 'C', { m, 398, 477, 391, 487, 391 } },
    };
    // Source 0 adds one straight line from (683, 391) to (732, 391). Any other source instead goes
    // down through two quadratics to (487, 495) and comes back by an S-curve from (683, 495) to
    // (732, 391).
    if (source == 0)
        e.insert (e.end(), { { 'M', { 683, 391 } }, { 'L', { 732, 391 } } });
    else
        e.insert (e.end(), { { 'M', { 683, 391 } }, { 'Q', { 743, 429, 507, 421 } },
                             { 'M', { 507, 421 } }, { 'Q', { 447, 421, 487, 495 } },
                             { 'M', { 683, 495 } }, { 'C', { 688, 495, 702.6f, 473, 702.6f, 443 } },
                             { 'C', { 702.6f, 398, 727, 391, 732, 391 } } });
    // Every source ends with the same two quadratic segments, from (919, 391) through (825.5, 443)
    // to (732, 495).
    e.insert (e.end(), { { 'M', { 919, 391 } }, { 'Q', { 979, 441, 825.5f, 443 } },
                         { 'M', { 825.5f, 443 } }, { 'Q', { 675.5f, 443, 732, 495 } } });
    return e;
}

// Sizes are asserted first, so a missing or extra element stops the comparison instead of indexing
// past the end of the shorter list. Points match within 0.01 so that float rounding, such as the
// thirds in m, does not fail the test.
void expectSamePath (const std::vector<Element>& actual, const std::vector<Element>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        // Puts the element index into any failure message below, so a mismatch can be found within
        // the list.
        SCOPED_TRACE (i);
        EXPECT_EQ (actual[i].kind, expected[i].kind);
        ASSERT_EQ (actual[i].points.size(), expected[i].points.size());
        for (size_t k = 0; k < actual[i].points.size(); ++k)
            EXPECT_NEAR (actual[i].points[k], expected[i].points[k], 0.01f);
    }
}

// Returns the width of the text laid out on one line, in whole pixels. The layout width limit is
// the largest float, so nothing wraps, and the cast truncates the fractional part.
int textWidth (const juce::String& text, const juce::Font& font)
{
    juce::AttributedString s;
    s.setText (text);
    s.setFont (font);
    juce::TextLayout layout;
    layout.createLayout (s, std::numeric_limits<float>::max());
    return static_cast<int> (layout.getWidth());
}

// Paints the whole editor into an image whose size is the editor size times scale, rounded to
// whole pixels; for example, width 1440 at 0.5 gives 720. The scale transform is added before
// anything is painted, so the editor draws at design coordinates and comes out resized.
juce::Image snapshot (MainComponent& editor, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (editor.getWidth() * scale),
                       juce::roundToInt (editor.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.fillAll (juce::Colours::lightgrey); // the main window's background
    editor.paintEntireComponent (g, false);
    return image;
}

// Only the given part of the editor, in editor coordinates at 100 %.
juce::Image snapshotArea (MainComponent& editor, juce::Rectangle<int> area)
{
    // Moving the origin by minus the area position makes the editor point at the area's top left
    // land on image pixel (0, 0). Painting outside the image is clipped away, so the pixel for
    // editor point p is read at p minus the area position.
    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics g (image);
    g.setOrigin (-area.getPosition());
    g.fillAll (juce::Colours::lightgrey);
    editor.paintEntireComponent (g, false);
    return image;
}

// The hi-hat strip with its sub-strips and a margin.
const juce::Rectangle<int> hiHatArea { 0, 300, 960, 240 };

void writePng (const juce::Image& image, const juce::String& name)
{
    // Any older file with this name is deleted first, because FileOutputStream appends to an
    // existing file rather than replacing it.
    const auto file = juce::File (PELMORO_TEST_OUTPUT_DIR).getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    // ASSERT inside a void helper only returns from the helper, so the calling test carries on
    // after a failed open and reports the failure.
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}

class EditorLayout : public ::testing::Test
{
protected:
    // Builds one editor for the whole suite and stops its timer, so timer callbacks do not run
    // between the tests' checks. Tests in this fixture must leave the editor as later tests
    // expect, for example with the source slider back at 0.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<MainComponent>();
        shared->stopTimer();
    }
    // Destroys the shared editor once all tests in the suite have run.
    static void TearDownTestSuite() { shared.reset(); }

    MainComponent& editor() { return *shared; }

    // Owns the suite's editor from SetUpTestSuite until TearDownTestSuite; it is null outside that
    // span, so editor() may only be called from within the tests.
    static std::unique_ptr<MainComponent> shared;
};

std::unique_ptr<MainComponent> EditorLayout::shared;
} // namespace

// Compares every table row with the child's actual bounds. Each failure streams the child's name
// and title so the failing row can be identified.
TEST_F (EditorLayout, EveryChildSitsAtItsDesignPlace)
{
    const auto places = designBounds (editor());
    // The count guards against rows being added to or dropped from the table without the test
    // noticing.
    EXPECT_EQ (places.size(), 127u);
    for (const auto& place : places)
        EXPECT_EQ (place.child->getBounds(), place.bounds) << place.child->getName() << " " << place.child->getTitle();

    // lfo2Strip lies over lfo1Strip where they overlap.
    EXPECT_GT (editor().lfosStrip.getIndexOfChildComponent (&editor().lfo2Strip),
               editor().lfosStrip.getIndexOfChildComponent (&editor().lfo1Strip));
}

// Running the layout pass again at the same size must give the same bounds, so resized keeps no
// state that would shift children on a second pass.
TEST_F (EditorLayout, ALayoutPassChangesNothing)
{
    editor().resized();
    for (const auto& place : designBounds (editor()))
        EXPECT_EQ (place.child->getBounds(), place.bounds);
}

// Uses its own editor because it overwrites the version label's text, which would otherwise leak
// into the shared editor.
TEST (EditorStatusBar, VersionKeepsTheWidthOfItsTextAndTheStatusLineTheRest)
{
    MainComponent editor;
    editor.stopTimer();

    const auto version = editor.versionLabel.getText();
    EXPECT_EQ (version, "Version 1.2.6");
    // The version label must be exactly its measured text width plus 10. It is right-aligned
    // against the right edge, and the MIDI status label takes the remaining 1440 - vw. Both sit in
    // the bottom 24 rows, from y 1051 to 1075.
    const auto vw = textWidth (version, editor.versionLabel.getFont()) + 10;
    EXPECT_GT (vw, 20);
    EXPECT_EQ (editor.versionLabel.getBounds(), juce::Rectangle<int> (1440 - vw, 1051, vw, 24));
    EXPECT_EQ (editor.midiStatusLabel.getBounds(), juce::Rectangle<int> (0, 1051, 1440 - vw, 24));
    EXPECT_EQ (editor.versionLabel.getJustificationType(), juce::Justification::right);

    // With text far wider than the window, the version label is capped at the full 1440 width and
    // the status label shrinks to zero width instead of going negative.
    editor.versionLabel.setText (juce::String::repeatedString ("Version ", 100), juce::dontSendNotification);
    editor.resized();
    EXPECT_EQ (editor.versionLabel.getBounds(), juce::Rectangle<int> (0, 1051, 1440, 24));
    EXPECT_EQ (editor.midiStatusLabel.getBounds(), juce::Rectangle<int> (0, 1051, 0, 24));
}

// makeHiHatRoutingPath is static, so no editor is needed. Source 2 must give exactly the same path
// as source 1; only source 0 takes the straight route.
TEST (HiHatRouting, PathFollowsTheSourceValue)
{
    expectSamePath (elementsOf (MainComponent::makeHiHatRoutingPath (0)), expectedRouting (0));
    expectSamePath (elementsOf (MainComponent::makeHiHatRoutingPath (1)), expectedRouting (1));
    expectSamePath (elementsOf (MainComponent::makeHiHatRoutingPath (2)), expectedRouting (1));
}

TEST_F (EditorLayout, RoutingIsPaintedThroughTheFilterOnlyForFilterAndNoise)
{
    const juce::Point<int> straight { 707, 391 }; // between the sample and the level strip
    const juce::Point<int> curve { 669, 417 };    // between the sample and the filter strip
    const juce::Colour orange = constants::dadOrange;

    // The list ends with 0 so the shared editor is left on the straight route for later tests. The
    // second 0 also checks that switching back after 1 and 2 restores the straight picture.
    for (int source : { 0, 1, 2, 0 })
    {
        SCOPED_TRACE (source);
        editor().hiHatSourceSlider.setValue (source, juce::dontSendNotification);
        const auto image = snapshotArea (editor(), hiHatArea);
        // Converts an editor point into the snapshot's coordinates, since the image starts at the
        // top left of hiHatArea.
        const auto at = [&image] (juce::Point<int> p) { return image.getPixelAt (p.x - hiHatArea.getX(), p.y - hiHatArea.getY()); };
        // Each probe pixel must be exactly dadOrange only when its route is drawn: the straight
        // probe only for source 0, and the curve probe for 1 and 2.
        EXPECT_EQ (at (straight) == orange, source == 0);
        EXPECT_EQ (at (curve) == orange, source != 0);
        // Only the filter picture is written out, for looking at by eye.
        if (source == 1)
            writePng (image, "editor-hihat-filter.png");
    }
}

TEST_F (EditorLayout, SourceChangeRepaintsTheRoutingMiddle)
{
    // The rectangle that a source change is expected to repaint, given by its left, top, right and
    // bottom edges in editor coordinates.
    EXPECT_EQ (editor().getHiHatRoutingArea(), juce::Rectangle<int>::leftTopRightBottom (451, 327, 726, 511));

    // Everything that differs between the pictures lies inside it.
    editor().hiHatSourceSlider.setValue (0, juce::dontSendNotification);
    const auto normal = snapshotArea (editor(), hiHatArea);
    editor().hiHatSourceSlider.setValue (1, juce::dontSendNotification);
    const auto filter = snapshotArea (editor(), hiHatArea);
    // Puts the source back to 0 so the shared editor keeps the straight route for the tests after
    // this one.
    editor().hiHatSourceSlider.setValue (0, juce::dontSendNotification);

    juce::Rectangle<int> changed;
    for (int y = 0; y < normal.getHeight(); ++y)
        for (int x = 0; x < normal.getWidth(); ++x)
            if (normal.getPixelAt (x, y) != filter.getPixelAt (x, y))
            {
                // Turns the image pixel back into editor coordinates, so the result can be
                // compared with getHiHatRoutingArea.
                const juce::Rectangle<int> pixel (x + hiHatArea.getX(), y + hiHatArea.getY(), 1, 1);
                // The first changed pixel starts the rectangle, and every later one grows it to
                // the bounding box of all differences.
                changed = changed.isEmpty() ? pixel : changed.getUnion (pixel);
            }
    // An empty result would mean the two sources paint alike, which would make the containment
    // check below pass for nothing.
    EXPECT_FALSE (changed.isEmpty());
    // The value box of the Source knob itself changes too (inside the sample strip).
    EXPECT_TRUE (editor().getHiHatRoutingArea().getUnion (editor().hiHatSampleStrip.getBounds()).contains (changed))
        << changed.toString();
}

TEST_F (EditorLayout, IconButtonsHaveNamesTooltipsShapesAndToggling)
{
    // Expected name, tooltip and whether a click toggles the state, for each icon button.
    struct Icon { juce::ShapeButton* button; const char* name; const char* tooltip; bool toggles; };
    const Icon icons[] {
        { &editor().btnMidiLearn, "btnMidiLearn", "MIDI learn", true },
        { &editor().btnHelp, "btnHelp", "Switch help mode on/off", true },
        { &editor().btnSettings, "btnSettings", "Settings", false },
        { &editor().btnAbout, "btnAbout", "About", false },
    };
    for (const auto& icon : icons)
    {
        SCOPED_TRACE (icon.name);
        EXPECT_EQ (icon.button->getName(), juce::String (icon.name));
        EXPECT_EQ (icon.button->getTooltip(), juce::String (icon.tooltip));
        EXPECT_EQ (icon.button->getClickingTogglesState(), icon.toggles);
        // The buttons are direct children of the editor, which is why their table bounds above are
        // in editor coordinates.
        EXPECT_EQ (icon.button->getParentComponent(), &editor());
        EXPECT_TRUE (icon.button->isVisible());
        EXPECT_FALSE (icon.button->getToggleState());

        // The shape fills a good part of its button, in grey.
        juce::Image image (juce::Image::ARGB, icon.button->getWidth(), icon.button->getHeight(), true);
        juce::Graphics g (image);
        icon.button->paintButton (g, false, false);
        // paintButton is called directly with the button neither hovered nor pressed. A pixel
        // counts when its alpha is above 128, and more than an eighth of the button must be
        // covered: for a 20 x 20 button that is more than 50 of 400 pixels.
        int grey = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                grey += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
        EXPECT_GT (grey, image.getWidth() * image.getHeight() / 8);
    }
}

// Uses its own editor because it switches help mode and MIDI learn on and off.
TEST (EditorIconButtons, TogglesShowOrangeWhileOnAndMidiLearnSwitchesEveryStrip)
{
    MainComponent editor;
    editor.stopTimer();

    // Counts only pixels exactly equal to dadOrange, so blended edge pixels do not count.
    const auto onColourPixels = [] (juce::ShapeButton& button, bool over, bool down)
    {
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        button.paintButton (g, over, down);
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt (x, y) == juce::Colour (constants::dadOrange) ? 1 : 0;
        return count;
    };

    for (auto* button : { &editor.btnHelp, &editor.btnMidiLearn })
    {
        // Before the click, no state shows orange.
        EXPECT_EQ (onColourPixels (*button, false, false), 0);
        // triggerClick acts asynchronously, so the message loop is pumped until the toggle state
        // turns on. The toggled look must then show orange for all four hover and press
        // combinations.
        button->triggerClick();
        ASSERT_TRUE (testSupport::pumpMessagesUntil ([button] { return button->getToggleState(); })) << button->getName();
        for (bool over : { false, true })
            for (bool down : { false, true })
                EXPECT_GT (onColourPixels (*button, over, down), 0) << button->getName();
    }

    // The push buttons stay off and turn medium grey when pointed at or pressed.
    for (auto* button : { &editor.btnSettings, &editor.btnAbout })
    {
        juce::Image image (juce::Image::ARGB, button->getWidth(), button->getHeight(), true);
        juce::Graphics g (image);
        // Painted as hovered but not pressed; more than 20 pixels must be exactly dadMediumGrey.
        button->paintButton (g, true, false);
        int grey = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                grey += image.getPixelAt (x, y) == juce::Colour (constants::dadMediumGrey) ? 1 : 0;
        EXPECT_GT (grey, 20) << button->getName();
        EXPECT_FALSE (button->getClickingTogglesState());
    }

    // btnMidiLearn was switched on in the loop above. This must set the editor's flag and the
    // midiLearnActive flag of every voice control, and a second click must clear all of them.
    EXPECT_TRUE (editor.midiLearnEnabled);
    for (const auto& info : editor.getVoiceControls())
        EXPECT_TRUE (dynamic_cast<InstrumentParamControl*> (info.component)->midiLearnActive.load()) << info.memberName;

    editor.btnMidiLearn.triggerClick();
    // Same asynchronous wait as above, this time until the toggle state turns off again.
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([&editor] { return ! editor.btnMidiLearn.getToggleState(); }));
    EXPECT_FALSE (editor.midiLearnEnabled);
    for (const auto& info : editor.getVoiceControls())
        EXPECT_FALSE (dynamic_cast<InstrumentParamControl*> (info.component)->midiLearnActive.load()) << info.memberName;
}

// Writes the editor at 100 % and checks that the picture is exactly the design size.
TEST_F (EditorLayout, Snapshot)
{
    const auto image = snapshot (editor(), 1.0f);
    EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 1440, 1075));
    writePng (image, "editor-100.png");
}

// Pictures at half and double size, to look at; slow, so only on request.
TEST_F (EditorLayout, SnapshotsAtOtherZooms)
{
    // The test is skipped unless the variable is set to any non-empty value.
    if (juce::SystemStats::getEnvironmentVariable ("PELMORO_EDITOR_SNAPSHOTS", {}).isEmpty())
        GTEST_SKIP() << "set PELMORO_EDITOR_SNAPSHOTS=1 to write editor-50.png and editor-200.png";

    // The width must be the design width times the scale, rounded: 720 at half size and 2880 at
    // double size.
    for (auto [scale, name] : { std::pair { 0.5f, "editor-50.png" }, { 2.0f, "editor-200.png" } })
    {
        const auto image = snapshot (editor(), scale);
        EXPECT_EQ (image.getWidth(), juce::roundToInt (1440 * scale));
        writePng (image, name);
    }
}
