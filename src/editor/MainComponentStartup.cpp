#include "editor/MainComponent.h"

#include "model/AtomicFile.h"

#include <utility>

// Start-up loading of the library.

void MainComponent::loadFromFile()
{
    // Leftovers of stores that were cut short (a crash, a power cut) are
    // ours alone and of no use: a store that happened renamed its file.
    atomicFile::removeStaleTemporaries ({ dataFile, midiControl->midimapFile, settingsFile.getFile() },
                                        juce::RelativeTime::minutes (1));

    if (midiControl->readNotice.isNotEmpty())
        ui->inform (juce::MessageBoxIconType::WarningIcon, "Error", std::exchange (midiControl->readNotice, {}));

    auto showWarnings = [this] (const DataModel::LoadResult& result) {
        for (const auto& warning : result.warnings)
            ui->inform (juce::MessageBoxIconType::WarningIcon, warning.title, warning.text);
    };

    const auto library = dataModel.loadDataFile();
    showWarnings (library);

    // Kits the file had no element for sit on bare default nodes; their
    // defaults go into those nodes, so that reverting such a kit finds its
    // name and variations there.
    for (int i = 0; i < DataModel::numUserKits && i < (int) kitList.size(); ++i)
        if (auto& kit = *kitList[(size_t) i]; ! kit.tree.hasProperty (kits::propIDs::name))
            kit.setValueTree (kit.tree);

    if (library.firstRunPromptDue)
    {
        EditorQuestion question;
        question.title = "First run - sysex dump import";
        question.message = "No valid data file found.\n\n"
                           "It is highly recommended to initialize Pelmoro with a sysex dump import before using it for the first time.\n\n"
                           "Do you want to import a sysex dump file now ?";
        question.buttons = { "Yes", "No" };

        ui->ask (question, [safeThis = juce::Component::SafePointer<MainComponent> (this)] (int answer) {
            if (answer != 1)
                return;

            // Lets the box close before the file chooser opens.
            juce::Timer::callAfterDelay (50, [safeThis] {
                if (auto* self = safeThis.getComponent())
                    self->importDump();
            });
        });
    }

    showWarnings (dataModel.loadFactoryData());
    tlbKits.updateContent();

    const int bank = settingsFile.getIntValue (ConfigPropertyNames::selectedKitBank, 0) & 0xFF;
    const int kitNo = settingsFile.getIntValue (ConfigPropertyNames::selectedKitNo, 0) & 0xFF;
    auto* kit = dataModel.getKit (bank * kits::kitsPerBank + kitNo);
    setKit (kit != nullptr ? kit : dataModel.getKit (0));
}

void MainComponent::loadInstrData (juce::ValueTree& instrumentsNode, const juce::Identifier& groupName,
                                   instruments::VariationList& variations)
{
    DataModel::loadInstrData (instrumentsNode, groupName, variations);
}
