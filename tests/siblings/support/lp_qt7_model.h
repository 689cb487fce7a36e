// An LP-QT7 data set for tests: seeded content in the model's tables, the body a data file of any
// version tag holds for it, written section by section from the model's stream tables with the
// StreamBuilder, and what a reader of that version must give back (absent fields at their fixed
// values). Nothing here goes through the reader under test.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "siblings/lp_qt7/tables.h"
#include "siblings/support/data_set_diff.h"
#include "siblings/support/k215ax_model.h"
#include "siblings/support/stream_builder.h"

namespace k230r::testing {

// Every entry as the reader resets it before a list's entries come.
inline std::unique_ptr<LPQT7Tables> ResetLPQT7() {
    auto t = std::make_unique<LPQT7Tables>();
    ResetSiblingTables(*t);
    // Talk groups are preset to their number: slot 0 gets ID 1 and Code 1, slot 41 gets 42 in
    // both. A group that a file does not list therefore still has a non-zero Code and blank texts,
    // and the comparison expects exactly that.
    for (std::size_t i = 0; i < t->TalkGroupList.size(); ++i) {
        auto& c = t->TalkGroupList[i];
        c.ID = c.Code = static_cast<Long>(i + 1);
        // A braced list of pointers has one element type, so this loop can only take texts of the
        // same type. A member of another type has to be blanked in a statement of its own.
        for (auto* text : {&c.Name, &c.Prov, &c.Country, &c.Remarks}) SetFixedText(*text, std::u16string_view());
        SetFixedText(c.City, std::u16string_view());
        SetFixedText(c.CallSign, std::u16string_view());
    }
    return t;
}

// The content of one LP-QT7 data file: the tables, the contact database by slot (friends marked
// MyFriend) and the order the packed contacts are written in: each entry's index, possibly
// repeated (the earlier copy of a repeated one is a decoy the later one replaces).
struct LPQT7Content {
    // The content starts from the reset tables, so an entry that nobody fills already has the
    // value expected for an entry the file leaves out. The unique_ptr also makes the struct
    // move-only, which is why copies go through Clone.
    std::unique_ptr<LPQT7Tables> t = ResetLPQT7();
    // The key is the slot counted from 0, while the entry's ID is slot + 1. The map iterates in
    // ascending slot order, and both the friends list and the expected contact list take their
    // order from that.
    std::map<std::size_t, ContactData> contacts;
    // Holds indexes into TalkGroupList. Only groups named here are written, but ExpectedLPQT7
    // copies the whole table, so a test that adds a used group by hand must add its index here
    // too.
    std::vector<std::size_t> talkGroupOrder;
    // Each value must be a key of `contacts`, because the writer looks it up with at(), which
    // throws for a missing slot.
    std::vector<std::size_t> contactOrder;

    LPQT7Content Clone() const {
        // The tables are copied by value into a new allocation, so changing the clone leaves the
        // original as it was.
        LPQT7Content c{std::make_unique<LPQT7Tables>(*t), contacts, talkGroupOrder, contactOrder};
        return c;
    }
    // A used database entry in `slot`, written after the others.
    ContactData& Contact(std::size_t slot) {
        // operator[] creates the entry if the slot is new and otherwise returns the existing one.
        // References into a std::map stay valid when other entries are added, so the caller can
        // keep filling the result after asking for further slots.
        ContactData& c = contacts[slot];
        c.ID = static_cast<Long>(slot + 1);
        c.Valid = 1;
        // Each call appends the slot, so asking twice for the same one writes two copies, the
        // earlier of them as a decoy.
        contactOrder.push_back(slot);
        return c;
    }
};

// The database entry of a slot in read tables; nullptr when the slot is unused.
inline const ContactData* DatabaseEntry(const LPQT7Tables& t, std::size_t slot) {
    // The search goes by ID and not by position, because the list holds just the used entries:
    // slot 0 is looked up as ID 1. The pointer returned points into `t` and lasts only as long as
    // its list stays unchanged.
    for (const auto& c : t.DigitalContactList) {
        if (c.ID == static_cast<Long>(slot + 1)) return &c;
    }
    return nullptr;
}

// Fills an LPQT7Content with pseudo-random values that the file format can hold. Values come from
// one generator in statement order, so adding or moving a draw changes what the same seed gives
// from there on. Entries it does not pick are left untouched, which is why Fill needs freshly
// reset content, and fields that the writer would leave out are mostly skipped rather than filled.
class LPQT7Filler {
public:
    explicit LPQT7Filler(std::uint32_t seed) : r_(seed) {}
    // Every entry of every list used.
    LPQT7Filler(std::uint32_t seed, bool everyEntry) : r_(seed, kLPQT7Contacts) { (void)everyEntry; }

