// A data file whose library reads fine but whose bytes the program's text
// does not hold whole: the next write would drop or change the rest, so the
// file is copied first, byte for byte.

#include "DataModelFixture.h"

#include <string>

using namespace dataModelTest;

namespace
{
struct NotWholeFile
{
    const char* what;
    std::string bytes;
};

void PrintTo (const NotWholeFile& file, std::ostream* out)
{
    *out << file.what;
}

const std::string library = "<dozuzozizid><kits><kit name=\"Mine\"/></kits></dozuzozizid>";

// Little-endian, as a Windows editor saves "Unicode".
std::string utf16WithByteOrderMark (const std::string& ascii)
{
    std::string bytes = "\xff\xfe";
    for (const char c : ascii)
        bytes += { c, '\0' };
    return bytes;
}

class DataFileNotReadWhole : public DataFileTest, public ::testing::WithParamInterface<NotWholeFile>
{
};
} // namespace

TEST_P (DataFileNotReadWhole, LoadsTheLibraryAndKeepsTheWholeFileBeforeTheFirstWrite)
{
    folder.createDirectory();
    const auto& bytes = GetParam().bytes;
    ASSERT_TRUE (dataFile.replaceWithData (bytes.data(), bytes.size()));

    // An earlier copy stays as it is; this one gets the next number.
    const auto earlierCopy = folder.getChildFile ("Pelmoro_Data.xml.bak");
    ASSERT_TRUE (earlierCopy.replaceWithText ("an earlier copy"));

    DataModel::LoadResult result;
    auto model = start (&result);
    EXPECT_TRUE (result.warnings.empty());
    EXPECT_EQ (model->kitList[0]->name, "Mine");

    ASSERT_TRUE (model->saveToFile());

    const auto copy = folder.getChildFile ("Pelmoro_Data.xml.bak2");
    ASSERT_TRUE (copy.existsAsFile());
    const auto copied = bytesOf (copy);
    EXPECT_EQ (std::string (static_cast<const char*> (copied.getData()), copied.getSize()), bytes);
    EXPECT_EQ (earlierCopy.loadFileAsString(), "an earlier copy");

    // The written library needs no further copy.
    ASSERT_TRUE (model->saveToFile());
    EXPECT_FALSE (folder.getChildFile ("Pelmoro_Data.xml.bak3").exists());
}

INSTANTIATE_TEST_SUITE_P (
    Files, DataFileNotReadWhole,
    ::testing::Values (
        NotWholeFile { "elementAfterNul", library + std::string (1, '\0') + "<kit name=\"Lost\"/>" },
        NotWholeFile { "secondLibraryAfterNul", library + "\r\n" + std::string (1, '\0') + library },
        NotWholeFile { "notesAfterNul", library + std::string (1, '\0') + "notes on the live set" },
        NotWholeFile { "nulAtTheEnd", library + "\r\n" + std::string (1, '\0') },
        NotWholeFile { "windows1252Name", "<dozuzozizid><kits><kit name=\"Mine\"/><kit name=\"Caf\xe9\"/></kits></dozuzozizid>" },
        NotWholeFile { "utf16", utf16WithByteOrderMark (library) }),
    [] (const auto& info) { return std::string (info.param.what); });
