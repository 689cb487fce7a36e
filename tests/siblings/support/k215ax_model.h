// A K215AX data set for tests: seeded content in the model's tables, the body a data file of any
// version tag holds for it, written section by section from the model's stream tables with the
// StreamBuilder, and what a reader of that version must give back (absent fields at their fixed
// values). Nothing here goes through the reader under test.
#pragma once

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "siblings/k215ax/tables.h"
#include "siblings/support/data_set_diff.h"
#include "siblings/support/seeded_filler.h"
#include "siblings/support/stream_builder.h"

namespace k230r::testing {

// Every entry of the lists both sibling models hold alike as the reader resets it before a list's
// entries come (talk groups aside).
template <class Tables>
void ResetSiblingTables(Tables& t) {
    auto& f = t.RadioSettings.FiveTone;
    for (std::size_t i = 0; i < f.Info.size(); ++i) {
        // Numbers are 1-based here: entry 0 gets ID 1.
        f.Info[i].ID = static_cast<Integer>(i + 1);
        f.Info[i].ToneLong = 70;
    }
    for (std::size_t i = 0; i < t.RadioSettings.TwoTone.Inf.size(); ++i) {
        t.RadioSettings.TwoTone.Inf[i].ID = static_cast<Integer>(i + 1);
    }
    auto& k = t.RadioSettings.OneKey;
    for (std::size_t i = 0; i < k.S_Content.size(); ++i) k.S_Content[i].ID = static_cast<Integer>(i + 1);
    for (std::size_t i = 0; i < k.OneKeys.size(); ++i) {
        k.OneKeys[i].Kind = 1;
        // The menu types run from 1 to 13 and start over: entry 12 gets 13, entry 13 gets 1 again.
        // WriteK215AXBody builds the same defaults to decide which entries to leave out, so the
        // two must change together.
        k.OneKeys[i].MenuType = static_cast<Integer>(i % 13 + 1);
        k.OneKeys[i].CallAttr = 1;
    }
    // The cast follows each table's own ID type, so one lambda serves tables whose IDs differ in
    // width.
    const auto number = [](auto& table) {
        for (std::size_t i = 0; i < table.size(); ++i) table[i].ID = static_cast<decltype(table[i].ID)>(i + 1);
    };
    number(t.ChannelList);
    number(t.RadioIDList);
    number(t.ZoneList);
    number(t.ScanLists);
    number(t.AddressBookList);
    number(t.PrefabSmsList);
    number(t.FMChannelList);
    number(t.RxGroupLists);
    PresetZonesAndScanLists(t.ZoneList, t.ScanLists);
    // -1 marks a free slot. A group's body holds only its first G_Count members, so the slots
    // after them must still be -1 when the tables are compared.
    for (auto& g : t.RxGroupLists) g.ContactID.fill(-1);
    // 0xFFFF in both codes means unset, and the writer leaves such entries out.
    for (auto& e : t.EncryptionCodeList) e.Code_N = e.Code_E = 0xFFFF;
    for (std::size_t i = 0; i < t.TwoToneDecodeList.size(); ++i) {
        // This list counts from 0, unlike the numbered tables above.
        t.TwoToneDecodeList[i].ID = static_cast<Integer>(i);
    }
}

// Every entry as the reader resets it before a list's entries come.
inline std::unique_ptr<K215AXTables> ResetK215AX() {
    auto t = std::make_unique<K215AXTables>();
    ResetSiblingTables(*t);
    for (std::size_t i = 0; i < t->TalkGroupList.size(); ++i) {
        // A talk group's number is also its starting Code, so unused groups carry 1, 2, 3 and so
        // on in both fields.
        t->TalkGroupList[i].ID = t->TalkGroupList[i].Code = static_cast<Long>(i + 1);
    }
    return t;
}

// The content of one K215AX data file, and what goes with the tables: the contact database and
// the friends.
struct K215AXContent {
    // Starts out reset, so entries the filler passes over already hold what a reader leaves in
    // entries the file does not list.
    std::unique_ptr<K215AXTables> t = ResetK215AX();
    std::vector<ContactData> contacts;  // the contact database, each with its own number (ID)
    std::vector<long> friends;          // 0-based contact indexes
};

// Fills a K215AXContent with seeded values, each kept to what its place in the body can carry, so
// that writing and reading lose nothing. The draws come one after another from one generator:
// adding, removing or moving one changes the content that follows it for the same seed.
class K215AXFiller : public SeededFiller {
public:
    explicit K215AXFiller(std::uint32_t seed) : SeededFiller(seed) {}
    // Every entry of every list used, and `contacts` contacts numbered 1 upwards.
    K215AXFiller(std::uint32_t seed, long contacts) : SeededFiller(seed, true), contacts_(contacts) {}