    // `contacts` used entries of the database, talk groups at `groupPercent`.
    void Fill(LPQT7Content& c, long contacts = 300, int groupPercent = 5) {
        auto& t = *c.t;
        auto& rs = t.RadioSettings;
        SetFixedText(rs.Model, "LP-QT7");
        rs.BandCode = static_cast<Integer>(r_.U(9));
        SetFixedText(rs.Version, "V101");
        FillFiveTone(rs.FiveTone);
        r_.FillDtmf(rs.Dtmf);
        r_.FillTwoTone(rs.TwoTone);
        FillOptional(rs.Optional);
        FillAlarm(rs.Alarm);
        r_.FillOneKey(rs.OneKey);
        FillLists(t);
        for (std::size_t i = 0; i < t.TalkGroupList.size(); ++i) {
            if (r_.Chance(groupPercent)) Contact(t.TalkGroupList[i]);
        }
        // Has to follow the loop above, because Order picks the entries whose Valid is already
        // set.
        c.talkGroupOrder = Order(t.TalkGroupList);
        // Spreads the contacts evenly over the database. With 1000 slots and 300 contacts the step
        // would be 3, the start 0 to 2 and the last slot used 897 to 899. The inner max prevents a
        // division by zero when no contacts are wanted, the outer one a step of 0 when more are
        // wanted than there are slots.
        const long step = std::max(1L, kLPQT7Contacts / std::max(1L, contacts));
        std::vector<std::size_t> slots;
        // The count stops the loop, since the rounded-down step usually leaves slots over at the
        // end. When all slots are asked for, the step is 1, the start is 0 and no slot is skipped.
        for (long i = r_.U(step); i < kLPQT7Contacts && contacts > 0; i += step, --contacts) {
            auto& contact = c.contacts[static_cast<std::size_t>(i)];
            contact.ID = static_cast<Long>(i + 1);
            Contact(contact);
            // About one contact in ten becomes a friend. The writer puts friends in a list of
            // their own, which exists only after version 1235.
            contact.MyFriend = r_.U(10) == 0 ? 1 : 0;
            slots.push_back(static_cast<std::size_t>(i));
        }
        c.contactOrder = Order(slots);
        // 0 to 65535 is the full range of the two bytes that each value takes in the file.
        for (auto& step : t.AlertToneList) {
            step.Freq = static_cast<Long>(r_.U(65536));
            step.Time = static_cast<Long>(r_.U(65536));
        }
        r_.Text(t.GpsTemplateText);
        FillAprs(t.AprsSettings);
        r_.FillRoamingChannels(t.RoamingChannelList, 30);
        auto& x = t.OptionalSettingsEx;
        // The arguments match the D(4, 5, ...) call that writes these fields, so the drawn value
        // fits the stored width and scale. The other Scaled calls pair up with their D calls in
        // the same way; change both together.
        for (auto* d : {&x.AutoRepFreq0, &x.AutoRepFreq1, &x.AutoRepFreq2, &x.AutoRepFreq3}) *d = r_.Scaled(4, 5);
        for (auto* b : {&x.ResetEn, &x.TimeTotForbid, &x.ExOption1, &x.ExOption2, &x.ExOption3, &x.ExOption4}) {
            r_.AnyByte(*b);
        }
        r_.FillAprs(t.AprsSettings2);
    }

    // A used contact whose texts are 0 to 16 characters, some of them empty or full.
    void Contact(ContactData& c) {
        c.Valid = 1;
        r_.FillContact(c);
        // The second line can overwrite the first: of 100 names about 20 end up full at 16
        // characters, 16 empty and 64 as FillContact left them.
        if (r_.Chance(20)) SetFixedText(c.Name, "");
        if (r_.Chance(20)) SetFixedText(c.Name, "ABCDEFGHIJKLMNOP");
    }

private:
    // The used entries in a shuffled order with some repeated.
    template <std::size_t N>
    std::vector<std::size_t> Order(const std::array<ContactData, N>& table) {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < N; ++i) {
            // The order holds table indexes counted from 0, not IDs.
            if (table[i].Valid > 0) order.push_back(i);
        }
        return Order(std::move(order));
    }
    std::vector<std::size_t> Order(std::vector<std::size_t> order) {
        // The count is taken before the repeats are added, so repeats are drawn only from the
        // original entries. 300 used entries give 30 repeats and 330 records; fewer than ten give
        // none. With an empty list the loop does not run, so no draw from an empty range takes
        // place.
        const std::size_t used = order.size();
        for (std::size_t k = 0; k < used / 10; ++k) order.push_back(order[static_cast<std::size_t>(r_.U(static_cast<long>(used)))]);
        // std::shuffle needs a standard random engine, hence the separate rng_. How it uses the
        // engine is left to the library, so the record order for a seed may differ between
        // standard libraries; tests should not depend on a particular order.
        std::shuffle(order.begin(), order.end(), rng_);
        return order;
    }

    void FillFiveTone(LP_QT7_FiveToneSettingsData& f) {
        for (auto* b : {&f.UncodeAck, &f.UncodeToneSet, &f.UncodeToneCount, &f.UncodeToneLong, &f.EncodeDelay, &f.EndTM,
                        &f.LockOutTM, &f.UncodeResetTime}) {
            r_.AnyByte(*b);
        }
        for (auto* i : {&f.FirstDelay, &f.Beep, &f.ANI_InterChar, &f.StopTimeCode, &f.StopTime, &f.DecodeTime,
                        &f.FirstDelayAfterStop}) {
            r_.AnyByte(*i);
        }
        r_.Text(f.UncodeTones);
        for (auto& e : f.InfoCode) {
            // A skipped code stays equal to its reset value, which is how the writer recognises
            // that it must not be listed.
            if (!r_.Chance(60)) continue;
            r_.AnyByte(e.CodeType);
            r_.AnyByte(e.UncodeAck);
            // Gives 1 to 255, never 0, so a filled code has at least one non-zero field.
            e.ToneCount = static_cast<Byte>(1 + r_.U(255));
            r_.Text(e.Tones);
            r_.Text(e.ToneShow);
        }
        for (auto* e : {&f.InfoStart, &f.InfoEnd}) {
            // Gives 0, 1 or 2, so that both stored forms occur. With a count of 0 the file holds
            // nothing more for the entry, so its other fields must stay at their reset values or
            // the expected tables would contain data that was never written.
            e->ToneCount = static_cast<Byte>(r_.U(3));
            if (e->ToneCount == 0) continue;
            r_.Text(e->Tones);
            r_.AnyByte(e->ToneSet);
            r_.AnyByte(e->ToneLong);
        }
        for (auto& e : f.Info) {
            if (!r_.Chance(40)) continue;
            // The writer lists these entries by Valid alone, so one whose other fields all happen
            // to be 0 is still written.
            e.Valid = 1;
            r_.AnyByte(e.CodeType);
            r_.AnyByte(e.ToneSet);
            r_.AnyByte(e.ToneCount);
            r_.AnyByte(e.ToneLong);
            r_.Text(e.Tones);
            r_.Text(e.ToneShow);
        }
    }

