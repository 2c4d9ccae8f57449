#pragma once

#include "controls/CustomNoteButton.h"
#include "controls/CustomToggleButton.h"
#include "controls/InstrumentStripComponent.h"
#include "model/Instruments.h"

#include <gtest/gtest.h>

// A kick voice strip as the editor builds one: a stored variation, the
// working copy showing it, the undo copy, and the strip over them.
class KickStripFixture : public ::testing::Test
{
protected:
    KickStripFixture()
    {
        variations.push_back (std::make_unique<instruments::Kick> (0, false));
        variations.push_back (std::make_unique<instruments::Kick> (1, false));
        auto& stored = variation();
        stored.setTune (200);
        stored.setVelocity (false);
        stored.save (nullptr);
        EXPECT_TRUE (instruments::assignVariation (working, stored));
    }

    instruments::Kick& variation (int index = 0) { return static_cast<instruments::Kick&> (*variations[(size_t) index]); }

    // Binds a control (already in the strip) to the kick's velocity switch,
    // adapting the bool accessors to bytes as the editor does.
    bool bindVelocity (InstrumentParamControl& control)
    {
        return control.initInstrumentBindings ([this] { return (std::uint8_t) (working.getVelocity() ? 1 : 0); },
                                               [this] (std::uint8_t v) { working.setVelocity (v != 0); },
                                               [this] { working.resetVelocity(); });
    }

    bool bindTune (InstrumentParamControl& control)
    {
        return control.initInstrumentBindings ([this] { return working.getTune(); },
                                               [this] (std::uint8_t v) { working.setTune (v); },
                                               [this] { working.resetTune(); });
    }

    instruments::VariationList variations;
    instruments::Kick working;
    instruments::Kick snapshot;
    InstrumentStripComponent strip { "Kick", &variations, &working, &snapshot };
};