    void Fill(K215AXContent& c) {
        auto& t = *c.t;
        auto& rs = t.RadioSettings;
        SetFixedText(rs.Model, "K215AXE");
        rs.BandCode = static_cast<Integer>(U(9));
        SetFixedText(rs.Version, "V102");
        // 0 or 1, so different seeds cover both ways the body can hold talk groups.
        t.PackedTalkGroups = static_cast<Integer>(U(2));
        FillFiveTone(rs.FiveTone);
        FillDtmf(rs.Dtmf);
        FillTwoTone(rs.TwoTone);
        FillOptional(rs.Optional);
        FillAlarm(rs.Alarm);
        FillOneKey(rs.OneKey);
        FillLists(t);
        for (auto& step : t.AlertToneList) {
            // The body gives both numbers two bytes, hence the limit of 65536.
            step.Freq = static_cast<Long>(U(65536));
            step.Time = static_cast<Long>(U(65536));
        }
        Text(t.GpsTemplateText);
        // The arguments match the D(4, 5) the writer uses for these ranges; the two have to stay
        // in step, or the value read back could differ from this one.
        for (auto& r : t.AutoRepeaterRangeList) r = Scaled(4, 5);
        FillAprs(t.AprsSettings);
        auto& x = t.OptionalSettingsEx;
        for (auto* f : {&x.StartChUse, &x.StartZone1, &x.StartZone2, &x.StartCurChan1, &x.StartCurChan2,
                        &x.LastHeardChanSet}) {
            AnyByte(*f);
        }
        for (long i = 0; i < contacts_; ++i) {
            ContactData contact{};
            // With every entry used, the contacts are numbered 1, 2, 3 and so on without a repeat.
            // Otherwise the numbers are drawn, and the same one can come up twice.
            contact.ID = static_cast<Long>(everyEntry_ ? i + 1 : 1 + U(kDigitalContacts));
            contact.Valid = 1;
            FillContact(contact);
            c.contacts.push_back(contact);
        }
        // Drawn over the whole contact range, so a friend may point at a number that no contact
        // here has.
        for (long i = 0; i < 20; ++i) c.friends.push_back(U(kDigitalContacts));
    }

    // The settings of the K215AX's own forms (5-tone, DTMF and 2-tone come from SeededFiller).
    void FillOptional(K215AX_OptionalSettingsData& o) {
        // These options take one byte each in the body, so any byte value survives the round trip.
        // The order here affects only the draws; the file's order is set in WriteK215AXBody.
        for (auto* i : {&o.Beep, &o.DSP, &o.KeyLock, &o.AutoPowerOff, &o.TOT, &o.Language, &o.StartDspSet, &o.Password,
                        &o.Step, &o.SQL1, &o.SQL2, &o.PowerSave, &o.VOX, &o.VOX_Delay, &o.ScanType, &o.MicLevel,
                        &o.RMV1, &o.RMV2, &o.STE_Type, &o.STE_Freq, &o.GroupTalkHold, &o.PersonTalkHold, &o.PreWave,
                        &o.Preamble, &o.Work_FMCH, &o.FM_VFO, &o.Work_Zone1, &o.Work_Zone2, &o.FM_En, &o.Record_En,
                        &o.FailAlarm, &o.MonType, &o.Lightness, &o.AutoBKLightTime, &o.Gps, &o.MsgRing, &o.FreqDis,
                        &o.FmMon, &o.MainState, &o.SubMode, &o.TBST, &o.CallRing, &o.TmZone, &o.TalkTips,
                        &o.OverVoice, &o.VoxHeadset, &o.Voice_Note, &o.SqOnVoice, &o.IdleWait, &o.MissCallFilter,
                        &o.Boot_Sound, &o.TalkOverPoint, &o.MaxVol}) {
            AnyByte(*i);
        }
        for (auto& k : o.KeyFunctions) AnyByte(k);
        Text(o.Start_Char);
        Text(o.Password_Char);
        Text(o.Start_Char2);
        // A second loop, because a braced list of pointers must have a single element type.
        for (auto* b : {&o.DigiStunKillEn, &o.RemoteMoniEn, &o.GpsReplyEn, &o.ContactOutSetEn, &o.PfLongTime,
                        &o.VolNoteEn, &o.AutoRepeater, &o.AutoRepeaterB, &o.DigiMoni, &o.ManDownWait, &o.AnaHoldTime,
                        &o.DateDisKind, &o.UhfAutoRep, &o.VhfAutoRep, &o.CurTalkPathHold, &o.PriZoneA, &o.PriZoneB,
                        &o.EnSoundEffect, &o.MsgOacsuSet, &o.DigiMoniCc, &o.DigiMoniId, &o.DigiMoniSlot,
                        &o.LastCallDis, &o.EarMaxVol, &o.GpsTextUsed, &o.RecordDelay, &o.CallModeDisKind,
                        &o.BookOwnId, &o.CallSignRedDis, &o.MeasurePeriod, &o.MenuDisWorkContact, &o.KeyVoiceSet,
                        &o.DisUnitSet, &o.Knob_Lock, &o.Keyboard_Lock, &o.SideKey_Lock, &o.TxLastCallDis,
                        &o.ForcedLock, &o.SmsFormat}) {
            AnyByte(*b);
        }
        // Tenths of kHz below 300 MHz, which a single holds exactly.
        for (auto& f : o.VfoScanFreq) f = static_cast<Single>(static_cast<double>(U(9600)) / 32.0);
    }

