#include "app/MainScalableComponent.h"
#include "../editor/support/EditorInFreshHome.h"

#include <gtest/gtest.h>

namespace
{
// The editor inside creates the data and map files; later tests expect a
// clean application data folder.
struct ScalableContent : ::testing::Test
{
    ~ScalableContent() override { testSupport::emptyAppDataDir(); }
};
} // namespace

// The content size for each zoom, rounded half to even in single precision,
// the height corrected where the proportions drift, and the editor drawn at
// the factor of the corrected size so it never reaches past the content.
TEST_F (ScalableContent, ZoomGivesContentSizeAndEditorScale)
{
    MainScalableComponent content;
    content.mainComponent.stopTimer();

    ASSERT_EQ (content.baseWidth, 1440);
    ASSERT_EQ (content.baseHeight, 1075);
    EXPECT_FLOAT_EQ (content.aspectRatio, 1440.0f / 1075.0f);
    EXPECT_FLOAT_EQ (content.getScale(), 1.0f);

    struct Case
    {
        int zoom, width, height;
        float scale;
    };
    const Case cases[] {
        { 50, 720, 538, 0.5f },                // 537.5 goes to the even 538; the correction gives 538 again
        { 58, 835, 623, 623.0f / 1075.0f },    // 623.5 rounds to 624, then the height is corrected to 623
        { 100, 1440, 1075, 1.0f },
        { 133, 1915, 1430, 1915.0f / 1440.0f },
        { 200, 2880, 2150, 2.0f },
        { 75, 1080, 806, 806.0f / 1075.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("zoom " + juce::String (c.zoom));
        content.applyZoom (c.zoom);
        EXPECT_EQ (content.getWidth(), c.width);
        EXPECT_EQ (content.getHeight(), c.height);
        EXPECT_FLOAT_EQ (content.getScale(), c.scale);

        // The editor keeps its design size and fits inside the content.
        EXPECT_EQ (content.mainComponent.getWidth(), 1440);
        EXPECT_EQ (content.mainComponent.getHeight(), 1075);
        auto corner = juce::Point<float> (1440.0f, 1075.0f).transformedBy (content.mainComponent.getTransform());
        EXPECT_LE (corner.x, (float) content.getWidth() + 0.001f);
        EXPECT_LE (corner.y, (float) content.getHeight() + 0.001f);
    }
}

TEST (MainScalableComponent, SizeForZoomRoundsHalfToEven)
{
    EXPECT_EQ (MainScalableComponent::sizeForZoom (50, 1440, 1075), juce::Point<int> (720, 538));
    EXPECT_EQ (MainScalableComponent::sizeForZoom (50, 1440, 1073), juce::Point<int> (720, 536)); // 536.5
    EXPECT_EQ (MainScalableComponent::sizeForZoom (58, 1440, 1075), juce::Point<int> (835, 624));
}

// A size change that comes with a move on screen is left alone; the next
// call scales.
TEST_F (ScalableContent, ResizeRightAfterAMoveWaitsForTheNextCall)
{
    juce::Component parent;
    MainScalableComponent content;
    content.mainComponent.stopTimer();
    parent.setSize (3000, 3000);
    parent.addAndMakeVisible (content);

    content.setBounds (10, 20, 720, 538);
    EXPECT_EQ (content.lastScreenPosition, juce::Point<int> (10, 20));
    EXPECT_FLOAT_EQ (content.getScale(), 1.0f);

    content.resized();
    EXPECT_FLOAT_EQ (content.getScale(), 0.5f);
}
