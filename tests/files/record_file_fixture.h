// Record files as this program once wrote them, a rich data set whose every record fits every
// storage form, the check that a loaded data set holds what such a file held, and a world whose
// data files open record files with the real loader.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "data_file_fixture.h"
#include "files/contact_pack.h"
#include "files/list_counts.h"
#include "files/record_file.h"
#include "files/record_forms.h"
#include "support/random_records.h"
#include "support/record_file_writer.h"

namespace k230r::testing {

// Used entries at the start, in the middle and in the last slot of every list, with random field
// values that every storage form keeps: contacts as packing keeps them, receive groups of at most
// 14 members with blank-padded names, members past a count -1.
inline void FillRichRecordData(DataSet& d, std::uint32_t seed) {
    RandomFiller random(seed);
    std::mt19937 rng(seed);
    const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const auto text = [&](auto& field, int max) {
        std::u16string value(static_cast<std::size_t>(draw(1, max)), u'A');
        for (auto& c : value) c = static_cast<char16_t>(draw(0x21, 0x7E));
        SetFixedText(field, std::u16string_view(value));
    };

    random.fill(d.RadioSettings);
    d.RadioSettings.Model.assign(u"K230R");
    d.RadioSettings.BandCode = 0;
    d.RadioSettings.Version.assign(u"V101");
    text(d.RadioSettings.FiveTone.UncodeTones, 7);
    d.RadioSettings.Optional.MsgRing = 1;
    d.RadioSettings.Optional.CallRing = 0;

    // Packed contacts come back with the used flag 1.
    const auto used = [&](auto& table, auto&& fill, int maxValid = 3) {
        const std::size_t n = table.size();
        for (const std::size_t slot : {std::size_t{0}, n / 3, n / 2 + 1, n - 1}) {
            auto& e = table[slot];
            fill(e);
            e.ID = static_cast<decltype(e.ID)>(slot + 1);
            e.Valid = static_cast<Integer>(draw(1, maxValid));
        }
    };
    const auto anyRecord = [&](auto& e) { random.fill(e); };
    const auto members = [&](Integer& count, auto& list, int max) {
        count = static_cast<Integer>(draw(0, max));
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            list[static_cast<std::size_t>(i)] = static_cast<std::remove_cvref_t<decltype(list[0])>>(i < count ? i * 3 + 1 : -1);
        }
    };
    const auto contact = [&](ContactData& c) {
        c = ContactData{};
        c.Code = draw(0, 0xFFFFFF);
        c.Call_Type = static_cast<Integer>(draw(0, 2));
        c.Ring = static_cast<Integer>(draw(0, 3));
        text(c.Name, 16);
        text(c.City, 15);
        text(c.CallSign, 8);
        text(c.Prov, 16);
        text(c.Country, 16);
        text(c.Remarks, 16);
    };
    used(d.ChannelList, anyRecord);
    used(d.RadioIDList, anyRecord);
    used(d.ZoneList, [&](ZoneData& z) {
        random.fill(z);
        members(z.CHs, z.CH_Index, 20);
    });
    used(d.ScanLists, [&](ScanListData& s) {
        random.fill(s);
        members(s.CHs, s.CH_Index, 20);
    });
    used(d.AddressBookList, anyRecord);
    used(d.TalkGroupList, contact, 1);
    used(d.DigitalContactList, contact, 1);
    used(d.Legacy44List1, anyRecord);
    used(d.Legacy44List2, anyRecord);
    used(d.Legacy44List3, anyRecord);
    used(d.SmsList1, anyRecord);
    used(d.SmsList2, anyRecord);
    used(d.SmsList3, anyRecord);
    used(d.PrefabSmsList, anyRecord);
    used(d.FMChannelList, anyRecord);
    used(d.Legacy52List, anyRecord);
    for (std::size_t slot = 0; slot < kLegacy52Entries; ++slot) {
        if (d.Legacy52List[slot].Valid <= 0) continue;
        auto& t = d.Legacy52TextList[slot];
        t.Count = static_cast<Integer>(draw(1, 5));
        t.Data.assign(static_cast<std::size_t>(draw(0, 40)), static_cast<Byte>(draw(0, 255)));
    }
    used(d.RxGroupLists, [&](RxGroupListData& g) {
        g = RxGroupListData{};
        std::u16string name(static_cast<std::size_t>(draw(1, 20)), u'G');
        g.G_Name.assign(name);
        members(g.G_Count, g.ContactID, kOldRxGroupMembers);
    });
    random.fill(d.EncryptionCodeList);
    random.fill(d.AutoRepeaterOffsetList);
    random.fill(d.TwoToneDecodeList);
    random.fill(d.AlertToneList);
    text(d.GpsTemplateText, 32);
    random.fill(d.OptionalSettingsEx);
}

