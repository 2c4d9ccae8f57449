/*
 * A combo box that records each selection the editor makes by program, so that selection can be
 * put back later without notifying listeners.
 */
#include "controls/InstrumentVariationComboBox.h"

InstrumentVariationComboBox::InstrumentVariationComboBox()
    : juce::ComboBox (juce::String())
{
}

InstrumentVariationComboBox::~InstrumentVariationComboBox() = default;

void InstrumentVariationComboBox::selectByProgram (int index)
{
    setSelectedItemIndex (index, juce::dontSendNotification);
    lastSelectedIndex = index;
}

void InstrumentVariationComboBox::restoreLastSelected()
{
    selectByProgram (lastSelectedIndex);
}
