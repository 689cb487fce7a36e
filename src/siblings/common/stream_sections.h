// Sections that sibling models' bodies store alike (body_stream.h gives the codes): the settings
// and lists whose records are this program's or shared between the models, each with the reset
// of its table before the stored entries come. A model's reader calls them in its own order and
// reads what differs itself.
#pragma once

#include <functional>
#include <vector>

#include "core/model/configuration.h"
#include "siblings/common/body_stream.h"
#include "siblings/common/packed_area.h"
#include "siblings/k215ax/tables.h"

namespace k230r {

// A member count that must not pass its list (FileReadError), into `count`.
template <class T>
int ReadMemberCount(BodyStream& s, T& count, int capacity) {
    const int n = s.B();
    if (n > capacity) throw FileReadError("a member count beyond its list");
    count = static_cast<T>(n);
    return n;
}

// A member list: its count byte into `count`, never more than `members` holds (FileReadError
// beyond), then member(members[m], m) for the positions m = 0 to count - 1 in order. Members past
// the count keep what they held.
template <class T, class E, std::size_t N, class Member>
void ReadMembers(BodyStream& s, T& count, std::array<E, N>& members, Member member) {
    const auto n = static_cast<std::size_t>(ReadMemberCount(s, count, static_cast<int>(N)));
    for (std::size_t m = 0; m < n; ++m) member(members[m], m);
}

// Settings.
// The 5-tone settings, whose decode tones are `tones`, at most `tonesLength` bytes. Entries not
// stored are empty (the numbered ones numbered, their tone length 70).
template <class F, std::size_t M>
void ReadFiveToneSection(BodyStream& s, F& f, FixedText<M>& tones, int tonesLength) {
    using enum NumberCode;
    for (Byte* b : {&f.UncodeAck, &f.UncodeToneSet, &f.UncodeToneCount, &f.UncodeToneLong}) s.B(*b);
    s.Z(tonesLength, tones);
    for (Byte* b : {&f.EncodeDelay, &f.EndTM, &f.LockOutTM, &f.UncodeResetTime}) s.B(*b);
    for (Integer* i : {&f.FirstDelay, &f.Beep, &f.ANI_InterChar, &f.StopTimeCode, &f.StopTime, &f.DecodeTime,
                       &f.FirstDelayAfterStop}) {
        s.B(*i);
    }
    s.List(B, B, 1, f.InfoCode, [](FiveToneInfoCodeData& e, int) { e = FiveToneInfoCodeData{}; },
           [&](FiveToneInfoCodeData& e, int) {
               for (Byte* b : {&e.CodeType, &e.UncodeAck, &e.ToneCount}) s.B(*b);
               s.Z(13, e.Tones);
               s.Z(16, e.ToneShow);
           });
    for (FiveToneIdData* e : {&f.InfoStart, &f.InfoEnd}) {
        s.B(e->ToneCount);
        if (e->ToneCount != 0) {
            s.Z(40, e->Tones);
            s.B(e->ToneSet);
            s.B(e->ToneLong);
        }
    }
    s.List(
        B, B, 1, f.Info,
        [](FiveToneIdData& e, int slot) {
            e = FiveToneIdData{};
            e.ID = static_cast<Integer>(slot + 1);
            e.ToneLong = 70;
        },
        [&](FiveToneIdData& e, int) {
            e.Valid = 1;
            for (Byte* b : {&e.CodeType, &e.ToneSet, &e.ToneCount, &e.ToneLong}) s.B(*b);
            s.Z(40, e.Tones);
            s.Z(8, e.ToneShow);
        });
}

// The optional settings from Beep to AutoRepeater.
template <class O>
void ReadOptionalHead(BodyStream& s, O& o) {
    for (Integer* f : {&o.Beep, &o.DSP, &o.KeyLock, &o.AutoPowerOff, &o.TOT, &o.Language, &o.StartDspSet, &o.Password,
                       &o.Step, &o.SQL1, &o.SQL2, &o.PowerSave, &o.VOX, &o.VOX_Delay, &o.ScanType, &o.MicLevel}) {
        s.B(*f);
    }
    for (Integer& key : o.KeyFunctions) s.B(key);
    for (Integer* f : {&o.RMV1, &o.RMV2, &o.STE_Type, &o.STE_Freq, &o.GroupTalkHold, &o.PersonTalkHold, &o.PreWave,
                       &o.Preamble, &o.Work_FMCH, &o.FM_VFO, &o.Work_Zone1, &o.Work_Zone2, &o.FM_En, &o.Record_En,
                       &o.FailAlarm, &o.MonType, &o.Lightness, &o.AutoBKLightTime, &o.Gps, &o.MsgRing, &o.FreqDis,
                       &o.FmMon, &o.MainState, &o.SubMode, &o.TBST, &o.CallRing, &o.TmZone, &o.TalkTips, &o.OverVoice,
                       &o.VoxHeadset}) {
        s.B(*f);
    }
    s.Z(14, o.Start_Char);
    s.Z(8, o.Password_Char);
    for (Integer* f : {&o.Voice_Note, &o.SqOnVoice, &o.IdleWait, &o.MissCallFilter, &o.Boot_Sound, &o.TalkOverPoint,
                       &o.MaxVol}) {
        s.B(*f);
    }
    for (Byte* f : {&o.DigiStunKillEn, &o.RemoteMoniEn, &o.GpsReplyEn, &o.ContactOutSetEn}) s.B(*f);
    s.Z(14, o.Start_Char2);
    for (Byte* f : {&o.PfLongTime, &o.VolNoteEn, &o.AutoRepeater}) s.B(*f);
}

// The optional settings from DigiMoni to CallModeDisKind.
template <class O>
void ReadOptionalLate(BodyStream& s, O& o) {
    for (Byte* f : {&o.DigiMoni, &o.ManDownWait, &o.AnaHoldTime, &o.DateDisKind}) s.B(*f);
    for (Single& f : o.VfoScanFreq) s.D(4, 5, f);
    for (Byte* f : {&o.UhfAutoRep, &o.VhfAutoRep, &o.CurTalkPathHold, &o.PriZoneA, &o.PriZoneB, &o.EnSoundEffect,
                    &o.MsgOacsuSet, &o.DigiMoniCc, &o.DigiMoniId, &o.DigiMoniSlot, &o.LastCallDis, &o.EarMaxVol,
                    &o.GpsTextUsed, &o.RecordDelay, &o.CallModeDisKind}) {
        s.B(*f);
    }
}

// The alarm settings; its call type and DMR ID go to `call`.
template <class A, class C>
void ReadAlarmSection(BodyStream& s, A& a, C& call) {
    for (Integer* f : {&a.AnaKind, &a.ToneType, &a.Tone_ID, &a.Time, &a.Tx_Time, &a.Rx_Time}) s.B(*f);
    s.S2(a.AnaChan);
    for (Integer* f : {&a.Set, &a.Cycle, &a.DigiKind}) s.B(*f);
    s.S2(a.DigiChan);
    for (Integer* f : {&a.Digi_Time, &a.Digi_Tx_Time, &a.Digi_Rx_Time, &a.Digi_Set, &a.Digi_Cycle, &a.AloneTime,
                       &a.AloneProTime, &a.AloneAck, &a.DigiAlarmRevEn, &call.Call_Type}) {
        s.B(*f);
    }
    s.N(4, call.Code);
}

void ReadDtmfSection(BodyStream& s, DtmfSettingsData& d);
void ReadTwoToneSection(BodyStream& s, TwoToneSettingsData& t);

// The one-touch settings: the four quick calls, the texts and the one-touch entries (as many as
// the model's record holds).
template <class K>
void ReadOneKeySection(BodyStream& s, K& k) {
    using enum NumberCode;
    for (QuickCallData& q : k.Q_Call) {
        s.B(q.Kind);
        if (q.Kind != 0) s.S2(q.Call_ID);
    }
    s.List(
        B, B, 0, k.S_Content,
        [](StateInfoData& e, int slot) {
            e = StateInfoData{};
            e.ID = static_cast<Integer>(slot + 1);
        },
        [&](StateInfoData& e, int) {
            e.Valid = 1;
            s.Z(32, e.Content);
        });
    s.List(
        B, B, 0, k.OneKeys,
        [](OneKeyEntryData& e, int slot) {
            e = OneKeyEntryData{};
            e.Kind = 1;
            e.MenuType = static_cast<Integer>(slot % 13 + 1);
            e.CallAttr = 1;
        },
        [&](OneKeyEntryData& e, int) {
            for (Integer* f : {&e.Kind, &e.MenuType, &e.CallAttr}) s.B(*f);
            s.N(2, e.CallList);
            s.B(e.CallKind);
            s.B(e.Content_ID);
        });
}

// A channel's fields up to and including R2ToneDecGroup (the later ones depend on the model);
// the channel becomes used. Every model's channel record names these fields alike.
template <class C>
void ReadChannelHead(BodyStream& s, C& c) {
    c.Valid = 1;
    s.D(4, 5, c.RX_Fre);
    s.B(c.Dup);
    s.D(4, 5, c.Offset_Fre);
    for (Integer* f : {&c.Type, &c.Power, &c.WN, &c.Invert, &c.OVIE, &c.OacsuSet, &c.TalkAround, &c.Dec_Type,
                       &c.Dec_CTCSS}) {
        s.B(*f);
    }
    s.S2(c.Dec_DCS);
    s.B(c.Enc_Type);
    s.B(c.Enc_CTCSS);
    s.S2(c.Enc_DCS);
    s.S2(c.Define_CTCSS);
    s.N(2, c.Call_ID);
    for (Integer* f : {&c.Own_ID, &c.Ptt_ID, &c.RepLock, &c.SQLCON, &c.ScanList, &c.GroupID, &c.RPGA, &c.RPGRCODE_2T,
                       &c.RPGRCODE_5T, &c.DTMFCode, &c.CC, &c.Slot, &c.TDMA, &c.TRUNK, &c.BS_Mode, &c.EMG_Key, &c.Alone,
                       &c.EMG_Kind}) {
        s.B(*f);
    }
    s.Z(16, c.Name);
    s.B(c.R2ToneDecGroup);
}

// Lists, count B and entry numbers B from 0.
void ReadRadioIdSection(BodyStream& s, std::array<K215AX_RadioIDData, kRadioIds>& table);
// Radio IDs of this program's form, whose names take at most `nameLength` bytes.
void ReadRadioIdSection(BodyStream& s, std::array<RadioIDData, kRadioIds>& table, int nameLength);
void ReadZoneSection(BodyStream& s, std::array<K215AX_ZoneData, kZones>& table);
// afterSettings(slot), when given, reads what a model stores between a list's settings and its
// members.
void ReadScanListSection(BodyStream& s, std::array<ScanListData, kScanLists>& table,
                         const std::function<void(int slot)>& afterSettings = {});
// A number of length 0 is stored as one 0 byte.
void ReadAddressBookSection(BodyStream& s, std::array<AddressBookData, kAddressBook>& table);
void ReadPrefabSmsSection(BodyStream& s, std::array<SmsData, kSmsEntries>& table);
void ReadFmChannelSection(BodyStream& s, std::array<FMChannelData, kFmChannels>& table);
void ReadRxGroupSection(BodyStream& s, std::array<RxGroupListData, kRxGroupLists>& table);
void ReadEncryptionCodeSection(BodyStream& s, std::array<EncryptionCodeData, kEncryptionCodes>& table);
void ReadTwoToneDecodeSection(BodyStream& s, std::array<TwoToneDecodeData, kTwoToneDecodes>& table);

// The digital APRS settings, when the file holds them; else their fixed values.
void ReadDigitalAprsSection(BodyStream& s, K215AX_AprsSettingsData& a, bool present);

// A talk group stored field by field, after its index: call type, DMR ID, call alert and the
// texts; the entry becomes used and keeps its ID.
template <class C>
void ReadTalkGroupFields(BodyStream& s, C& c) {
    c.Valid = 1;
    s.B(c.Call_Type);
    s.N(4, c.Code);
    s.B(c.Ring);
    s.Z(16, c.Name);
    s.Z(15, c.City);
    s.Z(8, c.CallSign);
    s.Z(16, c.Prov);
    s.Z(16, c.Country);
    s.Z(16, c.Remarks);
}

// Every entry unused, numbered, its DMR ID its number, its texts empty and no friend.
void ResetContactTable(std::span<ContactData> table);

// The friends of a contact database kept as its used entries (packed_area.h): a count N2, then
// each friend's 0-based slot N3, below `entries`. With `staged` given, its records are marked.
void ReadFriendSection(BodyStream& s, std::vector<ContactData>& used, long entries, StagedDatabase* staged = nullptr);

// The packed area that follows its length in N3.
inline std::span<const Byte> ReadPackedAreaOf(BodyStream& s) { return s.Take(static_cast<std::size_t>(s.N(3))); }

}  // namespace k230r