    void FillOptional(LP_QT7_OptionalSettingsData& o) {
        for (auto* i : {&o.Beep, &o.DSP, &o.KeyLock, &o.AutoPowerOff, &o.TOT, &o.Language, &o.StartDspSet, &o.Password,
                        &o.Step, &o.SQL1, &o.SQL2, &o.PowerSave, &o.VOX, &o.VOX_Delay, &o.ScanType, &o.MicLevel,
                        &o.RMV1, &o.RMV2, &o.STE_Type, &o.STE_Freq, &o.GroupTalkHold, &o.PersonTalkHold, &o.PreWave,
                        &o.Preamble, &o.Work_FMCH, &o.FM_VFO, &o.Work_Zone1, &o.Work_Zone2, &o.FM_En, &o.Record_En,
                        &o.FailAlarm, &o.MonType, &o.Lightness, &o.AutoBKLightTime, &o.Gps, &o.MsgRing, &o.FreqDis,
                        &o.FmMon, &o.MainState, &o.SubMode, &o.TBST, &o.CallRing, &o.TmZone, &o.TalkTips,
                        &o.OverVoice, &o.VoxHeadset, &o.Voice_Note, &o.SqOnVoice, &o.IdleWait, &o.MissCallFilter,
                        &o.Boot_Sound, &o.TalkOverPoint, &o.MaxVol}) {
            r_.AnyByte(*i);
        }
        for (auto& k : o.KeyFunctions) r_.AnyByte(k);
        r_.Text(o.Start_Char);
        r_.Text(o.Password_Char);
        r_.Text(o.Start_Char2);
        for (auto* b : {&o.DigiStunKillEn, &o.RemoteMoniEn, &o.GpsReplyEn, &o.ContactOutSetEn, &o.PfLongTime,
                        &o.VolNoteEn, &o.AutoRepeater, &o.DigiMoni, &o.ManDownWait, &o.AnaHoldTime, &o.DateDisKind,
                        &o.UhfAutoRep, &o.VhfAutoRep, &o.CurTalkPathHold, &o.PriZoneA, &o.PriZoneB, &o.EnSoundEffect,
                        &o.MsgOacsuSet, &o.DigiMoniCc, &o.DigiMoniId, &o.DigiMoniSlot, &o.LastCallDis, &o.EarMaxVol,
                        &o.GpsTextUsed, &o.RecordDelay, &o.CallModeDisKind, &o.BlueToothOn, &o.MicInBlueTooth,
                        &o.SpkInBlueTooth, &o.WtRecordNote, &o.MeasurePeriod, &o.BhtMicGain, &o.BhtSpkGain,
                        &o.ChanNumDisKind, &o.MenuDisWorkContact, &o.WanderPerod, &o.OptionBits1, &o.OptionBits2}) {
            r_.AnyByte(*b);
        }
        // Multiples of 1/32 from 0 to 299.96875 (9599 / 32). A step is 0.03125, which takes
        // exactly the five decimals that are stored, and a single holds each multiple without
        // rounding, so the values can be compared for equality.
        for (auto& f : o.VfoScanFreq) f = static_cast<Single>(static_cast<double>(r_.U(9600)) / 32.0);
    }

    void FillAlarm(AlarmSettingsData& a) {
        for (auto* i : {&a.AnaKind, &a.ToneType, &a.Tone_ID, &a.Time, &a.Tx_Time, &a.Rx_Time, &a.Set, &a.Cycle,
                        &a.DigiKind, &a.Digi_Time, &a.Digi_Tx_Time, &a.Digi_Rx_Time, &a.Digi_Set, &a.Digi_Cycle,
                        &a.AloneTime, &a.AloneProTime, &a.AloneAck, &a.DigiAlarmRevEn, &a.AlarmContact.Call_Type}) {
            r_.AnyByte(*i);
        }
        a.AnaChan = static_cast<Integer>(r_.U(65536));
        a.DigiChan = static_cast<Integer>(r_.U(65536));
        // Centres the range on 0, from -1073741823 to 1073741823, so that negative codes go
        // through the four-byte field as well.
        a.AlarmContact.Code = static_cast<Long>(r_.U(0x7FFFFFFF)) - 0x3FFFFFFF;
    }

    void FillAprs(LP_QT7_AprsSettingsData& a) {
        for (auto* i : {&a.AprsUpDate, &a.AprsTxDelay, &a.AprsTxCdt, &a.AprsCtc, &a.AprsTxSpace, &a.AprsFixTime,
                        &a.AprsBeep, &a.FixPoinsion, &a.LatiDegree, &a.LatiMinInt, &a.LatiMinMark, &a.LatiKind,
                        &a.LongtiDegree, &a.LongtiMinInt, &a.LongtiMinMark, &a.LongtiKind, &a.DestId, &a.SourceId}) {
            r_.AnyByte(*i);
        }
        a.AprsTxFreq = r_.Scaled(4, 5);
        a.AprsDcs = static_cast<Integer>(r_.U(65536));
        r_.Text(a.DestAdd);
        r_.Text(a.SourceAdd);
        r_.Text(a.GateAdd);
        r_.Text(a.GpsTable);
        r_.Text(a.GpsIcon);
        r_.Text(a.AprsTxText);
        r_.AnyByte(a.AprsTxPower);
        r_.AnyByte(a.AprsPrewave);
    }

