/*
 * Checks that controlRangesOf, a table of ranges per voice and per parameter, matches the control
 * descriptions in VoiceControls.inc. The file is expanded twice with macros defined here: first
 * each control becomes a range check, then each voice strip checks that parameters beyond its
 * count allow the whole byte.
 */
#include "editor/ControlRanges.h"

#include "support/EditorFixture.h"

#include <algorithm>

namespace
{
class ControlRanges : public testSupport::EditorFixture
{
protected:
    static std::size_t voiceOf (const instruments::Instrument& edited)
    {
        const auto& groups = DataModel::voiceGroups();
        // Index of the group whose itemName matches the instrument's nodeType. An instrument with
        // no group gives groups.size(), which the ASSERT_LT below catches.
        return (std::size_t) (std::find_if (groups.begin(), groups.end(),
                                            [&] (const auto& g) { return g.itemName == edited.nodeType; })
                              - groups.begin());
    }
};
} // namespace

// The ranges every import clamps to are read off the controls; they must be
// what the one description of the controls gives each of them.
TEST_F (ControlRanges, EveryParameterTakesTheRangeItsControlIsDescribedWith)
{
    const auto table = controlRangesOf (*editor);
    auto& e = *editor;
    int described = 0;

    const auto expectRange = [&] (const char* member, const instruments::Instrument& edited, int index, ControlRange wanted)
    {
        // Counts every expanded entry, so a control missing from the description or from the
        // expansion changes the total checked below.
        ++described;
        const auto voice = voiceOf (edited);
        ASSERT_LT (voice, table.size()) << member;
        const auto& range = table[voice][(std::size_t) index];
        EXPECT_EQ (range.minimum, wanted.minimum) << member;
        EXPECT_EQ (range.maximum, wanted.maximum) << member;
        EXPECT_EQ (range.step, wanted.step) << member;
    };

#define PELMORO_KNOB(member, voiceStrip, parent, caption, index, maximum, step, edited, Stem) \
    expectRange (#member, e.edited, index, { 0, (int) (maximum), (int) (step) });
// A jump knob's entry is the whole byte, 0 to 255 in steps of 1, not a range taken from its list.
#define PELMORO_JUMP_KNOB(member, voiceStrip, parent, caption, index, jumpList, edited, Stem) \
    expectRange (#member, e.edited, index, { 0, 255, 1 });
// Enum knobs run from 0 to the last name's index: with four names, 0 to 3.
#define PELMORO_ENUM_KNOB(member, voiceStrip, parent, caption, names, index, edited, Stem) \
    expectRange (#member, e.edited, index, { 0, (int) e.names.size() - 1, 1 });
#define PELMORO_WIDE_ENUM_KNOB PELMORO_ENUM_KNOB
#define PELMORO_TOGGLE(member, voiceStrip, parent, caption, index, edited, Stem) \
    expectRange (#member, e.edited, index, { 0, 1, 1 });
#include "editor/VoiceControls.inc"

    EXPECT_EQ (described, 83); // every control but the eleven note buttons

    // Past a voice's parameters, no control: the whole byte.
    const auto expectWholeBytePast = [&] (const instruments::Instrument& edited)
    {
        // Runs from the voice's parameter count to the end of its row; a row no longer than the
        // count checks nothing.
        for (auto p = (std::size_t) edited.getParameterCount(); p < table[voiceOf (edited)].size(); ++p)
        {
            const auto& range = table[voiceOf (edited)][p];
            EXPECT_TRUE (range.minimum == 0 && range.maximum == 255 && range.step == 1) << edited.nodeType.toString();
        }
    };
#define PELMORO_VOICE_STRIP(member, title, voice, edited, snapshot) expectWholeBytePast (e.edited);
#include "editor/VoiceControls.inc"
}
