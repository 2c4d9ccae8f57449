#include "model/DataModel.h"

#include "model/AppDataDir.h"
#include "model/AtomicFile.h"
#include "model/FileBackup.h"
#include "model/ReachablePath.h"
#include "model/RegularFile.h"
#include "model/SafeXml.h"

#include <PelmoroBinaryData.h>

#include <algorithm>

const juce::String DataModel::warningTitle { "Error" };
const juce::String DataModel::invalidDataFileWarning { "xml data invalid - loading defaults" };
const juce::String DataModel::factoryInstrumentsWarning { "Error reading ROM instruments data" };
const juce::String DataModel::factoryKitsWarning { "Error reading ROM kits data" };

juce::String DataModel::noPermissionWarning (const juce::File& file)
{
    return notReadWarning (file, regularFile::describe (regularFile::Status::noPermission, maxDataFileBytes));
}

juce::String DataModel::notReadWarning (const juce::File& file, const juce::String& notRead)
{
    return "The data file " + notRead + "\n" + reachablePath::shownName (file)
           + "\n\nPelmoro shows default values and leaves the file as it is; nothing you store is written to it.";
}

juce::String DataModel::notWrittenOverProblem (const juce::String& notRead)
{
    return "The data file " + notRead + " It was not read at start-up, so Pelmoro leaves it as it is.";
}

namespace
{
const juce::String dataFileName { "Pelmoro_Data.xml" };

juce::ValueTree childOrNew (juce::ValueTree& parent, const juce::Identifier& name)
{
    auto child = parent.getChildWithName (name);

    if (! child.isValid())
    {
        child = juce::ValueTree (name);
        parent.appendChild (child, nullptr);
    }

    return child;
}

// Why a data file that is there was not read, as regularFile::describe
// words it; a folder is named as such.
juce::String whyNotRead (const juce::File& file, regularFile::Status status)
{
    if (status == regularFile::Status::notRegular && file.isDirectory())
        return "is a folder, not a file.";

    return regularFile::describe (status, DataModel::maxDataFileBytes);
}

// The text made of these bytes gives back every one of them when written:
// it does not end before them, and they are UTF-8 (another encoding would
// be written back as UTF-8).
bool textHoldsEveryByte (const juce::MemoryBlock& bytes)
{
    return ! regularFile::textEndsBeforeTheBytes (bytes) && regularFile::isWellFormedUtf8 (bytes);
}
} // namespace

//==============================================================================
const std::array<DataModel::VoiceGroup, DataModel::numVoices>& DataModel::voiceGroups()
{
    static const std::array<VoiceGroup, numVoices> groups { {
        { dataNodeIDs::kicks, dataNodeIDs::kick },
        { dataNodeIDs::snares, dataNodeIDs::snare },
        { dataNodeIDs::tomsLo, dataNodeIDs::tomLo },
        { dataNodeIDs::tomsHi, dataNodeIDs::tomHi },
        { dataNodeIDs::hiHats, dataNodeIDs::hiHat },
        { dataNodeIDs::claps, dataNodeIDs::clap },
        { dataNodeIDs::rimshots, dataNodeIDs::rimshot },
        { dataNodeIDs::crashes, dataNodeIDs::crash },
        { dataNodeIDs::rides, dataNodeIDs::ride },
        { dataNodeIDs::lfos, dataNodeIDs::lfo },
    } };
    return groups;
}

juce::File DataModel::defaultDataFile()
{
    return global::getAppDataDir().getChildFile (dataFileName);
}

DataModel::DataModel() : DataModel (defaultDataFile())
{
}

DataModel::DataModel (const juce::File& fileToUse) : dataFile (fileToUse)
{
    // Whether this works shows at the first write, which reports it.
    if (! dataFile.exists())
        atomicFile::createEmptyIfMissing (dataFile);

    fillVariations (userVariations, numUserVariations, false);
    fillVariations (romVariations, numFactoryVariations, true);

    const auto userLists = listPointers (userVariations);
    kitList.reserve ((size_t) (numUserKits + numFactoryKits));

    for (int bank = 0; bank < numUserKits / kits::kitsPerBank; ++bank)
        for (int kitNo = 0; kitNo < kits::kitsPerBank; ++kitNo)
            kitList.push_back (std::make_unique<kits::Kit> ((std::uint8_t) bank, (std::uint8_t) kitNo, false, userLists));
}

