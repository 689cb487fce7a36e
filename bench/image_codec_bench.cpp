// The radio image conversion of a full configuration: every channel, radio ID, zone (250 members
// each), address-book entry, message, FM channel, privacy key, encryption code, GPS zone and
// repeater offset encoded into a cleared image and decoded back, as a write and a read do.
// Clearing the image costs what was written, not the 128 MiB of the address space.
// Targets (Release build): encode + decode at most 100 ms; clearing at most 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/configuration.h"
#include "core/lang_text.h"
#include "core/radio_text.h"
#include "image/channel_codec.h"
#include "image/key_gps_offset_codec.h"
#include "image/message_fm_codec.h"
#include "image/radio_id_zone_book_codec.h"

namespace {

using namespace k230r;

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
    }

    void EncodeAll() {
        image->ClearCommImage();
        image->TransferPassMap.Clear();
        SetCommDataByChannel(*image, ctx, *source);
        const ZoneABCheck check = CheckZoneABChannels(*source);
        SetCommDataByPerson(*image, ctx, *source);
        SetCommDataByZone(*image, ctx, *source, check);
        SetCommDataByCB(*image, ctx, *source);
        SetCommDataByPreSMS(*image, ctx, *source);
        SetCommDataByFM(*image, ctx, *source);
        SetCommDataByEMG_Code(*image, ctx, *source);
        SetCommDataByAutoRepFreqs(*image, ctx, *source);
        SetCommDataByEMG_Code1(*image, ctx, *source);
        SetCommDataByZoneBars(*image, ctx, *source);
        SetCommDataByARC4(*image, ctx, *source);
    }

    void DecodeAll() {
        GetFreFromCommData(*image, ctx, *target);
        GetPersonFromCommData(*image, ctx, *target);
        GetZoneFromCommData(*image, ctx, *target);
        GetCBFromCommData(*image, ctx, *target);
        GetPreSMSFromCommData(*image, ctx, *target);
        GetFMFromCommData(*image, ctx, *target);
        GetEMG_CodeFromCommData(*image, ctx, *target);
        GetAutoRepFreqsFromCommData(*image, ctx, *target);
        GetZoneBarsFromCommData(*image, ctx, *target);
        GetEMG_Code1FromCommData(*image, ctx, *target);
        GetARC4FromCommData(*image, ctx, *target);
    }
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
    if (b.target->ChannelList[3999].RX_Fre != b.source->ChannelList[3999].RX_Fre || b.target->ZoneList[249].CHs != kZoneMembers) {
        state.SkipWithError("the read does not match the write");
    }
    state.counters["pages"] = static_cast<double>(b.image->Image.pagesInUse());
}
BENCHMARK(BM_EncodeAndDecodeEveryList)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ClearWrittenImage)->Unit(benchmark::kMicrosecond);

}  // namespace
