// decode(encode(x)) == x for random valid records of every list and settings block the codecs
// here carry, with the fields each layout does not store or stores lossily named in the
// expectation of its list.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "image/channel_codec.h"
#include "image/comm_masters.h"
#include "image/key_gps_offset_codec.h"
#include "image/message_fm_codec.h"
#include "image/option_codec.h"
#include "image/radio_id_zone_book_codec.h"
#include "image/scan_onekey_alarm_group_codec.h"
#include "image/signalling_codec.h"
#include "contact_fixture.h"
#include "core/model/member_cleanup.h"
#include "image_fixture.h"
#include "support/full_contacts.h"
#include "support/random_records.h"

namespace k230r::testing {
namespace {

using Rng = std::mt19937;

// Both ends are included, so a pick of an index goes up to size - 1. low must not be above high,
// which is what std::uniform_int_distribution demands; the callers that pick inside a list
// therefore make sure it has at least one entry.
int Pick(Rng& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
bool Coin(Rng& rng) { return Pick(rng, 0, 1) == 1; }

// Takes a single number from rng as the seed of the record. The shared generator moves by one step
// however many fields T has, so a field added to T does not shift the values picked after it.
template <class T>
T RandomFields(Rng& rng) {
    return RandomRecord<T>(static_cast<std::uint32_t>(rng()));
}

// Printable text without blanks (so trimming changes nothing), stored the writers' way.
template <std::size_t N>
void RandomText(FixedText<N>& field, Rng& rng, int minLength, int maxLength) {
    // A minimum of 0 lets the empty text be tried as well.
    std::string text(static_cast<std::size_t>(Pick(rng, minLength, maxLength)), 'x');
    // 0x21 is '!' and 0x7E is '~'. The blank at 0x20 and the control codes lie just outside this
    // range.
    for (auto& c : text) c = static_cast<char>(Pick(rng, 0x21, 0x7E));
    SetFixedText(field, std::string_view(text));
}

// Fills the field with exactly length characters, each taken from alphabet. A length of 0 gives an
// empty text without touching the alphabet; otherwise the alphabet must hold at least one
// character.
template <std::size_t N>
void RandomDigits(FixedText<N>& field, Rng& rng, int length, const char* alphabet) {
    const std::string letters(alphabet);
    std::string text(static_cast<std::size_t>(length), '0');
    // Pick includes its upper end, hence size - 1: the 16 letters of "0123456789ABCDEF" are
    // reached by 0 to 15.
    for (auto& c : text) c = letters[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(letters.size()) - 1))];
    SetFixedText(field, std::string_view(text));
}

// ---- Channels ---------------------------------------------------------------------------------

void FillChannels(DataSet& d, Rng& rng) {
    for (int i = 0; i < kChannels; ++i) {
        // The whole record is replaced here, so this comes before the lines that narrow single
        // fields. A field not narrowed below keeps any value, and ExpectChannels has to say what
        // becomes of it.
        ChannelData c = RandomFields<ChannelData>(rng);
        c.ID = static_cast<Integer>(i + 1);
        // This reads as (i >= kMemoryChannels || Coin) ? 1 : 0. The entries from kMemoryChannels
        // on are used every time, and no coin is drawn for them because || stops at the first true
        // part.
        c.Valid = i >= kMemoryChannels || Coin(rng) ? 1 : 0;
        // A whole number of at most eight digits with five of them after the point: 44012500 gives
        // 440.125, and the largest pick gives 999.99999. No value has a finer step than 0.00001.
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
        // These are kept to what one unsigned byte holds, since the expectation wants them back
        // unchanged.
        for (Integer* byte : {&c.Enc_CTCSS, &c.Dec_CTCSS, &c.Own_ID, &c.ScanList, &c.RPGRCODE_2T, &c.RPGRCODE_5T,
                              &c.DTMFCode, &c.CC, &c.EMG_Key}) {
            *byte = static_cast<Integer>(Pick(rng, 0, 255));
        }
        // Kept to four bits each, 0 to 15.
        for (Integer* nibble : {&c.Ptt_ID, &c.SQLCON, &c.RepLock, &c.RPGA}) *nibble = static_cast<Integer>(Pick(rng, 0, 15));
        // 0 is let in on purpose: it does not come back as it is, and ExpectChannels turns it into
        // 1.
        c.R2ToneDecGroup = static_cast<Integer>(Pick(rng, 0, 16));
        // A place in the talk group table counted from 0. With the codec alone it comes back in
        // Radio_Call_ID too, while the masters' test expects it resolved.
        c.Call_ID_Index = Pick(rng, 0, kTalkGroups - 1);
        // The picks go up to 255 whatever kRxGroupLists is, so that numbers above the last list
        // are tried; ExpectChannels has those come back as 0.
        c.GroupID = static_cast<Integer>(Pick(rng, 0, 255));
        c.TDMA = static_cast<Integer>(Pick(rng, 0, 2));
        // The full range of a signed byte, so the sign has to survive the trip.
        c.Offset_Fre_Ex = static_cast<Integer>(Pick(rng, -128, 127));
        RandomText(c.Name, rng, 1, 16);
        d.ChannelList[static_cast<std::size_t>(i)] = c;
    }
}

// Expects a record in its reset state. An unused channel keeps that state apart from the fields
// set first; a used one takes the whole source record, and then the fields the image does not
// carry are put back. A new field of ChannelData is thus expected to come back unchanged unless it
// is named here.
void ExpectChannels(const DataSet& source, DataSet& expected) {
    for (int i = 0; i < kChannels; ++i) {
        const ChannelData& s = source.ChannelList[static_cast<std::size_t>(i)];
        ChannelData& e = expected.ChannelList[static_cast<std::size_t>(i)];
        // The reset before the read.
        e.ID = static_cast<Integer>(i + 1);
        e.Valid = 0;
        e.Radio_Call_ID = -1;
        e.Spare_Int2 = -1;
        // The random fields of an unused channel must not show up after the read, so nothing more
        // is taken from the source.
        if (s.Valid <= 0) continue;
        // Copied after the reset values above and before the source overwrites them: this is the
        // only place where the target's own values survive. For Spare_Int2 that value is -1.
        const ChannelData before = e;
        e = s;
        // Not stored: what the target held stays.
        e.Spare_Int1 = before.Spare_Int1;
        e.Spare_Int2 = before.Spare_Int2;
        e.CurRoamZone = before.CurRoamZone;
        if (i >= kMemoryChannels) e.Name = before.Name;  // the VFOs keep their names
        // Derived or lossy.
        e.DmrMode = DmrModeFromPair(s.simplex, s.TDMA);
        // The random Radio_Call_ID of the source is not what comes back. Without the masters no
        // contact number is resolved, so the read leaves the contact's place in this field.
        e.Radio_Call_ID = s.Call_ID_Index;
        // Group 0 and group 1 both come back as 1, so a 0 cannot be told from a 1 after the trip.
        e.R2ToneDecGroup = s.R2ToneDecGroup == 0 ? 1 : s.R2ToneDecGroup;
        // kRxGroupLists itself is still a good value, only larger ones become 0: the field counts
        // from 1, with 0 for no list.
        e.GroupID = s.GroupID > kRxGroupLists ? 0 : s.GroupID;
        // Only the low two bits are carried: 6 comes back as 2 and 4 as 0.
        e.AprsUpKind = s.AprsUpKind & 3;
        e.AprsUpDate = s.AprsUpDate & 3;
        // Limited, not masked: 2 comes back as 1, where a one-bit mask would give 0.
        e.DigiAprsUpDate = s.DigiAprsUpDate > 1 ? 1 : s.DigiAprsUpDate;
        // Three bits are carried, so 9 comes back as 1.
        e.DigiAprsUpNum = s.DigiAprsUpNum & 7;
    }
}

// ---- Radio IDs, zones, address book -------------------------------------------------------------

void FillRadioIds(DataSet& d, Rng& rng) {
    for (auto& r : d.RadioIDList) {
        r = RandomFields<RadioIDData>(rng);
        r.Valid = Coin(rng) ? 1 : 0;
        // 16777215 is 0xFFFFFF, the largest number three bytes hold.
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
        // For an unused entry only the flag is expected; its other fields stay as the reset left
        // them, not as FillRadioIds made them.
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
        // A zone gets at least one member. The picks of the current channels below would otherwise
        // have the range 0 to -1.
        z.CHs = static_cast<Integer>(Pick(rng, 1, kZoneMembers));
        // The expectation compares the whole member array, so the places after the last member
        // must hold the same -1 that the read leaves there.
        z.CH_Index.fill(-1);
        // Picked one by one, so the same channel can occur twice in a zone. The zone codec brings
        // repeats back; only the masters remove them.
        for (int j = 0; j < z.CHs; ++j) z.CH_Index[static_cast<std::size_t>(j)] = static_cast<Integer>(Pick(rng, 0, 3999));
        // Both current channels are taken from the members, so the zone itself always contains
        // them. The channel number is what gets compared, so with members 7, 12, 7 it makes no
        // difference which of the two 7s was picked.
        z.CurWorkCH = z.CH_Index[static_cast<std::size_t>(Pick(rng, 0, z.CHs - 1))];
        z.CurWorkCH_Sub = z.CH_Index[static_cast<std::size_t>(Pick(rng, 0, z.CHs - 1))];
        RandomText(z.ZoneName, rng, 1, 16);
    }
}

// The one expectation that also needs the decoded data: it copies from there what has no defined
// value, which makes that part of the comparison always agree.
void ExpectZones(const DataSet& source, DataSet& expected, const DataSet& decoded) {
    for (std::size_t i = 0; i < source.ZoneList.size(); ++i) {
        const ZoneData& s = source.ZoneList[i];
        ZoneData& e = expected.ZoneList[i];
        e.Valid = s.Valid;
        e.ZoneHide = s.ZoneHide;
        if (s.Valid > 0) {
            e.CHs = s.CHs;
            // The whole array, unlike the scan and group lists, because FillZones has already put
            // -1 after the members.
            e.CH_Index = s.CH_Index;
            e.ZoneName = s.ZoneName;
            e.CurWorkCH = s.CurWorkCH;
            e.CurWorkCH_Sub = s.CurWorkCH_Sub;
        } else {
            // An unused zone's A and B words carry no meaning.
            e.CurWorkCH = decoded.ZoneList[i].CurWorkCH;
            // Taken from the read itself. The other fields of an unused zone, such as its name and
            // members, are still checked against the reset record.
            e.CurWorkCH_Sub = decoded.ZoneList[i].CurWorkCH_Sub;
        }
    }
}

// Fills the address book with used and unused entries mixed, which leaves gaps for the encoder to
// close.
void FillBook(DataSet& d, Rng& rng) {
    for (auto& b : d.AddressBookList) {
        b = RandomFields<AddressBookData>(rng);
        b.Valid = Coin(rng) ? 1 : 0;
        // Num is the digit count of CallID and must be picked before it. It starts at 1 because an
        // empty number raises a message, and the first test ends by checking that there was none.
        b.Num = static_cast<Integer>(Pick(rng, 1, 14));
        RandomDigits(b.CallID, rng, b.Num, "0123456789");
        RandomText(b.CBName, rng, 0, 15);
    }
}

// The encoder moved the used entries to the front of the source table; the read follows that.
void ExpectBook(const DataSet& source, DataSet& expected) {
    // Source is therefore the table as it stands after encoding. Entry i of that table is entry i
    // of the read, so no search is needed; run before the encoder, this loop would expect the old
    // places.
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
        // At most eight decimal digits.
        s.Number = Pick(rng, 0, 99999999);
        // Every entry gets a text, used or not. FillScanOneTouchAlarmGroups relies on this when it
        // picks the used flags again over the same list.
        RandomText(s.Context, rng, 0, 200);
    }
}

