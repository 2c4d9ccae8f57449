/*
 * Builds the About box's content: the logo is parsed once from SVG text embedded in the binary,
 * the labels are coloured and added in the constructor, and resized places them at fixed heights
 * below the logo area, full width and centred. paint fills, frames and then draws the logo
 * stretched into getLogoArea.
 */
#include "app/AboutComponent.h"

#include "PelmoroBinaryData.h"

namespace
{
std::unique_ptr<juce::Drawable> makeLogo()
{
    const auto text = juce::String::createStringFromData (PelmoroBinaryData::aboutLogo_svg,
                                                          PelmoroBinaryData::aboutLogo_svgSize);
    // Text that does not parse as XML gives an empty pointer, and paint then skips the logo.
    if (const auto xml = juce::XmlDocument (text).getDocumentElement())
        return juce::Drawable::createFromSVG (*xml);
    return {};
}

juce::Font plainFont (float height)
{
    return juce::Font (height, juce::Font::plain);
}
} // namespace

AboutComponent::AboutComponent()
{
    logo = makeLogo();

    lblFooter.setColour (juce::Label::textColourId, juce::Colours::lightgrey);
    addAndMakeVisible (lblFooter);

    lblTitle.setFont (plainFont (24.0f));
    addAndMakeVisible (lblTitle);

    addAndMakeVisible (lblVersion);

    lblDesignedBy.setColour (juce::Label::textColourId, juce::Colours::lightgrey);
    addAndMakeVisible (lblDesignedBy);

    addAndMakeVisible (lblAuthor);
}

AboutComponent::~AboutComponent() = default;

void AboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    g.setColour (juce::Colours::grey);
    g.drawRect (getLocalBounds(), 1);

    // Without a logo the box is simply drawn without one.
    if (logo != nullptr)
        logo->drawWithin (g, getLogoArea().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

void AboutComponent::resized()
{
    const int w = getWidth();
    lblTitle.setBounds (0, 120, w, 40);
    lblVersion.setBounds (0, 150, w, 40);
    lblDesignedBy.setBounds (0, 200, w, 20);
    lblAuthor.setBounds (0, 220, w, 20);
    // Pinned to the bottom edge: at the default height of 330 it sits at y 305.
    lblFooter.setBounds (0, getHeight() - 25, w, 20);

    for (auto* label : { &lblTitle, &lblVersion, &lblDesignedBy, &lblAuthor, &lblFooter })
        label->setJustificationType (juce::Justification::horizontallyCentred);

    lblFooter.setFont (plainFont (13.0f));
}
