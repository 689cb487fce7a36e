// The radio image conversion of a full configuration, through the conversion masters: every
// channel, radio ID, zone (250 members each), address-book entry, message, FM channel, privacy
// key, encryption code, GPS zone, repeater offset, the settings with APRS and roaming (every
// roaming channel and zone), the signalling settings (every 5-tone ID, 2-tone entry and DTMF
// code), scan list (50 members each), one-touch key, the alarm and every receive group list (64
// members each) encoded into a cleared image and decoded back, as a write and a read do; and the
// same with every talk group and a full contact database (200000 contacts, every text at its full
// length with two-byte characters among them).
// Clearing the image costs what was written, not the 128 MiB of the address space.
// Targets (Release build, one core), about three times today's figures: encode + decode of
// everything but the contacts at most 8 ms, the encoding alone at most 4.5 ms, of the settings
// codecs alone at most 1 ms; clearing at most 12 us; with the contacts at most 850 ms, the image
// then holding at most 64 MB (counter image_mb: its pages and the sort keys); ordering 200000
// contact keys (many of them equal) at most 100 ms; the contact preparation (one place in ten free
// in both contact tables) at most 70 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "core/text/radio_text.h"
#include "image/comm_masters.h"
#include "image/contact_sort.h"
#include "image/option_codec.h"
#include "image/radio_id_zone_book_codec.h"
#include "image/scan_onekey_alarm_group_codec.h"
#include "image/signalling_codec.h"
#include "support/full_contacts.h"

namespace {

using namespace k230r;

constexpr ObjectChoice kAllButContacts{0, 1};
constexpr ObjectChoice kEverything{1, 1};

class CountingNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override {
        ++shown;
        return MsgAnswer::Ok;
    }
    int shown = 0;
};

struct Bench {
    CountingNotifier notifier;
    RadioTextCodec text{LocaleInputs{"804", 10, ""}};
    LanguageTexts ui{AppPaths{"/nonexistent", "/nonexistent", "/nonexistent"}, LanguageChoice{}, ChangeCheck::StatEachCall};
    ImageContext ctx{notifier, text, ui};
    std::unique_ptr<RadioImage> image = std::make_unique<RadioImage>();
    std::unique_ptr<DataSet> source = std::make_unique<DataSet>();
    std::unique_ptr<DataSet> target = std::make_unique<DataSet>();

    Bench() { FillEverything(*source); }

