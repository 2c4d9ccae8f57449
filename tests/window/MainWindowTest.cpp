/*
 * Opens the bare main window and checks that it reaches the desktop with a peer and with content
 * at MainComponent's design size. It then destroys the window and checks that no component is left
 * on the desktop.
 */
#include "app/MainWindow.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST (MainWindow, OpensAtTheDesignSizeAndCloses)
{
    auto window = std::make_unique<PelmoroApplication::MainWindow> ("Pelmoro");
    window->setVisible (true);

    ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return window->isOnDesktop() && window->isShowing(); }));
    EXPECT_EQ (window->getName(), "Pelmoro");
    ASSERT_NE (window->getContentComponent(), nullptr);
    EXPECT_EQ (window->getContentComponent()->getWidth(), MainComponent::designWidth);
    EXPECT_EQ (window->getContentComponent()->getHeight(), MainComponent::designHeight);
    ASSERT_NE (window->getPeer(), nullptr);

    // The window is destroyed first, and the 50 ms pump lets the desktop drop it before the count.
    window = nullptr;
    testSupport::pumpMessagesFor (50);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
}
