#include "controls/CustomLookAndFeel.h"
#include "controls/CustomSlider.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

// Typing a value opens a text editor in the knob's value box. It needs the
// keyboard focus, and so a real window: the editor the label really makes
// must come out black on lightgrey, centred, framed one pixel wide in black.
TEST (KnobValueEditor, TypedValueIsBlackOnGreyCentredInABlackOnePixelFrame)
{
    CustomLookAndFeel lookAndFeel; // the editor's, which the knob overrides with its own
    juce::Component window;
    window.setLookAndFeel (&lookAndFeel);
    window.setBounds (100, 100, 90, 120);
    CustomSlider knob ("Tune", 0);
    window.addAndMakeVisible (knob);
    knob.setBounds (10, 10, 70, 100);
    knob.setValue (7.0);
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return window.isShowing(); }));

    juce::Label* box = nullptr;
    for (auto* child : knob.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            box = label;
    ASSERT_NE (box, nullptr);
    ASSERT_EQ (box->getBounds(), juce::Rectangle<int> (10, 0, 50, 19));

    box->showEditor();
    auto* editor = box->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return editor->hasKeyboardFocus (true); }));

    juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        window.paintEntireComponent (g, false);
    }

    // The value box lies at (20, 10, 50, 19) in the window.
    const juce::Rectangle<int> valueBox (20, 10, 50, 19);
    EXPECT_EQ (editor->getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (image.getPixelAt (valueBox.getX(), valueBox.getCentreY()), juce::Colours::black) << "focused frame";
    EXPECT_EQ (image.getPixelAt (valueBox.getRight() - 1, valueBox.getCentreY()), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (valueBox.getX() + 1, valueBox.getCentreY()), juce::Colours::lightgrey) << "one pixel wide";
    EXPECT_EQ (image.getPixelAt (valueBox.getX() + 3, valueBox.getY() + 3), juce::Colours::lightgrey);

    // The typed text: black ink, centred in the box.
    int inkLeft = valueBox.getRight(), inkRight = valueBox.getX(), darkest = 255;
    for (int y = valueBox.getY() + 1; y < valueBox.getBottom() - 1; ++y)
        for (int x = valueBox.getX() + 1; x < valueBox.getRight() - 1; ++x)
            if (const auto pixel = image.getPixelAt (x, y); pixel != juce::Colours::lightgrey)
            {
                inkLeft = juce::jmin (inkLeft, x);
                inkRight = juce::jmax (inkRight, x);
                darkest = juce::jmin (darkest, (int) pixel.getRed());
            }
    ASSERT_LT (inkLeft, inkRight) << "the text \"7\"";
    EXPECT_LT (darkest, 40) << "black text";
    EXPECT_NEAR ((inkLeft + inkRight) / 2.0, valueBox.toFloat().getCentreX(), 2.0);

    window.removeFromDesktop();
    window.setLookAndFeel (nullptr);
}
