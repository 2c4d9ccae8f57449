// The library's data file: whatever the file holds, loading it neither
// crashes nor hangs, writes nothing, and leaves a library of the promised
// shape, every user variation and kit bound into the tree.

#include "FuzzSupport.h"

#include "model/DataModel.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto dir = fuzz::freshAppDataDir();
    const auto file = dir.getChildFile ("Pelmoro_Data.xml");
    file.replaceWithData (data, size);

    // The data file alone: the built-in factory data is not outside input.
    DataModel model (file);
    model.loadDataFile();

    juce::MemoryBlock after;
    PELMORO_FUZZ_CHECK (file.loadFileAsData (after));
    PELMORO_FUZZ_CHECK (after.getSize() == size && (size == 0 || std::memcmp (after.getData(), data, size) == 0));
    PELMORO_FUZZ_CHECK (fuzz::listFiles (dir).size() == 1);

    const auto& root = model.dataTree;
    PELMORO_FUZZ_CHECK (root.hasType (dataNodeIDs::root));
    const auto instrumentsNode = root.getChildWithName (dataNodeIDs::instruments);
    PELMORO_FUZZ_CHECK (instrumentsNode.isValid());

    for (size_t voice = 0; voice < DataModel::voiceGroups().size(); ++voice)
    {
        const auto& list = model.userVariations[voice];
        PELMORO_FUZZ_CHECK (list.size() == static_cast<size_t> (DataModel::numUserVariations));
        for (size_t v = 0; v < list.size(); ++v)
        {
            PELMORO_FUZZ_CHECK (list[v]->variation == v);
            PELMORO_FUZZ_CHECK (list[v]->tree.getRoot() == root);
            PELMORO_FUZZ_CHECK (! list[v]->isDirty());
        }
    }

    PELMORO_FUZZ_CHECK (model.kitList.size() == static_cast<size_t> (DataModel::numUserKits));
    for (int k = 0; k < DataModel::numUserKits; ++k)
    {
        const auto* kit = model.getKit (k);
        PELMORO_FUZZ_CHECK (kit->getIndex() == k && ! kit->readOnly && ! kit->isDirty());
        PELMORO_FUZZ_CHECK (kit->tree.getRoot() == root);
    }
    return 0;
}
