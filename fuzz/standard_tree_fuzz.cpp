// Trees an importer's converter builds from another model's file: whatever names, values and
// links the file's bytes lead to, the reader and the clean-up must leave every reference and count
// within its table, never crash, and never touch the configuration.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "siblings/standard_reader.h"
#include "siblings/standard_vocab.h"

namespace {

using namespace k230r;

// Every name the reader knows, and a few it does not.
std::vector<std::string> Names() {
    // Fixed names come first, then the reader's own rule tables are appended, so a field added to
    // one of those tables is tried here without an edit.
    std::vector<std::string> names = {
        "Model", "Version", "Band", "5Tone", "DTMF", "2Tone", "Option", "Alert", "OneKey", "APRS", "Channel", "CH",
        "Person", "PC", "Zones", "Zone", "Scans", "Scan", "ScanSet", "CHs", "CH_Index", "Zone_Index", "CBs", "CB",
        "Contacts", "Contact", "RX_Contacts", "RX_Contact", "PreSMSs", "PreSMS", "FMDadas", "FM", "GCall_List",
        "GCall", "G_Count", "ContactID", "Tone2_Decodes", "Tone2_Decode", "EMG_Codes", "EMG_Code", "Wander_CHs",
        "Wander_CH", "RomaZones", "RomaZone", "RomaCH_Count", "RomaCH_Index", "AutoRepFreqs", "AutoRepFreq",
        "Opt_ToneTip", "S", "E", "O", "GpsExampleText", "InfoCode", "InfoStart", "InfoEnd", "Info", "DefineTS",
        "EncInfo", "EncStart", "EncEnd", "Kill", "Stun", "Inf", "Q_Call", "S_Content", "OneKeys", "DigiAprsSlot",
        "0", "3", "249", "250", "x", "child"};
    // The rule tables may differ in type, hence the generic lambda; each name is copied into a
    // string of its own.
    const auto add = [&names](auto rules) {
        for (const auto& r : rules) names.emplace_back(r.name);
    };
    add(ChannelFields()), add(RadioIdFields()), add(ZoneFields()), add(ScanListFields()), add(ScanSetFields());
    add(AddressBookFields()), add(ContactFields()), add(OptionFields()), add(OptionExFields()), add(AprsFields());
    add(AlertFields()), add(FiveToneFields()), add(DtmfFields()), add(TwoToneFields()), add(ToneStepFields());
    return names;
}

// Neighbours such as 32767 and 32768 test both sides of a limit. Signs, fractions, padding, an
// exponent, empty text and plain words test the conversion from text.
const char* const kValues[] = {"0",     "1",    "2",    "-1",  "3",     "4",    "5",      "249",
                               "250",   "251",  "255",  "256", "4000",  "4001", "4002",   "32767",
                               "32768", "-3",   "1.5",  "2.5", " 7 ",   "x",    "",       "1e9",
                               "440",   "145",  "UHF{400 - 480 MHz}",   "VHF{136 - 174 MHz}", "XHF{1 - 2 MHz}"};
// The draw in the node loop uses the fixed range 0 to 4, so a sixth entry would not be chosen
// until that range grows. The lower-case "child" tests the match on case.
const char* const kRelations[] = {"", "Child", "Last", "First", "child"};

// Lives from run to run. The working data are seeded once and are the source of every Reset, so a
// run that changed them would alter all later ones.
struct State {
    std::unique_ptr<Configuration> cfg = std::make_unique<Configuration>();
    std::unique_ptr<DataSet> staging = std::make_unique<DataSet>();
    std::vector<std::string> names = Names();
    // Tells Reset whether the contact list needs copying again. It starts true so that the first
    // run gets its copy.
    bool contactsTouched = true;

    State() {
        // Working data with references worth repairing.
        auto& w = cfg->work;
        // Channels 0 to 39 are in use, and their scan lists cycle through 0 to 2, the three filled
        // below. Channel 5, for example, gets 405.0, type 1 and scan list 2.
        for (int i = 0; i < 40; ++i) {
            w.ChannelList[i].Valid = 1;
            w.ChannelList[i].RX_Fre = 400.0 + i;
            w.ChannelList[i].Type = static_cast<Integer>(i % 4);
            w.ChannelList[i].ScanList = static_cast<Integer>(i % 3);
        }
        // Each zone holds channels 0, 5 and 39, all in use, 39 being the last one seeded. A tree
        // that changes channels can therefore leave these members in need of repair.
        for (int z = 0; z < 3; ++z) {
            w.ZoneList[z].Valid = 1;
            w.ZoneList[z].CHs = 3;
            w.ZoneList[z].CH_Index = {};
            w.ZoneList[z].CH_Index[1] = 5;
            w.ZoneList[z].CH_Index[2] = 39;
            w.ScanLists[z].Valid = 1;
            w.ScanLists[z].CHs = 2;
            w.ScanLists[z].CH_Index[1] = 7;
        }
    }