// The read list is compact and in table order; ID, SlotIndex and the rest stay as they were.
void ExpectMessages(const DataSet& source, DataSet& expected) {
    // All flags go to 0 first, because the used messages move forward and the places behind the
    // last of them must be unused.
    for (auto& e : expected.PrefabSmsList) e.Valid = 0;
    // Moves on only for a used message: with entries 0, 3 and 4 used, they are expected in places
    // 0, 1 and 2.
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
        // 76.00 to 108.00 in steps of 0.01: a pick of 9850 gives 98.5.
        f.RxFre = Pick(rng, 7600, 10800) / 100.0;
    }
    // The last entry is the VFO, which is always in use. The coin above may have cleared it, so
    // the flag is set again after the loop.
    d.FMChannelList[kFmChannels - 1].Valid = 1;
}

void ExpectFm(const DataSet& source, DataSet& expected) {
    for (int i = 0; i < kFmChannels; ++i) {
        const FMChannelData& s = source.FMChannelList[static_cast<std::size_t>(i)];
        FMChannelData& e = expected.FMChannelList[static_cast<std::size_t>(i)];
        e.Valid = s.Valid;
        if (s.Valid <= 0) continue;
        e.RxFre = s.RxFre;
        // FillFm gives the VFO a random scan flag as well, so a set flag is seen to be dropped.
        e.Scan = i < kFmChannels - 1 ? s.Scan : 0;  // the VFO is never scanned
    }
}

// ---- Keys, codes, GPS zones, offsets -------------------------------------------------------------

void FillKeys(DataSet& d, Rng& rng) {
    for (auto& k : d.AesKeyList) {
        k = RandomFields<AesKeyData>(rng);
        k.KeyID = static_cast<Byte>(Pick(rng, 0, 255));
        // 0 is a wanted length: it is the case of a key without digits.
        k.KeyLen = static_cast<Byte>(Pick(rng, 0, 64));
        // With KeyLen 0 the text still gets one digit. The key then holds a text that its length
        // denies, and ExpectKeys checks that the read gives an empty text for it.
        RandomDigits(k.Key, rng, k.KeyLen == 0 ? 1 : k.KeyLen, "0123456789ABCDEF");
    }
    for (auto& k : d.Arc4KeyList) {
        k = RandomFields<Arc4KeyData>(rng);
        k.KeyID = static_cast<Byte>(Pick(rng, 0, 255));
        // An ARC4 key has no length field here, so it always gets its ten hexadecimal digits.
        RandomDigits(k.Key, rng, 10, "0123456789ABCDEF");
    }
    // Both numbers of a code stay within 16 bits.
    for (auto& c : d.EncryptionCodeList) c = {Pick(rng, 0, 0xFFFF), Pick(rng, 0, 0xFFFF)};
}

