#pragma once

// An editor for a test, built on an empty application data folder (the
// harness sets HOME once per process, so files of earlier tests are removed
// first), with its timer stopped, a fake UI installed and fake MIDI devices.
// The settings the test changes are not left behind for later tests.

#include "editor/MainComponent.h"
#include "model/AppDataDir.h"
#include "FakeEditorUi.h"
#include "FakeMidiDevices.h"

#include <memory>

namespace testSupport
{
inline void emptyAppDataDir()
{
    global::getAppDataDir().deleteRecursively();
}

// Puts the three MIDI bytes back as they were, since loadSettings sets them
// for the whole process.
class MidiBytesGuard
{
public:
    MidiBytesGuard() = default;
    ~MidiBytesGuard()
    {
        config::midiOutChannel = outChannel;
        config::midiInChannel = inChannel;
        config::midiInMap = inMap;
    }

private:
    const std::uint8_t outChannel = config::midiOutChannel, inChannel = config::midiInChannel, inMap = config::midiInMap;
};

class EditorInFreshHome
{
public:
    EditorInFreshHome()
    {
        emptyAppDataDir();
        editor = std::make_unique<MainComponent>();
        editor->stopTimer();
        ui = &FakeEditorUi::installIn (*editor);
    }

    ~EditorInFreshHome()
    {
        editor.reset();
        emptyAppDataDir();
    }

    MidiBytesGuard midiBytes;
    FakeMidiDeviceProvider devices;
    ScopedMidiDeviceProvider installedDevices { devices };
    std::unique_ptr<MainComponent> editor;
    FakeEditorUi* ui = nullptr;
};
} // namespace testSupport
