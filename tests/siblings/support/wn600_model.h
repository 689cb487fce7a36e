// A WN600 data set for tests: seeded content in the model's tables, the body a data file of any
// version tag holds for it, written field by field in the model's codes with the StreamBuilder,
// gate by gate, and what a reader of that version must give back (absent fields 0, database slots
// beyond this radio's counted). Nothing here goes through the reader under test.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "siblings/support/data_set_diff.h"
#include "siblings/support/k215ax_model.h"
#include "siblings/support/stream_builder.h"
#include "siblings/wn600/tables.h"

namespace k230r::testing {

// Every entry as the reader resets it before a list's entries come.
inline std::unique_ptr<WN600Tables> ResetWN600() {
    // The result serves as a baseline as well as a start: the writer leaves out some entries that
    // equal it, and the filler puts talk groups back to it. The shared reset runs first because
    // the loops below overwrite parts of the same tables.
    auto t = std::make_unique<WN600Tables>();
    ResetSiblingTables(*t);
    for (std::size_t i = 0; i < t->TalkGroupList.size(); ++i) {
        auto& c = t->TalkGroupList[i];
        // Numbers count from 1: the entry at index 0 gets ID and Code 1. An unused talk group is
        // therefore not all zeros.
        c.ID = c.Code = static_cast<Long>(i + 1);
        for (auto* text : {&c.Name, &c.Prov, &c.Country, &c.Remarks}) SetFixedText(*text, std::u16string_view());
        SetFixedText(c.City, std::u16string_view());
        SetFixedText(c.CallSign, std::u16string_view());
    }
    for (std::size_t i = 0; i < t->RoamingZoneList.size(); ++i) {
        t->RoamingZoneList[i].ID = static_cast<Integer>(i + 1);
        // Position values are 0-based channel numbers, so 0 would name the first roaming channel;
        // -1 stands for an empty position.
        t->RoamingZoneList[i].RomaCH_Index.fill(-1);
    }
    return t;
}

// The content of one WN600 data file: the tables, the contact database by slot (any of the
// model's 300000; friends marked MyFriend) and the order the packed contacts are written in: each
// entry's index, possibly repeated (the earlier copy of a repeated one is a decoy the later one
// replaces).
struct WN600Content {
    // The content owns its tables through this pointer, which makes it movable but not copyable;
    // Clone() makes the deep copy.
    std::unique_ptr<WN600Tables> t = ResetWN600();
    // Sorted by 0-based slot. The friend list and the expected contact list are both built by
    // walking this map, and so come out in ascending slot order.
    std::map<std::size_t, ContactData> contacts;
    // 0-based indexes into TalkGroupList. The writer uses them when the header asks for packed
    // talk groups; the plain form goes in table order.
    std::vector<std::size_t> talkGroupOrder;
    std::vector<std::size_t> contactOrder;

    // Copies the tables themselves, so a test can change the clone and leave the original as it
    // was. The values are matched to the members by position, so the list has to follow their
    // order.
    WN600Content Clone() const { return {std::make_unique<WN600Tables>(*t), contacts, talkGroupOrder, contactOrder}; }
    // A used database entry in `slot`, written after the others.
    ContactData& Contact(std::size_t slot) {
        // A slot not yet present starts zeroed. The reference stays good while more slots are
        // added, because a map does not move its elements. A second call for one slot adds the
        // slot to the order again, and its earlier record is then written as a decoy.
        ContactData& c = contacts[slot];
        c.ID = static_cast<Long>(slot + 1);
        c.Valid = 1;
        contactOrder.push_back(slot);
        return c;
    }
};

// Fills a content with values drawn from a seeded source, keeping to what the file's codes can
// carry, so that the written body and ExpectedWN600() can agree. Fields are drawn one after
// another, so a draw added in the middle changes the values that follow it for the same seed.
class WN600Filler {
public:
    explicit WN600Filler(std::uint32_t seed) : r_(seed) {}
    // Every entry of every list used.
    WN600Filler(std::uint32_t seed, bool) : r_(seed, 0L) {}

