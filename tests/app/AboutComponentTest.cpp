/*
 * Checks the about box's label texts, layout, fonts, colours and painting against fixed
 * expectations, on a fixture that gives it the program's look and feel and its default size before
 * each test. The painting test also writes the rendered image to the test output folder for
 * inspection.
 */
#include "app/AboutComponent.h"
#include "controls/CustomLookAndFeel.h"

#include "../controls/ControlPaintSupport.h"

#include <gtest/gtest.h>

namespace
{
class AboutBoxTest : public ::testing::Test
{
protected:
    AboutBoxTest()
    {
        about.setLookAndFeel (&lookAndFeel);
        about.setSize (AboutComponent::defaultWidth, AboutComponent::defaultHeight);
    }
    // Detaching before the members are destroyed keeps the box from pointing at a deleted look and
    // feel; lookAndFeel is declared first, so it also outlives about.
    ~AboutBoxTest() override { about.setLookAndFeel (nullptr); }

    CustomLookAndFeel lookAndFeel;
    AboutComponent about;
};
} // namespace

TEST_F (AboutBoxTest, ShowsNameVersionAndNeutralAuthorLines)
{
    EXPECT_EQ (about.lblTitle.getText(), "Pelmoro");
    EXPECT_EQ (about.lblVersion.getText(), "Version 1.2.6");
    EXPECT_EQ (about.lblDesignedBy.getText(), "Designed and implemented by");
    EXPECT_EQ (about.lblAuthor.getText(), "The Pelmoro team");
    EXPECT_EQ (about.lblFooter.getText(), "Copyright (c) the Pelmoro team");

    for (auto* label : { &about.lblTitle, &about.lblVersion, &about.lblDesignedBy, &about.lblAuthor, &about.lblFooter })
    {
        EXPECT_EQ (label->getName(), "");
        EXPECT_TRUE (label->isVisible());
        EXPECT_EQ (label->getParentComponent(), &about);
    }
}

TEST_F (AboutBoxTest, LaysOutTheLabelsCentredWithTheirFontsAndColours)
{
    // Every label spans the full 300-pixel width, so centring comes from justification alone.
    const std::vector<std::pair<juce::Label*, juce::Rectangle<int>>> expected {
        { &about.lblTitle, { 0, 120, 300, 40 } },    { &about.lblVersion, { 0, 150, 300, 40 } },
        { &about.lblDesignedBy, { 0, 200, 300, 20 } }, { &about.lblAuthor, { 0, 220, 300, 20 } },
        { &about.lblFooter, { 0, 305, 300, 20 } },
    };
    for (const auto& [label, bounds] : expected)
    {
        EXPECT_EQ (label->getBounds(), bounds) << label->getText();
        EXPECT_EQ (label->getJustificationType().getFlags(), juce::Justification::horizontallyCentred) << label->getText();
    }

    EXPECT_FLOAT_EQ (about.lblTitle.getFont().getHeight(), 24.0f);
    EXPECT_FALSE (about.lblTitle.getFont().isBold());
    EXPECT_FLOAT_EQ (about.lblFooter.getFont().getHeight(), 13.0f);
    EXPECT_FLOAT_EQ (about.lblVersion.getFont().getHeight(), 15.0f);
    EXPECT_EQ (about.lblDesignedBy.findColour (juce::Label::textColourId), juce::Colours::lightgrey);
    EXPECT_EQ (about.lblFooter.findColour (juce::Label::textColourId), juce::Colours::lightgrey);
    EXPECT_FALSE (about.lblAuthor.isColourSpecified (juce::Label::textColourId));
    // A 100-pixel square centred in the 300-pixel width: (300 - 100) / 2 = 100.
    EXPECT_EQ (about.getLogoArea(), juce::Rectangle<int> (100, 10, 100, 100));
}

// The logo: an orange square with soft corners and a black outline, drawn
// stretched into its 100-pixel square. Picture: about-box.png.
TEST_F (AboutBoxTest, PaintsFrameAndLogo)
{
    // The pixel checks below read the logo, so a missing one fails here first.
    ASSERT_NE (about.logo, nullptr);
    const auto image = controlPaint::paint (about);

    const auto background = lookAndFeel.findColour (juce::ResizableWindow::backgroundColourId);
    // The two corner pixels are grey, the frame around the box, while (50, 60) beside the logo
    // shows the plain background.
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::grey);
    EXPECT_EQ (image.getPixelAt (299, 329), juce::Colours::grey);
    EXPECT_EQ (image.getPixelAt (50, 60), background);

    EXPECT_EQ (image.getPixelAt (110, 100).getRed(), 0xff);        // orange inside the outline
    EXPECT_EQ (image.getPixelAt (110, 100).getGreen(), 0x99);
    EXPECT_LT (image.getPixelAt (102, 60).getBrightness(), 0.2f);  // the outline
    EXPECT_EQ (image.getPixelAt (100, 11), background);           // the soft corner leaves the background

    const auto file = juce::File (PELMORO_TEST_OUTPUT_DIR).getChildFile ("about-box.png");
    // JUCE's FileOutputStream appends to an existing file, so the old picture is deleted first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}
