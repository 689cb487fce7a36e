#include "siblings/k215ax/body.h"

#include "siblings/common/packed_area.h"

namespace k230r {

namespace {

using enum NumberCode;

// The section a cut talk group is noted in: the tree's name of the list.
constexpr const char* kTalkGroupSection = "Contacts";

template <std::size_t N>
void Empty(FixedText<N>& text) {
    text = FixedText<N>{};
}

// ---- Settings ---------------------------------------------------------------------------------

void ReadFiveTone(BodyStream& s, K215AX_FiveToneSettingsData& f) {
    s.B(f.UncodeAck);
    s.B(f.UncodeToneSet);
    s.B(f.UncodeToneCount);
    s.B(f.UncodeToneLong);
    // Older files kept six decode tones.
    s.Z(s.From(1235) ? 7 : 6, f.UncodeTones2);
    s.B(f.EncodeDelay);
    s.B(f.EndTM);
    s.B(f.LockOutTM);
    s.B(f.UncodeResetTime);
    s.B(f.FirstDelay);
    s.B(f.Beep);
    s.B(f.ANI_InterChar);
    s.B(f.StopTimeCode);
    s.B(f.StopTime);
    s.B(f.DecodeTime);
    s.B(f.FirstDelayAfterStop);

    s.List(B, B, 1, f.InfoCode, [](FiveToneInfoCodeData& e, int) { e = FiveToneInfoCodeData{}; },
           [&](FiveToneInfoCodeData& e, int) {
               s.B(e.CodeType);
               s.B(e.UncodeAck);
               s.B(e.ToneCount);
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
            s.B(e.CodeType);
            s.B(e.ToneSet);
            s.B(e.ToneCount);
            s.B(e.ToneLong);
            s.Z(40, e.Tones);
            s.Z(8, e.ToneShow);
        });
}

void ReadDtmf(BodyStream& s, DtmfSettingsData& d) {
    s.List(B, B, 0, d.EncInfo, [](DtmfCodeData& e, int) { e = DtmfCodeData{}; },
           [&](DtmfCodeData& e, int) {
               s.B(e.Length);
               s.Z(16, e.Code);
           });
    for (DtmfCodeData* e : {&d.EncStart, &d.EncEnd, &d.Kill, &d.Stun}) {
        s.B(e->Length);
        if (e->Length != 0) s.Z(16, e->Code);
    }
    s.B(d.InterCode);
    s.B(d.GroupCode);
    s.B(d.UncodeAck);
    s.B(d.TM);
    s.B(d.EncodeDelay);
    s.B(d.DECTM);
    s.T(3, d.ID);
    s.B(d.Beep);
    s.B(d.ENDTM);
    s.B(d.LOCKOUTTM);
    s.B(d.Speed);
    s.B(d.PTTID);
    s.B(d.D_Code);
}

void ReadTwoTone(BodyStream& s, TwoToneSettingsData& t) {
    s.B(t.Tone1);
    s.B(t.Tone2);
    s.B(t.LongTone);
    s.B(t.Interval);
    s.B(t.ResetTime);
    s.B(t.Beep);
    s.List(
        B, B, 1, t.Inf,
        [](TwoToneEncodeData& e, int slot) {
            e = TwoToneEncodeData{};
            e.ID = static_cast<Integer>(slot + 1);
        },
        [&](TwoToneEncodeData& e, int) {
            e.Valid = 1;
            s.D(2, 1, e.FirstTone);
            s.D(2, 1, e.SecondTone);
            s.Z(8, e.ToneShow);
        });
}

void ReadOptional(BodyStream& s, K215AX_OptionalSettingsData& o) {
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
    s.B(o.PfLongTime);
    s.B(o.VolNoteEn);
    s.B(o.AutoRepeater);
    o.AutoRepeaterB = s.From(1239) ? s.B() : 0;
    for (Byte* f : {&o.DigiMoni, &o.ManDownWait, &o.AnaHoldTime, &o.DateDisKind}) s.B(*f);
    for (Single& f : o.VfoScanFreq) s.D(4, 5, f);
    for (Byte* f : {&o.UhfAutoRep, &o.VhfAutoRep, &o.CurTalkPathHold, &o.PriZoneA, &o.PriZoneB, &o.EnSoundEffect,
                    &o.MsgOacsuSet, &o.DigiMoniCc, &o.DigiMoniId, &o.DigiMoniSlot, &o.LastCallDis, &o.EarMaxVol,
                    &o.GpsTextUsed, &o.RecordDelay, &o.CallModeDisKind}) {
        s.B(*f);
    }
    o.BookOwnId = s.From(1240) ? s.B() : 0;
}

void ReadAlarm(BodyStream& s, K215AX_AlarmSettingsData& a) {
    for (Integer* f : {&a.AnaKind, &a.ToneType, &a.Tone_ID, &a.Time, &a.Tx_Time, &a.Rx_Time}) s.B(*f);
    s.S2(a.AnaChan);
    for (Integer* f : {&a.Set, &a.Cycle, &a.DigiKind}) s.B(*f);
    s.S2(a.DigiChan);
    for (Integer* f : {&a.Digi_Time, &a.Digi_Tx_Time, &a.Digi_Rx_Time, &a.Digi_Set, &a.Digi_Cycle, &a.AloneTime,
                       &a.AloneProTime, &a.AloneAck, &a.DigiAlarmRevEn, &a.Contact.Call_Type}) {
        s.B(*f);
    }
    s.N(4, a.Contact.Code);
}

void ReadOneKey(BodyStream& s, OneKeySettingsData& k) {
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
            s.B(e.Kind);
            s.B(e.MenuType);
            s.B(e.CallAttr);
            s.N(2, e.CallList);
            s.B(e.CallKind);
            s.B(e.Content_ID);
        });
}

