/*
 * Checks in a real desktop window that the custom look-and-feel draws a combo box's frame black
 * while the box holds keyboard focus, and grey once a text editor takes the focus. framePixel
 * draws the box alone into a cleared image and samples one pixel of its top edge.
 */
#include "controls/CustomLookAndFeel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
juce::Colour framePixel (CustomLookAndFeel& lookAndFeel, juce::ComboBox& box)
{
    juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    juce::Graphics g (image);
    lookAndFeel.drawComboBox (g, box.getWidth(), box.getHeight(), false, 0, 0, 0, 0, box);
    // The top row at mid-width lies on the frame line, away from the corners: for the 150 by 24
    // box that is pixel (75, 0).
    return image.getPixelAt (box.getWidth() / 2, 0);
}
} // namespace

// Keyboard focus needs a real window, so this lives with the window tests.
TEST (ComboBoxFocusFrame, BlackOnlyWhileTheBoxItselfHasFocus)
{
    CustomLookAndFeel lookAndFeel;
    juce::Component window;
    juce::ComboBox box;
    juce::TextEditor other;
    window.setLookAndFeel (&lookAndFeel);
    window.setBounds (100, 100, 300, 100);
    window.addAndMakeVisible (box);
    window.addAndMakeVisible (other);
    box.setBounds (10, 10, 150, 24);
    other.setBounds (10, 50, 150, 24);
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return window.isShowing(); }));

    box.grabKeyboardFocus();
    // Focus arrives through the window's peer, so the loop runs until the box reports it before
    // the frame is drawn.
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return box.hasKeyboardFocus (false); }));
    EXPECT_EQ (framePixel (lookAndFeel, box), juce::Colours::black);

    other.grabKeyboardFocus();
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return other.hasKeyboardFocus (false); }));
    EXPECT_EQ (framePixel (lookAndFeel, box), juce::Colour (0xFF8E989B));

    window.removeFromDesktop();
    // Leaving the desktop and clearing the look-and-feel end the test with no window left and
    // nothing pointing at the local look-and-feel.
    window.setLookAndFeel (nullptr);
}
