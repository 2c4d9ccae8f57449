// Pictures of the controls in their states, for people to look at:
// gallery-*.png in the test build folder. Nothing here checks pixels.

#include "ControlPaintSupport.h"

#include "controls/CustomButton.h"
#include "controls/CustomNoteButton.h"
#include "controls/CustomToggleButton.h"
#include "controls/InstrumentStripComponent.h"
#include "controls/StripButton.h"
#include "controls/StripComponent.h"
#include "controls/StripIcons.h"
#include "model/Instruments.h"

#include <memory>

namespace
{
// Enlarges by a whole-number factor at JUCE's lowest resampling quality, which takes the nearest
// pixel instead of smoothing, so the 3x pictures keep hard pixel edges.
juce::Image scaled (const juce::Image& image, int factor)
{
    return image.rescaled (image.getWidth() * factor, image.getHeight() * factor, juce::Graphics::lowResamplingQuality);
}

// Cells of equal size in one row, each with a note under it saying what it shows.
class GalleryRow
{
public:
    GalleryRow (int cellWidth, int cellHeight) : w (cellWidth), h (cellHeight) {}

    void add (juce::Component& component, const juce::String& note)
    {
        // Only a pointer is stored, so the component must still exist when paint runs. Cells are
        // painted in the order they were added.
        cells.push_back ({ &component, note });
    }

    juce::Image paint() const
    {
        // Each cell takes its width plus a 10-pixel gap, with 10 more at the left, and the 40
        // extra rows hold the top margin and the note. For example, three 70 x 100 cells give 3 *
        // 80 + 10 = 250 by 140.
        juce::Image image (juce::Image::ARGB, (int) cells.size() * (w + 10) + 10, h + 40, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xFFE8E8E8));
        auto font = CustomLookAndFeel::getCustomFontRegular();
        font.setHeight (11.0f);

        for (size_t i = 0; i < cells.size(); ++i)
        {
            const int x = 10 + (int) i * (w + 10);
            g.setColour (juce::Colours::white);
            g.fillRect (x, 10, w, h);
            {
                // The saved state is restored before the note is drawn, so the origin and clip
                // apply only to the component, which cannot paint into neighbouring cells.
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (x, 10);
                g.reduceClipRegion (0, 0, w, h);
                // Paints the component together with its children, and false keeps the component's
                // own alpha level.
                cells[i].first->paintEntireComponent (g, false);
            }
            g.setColour (juce::Colours::black);
            g.setFont (font);
            // The note starts 2 rows below the cell and may wrap onto two lines within 26 rows,
            // centred under the cell.
            g.drawFittedText (cells[i].second, x, h + 12, w, 26, juce::Justification::centredTop, 2);
        }
        return image;
    }

private:
    int w, h;
    std::vector<std::pair<juce::Component*, juce::String>> cells;
};
} // namespace

