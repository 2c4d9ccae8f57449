/*
 * Builds the MIDI name document for a list of kit names and turns it into the text of a file.
 * makeElement lays out the tree: one name set assigned to and available on all 16 channels, then
 * eight patch banks, each pointing at its own patch name list of 128 patches. makeDocumentText
 * writes that tree with a fixed header and CR LF line ends. writeTextFile hands the text to
 * atomicFile::write.
 */
#include "model/MidnamDocument.h"

#include "model/AtomicFile.h"

namespace midnam
{
const juce::StringArray& bankNames()
{
    // One entry per bank, in bank order; the eight entries match numBanks, and bankTitle indexes
    // them with 0 to numBanks - 1.
    static const juce::StringArray names { "0-1", "0-2", "1-1", "1-2", "2-1", "2-2", "ROM-1", "ROM-2" };
    return names;
}

namespace
{
constexpr int numChannels = 16;
// The one name set that every channel is assigned to and every bank belongs to, so the assignments
// and the set's Name attribute must carry the same text.
const juce::String nameSet { "Kits" };

// Used both as a bank's Name and as the name of its patch name list, which is what ties a bank to
// its list; bank 6 gives "Bank ROM-1".
juce::String bankTitle (int bank) { return "Bank " + bankNames()[bank]; }

// Control characters have no place in a patch name, and XML 1.0 has no way to
// write most of them: a strict parser would refuse the whole document.
juce::String patchName (const juce::String& kitName)
{
    juce::String name;
    for (auto p = kitName.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        // Each code point below 32 becomes one space, so "Kick\tA" becomes "Kick A" and the name
        // keeps its length.
        name += juce::String::charToString (c < 32 ? (juce::juce_wchar) ' ' : c);
    }
    return name;
}

juce::XmlElement* addTextChild (juce::XmlElement& parent, const juce::String& tag, const juce::String& text)
{
    auto* child = parent.createNewChildElement (tag);
    child->addTextElement (text);
    return child;
}
} // namespace

std::unique_ptr<juce::XmlElement> makeElement (const juce::StringArray& kitNames)
{
    auto root = std::make_unique<juce::XmlElement> ("MIDINameDocument");
    addTextChild (*root, "Author", "Pelmoro");

    auto* device = root->createNewChildElement ("MasterDeviceNames");
    addTextChild (*device, "Manufacturer", "KaZuL");
    addTextChild (*device, "Model", "RuDEzod 99");

    auto* mode = device->createNewChildElement ("CustomDeviceMode");
    mode->setAttribute ("Name", juce::String());
    auto* assignments = mode->createNewChildElement ("ChannelNameSetAssignments");
    for (int c = 1; c <= numChannels; ++c)
    {
        auto* assign = assignments->createNewChildElement ("ChannelNameSetAssign");
        assign->setAttribute ("Channel", c);
        assign->setAttribute ("NameSet", nameSet);
    }

    auto* channelSet = device->createNewChildElement ("ChannelNameSet");
    channelSet->setAttribute ("Name", nameSet);
    auto* available = channelSet->createNewChildElement ("AvailableForChannels");
    for (int c = 1; c <= numChannels; ++c)
    {
        auto* channel = available->createNewChildElement ("AvailableChannel");
        channel->setAttribute ("Channel", c);
        channel->setAttribute ("Available", "true");
    }

    for (int k = 0; k < numBanks; ++k)
    {
        auto* bank = channelSet->createNewChildElement ("PatchBank");
        bank->setAttribute ("Name", bankTitle (k));
        // Bank k is selected by controller 32 with value k, so "Bank 1-2", at index 3, sends
        // controller 32 with value 3.
        auto* control = bank->createNewChildElement ("MIDICommands")->createNewChildElement ("ControlChange");
        control->setAttribute ("Control", 32);
        control->setAttribute ("Value", k);
        bank->createNewChildElement ("UsesPatchNameList")->setAttribute ("Name", bankTitle (k));
    }

    for (int k = 0; k < numBanks; ++k)
    {
        auto* list = device->createNewChildElement ("PatchNameList");
        list->setAttribute ("Name", bankTitle (k));

        for (int p = 0; p < patchesPerBank; ++p)
        {
            auto* patch = list->createNewChildElement ("Patch");
            // Number is zero-padded to three digits (7 gives "007"), while ProgramChange carries
            // the plain value.
            patch->setAttribute ("Number", juce::String (p).paddedLeft ('0', 3));
            // Bank k, patch p names kit k * 128 + p, so bank 2, patch 5 is kit 261. An index past
            // the array's end reads as an empty string, so a short list leaves the later patches
            // unnamed.
            patch->setAttribute ("Name", patchName (kitNames[k * patchesPerBank + p]));
            patch->setAttribute ("ProgramChange", p);
        }
    }

    return root;
}

juce::String makeDocumentText (const juce::StringArray& kitNames)
{
    juce::XmlElement::TextFormat format;
    format.customHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE MIDINameDocument PUBLIC"
                          " \"-//MIDI Manufacturers Association//DTD MIDINameDocument 1.0//EN\" \"\">";
    format.newLineChars = "\r\n";
    format.lineWrapLength = 60;

    // The writer ends its own lines with CR LF; the header's bare line feed
    // (and any in a name) becomes CR LF as well.
    const auto text = makeElement (kitNames)->toString (format);

    // Room for the text plus a few inserted CR bytes; the stream grows if more are needed.
    juce::MemoryOutputStream out ((size_t) text.getNumBytesAsUTF8() + 64);
    char previous = 0;
    // A CR is written before each LF that does not already follow one, so "a\nb" becomes "a\r\nb"
    // and an existing "\r\n" stays as it is.
    for (auto* c = text.toRawUTF8(); *c != 0; previous = *c++)
    {
        if (*c == '\n' && previous != '\r')
            out.writeByte ('\r');
        out.writeByte (*c);
    }
    return out.toUTF8();
}

atomicFile::Result writeTextFile (const juce::File& target, const juce::String& text)
{
    return atomicFile::write (target, text);
}
} // namespace midnam
