#pragma once

// The user's library and the machine's factory data as one model: the ten
// user variation lists (256 each), the ten factory lists (100 each, read-only),
// the kit list (768 user kits, then the 256 factory kits once they are loaded),
// the data file and the tree it is bound to.
//
// Every user variation and user kit shares its node with dataTree, so storing
// one changes the tree in place and saveToFile only serialises the tree.
// Nothing here shows a message: the loads return what the caller should show.

#include "model/Instruments.h"
#include "model/Kit.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <memory>
#include <vector>

class DataModel
{
public:
    static constexpr int numVoices = kits::numSlots;
    static constexpr int numUserVariations = 256;
    static constexpr int numFactoryVariations = 100;
    static constexpr int numUserKits = 3 * kits::kitsPerBank;
    static constexpr int numFactoryKits = kits::kitsPerBank;

    // The texts of the warnings the loads report, all shown under warningTitle.
    static const juce::String warningTitle;
    static const juce::String invalidDataFileWarning;
    static const juce::String factoryInstrumentsWarning;
    static const juce::String factoryKitsWarning;
    static juce::String noPermissionWarning (const juce::File& dataFile);

    // The start-up warning for a data file that is there but was not read
    // (notRead as in LibraryDocument), and what a store says about it.
    static juce::String notReadWarning (const juce::File& dataFile, const juce::String& notRead);
    static juce::String notWrittenOverProblem (const juce::String& notRead);

    // Far above a full library (about 0.5 MB); a larger file is not read.
    static constexpr juce::int64 maxDataFileBytes = 64 * 1024 * 1024;

    struct Warning
    {
        juce::String title, text;
    };

    struct LoadResult
    {
        // To be shown in this order, each as a warning box without an answer.
        std::vector<Warning> warnings;

        // The data file held fewer than a full bank set of kits: offer the
        // import of the machine's own data.
        bool firstRunPromptDue = false;
    };

    // One voice: its group element in the data file and its item element.
    struct VoiceGroup
    {
        juce::Identifier groupName, itemName;
    };

    // The ten voices in voice order (kick, snare, tomLo, tomHi, hiHat, clap,
    // rimshot, crash, ride, lfo), which is also the kits' slot order.
    static const std::array<VoiceGroup, numVoices>& voiceGroups();

    // "Pelmoro_Data.xml" in the application data folder.
    static juce::File defaultDataFile();

    // Builds the default variations and user kits, each on its own node, and
    // creates the data file empty (with its folders) when there is none.
    DataModel();
    explicit DataModel (const juce::File& fileToUse);

    DataModel (const DataModel&) = delete;
    DataModel& operator= (const DataModel&) = delete;

    // The start-up load: the data file, then the factory data. Call once.
    LoadResult loadFromFile();

    // Parses the data file into dataTree and binds the user variations and
    // kits to it, putting default nodes in where the file lacks them. Only the
    // first call does anything.
    LoadResult loadDataFile();

    // Binds the factory variations to the built-in factory document and
    // appends the factory kits to kitList. Only the first call does anything.
    LoadResult loadFactoryData();
    LoadResult loadFactoryData (const juce::String& factoryDocumentText);

    // Writes dataTree to the data file whole, through a temporary file that
    // then replaces it (atomicFile::write). Returns false when nothing was
    // written: the file on disk is then as it was, and the caller must not
    // tell the user that their data is stored.
    bool saveToFile();

    // Why the last saveToFile wrote nothing, as a sentence; empty
    // after a write or when there is nothing more to say.
    juce::String lastSaveProblem;

    // What a data file holds, read and checked but bound to nothing.
    struct LibraryDocument
    {
        juce::ValueTree tree; // always a root of the library's type

        // The file had content that is not a library: defaults stand in,
        // and the user is told.
        bool unreadable = false;

        // The next write would lose or change something the file holds
        // (comments, a repeated attribute, what could not be read at all):
        // a copy of it must be kept first.
        bool keepCopyBeforeWrite = false;

        // The file is there but was not read at all (its mode denies
        // reading, not a regular file, larger than maxDataFileBytes, a read
        // error): why, as the end of the sentence "The data file ... "
        // (regularFile::describe). Its content may be fine, so it is neither
        // used nor ever written over or into.
        juce::String notRead;
    };

    // Reads a data file; a missing or empty file gives an empty root. Only a
    // regular file of at most maxDataFileBytes is read; anything else is
    // left alone (notRead). Bytes the text does not hold whole (a NUL ends
    // it early; bytes that are not UTF-8 are re-encoded by the next write)
    // ask for a copy before the first write.
    static LibraryDocument readLibrary (const juce::File& file);

    // Binds the voice groups under root's instruments element to the ten
    // lists (voice order), creating what is missing (see loadInstrData).
    static void bindVoiceGroups (juce::ValueTree& root, std::array<instruments::VariationList, numVoices>& lists);

    // Binds the kits element's children to the first kits of `kitsToBind` by
    // position (at most numUserKits); kits without an element append their
    // own default node. Returns whether the file held a full set of kits.
    static bool bindUserKits (juce::ValueTree& root, const std::vector<std::unique_ptr<kits::Kit>>& kitsToBind);

    // Fills each of the ten lists (voice order) with `count` variations
    // numbered from 0, each on its own node holding its defaults.
    static void fillVariations (std::array<instruments::VariationList, numVoices>& lists, int count, bool readOnly);

    // The ten lists as a kit refers to them.
    static kits::Kit::VariationLists listPointers (std::array<instruments::VariationList, numVoices>& lists);

    // Binds one voice group of instrumentsNode to a variation list: item j to
    // entry j by position. Entries without an item get their own node
    // appended to the group, holding their defaults; a missing group is
    // created. Items past the list's end stay in the tree untouched.
    static void loadInstrData (juce::ValueTree& instrumentsNode,
                               const juce::Identifier& groupName,
                               instruments::VariationList& variations);

    // The kit at a kit index, or null outside kitList.
    kits::Kit* getKit (int kitIndex) const noexcept;

    juce::File dataFile;
    juce::ValueTree dataTree;
    std::array<instruments::VariationList, numVoices> userVariations;
    std::array<instruments::VariationList, numVoices> romVariations;
    std::vector<std::unique_ptr<kits::Kit>> kitList;

private:

    // The parsed factory document, which the factory objects are bound to.
    juce::ValueTree factoryTree;
    bool dataLoaded = false, factoryLoaded = false;

    // Set when the data file held something that could not be read as the
    // library: it is copied aside before the first write replaces it.
    bool keepCopyBeforeWrite = false;

    // Why the data file was not read at start-up (LibraryDocument::notRead);
    // while set, nothing is written over or into it.
    juce::String fileLeftAlone;
};
