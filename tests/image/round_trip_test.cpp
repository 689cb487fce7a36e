// decode(encode(x)) == x for random valid records of every list the codecs here carry, with the
// fields each layout does not store or stores lossily named in the expectation of its list.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "image/channel_codec.h"
#include "image/key_gps_offset_codec.h"
#include "image/message_fm_codec.h"
#include "image/radio_id_zone_book_codec.h"
#include "image_fixture.h"
#include "support/random_records.h"

namespace k230r::testing {
namespace {

using Rng = std::mt19937;

int Pick(Rng& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
bool Coin(Rng& rng) { return Pick(rng, 0, 1) == 1; }

template <class T>
T RandomFields(Rng& rng) {
    return RandomRecord<T>(static_cast<std::uint32_t>(rng()));
}

// Printable text without blanks (so trimming changes nothing), stored the writers' way.
template <std::size_t N>
void RandomText(FixedText<N>& field, Rng& rng, int minLength, int maxLength) {
    std::string text(static_cast<std::size_t>(Pick(rng, minLength, maxLength)), 'x');
    for (auto& c : text) c = static_cast<char>(Pick(rng, 0x21, 0x7E));
    SetFixedText(field, std::string_view(text));
}

template <std::size_t N>
void RandomDigits(FixedText<N>& field, Rng& rng, int length, const char* alphabet) {
    const std::string letters(alphabet);
    std::string text(static_cast<std::size_t>(length), '0');
    for (auto& c : text) c = letters[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(letters.size()) - 1))];
    SetFixedText(field, std::string_view(text));
}

// ---- Channels ---------------------------------------------------------------------------------

void FillChannels(DataSet& d, Rng& rng) {
    for (int i = 0; i < kChannels; ++i) {
        ChannelData c = RandomFields<ChannelData>(rng);
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = i >= kMemoryChannels || Coin(rng) ? 1 : 0;
        c.RX_Fre = Pick(rng, 0, 99999999) / 100000.0;
        c.Offset_Fre = Pick(rng, 0, 99999999) / 100000.0;
        c.Type = static_cast<Integer>(Pick(rng, 0, 3));
        c.Power = static_cast<Integer>(Pick(rng, 0, 3));
        c.WN = static_cast<Integer>(Pick(rng, 0, 1));
        c.Dup = static_cast<Integer>(Pick(rng, 0, 2));
        c.Dec_Type = static_cast<Integer>(Pick(rng, 0, 2));
        c.Enc_Type = static_cast<Integer>(Pick(rng, 0, 2));
        for (Integer* flag : {&c.Invert, &c.OVIE, &c.OacsuSet, &c.TalkAround, &c.Slot, &c.TRUNK, &c.BS_Mode, &c.EMG_Kind,
                              &c.Alone}) {
            *flag = static_cast<Integer>(Pick(rng, 0, 1));
        }
        for (Byte* flag : {&c.link_measure, &c.simplex, &c.roam_forbid, &c.RXONLY, &c.AutoScan, &c.Spare_Flag,
                           &c.Response, &c.MultiKey, &c.RandomKey, &c.SMSfor, &c.AnaAprsMute, &c.SctTxTalkAliasEn,
                           &c.ex_emg_kind}) {
            *flag = static_cast<Byte>(Pick(rng, 0, 1));
        }
        for (Integer* byte : {&c.Enc_CTCSS, &c.Dec_CTCSS, &c.Own_ID, &c.ScanList, &c.RPGRCODE_2T, &c.RPGRCODE_5T,
                              &c.DTMFCode, &c.CC, &c.EMG_Key}) {
            *byte = static_cast<Integer>(Pick(rng, 0, 255));
        }
        for (Integer* nibble : {&c.Ptt_ID, &c.SQLCON, &c.RepLock, &c.RPGA}) *nibble = static_cast<Integer>(Pick(rng, 0, 15));
        c.R2ToneDecGroup = static_cast<Integer>(Pick(rng, 0, 16));
        c.Call_ID_Index = Pick(rng, 0, kTalkGroups - 1);
        c.GroupID = static_cast<Integer>(Pick(rng, 0, 255));
        c.TDMA = static_cast<Integer>(Pick(rng, 0, 2));
        c.Offset_Fre_Ex = static_cast<Integer>(Pick(rng, -128, 127));
        RandomText(c.Name, rng, 1, 16);
        d.ChannelList[static_cast<std::size_t>(i)] = c;
    }
}

void ExpectChannels(const DataSet& source, DataSet& expected) {
    for (int i = 0; i < kChannels; ++i) {
        const ChannelData& s = source.ChannelList[static_cast<std::size_t>(i)];
        ChannelData& e = expected.ChannelList[static_cast<std::size_t>(i)];
        // The reset before the read.
        e.ID = static_cast<Integer>(i + 1);
        e.Valid = 0;
        e.Radio_Call_ID = -1;
        e.Spare_Int2 = -1;
        if (s.Valid <= 0) continue;
        const ChannelData before = e;
        e = s;
        // Not stored: what the target held stays.
        e.Spare_Int1 = before.Spare_Int1;
        e.Spare_Int2 = before.Spare_Int2;
        e.CurRoamZone = before.CurRoamZone;
        if (i >= kMemoryChannels) e.Name = before.Name;  // the VFOs keep their names
        // Derived or lossy.
        e.DmrMode = DmrModeFromPair(s.simplex, s.TDMA);
        e.Radio_Call_ID = s.Call_ID_Index;
        e.R2ToneDecGroup = s.R2ToneDecGroup == 0 ? 1 : s.R2ToneDecGroup;
        e.GroupID = s.GroupID > kRxGroupLists ? 0 : s.GroupID;
        e.AprsUpKind = s.AprsUpKind & 3;
        e.AprsUpDate = s.AprsUpDate & 3;
        e.DigiAprsUpDate = s.DigiAprsUpDate > 1 ? 1 : s.DigiAprsUpDate;
        e.DigiAprsUpNum = s.DigiAprsUpNum & 7;
    }
}

// ---- Radio IDs, zones, address book -------------------------------------------------------------

void FillRadioIds(DataSet& d, Rng& rng) {
    for (auto& r : d.RadioIDList) {
        r = RandomFields<RadioIDData>(rng);
        r.Valid = Coin(rng) ? 1 : 0;
        r.Code = Pick(rng, 0, 16777215);
        r.CC = static_cast<Integer>(Pick(rng, 0, 255));
        RandomText(r.Name, rng, 0, 26);
    }
}

void ExpectRadioIds(const DataSet& source, DataSet& expected) {
    for (std::size_t i = 0; i < source.RadioIDList.size(); ++i) {
        const RadioIDData& s = source.RadioIDList[i];
        RadioIDData& e = expected.RadioIDList[i];
        e.Valid = s.Valid;
        if (s.Valid <= 0) continue;
        e.Code = s.Code;
        e.CC = s.CC;
        e.Name = s.Name;  // ID and Spare_Char are not stored
    }
}

void FillZones(DataSet& d, Rng& rng) {
    for (auto& z : d.ZoneList) {
        z = RandomFields<ZoneData>(rng);
        z.Valid = Coin(rng) ? 1 : 0;
        z.ZoneHide = static_cast<Byte>(Pick(rng, 0, 1));
        z.CHs = static_cast<Integer>(Pick(rng, 1, kZoneMembers));
        z.CH_Index.fill(-1);
        for (int j = 0; j < z.CHs; ++j) z.CH_Index[static_cast<std::size_t>(j)] = static_cast<Integer>(Pick(rng, 0, 3999));
        z.CurWorkCH = z.CH_Index[static_cast<std::size_t>(Pick(rng, 0, z.CHs - 1))];
        z.CurWorkCH_Sub = z.CH_Index[static_cast<std::size_t>(Pick(rng, 0, z.CHs - 1))];
        RandomText(z.ZoneName, rng, 1, 16);
    }
}

void ExpectZones(const DataSet& source, DataSet& expected, const DataSet& decoded) {
    for (std::size_t i = 0; i < source.ZoneList.size(); ++i) {
        const ZoneData& s = source.ZoneList[i];
        ZoneData& e = expected.ZoneList[i];
        e.Valid = s.Valid;
        e.ZoneHide = s.ZoneHide;
        if (s.Valid > 0) {
            e.CHs = s.CHs;
            e.CH_Index = s.CH_Index;
            e.ZoneName = s.ZoneName;
            e.CurWorkCH = s.CurWorkCH;
            e.CurWorkCH_Sub = s.CurWorkCH_Sub;
        } else {
            // An unused zone's A and B words carry no meaning.
            e.CurWorkCH = decoded.ZoneList[i].CurWorkCH;
            e.CurWorkCH_Sub = decoded.ZoneList[i].CurWorkCH_Sub;
        }
    }
}

void FillBook(DataSet& d, Rng& rng) {
    for (auto& b : d.AddressBookList) {
        b = RandomFields<AddressBookData>(rng);
        b.Valid = Coin(rng) ? 1 : 0;
        b.Num = static_cast<Integer>(Pick(rng, 1, 14));
        RandomDigits(b.CallID, rng, b.Num, "0123456789");
        RandomText(b.CBName, rng, 0, 15);
    }
}

// The encoder moved the used entries to the front of the source table; the read follows that.
void ExpectBook(const DataSet& source, DataSet& expected) {
    for (std::size_t i = 0; i < source.AddressBookList.size(); ++i) {
        const AddressBookData& s = source.AddressBookList[i];
        AddressBookData& e = expected.AddressBookList[i];
        e.Valid = s.Valid;
        if (s.Valid <= 0) continue;
        e.CallID = s.CallID;
        e.Num = s.Num;
        e.CBName = s.CBName;
    }
}

// ---- Messages and FM ---------------------------------------------------------------------------

void FillMessages(DataSet& d, Rng& rng) {
    for (auto& s : d.PrefabSmsList) {
        s = RandomFields<SmsData>(rng);
        s.Valid = Coin(rng) ? 1 : 0;
        s.SmsKind = static_cast<Integer>(Pick(rng, 0, 255));
        s.Number = Pick(rng, 0, 99999999);
        RandomText(s.Context, rng, 0, 200);
    }
}

// The read list is compact and in table order; ID, SlotIndex and the rest stay as they were.
void ExpectMessages(const DataSet& source, DataSet& expected) {
    for (auto& e : expected.PrefabSmsList) e.Valid = 0;
    std::size_t target = 0;
    for (const auto& s : source.PrefabSmsList) {
        if (s.Valid <= 0) continue;
        SmsData& e = expected.PrefabSmsList[target++];
        e.Valid = 1;
        e.SmsKind = s.SmsKind;
        e.Number = s.Number;
        e.Context = s.Context;
    }
}

void FillFm(DataSet& d, Rng& rng) {
    for (auto& f : d.FMChannelList) {
        f = RandomFields<FMChannelData>(rng);
        f.Valid = Coin(rng) ? 1 : 0;
        f.Scan = static_cast<Integer>(Pick(rng, 0, 1));
        f.RxFre = Pick(rng, 7600, 10800) / 100.0;
    }
    d.FMChannelList[kFmChannels - 1].Valid = 1;
}

void ExpectFm(const DataSet& source, DataSet& expected) {
    for (int i = 0; i < kFmChannels; ++i) {
        const FMChannelData& s = source.FMChannelList[static_cast<std::size_t>(i)];
        FMChannelData& e = expected.FMChannelList[static_cast<std::size_t>(i)];
        e.Valid = s.Valid;
        if (s.Valid <= 0) continue;
        e.RxFre = s.RxFre;
        e.Scan = i < kFmChannels - 1 ? s.Scan : 0;  // the VFO is never scanned
    }
}

// ---- Keys, codes, GPS zones, offsets -------------------------------------------------------------

void FillKeys(DataSet& d, Rng& rng) {
    for (auto& k : d.AesKeyList) {
        k = RandomFields<AesKeyData>(rng);
        k.KeyID = static_cast<Byte>(Pick(rng, 0, 255));
        k.KeyLen = static_cast<Byte>(Pick(rng, 0, 64));
        RandomDigits(k.Key, rng, k.KeyLen == 0 ? 1 : k.KeyLen, "0123456789ABCDEF");
    }
    for (auto& k : d.Arc4KeyList) {
        k = RandomFields<Arc4KeyData>(rng);
        k.KeyID = static_cast<Byte>(Pick(rng, 0, 255));
        RandomDigits(k.Key, rng, 10, "0123456789ABCDEF");
    }
    for (auto& c : d.EncryptionCodeList) c = {Pick(rng, 0, 0xFFFF), Pick(rng, 0, 0xFFFF)};
}

void ExpectKeys(const DataSet& source, DataSet& expected) {
    for (std::size_t i = 0; i < source.AesKeyList.size(); ++i) {
        const AesKeyData& s = source.AesKeyList[i];
        AesKeyData& e = expected.AesKeyList[i];
        e.KeyKnown = 0;  // a key read from the radio is never shown
        e.KeyID = s.KeyID;
        e.KeyLen = s.KeyLen;
        e.Key = s.Key;
        if (s.KeyLen == 0) SetFixedText(e.Key, "");  // no digits, no key text
    }
    for (std::size_t i = 0; i < source.Arc4KeyList.size(); ++i) {
        Arc4KeyData& e = expected.Arc4KeyList[i];
        e.KeyKnown = 0;
        e.KeyID = source.Arc4KeyList[i].KeyID;
        e.Key = source.Arc4KeyList[i].Key;
    }
    expected.EncryptionCodeList = source.EncryptionCodeList;
}

void FillGps(DataSet& d, Rng& rng) {
    for (auto& g : d.GpsZoneList) {
        g = RandomFields<GpsZoneData>(rng);
        for (Integer* field : {&g.LatiDegree, &g.LatiMinInt, &g.LatiMinMark, &g.LatiKind, &g.LongtiDegree,
                               &g.LongtiMinInt, &g.LongtiMinMark, &g.LongtiKind}) {
            *field = static_cast<Integer>(Pick(rng, 0, 255));
        }
    }
    for (auto& offset : d.AutoRepeaterOffsetList) {
        const int kind = Pick(rng, 0, 9);
        offset = kind == 0 ? 0.0 : kind == 1 ? Pick(rng, 26000001, 30000000) / 100000.0 : Pick(rng, 100, 26000000) / 100000.0;
    }
}

void ExpectGps(const DataSet& source, DataSet& expected) {
    for (std::size_t i = 0; i < source.GpsZoneList.size(); ++i) {
        GpsZoneData& e = expected.GpsZoneList[i];
        const GpsZoneData before = e;
        e = source.GpsZoneList[i];
        e.GpsNote = before.GpsNote;  // not stored
        e.GpsName = before.GpsName;
    }
    for (std::size_t i = 0; i < source.AutoRepeaterOffsetList.size(); ++i) {
        const Double s = source.AutoRepeaterOffsetList[i];
        expected.AutoRepeaterOffsetList[i] = s > kRepeaterOffsetHigh ? 0.0 : s;  // the radio's range
    }
}

// ---- The table ------------------------------------------------------------------------------------

using Codec = void (*)(RadioImage&, const ImageContext&, DataSet&);

struct ListCase {
    const char* name;
    std::function<void(DataSet&, Rng&)> fill;
    std::vector<Codec> encoders;
    std::vector<Codec> decoders;
    std::function<void(const DataSet& source, DataSet& expected, const DataSet& decoded)> expect;
};

const std::vector<ListCase>& Cases() {
    static const std::vector<ListCase> cases = {
        {"channels", FillChannels, {[](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByChannel(i, c, d); }},
         {GetFreFromCommData}, [](const DataSet& s, DataSet& e, const DataSet&) { ExpectChannels(s, e); }},
        {"radio IDs", FillRadioIds, {[](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByPerson(i, c, d); }},
         {GetPersonFromCommData}, [](const DataSet& s, DataSet& e, const DataSet&) { ExpectRadioIds(s, e); }},
        {"zones", FillZones, {[](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByZone(i, c, d); }},
         {GetZoneFromCommData}, ExpectZones},
        {"address book", FillBook, {SetCommDataByCB}, {GetCBFromCommData},
         [](const DataSet& s, DataSet& e, const DataSet&) { ExpectBook(s, e); }},
        {"messages", FillMessages, {[](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByPreSMS(i, c, d); }},
         {GetPreSMSFromCommData}, [](const DataSet& s, DataSet& e, const DataSet&) { ExpectMessages(s, e); }},
        {"FM", FillFm, {[](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByFM(i, c, d); }},
         {GetFMFromCommData}, [](const DataSet& s, DataSet& e, const DataSet&) { ExpectFm(s, e); }},
        {"keys and codes", FillKeys,
         {[](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByEMG_Code(i, c, d); },
          [](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByARC4(i, c, d); },
          [](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByEMG_Code1(i, c, d); }},
         {GetEMG_CodeFromCommData, GetARC4FromCommData, GetEMG_Code1FromCommData},
         [](const DataSet& s, DataSet& e, const DataSet&) { ExpectKeys(s, e); }},
        {"GPS zones and offsets", FillGps,
         {[](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByZoneBars(i, c, d); },
          [](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByAutoRepFreqs(i, c, d); }},
         {GetZoneBarsFromCommData, GetAutoRepFreqsFromCommData},
         [](const DataSet& s, DataSet& e, const DataSet&) { ExpectGps(s, e); }},
    };
    return cases;
}

// The first entry of a table that differs, for a readable failure.
template <class T, std::size_t N>
std::string FirstDifference(const std::array<T, N>& actual, const std::array<T, N>& expected, const char* table) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!(actual[i] == expected[i])) return std::string(table) + " entry " + std::to_string(i);
    }
    return "";
}