void ExpectKeys(const DataSet& source, DataSet& expected) {
    for (std::size_t i = 0; i < source.AesKeyList.size(); ++i) {
        const AesKeyData& s = source.AesKeyList[i];
        AesKeyData& e = expected.AesKeyList[i];
        // Set to 0 whatever the source or the target held.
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
    // The codes have no used flag and no field that gets lost, so the table is expected back as a
    // whole.
    expected.EncryptionCodeList = source.EncryptionCodeList;
}

void FillGps(DataSet& d, Rng& rng) {
    for (auto& g : d.GpsZoneList) {
        g = RandomFields<GpsZoneData>(rng);
        // Only these fields are brought down to one byte; the rest of the record stays as
        // RandomFields made it and is compared too, apart from the note and the name.
        for (Integer* field : {&g.LatiDegree, &g.LatiMinInt, &g.LatiMinMark, &g.LatiKind, &g.LongtiDegree,
                               &g.LongtiMinInt, &g.LongtiMinMark, &g.LongtiKind}) {
            *field = static_cast<Integer>(Pick(rng, 0, 255));
        }
    }
    for (auto& offset : d.AutoRepeaterOffsetList) {
        // One offset in ten is 0, one in ten lies above 260 (26000001 gives 260.00001, the top is
        // 300), and the others run from 0.001 to 260. The too-high ones are there for the limit in
        // ExpectGps.
        const int kind = Pick(rng, 0, 9);
        offset = kind == 0 ? 0.0 : kind == 1 ? Pick(rng, 26000001, 30000000) / 100000.0 : Pick(rng, 100, 26000000) / 100000.0;
    }
}

void ExpectGps(const DataSet& source, DataSet& expected) {
    for (std::size_t i = 0; i < source.GpsZoneList.size(); ++i) {
        GpsZoneData& e = expected.GpsZoneList[i];
        // Holds the target's note and name, which the assignment of the whole source record would
        // overwrite.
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

// ---- Settings, APRS and roaming --------------------------------------------------------------------

// A frequency the float fields hold exactly, below the top-byte limit of their stored count.
float RandomScanEdge(Rng& rng) { return static_cast<float>(Pick(rng, 0, 5000) * 0.125); }
// Eight decimal digits in all, five after the point, so 14512500 stands for 145.125.
Double RandomBcdFrequency(Rng& rng) { return Pick(rng, 0, 99999999) / 100000.0; }
// 0 or a frequency inside the radio's range for the second auto-repeater set.
Double RandomRepeaterEdge(Rng& rng, int highest) { return Coin(rng) ? 0.0 : Pick(rng, 100, highest) / 100000.0; }

// Gives each listed field its own pick over the full range of a byte. All pointers in one call
// have the same type, so Integer and Byte fields need separate calls.
template <class T>
void Bytes0To255(Rng& rng, std::initializer_list<T*> fields) {
    for (T* f : fields) *f = static_cast<T>(Pick(rng, 0, 255));
}
// top is the highest value, not a number of bits: 1 gives a flag, 15 a four-bit value and 250 the
// values 0 to 250.
template <class T>
void Bits(Rng& rng, int top, std::initializer_list<T*> fields) {
    for (T* f : fields) *f = static_cast<T>(Pick(rng, 0, top));
}

// Fills more than the optional settings, since one encoder carries them all: the extra options,
// talker alias, alert tones, GPS text, APRS settings and both roaming lists. Each record is made
// random first and then narrowed to what its stored form can hold.
void FillOptions(DataSet& d, Rng& rng) {
    OptionalSettingsData& o = d.RadioSettings.Optional;
    o = RandomFields<OptionalSettingsData>(rng);
    Bytes0To255<Integer>(rng, {&o.Beep, &o.DSP, &o.KeyLock, &o.AutoPowerOff, &o.TOT, &o.Language, &o.StartDspSet,
                               &o.Password, &o.Step, &o.SQL1, &o.SQL2, &o.PowerSave, &o.VOX, &o.VOX_Delay, &o.ScanType,
                               &o.MicLevel, &o.RMV1, &o.RMV2, &o.STE_Type, &o.STE_Freq, &o.GroupTalkHold,
                               &o.PersonTalkHold, &o.PreWave, &o.Preamble, &o.Work_FMCH, &o.FM_VFO, &o.Work_Zone1,
                               &o.Work_Zone2, &o.FM_En, &o.Record_En, &o.FailAlarm, &o.MonType, &o.Lightness,
                               &o.AutoBKLightTime, &o.Gps, &o.FreqDis, &o.FmMon, &o.MainState, &o.SubMode, &o.TBST,
                               &o.TmZone, &o.TalkTips, &o.OverVoice, &o.VoxHeadset, &o.Voice_Note, &o.SqOnVoice,
                               &o.IdleWait, &o.MissCallFilter});
    for (auto& k : o.KeyFunction) k = static_cast<Integer>(Pick(rng, 0, 255));
    Bits<Integer>(rng, 1, {&o.MsgRing, &o.CallRing, &o.Boot_Sound, &o.TalkOverPoint});
    Bits<Integer>(rng, 15, {&o.MaxVol});
    Bits<Byte>(rng, 1, {&o.DigiStunKillEn, &o.RemoteMoniEn, &o.GpsReplyEn, &o.ContactOutSetEn, &o.CurTalkPathHold,
                        &o.EnSoundEffect, &o.MsgOacsuSet, &o.DigiMoniCc, &o.DigiMoniId, &o.DigiMoniSlot, &o.GpsTextUsed});
    Bits<Byte>(rng, 3, {&o.LastCallDis});
    Bits<Byte>(rng, 15, {&o.EarMaxVol});
    // The top stays below 255, so these picks do not cover the whole byte.
    Bits<Byte>(rng, 250, {&o.UhfAutoRep, &o.VhfAutoRep, &o.PriZoneA, &o.PriZoneB});
    for (auto& f : o.VfoScanFreq) f = RandomScanEdge(rng);
    RandomText(o.Start_Char, rng, 0, 14);
    RandomText(o.Start_Char2, rng, 0, 14);
    RandomText(o.Password_Char, rng, 0, 8);

    OptionalSettingsExData& x = d.OptionalSettingsEx;
    x = RandomFields<OptionalSettingsExData>(rng);
    for (auto& f : x.AutoRepFreq) f = RandomScanEdge(rng);
    // The four limits come in two pairs: places 0 and 1 go up to 260, places 2 and 3 up to 481.
    // Either kind can also be 0.
    for (int k = 0; k < 4; ++k) x.AutoRepFreqB[static_cast<std::size_t>(k)] = RandomRepeaterEdge(rng, k < 2 ? 26000000 : 48100000);
    Bits<Byte>(rng, 1, {&x.BookOwnId, &x.AprsDistanceDis, &x.StartChUse});
    Bits<Byte>(rng, 250, {&x.StartCurChan1, &x.StartCurChan2, &x.VhfAutoRep1, &x.UhfAutoRep1});
    x.SteTime = static_cast<Byte>(Pick(rng, 1, 100));
    x.PrewaveTime = static_cast<Byte>(Pick(rng, 0, 253));

    d.TalkerAliasSettings = RandomFields<TalkerAliasSettingsData>(rng);
    RandomText(d.TalkerAliasSettings.ExTxTalkAliasName, rng, 0, 27);
    // The second number is a multiple of ten up to 655350. It is too big for 16 bits as it stands,
    // but survives being carried as a count of tens: 123450 as 12345.
    for (auto& t : d.AlertToneList) t = {Pick(rng, 0, 65535), Pick(rng, 0, 65535) * 10};
    RandomText(d.GpsTemplateText, rng, 0, 32);
    // A field of the DTMF record, filled here because its value goes out and comes back with the
    // settings. FillSignalling replaces that whole record, so when both run on one data set this
    // pick is lost.
    d.RadioSettings.Dtmf.Speed = static_cast<Integer>(Pick(rng, 0, 255));

    AprsSettingsData& a = d.AprsSettings;
    a = RandomFields<AprsSettingsData>(rng);
    Bytes0To255<Integer>(rng, {&a.AprsUpDate, &a.AprsTxDelay, &a.AprsTxCdt, &a.AprsCtc, &a.AprsTxSpace, &a.AprsFixTime,
                               &a.AprsBeep, &a.FixPoinsion, &a.LatiDegree, &a.LatiMinInt, &a.LatiMinMark, &a.LatiKind,
                               &a.LongtiDegree, &a.LongtiMinInt, &a.LongtiMinMark, &a.LongtiKind, &a.DestId, &a.SourceId,
                               &a.AprsDisTime});
    a.AprsTxFreq = RandomBcdFrequency(rng);
    a.AprsDcs = static_cast<Integer>(Pick(rng, 0, 0x7FFF));
    RandomText(a.DestAdd, rng, 0, 6);
    RandomText(a.SourceAdd, rng, 0, 6);
    // The two halves of the path get independent lengths. A short first half with a filled second
    // one is therefore common, and ExpectOptions has to work out where the text is cut after the
    // read.
    RandomText(a.GateAdd, rng, 0, 20);
    RandomText(a.GateAdd2, rng, 0, 36);
    // Exactly one character: the lowest and highest length are both 1.
    RandomText(a.GpsTable, rng, 1, 1);
    RandomText(a.GpsIcon, rng, 1, 1);
    RandomText(a.AprsTxText, rng, 0, 60);
    Bits<Byte>(rng, 3, {&a.AprsTxPower, &a.DigiAprsUpDate});
    Bits<Byte>(rng, 1, {&a.AprsUpKind, &a.AprsRoamSet, &a.RxPosition, &a.RxMicE, &a.RxObject, &a.RxItem, &a.RxMessage,
                        &a.RxWxReport, &a.RxNmeaReport, &a.RxStatusReport, &a.RxOther});
    a.DigiUpNum = static_cast<Byte>(Pick(rng, 0, 8));
    a.DigiRepActivation = static_cast<Byte>(Pick(rng, 0, 15));
    for (auto& c : a.DigiUpChan) c = static_cast<Integer>(Pick(rng, 0, 4002));
    for (auto& t : a.DigiUpTalkGroup) t = Pick(rng, 0, 99999999);
    for (auto& s : a.DigiAprsSlot) s = static_cast<Byte>(Pick(rng, 0, 3));
    for (auto& f : a.RxFilter) {
        f.RxAllow = static_cast<Integer>(Pick(rng, 0, 255));
        f.Ssid = static_cast<Integer>(Pick(rng, 0, 255));
        RandomText(f.CallSign, rng, 0, 6);
    }
    a.Altitude = Pick(rng, 0, 65535);
    for (auto& f : a.AnaTxFreq) f = RandomBcdFrequency(rng);

    for (auto& r : d.RoamingChannelList) {
        r = RandomFields<RoamingChannelData>(rng);
        r.Valid = Coin(rng) ? 1 : 0;
        r.RX_Freq = RandomBcdFrequency(rng);
        r.TX_Freq = RandomBcdFrequency(rng);
        RandomText(r.WCName, rng, 0, 16);
    }
    for (auto& z : d.RoamingZoneList) {
        z = RandomFields<RoamingZoneData>(rng);
        z.Valid = Coin(rng) ? 1 : 0;
        // The count may be 0 and is picked apart from the members: every place below gets a
        // number, even those past the count. ExpectOptions takes only the counted ones, which
        // shows that the surplus does not travel.
        z.RomaCH_Count = static_cast<Integer>(Pick(rng, 0, kRoamingZoneMembers));
        for (auto& m : z.RomaCH_Index) m = static_cast<Integer>(Pick(rng, 0, kRoamingChannels - 1));
        RandomText(z.Name, rng, 0, 16);
    }
}

// Each record is handled the same way: keep a copy of the target, take the whole source, then put
// back what the image does not carry. A field left out of the put-back list is expected to make
// the trip.
void ExpectOptions(const DataSet& source, DataSet& expected) {
    OptionalSettingsData& o = expected.RadioSettings.Optional;
    const OptionalSettingsData before = o;
    o = source.RadioSettings.Optional;
    // Not stored: what the target held stays.
    o.Reserve1 = before.Reserve1;
    o.Reserve2 = before.Reserve2;
    o.Reserve3 = before.Reserve3;
    o.Reserve4 = before.Reserve4;
    // AprsUpDate and AprsTxFreq of this record are not carried; the fields of the same names in
    // AprsSettings are, and are checked further down.
    o.AprsUpDate = before.AprsUpDate;
    o.AprsTxFreq = before.AprsTxFreq;
    o.Reserve5 = before.Reserve5;
    o.Reserve6 = before.Reserve6;
    o.Reserve7 = before.Reserve7;
    o.Reserve8 = before.Reserve8;
    o.Reserve9 = before.Reserve9;
    o.Reserve10 = before.Reserve10;
    // Only the bits a byte carries come back; the power-on lines come back blank-padded.
    o.LockFlags &= static_cast<Byte>(~(OptionalLockBits::CallSignRedDis | OptionalLockBits::WorkCharDisColour |
                                       OptionalLockBits::WorkBackPic));
    // All other display bits must come back as 0, even those that the random source had set.
    o.DisplayFlags &= static_cast<Byte>(OptionalDisplayBits::KeyVoiceSetMask | OptionalDisplayBits::TxLastCallDis);
    // assign is used on the trimmed text, not SetFixedText as in the filling, to get the blank
    // padding the read leaves.
    o.Start_Char.assign(TrimFixedString(o.Start_Char));
    o.Start_Char2.assign(TrimFixedString(o.Start_Char2));

    OptionalSettingsExData& x = expected.OptionalSettingsEx;
    const OptionalSettingsExData exBefore = x;
    x = source.OptionalSettingsEx;
    x.MenuLowPower = exBefore.MenuLowPower;
    x.VhfAutoRep2 = exBefore.VhfAutoRep2;
    x.UhfAutoRep2 = exBefore.UhfAutoRep2;
    x.Reserve = exBefore.Reserve;

    TalkerAliasSettingsData& t = expected.TalkerAliasSettings;
    // Reserve is the only field of this record that does not travel, so it alone is saved.
    const auto aliasReserve = t.Reserve;
    t = source.TalkerAliasSettings;
    t.Reserve = aliasReserve;
    expected.AlertToneList = source.AlertToneList;
    expected.GpsTemplateText = source.GpsTemplateText;
    expected.RadioSettings.Dtmf.Speed = source.RadioSettings.Dtmf.Speed;

    AprsSettingsData& a = expected.AprsSettings;
    const AprsSettingsData aprsBefore = a;
    a = source.AprsSettings;
    a.DigiUpId = aprsBefore.DigiUpId;
    a.DigiUpAttr = aprsBefore.DigiUpAttr;
    a.AprsLegacy1 = aprsBefore.AprsLegacy1;
    a.AprsHiddenFlag = aprsBefore.AprsHiddenFlag;
    a.AprsLegacy2 = aprsBefore.AprsLegacy2;
    a.AprsLegacy3 = aprsBefore.AprsLegacy3;
    a.AltitudeUnitSel = aprsBefore.AltitudeUnitSel;
    a.Reserve = aprsBefore.Reserve;
    // The path comes back as one: its first 20 characters, then the rest.
    const std::u16string path = TrimFixedString(a.GateAdd) + TrimFixedString(a.GateAdd2);
    // With 6 characters in GateAdd and 30 in GateAdd2 the path has 36: the first 20 now fill
    // GateAdd and the other 16 go to GateAdd2.
    SetFixedText(a.GateAdd, std::u16string_view(path).substr(0, 20));
    // substr throws when its start lies past the end, so a path of up to 20 characters takes the
    // empty view instead. The rest is at most 36 characters, the most that FillOptions puts there.
    SetFixedText(a.GateAdd2, path.size() > 20 ? std::u16string_view(path).substr(20) : std::u16string_view());

    for (std::size_t i = 0; i < source.RoamingChannelList.size(); ++i) {
        const RoamingChannelData& r = source.RoamingChannelList[i];
        RoamingChannelData& e = expected.RoamingChannelList[i];
        e.Valid = r.Valid;
        // Every field of a used roaming channel is expected back. For an unused one only the flag
        // set above counts.
        if (r.Valid > 0) e = r;
    }
    for (std::size_t z = 0; z < source.RoamingZoneList.size(); ++z) {
        const RoamingZoneData& r = source.RoamingZoneList[z];
        RoamingZoneData& e = expected.RoamingZoneList[z];
        e.ID = static_cast<Integer>(z + 1);  // not stored: the number follows the place
        e.Valid = r.Valid;
        if (r.Valid <= 0) continue;
        e.RomaCH_Count = r.RomaCH_Count;
        // The places past the count keep the values of the reset record, although the source has
        // random numbers there.
        for (int m = 0; m < r.RomaCH_Count; ++m) e.RomaCH_Index[static_cast<std::size_t>(m)] = r.RomaCH_Index[static_cast<std::size_t>(m)];
        e.Name = r.Name;
    }
}

// ---- Signalling -------------------------------------------------------------------------------------

template <class E>
void RandomToneCode(E& e, Rng& rng, int maxDigits) {
    // Serves both the information codes and the ID codes, which share the names ToneCount and
    // Tones. The count is set first because it is the length of the digits; a count of 0 gives an
    // empty text.
    e.ToneCount = static_cast<Byte>(Pick(rng, 0, maxDigits));
    RandomDigits(e.Tones, rng, e.ToneCount, "0123456789ABCDEF");
}

void RandomDtmfCode(DtmfCodeData& code, Rng& rng) {
    code.Length = static_cast<Integer>(Pick(rng, 0, 16));
    RandomDigits(code.Code, rng, code.Length, "0123456789ABCDEF");
}

void FillSignalling(DataSet& d, Rng& rng) {
    FiveToneSettingsData& f = d.RadioSettings.FiveTone;
    f = RandomFields<FiveToneSettingsData>(rng);
    Bytes0To255<Integer>(rng, {&f.FirstDelay, &f.Beep, &f.ANI_InterChar, &f.StopTimeCode, &f.StopTime, &f.DecodeTime,
                               &f.FirstDelayAfterStop, &f.UncodeCheckBits, &f.Encode_Check2});
    f.UncodeToneCount = static_cast<Byte>(Pick(rng, 0, kFiveToneSelfIdDigits));
    // The radio's own ID is made of decimal digits only, while the codes filled through
    // RandomToneCode also use A to F.
    RandomDigits(f.UncodeTones, rng, f.UncodeToneCount, "0123456789");
    for (auto& c : f.InfoCode) {
        c.CodeType = static_cast<Byte>(Pick(rng, 0, 254));
        c.UncodeAck = static_cast<Byte>(Pick(rng, 0, 254));
        RandomToneCode(c, rng, kFiveToneCodeDigits);
        RandomText(c.ToneShow, rng, 0, 7);
    }
    // The start and end codes get no used flag and no name here: the image carries neither, so
    // their random values must not come back.
    for (FiveToneIdData* e : {&f.InfoStart, &f.InfoEnd}) {
        RandomToneCode(*e, rng, kFiveToneIdDigits);
        e->ToneLong = static_cast<Byte>(Pick(rng, 30, 100));
    }
    for (auto& e : f.Info) {
        e.Valid = Coin(rng) ? 1 : 0;
        RandomToneCode(e, rng, kFiveToneIdDigits);
        e.ToneLong = static_cast<Byte>(Pick(rng, 30, 100));
        RandomText(e.ToneShow, rng, 0, 7);
    }
    // 15 bits, so the top bit of a 16-bit word is never set.
    for (auto& t : f.DefineTS) t = static_cast<Integer>(Pick(rng, 0, 0x7FFF));

    TwoToneSettingsData& s = d.RadioSettings.TwoTone;
    s = RandomFields<TwoToneSettingsData>(rng);
    for (auto& e : s.Inf) {
        e.Valid = Coin(rng) ? 1 : 0;
        // Tenths made from a whole 16-bit count: 12345 gives 1234.5. The comparison is exact,
        // which works because a decoder dividing the same count by 10 gets the identical double.
        e.FirstTone = Pick(rng, 0, 65535) / 10.0;
        e.SecondTone = Pick(rng, 0, 65535) / 10.0;
        RandomText(e.ToneShow, rng, 0, 8);
    }
    for (auto& e : d.TwoToneDecodeList) {
        e = RandomFields<TwoToneDecodeData>(rng);
        e.Valid = Coin(rng) ? 1 : 0;
        e.FirstTone = Pick(rng, 0, 65535) / 10.0;
        e.SecondTone = Pick(rng, 0, 65535) / 10.0;
        RandomText(e.ToneShow, rng, 0, 16);
    }

    DtmfSettingsData& m = d.RadioSettings.Dtmf;
    // This replaces the Speed picked by FillOptions too, with a value that need not fit one byte.
    // The masters' test picks Speed again after all the fills for this reason.
    m = RandomFields<DtmfSettingsData>(rng);
    for (auto& c : m.EncInfo) RandomDtmfCode(c, rng);
    for (DtmfCodeData* c : {&m.EncStart, &m.EncEnd, &m.Kill, &m.Stun}) RandomDtmfCode(*c, rng);
    m.InterCode = static_cast<Integer>(Pick(rng, 10, 15));
    // About half of the picks are 255, the rest 10 to 15.
    m.GroupCode = static_cast<Integer>(Coin(rng) ? 255 : Pick(rng, 10, 15));
    m.UncodeAck = static_cast<Integer>(Pick(rng, 0, 2));
    m.EncodeDelay = static_cast<Integer>(Pick(rng, 0, 250));
    Bytes0To255<Integer>(rng, {&m.TM, &m.DECTM, &m.Beep, &m.ENDTM, &m.LOCKOUTTM, &m.PTTID, &m.D_Code});
    RandomDigits(m.ID, rng, 3, "0123456789");
}

void ExpectSignalling(const DataSet& source, DataSet& expected) {
    FiveToneSettingsData& f = expected.RadioSettings.FiveTone;
    const FiveToneSettingsData before = f;
    f = source.RadioSettings.FiveTone;
    f.Spare_Text6 = before.Spare_Text6;
    f.Reserve = before.Reserve;
    // The codes sit in an array inside the record, so their reserve fields are put back one by
    // one; restoring f.Reserve does not reach them.
    for (std::size_t n = 0; n < f.InfoCode.size(); ++n) f.InfoCode[n].Reserve = before.InfoCode[n].Reserve;
    // The PTT ID codes carry no number, used flag, kind or name.
    auto keepUnsent = [](FiveToneIdData& e, const FiveToneIdData& old, bool named) {
        // These are put back in every case. The flag named tells whether the code's name travels:
        // it does for the Info entries and not for the start and end codes.
        e.ID = old.ID;
        e.CodeType = old.CodeType;
        e.Reserve = old.Reserve;
        if (!named) e.ToneShow = old.ToneShow;
    };
    // Done apart from keepUnsent, which must leave Valid alone: for the Info entries that flag
    // does travel.
    f.InfoStart.Valid = before.InfoStart.Valid;
    f.InfoEnd.Valid = before.InfoEnd.Valid;
    keepUnsent(f.InfoStart, before.InfoStart, false);
    keepUnsent(f.InfoEnd, before.InfoEnd, false);
    for (std::size_t k = 0; k < f.Info.size(); ++k) {
        if (f.Info[k].Valid > 0) {
            keepUnsent(f.Info[k], before.Info[k], true);
        } else {
            // An unused entry is the target's old one in full. The flag is cleared after the copy,
            // since the old entry could have been in use.
            f.Info[k] = before.Info[k];
            f.Info[k].Valid = 0;
        }
    }

    // 2-tone settings are read into an empty record.
    TwoToneSettingsData& s = expected.RadioSettings.TwoTone;
    // Unlike the 5-tone settings, a field not copied below is expected to hold its default and not
    // the target's old value. A field that the codec starts to carry must be added to this list.
    s = TwoToneSettingsData{};
    const TwoToneSettingsData& t = source.RadioSettings.TwoTone;
    s.Tone1 = t.Tone1;
    s.Tone2 = t.Tone2;
    s.LongTone = t.LongTone;
    s.Interval = t.Interval;
    s.ResetTime = t.ResetTime;
    s.Beep = t.Beep;
    s.DecodeType = t.DecodeType;
    for (std::size_t e = 0; e < s.Inf.size(); ++e) {
        // The encode entries are numbered from 1, the decode entries further down from 0.
        s.Inf[e].ID = static_cast<Integer>(e + 1);
        s.Inf[e].Valid = t.Inf[e].Valid;
        // Number and flag are expected even for an unused entry; the tones and the name only for a
        // used one.
        if (t.Inf[e].Valid <= 0) continue;
        s.Inf[e].FirstTone = t.Inf[e].FirstTone;
        s.Inf[e].SecondTone = t.Inf[e].SecondTone;
        s.Inf[e].ToneShow = t.Inf[e].ToneShow;
    }
    for (std::size_t d = 0; d < expected.TwoToneDecodeList.size(); ++d) {
        const TwoToneDecodeData& r = source.TwoToneDecodeList[d];
        TwoToneDecodeData& e = expected.TwoToneDecodeList[d];
        // Counted from 0 and set for unused entries as well.
        e.ID = static_cast<Integer>(d);
        e.Valid = r.Valid;
        if (r.Valid <= 0) continue;
        e.FirstTone = r.FirstTone;
        e.SecondTone = r.SecondTone;
        e.Decode_ACK = r.Decode_ACK;
        e.ToneShow = r.ToneShow;
    }

    DtmfSettingsData& m = expected.RadioSettings.Dtmf;
    const DtmfSettingsData dtmfBefore = m;
    m = source.RadioSettings.Dtmf;
    // ExpectOptions has already set the expected Speed when both run on one data set. Keeping the
    // old value here preserves it, and in the signalling case alone it keeps the reset value.
    m.Speed = dtmfBefore.Speed;  // travels with the optional settings
    m.Reserve = dtmfBefore.Reserve;
}

// ---- Scan lists, one-touch, alarm, group lists ---------------------------------------------------------

void FillScanOneTouchAlarmGroups(DataSet& d, Rng& rng) {
    for (auto& s : d.ScanLists) {
        s = RandomFields<ScanListData>(rng);
        s.Valid = Coin(rng) ? 1 : 0;
        s.ScanSet.Scn_PriorityCH1 = static_cast<Integer>(Pick(rng, 0, 4001));
        s.ScanSet.Scn_PriorityCH2 = static_cast<Integer>(Pick(rng, 0, 4001));
        RandomText(s.Name, rng, 1, 16);
        // A scan list has at least one member. The loop below fills all places, also those after
        // the last member, which are not expected back.
        s.CHs = static_cast<Integer>(Pick(rng, 1, kScanMembers));
        for (auto& m : s.CH_Index) m = static_cast<Integer>(Pick(rng, 0, kMemoryChannels - 1));
    }
    // The one-touch keys may name a message, and whether that number goes out depends on the
    // message being used. This case only needs the flags. When all fills run on one data set, it
    // replaces the flags that FillMessages picked.
    for (auto& sms : d.PrefabSmsList) sms.Valid = Coin(rng) ? 1 : 0;
    OneKeySettingsData& k = d.RadioSettings.OneKey;
    k = RandomFields<OneKeySettingsData>(rng);
    for (auto& q : k.Q_Call) {
        q.Kind = static_cast<Integer>(Pick(rng, 0, 5));
        // Kind comes first because it sets the limit. The + 1 lets Call_ID go one above the last
        // index of its kind, and the expectation wants it back unchanged.
        q.Call_ID = static_cast<Integer>(Pick(rng, 0, QuickCallLastIndex(q.Kind) + 1));
    }
    for (auto& text : k.S_Content) {
        text.Valid = Coin(rng) ? 1 : 0;
        RandomText(text.Content, rng, 1, 31);
    }
    for (auto& e : k.OneKeys) {
        e.Kind = static_cast<Integer>(Pick(rng, 0, 255));
        e.MenuType = static_cast<Integer>(Pick(rng, 0, 255));
        e.CallAttr = static_cast<Integer>(Pick(rng, 0, 2));
        e.CallKind = static_cast<Integer>(Pick(rng, 0, 6));
        e.CallList = Pick(rng, 0, kTalkGroups);
        // Content_ID counts from 1, with 0 for none, and its limit depends on the CallKind picked
        // above: the messages for kind 4, the state texts otherwise. The look-up of entry
        // Content_ID - 1 in the expectation thus stays inside the table.
        e.Content_ID = static_cast<Integer>(Pick(rng, 0, e.CallKind == 4 ? kSmsEntries : kStateTexts));
    }
    AlarmSettingsData& a = d.RadioSettings.Alarm;
    a = RandomFields<AlarmSettingsData>(rng);
    Bytes0To255<Integer>(rng, {&a.AnaKind, &a.ToneType, &a.Tone_ID, &a.Time, &a.Tx_Time, &a.Rx_Time, &a.Set, &a.Cycle,
                               &a.DigiKind, &a.Digi_Time, &a.Digi_Tx_Time, &a.Digi_Rx_Time, &a.Digi_Set, &a.Digi_Cycle,
                               &a.AloneTime, &a.AloneProTime, &a.AloneAck, &a.DigiAlarmRevEn,
                               &a.AlarmContact.Call_Type});
    a.AnaChan = static_cast<Integer>(Pick(rng, 0, 0x7FFF));
    a.DigiChan = static_cast<Integer>(Pick(rng, 0, 0x7FFF));
    RandomText(a.AlarmContact.Name, rng, 0, 16);
    RandomText(a.AlarmContact.City, rng, 0, 15);
    a.AlarmContact.Code = Pick(rng, 0, 99999999);
    a.AlarmContact.Ring = static_cast<Integer>(Pick(rng, 0, 15));
    for (auto& g : d.RxGroupLists) {
        // The used lists get at least one member each, and every place gets a talk group number
        // whether it is counted or not.
        g = RandomFields<RxGroupListData>(rng);
        g.Valid = Coin(rng) ? 1 : 0;
        g.G_Count = static_cast<Integer>(Pick(rng, 1, kRxGroupMembers));
        for (auto& m : g.ContactID) m = Pick(rng, 0, kTalkGroups - 1);
        RandomText(g.G_Name, rng, 0, 16);
    }
}

void ExpectScanOneTouchAlarmGroups(const DataSet& source, DataSet& expected) {
    for (std::size_t i = 0; i < source.ScanLists.size(); ++i) {
        const ScanListData& s = source.ScanLists[i];
        ScanListData& e = expected.ScanLists[i];
        e.Valid = s.Valid;
        if (s.Valid <= 0) continue;
        e.ScanSet = s.ScanSet;
        e.Name = s.Name;
        e.CHs = s.CHs;
        // Only the counted members are copied; the other places keep their reset values.
        for (int m = 0; m < s.CHs; ++m) e.CH_Index[static_cast<std::size_t>(m)] = s.CH_Index[static_cast<std::size_t>(m)];
    }
    OneKeySettingsData& k = expected.RadioSettings.OneKey;
    // Needed for the keys whose kind names no content: their Content_ID stays what the target
    // held.
    const OneKeySettingsData before = k;
    const OneKeySettingsData& from = source.RadioSettings.OneKey;
    k.Q_Call = from.Q_Call;
    for (std::size_t s = 0; s < k.S_Content.size(); ++s) {
        k.S_Content[s].Valid = from.S_Content[s].Valid;
        k.S_Content[s].Content = from.S_Content[s].Content;
        // An unused text comes back empty although FillScanOneTouchAlarmGroups gave it characters,
        // so the copied text is cleared again.
        if (from.S_Content[s].Valid <= 0) SetFixedText(k.S_Content[s].Content, "");
    }
    for (std::size_t t = 0; t < k.OneKeys.size(); ++t) {
        const OneKeyEntryData& e = from.OneKeys[t];
        OneKeyEntryData& r = k.OneKeys[t];
        // The fields are copied one at a time, so one that is not listed here keeps the target's
        // value.
        r.Kind = e.Kind;
        r.MenuType = e.MenuType;
        r.CallAttr = e.CallAttr;
        r.CallKind = e.CallKind;
        r.CallList = e.CallList;
        // Content goes out only when it names a used message or state text.
        if (e.CallKind == 4) {
            // Content_ID 3 looks at message entry 2. The test for at least 1 comes first and stops
            // an ID of 0 from reading place -1. An ID that names an unused message is expected
            // back as 0.
            r.Content_ID = e.Content_ID >= 1 && source.PrefabSmsList[static_cast<std::size_t>(e.Content_ID - 1)].Valid > 0 ? e.Content_ID : 0;
        } else if (e.CallKind == 6) {
            // The same rule with the state texts of the one-touch settings in place of the
            // messages.
            r.Content_ID = e.Content_ID >= 1 && from.S_Content[static_cast<std::size_t>(e.Content_ID - 1)].Valid > 0 ? e.Content_ID : 0;
        } else {
            r.Content_ID = before.OneKeys[t].Content_ID;
        }
    }
    // The alarm is read into a new record.
    AlarmSettingsData& a = expected.RadioSettings.Alarm;
    const AlarmSettingsData& s = source.RadioSettings.Alarm;
    // Clears the target before the copies, so fields not listed below must hold their defaults. A
    // newly carried alarm field has to be added here, or the comparison will report Alarm.
    a = AlarmSettingsData{};
    a.AnaKind = s.AnaKind;
    a.ToneType = s.ToneType;
    a.Tone_ID = s.Tone_ID;
    a.Time = s.Time;
    a.Tx_Time = s.Tx_Time;
    a.Rx_Time = s.Rx_Time;
    a.AnaChan = s.AnaChan;
    a.Set = s.Set;
    a.Cycle = s.Cycle;
    a.DigiKind = s.DigiKind;
    a.DigiChan = s.DigiChan;
    a.Digi_Time = s.Digi_Time;
    a.Digi_Tx_Time = s.Digi_Tx_Time;
    a.Digi_Rx_Time = s.Digi_Rx_Time;
    a.Digi_Set = s.Digi_Set;
    a.Digi_Cycle = s.Digi_Cycle;
    a.AloneTime = s.AloneTime;
    a.AloneProTime = s.AloneProTime;
    a.AloneAck = s.AloneAck;
    a.DigiAlarmRevEn = s.DigiAlarmRevEn;
    a.AlarmContact.Call_Type = s.AlarmContact.Call_Type;
    a.AlarmContact.Name = s.AlarmContact.Name;
    a.AlarmContact.City = s.AlarmContact.City;
    a.AlarmContact.Code = s.AlarmContact.Code;
    a.AlarmContact.Ring = s.AlarmContact.Ring;
    for (std::size_t i = 0; i < source.RxGroupLists.size(); ++i) {
        const RxGroupListData& g = source.RxGroupLists[i];
        RxGroupListData& e = expected.RxGroupLists[i];
        e.Valid = g.Valid;
        if (g.Valid <= 0) continue;
        e.G_Count = g.G_Count;
        // Members past G_Count are not expected, though the source has numbers there.
        for (int m = 0; m < g.G_Count; ++m) e.ContactID[static_cast<std::size_t>(m)] = g.ContactID[static_cast<std::size_t>(m)];
        e.G_Name = g.G_Name;
    }
}

// ---- The table ------------------------------------------------------------------------------------

using Codec = void (*)(RadioImage&, const ImageContext&, DataSet&);

// One row of the test: fill makes valid random records, the encoders write them to the image in
// the order given, the decoders read them into another data set, and expect turns a reset data set
// into what the read should give. One row may need several codecs. The name appears in the trace
// of a failure.
struct ListCase {
    const char* name;
    std::function<void(DataSet&, Rng&)> fill;
    std::vector<Codec> encoders;
    std::vector<Codec> decoders;
    // The source is passed as the encoders left it. decoded is there for values that the layout
    // leaves undefined.
    std::function<void(const DataSet& source, DataSet& expected, const DataSet& decoded)> expect;
};

// The table is built on the first call and then shared. A lambda without captures turns into a
// plain Codec pointer, which lets encoders with another signature be listed beside those that fit
// directly. The row order counts when all rows fill one data set: signalling replaces the DTMF
// record that the settings row touched, and the last row replaces the message flags.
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
        {"settings, APRS and roaming", FillOptions,
         {[](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByOption(i, c, d); }}, {GetOptionFromCommData},
         [](const DataSet& s, DataSet& e, const DataSet&) { ExpectOptions(s, e); }},
        {"signalling", FillSignalling,
         {[](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataBy5Tone(i, c, d); },
          [](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataBy2Tone(i, c, d); },
          [](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByDTMF(i, c, d); }},
         {Get5ToneFromCommData, Get2ToneFromCommData, GetDTMFFromCommData},
         [](const DataSet& s, DataSet& e, const DataSet&) { ExpectSignalling(s, e); }},
        {"scan lists, one-touch, alarm and group lists", FillScanOneTouchAlarmGroups,
         {[](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByScan(i, c, d); },
          [](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByOneKey(i, c, d); },
          [](RadioImage& i, const ImageContext& c, DataSet& d) { SetCommDataByAlarm(i, c, d); }, SetCommDataByGCall},
         {GetScanFromCommData, GetOneKeyFromCommData, GetAlarmFromCommData, GetGCallFromCommData},
         [](const DataSet& s, DataSet& e, const DataSet&) { ExpectScanOneTouchAlarmGroups(s, e); }},
    };
    return cases;
}

// The first entry of a table that differs, for a readable failure.
template <class T, std::size_t N>
std::string FirstDifference(const std::array<T, N>& actual, const std::array<T, N>& expected, const char* table) {
    // Returns, for example, "ZoneList entry 12", or an empty text when the tables agree. Written
    // as !(a == b), it asks no more of T than an operator==.
    for (std::size_t i = 0; i < N; ++i) {
        if (!(actual[i] == expected[i])) return std::string(table) + " entry " + std::to_string(i);
    }
    return "";
}

// The first settings record that differs, and for the APRS settings the first field.
std::string SettingsDifference(const DataSet& actual, const DataSet& expected) {
    const RadioSettingsData& a = actual.RadioSettings;
    const RadioSettingsData& e = expected.RadioSettings;
    // Stops at the first record that differs, so a later record may differ too when a name is
    // returned. An empty text means that all of them agree.
    if (!(a.FiveTone == e.FiveTone)) return "FiveTone";
    if (!(a.Dtmf == e.Dtmf)) return "Dtmf";
    if (!(a.TwoTone == e.TwoTone)) return "TwoTone";
    if (!(a.Optional == e.Optional)) return "Optional";
    if (!(a.Alarm == e.Alarm)) return "Alarm";
    if (!(a.OneKey == e.OneKey)) return "OneKey";
    if (!(actual.OptionalSettingsEx == expected.OptionalSettingsEx)) return "OptionalSettingsEx";
    if (!(actual.TalkerAliasSettings == expected.TalkerAliasSettings)) return "TalkerAliasSettings";
    if (!(actual.GpsTemplateText == expected.GpsTemplateText)) return "GpsTemplateText";
    if (!(actual.AprsSettings == expected.AprsSettings)) return "AprsSettings";
    return "";
}

// Puts the table and settings comparisons together; all of them run before the loop looks for the
// first text that is not empty. A table missing from this list is not checked at all: the two
// contact tables are left out, and the masters' test compares them itself.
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
                                                 "AutoRepeaterOffsetList"),
                                 FirstDifference(actual.ScanLists, expected.ScanLists, "ScanLists"),
                                 FirstDifference(actual.RxGroupLists, expected.RxGroupLists, "RxGroupLists"),
                                 FirstDifference(actual.TwoToneDecodeList, expected.TwoToneDecodeList, "TwoToneDecodeList"),
                                 FirstDifference(actual.RoamingChannelList, expected.RoamingChannelList, "RoamingChannelList"),
                                 FirstDifference(actual.RoamingZoneList, expected.RoamingZoneList, "RoamingZoneList"),
                                 FirstDifference(actual.AlertToneList, expected.AlertToneList, "AlertToneList"),
                                 SettingsDifference(actual, expected)}) {
        if (!d.empty()) return d;
    }
    return "";
}