    // `contacts` used database entries spread over the model's slots, talk groups at
    // `groupPercent`.
    void Fill(WN600Content& c, long contacts = 300, int groupPercent = 5) {
        auto& t = *c.t;
        auto& rs = t.RadioSettings;
        SetFixedText(rs.Header.Model, "WN600");
        rs.Header.BandCode = static_cast<Integer>(r_.U(16));
        SetFixedText(rs.Header.Version, "V102");
        // 0 or 1, which picks the form the writer gives the talk groups; both forms are reached by
        // trying several seeds.
        rs.Header.TalkGroupsPacked = static_cast<Byte>(r_.U(2));
        r_.FillFiveTone(rs.FiveTone);
        r_.FillDtmf(rs.Dtmf);
        r_.FillTwoTone(rs.TwoTone);
        FillOptional(rs.Optional);
        FillAlarm(rs.Alarm);
        r_.FillOneKey(rs.OneKey);
        // Comes before the channel loop, which goes by the Valid values in ChannelList, and before
        // the talk groups are set anew below.
        r_.FillLists(t);
        for (auto& ch : t.ChannelList) {
            // An unused channel is not written, so random values in it could not come back from
            // the file and would show up as a difference.
            if (ch.Valid <= 0) continue;
            ch.DigiAprsUpDate = static_cast<Byte>(r_.U(2));
            for (auto* b : {&ch.AprsUpDate, &ch.AprsUpKind, &ch.CurRoamZone, &ch.Response, &ch.ChannelTail1,
                            &ch.ChannelTail2, &ch.ChannelTail3, &ch.ChannelTail4, &ch.ChannelTail5, &ch.ChannelTail6,
                            &ch.ChannelTail7, &ch.ChannelTail8, &ch.ChannelTail9, &ch.ResponseEx, &ch.ChannelTail10,
                            &ch.ChannelTail11}) {
                r_.AnyByte(*b);
            }
            // Gives -128 to 127, so both signs pass through the signed 16-bit code.
            ch.Offset_Fre_Ex = static_cast<Integer>(r_.U(256)) - 128;
        }
        const auto reset = ResetWN600();
        for (std::size_t i = 0; i < t.TalkGroupList.size(); ++i) {
            // Drops whatever the entry held before, so one that is not chosen equals the reader's
            // reset state, with ID and Code at index + 1.
            t.TalkGroupList[i] = reset->TalkGroupList[i];
            if (r_.Chance(groupPercent)) Contact(t.TalkGroupList[i]);
        }
        c.talkGroupOrder = Order(t.TalkGroupList);
        // Spaces the contacts evenly: 300 of 300000 slots give a step of 1000, so a start at 417
        // leads to 1417, 2417 and on to 299417. The inner max avoids a division by zero when no
        // contacts are wanted, the outer one keeps the step from becoming 0 when more are asked
        // for than there are slots.
        const long step = std::max(1L, kWN600Contacts / std::max(1L, contacts));
        std::vector<std::size_t> slots;
        // The start lies below one step, so the requested number fits before the slots run out. A
        // request for 0 contacts ends the loop at once.
        for (long i = r_.U(step); i < kWN600Contacts && contacts > 0; i += step, --contacts) {
            auto& contact = c.contacts[static_cast<std::size_t>(i)];
            contact.ID = static_cast<Long>(i + 1);
            Contact(contact);
            // About one in ten. It is set after Contact(), so this value stands whatever the
            // contact filling does to the field.
            contact.MyFriend = r_.U(10) == 0 ? 1 : 0;
            slots.push_back(static_cast<std::size_t>(i));
        }
        c.contactOrder = Order(slots);
        for (auto& step : t.AlertToneList) {
            // Both values are stored in two bytes, so they stay below 65536.
            step.Freq = static_cast<Long>(r_.U(65536));
            step.Time = static_cast<Long>(r_.U(65536));
        }
        r_.Text(t.GpsTemplateText);
        FillAprs(t.AprsSettings);
        FillRoaming(t);
        auto& x = t.OptionalSettingsEx;
        // Drawn for the four bytes and five decimals the writer uses for these fields; finer
        // decimals would be lost in the file.
        for (auto* d : {&x.AutoRepFreq0, &x.AutoRepFreq1, &x.AutoRepFreq2, &x.AutoRepFreq3}) *d = r_.Scaled(4, 5);
        for (auto* b : {&x.AutoRepeaterB, &x.BookOwnId, &x.StartChUse, &x.StartZone1, &x.StartZone2, &x.StartCurChan1,
                        &x.StartCurChan2, &x.BsModeCheck, &x.TimeBsCheck, &x.BsCheckTimes, &x.FixRomanStartOp,
                        &x.TxDimWait, &x.DiviDisEn, &x.LastHeardChanSet, &x.ChanNameColour, &x.OutRepNote,
                        &x.RxDimWait, &x.TimeRoamOn, &x.CurRoamZone, &x.bkpic}) {
            r_.AnyByte(*b);
        }
        // Filled without regard to a version. The writer leaves out the bytes a version lacks and
        // ExpectedWN600() sets the same ones to 0.
        for (auto& b : x.GatedTail) r_.AnyByte(b);
        auto& a = t.TalkerAliasSettings;
        for (auto* b : {&a.SctTxTalkAliasEn, &a.SctTxTalkAliasKind, &a.SctRxTalkAliasDis, &a.SctTalkAliasForm}) {
            r_.AnyByte(*b);
        }
        r_.Text(a.ExTxTalkAliasName);
        for (auto& b : a.AliasBytes) r_.AnyByte(b);
        // The whole key table is filled because the file stores it without a count or a used flag.
        for (auto& k : t.AesKeyList) {
            r_.Text(k.Key);
            r_.AnyByte(k.KeyFlag);
            r_.AnyByte(k.KeySecond);
        }
    }

    // A used contact whose texts are 0 to 16 characters.
    void Contact(ContactData& c) {
        c.Valid = 1;
        r_.FillContact(c);
    }

private:
    template <std::size_t N>
    std::vector<std::size_t> Order(const std::array<ContactData, N>& table) {
        // Collects the used indexes in ascending order; the other overload adds the repeats and
        // shuffles.
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < N; ++i) {
            if (table[i].Valid > 0) order.push_back(i);
        }
        return Order(std::move(order));
    }
    // The used entries in a shuffled order with some repeated.
    std::vector<std::size_t> Order(std::vector<std::size_t> order) {
        // Taken before the loop, so repeats are drawn from the original entries while the vector
        // grows. 300 used entries get 30 repeats and an order of 330; fewer than 10 get none. The
        // same entry can be drawn more than once.
        const std::size_t used = order.size();
        for (std::size_t k = 0; k < used / 10; ++k) order.push_back(order[static_cast<std::size_t>(r_.U(static_cast<long>(used)))]);
        // Shuffling has its own generator, so it takes no draws from r_ and leaves the field
        // values as they are.
        std::shuffle(order.begin(), order.end(), rng_);
        return order;
    }