    void FillLists(LPQT7Tables& t) {
        for (auto& c : t.ChannelList) {
            // A skipped channel keeps its reset values, and since its Valid is not set it does not
            // appear in the file.
            if (!r_.Chance(15)) continue;
            c.Valid = 1;
            c.RX_Fre = r_.Scaled(4, 5);
            c.Offset_Fre = r_.Scaled(4, 5);
            for (auto* i : {&c.Dup, &c.Type, &c.Power, &c.WN, &c.Invert, &c.OVIE, &c.OacsuSet, &c.TalkAround,
                            &c.Dec_Type, &c.Dec_CTCSS, &c.Enc_Type, &c.Enc_CTCSS, &c.Own_ID, &c.Ptt_ID, &c.RepLock,
                            &c.SQLCON, &c.ScanList, &c.GroupID, &c.RPGA, &c.RPGRCODE_2T, &c.RPGRCODE_5T, &c.DTMFCode,
                            &c.CC, &c.Slot, &c.TDMA, &c.TRUNK, &c.BS_Mode, &c.EMG_Key, &c.Alone, &c.EMG_Kind,
                            &c.R2ToneDecGroup}) {
                r_.AnyByte(*i);
            }
            for (auto* i : {&c.Dec_DCS, &c.Enc_DCS, &c.Define_CTCSS}) *i = static_cast<Integer>(r_.U(65536));
            // Kept to 0 to 65535 because the writer stores this Long in two bytes; a larger value
            // would not come back.
            c.Call_ID = static_cast<Long>(r_.U(65536));
            r_.Text(c.Name);
            for (auto* b : {&c.link_measure, &c.simplex, &c.DigiAprsUpDate, &c.DigiAprsUpNum}) r_.AnyByte(*b);
        }
        for (auto& r : t.RadioIDList) {
            if (!r_.Chance(30)) continue;
            r.Valid = 1;
            // Stays below 16777216, the first value that no longer fits the three bytes of the
            // file.
            r.Code = static_cast<Long>(r_.U(0x1000000));
            r_.Text(r.Name);
        }
        for (auto& z : t.ZoneList) {
            if (!r_.Chance(30)) continue;
            z.Valid = 1;
            // The + 1 makes both ends possible: an empty zone and one with kZoneMembers channels.
            // Only the first CHs members are filled, because the file holds none beyond the count
            // and the rest must stay at their reset values.
            z.CHs = static_cast<Integer>(r_.U(kZoneMembers + 1));
            for (int m = 0; m < z.CHs; ++m) z.CH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>(r_.U(65536));
            z.CurWorkCH = static_cast<Integer>(r_.U(65536));
            z.CurWorkCH_Sub = static_cast<Integer>(r_.U(65536));
            r_.Text(z.ZoneName);
        }
        for (auto& s : t.ScanLists) {
            if (!r_.Chance(30)) continue;
            s.Valid = 1;
            r_.Text(s.Name);
            auto& set = s.ScanSet;
            for (auto* b : {&set.Scn_Mode, &set.Scn_PriorityCh, &set.Scn_RevertCh, &set.Scn_LookBackTimeA,
                            &set.Scn_LookBackTimeB, &set.Scn_DropoutDelay, &set.Scn_DwellTime}) {
                r_.AnyByte(*b);
            }
            set.Scn_PriorityCH1 = static_cast<Integer>(r_.U(65536));
            set.Scn_PriorityCH2 = static_cast<Integer>(r_.U(65536));
            // Runs from 0 to kScanMembers, as for the zones; each member is a pair of zone and
            // channel number.
            s.CHs = static_cast<Integer>(r_.U(kScanMembers + 1));
            for (std::size_t m = 0; m < static_cast<std::size_t>(s.CHs); ++m) {
                r_.AnyByte(s.Zone_Index[m]);
                s.CH_Index[m] = static_cast<Integer>(r_.U(65536));
            }
        }
        for (auto& b : t.AddressBookList) {
            if (!r_.Chance(50)) continue;
            b.Valid = 1;
            r_.Text(b.CallID);
            // Derived from the text just drawn, because the writer uses Num as the stored width of
            // CallID. A count that did not match the text would cut the number off or pad it.
            b.Num = static_cast<Integer>(TrimFixedView(b.CallID).size());
            r_.Text(b.CBName);
        }
        for (auto& m : t.PrefabSmsList) {
            if (!r_.Chance(50)) continue;
            m.Valid = 1;
            r_.Text(m.Context);
        }
        for (auto& f : t.FMChannelList) {
            if (!r_.Chance(50)) continue;
            f.Valid = 1;
            r_.AnyByte(f.Scan);
            f.RxFre = r_.Scaled(2, 2);
        }
        for (auto& g : t.RxGroupLists) {
            if (!r_.Chance(30)) continue;
            g.Valid = 1;
            r_.Text(g.G_Name);
            g.G_Count = static_cast<Integer>(r_.U(kRxGroupMembers + 1));
            for (int m = 0; m < g.G_Count; ++m) g.ContactID[static_cast<std::size_t>(m)] = static_cast<Long>(r_.U(65536));
        }
        for (auto& e : t.EncryptionCodeList) {
            if (!r_.Chance(50)) continue;
            // These entries have no Valid flag: the writer lists the ones that differ from the
            // reset table. The draw gives 0 to 65534, so 65535 does not occur.
            e.Code_N = static_cast<Long>(r_.U(65535));
            e.Code_E = static_cast<Long>(r_.U(65535));
        }
        for (auto& o : t.AutoRepeaterOffsetList) {
            if (!r_.Chance(30)) continue;
            o.Freq = r_.Scaled(3, 5);
            for (auto* b : {&o.DeCdtSet, &o.DeCtcSet, &o.EnCdtSet, &o.EnCtcSet}) r_.AnyByte(*b);
            o.DeDcsCode = static_cast<Integer>(r_.U(65536));
            o.EnDcsCode = static_cast<Integer>(r_.U(65536));
        }
        for (auto& d : t.TwoToneDecodeList) {
            if (!r_.Chance(50)) continue;
            d.Valid = 1;
            d.FirstTone = r_.Scaled(2, 1);
            d.SecondTone = r_.Scaled(2, 1);
            r_.AnyByte(d.Decode_ACK);
            r_.Text(d.ToneShow);
        }
    }

    K215AXFiller r_;
    // The seed is fixed and used only for shuffling; the filler's own seed drives everything else.
    std::mt19937 rng_{7};
};

inline LPQT7Content RichLPQT7(std::uint32_t seed, long contacts = 300, int groupPercent = 5) {
    LPQT7Content c;
    LPQT7Filler(seed).Fill(c, contacts, groupPercent);
    return c;
}

// The largest file: every entry of every list used, all talk groups, all contacts (a tenth of them
// friends).
inline LPQT7Content FullLPQT7(std::uint32_t seed) {
    LPQT7Content c;
    // With contacts equal to the table size the step in Fill becomes 1, so each slot is used.
    LPQT7Filler(seed, true).Fill(c, kLPQT7Contacts, 100);
    return c;
}

