#pragma once

// The About box's content: the logo, the program's name and version and
// the author lines. It reads and writes nothing.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class AboutComponent : public juce::Component
{
public:
    static constexpr int defaultWidth = 300;
    static constexpr int defaultHeight = 330;

    AboutComponent();
    ~AboutComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Where the logo is drawn: a 100-pixel square, centred at the top.
    juce::Rectangle<int> getLogoArea() const { return { getWidth() / 2 - 50, 10, 100, 100 }; }

    std::unique_ptr<juce::Drawable> logo;
    juce::Label lblTitle { {}, PELMORO_PRODUCT_NAME };
    juce::Label lblVersion { {}, juce::String ("Version ") + PELMORO_VERSION_STRING };
    juce::Label lblDesignedBy { {}, "Designed and implemented by" };
    juce::Label lblAuthor { {}, "The Pelmoro team" };
    juce::Label lblFooter { {}, "Copyright (c) the Pelmoro team" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};