// ---- Lists ------------------------------------------------------------------------------------

void ReadChannel(BodyStream& s, K215AX_ChannelData& c) {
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
    c.link_measure = s.From(1235) ? s.B() : 0;
    c.simplex = s.From(1237) ? s.B() : 0;
    c.DigiAprsUpDate = s.From(1241) ? s.B() : 0;
    c.DigiAprsUpNum = s.From(1241) ? s.B() : 0;
    c.rec_only = s.From(1244) ? s.B() : 0;
}

void ReadChannels(BodyStream& s, K215AXTables& t) {
    s.List(
        N2, S2, 0, t.ChannelList,
        [](K215AX_ChannelData& c, int slot) {
            c.ID = static_cast<Integer>(slot + 1);
            c.Valid = 0;
        },
        [&](K215AX_ChannelData& c, int) { ReadChannel(s, c); });
}

void ReadRadioIds(BodyStream& s, K215AXTables& t) {
    s.List(
        B, B, 0, t.RadioIDList,
        [](K215AX_RadioIDData& r, int slot) {
            r.ID = static_cast<Integer>(slot + 1);
            r.Valid = 0;
        },
        [&](K215AX_RadioIDData& r, int) {
            r.Valid = 1;
            s.N(3, r.Code);
            s.Z(16, r.Name);
        });
}

// A member count that must not pass its list.
template <class T>
int ReadCount(BodyStream& s, T& count, int capacity) {
    const int n = s.B();
    if (n > capacity) throw FileReadError("a member count beyond its list");
    count = static_cast<T>(n);
    return n;
}

