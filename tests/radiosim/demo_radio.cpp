/*
 * Builds a demo data set, encodes it into a radio image and loads that into a simulated radio.
 * LoadDemoRadio calls MakeDemoImage, which calls MakeDemoConfiguration; AddDemoLists fills the
 * lists from the constant tables. The lists refer to each other by position, so the order of the
 * table rows is part of the data. Messages from the encoders are collected instead of shown, and
 * the last one becomes the error text when encoding fails.
 */
#include "radiosim/demo_radio.h"

#include <array>
#include <string_view>

#include "core/model/bands.h"
#include "core/model/channel_template.h"
#include "core/model/new_data.h"
#include "core/text/lang_text.h"
#include "core/text/locale_inputs.h"
#include "core/text/radio_text.h"
#include "image/comm_masters.h"
#include "radiosim/image_loader.h"

namespace k230r::radiosim {

namespace {

// Keeps what the encoders would have told the user.
class CollectingNotifier final : public Notifier {
public:
    std::vector<std::string> texts;
    // Answers Ok at once, so encoding never waits for a user; the texts stay in order, which lets
    // LoadDemoRadio report the last one.
    MsgAnswer Show(std::string_view text, MsgButtons, MsgIcon) override {
        texts.emplace_back(text);
        return MsgAnswer::Ok;
    }
};

// Nothing of the user's (a channel template, language files) may change what radiosim serves.
AppPaths NoFolders() {
    const std::filesystem::path none = "/nonexistent/k230r-radiosim";
    return AppPaths{none, none, none};
}

// A row's position is its channel index. The zones take rows 0 to 5 and 6 to 11, and the scan list
// rows 0 to 5, so inserting or moving a row changes their members.
struct DemoChannel {
    const char* name;
    Double rx;
    Integer dup;      // 0 simplex, 1 plus, 2 minus
    Double offset;
    bool digital;
    // One field with two meanings, told apart by digital: 2 in the row "DMR World" is the talk
    // group "Worldwide", while 12 in "Simplex 403" is a tone index.
    Integer tone;     // CTCSS index (analog), talk group index (digital)
    Integer power;
};

// Analog first (zone "Analog", scanned), then digital (zone "Digital").
constexpr std::array<DemoChannel, 12> kChannels{{
    {"Simplex 403", 403.1000, 0, 0.0, false, 12, 0},
    {"Hut Repeater", 431.0750, 1, 7.6, false, 19, 2},
    {"Club Net", 433.5000, 0, 0.0, false, 8, 1},
    {"Site Ops", 446.0062, 0, 0.0, false, 0, 0},
    {"Harbour Rpt", 460.1250, 1, 5.0, false, 22, 3},
    {"Marshals", 467.5500, 0, 0.0, false, 14, 1},
    {"DMR Local", 438.2000, 2, 7.6, true, 0, 3},
    {"DMR Regional", 439.9500, 2, 9.4, true, 1, 3},
    {"DMR World", 439.4250, 2, 7.6, true, 2, 3},
    {"DMR Simplex", 433.4500, 0, 0.0, true, 0, 1},
    {"Event TG", 445.9875, 0, 0.0, true, 3, 0},
    {"Gateway", 434.6000, 0, 0.0, true, 2, 2},
}};

struct DemoContact {
    Integer callType;  // 0 private, 1 group, 2 all call
    Long code;
    const char* name;
    const char* city;
    const char* callSign;
    const char* country;
};

// Copied to TalkGroupList in this order. Digital channels and the receive group name these rows by
// index, so a new group belongs at the end unless those indexes are changed too. The all call code
// 16777215 is 2^24 - 1, the highest 24-bit ID.
constexpr std::array<DemoContact, 5> kTalkGroups{{
    {1, 9, "Local", "", "", ""},
    {1, 8, "Regional", "", "", ""},
    {1, 91, "Worldwide", "", "", ""},
    {1, 2620, "Event 2620", "", "", ""},
    {2, 16777215, "All Call", "", "", ""},
}};

constexpr std::array<DemoContact, 8> kContacts{{
    {0, 2620101, "Anna", "Hamburg", "DL1AB", "Germany"},
    {0, 2620202, "Bernd", "Kiel", "DO2BK", "Germany"},
    {0, 2340311, "Chloe", "Leeds", "M0CHL", "United Kingdom"},
    {0, 2080412, "Didier", "Lyon", "F4DID", "France"},
    {0, 3100513, "Ed", "Denver", "KD0ED", "United States"},
    {0, 2040614, "Femke", "Utrecht", "PA3FEM", "Netherlands"},
    {0, 2500715, "Gleb", "Moscow", "R1GLB", "Russia"},
    {0, 4400816, "Hiro", "Osaka", "JH3HIR", "Japan"},
}};

// Serves talk groups and contacts alike; for talk groups the city, call sign and country are empty
// texts.
void FillContact(ContactData& c, const DemoContact& from) {
    c.Valid = 1;
    c.Call_Type = from.callType;
    c.Code = from.code;
    SetFixedText(c.Name, from.name);
    SetFixedText(c.City, from.city);
    SetFixedText(c.CallSign, from.callSign);
    SetFixedText(c.Country, from.country);
}

void AddDemoLists(DataSet& d) {
    // A copy, not a reference: the first pass of the loop overwrites slot 0. Fields the loop does
    // not set keep the values of the new data set's first channel.
    const ChannelData channelTemplate = d.ChannelList[0];
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
        const DemoChannel& from = kChannels[i];
        ChannelData c = channelTemplate;
        // IDs count from 1 while the lists refer to channels from 0: the channel at index 6 has ID
        // 7.
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = 1;
        c.RX_Fre = from.rx;
        c.Dup = from.dup;
        c.Offset_Fre = from.offset;
        c.Power = from.power;
        SetFixedText(c.Name, from.name);
        if (from.digital) {
            c.Type = 1;
            c.CC = 1;
            // Simplex channels get slot 0 and repeater channels slot 1: "DMR Simplex" has 0, "DMR
            // Local" has 1.
            c.Slot = from.dup == 0 ? 0 : 1;
            c.Call_ID_Index = from.tone;
            c.Own_ID = 0;
            c.GroupID = 1;
            c.ScanList = 255;
        } else {
            c.Type = 0;
            c.Dec_Type = 1;
            // The same tone index is used for receiving and sending.
            c.Dec_CTCSS = from.tone;
            c.Enc_Type = 1;
            c.Enc_CTCSS = from.tone;
            // Index of the demo's one scan list, filled below; digital channels have 255 here
            // instead.
            c.ScanList = 0;
        }
        d.ChannelList[i] = c;
    }
    // Channel 2 of a new data set lies in the second half of the band; it is the demo's too.

