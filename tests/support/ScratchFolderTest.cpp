#include "ScratchFolderTest.h"

#include "TestSupport.h"

namespace testSupport
{
ScratchFolderTest::ScratchFolderTest (const char* folderName)
    : folder (temporaryHome().getChildFile (folderName))
{
}

void ScratchFolderTest::SetUp()
{
    // Whatever an earlier run left there goes first.
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory()) << folder.getFullPathName();
}

void ScratchFolderTest::TearDown()
{
    folder.deleteRecursively();
}
} // namespace testSupport
