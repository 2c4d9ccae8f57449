#include "editor/SettingsFile.h"
#include "model/AppDataDir.h"
#include "model/DataModel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

// The settings file lies beside the data file whatever bytes the folder's
// path holds: a HOME whose name is not UTF-8 (made on a system with another
// encoding) still gets its settings saved and read back.

namespace
{
// HOME pointed elsewhere for the scope, as the program would find it.
class ScopedHome
{
public:
    explicit ScopedHome (const std::string& path) : previous (std::getenv ("HOME"))
    {
        setenv ("HOME", path.c_str(), 1);
    }

    ~ScopedHome() { setenv ("HOME", previous.c_str(), 1); }

private:
    const std::string previous;
};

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
            ScopedHome scoped (home);
            // JUCE's path functions mangle such a path, so it is compared as bytes.
            const auto pathOf = [] (const juce::File& f) { return f.getFullPathName().toStdString(); };
            ASSERT_EQ (pathOf (global::getAppDataDir()), library);
            EXPECT_EQ (pathOf (DataModel::defaultDataFile()), library + "/Pelmoro_Data.xml");

            {
                SettingsFile settings;
                EXPECT_EQ (pathOf (settings.getFile()), library + "/Pelmoro.conf");
                EXPECT_EQ (settings.takeNotice(), juce::String()) << "the place can be written";
                settings.setValue ("zoom", 150);
                EXPECT_TRUE (settings.save());
            }

            EXPECT_TRUE (isRegularFileAt (library + "/Pelmoro.conf"));

            SettingsFile reread;
            EXPECT_EQ (reread.getIntValue ("zoom"), 150);
            EXPECT_EQ (reread.takeNotice(), juce::String());
        }

        ASSERT_EQ (std::system (("rm -rf '" + home + "'").c_str()), 0);
    }
}