    void FillAlarm(K215AX_AlarmSettingsData& a) {
        for (auto* i : {&a.AnaKind, &a.ToneType, &a.Tone_ID, &a.Time, &a.Tx_Time, &a.Rx_Time, &a.Set, &a.Cycle,
                        &a.DigiKind, &a.Digi_Time, &a.Digi_Tx_Time, &a.Digi_Rx_Time, &a.Digi_Set, &a.Digi_Cycle,
                        &a.AloneTime, &a.AloneProTime, &a.AloneAck, &a.DigiAlarmRevEn, &a.Contact.Call_Type}) {
            AnyByte(*i);
        }
        // Channel numbers are written as signed two-byte values, so the full range is used,
        // negative numbers included.
        a.AnaChan = static_cast<Integer>(rng_());
        a.DigiChan = static_cast<Integer>(rng_());
        a.Contact.Code = static_cast<Long>(rng_());
    }

    void FillAprs(K215AX_AprsSettingsData& a) {
        for (auto* i : {&a.AprsTxSpace, &a.AprsFixTime, &a.FixPoinsion, &a.LatiDegree, &a.LatiMinInt, &a.LatiMinMark,
                        &a.LatiKind, &a.LongtiDegree, &a.LongtiMinInt, &a.LongtiMinMark, &a.LongtiKind}) {
            AnyByte(*i);
        }
        AnyByte(a.AprsTxPower);
        AnyByte(a.DigiUpAttr);
        AnyByte(a.DigiAprsSlot);
        // Written in three bytes, so it has to stay below 0x1000000 (at most 16,777,215).
        a.DigiUpId = static_cast<Long>(U(0x1000000));
        for (auto& ch : a.DigiUpChan) ch = static_cast<Integer>(rng_());
    }