std::string FirstDifference(const DataSet& actual, const DataSet& expected) {
    for (const std::string& d : {FirstDifference(actual.ChannelList, expected.ChannelList, "ChannelList"),
                                 FirstDifference(actual.RadioIDList, expected.RadioIDList, "RadioIDList"),
                                 FirstDifference(actual.ZoneList, expected.ZoneList, "ZoneList"),
                                 FirstDifference(actual.AddressBookList, expected.AddressBookList, "AddressBookList"),
                                 FirstDifference(actual.PrefabSmsList, expected.PrefabSmsList, "PrefabSmsList"),
                                 FirstDifference(actual.FMChannelList, expected.FMChannelList, "FMChannelList"),
                                 FirstDifference(actual.AesKeyList, expected.AesKeyList, "AesKeyList"),
                                 FirstDifference(actual.Arc4KeyList, expected.Arc4KeyList, "Arc4KeyList"),
                                 FirstDifference(actual.EncryptionCodeList, expected.EncryptionCodeList, "EncryptionCodeList"),
                                 FirstDifference(actual.GpsZoneList, expected.GpsZoneList, "GpsZoneList"),
                                 FirstDifference(actual.AutoRepeaterOffsetList, expected.AutoRepeaterOffsetList,
                                                 "AutoRepeaterOffsetList")}) {
        if (!d.empty()) return d;
    }
    return "";
}

using RoundTrip = ImageTest;

TEST_F(RoundTrip, RandomValidRecordsOfEveryList) {
    DataSet* decoded = Fresh();
    auto expected = std::make_unique<DataSet>();
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        for (const ListCase& c : Cases()) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            Rng rng(seed);
            ResetImageTables(*data);
            c.fill(*data, rng);
            image->ClearCommImage();
            image->SetCommDataOK = -1;
            image->GetCommDataOK = -1;
            for (Codec encode : c.encoders) encode(*image, ctx, *data);
            ASSERT_EQ(image->SetCommDataOK, -1) << ::testing::PrintToString(Messages());
            ResetImageTables(*decoded);
            for (Codec decode : c.decoders) decode(*image, ctx, *decoded);
            ASSERT_EQ(image->GetCommDataOK, -1) << ::testing::PrintToString(Messages());
            ResetImageTables(*expected);
            c.expect(*data, *expected, *decoded);
            EXPECT_EQ(FirstDifference(*decoded, *expected), "");
        }
    }
    // An empty address-book number shows its message but is no failure; none is generated here.
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace k230r::testing