    static void FillEverything(DataSet& d) {
        for (int i = 0; i < kChannels; ++i) {
            ChannelData& c = d.ChannelList[static_cast<std::size_t>(i)];
            c.ID = static_cast<Integer>(i + 1);
            c.Valid = 1;
            c.RX_Fre = 400.0 + i * 0.0125;
            c.Offset_Fre = 5.0;
            c.Type = static_cast<Integer>(i % 2);
            c.ScanList = 255;
            c.Call_ID_Index = i % kTalkGroups;
            SetFixedText(c.Name, "信道 " + std::to_string(i + 1));
        }
        for (int i = 0; i < kRadioIds; ++i) {
            RadioIDData& r = d.RadioIDList[static_cast<std::size_t>(i)];
            r.Valid = 1;
            r.Code = 1000000 + i;
            SetFixedText(r.Name, "Radio " + std::to_string(i + 1));
        }
        for (int i = 0; i < kZones; ++i) {
            ZoneData& z = d.ZoneList[static_cast<std::size_t>(i)];
            z.Valid = 1;
            z.CHs = kZoneMembers;
            for (int j = 0; j < kZoneMembers; ++j) z.CH_Index[static_cast<std::size_t>(j)] = static_cast<Integer>((i * 16 + j) % kMemoryChannels);
            z.CurWorkCH = z.CH_Index[0];
            z.CurWorkCH_Sub = z.CH_Index[kZoneMembers - 1];
            SetFixedText(z.ZoneName, "Zone " + std::to_string(i + 1));
        }
        for (int i = 0; i < kAddressBook; ++i) {
            AddressBookData& b = d.AddressBookList[static_cast<std::size_t>(i)];
            b.Valid = 1;
            SetFixedText(b.CallID, std::to_string(10000000000000LL + i));
            b.Num = 14;
            SetFixedText(b.CBName, "Book " + std::to_string(i));
        }
        for (int i = 0; i < kSmsEntries; ++i) {
            SmsData& s = d.PrefabSmsList[static_cast<std::size_t>(i)];
            s.Valid = 1;
            s.Number = 12345678;
            SetFixedText(s.Context, std::string(190, static_cast<char>('a' + i % 26)));
        }
        for (int i = 0; i < kFmChannels; ++i) {
            FMChannelData& f = d.FMChannelList[static_cast<std::size_t>(i)];
            f.Valid = 1;
            f.Scan = 1;
            f.RxFre = 76.0 + i * 0.3;
        }
        for (int i = 0; i < kAesKeys; ++i) {
            AesKeyData& k = d.AesKeyList[static_cast<std::size_t>(i)];
            k.KeyID = static_cast<Byte>(i + 1);
            SetFixedText(k.Key, std::string(64, "0123456789ABCDEF"[i % 16]));
            k.KeyLen = 64;
        }
        for (int i = 0; i < kArc4Keys; ++i) {
            Arc4KeyData& k = d.Arc4KeyList[static_cast<std::size_t>(i)];
            k.KeyID = static_cast<Byte>(i + 1);
            SetFixedText(k.Key, "0123456789");
        }
        for (int i = 0; i < kEncryptionCodes; ++i) d.EncryptionCodeList[static_cast<std::size_t>(i)] = {i + 1, 0x1000 + i};
        for (int i = 0; i < kGpsZones; ++i) d.GpsZoneList[static_cast<std::size_t>(i)].Radius = 1000 * i;
        for (int i = 0; i < kAutoRepeaterOffsets; ++i) d.AutoRepeaterOffsetList[static_cast<std::size_t>(i)] = 0.6 + i * 0.1;
        FillSettings(d);
    }

    static void FillSettings(DataSet& d) {
        SetFixedText(d.RadioSettings.Optional.Start_Char, "WELCOME");
        SetFixedText(d.GpsTemplateText, "GPS template");
        AprsSettingsData& a = d.AprsSettings;
        a.AprsTxFreq = 144.39;
        SetFixedText(a.GateAdd, "WIDE1-1,WIDE2-1");
        SetFixedText(a.AprsTxText, "APRSCN");
        for (auto& f : a.RxFilter) SetFixedText(f.CallSign, "QQ0ZZZ");
        for (int i = 0; i < kRoamingChannels; ++i) {
            RoamingChannelData& r = d.RoamingChannelList[static_cast<std::size_t>(i)];
            r.Valid = 1;
            r.RX_Freq = 430.0 + i * 0.0125;
            r.TX_Freq = r.RX_Freq - 5.0;
            SetFixedText(r.WCName, "Roam " + std::to_string(i + 1));
        }
        for (int z = 0; z < kRoamingZones; ++z) {
            RoamingZoneData& r = d.RoamingZoneList[static_cast<std::size_t>(z)];
            r.Valid = 1;
            r.RomaCH_Count = kRoamingZoneMembers;
            for (int m = 0; m < kRoamingZoneMembers; ++m) r.RomaCH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>((z + m) % kRoamingChannels);
            SetFixedText(r.Name, "Roam zone " + std::to_string(z + 1));
        }
        FiveToneSettingsData& f = d.RadioSettings.FiveTone;
        for (auto& e : f.Info) {
            e.Valid = 1;
            e.ToneCount = 40;
            e.ToneLong = 70;
            SetFixedText(e.Tones, std::string(40, '5'));
            SetFixedText(e.ToneShow, "Name");
        }
        for (auto& c : f.InfoCode) {
            c.ToneCount = 13;
            SetFixedText(c.Tones, std::string(13, 'A'));
        }
        for (auto& e : d.RadioSettings.TwoTone.Inf) {
            e.Valid = 1;
            e.FirstTone = 321.7;
            e.SecondTone = 928.1;
        }
        for (auto& e : d.TwoToneDecodeList) e.Valid = 1;
        for (auto& c : d.RadioSettings.Dtmf.EncInfo) {
            SetFixedText(c.Code, "0123456789ABCDEF");
            c.Length = 16;
        }
        for (int i = 0; i < kScanLists; ++i) {
            ScanListData& s = d.ScanLists[static_cast<std::size_t>(i)];
            s.Valid = 1;
            s.CHs = kScanMembers;
            for (int m = 0; m < kScanMembers; ++m) s.CH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>((i * 16 + m) % kMemoryChannels);
            SetFixedText(s.Name, "Scan " + std::to_string(i + 1));
        }
        for (auto& text : d.RadioSettings.OneKey.S_Content) {
            text.Valid = 1;
            SetFixedText(text.Content, "State text");
        }
        for (int i = 0; i < kRxGroupLists; ++i) {
            RxGroupListData& g = d.RxGroupLists[static_cast<std::size_t>(i)];
            g.Valid = 1;
            g.G_Count = kRxGroupMembers;
            for (int m = 0; m < kRxGroupMembers; ++m) g.ContactID[static_cast<std::size_t>(m)] = (i * 64 + m) % kTalkGroups;
            SetFixedText(g.G_Name, "Group " + std::to_string(i + 1));
        }
    }