// The body a data file of `version` holds for the content, from the model's stream tables. Gates
// are "after N". Marks: "InfoCode", "EncInfo", "alarm", "channels", "radio ids", "zone CHs",
// "scan CHs", "address book", "talk groups", "contacts", "friends", "G_Count", "aprs2".
inline void WriteLPQT7Body(StreamBuilder& s, const LPQT7Content& content, int version) {
    const auto& t = *content.t;
    const auto& rs = t.RadioSettings;
    // The gate is strict: after(1235) is true from 1236 on. ExpectedLPQT7 uses the exact opposite,
    // upTo(1235), so each gate here needs its counterpart there with the same number.
    const auto after = [version](int v) { return version > v; };
    // A count of the entries `listed` and, per entry, its number (index + base) and the entry.
    const auto list = [&s](auto& table, int countBytes, bool signedIndex, long base, auto listed, auto entry) {
        // The count precedes the entries in the file, so the table is gone through twice: once to
        // count, once to write. `listed` must give the same answer both times, so it may not keep
        // state between calls.
        long count = 0;
        for (std::size_t i = 0; i < table.size(); ++i) count += listed(table[i], i) ? 1 : 0;
        countBytes == 1 ? s.B(count) : s.N(countBytes, count);
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (!listed(table[i], i)) continue;
            // The stored number is the slot plus the list's base: slot 0 is written as 1 in the
            // 5-tone lists (base 1) and as 0 in the channel list (base 0). A signed index takes
            // two bytes, as the channel and roaming lists need; the others use one.
            const long n = static_cast<long>(i) + base;
            signedIndex ? s.S2(n) : s.B(n);
            entry(table[i]);
        }
    };
    const auto used = [](const auto& e, std::size_t) { return e.Valid > 0; };
    const auto reset = ResetLPQT7();
    const auto notReset = [](const auto& resetTable) {
        // The capture refers to the caller's table itself, so the predicate is valid for as long
        // as `reset` lives. Passing a temporary table would leave it dangling.
        return [&resetTable](const auto& e, std::size_t i) { return !(e == resetTable[i]); };
    };

    // 1: head.
    s.T(8, rs.Model).S2(rs.BandCode).T(4, rs.Version);

    // 2: 5-tone.
    const auto& f = rs.FiveTone;
    s.B(f.UncodeAck).B(f.UncodeToneSet).B(f.UncodeToneCount).B(f.UncodeToneLong).Z(6, f.UncodeTones);
    s.B(f.EncodeDelay).B(f.EndTM).B(f.LockOutTM).B(f.UncodeResetTime).B(f.FirstDelay).B(f.Beep).B(f.ANI_InterChar);
    s.B(f.StopTimeCode).B(f.StopTime).B(f.DecodeTime).B(f.FirstDelayAfterStop);
    s.Mark("InfoCode");
    list(f.InfoCode, 1, false, 1, notReset(reset->RadioSettings.FiveTone.InfoCode), [&](const FiveToneInfoCodeData& e) {
        s.B(e.CodeType).B(e.UncodeAck).B(e.ToneCount).Z(13, e.Tones).Z(16, e.ToneShow);
    });
    for (const auto* e : {&f.InfoStart, &f.InfoEnd}) {
        s.B(e->ToneCount);
        // A count of 0 ends the entry after one byte; writing the tones anyway would shift
        // everything that follows.
        if (e->ToneCount != 0) s.Z(40, e->Tones).B(e->ToneSet).B(e->ToneLong);
    }
    list(f.Info, 1, false, 1, used, [&](const FiveToneIdData& e) {
        s.B(e.CodeType).B(e.ToneSet).B(e.ToneCount).B(e.ToneLong).Z(40, e.Tones).Z(8, e.ToneShow);
    });

    // 3: DTMF.
    const auto& d = rs.Dtmf;
    s.Mark("EncInfo");
    // DTMF codes are numbered from 0, unlike the 5-tone and 2-tone lists, which start at 1.
    list(d.EncInfo, 1, false, 0, notReset(reset->RadioSettings.Dtmf.EncInfo),
         [&](const DtmfCodeData& e) { s.B(e.Length).Z(16, e.Code); });
    for (const auto* e : {&d.EncStart, &d.EncEnd, &d.Kill, &d.Stun}) {
        s.B(e->Length);
        if (e->Length != 0) s.Z(16, e->Code);
    }
    s.B(d.InterCode).B(d.GroupCode).B(d.UncodeAck).B(d.TM).B(d.EncodeDelay).B(d.DECTM).T(3, d.ID);
    s.B(d.Beep).B(d.ENDTM).B(d.LOCKOUTTM).B(d.Speed).B(d.PTTID).B(d.D_Code);

    // 4: 2-tone.
    const auto& tt = rs.TwoTone;
    s.B(tt.Tone1).B(tt.Tone2).B(tt.LongTone).B(tt.Interval).B(tt.ResetTime).B(tt.Beep);
    list(tt.Inf, 1, false, 1, used,
         [&](const TwoToneEncodeData& e) { s.D(2, 1, e.FirstTone).D(2, 1, e.SecondTone).Z(8, e.ToneShow); });

    // 5: optional settings.
    const auto& o = rs.Optional;
    for (auto v : {o.Beep, o.DSP, o.KeyLock, o.AutoPowerOff, o.TOT, o.Language, o.StartDspSet, o.Password, o.Step,
                   o.SQL1, o.SQL2, o.PowerSave, o.VOX, o.VOX_Delay, o.ScanType, o.MicLevel}) {
        s.B(v);
    }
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
    s.B(o.PfLongTime).B(o.VolNoteEn).B(o.AutoRepeater).B(o.DigiMoni).B(o.ManDownWait).B(o.AnaHoldTime);
    s.B(o.DateDisKind);
    for (auto v : o.VfoScanFreq) s.D(4, 5, v);
    for (auto v : {o.UhfAutoRep, o.VhfAutoRep, o.CurTalkPathHold, o.PriZoneA, o.PriZoneB, o.EnSoundEffect,
                   o.MsgOacsuSet, o.DigiMoniCc, o.DigiMoniId, o.DigiMoniSlot, o.LastCallDis, o.EarMaxVol, o.GpsTextUsed,
                   o.RecordDelay, o.CallModeDisKind}) {
        s.B(v);
    }
    // The gates add up in version order. A 1236 file passes the first three and holds 4 + 1 + 5 =
    // 10 of these bytes, but not the two option bytes, which start with 1237.
    if (after(1231)) s.B(o.BlueToothOn).B(o.MicInBlueTooth).B(o.SpkInBlueTooth).B(o.WtRecordNote);
    if (after(1234)) s.B(o.MeasurePeriod);
    if (after(1235)) s.B(o.BhtMicGain).B(o.BhtSpkGain).B(o.ChanNumDisKind).B(o.MenuDisWorkContact).B(o.WanderPerod);
    if (after(1236)) s.B(o.OptionBits1).B(o.OptionBits2);

    // 6: alarm.
    const auto& a = rs.Alarm;
    s.Mark("alarm");
    s.B(a.AnaKind).B(a.ToneType).B(a.Tone_ID).B(a.Time).B(a.Tx_Time).B(a.Rx_Time).S2(a.AnaChan);
    s.B(a.Set).B(a.Cycle).B(a.DigiKind).S2(a.DigiChan);
    s.B(a.Digi_Time).B(a.Digi_Tx_Time).B(a.Digi_Rx_Time).B(a.Digi_Set).B(a.Digi_Cycle).B(a.AloneTime);
    s.B(a.AloneProTime).B(a.AloneAck).B(a.DigiAlarmRevEn).B(a.AlarmContact.Call_Type).N(4, a.AlarmContact.Code);

    // 7: one-touch.
    const auto& k = rs.OneKey;
    for (const auto& q : k.Q_Call) {
        s.B(q.Kind);
        // A quick call of kind 0 is one byte long. ExpectedLPQT7 does not clear its Call_ID, so
        // content must leave that at the reset value.
        if (q.Kind != 0) s.S2(q.Call_ID);
    }
    list(k.S_Content, 1, false, 0, used, [&](const StateInfoData& e) { s.Z(32, e.Content); });
    list(k.OneKeys, 1, false, 0, notReset(reset->RadioSettings.OneKey.OneKeys), [&](const OneKeyEntryData& e) {
        s.B(e.Kind).B(e.MenuType).B(e.CallAttr).N(2, e.CallList).B(e.CallKind).B(e.Content_ID);
    });

    // 8 to 12: channels, radio IDs, zones, scan lists, address book.
    s.Mark("channels");
    list(t.ChannelList, 2, true, 0, used, [&](const LP_QT7_ChannelData& c) {
        s.D(4, 5, c.RX_Fre).B(c.Dup).D(4, 5, c.Offset_Fre);
        s.B(c.Type).B(c.Power).B(c.WN).B(c.Invert).B(c.OVIE).B(c.OacsuSet).B(c.TalkAround).B(c.Dec_Type);
        s.B(c.Dec_CTCSS).S2(c.Dec_DCS).B(c.Enc_Type).B(c.Enc_CTCSS).S2(c.Enc_DCS).S2(c.Define_CTCSS).N(2, c.Call_ID);
        for (auto v : {c.Own_ID, c.Ptt_ID, c.RepLock, c.SQLCON, c.ScanList, c.GroupID, c.RPGA, c.RPGRCODE_2T,
                       c.RPGRCODE_5T, c.DTMFCode, c.CC, c.Slot, c.TDMA, c.TRUNK, c.BS_Mode, c.EMG_Key, c.Alone,
                       c.EMG_Kind}) {
            s.B(v);
        }
        s.Z(16, c.Name).B(c.R2ToneDecGroup);
        // Checked inside each record, so the version changes the length of every channel: a 1241
        // record is four bytes longer than a 1236 one.
        if (after(1236)) s.B(c.link_measure).B(c.simplex);
        if (after(1240)) s.B(c.DigiAprsUpDate).B(c.DigiAprsUpNum);
    });
    s.Mark("radio ids");
    list(t.RadioIDList, 1, false, 0, used, [&](const LP_QT7_RadioIDData& r) { s.N(3, r.Code).Z(16, r.Name); });
    list(t.ZoneList, 1, false, 0, used, [&](const LP_QT7_ZoneData& z) {
        s.Mark("zone CHs").B(z.CHs);
        for (int m = 0; m < z.CHs; ++m) s.S2(z.CH_Index[static_cast<std::size_t>(m)]);
        s.S2(z.CurWorkCH).S2(z.CurWorkCH_Sub).Z(16, z.ZoneName);
    });
    list(t.ScanLists, 1, false, 0, used, [&](const LP_QT7_ScanListData& l) {
        const auto& set = l.ScanSet;
        s.Z(16, l.Name).B(set.Scn_Mode).B(set.Scn_PriorityCh).S2(set.Scn_PriorityCH1).S2(set.Scn_PriorityCH2);
        s.B(set.Scn_RevertCh).B(set.Scn_LookBackTimeA).B(set.Scn_LookBackTimeB).B(set.Scn_DropoutDelay);
        s.B(set.Scn_DwellTime).Mark("scan CHs").B(l.CHs);
        for (std::size_t m = 0; m < static_cast<std::size_t>(l.CHs); ++m) s.B(l.Zone_Index[m]).S2(l.CH_Index[m]);
    });
    s.Mark("address book");
    list(t.AddressBookList, 1, false, 0, used, [&](const LP_QT7_AddressBookData& b) {
        // An empty number is stored as one 0 byte.
        s.B(b.Num).T(std::max<int>(b.Num, 1), b.CallID).Z(15, b.CBName);
    });

    // 13, 14: talk groups, contact database and friends.
    const auto packed = [&s](const auto& entry, const std::vector<std::size_t>& order) {
        std::vector<ContactData> records;
        for (std::size_t n = 0; n < order.size(); ++n) {
            // `entry` returns a copy, so turning a record into a decoy below does not alter the
            // content being tested.
            ContactData c = entry(order[n]);
            // The number comes from the slot and not from the content's ID. The expected tables
            // keep the content's ID, so the two agree only if that ID is slot + 1.
            c.ID = static_cast<Long>(order[n] + 1);
            // The first copy of a number written again later is a decoy the later one replaces.
            if (std::find(order.begin() + static_cast<std::ptrdiff_t>(n) + 1, order.end(), order[n]) != order.end()) {
                // For the order 4, 7, 4 the first 4 becomes a decoy, while 7 and the last 4 are
                // written as they are. Flipping the lowest bit of Code makes sure the decoy
                // differs in its number too, so keeping the wrong copy shows up in the comparison.
                SetFixedText(c.Name, "Decoy");
                c.Code ^= 1;
            }
            records.push_back(c);
        }
        s.Packed(3, records);
    };
    s.Mark("talk groups");
    packed([&](std::size_t i) { return t.TalkGroupList[i]; }, content.talkGroupOrder);
    s.Mark("contacts");
    packed([&](std::size_t i) { return content.contacts.at(i); }, content.contactOrder);
    // Older files have no friends section at all, not even a count of 0.
    if (after(1235)) {
        std::vector<long> friends;
        for (const auto& [slot, c] : content.contacts) {
            // Friends are stored as slots counted from 0, one less than the contact's ID, and in
            // ascending order because the map is sorted.
            if (c.MyFriend != 0) friends.push_back(static_cast<long>(slot));
        }
        s.N(2, static_cast<long long>(friends.size())).Mark("friends");
        for (long i : friends) s.N(3, i);
    }

    // 15 to 20: messages, FM, receive groups, codes, offsets, 2-tone decode.
    list(t.PrefabSmsList, 1, false, 0, used, [&](const LP_QT7_SmsData& m) { s.Z(200, m.Context); });
    list(t.FMChannelList, 1, false, 0, used,
         [&](const LP_QT7_FMChannelData& fm) { s.B(fm.Scan).D(2, 2, fm.RxFre); });
    list(t.RxGroupLists, 1, false, 0, used, [&](const LP_QT7_RxGroupListData& g) {
        s.Z(35, g.G_Name).Mark("G_Count").B(g.G_Count);
        for (int m = 0; m < g.G_Count; ++m) s.N(2, g.ContactID[static_cast<std::size_t>(m)]);
    });
    list(t.EncryptionCodeList, 1, false, 0, notReset(reset->EncryptionCodeList),
         [&](const LP_QT7_EncryptionCodeData& e) { s.N(2, e.Code_N).N(2, e.Code_E); });
    list(t.AutoRepeaterOffsetList, 1, false, 0, [](const auto& e, std::size_t) { return e.Freq != 0; },
         [&](const LP_QT7_AutoRepeaterOffsetData& e) {
             s.D(3, 5, e.Freq);
             // Adds eight bytes per entry from version 1239 on; older entries hold only the
             // frequency.
             if (after(1238)) s.B(e.DeCdtSet).B(e.DeCtcSet).S2(e.DeDcsCode).B(e.EnCdtSet).B(e.EnCtcSet).S2(e.EnDcsCode);
         });
    list(t.TwoToneDecodeList, 1, false, 0, used, [&](const LP_QT7_TwoToneDecodeData& e) {
        s.D(2, 1, e.FirstTone).D(2, 1, e.SecondTone).B(e.Decode_ACK).Z(16, e.ToneShow);
    });

    // 21 to 23: alert tones, GPS text, APRS.
    for (const auto& step : t.AlertToneList) s.N(2, step.Freq).N(2, step.Time);
    s.Z(32, t.GpsTemplateText);
    const auto& p = t.AprsSettings;
    s.B(p.AprsUpDate).D(4, 5, p.AprsTxFreq).B(p.AprsTxDelay).B(p.AprsTxCdt).B(p.AprsCtc).S2(p.AprsDcs);
    for (auto v : {p.AprsTxSpace, p.AprsFixTime, p.AprsBeep, p.FixPoinsion, p.LatiDegree, p.LatiMinInt, p.LatiMinMark,
                   p.LatiKind, p.LongtiDegree, p.LongtiMinInt, p.LongtiMinMark, p.LongtiKind}) {
        s.B(v);
    }
    s.Z(6, p.DestAdd).B(p.DestId).Z(6, p.SourceAdd).B(p.SourceId).Z(20, p.GateAdd).T(1, p.GpsTable).T(1, p.GpsIcon);
    s.Z(60, p.AprsTxText);

    // 24: APRS power and roaming channels.
    if (after(1232)) {
        // The section appears with 1233 and its records grow twice: 1233 has the two frequencies,
        // 1234 adds CC and Slot, 1236 adds the name. The two inner gates therefore matter only
        // when the outer one is passed.
        s.B(p.AprsTxPower).B(p.AprsPrewave);
        list(t.RoamingChannelList, 2, true, 0, used, [&](const LP_QT7_RoamingChannelData& r) {
            s.D(4, 5, r.RX_Freq).D(4, 5, r.TX_Freq);
            if (after(1233)) s.B(r.CC).B(r.Slot);
            if (after(1235)) s.Z(16, r.WCName);
        });
    }

    // 25, 26: second optional block, second APRS block.
    const auto& x = t.OptionalSettingsEx;
    // The fields follow file order, and each gate stands alone. A 1240 file holds 16 bytes of
    // frequencies plus three single bytes and ends there.
    if (after(1236)) s.D(4, 5, x.AutoRepFreq0).D(4, 5, x.AutoRepFreq1).D(4, 5, x.AutoRepFreq2).D(4, 5, x.AutoRepFreq3);
    if (after(1237)) s.B(x.ResetEn);
    if (after(1238)) s.B(x.TimeTotForbid);
    if (after(1239)) s.B(x.ExOption1);
    if (after(1241)) s.B(x.ExOption2).B(x.ExOption3);
    if (after(1242)) s.B(x.ExOption4);
    const auto& q = t.AprsSettings2;
    // This gate is lower than the two before it: a 1241 file has this block although it lacks
    // ExOption2 to ExOption4. Sorting the gates by version would put the bytes in the wrong order.
    if (after(1240)) {
        s.Mark("aprs2");
        s.B(q.AprsTxSpace).B(q.AprsFixTime).B(q.AprsTxPower).B(q.FixPoinsion).B(q.LatiDegree).B(q.LatiMinInt);
        s.B(q.LatiMinMark).B(q.LatiKind).B(q.LongtiDegree).B(q.LongtiMinInt).B(q.LongtiMinMark).B(q.LongtiKind);
        s.B(q.DigiUpAttr).B(q.DigiAprsSlot).N(3, q.DigiUpId);
        for (auto ch : q.DigiUpChan) s.S2(ch);
    }
}