void ReadZones(BodyStream& s, K215AXTables& t) {
    s.List(
        B, B, 0, t.ZoneList,
        [](K215AX_ZoneData& z, int slot) {
            z.ID = static_cast<Integer>(slot + 1);
            z.Valid = 0;
            z.CHs = 0;
            z.CH_Index.fill(-1);
            z.CurWorkCH = 0;
            z.CurWorkCH_Sub = 1;
            Empty(z.ZoneName);
        },
        [&](K215AX_ZoneData& z, int) {
            z.Valid = 1;
            const int n = ReadCount(s, z.CHs, kZoneMembers);
            for (int m = 0; m < n; ++m) s.S2(z.CH_Index[static_cast<std::size_t>(m)]);
            s.S2(z.CurWorkCH);
            s.S2(z.CurWorkCH_Sub);
            s.Z(16, z.ZoneName);
        });
}

void ReadScanLists(BodyStream& s, K215AXTables& t) {
    s.List(
        B, B, 0, t.ScanLists,
        [](K215AX_ScanListData& l, int slot) {
            l.ID = static_cast<Integer>(slot + 1);
            l.Valid = 0;
            l.CHs = 0;
            l.CH_Index.fill(-1);
            Empty(l.Name);
            l.ScanSet = ScanSettingsData{};
            l.ScanSet.Scn_LookBackTimeA = 20;
            l.ScanSet.Scn_LookBackTimeB = 30;
            l.ScanSet.Scn_DropoutDelay = 31;
            l.ScanSet.Scn_DwellTime = 31;
        },
        [&](K215AX_ScanListData& l, int) {
            l.Valid = 1;
            s.Z(16, l.Name);
            auto& set = l.ScanSet;
            s.B(set.Scn_Mode);
            s.B(set.Scn_PriorityCh);
            s.S2(set.Scn_PriorityCH1);
            s.S2(set.Scn_PriorityCH2);
            for (Byte* f : {&set.Scn_RevertCh, &set.Scn_LookBackTimeA, &set.Scn_LookBackTimeB, &set.Scn_DropoutDelay,
                            &set.Scn_DwellTime}) {
                s.B(*f);
            }
            const int n = ReadCount(s, l.CHs, kScanMembers);
            for (std::size_t m = 0; m < static_cast<std::size_t>(n); ++m) {
                s.B(l.Zone_Index[m]);
                s.S2(l.CH_Index[m]);
            }
        });
}

void ReadAddressBook(BodyStream& s, K215AXTables& t) {
    s.List(
        B, B, 0, t.AddressBookList,
        [](K215AX_AddressBookData& b, int slot) {
            b.ID = static_cast<Integer>(slot + 1);
            b.Valid = 0;
            Empty(b.CallID);
            b.Num = 0;
            Empty(b.CBName);
        },
        [&](K215AX_AddressBookData& b, int) {
            b.Valid = 1;
            s.B(b.Num);
            // An empty number is stored as one 0 byte.
            s.T(b.Num > 0 ? b.Num : 1, b.CallID);
            s.Z(15, b.CBName);
        });
}

void ResetContact(K215AX_ContactData& c, int slot) {
    c = K215AX_ContactData{};
    c.ID = slot + 1;
    c.Code = slot + 1;
}

// The area that follows its length in N3.
std::span<const Byte> PackedAreaOf(BodyStream& s) {
    const auto length = static_cast<std::size_t>(s.N(3));
    return s.Take(length);
}