    // The lists the sibling models hold alike; a channel's fields up to DigiAprsUpNum.
    template <class Tables>
    void FillLists(Tables& t) {
        for (auto& c : t.ChannelList) {
            // A skipped entry keeps its reset values and Valid at 0, and the writer then leaves it
            // out of the list.
            if (!Chance(15)) continue;
            c.Valid = 1;
            c.RX_Fre = Scaled(4, 5);
            c.Offset_Fre = Scaled(4, 5);
            for (auto* i : {&c.Dup, &c.Type, &c.Power, &c.WN, &c.Invert, &c.OVIE, &c.OacsuSet, &c.TalkAround,
                            &c.Dec_Type, &c.Dec_CTCSS, &c.Enc_Type, &c.Enc_CTCSS, &c.Own_ID, &c.Ptt_ID, &c.RepLock,
                            &c.SQLCON, &c.ScanList, &c.GroupID, &c.RPGA, &c.RPGRCODE_2T, &c.RPGRCODE_5T, &c.DTMFCode,
                            &c.CC, &c.Slot, &c.TDMA, &c.TRUNK, &c.BS_Mode, &c.EMG_Key, &c.Alone, &c.EMG_Kind,
                            &c.R2ToneDecGroup}) {
                AnyByte(*i);
            }
            for (auto* i : {&c.Dec_DCS, &c.Enc_DCS, &c.Define_CTCSS}) *i = static_cast<Integer>(rng_());
            // The field is wider, but the body holds it in two bytes.
            c.Call_ID = static_cast<Long>(U(65536));
            Text(c.Name);
            for (auto* b : {&c.link_measure, &c.simplex, &c.DigiAprsUpDate, &c.DigiAprsUpNum}) AnyByte(*b);
            // Compiled only for a model whose channels have this field, so the same template
            // serves the sibling models.
            if constexpr (requires { c.rec_only; }) AnyByte(c.rec_only);
        }
        for (auto& r : t.RadioIDList) {
            if (!Chance(30)) continue;
            r.Valid = 1;
            r.Code = static_cast<Long>(U(0x1000000));
            Text(r.Name);
        }
        for (auto& z : t.ZoneList) {
            if (!Chance(30)) continue;
            z.Valid = 1;
            z.CHs = static_cast<Integer>(U(kZoneMembers + 1));
            // Only the first CHs slots are filled. The body carries no others, so a value in a
            // later slot could not come back from the file.
            for (int m = 0; m < z.CHs; ++m) z.CH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>(rng_());
            z.CurWorkCH = static_cast<Integer>(rng_());
            z.CurWorkCH_Sub = static_cast<Integer>(rng_());
            Text(z.ZoneName);
        }
        for (auto& s : t.ScanLists) {
            if (!Chance(30)) continue;
            s.Valid = 1;
            Text(s.Name);
            auto& set = s.ScanSet;
            for (auto* b : {&set.Scn_Mode, &set.Scn_PriorityCh, &set.Scn_RevertCh, &set.Scn_LookBackTimeA,
                            &set.Scn_LookBackTimeB, &set.Scn_DropoutDelay, &set.Scn_DwellTime}) {
                AnyByte(*b);
            }
            set.Scn_PriorityCH1 = static_cast<Integer>(rng_());
            set.Scn_PriorityCH2 = static_cast<Integer>(rng_());
            s.CHs = static_cast<Integer>(U(kScanMembers + 1));
            for (std::size_t m = 0; m < static_cast<std::size_t>(s.CHs); ++m) {
                // The zone comes with each scan member: the body stores the two as a pair, one
                // byte and then two.
                AnyByte(s.Zone_Index[m]);
                s.CH_Index[m] = static_cast<Integer>(rng_());
            }
        }
        for (auto& b : t.AddressBookList) {
            if (!Chance(50)) continue;
            b.Valid = 1;
            Text(b.CallID);
            // The writer puts Num in front of the number and then writes that many characters of
            // it, so Num must be the length of the trimmed text.
            b.Num = static_cast<Integer>(TrimFixedView(b.CallID).size());
            Text(b.CBName);
        }
        for (auto& c : t.TalkGroupList) {
            if (!Chance(5)) continue;
            c.Valid = 1;
            FillContact(c);
        }
        for (auto& m : t.PrefabSmsList) {
            if (!Chance(50)) continue;
            m.Valid = 1;
            Text(m.Context);
        }
        for (auto& f : t.FMChannelList) {
            if (!Chance(50)) continue;
            f.Valid = 1;
            AnyByte(f.Scan);
            f.RxFre = Scaled(2, 2);
        }
        for (auto& g : t.RxGroupLists) {
            if (!Chance(30)) continue;
            g.Valid = 1;
            Text(g.G_Name);
            g.G_Count = static_cast<Integer>(U(kRxGroupMembers + 1));
            // Contact numbers take two bytes each here, though ContactID can hold more.
            for (int m = 0; m < g.G_Count; ++m) g.ContactID[static_cast<std::size_t>(m)] = static_cast<Long>(U(65536));
        }
        for (auto& e : t.EncryptionCodeList) {
            if (!Chance(50)) continue;
            // Should both codes come out as 0xFFFF, the entry counts as unset and is not written;
            // the reset value is the same, so the comparison still holds.
            e.Code_N = static_cast<Long>(U(65536));
            e.Code_E = static_cast<Long>(U(65536));
        }
        for (auto& o : t.AutoRepeaterOffsetList) {
            // Offsets not drawn stay 0, which the writer takes as absent.
            if (Chance(30)) o = Scaled(3, 5);
        }
        for (auto& d : t.TwoToneDecodeList) {
            if (!Chance(50)) continue;
            d.Valid = 1;
            d.FirstTone = Scaled(2, 1);
            d.SecondTone = Scaled(2, 1);
            AnyByte(d.Decode_ACK);
            Text(d.ToneShow);
        }
    }

private:
    // The number of contacts when only a seed is given.
    long contacts_ = 300;
};

inline K215AXContent RichK215AX(std::uint32_t seed) {
    K215AXContent c;
    K215AXFiller(seed).Fill(c);
    return c;
}

// The largest file: every entry of every list used, every talk group among them, and `contacts`
// contacts.
inline K215AXContent FullK215AX(std::uint32_t seed, long contacts) {
    K215AXContent c;
    K215AXFiller(seed, contacts).Fill(c);
    return c;
}

// The body a data file of `version` holds for the content, from the model's stream tables. Marks:
// "channel number", "zone CHs", "scan CHs", "G_Count", "talk groups", "contacts".
inline void WriteK215AXBody(StreamBuilder& s, const K215AXContent& content, int version) {
    const auto& t = *content.t;
    const auto& rs = t.RadioSettings;
    // True when the file's version already has a field that came in with version v.
    const auto from = [version](int v) { return version >= v; };
    // A count of the entries `listed` and, per entry, its number (index + base) and the entry.
    const auto list = [&s](auto& table, int countBytes, bool signedIndex, int indexBytes, long base, auto listed,
                           auto entry) {
        long count = 0;
        for (std::size_t i = 0; i < table.size(); ++i) count += listed(table[i], i) ? 1 : 0;
        countBytes == 1 ? s.B(count) : s.N(countBytes, count);
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (!listed(table[i], i)) continue;
            const long n = static_cast<long>(i) + base;
            signedIndex ? s.S2(n) : (indexBytes == 1 ? s.B(n) : s.N(indexBytes, n));
            entry(table[i]);
        }
    };
    const auto used = [](const auto& e, std::size_t) { return e.Valid > 0; };
    // The returned lambda holds its own copy of the reset entry, since the outer parameter is gone
    // by the time list calls it.
    const auto notDefault = [](auto reset) { return [reset](const auto& e, std::size_t) { return !(e == reset); }; };

    // 1, 2: head, packing flag.
    s.T(8, rs.Model).S2(rs.BandCode).T(4, rs.Version);
    // Versions below 1242 have no flag and always pack their talk groups. From 1242 on the flag
    // decides, and only the value 1 means packed.
    const bool packed = !from(1242) || t.PackedTalkGroups == 1;
    if (from(1242)) s.B(t.PackedTalkGroups);

    // 3 to 6: 5-tone.
    const auto& f = rs.FiveTone;
    s.B(f.UncodeAck).B(f.UncodeToneSet).B(f.UncodeToneCount).B(f.UncodeToneLong);
    // Version 1235 widened this text from 6 to 7 characters; ExpectedK215AX cuts the expected text
    // to 6 for older files.
    s.Z(from(1235) ? 7 : 6, f.UncodeTones2);
    s.B(f.EncodeDelay).B(f.EndTM).B(f.LockOutTM).B(f.UncodeResetTime).B(f.FirstDelay).B(f.Beep).B(f.ANI_InterChar);
    s.B(f.StopTimeCode).B(f.StopTime).B(f.DecodeTime).B(f.FirstDelayAfterStop);
    // These entries are listed for differing from an empty one, not for being Valid.
    list(f.InfoCode, 1, false, 1, 1, notDefault(FiveToneInfoCodeData{}), [&](const FiveToneInfoCodeData& e) {
        s.B(e.CodeType).B(e.UncodeAck).B(e.ToneCount).Z(13, e.Tones).Z(16, e.ToneShow);
    });
    for (const auto* e : {&f.InfoStart, &f.InfoEnd}) {
        s.B(e->ToneCount);
        // A ToneCount of 0 ends the block, so the tones, their set and their length are absent and
        // the next block follows at once.
        if (e->ToneCount != 0) s.Z(40, e->Tones).B(e->ToneSet).B(e->ToneLong);
    }
    list(f.Info, 1, false, 1, 1, used, [&](const FiveToneIdData& e) {
        s.B(e.CodeType).B(e.ToneSet).B(e.ToneCount).B(e.ToneLong).Z(40, e.Tones).Z(8, e.ToneShow);
    });