inline std::vector<Byte> LPQT7Body(const LPQT7Content& content, int version, const CodePageConverter& ansi) {
    StreamBuilder s(ansi);
    WriteLPQT7Body(s, content, version);
    return s.bytes();
}

// What a reader of `version` makes of the content's body: the fields that version lacks at their
// fixed values, the repeater limits of older files from the working band's receive limits.
inline std::unique_ptr<LPQT7Tables> ExpectedLPQT7(const LPQT7Content& content, int version, const Configuration& cfg) {
    // Starts from a full copy of the content, so a field not mentioned below is expected to come
    // back unchanged whatever the version.
    auto t = std::make_unique<LPQT7Tables>(*content.t);
    const auto upTo = [version](int v) { return version <= v; };
    auto& o = t->RadioSettings.Optional;
    if (upTo(1231)) o.BlueToothOn = o.MicInBlueTooth = o.SpkInBlueTooth = o.WtRecordNote = 0;
    // The fixed value here is 5, not 0 like its neighbours.
    if (upTo(1234)) o.MeasurePeriod = 5;
    if (upTo(1235)) o.BhtMicGain = o.BhtSpkGain = o.ChanNumDisKind = o.MenuDisWorkContact = o.WanderPerod = 0;
    if (upTo(1236)) o.OptionBits1 = o.OptionBits2 = 0;
    for (auto& c : t->ChannelList) {
        if (upTo(1236)) c.link_measure = c.simplex = 0;
        if (upTo(1240)) c.DigiAprsUpDate = c.DigiAprsUpNum = 0;
    }
    // Rebuilt from the map and not from the write order: one entry per slot, in ascending order,
    // without decoys or repeats. Whatever the content's own DigitalContactList held is dropped.
    t->DigitalContactList.clear();
    for (const auto& [slot, c] : content.contacts) {
        t->DigitalContactList.push_back(c);
        t->DigitalContactList.back().Valid = 1;
        // Without a friends section no contact can come back as a friend, even if the content
        // marks it as one.
        if (upTo(1235)) t->DigitalContactList.back().MyFriend = 0;
    }
    for (auto& e : t->AutoRepeaterOffsetList) {
        if (upTo(1238)) e.DeCdtSet = e.DeCtcSet = e.DeDcsCode = e.EnCdtSet = e.EnCtcSet = e.EnDcsCode = 0;
    }
    if (upTo(1232)) {
        t->AprsSettings.AprsTxPower = t->AprsSettings.AprsPrewave = 0;
        // Clears the whole list first, because a file up to 1232 holds no roaming channels; the
        // rules per channel below are for files that do.
        t->RoamingChannelList.fill(LP_QT7_RoamingChannelData{});
    }
    for (auto& r : t->RoamingChannelList) {
        // Unused entries must keep their reset values, so they do not get the substitutes below.
        if (r.Valid <= 0) continue;
        // A used channel from a 1233 file gets CC 16, Slot 2 and a blank name; one from a 1234 or
        // 1235 file keeps its CC and Slot and loses only the name.
        if (upTo(1233)) {
            r.CC = 16;
            r.Slot = 2;
        }
        if (upTo(1235)) SetFixedText(r.WCName, "");
    }
    auto& x = t->OptionalSettingsEx;
    if (upTo(1236)) {
        // The pairs are crossed: the first two limits come from index 1 of the configuration and
        // the last two from index 0. The result depends on `cfg`, so it must be the configuration
        // the file is read with.
        x.AutoRepFreq0 = cfg.RxFreqLow[1];
        x.AutoRepFreq1 = cfg.RxFreqHigh[1];
        x.AutoRepFreq2 = cfg.RxFreqLow[0];
        x.AutoRepFreq3 = cfg.RxFreqHigh[0];
    }
    if (upTo(1237)) x.ResetEn = 0;
    if (upTo(1238)) x.TimeTotForbid = 0;
    if (upTo(1239)) x.ExOption1 = 0;
    if (upTo(1241)) x.ExOption2 = x.ExOption3 = 0;
    if (upTo(1242)) x.ExOption4 = 0;
    if (upTo(1240)) {
        // The block is cleared as a whole and then given its non-zero presets; the order matters,
        // as clearing afterwards would wipe them.
        t->AprsSettings2 = LP_QT7_AprsSettings2Data{};
        t->AprsSettings2.LatiDegree = 23;
        t->AprsSettings2.LongtiDegree = 113;
        t->AprsSettings2.DigiUpId = 1;
        t->AprsSettings2.DigiUpChan.fill(4002);
    }
    return t;
}