// The layout flags a loaded header keeps.
inline void SetRecordFlags(RadioSettingsData& settings, RecordFlags flags) {
    auto& o = settings.Optional;
    o.Reserve6 = flags.priorities;
    o.Reserve7 = flags.groups;
    o.Reserve8 = flags.packedTalkGroups;
    o.Reserve9 = flags.packedContacts;
    o.Reserve10 = flags.compact;
}

// `got` holds what a record file of `want` holds: the header, the used flag of every slot, every
// used entry whole (numbered slot + 1), the texts of the used carried entries and the lists kept
// whole. The first difference of each list is reported.
inline void ExpectSameRecordData(const DataSet& got, const DataSet& want, bool wholeLists = true) {
    EXPECT_TRUE(got.RadioSettings == want.RadioSettings) << "header";
    ForEachDenseList(
        [](int index, const auto& a, const auto& b) {
            for (std::size_t slot = 0; slot < a.size(); ++slot) {
                const bool same = b[slot].Valid > 0 ? a[slot] == b[slot] : a[slot].Valid <= 0;
                if (!same) {
                    ADD_FAILURE() << "list " << index << " slot " << slot << " differs";
                    return;
                }
            }
        },
        got, want);
    for (std::size_t slot = 0; slot < kLegacy52Entries; ++slot) {
        if (want.Legacy52List[slot].Valid > 0 && !(got.Legacy52TextList[slot] == want.Legacy52TextList[slot])) {
            ADD_FAILURE() << "carried text " << slot << " differs";
            break;
        }
    }
    if (!wholeLists) return;
    EXPECT_TRUE(got.EncryptionCodeList == want.EncryptionCodeList);
    EXPECT_TRUE(got.AutoRepeaterOffsetList == want.AutoRepeaterOffsetList);
    EXPECT_TRUE(got.TwoToneDecodeList == want.TwoToneDecodeList);
    EXPECT_TRUE(got.AlertToneList == want.AlertToneList);
    EXPECT_TRUE(got.GpsTemplateText == want.GpsTemplateText);
    EXPECT_TRUE(got.OptionalSettingsEx == want.OptionalSettingsEx);
}

class RecordingProgressView final : public ProgressView {
public:
    std::vector<std::string> shown;
    int closed = 0;
    bool open = false;
    void ShowProgress(std::string_view caption) override {
        shown.emplace_back(caption);
        open = true;
    }
    void SetBar(int, int) override {}
    void CloseProgress() override {
        ++closed;
        open = false;
    }
};

// The older model's record-file loader, as a fake that logs what it is asked.
class LoggingOldModelLoader final : public OldModelRecordFileLoader {
public:
    explicit LoggingOldModelLoader(std::vector<std::string>& log) : log_(log) {}
    bool loads = true;
    std::function<void(DataSet&)> fill;
    int CheckFileHeader(const FixedText<8>& model, const FixedText<4>& version) override {
        log_.push_back("older model header " + FixedTextUtf8(model) + "/" + FixedTextUtf8(version));
        return TrimFixedView(model) == u"K215AXE" ? 0 : 1;
    }
    bool LoadRecordLayoutFile(const std::filesystem::path&, const Configuration&, DataSet& staging,
                              ImportNotes&) override {
        log_.push_back("older model load");
        if (loads && fill) fill(staging);
        return loads;
    }

private:
    std::vector<std::string>& log_;
};

// Data files whose record files open with the real loader.
struct RecordFilesWorld : FilesWorld {
    RecordFilesWorld() {
        loaders.SetRecordFileLoader(
            std::make_unique<RecordLayoutFileLoader>(RecordFileServices{texts, ansi, progress, loaders, notifier}));
    }
    LoggingOldModelLoader& AddOldModelLoader() {
        auto loader = std::make_unique<LoggingOldModelLoader>(log);
        auto& added = *loader;
        loaders.SetOldModelRecordFileLoader(std::move(loader));
        return added;
    }
    // Loads straight into a staging set copied from the file side, as an open does.
    bool Load(const std::filesystem::path& path, DataSet& staging) {
        staging = cfg.file;
        RecordLayoutFileLoader loader(RecordFileServices{texts, ansi, progress, loaders, notifier});
        notes = ImportNotes();
        return loader.LoadRecordLayoutFile(path, cfg, staging, notes);
    }
    std::filesystem::path WriteFile(const std::string& bytes, const std::string& name = "old.dat") {
        const auto path = Path(name);
        WriteBytes(path, bytes);
        return path;
    }

    ImportNotes notes;  // of the last Load
    RecordingProgressView progressView;
    NullEventPump pump;
    TwoLevelProgress progress{progressView, pump};
};

}  // namespace k230r::testing