    void FillOptional(WN600_OptionalSettingsData& o) {
        // A braced list must hold pointers of one type, so a field added here has to have the type
        // of its neighbours. The order matters for the draws, not for the file, whose order is set
        // in WriteWN600Body().
        for (auto* i : {&o.Beep, &o.DSP, &o.KeyLock, &o.AutoPowerOff, &o.TOT, &o.Language, &o.StartDspSet, &o.Password,
                        &o.Step, &o.SQL1, &o.SQL2, &o.ScanType, &o.MicLevel, &o.RMV1, &o.RMV2, &o.STE_Type,
                        &o.STE_Freq, &o.GroupTalkHold, &o.PersonTalkHold, &o.PreWave, &o.Preamble, &o.Work_FMCH,
                        &o.FM_VFO, &o.Work_Zone1, &o.Work_Zone2, &o.FM_En, &o.Record_En, &o.MonType, &o.Lightness,
                        &o.AutoBKLightTime, &o.Gps, &o.MsgRing, &o.FreqDis, &o.FmMon, &o.MainState, &o.SubMode,
                        &o.TBST, &o.CallRing, &o.TmZone, &o.TalkTips, &o.OverVoice, &o.SqOnVoice, &o.IdleWait,
                        &o.MissCallFilter, &o.Boot_Sound, &o.TalkOverPoint, &o.MaxVol}) {
            r_.AnyByte(*i);
        }
        for (auto& k : o.PfKeys) r_.AnyByte(k);
        r_.Text(o.Start_Char);
        r_.Text(o.Password_Char);
        r_.Text(o.Start_Char2);
        for (auto* b : {&o.DigiStunKillEn, &o.RemoteMoniEn, &o.GpsReplyEn, &o.PfLongTime, &o.VolNoteEn, &o.AutoRepeater,
                        &o.DigiMoni, &o.AnaHoldTime, &o.DateDisKind, &o.UhfAutoRep, &o.VhfAutoRep, &o.CurTalkPathHold,
                        &o.PriZoneA, &o.PriZoneB, &o.EnSoundEffect, &o.DigiMoniCc, &o.DigiMoniId, &o.DigiMoniSlot,
                        &o.LastCallDis, &o.GpsTextUsed, &o.RecordDelay, &o.CallModeDisKind, &o.BlueToothOn,
                        &o.MicInBlueTooth, &o.SpkInBlueTooth, &o.WtRecordNote, &o.MeasurePeriod, &o.BhtMicGain,
                        &o.BhtSpkGain, &o.ChanNumDisKind, &o.MenuDisWorkContact, &o.WanderPerod, &o.OptFlags1,
                        &o.WanderEffectWait, &o.OptFlags2}) {
            r_.AnyByte(*b);
        }
        // Whole numbers of 1/32 MHz, which a single holds exactly.
        for (auto& f : o.VfoScanFreq) f = static_cast<Single>(static_cast<double>(r_.U(9600)) / 32.0);
    }

    void FillAlarm(AlarmSettingsData& a) {
        for (auto* i : {&a.AnaKind, &a.ToneType, &a.Tone_ID, &a.Time, &a.Tx_Time, &a.Rx_Time, &a.Set, &a.Cycle,
                        &a.DigiKind, &a.Digi_Time, &a.Digi_Tx_Time, &a.Digi_Rx_Time, &a.Digi_Set, &a.Digi_Cycle,
                        &a.AloneTime, &a.AloneProTime, &a.AloneAck, &a.DigiAlarmRevEn, &a.AlarmContact.Call_Type}) {
            r_.AnyByte(*i);
        }
        // 65536 values reach each pattern of the two bytes the channel number takes in the file.
        a.AnaChan = static_cast<Integer>(r_.U(65536));
        a.DigiChan = static_cast<Integer>(r_.U(65536));
        // Spreads evenly around zero, from -0x3FFFFFFF to 0x3FFFFFFF, so negative codes are
        // covered as well.
        a.AlarmContact.Code = static_cast<Long>(r_.U(0x7FFFFFFF)) - 0x3FFFFFFF;
    }

    // LongtiKind is in no file.
    void FillAprs(WN600_AprsSettingsData& a) {
        // The field left out keeps its reset value; a random one would be missing from the body
        // and so differ after reading.
        for (auto* i : {&a.AprsUpDate, &a.AprsTxDelay, &a.AprsTxCdt, &a.AprsCtc, &a.AprsTxSpace, &a.AprsFixTime,
                        &a.AprsBeep, &a.FixPoinsion, &a.LatiDegree, &a.LatiMinInt, &a.LatiMinMark, &a.LatiKind,
                        &a.LongtiDegree, &a.LongtiMinInt, &a.LongtiMinMark, &a.DestId, &a.SourceId}) {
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
        for (auto* b : {&a.LongtiMinMarkNext, &a.AprsTxPower, &a.AprsPrewave, &a.AprsUpKind, &a.DigiAprsUpDate,
                        &a.DigiUpNum, &a.DigiUpAttr, &a.AprsRoamSet, &a.AprsBsEnWait}) {
            r_.AnyByte(*b);
        }
        // At most 0xFFFFFF, the largest number that fits the three bytes this ID is written in.
        a.DigiUpId = static_cast<Long>(r_.U(0x1000000));
        for (auto& ch : a.DigiUpChan) ch = static_cast<Integer>(r_.U(65536));
        for (auto& b : a.DigiAprsSlot) r_.AnyByte(b);
        for (auto& b : a.DigiReportBytes) r_.AnyByte(b);
    }

    void FillRoaming(WN600Tables& t) {
        r_.FillRoamingChannels(t.RoamingChannelList, 30);
        r_.FillRoamingZones(t.RoamingZoneList, 30);
    }

    K215AXFiller r_;
    // Starts from a fixed value, so the first shuffle of a new filler does not depend on the seed
    // except through the entries it is given. Later shuffles go on from where the last one
    // stopped.
    std::mt19937 rng_{11};
};

// Builds a new filler per call, so contents made by separate calls do not affect one another.
inline WN600Content RichWN600(std::uint32_t seed, long contacts = 300, int groupPercent = 5) {
    WN600Content c;
    WN600Filler(seed).Fill(c, contacts, groupPercent);
    return c;
}

// The largest file: every entry of every list used, all talk groups, every contact slot of the
// model (a tenth of them friends).
inline WN600Content FullWN600(std::uint32_t seed) {
    WN600Content c;
    // As many contacts as slots make the step in Fill() 1 and the start 0, so no slot is left out.
    // The talk group form still depends on the seed.
    WN600Filler(seed, true).Fill(c, kWN600Contacts, 100);
    return c;
}

// The body a data file of `version` holds for the content, in the model's codes (B one byte, S2
// signed 16-bit, N(n) n bytes, D(n,k) n bytes of 10^-k, Z(n) a text ended by a 0 byte of at most
// n bytes, T(n) a text of exactly n bytes). Gates are "version above N". Marks: "InfoStart",
// "EncInfo", "quick calls", "channels", "zone CHs", "talk groups", "contacts", "friends",
// "aprs", "tail", "keys".
inline void WriteWN600Body(StreamBuilder& s, const WN600Content& content, int version) {
    const auto& t = *content.t;
    const auto& rs = t.RadioSettings;
    // Strict: a field behind gate 1002 is absent at 1002 and present from 1003. ExpectedWN600()
    // tests the exact opposite with its own copy of the gates, so a gate changed here must change
    // there too.
    const auto above = [version](int v) { return version > v; };
    // A count of the entries `listed` and, per entry, its number (index + base) and the entry.
    const auto list = [&s](auto& table, int countBytes, bool signedIndex, long base, auto listed, auto entry) {
        // The count stands before the entries in the file, so the table is walked once to count
        // and once to write, with the same test both times.
        long count = 0;
        for (std::size_t i = 0; i < table.size(); ++i) count += listed(table[i], i) ? 1 : 0;
        countBytes == 1 ? s.B(count) : s.N(countBytes, count);
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (!listed(table[i], i)) continue;
            // With base 1 the entry at index 0 is numbered 1, with base 0 it is numbered 0. The
            // number takes two bytes when `signedIndex` is set and one otherwise, so the one-byte
            // form suits tables whose numbers stay within 255.
            const long n = static_cast<long>(i) + base;
            signedIndex ? s.S2(n) : s.B(n);
            entry(table[i]);
        }
    };
    const auto used = [](const auto& e, std::size_t) { return e.Valid > 0; };
    // Has to live until the last list is written, because the tests made by notReset hold
    // references into it.
    const auto reset = ResetWN600();
    // For tables listed by content and not by a Valid flag. An entry is compared with the reset
    // entry at its own index; one that is equal can be left out, since the reader's reset already
    // produces it.
    const auto notReset = [](const auto& resetTable) {
        return [&resetTable](const auto& e, std::size_t i) { return !(e == resetTable[i]); };
    };