void DataModel::fillVariations (std::array<instruments::VariationList, numVoices>& lists, int count, bool readOnly)
{
    const auto& groups = voiceGroups();

    for (size_t voice = 0; voice < lists.size(); ++voice)
    {
        lists[voice].reserve ((size_t) count);

        for (int v = 0; v < count; ++v)
            lists[voice].push_back (instruments::makeVariation (groups[voice].itemName, (std::uint8_t) v, readOnly));
    }
}

kits::Kit::VariationLists DataModel::listPointers (std::array<instruments::VariationList, numVoices>& lists)
{
    kits::Kit::VariationLists pointers {};

    for (size_t voice = 0; voice < lists.size(); ++voice)
        pointers[voice] = &lists[voice];

    return pointers;
}

kits::Kit* DataModel::getKit (int kitIndex) const noexcept
{
    if (kitIndex < 0 || kitIndex >= (int) kitList.size())
        return nullptr;

    return kitList[(size_t) kitIndex].get();
}

//==============================================================================
DataModel::LoadResult DataModel::loadFromFile()
{
    auto result = loadDataFile();
    const auto factory = loadFactoryData();

    result.warnings.insert (result.warnings.end(), factory.warnings.begin(), factory.warnings.end());
    return result;
}

DataModel::LoadResult DataModel::loadDataFile()
{
    LoadResult result;

    // Every object is bound once; binding again would move nodes between trees.
    if (dataLoaded)
        return result;

    dataLoaded = true;

    const auto library = readLibrary (dataFile);

    // Defaults replace a file that holds something else only after a copy
    // of it is kept (see saveToFile): a hand-edited library with one typo
    // must not be lost.
    if (library.unreadable)
        result.warnings.push_back ({ warningTitle, invalidDataFileWarning });

    if (library.notRead.isNotEmpty())
        result.warnings.push_back ({ warningTitle, notReadWarning (dataFile, library.notRead) });

    fileLeftAlone = library.notRead;

    keepCopyBeforeWrite = library.keepCopyBeforeWrite;
    dataTree = library.tree;

    bindVoiceGroups (dataTree, userVariations);
    const bool fullSetOfKits = bindUserKits (dataTree, kitList);

    // An import would go into a library that can never be written.
    result.firstRunPromptDue = ! fullSetOfKits && fileLeftAlone.isEmpty();
    return result;
}

DataModel::LibraryDocument DataModel::readLibrary (const juce::File& file)
{
    LibraryDocument library;
    library.tree = juce::ValueTree (dataNodeIDs::root);

    const auto contents = regularFile::read (file, maxDataFileBytes);

    if (contents.status == regularFile::Status::missing)
        return library;

    // Its content may be fine, or it is no file at all: the user is told
    // why it is not used, and nothing is ever written over or into it.
    if (contents.status != regularFile::Status::read)
    {
        library.notRead = whyNotRead (file, contents.status);
        return library;
    }

    const bool fileHasContent = contents.bytes.getSize() > 0;
    const auto document = safeXml::parse (regularFile::toText (contents.bytes));

    // The root's name is compared exactly: a file with another root would
    // otherwise be bound and written back under the wrong name.
    if (document.root != nullptr && document.root->getTagName() == dataNodeIDs::root.toString())
    {
        // Comments, text, anything after the root (behind a NUL too),
        // repeated attributes, another encoding and whatever the parser had
        // to guess at would be lost or changed by the next write.
        library.keepCopyBeforeWrite = document.lossy || ! textHoldsEveryByte (contents.bytes);

        // The whole tree goes back into the file at the next store, values
        // this program does not know too: one the store would make
        // unreadable is mended now, and the file as it was is kept.
        if (safeXml::makeValuesReadBackWhenWritten (*document.root))
            library.keepCopyBeforeWrite = true;

        library.tree = juce::ValueTree::fromXml (*document.root);
    }
    else
    {
        library.unreadable = fileHasContent;
        library.keepCopyBeforeWrite = fileHasContent;
    }

    return library;
}

void DataModel::bindVoiceGroups (juce::ValueTree& root, std::array<instruments::VariationList, numVoices>& lists)
{
    auto instrumentsNode = childOrNew (root, dataNodeIDs::instruments);
    const auto& groups = voiceGroups();

    for (size_t voice = 0; voice < lists.size(); ++voice)
        loadInstrData (instrumentsNode, groups[voice].groupName, lists[voice]);
}

