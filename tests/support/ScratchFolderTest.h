#pragma once

// A fixture for tests that work on real files: an empty folder of the given
// name under the test HOME, made before each test and removed after it.
//
//     class AtomicFileTest : public testSupport::ScratchFolderTest
//     {
//     protected:
//         AtomicFileTest() : ScratchFolderTest ("atomic-file") {}
//     };
//
// A fixture that puts more into SetUp calls this one's first, inside
// ASSERT_NO_FATAL_FAILURE, so it stops when the folder could not be made.

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace testSupport
{
class ScratchFolderTest : public ::testing::Test
{
protected:
    explicit ScratchFolderTest (const char* folderName);

    void SetUp() override;
    void TearDown() override;

    const juce::File folder;
};
} // namespace testSupport