    // The staging set as an import starts it, copying only what the reader may have changed.
    void Reset() {
        // The copy goes table by table, so a table the reader newly writes must be added here.
        // Otherwise one run's leftovers reach the next, and a failing input may not fail when run
        // alone.
        const DataSet& w = cfg->work;
        DataSet& s = *staging;
        s.RadioSettings = w.RadioSettings, s.ChannelList = w.ChannelList, s.RadioIDList = w.RadioIDList;
        s.ZoneList = w.ZoneList, s.ScanLists = w.ScanLists, s.AddressBookList = w.AddressBookList;
        s.TalkGroupList = w.TalkGroupList, s.PrefabSmsList = w.PrefabSmsList, s.FMChannelList = w.FMChannelList;
        s.RxGroupLists = w.RxGroupLists, s.EncryptionCodeList = w.EncryptionCodeList;
        s.AutoRepeaterOffsetList = w.AutoRepeaterOffsetList, s.TwoToneDecodeList = w.TwoToneDecodeList;
        s.RoamingChannelList = w.RoamingChannelList, s.RoamingZoneList = w.RoamingZoneList;
        s.AlertToneList = w.AlertToneList, s.GpsTemplateText = w.GpsTemplateText, s.AprsSettings = w.AprsSettings;
        s.OptionalSettingsEx = w.OptionalSettingsEx, s.TalkerAliasSettings = w.TalkerAliasSettings;
        if (contactsTouched) s.DigitalContactList = w.DigitalContactList;
        // Has to follow the copy of RadioSettings, which would overwrite it with the working
        // data's band.
        s.RadioSettings.BandCode = cfg->BandCode;
    }
};

// Aborts in every build, whereas an assert vanishes under NDEBUG.
void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static State state;
    FuzzedDataProvider in(data, size);
    const Integer bands[] = {0, 1, 32, 34, 98, 99};
    // Chosen before Reset, which carries the band into the staging set.
    state.cfg->BandCode = bands[in.ConsumeIntegralInRange<int>(0, 5)];
    state.Reset();

    StandardTree tree;
    // Ends with the input or at 20000 nodes, which bounds the time of one run.
    for (int n = 0; n < 20000 && in.remaining_bytes() > 0; ++n) {
        // About one name in 16 is free text and the rest come from the list, so most nodes get
        // past the name lookup. Values are free about once in 8.
        const bool freeName = in.ConsumeIntegralInRange<int>(0, 15) == 0;
        const std::string name = freeName ? in.ConsumeRandomLengthString(12)
                                          : state.names[in.ConsumeIntegralInRange<std::size_t>(0, state.names.size() - 1)];
        const bool freeValue = in.ConsumeIntegralInRange<int>(0, 7) == 0;
        const std::string value = freeValue ? in.ConsumeRandomLengthString(40)
                                            : kValues[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kValues) - 1)];
        const char* relation = kRelations[in.ConsumeIntegralInRange<int>(0, 4)];
        // With 5 nodes in the tree the reference runs from -1 to 5, so it can be negative or equal
        // to the count as well as point at an earlier node.
        const Long ref = in.ConsumeIntegralInRange<Long>(-1, tree.StandardNodeCount());
        tree.Add_Standard_Node(name, value, relation, ref);
    }
    // Kept for the next run's Reset, which skips the contact list when this tree has no such node.
    state.contactsTouched = tree.FindName("RX_Contacts") >= 0;

    ImportNotes notes;
    ChannelData channelTemplate{};
    channelTemplate.RX_Fre = 440.0;
    // No tree is a reason to refuse: a false result counts as a failure.
    const bool read = K230R_Data_From_Standard(tree, "K230R", *state.cfg, *state.staging, channelTemplate, notes);
    Require(read);

    // What the clean-up promises, whatever the tree held.
    const DataSet& s = *state.staging;
    // The range is tested first, so a bad index is reported by Require instead of being read
    // through.
    const auto usedChannel = [&s](long c) { return c >= 0 && c < kChannels && s.ChannelList[c].Valid > 0; };
    for (const auto& z : s.ZoneList) {
        if (z.Valid <= 0) continue;
        // A used zone may not be empty. The count is checked before the loop so that the loop
        // stays within CH_Index.
        Require(z.CHs >= 1 && z.CHs <= kZoneMembers);
        for (int k = 0; k < z.CHs; ++k) Require(z.CH_Index[k] == kVfoA || z.CH_Index[k] == kVfoB || usedChannel(z.CH_Index[k]));
    }
    for (const auto& sc : s.ScanLists) {
        if (sc.Valid <= 0) continue;
        Require(sc.CHs >= 1 && sc.CHs <= kScanMembers);
        // Unlike zones, scan lists have no exception for the two VFO values.
        for (int k = 0; k < sc.CHs; ++k) Require(usedChannel(sc.CH_Index[k]));
    }
    // Counts the tree sets stay within the members it wrote.
    for (const auto& g : s.RxGroupLists) Require(g.G_Count >= 0 && g.G_Count <= kRxGroupMembers);
    // Zero is allowed here, and entries are checked whether in use or not.
    for (const auto& r : s.RoamingZoneList) Require(r.RomaCH_Count >= 0 && r.RomaCH_Count <= kRoamingZoneMembers);
    for (const auto& c : s.ChannelList) {
        // A used channel holds 255 or an index within the scan list table; whether that list is
        // itself in use is not checked.
        Require(c.Valid <= 0 || c.ScanList == 255 || (c.ScanList >= 0 && c.ScanList < kScanLists));
    }
    // The bound is kMemoryChannels, not the kChannels used above, and the channel need not be in
    // use.
    Require(s.RadioSettings.Alarm.AnaChan >= 0 && s.RadioSettings.Alarm.AnaChan < kMemoryChannels);
    Require(s.RadioSettings.Alarm.DigiChan >= 0 && s.RadioSettings.Alarm.DigiChan < kMemoryChannels);
    return 0;
}
