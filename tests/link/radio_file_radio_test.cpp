// A configuration read from one radio, saved to a data file, opened into a fresh configuration
// and written to a second radio: the second radio ends up with the first one's memory, except
// the blocks holding what a data file does not keep (listed below).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "files/data_changed.h"
#include "files/data_file.h"
#include "image/memory_map.h"
#include "session_fixture.h"

namespace k230r {
namespace {

// Operation numbers for session.Run: world a reads its radio into the configuration, world b
// writes its configuration to the radio.
constexpr Integer kRead = 1;
constexpr Integer kWrite = 2;
constexpr ObjectChoice kEverything{1, 1};  // the contact database and everything else

// Stands in for the window that a DataFile reports to. Both calls do nothing, so opening and
// saving run without a user interface.
class NoWindow final : public DataFileView {
public:
    void ShowListByData() override {}
    void SetCaption(std::string_view) override {}
};

// The data files of a session world's configuration.
struct Files {
    // Members are built in declaration order, not in the order of this list. file takes ansi,
    // view, loaders and store, so it has to stay the last member. The three paths lie below the
    // world's own temporary folder, which keeps the template store away from the folders of an
    // installed program.
    explicit Files(SessionWorld& w)
        : store(AppPaths{w.lw.folder.path() / "share", w.lw.folder.path() / "config", w.lw.folder.path() / "state"}),
          file(DataFileServices{*w.cfg, w.lw.notifier, w.lw.texts, ansi, "Soft_German", view, loaders, store, {}}) {}
    CodePageConverter ansi{kCodePageWestern};
    NoWindow view;
    DataFileLoaders loaders;
    ChannelTemplateStore store;
    DataFile file;
};

using Memory = std::map<std::uint32_t, radiosim::Block>;

// Beside the session tests' rich data: talk groups and a contact database with friends, receive
// group and scan lists, digital channels that use them, roaming, keys, GPS zones, signalling and
// settings away from their defaults.
void AddRicherData(DataSet& d) {
    // The loops below overwrite part of what this call puts in, so it has to come first.
    AddRichData(d, 300);
    for (int i = 0; i < 30; ++i) {
        ContactData& t = d.TalkGroupList[static_cast<std::size_t>(i)];
        t.Valid = 1;
        t.Call_Type = 1;
        t.Code = 9000 + i;
        SetFixedText(t.Name, "Group " + std::to_string(i + 1));
    }
    // Gives 120 contacts with codes from 3100000 to 3100833 in steps of 7. Ring alternates between
    // 0 and 1, and every third contact, starting with the first, is a friend, which makes 40 of
    // them.
    for (int i = 0; i < 120; ++i) {
        ContactData& c = d.DigitalContactList[static_cast<std::size_t>(i)];
        c.Valid = 1;
        c.Call_Type = 0;
        c.Code = 3100000 + 7 * i;
        c.Ring = static_cast<Integer>(i % 2);
        c.MyFriend = i % 3 == 0 ? 1 : 0;
        SetFixedText(c.Name, "Person " + std::to_string(i));
        SetFixedText(c.City, "Town");
        SetFixedText(c.CallSign, "DL" + std::to_string(i));
        SetFixedText(c.Prov, "State");
        SetFixedText(c.Country, "Land");
        SetFixedText(c.Remarks, "");
    }
    for (int g = 0; g < 3; ++g) {
        RxGroupListData& list = d.RxGroupLists[static_cast<std::size_t>(g)];
        list.Valid = 1;
        SetFixedText(list.G_Name, "Receive " + std::to_string(g + 1));
        list.G_Count = 4;
        // Clears the whole member table to -1 before the four members go in; done after the loop
        // it would wipe them. List g holds indices 4g to 4g + 3, so the last list holds 8 to 11.
        list.ContactID.fill(-1);
        for (int m = 0; m < 4; ++m) list.ContactID[static_cast<std::size_t>(m)] = g * 4 + m;
    }
    for (int s = 0; s < 2; ++s) {
        ScanListData& scan = d.ScanLists[static_cast<std::size_t>(s)];
        scan.Valid = 1;
        SetFixedText(scan.Name, "Scan " + std::to_string(s + 1));
        scan.CHs = 5;
        for (int m = 0; m < 5; ++m) scan.CH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>(s * 5 + m);
    }
    // The moduli keep the references inside what was set up above: Call_ID_Index runs 20 to 29 and
    // then 0 to 9, within the 30 talk groups, and GroupID runs over 1 to 3. Channel 31, for
    // example, gets index 1, group 2, scan list 1, CC 15, RXONLY 1 and encryption code 2.
    for (int i = 20; i < 40; ++i) {
        ChannelData& c = d.ChannelList[static_cast<std::size_t>(i)];
        c.Type = 1;
        c.Call_ID_Index = i % 30;
        c.GroupID = static_cast<Integer>(1 + i % 3);
        c.ScanList = static_cast<Integer>(i % 2);
        c.CC = static_cast<Integer>(i % 16);
        c.RXONLY = static_cast<Byte>(i % 2);
        c.EncryptionCode = static_cast<Byte>(1 + i % 3);
    }
    for (int i = 0; i < 4; ++i) {
        RoamingChannelData& r = d.RoamingChannelList[static_cast<std::size_t>(i)];
        r.Valid = 1;
        r.RX_Freq = 430.0 + i;
        r.TX_Freq = 435.0 + i;
        r.CC = static_cast<Byte>(i);
        r.Slot = static_cast<Byte>(i % 2);
        SetFixedText(r.WCName, "Roam " + std::to_string(i + 1));
    }
    RoamingZoneData& roam = d.RoamingZoneList[0];
    roam.Valid = 1;
    SetFixedText(roam.Name, "Roaming");
    // The count has to match the number of indices filled in on the next line, and those indices
    // name the four roaming channels made above.
    roam.RomaCH_Count = 4;
    for (int m = 0; m < 4; ++m) roam.RomaCH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>(m);
    for (int i = 0; i < 3; ++i) d.EncryptionCodeList[static_cast<std::size_t>(i)] = {0x1000 + i, 0x2000 + i};
    for (int i = 0; i < 2; ++i) {
        AesKeyData& k = d.AesKeyList[static_cast<std::size_t>(i)];
        k.KeyID = static_cast<Byte>(i + 1);
        SetFixedText(k.Key, i == 0 ? "0123456789ABCDEF0123456789ABCDEF" : "00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF");
        // KeyLen counts the hex digits of the text, not the bytes they stand for: the first key
        // has 32 digits, the second 64. A change to a key's text needs the same change here.
        k.KeyLen = static_cast<Byte>(i == 0 ? 32 : 64);
        Arc4KeyData& a = d.Arc4KeyList[static_cast<std::size_t>(i)];
        a.KeyID = static_cast<Byte>(i + 1);
        SetFixedText(a.Key, "0123456789");
    }
    GpsZoneData& gps = d.GpsZoneList[1];
    gps.GpsEnable = 1;
    gps.TargetZone = 2;
    gps.LatiDegree = 52;
    gps.LongtiDegree = 13;
    gps.Radius = 500;
    auto& settings = d.RadioSettings;
    settings.Optional.TOT = 3;
    settings.Optional.Beep = 0;
    SetFixedText(settings.Dtmf.EncInfo[0].Code, "123");
    // Length repeats the number of characters in the code above, as ToneCount does for the five
    // tones below; the two have to be changed together.
    settings.Dtmf.EncInfo[0].Length = 3;
    FiveToneIdData& five = settings.FiveTone.Info[0];
    five.Valid = 1;
    five.ToneCount = 5;
    SetFixedText(five.Tones, "12345");
    TwoToneEncodeData& two = settings.TwoTone.Inf[0];
    two.Valid = 1;
    two.FirstTone = 1000.0;
    two.SecondTone = 1500.0;
    SetFixedText(settings.OneKey.S_Content[0].Content, "On my way");
    settings.OneKey.S_Content[0].Valid = 1;
    SetFixedText(five.ToneShow, "Call");
    SetFixedText(d.TalkerAliasSettings.ExTxTalkAliasName, "Alias");
    SetFixedText(d.AprsSettings.SourceAdd, "N0CALL");
    d.AlertToneList[20].Freq = 880;
    d.AlertToneList[20].Time = 100;
}

// Values the radio keeps and a data file does not, each away from what a new data set holds, and
// the block of the radio's memory that holds it.
struct LostPlace {
    const char* what;
    std::uint32_t block;
    void (*set)(DataSet&);
};
// Used twice by the test: to set the values before the first radio is loaded, and to name the
// blocks expected to differ at the end. An entry needs a block of its own, because the differing
// blocks are gathered without duplicates; two entries with the same block would put it in the
// expected list twice and fail the comparison.
const std::vector<LostPlace>& LostPlaces() {
    static const std::vector<LostPlace> places = {
        {"the 16-bit value between a radio ID's DMR ID and its name", mem::kRadioIdSlots,
         [](DataSet& d) { d.RadioIDList[0].CC = 5; }},
        {"a prefabricated message's kind and number", mem::kSmsIndex,
         [](DataSet& d) {
             d.PrefabSmsList[0].SmsKind = 1;
             d.PrefabSmsList[0].Number = 12345;
         }},
        {"the 5-tone tone table", mem::kFiveToneTable, [](DataSet& d) { d.RadioSettings.FiveTone.DefineTS[0] = 23000; }},
        {"the first byte of the 5-tone settings", mem::kFiveToneSettings,
         [](DataSet& d) { d.RadioSettings.FiveTone.Spare_Byte0 = 1; }},
        {"the 2-tone decode kind", mem::kTwoToneSettingsBlock, [](DataSet& d) { d.RadioSettings.TwoTone.DecodeType = 1; }},
    };
    return places;
}

// Eight digits with leading zeros make the order of the texts the same as the order of the
// addresses. The test relies on this when it compares a list gathered in address order with one
// sorted as text.
std::string Hex(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", address);
    return text;
}

TEST(RadioFileRadio, TheSecondRadioGetsTheFirstOnesMemory) {
    TempFolder folder;
    const auto path = folder.path() / "radio.rdt";
    Memory first;
    {
        SessionWorld a;
        DataSet& rich = SpareDataSet(0);
        // Works on a copy, so the configuration's own work set stays without the rich data. What
        // the saved file holds of it must therefore have come through the read session below.
        rich = a.cfg->work;
        AddRicherData(rich);
        for (const LostPlace& place : LostPlaces()) place.set(rich);
        auto encoded = std::make_unique<RadioImage>();
        a.conversion.Encode(rich, *encoded, kEverything);
        ASSERT_NE(encoded->SetCommDataOK, 0) << ::testing::PrintToString(a.Texts());
        radiosim::LoadMarkedBlocks(*encoded, a.lw.radio);
        // Blocks() yields block numbers, and a block has 16 bytes, so number 0x100 is address
        // 0x1000. The contents are copied out here because world a and its radio are gone by the
        // time the comparison runs.
        for (const std::uint32_t block : encoded->TransferPassMap.Blocks()) {
            first[block * 16] = a.lw.radio.ReadBlock(block * 16);
        }
        a.lw.link.CommObjectSelection = kEverything;
        ASSERT_TRUE(a.session.Run(kRead)) << ::testing::PrintToString(a.Texts());
        Files files(a);
        ASSERT_TRUE(files.file.SaveCurDataFile(path)) << ::testing::PrintToString(a.Texts());
    }

    // A fresh configuration: the tables as a program just started has them, before its new data
    // set (which keeps what its constructors do not name).
    {
        // The shared configuration outlives world a. Clearing both sets makes sure that nothing
        // left over from the first radio reaches the second one without passing through the file.
        const auto empty = NewDataSet();
        SharedConfiguration().work = *empty;
        SharedConfiguration().file = *empty;
    }
    SessionWorld b;
    Files files(b);
    ASSERT_TRUE(files.file.OpenDataFile(path, true)) << ::testing::PrintToString(b.Texts());
    EXPECT_FALSE(IsCurDataChanged(*b.cfg));
    b.lw.link.CommObjectSelection = kEverything;
    ASSERT_TRUE(b.session.Run(kWrite)) << ::testing::PrintToString(b.Texts());

    const auto& written = b.lw.radio.WrittenBlocks();
    // Takes the union of both sides, so a block that was written but never loaded into the first
    // radio shows up as well as one that was loaded but never written.
    std::set<std::uint32_t> addresses(written.begin(), written.end());
    for (const auto& [address, block] : first) addresses.insert(address);
    std::vector<std::string> differing;
    for (const std::uint32_t address : addresses) {
        const auto it = first.find(address);
        // Equal contents are not enough. An unwritten block of the simulated radio reads as 0xFF
        // throughout and could match by chance, so the address must also be among the written
        // ones.
        const bool same = it != first.end() && written.contains(address) && b.lw.radio.ReadBlock(address) == it->second;
        if (!same) differing.push_back(Hex(address));
    }
    std::vector<std::string> lost;
    for (const LostPlace& place : LostPlaces()) lost.push_back(Hex(place.block));
    std::sort(lost.begin(), lost.end());
    // The comparison works both ways: an extra differing block fails it, and so does a listed
    // block that turns out equal, for instance once the data file starts to keep that value.
    EXPECT_EQ(differing, lost) << "only the blocks of what a data file does not keep differ";
}

}  // namespace
}  // namespace k230r
