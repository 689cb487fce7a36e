// Random valid values written as a tree under the names the emitter lists on its own, read into a
// staging set laid over other random working data: every named field arrives, the rest stays.
#include <gtest/gtest.h>

#include <memory>

#include "core/model/band_fit.h"
#include "siblings/datafile_update.h"
#include "siblings/standard_reader.h"
#include "support/random_records.h"
#include "siblings/support/data_set_diff.h"
#include "siblings/support/standard_emitter.h"

namespace k230r {
namespace {

using testing::RandomFiller;

void FillRandom(DataSet& d, std::uint32_t seed) {
    RandomFiller f(seed);
    f.fill(d.RadioSettings);
    f.fill(d.ChannelList);
    f.fill(d.RadioIDList);
    f.fill(d.ZoneList);
    f.fill(d.ScanLists);
    f.fill(d.AddressBookList);
    f.fill(d.TalkGroupList);
    for (std::size_t i = 0; i < d.DigitalContactList.size(); i += 499) f.fill(d.DigitalContactList[i]);
    f.fill(d.PrefabSmsList);
    f.fill(d.FMChannelList);
    f.fill(d.RxGroupLists);
    f.fill(d.EncryptionCodeList);
    f.fill(d.AutoRepeaterOffsetList);
    f.fill(d.TwoToneDecodeList);
    f.fill(d.RoamingChannelList);
    f.fill(d.RoamingZoneList);
    f.fill(d.AlertToneList);
    f.fill(d.GpsTemplateText);
    f.fill(d.AprsSettings);
    f.fill(d.OptionalSettingsEx);
    f.fill(d.TalkerAliasSettings);
}

// What a converter can write: counts within their arrays, 16-bit values for the fields that take
// them, channels inside the band.
void MakeWritable(DataSet& d, std::uint32_t seed) {
    std::mt19937 rng(seed);
    const auto upTo = [&](int n) { return static_cast<Integer>(rng() % static_cast<unsigned>(n + 1)); };
    for (auto& c : d.ChannelList) {
        c.RX_Fre = 400.0 + static_cast<double>(rng() % 8000000) / 100000.0;
        c.Dup = 0;
        c.Call_ID_Index = static_cast<Integer>(rng());
    }
    for (auto& z : d.ZoneList) z.CHs = upTo(kZoneMembers);
    for (auto& s : d.ScanLists) s.CHs = upTo(kScanMembers);
    for (auto& g : d.RxGroupLists) g.G_Count = upTo(kRxGroupMembers);
    for (auto& r : d.RoamingZoneList) r.RomaCH_Count = upTo(kRoamingZoneMembers);
    for (auto& k : d.RadioSettings.OneKey.OneKeys) k.CallList = static_cast<Integer>(rng());
}

// A fingerprint of everything a data set stores, to show that reading leaves the configuration as
// it was.
std::uint64_t Fingerprint(const DataSet& d) {
    std::uint64_t h = 0;
    const auto add = [&h](const auto& object) {
        const std::string_view bytes(reinterpret_cast<const char*>(&object), sizeof object);
        h = h * 31 + std::hash<std::string_view>{}(bytes);
    };
    add(d.RadioSettings), add(d.ChannelList), add(d.RadioIDList), add(d.ZoneList), add(d.ScanLists);
    add(d.AddressBookList), add(d.TalkGroupList), add(d.DigitalContactList), add(d.PrefabSmsList);
    add(d.FMChannelList), add(d.RxGroupLists), add(d.EncryptionCodeList), add(d.AutoRepeaterOffsetList);
    add(d.TwoToneDecodeList), add(d.RoamingChannelList), add(d.RoamingZoneList), add(d.AlertToneList);
    add(d.GpsTemplateText), add(d.AprsSettings), add(d.OptionalSettingsEx), add(d.TalkerAliasSettings);
    return h;
}

TEST(StandardRoundTrip, NamedFieldsArriveOthersStay) {
    for (std::uint32_t seed : {1u, 2u}) {
        auto cfg = std::make_unique<Configuration>();
        cfg->BandCode = 0;  // UHF{400 - 480 MHz}
        FillRandom(cfg->work, seed * 10);
        // The source of the tree lives in the file side, which the reader must not touch either.
        DataSet& source = cfg->file;
        FillRandom(source, seed * 10 + 1);
        MakeWritable(source, seed);
        const std::uint64_t before = Fingerprint(cfg->work) ^ (Fingerprint(cfg->file) << 1);

        // Every record of most lists; a sample of the large ones and of those not cleared first.
        const auto pick = [](std::string_view list, std::size_t i) {
            if (list == "RX_Contacts") return i % 997 == 5;
            if (list == "Contacts") return i % 3 == 1;
            if (list == "EMG_Codes" || list == "Wander_CHs" || list == "RomaZones" || list == "AutoRepFreqs") {
                return i % 2 == 0;
            }
            return true;
        };
        StandardTree tree;
        testing::TreeWriter writer(tree);
        auto expected = NewDataSet();
        StartStagingFromWork(*cfg, *expected);
        testing::EmitDataSet(source, u"Its band: UHF{400 - 480 MHz}", writer, *expected, pick);
        ChannelData channelTemplate{};
        channelTemplate.RX_Fre = 440.0;
        ASSERT_TRUE(LimitChannelsToBand(*expected, "UHF{400 - 480 MHz}", channelTemplate));
        Update_DataFile_After_Import(*expected);

        auto staging = NewDataSet();
        StartStagingFromWork(*cfg, *staging);
        ImportNotes notes;
        ASSERT_TRUE(K230R_Data_From_Standard(tree, "K230R", *cfg, *staging, channelTemplate, notes));
        EXPECT_TRUE(notes.empty()) << notes.SkippedSections().size();
        EXPECT_EQ(testing::FirstDifference(*staging, *expected), "");
        EXPECT_EQ(Fingerprint(cfg->work) ^ (Fingerprint(cfg->file) << 1), before);
    }
}

}  // namespace
}  // namespace k230r