    // Head.
    const auto& h = rs.Header;
    // TalkGroupsPacked goes out here in the head and settles much further down which form the talk
    // groups take.
    s.T(8, h.Model).S2(h.BandCode).T(4, h.Version).B(h.TalkGroupsPacked);

    // 5-tone.
    const auto& f = rs.FiveTone;
    s.B(f.UncodeAck).B(f.UncodeToneSet).B(f.UncodeToneCount).B(f.UncodeToneLong).Z(7, f.UncodeTones2);
    s.B(f.EncodeDelay).B(f.EndTM).B(f.LockOutTM).B(f.UncodeResetTime).B(f.FirstDelay).B(f.Beep).B(f.ANI_InterChar);
    s.B(f.StopTimeCode).B(f.StopTime).B(f.DecodeTime).B(f.FirstDelayAfterStop);
    list(f.InfoCode, 1, false, 1, notReset(reset->RadioSettings.FiveTone.InfoCode), [&](const FiveToneInfoCodeData& e) {
        s.B(e.CodeType).B(e.UncodeAck).B(e.ToneCount).Z(13, e.Tones).Z(16, e.ToneShow);
    });
    s.Mark("InfoStart");
    for (const auto* e : {&f.InfoStart, &f.InfoEnd}) {
        s.B(e->ToneCount);
        // A count of 0 ends the entry after that one byte; writing the other fields anyway would
        // shift what follows.
        if (e->ToneCount != 0) s.Z(40, e->Tones).B(e->ToneSet).B(e->ToneLong);
    }
    list(f.Info, 1, false, 1, used, [&](const FiveToneIdData& e) {
        s.B(e.CodeType).B(e.ToneSet).B(e.ToneCount).B(e.ToneLong).Z(40, e.Tones).Z(8, e.ToneShow);
    });

    // DTMF.
    const auto& d = rs.Dtmf;
    s.Mark("EncInfo");
    // Numbered from 0, unlike the 5-tone lists above, which are numbered from 1.
    list(d.EncInfo, 1, false, 0, notReset(reset->RadioSettings.Dtmf.EncInfo),
         [&](const DtmfCodeData& e) { s.B(e.Length).Z(16, e.Code); });
    for (const auto* e : {&d.EncStart, &d.EncEnd, &d.Kill, &d.Stun}) {
        s.B(e->Length);
        // As with the 5-tone start and end, a zero length stands alone and no text follows it.
        if (e->Length != 0) s.Z(16, e->Code);
    }
    s.B(d.InterCode).B(d.GroupCode).B(d.UncodeAck).B(d.TM).B(d.EncodeDelay).B(d.DECTM).T(3, d.ID);
    s.B(d.Beep).B(d.ENDTM).B(d.LOCKOUTTM).B(d.Speed).B(d.PTTID).B(d.D_Code);

    // 2-tone.
    const auto& tt = rs.TwoTone;
    s.B(tt.Tone1).B(tt.Tone2).B(tt.LongTone).B(tt.Interval).B(tt.ResetTime).B(tt.Beep);
    // Tones are stored in tenths: 1000.5 becomes 10005 in two bytes.
    list(tt.Inf, 1, false, 1, used,
         [&](const TwoToneEncodeData& e) { s.D(2, 1, e.FirstTone).D(2, 1, e.SecondTone).Z(8, e.ToneShow); });