// The first field in which two sets of tables differ; "" when equal.
inline std::string LPQT7Difference(const LPQT7Tables& a, const LPQT7Tables& b) {
    // Once `d` is filled, the remaining comparisons are skipped, so the order of the lines below
    // decides which difference is reported.
    std::string d;
#define LP_QT7_DIFF(member) \
    if (d.empty()) d = FirstDifference(a.member, b.member, #member);
    // The member's name also becomes the label in the message. A table without a line here is not
    // compared, so a new one must be added or its differences go unnoticed.
    LP_QT7_DIFF(RadioSettings)
    LP_QT7_DIFF(OptionalSettingsEx)
    LP_QT7_DIFF(AprsSettings)
    LP_QT7_DIFF(AprsSettings2)
    LP_QT7_DIFF(ChannelList)
    LP_QT7_DIFF(RadioIDList)
    LP_QT7_DIFF(ZoneList)
    LP_QT7_DIFF(ScanLists)
    LP_QT7_DIFF(AddressBookList)
    LP_QT7_DIFF(TalkGroupList)
    LP_QT7_DIFF(DigitalContactList)
    LP_QT7_DIFF(PrefabSmsList)
    LP_QT7_DIFF(FMChannelList)
    LP_QT7_DIFF(RxGroupLists)
    LP_QT7_DIFF(EncryptionCodeList)
    LP_QT7_DIFF(AutoRepeaterOffsetList)
    LP_QT7_DIFF(TwoToneDecodeList)
    LP_QT7_DIFF(AlertToneList)
    LP_QT7_DIFF(GpsTemplateText)
    LP_QT7_DIFF(RoamingChannelList)
#undef LP_QT7_DIFF
    return d;
}

}  // namespace k230r::testing
