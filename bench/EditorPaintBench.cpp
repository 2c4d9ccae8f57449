// Painting the whole editor at 100 % and 200 % next to a plain framework tree
// of the same shape: a panel per strip, a rotary slider with its value box
// and a caption label at the place of each of the 94 voice controls, and a
// table of 1024 rows, all drawn by LookAndFeel_V4.

#include "editor/MainComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
// The editor writes its data, settings and map files: keep them out of the
// real home folder.
class ScopedTemporaryHome
{
public:
    ScopedTemporaryHome()
    {
        if (const auto* home = std::getenv ("HOME"))
            previous = home;
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    // HOME is put back before the folder is removed, so nothing reading HOME afterwards is sent to
    // a deleted folder.
    ~ScopedTemporaryHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

private:
    juce::String previous;
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("pelmoro-bench-home", {}, false) };
};

// home is declared before editor, so members are destroyed in reverse: the MainComponent is gone
// before HOME is restored and the folder deleted, and any files it writes on the way out land in
// the temporary folder.
struct Editor
{
    Editor()
    {
        editor = std::make_unique<MainComponent>();
        // Stopping the timer keeps timer callbacks from changing what gets painted between
        // iterations.
        editor->stopTimer();
        editor->dataModel.loadFactoryData();
        // The kit table re-reads its rows after the factory data is loaded, so the first timed
        // paint draws the filled table rather than an empty one.
        editor->tlbKits.updateContent();
    }

    ScopedTemporaryHome home;
    std::unique_ptr<MainComponent> editor;
};

// A rounded dark grey fill with 16 px corners, drawn where each strip of the editor sits.
class Panel : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colours::darkgrey);
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 16.0f);
    }
};

class PlainTableModel : public juce::TableListBoxModel
{
public:
    int getNumRows() override { return 1024; }

    void paintRowBackground (juce::Graphics& g, int, int, int, bool selected) override
    {
        g.fillAll (selected ? juce::Colours::orange : juce::Colours::lightgrey);
    }

    void paintCell (juce::Graphics& g, int row, int column, int width, int height, bool) override
    {
        g.setColour (juce::Colours::black);
        // The cell text varies with position: row 20, column 13 gives 260 % 256 = 4.
        g.drawText (juce::String (row * column % 256), 2, 0, width - 4, height, juce::Justification::centred, true);
    }
};

// The plain tree, laid out after a built editor.
class PlainTree : public juce::Component
{
public:
    // The editor must already be built and laid out: only its size and its children's bounds are
    // copied here, and the editor is not referenced afterwards.
    explicit PlainTree (MainComponent& editor)
    {
        setLookAndFeel (&lookAndFeel);
        setSize (editor.getWidth(), editor.getHeight());

        // Only direct children that are strips get a panel, at the same bounds.
        for (auto* child : editor.getChildren())
            if (dynamic_cast<StripComponent*> (child) != nullptr)
                addPanel (child->getBounds());
        // The two LFO strips sit inside lfosStrip, so their bounds are converted from its
        // coordinate space into this component's.
        for (auto* sub : { &editor.lfo1Strip, &editor.lfo2Strip })
            addPanel (getLocalArea (&editor.lfosStrip, sub->getBounds()));

        for (const auto& info : editor.getVoiceControls())
        {
            // The control may be nested in a strip, so its bounds are mapped into the editor's own
            // coordinates.
            const auto area = editor.getLocalArea (info.component->getParentComponent(), info.component->getBounds());
            auto* slider = sliders.add (new juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxAbove));
            slider->setTextBoxStyle (juce::Slider::TextBoxAbove, false, 50, 19);
            slider->setRange (0.0, 255.0, 1.0);
            slider->setValue (100.0, juce::dontSendNotification);
            // The slider takes the area minus its bottom 20 px and the label sits 38 px above the
            // bottom: for an area 100 px tall at y 0, the slider covers 0 to 80 and the label 62
            // to 80.
            slider->setBounds (area.withHeight (area.getHeight() - 20));
            addAndMakeVisible (slider);

            auto* label = labels.add (new juce::Label ({}, info.caption));
            label->setJustificationType (juce::Justification::centred);
            label->setBounds (area.getX(), area.getBottom() - 38, area.getWidth(), 18);
            addAndMakeVisible (label);
        }

        table.setModel (&model);
        auto& header = table.getHeader();
        // Thirteen columns, column 3 at 74 px and the rest at 30, give a header 434 px wide.
        for (int id = 1; id <= 13; ++id)
            header.addColumn (juce::String (id), id, id == 3 ? 74 : 30);
        table.setBounds (editor.tlbKits.getBounds());
        addAndMakeVisible (table);
    }

    // The look-and-feel member is destroyed after this body runs, so the pointer to it is cleared
    // first.
    ~PlainTree() override { setLookAndFeel (nullptr); }

private:
    void addPanel (juce::Rectangle<int> area)
    {
        auto* panel = panels.add (new Panel());
        panel->setBounds (area);
        addAndMakeVisible (panel);
    }

    juce::LookAndFeel_V4 lookAndFeel;
    juce::OwnedArray<Panel> panels;
    juce::OwnedArray<juce::Slider> sliders;
    juce::OwnedArray<juce::Label> labels;
    PlainTableModel model;
    // Declared after model, so the table is destroyed before the model it points at.
    juce::TableListBox table;
};

void paintRepeatedly (benchmark::State& state, juce::Component& root)
{
    // The argument is a percentage: 200 gives a scale of 2.0 and an image twice the component's
    // width and height.
    const auto scale = static_cast<float> (state.range (0)) / 100.0f;
    juce::Image image (juce::Image::ARGB, juce::roundToInt (root.getWidth() * scale),
                       juce::roundToInt (root.getHeight() * scale), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        // A fresh Graphics each iteration keeps the scale transform from piling up, and fillAll
        // paints over the previous frame.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (juce::Colours::lightgrey);
        root.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

// Built per benchmark (outside the timed loop) and gone before the
// framework shuts down.
void BM_EditorPaint (benchmark::State& state)
{
    Editor editor;
    paintRepeatedly (state, *editor.editor);
}

void BM_PlainTreePaint (benchmark::State& state)
{
    Editor editor;
    // The plain tree copies the editor's layout, so both are painted at the same size and
    // positions.
    PlainTree plain (*editor.editor);
    paintRepeatedly (state, plain);
}
} // namespace

// Each benchmark runs twice, at 100 % and at 200 %.
BENCHMARK (BM_PlainTreePaint)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorPaint)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);