    // 7 to 9: DTMF.
    const auto& d = rs.Dtmf;
    list(d.EncInfo, 1, false, 1, 0, notDefault(DtmfCodeData{}),
         [&](const DtmfCodeData& e) { s.B(e.Length).Z(16, e.Code); });
    for (const auto* e : {&d.EncStart, &d.EncEnd, &d.Kill, &d.Stun}) {
        s.B(e->Length);
        // The same pattern as the 5-tone start and end codes: the code follows only a Length other
        // than 0.
        if (e->Length != 0) s.Z(16, e->Code);
    }
    s.B(d.InterCode).B(d.GroupCode).B(d.UncodeAck).B(d.TM).B(d.EncodeDelay).B(d.DECTM).T(3, d.ID);
    s.B(d.Beep).B(d.ENDTM).B(d.LOCKOUTTM).B(d.Speed).B(d.PTTID).B(d.D_Code);

    // 10, 11: 2-tone.
    const auto& tt = rs.TwoTone;
    s.B(tt.Tone1).B(tt.Tone2).B(tt.LongTone).B(tt.Interval).B(tt.ResetTime).B(tt.Beep);
    list(tt.Inf, 1, false, 1, 1, used,
         [&](const TwoToneEncodeData& e) { s.D(2, 1, e.FirstTone).D(2, 1, e.SecondTone).Z(8, e.ToneShow); });

    // 12: optional settings.
    const auto& o = rs.Optional;
    // From here on the order is the file's own, one byte per option. Moving a name would shift
    // values into their neighbours' fields without changing the length of the body.
    for (auto v : {o.Beep, o.DSP, o.KeyLock, o.AutoPowerOff, o.TOT, o.Language, o.StartDspSet, o.Password, o.Step,
                   o.SQL1, o.SQL2, o.PowerSave, o.VOX, o.VOX_Delay, o.ScanType, o.MicLevel}) {
        s.B(v);
    }
    // The key functions sit between MicLevel and RMV1, which is why the options need two loops.
    for (auto v : o.KeyFunctions) s.B(v);
    for (auto v : {o.RMV1, o.RMV2, o.STE_Type, o.STE_Freq, o.GroupTalkHold, o.PersonTalkHold, o.PreWave, o.Preamble,
                   o.Work_FMCH, o.FM_VFO, o.Work_Zone1, o.Work_Zone2, o.FM_En, o.Record_En, o.FailAlarm, o.MonType,
                   o.Lightness, o.AutoBKLightTime, o.Gps, o.MsgRing, o.FreqDis, o.FmMon, o.MainState, o.SubMode,
                   o.TBST, o.CallRing, o.TmZone, o.TalkTips, o.OverVoice, o.VoxHeadset}) {
        s.B(v);
    }
    s.Z(14, o.Start_Char).Z(8, o.Password_Char);
    for (auto v : {o.Voice_Note, o.SqOnVoice, o.IdleWait, o.MissCallFilter, o.Boot_Sound, o.TalkOverPoint, o.MaxVol}) {
        s.B(v);
    }
    s.B(o.DigiStunKillEn).B(o.RemoteMoniEn).B(o.GpsReplyEn).B(o.ContactOutSetEn).Z(14, o.Start_Char2);
    s.B(o.PfLongTime).B(o.VolNoteEn).B(o.AutoRepeater);
    // Added in the middle of the section, so in files from 1239 on everything after it lies one
    // byte later.
    if (from(1239)) s.B(o.AutoRepeaterB);
    s.B(o.DigiMoni).B(o.ManDownWait).B(o.AnaHoldTime).B(o.DateDisKind);
    for (auto v : o.VfoScanFreq) s.D(4, 5, v);
    for (auto v : {o.UhfAutoRep, o.VhfAutoRep, o.CurTalkPathHold, o.PriZoneA, o.PriZoneB, o.EnSoundEffect,
                   o.MsgOacsuSet, o.DigiMoniCc, o.DigiMoniId, o.DigiMoniSlot, o.LastCallDis, o.EarMaxVol, o.GpsTextUsed,
                   o.RecordDelay, o.CallModeDisKind}) {
        s.B(v);
    }
    if (from(1240)) s.B(o.BookOwnId);