bool DataModel::bindUserKits (juce::ValueTree& root, const std::vector<std::unique_ptr<kits::Kit>>& kitsToBind)
{
    auto kitsNode = childOrNew (root, dataNodeIDs::kits);
    const int userKits = std::min (numUserKits, (int) kitsToBind.size());
    const int existing = std::min (kitsNode.getNumChildren(), userKits);

    // Kits are bound by position; the ones the file has no element for get
    // their own default nodes after the others, so every kit is found at its
    // own position at the next start.
    for (int i = 0; i < existing; ++i)
        if (auto* kit = kitsToBind[(size_t) i].get())
            kit->setValueTree (kitsNode.getChild (i));

    for (int i = existing; i < userKits; ++i)
        if (auto* kit = kitsToBind[(size_t) i].get())
            kitsNode.appendChild (kit->tree, nullptr);

    return existing == numUserKits;
}

void DataModel::loadInstrData (juce::ValueTree& instrumentsNode,
                               const juce::Identifier& groupName,
                               instruments::VariationList& variations)
{
    auto group = childOrNew (instrumentsNode, groupName);
    const int listSize = (int) variations.size();
    const int bound = std::min (group.getNumChildren(), listSize);

    // Items are bound by position, whatever their name or "var".
    for (int j = 0; j < bound; ++j)
    {
        auto* variation = variations[(size_t) j].get();

        if (variation == nullptr)
            continue;

        auto child = group.getChild (j);

        if (static_cast<juce::int64> (child.getProperty (instruments::propIDs::variation)) != variation->variation)
            child.setProperty (instruments::propIDs::variation, (int) variation->variation, nullptr);

        variation->tree = child;
        variation->load (nullptr);
    }

    // Variations without an item put their own node into the group, so what
    // is stored into them reaches the file.
    for (int j = bound; j < listSize; ++j)
    {
        auto* variation = variations[(size_t) j].get();

        if (variation == nullptr)
            continue;

        group.appendChild (variation->tree, nullptr);
        variation->save (nullptr);
    }
}

//==============================================================================
DataModel::LoadResult DataModel::loadFactoryData()
{
    return loadFactoryData (juce::String::createStringFromData (PelmoroBinaryData::romData_xml,
                                                                PelmoroBinaryData::romData_xmlSize));
}

DataModel::LoadResult DataModel::loadFactoryData (const juce::String& factoryDocumentText)
{
    LoadResult result;

    if (factoryLoaded)
        return result;

    factoryLoaded = true;

    if (const auto document = safeXml::parse (factoryDocumentText); document.root != nullptr)
        factoryTree = juce::ValueTree::fromXml (*document.root);

    auto instrumentsNode = factoryTree.getChildWithName (dataNodeIDs::instruments);

    if (instrumentsNode.isValid())
    {
        const auto& groups = voiceGroups();

        for (size_t voice = 0; voice < romVariations.size(); ++voice)
            loadInstrData (instrumentsNode, groups[voice].groupName, romVariations[voice]);
    }
    else
    {
        result.warnings.push_back ({ warningTitle, factoryInstrumentsWarning });
    }

    const auto kitsNode = factoryTree.getChildWithName (dataNodeIDs::kits);

    if (kitsNode.isValid())
    {
        const auto factoryLists = listPointers (romVariations);

        for (int m = 0; m < numFactoryKits; ++m)
        {
            auto kit = std::make_unique<kits::Kit> (kits::factoryBank, (std::uint8_t) m, true, factoryLists);
            kit->setValueTree (kitsNode.getChild (m)); // invalid past the last element: an empty kit
            kitList.push_back (std::move (kit));
        }
    }
    else
    {
        result.warnings.push_back ({ warningTitle, factoryKitsWarning });
    }

    return result;
}

//==============================================================================
bool DataModel::saveToFile()
{
    lastSaveProblem = {};

    if (! dataTree.isValid())
        return false;

    if (fileLeftAlone.isNotEmpty())
    {
        lastSaveProblem = notWrittenOverProblem (fileLeftAlone);
        return false;
    }

    if (keepCopyBeforeWrite)
    {
        // Without a copy of the unreadable file, rather keep the library in
        // memory only than overwrite it. A file that has gone needs no copy.
        if (dataFile.exists() && ! fileBackup::keepCopyOf (dataFile))
        {
            lastSaveProblem = "No copy of the file as it was could be kept beside it, so Pelmoro does not write over it.";
            return false;
        }

        keepCopyBeforeWrite = false;
    }

    const auto xml = dataTree.createXml();

    if (xml == nullptr)
        return false;

    dataFile.getParentDirectory().createDirectory();
    const auto written = atomicFile::writeXml (dataFile, *xml);
    lastSaveProblem = written.problem;
    return written.written;
}