    // Optional settings.
    const auto& o = rs.Optional;
    // From here the order of the names is the order of the bytes. It differs from that in
    // FillOptional(), and swapping two names would swap their values for the reader.
    for (auto v : {o.Beep, o.DSP, o.KeyLock, o.AutoPowerOff, o.TOT, o.Language, o.StartDspSet, o.Password, o.Step,
                   o.SQL1, o.SQL2, o.ScanType, o.MicLevel}) {
        s.B(v);
    }
    // The key assignments sit between MicLevel and RMV1, so the one-byte fields around them cannot
    // be joined into one list.
    for (auto v : o.PfKeys) s.B(v);
    for (auto v : {o.RMV1, o.RMV2, o.STE_Type, o.STE_Freq, o.GroupTalkHold, o.PersonTalkHold, o.PreWave, o.Preamble,
                   o.Work_FMCH, o.FM_VFO, o.Work_Zone1, o.Work_Zone2, o.FM_En, o.Record_En, o.MonType, o.Lightness,
                   o.AutoBKLightTime, o.Gps, o.MsgRing, o.FreqDis, o.FmMon, o.MainState, o.SubMode, o.TBST,
                   o.CallRing, o.TmZone, o.TalkTips, o.OverVoice}) {
        s.B(v);
    }
    s.Z(14, o.Start_Char).Z(8, o.Password_Char);
    for (auto v : {o.SqOnVoice, o.IdleWait, o.MissCallFilter, o.Boot_Sound, o.TalkOverPoint, o.MaxVol}) s.B(v);
    s.B(o.DigiStunKillEn).B(o.RemoteMoniEn).B(o.GpsReplyEn).Z(14, o.Start_Char2);
    s.B(o.PfLongTime).B(o.VolNoteEn).B(o.AutoRepeater).B(o.DigiMoni).B(o.AnaHoldTime).B(o.DateDisKind);
    // The filler's steps of 1/32 are 0.03125 each, which five decimals hold without rounding.
    for (auto v : o.VfoScanFreq) s.D(4, 5, v);
    for (auto v : {o.UhfAutoRep, o.VhfAutoRep, o.CurTalkPathHold, o.PriZoneA, o.PriZoneB, o.EnSoundEffect,
                   o.DigiMoniCc, o.DigiMoniId, o.DigiMoniSlot, o.LastCallDis, o.GpsTextUsed, o.RecordDelay,
                   o.CallModeDisKind, o.BlueToothOn, o.MicInBlueTooth, o.SpkInBlueTooth, o.WtRecordNote,
                   o.MeasurePeriod, o.BhtMicGain, o.BhtSpkGain, o.ChanNumDisKind, o.MenuDisWorkContact, o.WanderPerod,
                   o.OptFlags1, o.WanderEffectWait, o.OptFlags2}) {
        s.B(v);
    }

    // Alarm.
    const auto& a = rs.Alarm;
    s.B(a.AnaKind).B(a.ToneType).B(a.Tone_ID).B(a.Time).B(a.Tx_Time).B(a.Rx_Time).S2(a.AnaChan);
    s.B(a.Set).B(a.Cycle).B(a.DigiKind).S2(a.DigiChan);
    s.B(a.Digi_Time).B(a.Digi_Tx_Time).B(a.Digi_Rx_Time).B(a.Digi_Set).B(a.Digi_Cycle).B(a.AloneTime);
    s.B(a.AloneProTime).B(a.AloneAck).B(a.DigiAlarmRevEn).B(a.AlarmContact.Call_Type).N(4, a.AlarmContact.Code);

    // One-touch.
    const auto& k = rs.OneKey;
    s.Mark("quick calls");
    for (const auto& q : k.Q_Call) {
        s.B(q.Kind);
        // An unused quick call is a single 0 byte, so the size of this table depends on how many
        // calls are set.
        if (q.Kind != 0) s.S2(q.Call_ID);
    }
    list(k.S_Content, 1, false, 0, used, [&](const StateInfoData& e) { s.Z(32, e.Content); });
    list(k.OneKeys, 1, false, 0, notReset(reset->RadioSettings.OneKey.OneKeys), [&](const OneKeyEntryData& e) {
        s.B(e.Kind).B(e.MenuType).B(e.CallAttr).N(2, e.CallList).B(e.CallKind).B(e.Content_ID);
    });