    // 13: alarm.
    const auto& a = rs.Alarm;
    s.B(a.AnaKind).B(a.ToneType).B(a.Tone_ID).B(a.Time).B(a.Tx_Time).B(a.Rx_Time).S2(a.AnaChan);
    s.B(a.Set).B(a.Cycle).B(a.DigiKind).S2(a.DigiChan);
    s.B(a.Digi_Time).B(a.Digi_Tx_Time).B(a.Digi_Rx_Time).B(a.Digi_Set).B(a.Digi_Cycle).B(a.AloneTime);
    s.B(a.AloneProTime).B(a.AloneAck).B(a.DigiAlarmRevEn).B(a.Contact.Call_Type).N(4, a.Contact.Code);

    // 14: one-touch.
    const auto& k = rs.OneKey;
    for (const auto& q : k.Q_Call) {
        s.B(q.Kind);
        // A quick call of Kind 0 takes a single byte; the others add their two-byte Call_ID.
        if (q.Kind != 0) s.S2(q.Call_ID);
    }
    list(k.S_Content, 1, false, 1, 0, used, [&](const StateInfoData& e) { s.Z(32, e.Content); });
    // The defaults for all positions, since MenuType depends on the index: 2 is the default for
    // entry 1, but makes entry 0 differ and so be listed.
    OneKeySettingsData resetKeys{};
    for (std::size_t i = 0; i < resetKeys.OneKeys.size(); ++i) {
        resetKeys.OneKeys[i].Kind = 1;
        resetKeys.OneKeys[i].MenuType = static_cast<Integer>(i % 13 + 1);
        resetKeys.OneKeys[i].CallAttr = 1;
    }
    list(k.OneKeys, 1, false, 1, 0, [&](const OneKeyEntryData& e, std::size_t i) { return !(e == resetKeys.OneKeys[i]); },
         [&](const OneKeyEntryData& e) {
             // CallList is the one two-byte number in the entry; the rest take a byte each.
             s.B(e.Kind).B(e.MenuType).B(e.CallAttr).N(2, e.CallList).B(e.CallKind).B(e.Content_ID);
         });

    // 15 to 19: channels, radio IDs, zones, scan lists, address book.
    s.Mark("channels");
    // Count and number are two bytes and the numbers start at 0, so the fifth channel is written
    // as 4.
    list(t.ChannelList, 2, true, 2, 0, used, [&](const K215AX_ChannelData& c) {
        s.D(4, 5, c.RX_Fre).B(c.Dup).D(4, 5, c.Offset_Fre);
        s.B(c.Type).B(c.Power).B(c.WN).B(c.Invert).B(c.OVIE).B(c.OacsuSet).B(c.TalkAround).B(c.Dec_Type);
        s.B(c.Dec_CTCSS).S2(c.Dec_DCS).B(c.Enc_Type).B(c.Enc_CTCSS).S2(c.Enc_DCS).S2(c.Define_CTCSS).N(2, c.Call_ID);
        for (auto v : {c.Own_ID, c.Ptt_ID, c.RepLock, c.SQLCON, c.ScanList, c.GroupID, c.RPGA, c.RPGRCODE_2T,
                       c.RPGRCODE_5T, c.DTMFCode, c.CC, c.Slot, c.TDMA, c.TRUNK, c.BS_Mode, c.EMG_Key, c.Alone,
                       c.EMG_Kind}) {
            s.B(v);
        }
        s.Z(16, c.Name).B(c.R2ToneDecGroup);
        // Later versions append their fields to each channel. An entry grows by one byte at 1235,
        // 1237 and 1244 and by two at 1241, so one of version 1244 is five bytes longer than one
        // of 1234.
        if (from(1235)) s.B(c.link_measure);
        if (from(1237)) s.B(c.simplex);
        if (from(1241)) s.B(c.DigiAprsUpDate).B(c.DigiAprsUpNum);
        if (from(1244)) s.B(c.rec_only);
    });
    list(t.RadioIDList, 1, false, 1, 0, used, [&](const K215AX_RadioIDData& r) { s.N(3, r.Code).Z(16, r.Name); });
    list(t.ZoneList, 1, false, 1, 0, used, [&](const K215AX_ZoneData& z) {
        // Marked in front of each zone's count, so the mark leads to the byte that says how many
        // members follow.
        s.Mark("zone CHs").B(z.CHs);
        for (int m = 0; m < z.CHs; ++m) s.S2(z.CH_Index[static_cast<std::size_t>(m)]);
        s.S2(z.CurWorkCH).S2(z.CurWorkCH_Sub).Z(16, z.ZoneName);
    });
    list(t.ScanLists, 1, false, 1, 0, used, [&](const K215AX_ScanListData& l) {
        const auto& set = l.ScanSet;
        s.Z(16, l.Name).B(set.Scn_Mode).B(set.Scn_PriorityCh).S2(set.Scn_PriorityCH1).S2(set.Scn_PriorityCH2);
        s.B(set.Scn_RevertCh).B(set.Scn_LookBackTimeA).B(set.Scn_LookBackTimeB).B(set.Scn_DropoutDelay);
        s.B(set.Scn_DwellTime).Mark("scan CHs").B(l.CHs);
        for (std::size_t m = 0; m < static_cast<std::size_t>(l.CHs); ++m) s.B(l.Zone_Index[m]).S2(l.CH_Index[m]);
    });
    list(t.AddressBookList, 1, false, 1, 0, used, [&](const K215AX_AddressBookData& b) {
        // The number has no fixed width: Num gives its length, and the name starts right after it.
        s.B(b.Num).T(b.Num, b.CallID).Z(15, b.CBName);
    });