using RoundTrip = ImageTest;

// Takes each row of Cases() through its own codecs, without the masters, for three seeds. A failed
// encode or decode ends the test, while a difference in the data is only recorded and the other
// rows still run.
TEST_F(RoundTrip, RandomValidRecordsOfEveryList) {
    // With the GPS accessory on, the fixed location beacon travels as it is.
    ExtendedFlagBytes flags{};
    flags[kAccessoryGps] = 1;
    // ctx keeps only the address, so flags has to live as long as the codecs are called with ctx.
    ctx.extendedFlags = &flags;
    DataSet* decoded = Fresh();
    auto expected = k230r::NewDataSet();
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        for (const ListCase& c : Cases()) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            // Each row starts its own generator from the seed. The name and seed in the trace are
            // thus enough to repeat a failure, whichever rows ran before it.
            Rng rng(seed);
            // Clears what the previous row filled, so this row's encoders find every other list in
            // its reset state.
            ResetImageTables(*data);
            c.fill(*data, rng);
            // The decoders must see only bytes of this row; leftovers from the row before could
            // hide something the encoders failed to write.
            image->ClearCommImage();
            // -1 is the value the assertions below take as success. It is set again for each row
            // so that they speak about this row alone.
            image->SetCommDataOK = -1;
            image->GetCommDataOK = -1;
            for (Codec encode : c.encoders) encode(*image, ctx, *data);
            ASSERT_EQ(image->SetCommDataOK, -1) << ::testing::PrintToString(Messages());
            // The target of the read and the expected data start from the same reset state. That
            // is what makes the fields neither side touches compare as equal.
            ResetImageTables(*decoded);
            for (Codec decode : c.decoders) decode(*image, ctx, *decoded);
            ASSERT_EQ(image->GetCommDataOK, -1) << ::testing::PrintToString(Messages());
            ResetImageTables(*expected);
            // Has to follow the encoders, because the address book encoder reorders *data and
            // ExpectBook works on the new order.
            c.expect(*data, *expected, *decoded);
            // Comparing with an empty text makes a failure print the table and entry instead of
            // two whole data sets.
            EXPECT_EQ(FirstDifference(*decoded, *expected), "");
        }
    }
    // An empty address-book number shows its message but is no failure; none is generated here.
    EXPECT_TRUE(Messages().empty());
}