void ReadTalkGroups(BodyStream& s, K215AXTables& t, ImportNotes& notes) {
    for (std::size_t i = 0; i < t.TalkGroupList.size(); ++i) ResetContact(t.TalkGroupList[i], static_cast<int>(i));
    if (t.PackedTalkGroups == 1) return ReadPackedTalkGroups(PackedAreaOf(s), t, notes);
    const long count = s.N(2);
    for (long k = 0; k < count; ++k) {
        K215AX_ContactData& c = t.TalkGroupList[static_cast<std::size_t>(s.Index(S2, 0, kTalkGroups - 1))];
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
}

// The records of an area, each with its number checked against a table of `entries`.
template <class Store>
bool WalkPackedArea(std::span<const Byte> area, long entries, Store store) {
    PackedArea packed(area);
    ContactData record;
    for (long k = 0; k < entries && packed.Next(record); ++k) {
        if (record.ID < 1 || record.ID > entries) throw FileReadError("a packed record number outside its table");
        store(record);
    }
    return !packed.cut();
}

void ReadFriends(BodyStream& s) {
    if (!s.From(1234)) return;
    const long count = s.N(2);
    for (long k = 0; k < count; ++k) s.Index(N3, 0, kDigitalContacts - 1);
}

void ReadPrefabMessages(BodyStream& s, K215AXTables& t) {
    s.List(
        B, B, 0, t.PrefabSmsList,
        [](K215AX_SmsData& m, int slot) {
            m.ID = static_cast<Integer>(slot + 1);
            m.Valid = 0;
        },
        [&](K215AX_SmsData& m, int) {
            m.Valid = 1;
            s.Z(200, m.Context);
        });
}

void ReadFmChannels(BodyStream& s, K215AXTables& t) {
    s.List(
        B, B, 0, t.FMChannelList,
        [](K215AX_FMChannelData& f, int slot) {
            f.ID = static_cast<Integer>(slot + 1);
            f.Valid = 0;
            f.Scan = 0;
        },
        [&](K215AX_FMChannelData& f, int) {
            f.Valid = 1;
            s.B(f.Scan);
            s.D(2, 2, f.RxFre);
        });
}

void ReadRxGroupLists(BodyStream& s, K215AXTables& t) {
    s.List(
        B, B, 0, t.RxGroupLists,
        [](K215AX_RxGroupListData& g, int slot) {
            g = K215AX_RxGroupListData{};
            g.ID = static_cast<Integer>(slot + 1);
            g.ContactID.fill(-1);
        },
        [&](K215AX_RxGroupListData& g, int) {
            g.Valid = 1;
            s.Z(35, g.G_Name);
            const int n = ReadCount(s, g.G_Count, kRxGroupMembers);
            for (int m = 0; m < n; ++m) s.N(2, g.ContactID[static_cast<std::size_t>(m)]);
        });
}

void ReadCodesAndOffsets(BodyStream& s, K215AXTables& t) {
    s.List(
        B, B, 0, t.EncryptionCodeList,
        [](K215AX_EncryptionCodeData& e, int) {
            e.Code_N = 0xFFFF;
            e.Code_E = 0xFFFF;
        },
        [&](K215AX_EncryptionCodeData& e, int) {
            s.N(2, e.Code_N);
            s.N(2, e.Code_E);
        });
    s.List(
        B, B, 0, t.AutoRepeaterOffsetList, [](Double& f, int) { f = 0; }, [&](Double& f, int) { s.D(3, 5, f); });
    s.List(
        B, B, 0, t.TwoToneDecodeList,
        [](K215AX_TwoToneDecodeData& d, int slot) {
            d = K215AX_TwoToneDecodeData{};
            d.ID = static_cast<Integer>(slot);
        },
        [&](K215AX_TwoToneDecodeData& d, int) {
            d.Valid = 1;
            s.D(2, 1, d.FirstTone);
            s.D(2, 1, d.SecondTone);
            s.B(d.Decode_ACK);
            s.Z(16, d.ToneShow);
        });
}

// ---- Late settings ------------------------------------------------------------------------------

void ReadLateOptional(BodyStream& s, K215AX_OptionalSettingsData& o) {
    o.CallSignRedDis = s.From(1232) ? s.B() : 0;
    o.MeasurePeriod = s.From(1233) ? s.B() : 5;
    o.MenuDisWorkContact = s.From(1234) ? s.B() : 0;
    for (Byte* f : {&o.KeyVoiceSet, &o.DisUnitSet, &o.Knob_Lock, &o.Keyboard_Lock, &o.SideKey_Lock, &o.TxLastCallDis}) {
        *f = s.From(1235) ? s.B() : 0;
    }
    for (Byte* f : {&o.ForcedLock, &o.SmsFormat}) *f = s.From(1236) ? s.B() : 0;
}

void ReadAprs(BodyStream& s, K215AX_AprsSettingsData& a) {
    a = K215AX_AprsSettingsData{};
    if (!s.From(1241)) {
        a.LatiDegree = 23;
        a.LongtiDegree = 113;
        a.DigiUpId = 1;
        a.DigiUpChan.fill(4002);
        return;
    }
    s.B(a.AprsTxSpace);
    s.B(a.AprsFixTime);
    s.B(a.AprsTxPower);
    for (Integer* f : {&a.FixPoinsion, &a.LatiDegree, &a.LatiMinInt, &a.LatiMinMark, &a.LatiKind, &a.LongtiDegree,
                       &a.LongtiMinInt, &a.LongtiMinMark, &a.LongtiKind}) {
        s.B(*f);
    }
    s.B(a.DigiUpAttr);
    s.B(a.DigiAprsSlot);
    s.N(3, a.DigiUpId);
    for (Integer& f : a.DigiUpChan) s.S2(f);
}

void ReadStartUp(BodyStream& s, K215AX_OptionalSettingsExData& x) {
    for (Byte* f : {&x.StartChUse, &x.StartZone1, &x.StartZone2, &x.StartCurChan1, &x.StartCurChan2}) {
        *f = s.From(1241) ? s.B() : 0;
    }
    x.LastHeardChanSet = s.From(1243) ? s.B() : 0;
}

}  // namespace