    // 20 to 22: talk groups, contact database, friends.
    s.Mark("talk groups");
    if (packed) {
        std::vector<ContactData> groups;
        for (std::size_t i = 0; i < t.TalkGroupList.size(); ++i) {
            const auto& g = t.TalkGroupList[i];
            if (g.Valid <= 0) continue;
            ContactData c{};
            // A packed record carries its own number, counted from 1, while the unpacked list
            // below writes the index counted from 0. Group 0 is thus ID 1 when packed and number 0
            // when not.
            c.ID = static_cast<Long>(i + 1);
            c.Valid = 1;
            c.Call_Type = g.Call_Type;
            c.Code = g.Code;
            c.Ring = g.Ring;
            c.Name = g.Name;
            c.City = g.City;
            c.CallSign = g.CallSign;
            c.Prov = g.Prov;
            c.Country = g.Country;
            c.Remarks = g.Remarks;
            groups.push_back(c);
        }
        // Talk groups go through the same packed form as the contact database, which is why they
        // are copied into ContactData first.
        s.Packed(3, groups);
    } else {
        // Reached only from version 1242 on, when the flag is not 1.
        list(t.TalkGroupList, 2, true, 2, 0, used, [&](const K215AX_ContactData& c) {
            s.B(c.Call_Type).N(4, c.Code).B(c.Ring).Z(16, c.Name).Z(15, c.City).Z(8, c.CallSign).Z(16, c.Prov);
            s.Z(16, c.Country).Z(16, c.Remarks);
        });
    }
    // The contacts are packed in every version; the flag concerns the talk groups alone.
    s.Mark("contacts").Packed(3, content.contacts);
    if (from(1234)) {
        // A two-byte count, then three bytes for each friend; files before 1234 go straight on to
        // the messages.
        s.N(2, static_cast<long long>(content.friends.size()));
        for (long i : content.friends) s.N(3, i);
    }

    // 23 to 28: messages, FM, receive groups, codes, offsets, 2-tone decode.
    list(t.PrefabSmsList, 1, false, 1, 0, used, [&](const K215AX_SmsData& m) { s.Z(200, m.Context); });
    list(t.FMChannelList, 1, false, 1, 0, used,
         [&](const K215AX_FMChannelData& fm) { s.B(fm.Scan).D(2, 2, fm.RxFre); });
    list(t.RxGroupLists, 1, false, 1, 0, used, [&](const K215AX_RxGroupListData& g) {
        s.Z(35, g.G_Name).Mark("G_Count").B(g.G_Count);
        for (int m = 0; m < g.G_Count; ++m) s.N(2, g.ContactID[static_cast<std::size_t>(m)]);
    });
    list(t.EncryptionCodeList, 1, false, 1, 0, notDefault(K215AX_EncryptionCodeData{0xFFFF, 0xFFFF}),
         [&](const K215AX_EncryptionCodeData& e) { s.N(2, e.Code_N).N(2, e.Code_E); });
    // The offsets are plain numbers without a Valid field, so a value other than 0 is what makes
    // one used.
    list(t.AutoRepeaterOffsetList, 1, false, 1, 0, [](Double v, std::size_t) { return v != 0; },
         [&](Double v) { s.D(3, 5, v); });
    list(t.TwoToneDecodeList, 1, false, 1, 0, used, [&](const K215AX_TwoToneDecodeData& e) {
        s.D(2, 1, e.FirstTone).D(2, 1, e.SecondTone).B(e.Decode_ACK).Z(16, e.ToneShow);
    });

    // 29 to 35: alert tones, GPS text, ranges, late options, APRS, start-up, last heard.
    for (const auto& step : t.AlertToneList) s.N(2, step.Freq).N(2, step.Time);
    s.Z(32, t.GpsTemplateText);
    if (from(1238)) {
        for (Double r : t.AutoRepeaterRangeList) s.D(4, 5, r);
    }
    // These options belong to the same struct as section 12 but are stored here, near the end,
    // each group only from the version that brought it in.
    if (from(1232)) s.B(o.CallSignRedDis);
    if (from(1233)) s.B(o.MeasurePeriod);
    if (from(1234)) s.B(o.MenuDisWorkContact);
    if (from(1235)) {
        s.B(o.KeyVoiceSet).B(o.DisUnitSet).B(o.Knob_Lock).B(o.Keyboard_Lock).B(o.SideKey_Lock).B(o.TxLastCallDis);
    }
    if (from(1236)) s.B(o.ForcedLock).B(o.SmsFormat);
    const auto& p = t.AprsSettings;
    if (from(1241)) {
        s.B(p.AprsTxSpace).B(p.AprsFixTime).B(p.AprsTxPower).B(p.FixPoinsion).B(p.LatiDegree).B(p.LatiMinInt);
        s.B(p.LatiMinMark).B(p.LatiKind).B(p.LongtiDegree).B(p.LongtiMinInt).B(p.LongtiMinMark).B(p.LongtiKind);
        s.B(p.DigiUpAttr).B(p.DigiAprsSlot).N(3, p.DigiUpId);
        // The channels have no count in front, so every slot is written.
        for (auto ch : p.DigiUpChan) s.S2(ch);
    }
    const auto& x = t.OptionalSettingsEx;
    // Stored after the APRS block although both came with 1241; the last-heard setting follows
    // from 1243 on.
    if (from(1241)) s.B(x.StartChUse).B(x.StartZone1).B(x.StartZone2).B(x.StartCurChan1).B(x.StartCurChan2);
    if (from(1243)) s.B(x.LastHeardChanSet);
}

