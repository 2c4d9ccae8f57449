// The library's data file: whatever the file holds, reading it neither
// crashes nor hangs nor writes, and binding it leaves a library of the
// promised shape, every variation and kit bound clean to its own node, every
// kit name within the name rule. What was read and bound, written back as a
// store writes it, is read again whole, with the same kit names.
//
// The file goes through the loader's own reader and binders. They bind by
// position, so short lists (a few variations a voice, a few kits) try every
// path a full library takes: items bound, items past the list's end left
// alone, missing items and groups made. A full model of 3,560 objects for
// every input ran at a few executions a second, far too slow to fuzz.

#include "FuzzSupport.h"

#include "model/AtomicFile.h"
#include "model/DataModel.h"
#include "model/KitName.h"

namespace
{
constexpr int variationsPerVoice = 6;
constexpr int kitsToBind = 4;

struct ShortLibrary
{
    ShortLibrary()
    {
        DataModel::fillVariations (lists, variationsPerVoice, false);
        for (int k = 0; k < kitsToBind; ++k)
            kitList.push_back (std::make_unique<kits::Kit> (0, static_cast<std::uint8_t> (k), false,
                                                            DataModel::listPointers (lists)));
    }

    std::array<instruments::VariationList, DataModel::numVoices> lists;
    std::vector<std::unique_ptr<kits::Kit>> kitList;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto dir = fuzz::freshAppDataDir();
    const auto file = dir.getChildFile ("Pelmoro_Data.xml");
    file.replaceWithData (data, size); // no bytes: no file

    auto library = DataModel::readLibrary (file);

    // Reading writes nothing.
    juce::MemoryBlock after;
    PELMORO_FUZZ_CHECK (size == 0 || file.loadFileAsData (after));
    PELMORO_FUZZ_CHECK (after.getSize() == size && (size == 0 || std::memcmp (after.getData(), data, size) == 0));
    PELMORO_FUZZ_CHECK (fuzz::listFiles (dir).size() == (size == 0 ? 0u : 1u));

    auto& root = library.tree;
    PELMORO_FUZZ_CHECK (root.hasType (dataNodeIDs::root));
    PELMORO_FUZZ_CHECK (! library.unreadable || (size > 0 && library.keepCopyBeforeWrite));
    PELMORO_FUZZ_CHECK (library.notRead.isEmpty()); // a regular file within the limit is always read

    // Bytes the text cannot hold whole (a NUL, another encoding) are kept in
    // a copy before the first write, whatever the parser made of them.
    const bool holdsNul = size > 0 && std::memchr (data, 0, size) != nullptr;
    PELMORO_FUZZ_CHECK (! (holdsNul || ! utf8::isWellFormed (reinterpret_cast<const char*> (data), size))
                        || size == 0 || library.keepCopyBeforeWrite);

    ShortLibrary objects; // afresh each time, so no input leaves anything for the next
    DataModel::bindVoiceGroups (root, objects.lists);
    const bool fullSetOfKits = DataModel::bindUserKits (root, objects.kitList);
    PELMORO_FUZZ_CHECK (! fullSetOfKits); // a short kit list is never a full set

    const auto instrumentsNode = root.getChildWithName (dataNodeIDs::instruments);
    PELMORO_FUZZ_CHECK (instrumentsNode.isValid());

    for (size_t voice = 0; voice < objects.lists.size(); ++voice)
    {
        const auto group = instrumentsNode.getChildWithName (DataModel::voiceGroups()[voice].groupName);
        PELMORO_FUZZ_CHECK (group.getNumChildren() >= variationsPerVoice);
        for (size_t v = 0; v < objects.lists[voice].size(); ++v)
        {
            const auto& variation = *objects.lists[voice][v];
            PELMORO_FUZZ_CHECK (variation.tree == group.getChild (static_cast<int> (v)));
            PELMORO_FUZZ_CHECK (static_cast<juce::int64> (variation.tree.getProperty (instruments::propIDs::variation))
                                == static_cast<juce::int64> (v));
            PELMORO_FUZZ_CHECK (! variation.isDirty()); // holds just what its node holds
        }
    }

    const auto kitsNode = root.getChildWithName (dataNodeIDs::kits);
    PELMORO_FUZZ_CHECK (kitsNode.getNumChildren() >= kitsToBind);
    for (int k = 0; k < kitsToBind; ++k)
    {
        const auto& kit = *objects.kitList[static_cast<size_t> (k)];
        PELMORO_FUZZ_CHECK (kit.tree == kitsNode.getChild (k) && ! kit.isDirty());
        // Its name, shown and stored alike, holds to the name rule.
        PELMORO_FUZZ_CHECK (kit.name == kits::storableName (kit.name));
        // A kit the file had no element for keeps its default node, which
        // holds no name until it is first stored.
        const auto stored = kit.tree.getProperty (kits::propIDs::name);
        PELMORO_FUZZ_CHECK (stored.isVoid() || stored.toString() == kit.name);
    }

    // A store writes the bound tree whole, and the next start reads it.
    const auto xml = root.createXml();
    PELMORO_FUZZ_CHECK (xml != nullptr);
    const auto bytes = atomicFile::xmlBytes (*xml);
    const auto storedFile = dir.getChildFile ("stored.xml");
    PELMORO_FUZZ_CHECK (storedFile.replaceWithData (bytes.getData(), bytes.getSize()));

    auto nextStart = DataModel::readLibrary (storedFile);
    PELMORO_FUZZ_CHECK (! nextStart.unreadable && nextStart.notRead.isEmpty());

    ShortLibrary boundAgain;
    DataModel::bindVoiceGroups (nextStart.tree, boundAgain.lists);
    DataModel::bindUserKits (nextStart.tree, boundAgain.kitList);
    for (size_t k = 0; k < (size_t) kitsToBind; ++k)
        PELMORO_FUZZ_CHECK (boundAgain.kitList[k]->name == objects.kitList[k]->name);
    return 0;
}
