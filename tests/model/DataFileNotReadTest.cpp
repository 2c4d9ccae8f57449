// A data file that is there but is not read at all: the start says what is
// wrong with it, every store says why it writes nothing, and nothing is ever
// written over it or into it.

#include "AsNormalUser.h"
#include "DataModelFixture.h"

#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dataModelTest;

namespace
{
struct NotReadFile
{
    const char* what;
    void (*make) (const juce::File& dataFile);
    const char* problem; // as the start and every store word it
};

void PrintTo (const NotReadFile& file, std::ostream* out)
{
    *out << file.what;
}

std::string path (const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

const NotReadFile notReadFiles[] {
    { "folder",
      [] (const juce::File& dataFile) {
          ASSERT_TRUE (dataFile.createDirectory());
          ASSERT_TRUE (dataFile.getChildFile ("notes.txt").replaceWithText ("mine"));
      },
      "is a folder, not a file." },
    { "tooLarge",
      [] (const juce::File& dataFile) {
          // Sparse: one byte more than the limit takes no room on disk.
          ASSERT_TRUE (dataFile.replaceWithText ("<dozuzozizid/>"));
          ASSERT_EQ (::truncate (path (dataFile).c_str(), DataModel::maxDataFileBytes + 1), 0);
      },
      "is larger than 65536 KiB." },
    { "fifo", [] (const juce::File& dataFile) { ASSERT_EQ (::mkfifo (path (dataFile).c_str(), 0644), 0); },
      "is not a regular file." },
    { "noPermission",
      [] (const juce::File& dataFile) {
          ASSERT_TRUE (dataFile.replaceWithText ("<dozuzozizid><kits/></dozuzozizid>"));
          ASSERT_EQ (::chmod (path (dataFile).c_str(), 0000), 0);
      },
      "cannot be read: there is no permission to read it." },
};

// What lies at the path, without following a link, and what a folder holds.
struct Snapshot
{
    mode_t mode = 0;
    off_t size = 0;
    timespec modified {};
    juce::StringArray folderEntries;
};

Snapshot snapshotOf (const juce::File& file)
{
    Snapshot snapshot;
    struct stat info {};
    if (::lstat (path (file).c_str(), &info) == 0)
    {
        snapshot.mode = info.st_mode;
        snapshot.size = S_ISDIR (info.st_mode) ? 0 : info.st_size;
        snapshot.modified = info.st_mtim;
    }

    for (const auto& child : juce::RangedDirectoryIterator (file.getParentDirectory(), true, "*",
                                                          juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
        snapshot.folderEntries.add (child.getFile().getRelativePathFrom (file.getParentDirectory()));
    snapshot.folderEntries.sort (false);
    return snapshot;
}

void expectUnchanged (const Snapshot& before, const Snapshot& after)
{
    EXPECT_EQ (after.mode, before.mode);
    EXPECT_EQ (after.size, before.size);
    EXPECT_EQ (after.modified.tv_sec, before.modified.tv_sec);
    EXPECT_EQ (after.modified.tv_nsec, before.modified.tv_nsec);
    EXPECT_EQ (after.folderEntries, before.folderEntries) << "nothing made beside it or in it";
}

class DataFileNotRead : public DataFileTest, public ::testing::WithParamInterface<NotReadFile>
{
protected:
    void TearDown() override
    {
        ::chmod (path (dataFile).c_str(), 0644);
        DataFileTest::TearDown();
    }
};
} // namespace

TEST_P (DataFileNotRead, TheStartNamesTheProblemAndNoStoreTouchesIt)
{
    ASSERT_TRUE (folder.createDirectory());
    GetParam().make (dataFile);
    const juce::String problem (GetParam().problem);
    const auto before = snapshotOf (dataFile);

    const testSupport::Deadline deadline (10000, "loading and storing the data file");
    {
        DataModel::LoadResult result;
        auto model = start (&result);

        ASSERT_EQ (result.warnings.size(), 1u) << "told once";
        EXPECT_EQ (result.warnings[0].title, "Error");
        EXPECT_EQ (result.warnings[0].text, DataModel::notReadWarning (dataFile, problem));
        EXPECT_TRUE (result.warnings[0].text.contains ("The data file " + problem)) << result.warnings[0].text;
        EXPECT_TRUE (result.warnings[0].text.contains (dataFile.getFullPathName()));
        EXPECT_FALSE (result.warnings[0].text.contains ("xml data invalid"));
        EXPECT_FALSE (result.firstRunPromptDue) << "no import is offered into a library that is never written";
        EXPECT_EQ (model->kitList.size(), (size_t) DataModel::numUserKits) << "defaults stand in";

        for (int store = 0; store < 2; ++store)
        {
            model->kitList[0]->name = "Store" + juce::String (store);
            model->kitList[0]->save();
            EXPECT_FALSE (model->saveToFile());
            EXPECT_EQ (model->lastSaveProblem, DataModel::notWrittenOverProblem (problem));
            EXPECT_TRUE (model->lastSaveProblem.startsWith ("The data file " + problem)) << model->lastSaveProblem;
            EXPECT_FALSE (model->lastSaveProblem.contains ("No copy")) << model->lastSaveProblem;
        }
    }

    expectUnchanged (before, snapshotOf (dataFile));
    if (dataFile.isDirectory())
        EXPECT_EQ (dataFile.getChildFile ("notes.txt").loadFileAsString(), "mine");
}

INSTANTIATE_TEST_SUITE_P (Files, DataFileNotRead, ::testing::ValuesIn (notReadFiles),
                          [] (const auto& info) { return std::string (info.param.what); });

namespace
{
// Runs the check in a forked child as a normal user (nobody, when this
// process is root: root may read anything); returns its exit code, or -1
// when the child could not become that user.
int exitCodeAsNormalUser (const std::function<int()>& check)
{
    const auto pid = ::fork();
    if (pid == 0)
    {
        if (testSupport::runningAsRoot() && ! testSupport::becomeUser (testSupport::nobodyUser, testSupport::nobodyGroup))
            ::_exit (255);
        ::_exit (check());
    }

    const testSupport::Deadline deadline (30000, "the data file check as a normal user");
    int status = 0;
    ::waitpid (pid, &status, 0);
    if (! WIFEXITED (status) || WEXITSTATUS (status) == 255)
        return -1;
    return WEXITSTATUS (status);
}
} // namespace

// Its owner could write it, so only the reader's refusal keeps it whole.
TEST (DataFileWithoutReadPermission, ItsOwnerNeverWritesOverIt)
{
    const auto base = testSupport::makeFolderEveryoneReaches ("datafile");
    ASSERT_TRUE (base.isDirectory());
    const auto dataFolder = base.getChildFile ("Pelmoro");
    const auto dataFile = dataFolder.getChildFile ("Pelmoro_Data.xml");
    ASSERT_TRUE (dataFolder.createDirectory());
    ASSERT_TRUE (dataFile.replaceWithText ("<dozuzozizid><kits/></dozuzozizid>"));
    ASSERT_EQ (::chmod (path (dataFile).c_str(), 0200), 0);
    if (testSupport::runningAsRoot())
    {
        ASSERT_TRUE (testSupport::giveToNormalUser (dataFolder));
        ASSERT_TRUE (testSupport::giveToNormalUser (dataFile));
    }
    const auto before = snapshotOf (dataFile);

    enum Fault { noWarning = 1, wrongWarning = 2, importOffered = 4, written = 8, wrongProblem = 16 };
    const auto faults = exitCodeAsNormalUser ([&]() -> int {
        DataModel model (dataFile);
        const auto result = model.loadDataFile();
        int found = 0;
        if (result.warnings.size() != 1)
            return noWarning;
        if (result.warnings[0].text != DataModel::noPermissionWarning (dataFile))
            found |= wrongWarning;
        if (result.firstRunPromptDue)
            found |= importOffered;
        model.kitList[0]->name = "Stored";
        model.kitList[0]->save();
        if (model.saveToFile())
            found |= written;
        if (! model.lastSaveProblem.startsWith ("The data file cannot be read: there is no permission to read it."))
            found |= wrongProblem;
        return found;
    });

    if (faults < 0)
    {
        base.deleteRecursively();
        GTEST_SKIP() << "a process could not become the normal user 65534";
    }

    EXPECT_EQ (faults, 0) << "1 no warning, 2 another warning, 4 import offered, 8 written, 16 store names another problem";
    expectUnchanged (before, snapshotOf (dataFile));
    ::chmod (path (dataFile).c_str(), 0644);
    EXPECT_EQ (dataFile.loadFileAsString(), "<dozuzozizid><kits/></dozuzozizid>");
    base.deleteRecursively();
}
