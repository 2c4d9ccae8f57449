#include "editor/MainComponent.h"

#include "editor/ControlRanges.h"

#include "model/DumpReader.h"
#include "model/RegularFile.h"

#include <algorithm>

// The machine's dump import: the whole user library from one file.

namespace
{
const juce::String lengthError ("Dump file length is incorrect, it must be 65478 bytes (firmware version 1.15)... import aborted.");
const juce::String headerError ("No valid header found in dump file... import aborted.");

bool anythingPending (MainComponent& editor)
{
    return (editor.currentKit != nullptr && editor.currentKit->isDirty()) || editor.checkInstrumentsDirty();
}

void chooseDumpFile (MainComponent& editor)
{
    EditorFileRequest request;
    request.title = "Select dump file";
    request.pattern = "*.syx";

    editor.getUi().chooseFile (request, [safeEditor = juce::Component::SafePointer<MainComponent> (&editor)] (const juce::File& file)
    {
        if (safeEditor != nullptr)
            safeEditor->readDumpFile (file);
    });
}

// Each parameter's range is the range of the control that shows it, so a
// dump can put nothing into the library that the strips cannot show.
sysexDump::ValueRanges dumpRanges (MainComponent& editor)
{
    const auto controls = controlRangesOf (editor);
    sysexDump::ValueRanges ranges {};

    for (std::size_t voice = 0; voice < ranges.size(); ++voice)
        for (std::size_t p = 0; p < ranges[voice].size(); ++p)
            ranges[voice][p] = { (std::uint8_t) controls[voice][p].minimum, (std::uint8_t) controls[voice][p].maximum };

    return ranges;
}

// The library was just replaced: whatever was pending refers to data that is
// gone. The user agreed to overwrite it, so it is dropped without a question.
void dropPendingState (MainComponent& editor)
{
    for (auto* strip : editor.voiceStrips())
    {
        auto* edited = strip->editedInstrument;
        strip->hasPendingChanges = false;

        if (edited == nullptr || ! edited->tree.isValid() || edited->readOnly || strip->variations == nullptr
            || edited->variation >= strip->variations->size())
            continue;

        // The strip's variation now holds the imported values, stored.
        editor.updateInstrumentStrip ((*strip->variations)[edited->variation].get(), false);
    }

    if (editor.currentKit != nullptr)
        editor.currentKit->loadFromTree();
}
} // namespace

void MainComponent::importDump()
{
    if (anythingPending (*this))
        confirmDumpImport();
    else
        chooseDumpFile (*this);
}

void MainComponent::confirmDumpImport()
{
    EditorQuestion question { juce::MessageBoxIconType::QuestionIcon, "Confirmation",
                              "All current instruments and kit data will be overwritten. Are you sure ?",
                              { "OK", "Cancel" } };

    ui->ask (question, [safeThis = SafePointer<MainComponent> (this)] (int answer)
    {
        if (safeThis != nullptr && answer == 1)
            chooseDumpFile (*safeThis);
    });
}

bool MainComponent::readDumpFile (const juce::File& file)
{
    // Cancelled, gone or empty: nothing to say. Only a regular file is read,
    // and no more of it than a dump holds (and one byte).
    if (file.getFullPathName().isEmpty())
        return false;

    const auto contents = regularFile::read (file, (juce::int64) sysexDump::fileSize);
    const auto& data = contents.bytes;

    if (contents.status == regularFile::Status::missing
        || (contents.status == regularFile::Status::read && data.getSize() == 0))
        return false;

    // What is not a readable file of the dump's size gives no dump either.
    if (contents.status != regularFile::Status::read || data.getSize() != sysexDump::fileSize)
    {
        ui->inform (juce::MessageBoxIconType::WarningIcon, "Error", lengthError);
        return false;
    }

    const auto* bytes = static_cast<const std::uint8_t*> (data.getData());

    if (const auto check = sysexDump::check (bytes, data.getSize()); check != sysexDump::Check::valid)
    {
        ui->inform (juce::MessageBoxIconType::WarningIcon, "Error",
                    check == sysexDump::Check::wrongLength ? lengthError : headerError);
        return false;
    }

    sysexDump::apply (bytes, dataModel, dumpRanges (*this));
    dropPendingState (*this);

    const bool written = saveToFile();

    if (! kitList.empty())
        setKit (kitList.front().get());

    tlbKits.repaint();

    // A failed write has been reported by saveToFile; the imported data stays
    // in memory and goes out with the next write.
    if (written)
        ui->inform (juce::MessageBoxIconType::InfoIcon, "Import sysex dump file", "Done!");

    return written;
}
