#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A voice strip's variation chooser. It remembers the item the editor last
// selected by program (the variation the strip shows), so that cancelling a
// user's choice can put the box back.
class InstrumentVariationComboBox : public juce::ComboBox
{
public:
    InstrumentVariationComboBox();
    ~InstrumentVariationComboBox() override;

    // Selects the item at an index without notification and remembers it;
    // -1 selects nothing.
    void selectByProgram (int index);

    // Puts the box back to the remembered item, without notification.
    void restoreLastSelected();

    int lastSelectedIndex = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InstrumentVariationComboBox)
};
