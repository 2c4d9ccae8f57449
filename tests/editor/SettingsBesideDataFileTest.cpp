#include "editor/SettingsFile.h"
#include "model/AppDataDir.h"
#include "model/DataModel.h"
#include "model/ReachablePath.h"
#include "ScopedHome.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

// The settings file lies beside the data file whatever bytes the folder's
// path holds: a HOME whose name is not UTF-8 (made on a system with another
// encoding) still gets its settings and its library saved and read back.

namespace
{
bool isRegularFileAt (const std::string& path)
{
    struct stat info {};
    return ::stat (path.c_str(), &info) == 0 && S_ISREG (info.st_mode);
}
} // namespace

TEST (SettingsBesideTheDataFile, InAHomeWhosePathIsNotUtf8)
{
    const auto base = testSupport::temporaryHome().getFullPathName().toStdString();
    const char* homeNames[] { "/caf\xe9", "/\xe9t\xe9", "/x\xff\xfe", "/Ol\xe1 Se\xf1or" };

    for (const auto* name : homeNames)
    {
        SCOPED_TRACE (name + 1);
        const auto home = base + name;
        const auto library = home + "/.config/Application Support/Pelmoro";
        ASSERT_EQ (std::system (("mkdir -p '" + library + "'").c_str()), 0);

        {
            testSupport::ScopedHome scoped (home);
            // Compared as bytes, by the names the system knows them by.
            const auto named = [] (const juce::File& f) { return reachablePath::asNamed (f).getFullPathName().toStdString(); };
            ASSERT_EQ (named (global::getAppDataDir()), library);
            EXPECT_EQ (named (DataModel::defaultDataFile()), library + "/Pelmoro_Data.xml");

            {
                SettingsFile settings;
                EXPECT_EQ (named (settings.getFile()), library + "/Pelmoro.conf");
                EXPECT_EQ (settings.takeNotice(), juce::String()) << "the place can be written";
                settings.setValue ("zoom", 150);
                EXPECT_TRUE (settings.save());
            }

            EXPECT_TRUE (isRegularFileAt (library + "/Pelmoro.conf"));

            SettingsFile reread;
            EXPECT_EQ (reread.getIntValue ("zoom"), 150);
            EXPECT_EQ (reread.takeNotice(), juce::String());

            // The library beside it is stored and read back there too.
            {
                DataModel stored;
                stored.loadFromFile();
                stored.kitList[0]->name = "Stored";
                stored.kitList[0]->save();
                EXPECT_TRUE (stored.saveToFile()) << stored.lastSaveProblem;
            }
            EXPECT_TRUE (isRegularFileAt (library + "/Pelmoro_Data.xml"));
            DataModel reloaded;
            reloaded.loadFromFile();
            EXPECT_EQ (reloaded.kitList[0]->name, "Stored");
        }

        ASSERT_EQ (std::system (("rm -rf '" + home + "'").c_str()), 0);
    }
}
