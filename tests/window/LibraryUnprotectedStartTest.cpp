#include "app/MainWindow.h"
#include "model/AppDataDir.h"
#include "TestSupport.h"
#include "../editor/support/FakeMidiDevices.h"

#include <gtest/gtest.h>

#include <unistd.h>

// A library that no lock can be taken on (here its folder is a link to
// nowhere): the program says once that a second program is not kept out,
// and starts all the same, creating nothing through the link.
TEST (PelmoroApplication, AnUnlockableLibraryIsNamedOnceAndTheProgramGoesOn)
{
    const auto dataFolder = global::getAppDataDir();
    dataFolder.deleteRecursively();
    ASSERT_TRUE (dataFolder.getParentDirectory().createDirectory());
    const auto nowhere = dataFolder.getSiblingFile ("nowhere");
    ASSERT_EQ (::symlink (nowhere.getFullPathName().toRawUTF8(), dataFolder.getFullPathName().toRawUTF8()), 0);

    testSupport::FakeMidiDeviceProvider devices;
    testSupport::ScopedMidiDeviceProvider installed (devices);

    PelmoroApplication app;
    app.initialise ({});
    ASSERT_NE (app.mainWindow, nullptr) << "the program goes on";
    app.mainWindow->getEditor().stopTimer();

    auto* modal = juce::ModalComponentManager::getInstance();
    ASSERT_TRUE (testSupport::pumpMessagesUntil ([modal] { return modal->getNumModalComponents() > 0; }));
    testSupport::pumpMessagesFor (100);

    int notices = 0;
    for (int i = 0; i < modal->getNumModalComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (modal->getModalComponent (i)))
            if (box->getDescription().contains ("not protected against a second Pelmoro"))
            {
                ++notices;
                EXPECT_TRUE (box->getDescription().contains (dataFolder.getFullPathName())) << box->getDescription();
            }
    EXPECT_EQ (notices, 1);

    modal->cancelAllModalComponents();
    app.shutdown();

    // Boxes the start still had on their way are closed too, so the next
    // test starts from an empty desktop.
    EXPECT_TRUE (testSupport::pumpMessagesUntil ([modal]
    {
        modal->cancelAllModalComponents();
        return juce::Desktop::getInstance().getNumComponents() == 0;
    }));

    EXPECT_FALSE (nowhere.exists()) << "nothing is made through the link";
    EXPECT_TRUE (dataFolder.isSymbolicLink());
    dataFolder.deleteFile();
}