    void EncodeAll(const ObjectChoice& choice = kAllButContacts) {
        image->ClearCommImage();
        image->TransferPassMap.Clear();
        SetCommDataByAll(*image, ctx, *source, choice);
    }

    // Every talk group and a full contact database.
    void FillContacts() {
        std::mt19937 rng(1);
        testing::FillFullContacts(source->TalkGroupList, rng, false);
        testing::FillFullContacts(source->DigitalContactList, rng, true);
    }

    // The settings blocks with APRS and roaming, signalling, scan lists, one-touch keys, the
    // alarm and receive group lists: the codecs that carry the radio-wide settings.
    void EncodeSettings(const ZoneABCheck* check = nullptr) {
        SetCommDataByOption(*image, ctx, *source, check);
        SetCommDataBy5Tone(*image, ctx, *source);
        SetCommDataBy2Tone(*image, ctx, *source);
        SetCommDataByDTMF(*image, ctx, *source);
        SetCommDataByScan(*image, ctx, *source);
        SetCommDataByAlarm(*image, ctx, *source);
        SetCommDataByOneKey(*image, ctx, *source);
        SetCommDataByGCall(*image, ctx, *source);
    }
    void DecodeSettings() {
        GetOneKeyFromCommData(*image, ctx, *target);
        GetGCallFromCommData(*image, ctx, *target);
        GetOptionFromCommData(*image, ctx, *target);
        Get5ToneFromCommData(*image, ctx, *target);
        Get2ToneFromCommData(*image, ctx, *target);
        GetDTMFFromCommData(*image, ctx, *target);
        GetScanFromCommData(*image, ctx, *target);
        GetAlarmFromCommData(*image, ctx, *target);
    }

    void DecodeAll(const ObjectChoice& choice = kAllButContacts) { GetAllFromCommData(*image, ctx, *target, choice); }
};

void BM_EncodeAndDecodeEveryList(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        b.EncodeAll();
        b.DecodeAll();
    }
    if (b.notifier.shown != 0 || b.image->SetCommDataOK == 0 || b.image->GetCommDataOK == 0) {
        state.SkipWithError("a codec failed");
    }
    if (b.target->ChannelList[3999].RX_Fre != b.source->ChannelList[3999].RX_Fre || b.target->ZoneList[249].CHs != kZoneMembers ||
        b.target->ScanLists[249].CHs != kScanMembers || b.target->RxGroupLists[249].G_Count != kRxGroupMembers ||
        b.target->RoamingZoneList[63].RomaCH_Count != kRoamingZoneMembers) {
        state.SkipWithError("the read does not match the write");
    }
    state.counters["pages"] = static_cast<double>(b.image->Image.pagesInUse());
}
BENCHMARK(BM_EncodeAndDecodeEveryList)->Unit(benchmark::kMillisecond);