    // Channels, radio IDs, zones, scan lists, address book.
    s.Mark("channels");
    list(t.ChannelList, 2, true, 0, used, [&](const WN600_ChannelData& c) {
        // Frequencies are whole multiples of 0.00001: 446.00625 is stored as 44600625.
        s.D(4, 5, c.RX_Fre).B(c.Dup).D(4, 5, c.Offset_Fre);
        s.B(c.Type).B(c.Power).B(c.WN).B(c.Invert).B(c.OVIE).B(c.OacsuSet).B(c.TalkAround).B(c.Dec_Type);
        s.B(c.Dec_CTCSS).S2(c.Dec_DCS).B(c.Enc_Type).B(c.Enc_CTCSS).S2(c.Enc_DCS).S2(c.Define_CTCSS).N(2, c.Call_ID);
        for (auto v : {c.Own_ID, c.Ptt_ID, c.RepLock, c.SQLCON, c.ScanList, c.GroupID, c.RPGA, c.RPGRCODE_2T,
                       c.RPGRCODE_5T, c.DTMFCode, c.CC, c.Slot, c.TDMA, c.TRUNK, c.BS_Mode, c.EMG_Key, c.Alone,
                       c.EMG_Kind}) {
            s.B(v);
        }
        s.Z(16, c.Name).B(c.R2ToneDecGroup).B(c.link_measure).B(c.simplex).B(c.AprsUpDate).B(c.DigiAprsUpDate);
        s.B(c.AprsUpKind).B(c.DigiAprsUpNum).S2(c.Offset_Fre_Ex).B(c.CurRoamZone).B(c.Response);
        // ChannelTail4 goes before ChannelTail3 in the file. The gated fields extend the record of
        // each listed channel: at version 1013 these five, ChannelTail6 and ResponseEx are
        // present, which makes seven bytes more than at 1002.
        if (above(1002)) s.B(c.ChannelTail1).B(c.ChannelTail2).B(c.ChannelTail4).B(c.ChannelTail3).B(c.ChannelTail5);
        if (above(1003)) s.B(c.ChannelTail6);
        if (above(1012)) s.B(c.ResponseEx);
        if (above(1015)) s.B(c.ChannelTail7).B(c.ChannelTail8).B(c.ChannelTail9);
        if (above(1020)) s.B(c.ChannelTail10);
        if (above(1024)) s.B(c.ChannelTail11);
    });
    list(t.RadioIDList, 1, false, 0, used, [&](const RadioIDData& r) { s.N(3, r.Code).Z(26, r.Name); });
    list(t.ZoneList, 1, false, 0, used, [&](const K215AX_ZoneData& z) {
        // Runs for each zone written, but a name keeps its first place, so the mark points at the
        // channel count of the first one.
        s.Mark("zone CHs").B(z.CHs);
        // The count decides how many members follow, so it must not exceed the size of CH_Index.
        for (int m = 0; m < z.CHs; ++m) s.S2(z.CH_Index[static_cast<std::size_t>(m)]);
        s.S2(z.CurWorkCH).S2(z.CurWorkCH_Sub).Z(16, z.ZoneName);
    });
    list(t.ScanLists, 1, false, 0, used, [&](const ScanListData& l) {
        const auto& set = l.ScanSet;
        s.Z(16, l.Name).B(set.Scn_Mode).B(set.Scn_PriorityCh).S2(set.Scn_PriorityCH1).S2(set.Scn_PriorityCH2);
        s.B(set.Scn_RevertCh).B(set.Scn_LookBackTimeA).B(set.Scn_LookBackTimeB).B(set.Scn_DropoutDelay);
        s.B(set.Scn_DwellTime).B(l.CHs);
        // Zone and channel go out in pairs, one byte and two bytes, and not as two separate runs.
        for (std::size_t m = 0; m < static_cast<std::size_t>(l.CHs); ++m) s.B(l.Zone_Index[m]).S2(l.CH_Index[m]);
    });
    list(t.AddressBookList, 1, false, 0, used, [&](const AddressBookData& b) {
        // An empty number is stored as one 0 byte.
        s.B(b.Num).T(std::max<int>(b.Num, 1), b.CallID).Z(15, b.CBName);
    });

    // Talk groups, contact database and friends.
    const auto packed = [&s](const auto& entry, const std::vector<std::size_t>& order) {
        std::vector<ContactData> records;
        for (std::size_t n = 0; n < order.size(); ++n) {
            ContactData c = entry(order[n]);
            // Packed() writes the ID as the record's number, which is the slot counted from 1:
            // slot 4 goes out as 5.
            c.ID = static_cast<Long>(order[n] + 1);
            // A slot that comes again later in the order gets a false name and a code with its
            // lowest bit flipped. For the order 4, 9, 4 the first record is the decoy and the last
            // two are true. A reader that kept the first copy would then differ from the expected
            // tables.
            if (std::find(order.begin() + static_cast<std::ptrdiff_t>(n) + 1, order.end(), order[n]) != order.end()) {
                SetFixedText(c.Name, "Decoy");
                c.Code ^= 1;
            }
            records.push_back(c);
        }
        s.Packed(3, records);
    };
    s.Mark("talk groups");
    // The packed form follows the shuffled order with its decoys. The other form lists used
    // entries once, by ascending index, and does not use talkGroupOrder.
    if (rs.Header.TalkGroupsPacked == 1) {
        packed([&](std::size_t i) { return t.TalkGroupList[i]; }, content.talkGroupOrder);
    } else {
        list(t.TalkGroupList, 2, true, 0, used, [&](const ContactData& c) {
            s.B(c.Call_Type).N(4, c.Code).B(c.Ring).Z(16, c.Name).Z(15, c.City).Z(8, c.CallSign).Z(16, c.Prov);
            s.Z(16, c.Country).Z(16, c.Remarks);
        });
    }
    s.Mark("contacts");
    // at() throws when the order names a slot that has no contact, so the map and the order have
    // to be kept in step.
    packed([&](std::size_t i) { return content.contacts.at(i); }, content.contactOrder);
    std::vector<long> friends;
    for (const auto& [slot, c] : content.contacts) {
        // Friends are stored by 0-based slot, while the packed area numbers the same contact from
        // 1: slot 4 is 4 here and 5 there.
        if (c.MyFriend != 0) friends.push_back(static_cast<long>(slot));
    }
    // The mark comes after the two-byte count, so it points at the first friend's number, or at
    // whatever follows when there are no friends.
    s.N(2, static_cast<long long>(friends.size())).Mark("friends");
    for (long i : friends) s.N(3, i);

    // Messages, FM, receive groups, codes, offsets, 2-tone decode.
    list(t.PrefabSmsList, 1, false, 0, used, [&](const SmsData& m) { s.Z(200, m.Context); });
    // Two decimals in two bytes: 98.5 is stored as 9850.
    list(t.FMChannelList, 1, false, 0, used, [&](const FMChannelData& fm) { s.B(fm.Scan).D(2, 2, fm.RxFre); });
    list(t.RxGroupLists, 1, false, 0, used, [&](const RxGroupListData& g) {
        s.Z(35, g.G_Name).B(g.G_Count);
        for (int m = 0; m < g.G_Count; ++m) s.N(2, g.ContactID[static_cast<std::size_t>(m)]);
    });
    list(t.EncryptionCodeList, 1, false, 0, notReset(reset->EncryptionCodeList),
         [&](const EncryptionCodeData& e) { s.N(2, e.Code_N).N(2, e.Code_E); });
    // The offsets have no used flag; a value of 0 means the entry is empty and is not listed.
    list(t.AutoRepeaterOffsetList, 1, false, 0, [](Double f, std::size_t) { return f != 0; },
         [&](Double f) { s.D(3, 5, f); });
    list(t.TwoToneDecodeList, 1, false, 0, used, [&](const TwoToneDecodeData& e) {
        s.D(2, 1, e.FirstTone).D(2, 1, e.SecondTone).B(e.Decode_ACK).Z(16, e.ToneShow);
    });