TEST (ControlGallery, PaintsTheButtonsInTheirStates)
{
    // One saved Kick variation, copied into working, gives the strip its models, and the buttons
    // below become children of this strip.
    instruments::VariationList variations;
    variations.push_back (std::make_unique<instruments::Kick> (0, false));
    variations[0]->save (nullptr);
    instruments::Kick working, snapshot;
    ASSERT_TRUE (instruments::assignVariation (working, *variations[0]));
    InstrumentStripComponent strip ("Kick", &variations, &working, &snapshot);

    // Declared after strip, so the buttons are destroyed first, while the strip still exists.
    std::vector<std::unique_ptr<CustomButton>> buttons;
    GalleryRow row (70, 100);
    // make first takes ownership, then parents the button to the strip, sizes it to the 70 x 100
    // cell and adds it to the row. It returns the button so a caller can set its state in the same
    // statement.
    const auto make = [&] (CustomButton* button, const juce::String& note) -> CustomButton& {
        buttons.emplace_back (button);
        strip.addAndMakeVisible (*button);
        button->setSize (70, 100);
        row.add (*button, note);
        return *button;
    };

    make (new CustomButton ("Save"), "LED off");
    make (new CustomButton ("Save"), "LED down").setState (juce::Button::buttonDown);
    make (new CustomToggleButton ("Velocity"), "toggle on");

    auto& dirty = make (new CustomToggleButton ("Velocity", false, instruments::Kick::velocity), "toggle dirty");
    // The bindings link the button to working's velocity as a byte: the getter returns 0 or 1, the
    // setter treats any non-zero value as on, and reset calls resetVelocity.
    dirty.initInstrumentBindings ([&] { return (std::uint8_t) working.getVelocity(); },
                                  [&] (std::uint8_t v) { working.setVelocity (v != 0); },
                                  [&] { working.resetVelocity(); });
    // Velocity is flipped away from the assigned variation before the button reloads its value,
    // which gives this cell its dirty look.
    working.setVelocity (! working.getVelocity());
    dirty.loadValueFromDataModel (juce::dontSendNotification);

    auto& disabled = make (new CustomToggleButton ("Velocity"), "toggle disabled");
    disabled.setEnabled (false);
    make (new CustomToggleButton ("A long caption"), "long caption");

    auto& learnNone = make (new CustomToggleButton ("Velocity"), "learn, unmapped");
    learnNone.midiLearnActive = true;
    auto& learnMapped = make (new CustomToggleButton ("Velocity"), "learn, 74 absolute");
    learnMapped.midiLearnActive = true;
    // mappedCC and ccType are written directly, and ccType 1 is the type shown with the letter A.
    learnMapped.mappedCC = 74;
    learnMapped.ccType = 1;
    auto& learnTarget = make (new CustomToggleButton ("Velocity"), "learn target, 127");
    learnTarget.midiLearnActive = true;
    learnTarget.isLearnTarget = true;
    learnTarget.mappedCC = 127;
    dirty.midiLearnActive = false;

    auto& noteOff = make (new CustomNoteButton ("Play", 36), "note");
    noteOff.setToggleState (false, juce::dontSendNotification);
    make (new CustomNoteButton ("Play", 36), "note sounding").setToggleState (true, juce::dontSendNotification);
    make (new CustomNoteButton ("Play", 36), "learn, unmapped").midiLearnActive = true;
    // make returns a CustomButton&, so a dynamic_cast is needed to reach CustomNoteButton's
    // mappedNote.
    auto* noteMapped = dynamic_cast<CustomNoteButton*> (&make (new CustomNoteButton ("Closed", 42), "learn, note 60"));
    noteMapped->midiLearnActive = true;
    noteMapped->mappedNote = 60;
    auto* noteTarget = dynamic_cast<CustomNoteButton*> (&make (new CustomNoteButton ("Open", 46), "learn target"));
    noteTarget->midiLearnActive = true;
    noteTarget->isLearnTarget = true;

    // Nothing is painted until every button is configured. Each PNG is written to the test output
    // folder once at 1x and once enlarged three times.
    const auto image = row.paint();
    controlPaint::writePng (image, "gallery-buttons.png");
    controlPaint::writePng (scaled (image, 3), "gallery-buttons-x3.png");
}

TEST (ControlGallery, PaintsTheStripButtons)
{
    std::vector<std::unique_ptr<StripButton>> buttons;
    // Every icon and state goes into both rows: the 16-pixel row without notes and the 48-pixel
    // row with them.
    GalleryRow small (16, 16), large (48, 48);
    juce::Component disabledParent;
    // The disabled state is produced by this disabled parent rather than by setState; those
    // buttons are only added under it.
    disabledParent.setEnabled (false);

    const std::pair<const char*, juce::Path> icons[] = {
        { "Init", stripIcons::getInitIcon() }, { "Save", stripIcons::getSaveIcon() },
        { "Undo", stripIcons::getUndoIcon() }, { "Redo", stripIcons::getRedoIcon() },
    };
    // The state numbers are local to this loop: 3 means disabled, and 0, 1 and 2 map to the
    // normal, over and down Button states in the branch below.
    const std::pair<int, const char*> states[] = { { 0, "normal" }, { 1, "over" }, { 2, "down" }, { 3, "disabled" } };

    for (const auto& [name, icon] : icons)
        for (const auto& [state, note] : states)
            for (auto* row : { &small, &large })
            {
                // The vector owns each button, and each button is named btn followed by the icon
                // name.
                auto& button = *buttons.emplace_back (std::make_unique<StripButton> (juce::String ("btn") + name));
                button.setShape (icon, false, true, false);
                // The small row holds 4 icons times 4 states, 16 cells of 26 pixels, which makes
                // it 426 x 56, or 1278 x 168 once tripled.
                const int size = row == &small ? 16 : 48;
                button.setSize (size, size);
                if (state == 3)
                    disabledParent.addAndMakeVisible (button);
                else
                    button.setState (state == 1 ? juce::Button::buttonOver : state == 2 ? juce::Button::buttonDown : juce::Button::buttonNormal);
                row->add (button, row == &small ? juce::String() : juce::String (name) + " " + note);
            }

    controlPaint::writePng (scaled (small.paint(), 3), "gallery-strip-buttons-16-x3.png");
    controlPaint::writePng (large.paint(), "gallery-strip-buttons-48.png");
}