inline std::vector<Byte> K215AXBody(const K215AXContent& content, int version, const CodePageConverter& ansi) {
    StreamBuilder s(ansi);
    WriteK215AXBody(s, content, version);
    return s.bytes();
}

// What a reader of `version` makes of the content's body: the fields that version lacks at their
// fixed values, the repeater ranges of older files from the working band's receive limits.
inline std::unique_ptr<K215AXTables> ExpectedK215AX(const K215AXContent& content, int version,
                                                     const Configuration& cfg) {
    // Works on a copy of the content and overwrites only what the version cannot carry. Each test
    // below has to match a version check in WriteK215AXBody; contacts and friends are not part of
    // the result.
    auto t = std::make_unique<K215AXTables>(*content.t);
    const auto lacks = [version](int v) { return version < v; };
    // Files below 1242 are always packed, so the expected flag is 1 whatever the content says.
    if (lacks(1242)) t->PackedTalkGroups = 1;
    auto& o = t->RadioSettings.Optional;
    if (lacks(1235)) {
        // The older field holds six characters, so seven tones lose their last one and shorter
        // texts stay whole.
        const auto tones = TrimFixedView(t->RadioSettings.FiveTone.UncodeTones2);
        SetFixedText(t->RadioSettings.FiveTone.UncodeTones2, tones.substr(0, 6));
    }
    if (lacks(1239)) o.AutoRepeaterB = 0;
    if (lacks(1240)) o.BookOwnId = 0;
    for (auto& c : t->ChannelList) {
        if (lacks(1235)) c.link_measure = 0;
        if (lacks(1237)) c.simplex = 0;
        if (lacks(1241)) c.DigiAprsUpDate = c.DigiAprsUpNum = 0;
        if (lacks(1244)) c.rec_only = 0;
    }
    // Each band gives a low and a high limit, and band 1 comes before band 0.
    if (lacks(1238)) t->AutoRepeaterRangeList = {cfg.RxFreqLow[1], cfg.RxFreqHigh[1], cfg.RxFreqLow[0], cfg.RxFreqHigh[0]};
    if (lacks(1232)) o.CallSignRedDis = 0;
    // The fixed value is 5 here, where the other late options fall back to 0.
    if (lacks(1233)) o.MeasurePeriod = 5;
    if (lacks(1234)) o.MenuDisWorkContact = 0;
    if (lacks(1235)) o.KeyVoiceSet = o.DisUnitSet = o.Knob_Lock = o.Keyboard_Lock = o.SideKey_Lock = o.TxLastCallDis = 0;
    if (lacks(1236)) o.ForcedLock = o.SmsFormat = 0;
    if (lacks(1241)) {
        // Everything is cleared first and the four fields with a fixed value other than 0 are set
        // afterwards, so the clearing must stay in front.
        t->AprsSettings = K215AX_AprsSettingsData{};
        t->AprsSettings.LatiDegree = 23;
        t->AprsSettings.LongtiDegree = 113;
        t->AprsSettings.DigiUpId = 1;
        t->AprsSettings.DigiUpChan.fill(4002);
        auto& x = t->OptionalSettingsEx;
        // LastHeardChanSet is left out on purpose: it came with 1243 and has its own test below.
        x.StartChUse = x.StartZone1 = x.StartZone2 = x.StartCurChan1 = x.StartCurChan2 = 0;
    }
    if (lacks(1243)) t->OptionalSettingsEx.LastHeardChanSet = 0;
    return t;
}

// The first field in which two sets of tables differ; "" when equal.
inline std::string K215AXDifference(const K215AXTables& a, const K215AXTables& b) {
    std::string d;
// Works like the DataSet comparison, but has no closing check of the whole. A table added to
// K215AXTables needs a line here too, or a difference in it goes unreported.
#define K215AX_DIFF(member) \
    if (d.empty()) d = FirstDifference(a.member, b.member, #member);
    K215AX_DIFF(RadioSettings)
    K215AX_DIFF(OptionalSettingsEx)
    K215AX_DIFF(AprsSettings)
    K215AX_DIFF(ChannelList)
    K215AX_DIFF(RadioIDList)
    K215AX_DIFF(ZoneList)
    K215AX_DIFF(ScanLists)
    K215AX_DIFF(AddressBookList)
    K215AX_DIFF(TalkGroupList)
    K215AX_DIFF(PrefabSmsList)
    K215AX_DIFF(FMChannelList)
    K215AX_DIFF(RxGroupLists)
    K215AX_DIFF(EncryptionCodeList)
    K215AX_DIFF(AutoRepeaterOffsetList)
    K215AX_DIFF(TwoToneDecodeList)
    K215AX_DIFF(AlertToneList)
    K215AX_DIFF(GpsTemplateText)
    K215AX_DIFF(AutoRepeaterRangeList)
    K215AX_DIFF(PackedTalkGroups)
    K215AX_DIFF(HoldsLateSettings)
#undef K215AX_DIFF
    return d;
}

}  // namespace k230r::testing
