#include "editor/MainComponent.h"

#include <gtest/gtest.h>

// The editor builds whole in a test process and holds the library.
TEST (EditorConstruction, BuildsWithAllControlsBound)
{
    MainComponent editor;
    editor.stopTimer();

    EXPECT_EQ (editor.getWidth(), 1440);
    EXPECT_EQ (editor.getHeight(), 1075);
    EXPECT_EQ (editor.getVoiceControls().size(), 94u);
    EXPECT_EQ (editor.kitList.size(), 768u);

    int bound = 0;
    for (const auto& info : editor.getVoiceControls())
        if (auto* control = dynamic_cast<InstrumentParamControl*> (info.component); control != nullptr && control->isBound())
            ++bound;
    EXPECT_EQ (bound, 83);
}