// The whole configuration at once, through the masters: what the masters add to the codecs is
// the zones' A and B check (the settings take its work zones), the resolution of the radio's
// contact numbers, the clean-up of repeated zone and scan members, and the contacts.
TEST_F(RoundTrip, EveryListAtOnceThroughTheMasters) {
    ExtendedFlagBytes flags{};
    flags[kAccessoryGps] = 1;
    ctx.extendedFlags = &flags;
    Rng rng(5);
    ClearContactTables(*data);
    // All rows fill the same data set from one generator, so a change in one fill changes the
    // records of all the rows after it.
    for (const ListCase& c : Cases()) c.fill(*data, rng);
    // The signalling filled the DTMF speed anyhow; it travels with the settings, in one byte.
    data->RadioSettings.Dtmf.Speed = static_cast<Integer>(Pick(rng, 0, 255));
    // Every used zone's A and B channels are used channels, so that every used zone goes out.
    for (const ZoneData& z : data->ZoneList) {
        if (z.Valid <= 0) continue;
        // FillZones picks its channels from 0 to 3999 without asking whether they are used, so the
        // flags are set here. This comes after all the fills, since FillChannels would overwrite
        // them.
        data->ChannelList[static_cast<std::size_t>(z.CurWorkCH)].Valid = 1;
        data->ChannelList[static_cast<std::size_t>(z.CurWorkCH_Sub)].Valid = 1;
    }
    FillFullContacts(data->TalkGroupList, rng, false);
    // Only the first 5000 digital contacts are filled; the entries behind them stay cleared and
    // must come back so.
    FillFullContacts(std::span(data->DigitalContactList).first(5000), rng, true);

    SetCommDataByAll(*image, ctx, *data, kBoth);
    ASSERT_EQ(image->SetCommDataOK, -1) << ::testing::PrintToString(Messages());
    DataSet* decoded = Fresh();
    ClearContactTables(*decoded);
    GetAllFromCommData(*image, ctx, *decoded, kBoth);
    ASSERT_EQ(image->GetCommDataOK, -1) << ::testing::PrintToString(Messages());

    auto expected = k230r::NewDataSet();
    ResetImageTables(*expected);
    ClearContactTables(*expected);
    // The same expectations as for the single codecs, all applied to one data set. The lines after
    // this loop add what the masters change, and they must follow it because ExpectOptions and
    // ExpectChannels overwrite whole records.
    for (const ListCase& c : Cases()) c.expect(*data, *expected, *decoded);
    // Worked out from the source and applied to the expected settings, since the masters write the
    // work zones that this check gives and not the random ones from FillOptions.
    const ZoneABCheck check = CheckZoneABChannels(*data);
    check.ApplyTo(expected->RadioSettings.Optional);
    for (ChannelData& e : expected->ChannelList) {
        // Replaces the contact's place that ExpectChannels left here for the codec alone.
        if (e.Valid > 0) e.Radio_Call_ID = -1;  // every talk group is used: each number resolved
    }
    // Runs on the finished lists, as the read cleans up after decoding. Members are picked
    // independently, so a zone with 7, 12 and 7 again is likely, and its repeated 7 must go from
    // the expected data too.
    RemoveDuplicateMembers(*expected);
    // The contacts have no row in Cases(), so their expected tables are plain copies of the
    // source: no field of them may change on the way.
    expected->TalkGroupList = data->TalkGroupList;
    expected->DigitalContactList = data->DigitalContactList;
    EXPECT_EQ(FirstDifference(*decoded, *expected), "");
    // The contact tables get their own comparisons because the one for whole data sets does not
    // look at them.
    EXPECT_EQ(FirstDifference(decoded->TalkGroupList, expected->TalkGroupList, "TalkGroupList"), "");
    EXPECT_EQ(FirstDifference(decoded->DigitalContactList, expected->DigitalContactList, "DigitalContactList"), "");
}

}  // namespace
}  // namespace k230r::testing