    // Alert tones, GPS text, APRS.
    for (const auto& step : t.AlertToneList) s.N(2, step.Freq).N(2, step.Time);
    s.Z(32, t.GpsTemplateText);
    const auto& p = t.AprsSettings;
    s.Mark("aprs");
    s.B(p.AprsUpDate).D(4, 5, p.AprsTxFreq).B(p.AprsTxDelay).B(p.AprsTxCdt).B(p.AprsCtc).S2(p.AprsDcs);
    for (auto v : {p.AprsTxSpace, p.AprsFixTime, p.AprsBeep, p.FixPoinsion, p.LatiDegree, p.LatiMinInt, p.LatiMinMark,
                   p.LatiKind, p.LongtiDegree, p.LongtiMinInt, p.LongtiMinMark}) {
        s.B(v);
    }
    s.B(p.LongtiMinMarkNext);
    s.Z(6, p.DestAdd).B(p.DestId).Z(6, p.SourceAdd).B(p.SourceId).Z(20, p.GateAdd).T(1, p.GpsTable).T(1, p.GpsIcon);
    s.Z(60, p.AprsTxText).B(p.AprsTxPower).B(p.AprsPrewave);

    // Roaming channels and zones.
    list(t.RoamingChannelList, 2, true, 0, used, [&](const RoamingChannelData& r) {
        s.D(4, 5, r.RX_Freq).D(4, 5, r.TX_Freq).B(r.CC).B(r.Slot).Z(16, r.WCName);
    });
    list(t.RoamingZoneList, 2, true, 0, used, [&](const RoamingZoneData& z) {
        s.Z(16, z.Name).B(z.RomaCH_Count);
        // Members take one byte here, unlike the two-byte members of the channel zones. Positions
        // past the count are not written and stay at the reader's reset value.
        for (int m = 0; m < z.RomaCH_Count; ++m) s.B(z.RomaCH_Index[static_cast<std::size_t>(m)]);
    });

    // Digital APRS, then from V1014 eight 4-byte values and eight bytes.
    s.B(p.AprsUpKind).B(p.DigiAprsUpDate).B(p.DigiUpNum).B(p.DigiUpAttr).N(3, p.DigiUpId);
    for (auto ch : p.DigiUpChan) s.S2(ch);
    s.B(p.AprsRoamSet);
    for (auto v : p.DigiAprsSlot) s.B(v);
    s.B(p.AprsBsEnWait);
    if (above(1013)) {
        // These 32 bytes are made up here and come from no field of the content, so
        // ExpectedWN600() has nothing for them. The values run from 0 through 0x01020304 to
        // 0x070E151C; a reader has to pass over them in full to reach the report bytes.
        for (long v = 0; v < 8; ++v) s.N(4, 0x01020304 * v);
        for (auto v : p.DigiReportBytes) s.B(v);
    }

    // Second optional block and its tail of version groups, in the file's order.
    const auto& x = t.OptionalSettingsEx;
    s.B(x.AutoRepeaterB).D(4, 5, x.AutoRepFreq0).D(4, 5, x.AutoRepFreq1).D(4, 5, x.AutoRepFreq2);
    s.D(4, 5, x.AutoRepFreq3);
    for (auto v : {x.BookOwnId, x.StartChUse, x.StartZone1, x.StartZone2, x.StartCurChan1, x.StartCurChan2,
                   x.BsModeCheck, x.TimeBsCheck, x.BsCheckTimes, x.FixRomanStartOp, x.TxDimWait, x.DiviDisEn,
                   x.LastHeardChanSet, x.ChanNameColour, x.OutRepNote, x.RxDimWait, x.TimeRoamOn, x.CurRoamZone}) {
        s.B(v);
    }
    s.Mark("tail");
    // Position in GatedTail, shared by the group calls below.
    std::size_t at = 0;
    const auto group = [&](int gate, int bytes) {
        // The position moves on even when the gate is closed, so a byte keeps its place in
        // GatedTail in each version. At 1006 the first two groups write positions 0 to 4, and
        // position 5 is passed over without a byte in the file.
        for (int b = 0; b < bytes; ++b, ++at) {
            if (above(gate)) s.B(x.GatedTail[at]);
        }
    };
    group(1000, 4);
    group(1005, 1);
    group(1006, 1);
    group(1007, 2);
    group(1008, 4);
    group(1009, 1);
    group(1010, 2);
    group(1010, 2);
    // Stands between positions 16 and 17 of GatedTail but is a field of its own, so the position
    // does not move. Gates here follow the byte order of the file and not their size: 1017 comes
    // before 1014.
    if (above(1017)) s.B(x.bkpic);
    group(1014, 2);
    group(1015, 1);
    group(1016, 1);
    group(1018, 1);
    group(1019, 1);
    group(1021, 1);
    group(1022, 1);
    group(1023, 3);
    group(1025, 1);
    group(1026, 4);
    // Ends at position 33, so the groups cover 34 bytes in total. ExpectedWN600() repeats the same
    // groups and has to be changed along with them.
    group(1027, 1);