void BM_EncodeAndDecodeSettings(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        b.image->ClearCommImage();
        b.image->TransferPassMap.Clear();
        b.EncodeSettings();
        b.DecodeSettings();
    }
    if (b.notifier.shown != 0 || b.image->SetCommDataOK == 0 || b.image->GetCommDataOK == 0 ||
        b.target->RxGroupLists[249].G_Count != kRxGroupMembers) {
        state.SkipWithError("a settings codec failed");
    }
}
BENCHMARK(BM_EncodeAndDecodeSettings)->Unit(benchmark::kMillisecond);

void BM_EncodeEveryList(benchmark::State& state) {
    Bench b;
    for (auto _ : state) b.EncodeAll();
}
BENCHMARK(BM_EncodeEveryList)->Unit(benchmark::kMillisecond);

void BM_ClearWrittenImage(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.EncodeAll();
        state.ResumeTiming();
        b.image->ClearCommImage();
    }
}
// Each cleared image is written first, outside the timing: a few hundred runs keep that short.
BENCHMARK(BM_ClearWrittenImage)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_WriteAndReadAFullRadio(benchmark::State& state) {
    Bench b;
    b.FillContacts();
    for (auto _ : state) {
        b.EncodeAll(kEverything);
        b.DecodeAll(kEverything);
    }
    if (b.notifier.shown != 0 || b.image->SetCommDataOK == 0 || b.image->GetCommDataOK == 0) {
        state.SkipWithError("a codec failed");
    }
    if (!(b.target->DigitalContactList == b.source->DigitalContactList) || !(b.target->TalkGroupList == b.source->TalkGroupList)) {
        state.SkipWithError("the contacts read do not match the ones written");
    }
    const double keyBytes = static_cast<double>(b.image->ContactKeyList.size()) * (2 * sizeof(Double) + sizeof(Long));
    state.counters["image_mb"] =
        (static_cast<double>(b.image->Image.pagesInUse()) * CommImage::kPageSize + keyBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WriteAndReadAFullRadio)->Unit(benchmark::kMillisecond);

void BM_SortContactKeys(benchmark::State& state) {
    std::mt19937 rng(2);
    std::vector<Double> keys(kDigitalContacts);
    for (auto& key : keys) key = static_cast<Double>(rng() % 50000);  // four of each on average
    std::vector<Double> sorting(keys.size());
    std::vector<Double> offsets(keys.size());
    for (auto _ : state) {
        state.PauseTiming();
        sorting = keys;
        for (std::size_t i = 0; i < offsets.size(); ++i) offsets[i] = static_cast<Double>(i);
        state.ResumeTiming();
        SortKeysWithValues(std::span(sorting), std::span(offsets));
    }
    if (!std::is_sorted(sorting.begin(), sorting.end())) state.SkipWithError("not sorted");
}
BENCHMARK(BM_SortContactKeys)->Unit(benchmark::kMillisecond);

void BM_PrepareContactData(benchmark::State& state) {
    Bench b;
    b.FillContacts();
    for (std::size_t i = 0; i < b.source->TalkGroupList.size(); i += 10) b.source->TalkGroupList[i].Valid = 0;
    for (std::size_t i = 0; i < b.source->DigitalContactList.size(); i += 10) b.source->DigitalContactList[i].Valid = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.target->TalkGroupList = b.source->TalkGroupList;
        b.target->DigitalContactList = b.source->DigitalContactList;
        state.ResumeTiming();
        PrepareContactData(*b.image, *b.target, kEverything);
    }
    if (b.image->ContactKeyCount > kTalkGroups / 10 * 9 + kDigitalContacts / 10 * 9) state.SkipWithError("not compacted");
}
BENCHMARK(BM_PrepareContactData)->Unit(benchmark::kMillisecond);

}  // namespace