namespace
{
// A hi-hat voice strip with its "Closed" sub-strip inside an editor-sized
// parent that carries the editor's look-and-feel.
struct HiHatStripScene
{
    // Members are built in declaration order: editor, then strip from this initializer, then
    // closed. closed takes &strip, so it must be declared after strip.
    HiHatStripScene (juce::LookAndFeel& lookAndFeel, instruments::VariationList& variations,
                     instruments::Instrument& working, instruments::Instrument& snapshot)
        : strip ("Hi-Hat", &variations, &working, &snapshot)
    {
        // The look-and-feel is borrowed from the test and set on the editor only; the strips and
        // buttons get it as its descendants.
        editor.setLookAndFeel (&lookAndFeel);
        editor.setSize (520, 170);
        closed.setTitle ("Closed");
        editor.addAndMakeVisible (strip);
        editor.addAndMakeVisible (closed);
        // The strip and sub-strip sit side by side in the 520 x 170 editor with 10-pixel margins:
        // 10 + 230 + 10 + 260 + 10 = 520 and 10 + 150 + 10 = 170.
        strip.setBounds (10, 10, 230, 150);
        closed.setBounds (250, 10, 260, 150);

        strip.addAndMakeVisible (reverse);
        strip.addAndMakeVisible (velocity);
        closed.addAndMakeVisible (playClosed);
        closed.addAndMakeVisible (playPedal);
        reverse.setBounds (80, 0, 70, 100);
        velocity.setBounds (150, 0, 70, 100);
        playClosed.setBounds (20, 0, 70, 100);
        playPedal.setBounds (100, 0, 70, 100);
    }

    // Detaches the borrowed look-and-feel before the editor is destroyed.
    ~HiHatStripScene() { editor.setLookAndFeel (nullptr); }

    juce::Component editor;
    InstrumentStripComponent strip;
    StripComponent closed { &strip };
    CustomToggleButton reverse { "Reverse", false, instruments::HiHat::reverse };
    CustomToggleButton velocity { "Velocity", false, instruments::HiHat::velocity };
    CustomNoteButton playClosed { "Closed", 42 };
    CustomNoteButton playPedal { "Pedal", 44 };
};
} // namespace

TEST (ControlGallery, PaintsASampleVoiceStrip)
{
    instruments::VariationList variations;
    // Two HiHat variations, built with 0 and 1, are saved. working copies the second one, and the
    // box then selects program 1.
    for (int v = 0; v < 2; ++v)
    {
        variations.push_back (std::make_unique<instruments::HiHat> ((std::uint8_t) v, false));
        variations.back()->save (nullptr);
    }
    instruments::HiHat working, snapshot;
    ASSERT_TRUE (instruments::assignVariation (working, *variations[1]));

    CustomLookAndFeel lookAndFeel; // the editor's, which its strips inherit

    HiHatStripScene normal (lookAndFeel, variations, working, snapshot);
    normal.strip.variationBox.selectByProgram (1);
    normal.strip.selected = true;
    normal.velocity.initInstrumentBindings ([&] { return (std::uint8_t) working.getVelocity(); },
                                            [&] (std::uint8_t v) { working.setVelocity (v != 0); },
                                            [&] { working.resetVelocity(); });
    working.setVelocity (! working.getVelocity()); // a pending change: bold caption
    normal.velocity.loadValueFromDataModel (juce::dontSendNotification);
    // hasPendingChanges is set from checkDirty after the flip, so the strip shows the same pending
    // state as the velocity caption.
    normal.strip.hasPendingChanges = normal.strip.checkDirty();
    normal.strip.setControlsEnabled (true);

    // The same strip in learn mode, with one mapping and a target.
    HiHatStripScene learning (lookAndFeel, variations, working, snapshot);
    // Both scenes share variations, working and snapshot, but this scene's velocity button has no
    // bindings. Its buttons' midiLearnActive flags are not set directly; learn mode comes from the
    // strip's setMidiLearnActive.
    learning.velocity.mappedCC = 74;
    learning.velocity.ccType = 1;
    learning.velocity.isLearnTarget = true;
    learning.playClosed.mappedNote = 38;
    learning.strip.setMidiLearnActive (true);

    controlPaint::writePng (controlPaint::paint (normal.editor), "gallery-voice-strip.png");
    controlPaint::writePng (controlPaint::paint (learning.editor), "gallery-voice-strip-learning.png");
}