    RadioIDData& id = d.RadioIDList[0];
    id.Valid = 1;
    id.Code = 2620999;
    SetFixedText(id.Name, "My Radio");

    // Makes a zone of six consecutive channels starting at first. With first = 6 the members are 6
    // to 11, and the two current channels are 6 and 7.
    const auto zone = [&d](int z, const char* name, Integer first) {
        ZoneData& zd = d.ZoneList[static_cast<std::size_t>(z)];
        zd.Valid = 1;
        zd.CHs = 6;
        // Marks all entries unused before the members go in; done afterwards it would wipe them.
        zd.CH_Index.fill(-1);
        for (Integer m = 0; m < 6; ++m) zd.CH_Index[static_cast<std::size_t>(m)] = first + m;
        zd.CurWorkCH = first;
        zd.CurWorkCH_Sub = first + 1;
        SetFixedText(zd.ZoneName, name);
    };
    zone(0, "Analog", 0);
    zone(1, "Digital", 6);

    ScanListData& scan = d.ScanLists[0];
    scan.Valid = 1;
    SetFixedText(scan.Name, "Analog Scan");
    scan.CH_Index.fill(-1);
    scan.CHs = 6;
    for (Integer m = 0; m < 6; ++m) scan.CH_Index[static_cast<std::size_t>(m)] = m;

    for (std::size_t i = 0; i < kTalkGroups.size(); ++i) FillContact(d.TalkGroupList[i], kTalkGroups[i]);
    for (std::size_t i = 0; i < kContacts.size(); ++i) FillContact(d.DigitalContactList[i], kContacts[i]);

    RxGroupListData& group = d.RxGroupLists[0];
    group.Valid = 1;
    SetFixedText(group.G_Name, "Local Groups");
    group.ContactID.fill(-1);
    group.G_Count = 3;
    // Members are talk group indexes, not codes: 0 to 2 are "Local", "Regional" and "Worldwide".
    for (Long m = 0; m < 3; ++m) group.ContactID[static_cast<std::size_t>(m)] = m;

    // Every list filled above is named here, after its last change; a list added to the demo needs
    // its entry too.
    for (const int list : {ListChannels, ListRadioIds, ListZones, ListScanLists, ListTalkGroups, ListDigitalContacts,
                           ListRxGroups}) {
        NoteListEdited(d, list);
    }
}

}  // namespace

std::unique_ptr<Configuration> MakeDemoConfiguration() {
    auto cfg = std::make_unique<Configuration>();
    CollectingNotifier quiet;
    cfg->ModelName = kModelText;
    cfg->BandCode = 0;
    // The band text has to be in place before ParseBandString gets the configuration, and
    // InitNewData has to run before AddDemoLists, which takes the first channel as its template.
    cfg->BandText = GetBandText(0);
    ParseBandString(*cfg, quiet);
    ChannelTemplateStore store(NoFolders());
    InitNewData(*cfg, store);
    AddDemoLists(cfg->work);
    return cfg;
}

std::unique_ptr<RadioImage> MakeDemoImage(std::vector<std::string>* messages) {
    const auto cfg = MakeDemoConfiguration();
    CollectingNotifier notifier;
    LanguageTexts none(NoFolders(), {}, ChangeCheck::StatEachCall);
    // Fixed locale inputs, so the encoded texts do not depend on the machine's settings.
    const RadioTextCodec text(LocaleInputs{"409", 10, ""});
    auto image = std::make_unique<RadioImage>();
    SetCommDataByAll(*image, ImageContext{notifier, text, none}, cfg->work, {1, 1});
    // Handed over before the result is checked, so a caller that gets nullptr still has the
    // messages. On success the caller's vector is replaced as well.
    if (messages != nullptr) *messages = notifier.texts;
    if (image->SetCommDataOK == 0) return nullptr;
    return image;
}

bool LoadDemoRadio(SimulatedRadio& radio, std::string* error) {
    std::vector<std::string> messages;
    const auto image = MakeDemoImage(&messages);
    if (!image) {
        // On failure the radio is left untouched; the fixed text stands in when the encoder said
        // nothing.
        if (error != nullptr) *error = messages.empty() ? "the demo configuration could not be encoded" : messages.back();
        return false;
    }
    LoadMarkedBlocks(*image, radio);
    return true;
}

}  // namespace k230r::radiosim