    // Talker alias and key list.
    const auto& ta = t.TalkerAliasSettings;
    s.B(ta.SctTxTalkAliasEn).B(ta.SctTxTalkAliasKind).B(ta.SctRxTalkAliasDis).B(ta.SctTalkAliasForm);
    s.Z(27, ta.ExTxTalkAliasName);
    if (above(1001)) {
        for (auto v : ta.AliasBytes) s.B(v);
    }
    // Set even when the version has no keys. Up to 1004 nothing follows, so the mark equals the
    // size of the body and there is no byte at that place.
    s.Mark("keys");
    if (above(1004)) {
        // The key text has a fixed width, 32 bytes up to version 1010 and 64 from 1011, so with
        // its two flag bytes an entry takes 34 or 66 bytes.
        for (const auto& key : t.AesKeyList) s.T(above(1010) ? 64 : 32, key.Key).B(key.KeyFlag).B(key.KeySecond);
    }
}

// Returns a copy of the bytes without the marks; a test that needs a marked place calls
// WriteWN600Body() with a builder of its own.
inline std::vector<Byte> WN600Body(const WN600Content& content, int version, const CodePageConverter& ansi) {
    StreamBuilder s(ansi);
    WriteWN600Body(s, content, version);
    return s.bytes();
}

// What a reader of `version` makes of the content's body: the fields that version lacks 0, the
// database below this radio's slots, the slots above it counted.
inline std::unique_ptr<WN600Tables> ExpectedWN600(const WN600Content& content, int version) {
    // Starts from a copy of what was written and then takes away what the version cannot carry, so
    // the content stays unchanged and can be used for another version.
    auto t = std::make_unique<WN600Tables>(*content.t);
    t->FileVersion = version;
    const auto upTo = [version](int v) { return version <= v; };
    for (auto& c : t->ChannelList) {
        if (upTo(1002)) c.ChannelTail1 = c.ChannelTail2 = c.ChannelTail3 = c.ChannelTail4 = c.ChannelTail5 = 0;
        if (upTo(1003)) c.ChannelTail6 = 0;
        if (upTo(1012)) c.ResponseEx = 0;
        if (upTo(1015)) c.ChannelTail7 = c.ChannelTail8 = c.ChannelTail9 = 0;
        if (upTo(1020)) c.ChannelTail10 = 0;
        if (upTo(1024)) c.ChannelTail11 = 0;
    }
    // The list is built from the content's contact map; whatever the copied tables held here does
    // not count.
    t->DigitalContactList.clear();
    t->DroppedContacts = 0;
    for (const auto& [slot, c] : content.contacts) {
        // Slots count from 0, so slot kDigitalContacts is the first one dropped. The map holds a
        // slot once, so a contact written twice is counted once.
        if (slot >= static_cast<std::size_t>(kDigitalContacts)) {
            ++t->DroppedContacts;
            continue;
        }
        t->DigitalContactList.push_back(c);
    }
    if (upTo(1013)) t->AprsSettings.DigiReportBytes.fill(0);
    auto& x = t->OptionalSettingsEx;
    // The position has to run over the same groups in the same order as in the writer. At version
    // 1010 the groups up to gate 1009 keep positions 0 to 12, and the rest become 0.
    std::size_t at = 0;
    for (const auto& [gate, bytes] : std::vector<std::pair<int, int>>{{1000, 4}, {1005, 1}, {1006, 1}, {1007, 2},
                                                                     {1008, 4}, {1009, 1}, {1010, 2}, {1010, 2},
                                                                     {1014, 2}, {1015, 1}, {1016, 1}, {1018, 1},
                                                                     {1019, 1}, {1021, 1}, {1022, 1}, {1023, 3},
                                                                     {1025, 1}, {1026, 4}, {1027, 1}}) {
        for (int b = 0; b < bytes; ++b, ++at) {
            if (upTo(gate)) x.GatedTail[at] = 0;
        }
    }
    // Handled apart from the groups because it has no position in GatedTail.
    if (upTo(1017)) x.bkpic = 0;
    if (upTo(1001)) t->TalkerAliasSettings.AliasBytes.fill(0);
    for (auto& key : t->AesKeyList) {
        // Without a key list in the file, an entry is expected to be empty, flags included.
        if (upTo(1004)) key = WN600_AesKeyData{};
    }
    return t;
}

// The first field in which two sets of tables differ; "" when equal.
inline std::string WN600Difference(const WN600Tables& a, const WN600Tables& b) {
    std::string d;
// The test for an empty result makes the first difference stand, so the order of the uses below
// decides which one is reported. The member's name is passed on as text for the message.
#define WN600_DIFF(member) \
    if (d.empty()) d = FirstDifference(a.member, b.member, #member);
    WN600_DIFF(RadioSettings)
    WN600_DIFF(OptionalSettingsEx)
    WN600_DIFF(TalkerAliasSettings)
    WN600_DIFF(AprsSettings)
    WN600_DIFF(ChannelList)
    WN600_DIFF(RadioIDList)
    WN600_DIFF(ZoneList)
    WN600_DIFF(ScanLists)
    WN600_DIFF(AddressBookList)
    WN600_DIFF(TalkGroupList)
    WN600_DIFF(PrefabSmsList)
    WN600_DIFF(FMChannelList)
    WN600_DIFF(RxGroupLists)
    WN600_DIFF(EncryptionCodeList)
    WN600_DIFF(AutoRepeaterOffsetList)
    WN600_DIFF(TwoToneDecodeList)
    WN600_DIFF(AlertToneList)
    WN600_DIFF(GpsTemplateText)
    WN600_DIFF(RoamingChannelList)
    WN600_DIFF(RoamingZoneList)
    WN600_DIFF(AesKeyList)
#undef WN600_DIFF
    if (d.empty() && a.DigitalContactList != b.DigitalContactList) d = "DigitalContactList";
    // Catches a wrong count of contacts beyond this radio's slots, which the lists themselves
    // cannot show.
    if (d.empty() && a.DroppedContacts != b.DroppedContacts) d = "DroppedContacts";
    if (d.empty() && a.FileVersion != b.FileVersion) d = "FileVersion";
    return d;
}

}  // namespace k230r::testing