void ReadPackedTalkGroups(std::span<const Byte> area, K215AXTables& t, ImportNotes& notes) {
    const bool whole = WalkPackedArea(area, kTalkGroups, [&](const ContactData& c) {
        t.TalkGroupList[static_cast<std::size_t>(c.ID - 1)] = K215AXContact(c);
    });
    if (!whole) notes.NoteSkipped(kTalkGroupSection);
}

void CheckPackedContacts(std::span<const Byte> area) {
    WalkPackedArea(area, kDigitalContacts, [](const ContactData&) {});
}

void Get_FileData_Ver_K215AX(BodyStream& s, K215AXTables& t, const Configuration& cfg, ImportNotes& notes) {
    auto& rs = t.RadioSettings;
    s.T(8, rs.Model);
    s.S2(rs.BandCode);
    s.T(4, rs.Version);
    t.PackedTalkGroups = s.From(1242) ? s.B() : 1;
    ReadFiveTone(s, rs.FiveTone);
    ReadDtmf(s, rs.Dtmf);
    ReadTwoTone(s, rs.TwoTone);
    ReadOptional(s, rs.Optional);
    ReadAlarm(s, rs.Alarm);
    ReadOneKey(s, rs.OneKey);

    ReadChannels(s, t);
    ReadRadioIds(s, t);
    ReadZones(s, t);
    ReadScanLists(s, t);
    ReadAddressBook(s, t);
    ReadTalkGroups(s, t, notes);
    CheckPackedContacts(PackedAreaOf(s));
    ReadFriends(s);
    ReadPrefabMessages(s, t);
    ReadFmChannels(s, t);
    ReadRxGroupLists(s, t);
    ReadCodesAndOffsets(s, t);

    for (AlertToneData& step : t.AlertToneList) {
        s.N(2, step.Freq);
        s.N(2, step.Time);
    }
    s.Z(32, t.GpsTemplateText);
    if (s.From(1238)) {
        for (Double& f : t.AutoRepeaterRangeList) s.D(4, 5, f);
    } else {
        t.AutoRepeaterRangeList = {cfg.RxFreqLow[1], cfg.RxFreqHigh[1], cfg.RxFreqLow[0], cfg.RxFreqHigh[0]};
    }
    ReadLateOptional(s, rs.Optional);
    ReadAprs(s, t.AprsSettings);
    ReadStartUp(s, t.OptionalSettingsEx);
}

}  // namespace k230r
