/*
 * Puts the tables and settings of a DataSet back to their defaults, with one function for each
 * area. Most loops renumber the entries and mark them invalid; where a new data set needs a
 * starter entry, it is written after the loop that would have cleared it. Resets of the lists that
 * have a List constant here finish by calling NoteListEdited. The optional settings also depend on
 * the receive band limits in the Configuration, so those must be in place before InitOptionalData
 * runs.
 */
#include "core/model/init_data.h"

namespace k230r {

namespace {

// Callers name T themselves, as in Fill<Long>(g.ContactID, -1): a bare -1 is an int, and deducing
// T from both arguments could give two different types.
template <class T, std::size_t N>
void Fill(std::array<T, N>& values, T value) {
    values.fill(value);
}

// Clears a fixed text to its empty value: one NUL, then blanks.
template <std::size_t N>
void Empty(FixedText<N>& field) {
    SetFixedText(field, std::u16string_view{});
}

// Shared by the talk groups and the digital contact database. The number passed in is counted from
// 1 and becomes both ID and Code, so the fifth slot starts with 5 in each.
void ResetContact(ContactData& c, Long number) {
    c.ID = number;
    c.Code = number;
    c.Valid = 0;
    c.Call_Type = 0;
    c.Ring = 0;
    c.MyFriend = 0;
    Empty(c.Name);
    Empty(c.City);
    Empty(c.CallSign);
    Empty(c.Prov);
    Empty(c.Country);
    Empty(c.Remarks);
}

void ResetFiveToneId(FiveToneIdData& id, Integer number) {
    id.ID = number;
    id.Valid = 0;
    id.CodeType = 0;
    id.ToneSet = 0;
    id.ToneCount = 0;
    id.ToneLong = 70;
    Empty(id.Tones);
}

void ResetDtmfCode(DtmfCodeData& code) {
    Empty(code.Code);
    code.Length = 0;
}

}  // namespace

void InitRadioIdData(DataSet& data) {
    for (int i = 0; i < kRadioIds; ++i) {
        // List positions count from 0 but IDs from 1, a pattern that most of the resets below
        // repeat.
        data.RadioIDList[i].ID = static_cast<Integer>(i + 1);
        data.RadioIDList[i].Valid = 0;
    }
    NoteListEdited(data, ListRadioIds);
}

void InitZoneData(DataSet& data) {
    for (int i = 0; i < kZones; ++i) {
        auto& z = data.ZoneList[i];
        z.ID = static_cast<Integer>(i + 1);
        z.Valid = 0;
        z.CHs = 0;
        // Goes with the channel count of 0 above: an empty zone has -1 in every slot, so no slot
        // looks like a reference to the channel at index 0.
        Fill<Integer>(z.CH_Index, -1);
        z.CurWorkCH = 0;
        z.CurWorkCH_Sub = 1;
        // Unlike the texts cleared with Empty, this one gets no leading NUL, so swapping the two
        // calls would change the stored characters.
        z.ZoneName.assign(u"");  // all blanks
    }
    NoteListEdited(data, ListZones);
}

void InitAddressBookData(DataSet& data) {
    for (int i = 0; i < kAddressBook; ++i) {
        auto& a = data.AddressBookList[i];
        a.ID = static_cast<Integer>(i + 1);
        a.Valid = 0;
        Empty(a.CallID);
        a.Num = 0;
        Empty(a.CBName);
    }
}

void InitContactData(DataSet& data) { InitContactData(data, true); }

// Resets the database alone and leaves the talk groups as they are, which lets TakeDueSnapshot
// finish a new data set without touching its talk groups.
void InitContactDatabase(DataSet& data) {
    for (int i = 0; i < kDigitalContacts; ++i) ResetContact(data.DigitalContactList[i], i + 1);
    NoteListEdited(data, ListDigitalContacts);
}

// With database false the digital contacts keep their contents, and their reset can be left to
// InitContactDatabase. The talk groups are reset either way.
void InitContactData(DataSet& data, bool database) {
    for (int i = 0; i < kTalkGroups; ++i) ResetContact(data.TalkGroupList[i], i + 1);
    if (database) {
        for (int i = 0; i < kDigitalContacts; ++i) ResetContact(data.DigitalContactList[i], i + 1);
    }
    // Written after the loop, which would otherwise clear it again: talk group 1 is the one valid
    // contact of a fresh set.
    auto& first = data.TalkGroupList[0];
    first.Valid = 1;
    first.Call_Type = 1;
    SetFixedText(first.Name, "Contact 1");
    SetFixedText(first.City, "Unknown");
    first.Code = 1;
    NoteListEdited(data, ListTalkGroups);
    // Noted whatever the database flag says, so this call does not tell whether the slots were
    // really reset.
    NoteListEdited(data, ListDigitalContacts);
}

void InitSmsData(DataSet& data) {
    // The pointers let one loop serve all four lists, which share the length kSmsEntries. Only ID
    // and Valid are written here.
    for (auto* list : {&data.SmsList1, &data.SmsList2, &data.SmsList3, &data.PrefabSmsList}) {
        for (int i = 0; i < kSmsEntries; ++i) {
            (*list)[i].ID = static_cast<Integer>(i + 1);
            (*list)[i].Valid = 0;
        }
    }
    // SlotIndex counts from 0 while ID counts from 1, so the entry with ID 1 has SlotIndex 0.
    for (int i = 0; i < kSmsEntries; ++i) data.PrefabSmsList[i].SlotIndex = static_cast<Integer>(i);
}

void InitFmData(DataSet& data) {
    for (int i = 0; i < kFmChannels; ++i) {
        auto& f = data.FMChannelList[i];
        f.ID = static_cast<Integer>(i + 1);
        f.Valid = 0;
        f.Scan = 0;
    }
    // These calls must follow the loop, which clears Valid and Scan. The first and the last
    // channel become valid at 88.0, and only the first has Scan set.
    SetFmChannelData(data, 1, 88.0, 1);
    SetFmChannelData(data, kFmChannels, 88.0, 0);
}

// The number counts from 1, so kFmChannels addresses the last entry; a number outside the list is
// ignored. Setting a channel also marks it valid.
void SetFmChannelData(DataSet& data, int number, Double frequency, Integer scan) {
    if (number < 1 || number > kFmChannels) return;
    auto& f = data.FMChannelList[number - 1];
    f.RxFre = frequency;
    f.Scan = scan;
    f.Valid = 1;
}

void InitEmgCode1Data(DataSet& data) {
    for (auto& code : data.EncryptionCodeList) {
        code.Code_N = 0xFFFF;
        code.Code_E = 0xFFFF;
    }
}

void InitEmgCodeData(DataSet& data) {
    for (auto& key : data.AesKeyList) {
        key.KeyKnown = 0;
        key.KeyID = 0;
        SetFixedText(key.Key, "0");
        key.KeyLen = 0;
    }
}

void InitArc4Data(DataSet& data) {
    for (auto& key : data.Arc4KeyList) {
        key.KeyKnown = 0;
        key.KeyID = 0;
        SetFixedText(key.Key, "0");
    }
}

void InitAutoRepFreqData(DataSet& data) {
    data.AutoRepeaterOffsetList.fill(0.0);
}

void InitGpsZoneData(DataSet& data) {
    for (auto& g : data.GpsZoneList) {
        g.GpsEnable = 0;
        g.TargetZone = 0;
        g.LatiDegree = g.LatiMinInt = g.LatiMinMark = g.LatiKind = 0;
        g.LongtiDegree = g.LongtiMinInt = g.LongtiMinMark = g.LongtiKind = 0;
        g.Radius = 0;
    }
}

void InitFiveToneData(DataSet& data) {
    auto& f = data.RadioSettings.FiveTone;
    f.Spare_Byte0 = 0;
    f.UncodeAck = 0;
    f.UncodeToneSet = 0;
    f.UncodeToneCount = 0;
    f.UncodeToneLong = 70;
    f.EncodeDelay = 20;
    f.EndTM = 20;
    f.LockOutTM = 10;
    f.UncodeResetTime = 10;
    f.FirstDelay = 20;
    f.Beep = 0;
    f.ANI_InterChar = 13;
    f.StopTimeCode = 0;
    f.StopTime = 20;
    f.DecodeTime = 2;
    f.FirstDelayAfterStop = 0;
    Empty(f.UncodeTones);
    for (auto& code : f.InfoCode) {
        code.CodeType = 0;
        code.UncodeAck = 0;
        code.ToneCount = 0;
        Empty(code.Tones);
        Empty(code.ToneShow);
    }
    // The loop follows the size of the array itself, so a change of its length needs no change
    // here.
    for (int i = 0; i < static_cast<int>(f.Info.size()); ++i) {
        ResetFiveToneId(f.Info[i], static_cast<Integer>(i + 1));
    }
    // Only Valid is cleared for the start and end entries; ResetFiveToneId is not used on them,
    // and their other fields keep what they held.
    f.InfoStart.Valid = 0;
    f.InfoEnd.Valid = 0;
    f.DefineTS = kDefaultDefineTS;
}

void InitDtmfData(DataSet& data) {
    auto& d = data.RadioSettings.Dtmf;
    // ResetDtmfCode clears the text and sets the length to 0 together, so the two agree for the
    // list and for the four single codes below.
    for (auto& code : d.EncInfo) ResetDtmfCode(code);
    ResetDtmfCode(d.EncStart);
    ResetDtmfCode(d.EncEnd);
    ResetDtmfCode(d.Kill);
    ResetDtmfCode(d.Stun);
    d.InterCode = 14;
    d.GroupCode = 10;
    d.UncodeAck = 0;
    d.TM = 20;
    d.EncodeDelay = 20;
    d.DECTM = 10;
    SetFixedText(d.ID, "000");
    d.Beep = 0;
    d.ENDTM = 20;
    d.LOCKOUTTM = 10;
    d.Speed = 1;
    d.PTTID = 10;
    d.D_Code = 10;
}

void InitTwoToneData(DataSet& data) {
    auto& t = data.RadioSettings.TwoTone;
    t.Decode_FirstTone = 321.7;
    t.Decode_SecondTone = 928.1;
    t.Decode_ACK = 0;
    t.Tone1 = 5;
    t.Tone2 = 5;
    t.LongTone = 10;
    t.Interval = 0;
    t.ResetTime = 10;
    t.Beep = 0;
    t.DecodeType = 0;
    // This list lives inside the radio settings, whereas the decode list below is a table of the
    // data set itself; one call has to reset both.
    for (int i = 0; i < static_cast<int>(t.Inf.size()); ++i) {
        auto& e = t.Inf[i];
        e.ID = static_cast<Integer>(i + 1);
        e.Valid = 0;
        e.FirstTone = 0;
        e.SecondTone = 0;
        Empty(e.ToneShow);
    }
    for (int i = 0; i < kTwoToneDecodes; ++i) {
        auto& e = data.TwoToneDecodeList[i];
        // Counted from 0, unlike the list above: t.Inf[0] gets ID 1, but TwoToneDecodeList[0] gets
        // ID 0.
        e.ID = static_cast<Integer>(i);
        e.Valid = 0;
        e.FirstTone = 0;
        e.SecondTone = 0;
        e.Decode_ACK = 0;
        Empty(e.ToneShow);
    }
}

void InitAlarmData(DataSet& data) {
    auto& a = data.RadioSettings.Alarm;
    a.AnaKind = 0;
    a.ToneType = 0;
    a.Tone_ID = 0;
    a.Time = 20;
    a.Tx_Time = 31;
    a.Rx_Time = 31;
    a.AnaChan = 0;
    a.Set = 0;
    a.Cycle = 0;
    a.DigiKind = 0;
    // Starts at 1, although AnaChan above starts at 0; the two groups of alarm fields otherwise
    // share their defaults of 20, 31 and 31 for the times.
    a.DigiChan = 1;
    a.Digi_Time = 20;
    a.Digi_Tx_Time = 31;
    a.Digi_Rx_Time = 31;
    a.Digi_Set = 0;
    a.Digi_Cycle = 0;
    a.AloneTime = 0;
    a.AloneProTime = 0;
    a.AloneAck = 0;
    a.DigiAlarmRevEn = 0;
    // Cleared field by field instead of through ResetContact, which would also need a slot number
    // and store it as Code; here Code is 0.
    a.AlarmContact.Call_Type = 0;
    Empty(a.AlarmContact.Name);
    Empty(a.AlarmContact.City);
    a.AlarmContact.Code = 0;
    a.AlarmContact.Ring = 0;
    for (auto& text : a.Spare_Text250) Empty(text);
}

void InitOneKeyData(DataSet& data) {
    auto& k = data.RadioSettings.OneKey;
    for (auto& q : k.Q_Call) {
        q.Kind = 0;
        q.Call_ID = 0;
    }
    for (int i = 0; i < static_cast<int>(k.S_Content.size()); ++i) {
        auto& s = k.S_Content[i];
        s.Valid = 0;
        s.ID = static_cast<Integer>(i + 1);
        Empty(s.Content);
    }
    for (int i = 0; i < static_cast<int>(k.OneKeys.size()); ++i) {
        auto& e = k.OneKeys[i];
        e.Kind = 1;
        // Menu types run from 1 to 13 and then repeat: entry 0 gets 1, entry 12 gets 13 and entry
        // 13 gets 1 again.
        e.MenuType = static_cast<Integer>(i % 13 + 1);
        e.CallAttr = 1;
        e.CallList = 0;
        e.CallKind = 0;
        e.Content_ID = 0;
        e.Spare_Int1 = -1;
        e.Spare_Int2 = -1;
    }
}

void InitRxGroupData(DataSet& data) {
    for (int i = 0; i < kRxGroupLists; ++i) {
        auto& g = data.RxGroupLists[i];
        g.ID = static_cast<Integer>(i + 1);
        g.Valid = 0;
        Empty(g.G_Name);
        g.G_Count = 0;
        // Every slot is overwritten, not just those in use, so no contact of the earlier group
        // remains behind a G_Count of 0.
        Fill<Long>(g.ContactID, -1);
    }
    NoteListEdited(data, ListRxGroups);
}

// Resets the scan settings of one list and leaves its name, channels and Valid alone. The index
// counts from 0, unlike the channel number of SetFmChannelData, and one outside the list is
// ignored.
void InitScanListSettings(DataSet& data, int index) {
    if (index < 0 || index >= kScanLists) return;
    auto& s = data.ScanLists[index].ScanSet;
    s.Scn_Mode = 0;
    s.Scn_PriorityCh = 0;
    s.Scn_PriorityCH1 = 0;
    s.Scn_PriorityCH2 = 0;
    s.Scn_RevertCh = 0;
    s.Scn_LookBackTimeA = 20;
    s.Scn_LookBackTimeB = 30;
    s.Scn_DropoutDelay = 31;
    s.Scn_DwellTime = 31;
}

void InitScanListData(DataSet& data) {
    for (int i = 0; i < kScanLists; ++i) {
        auto& s = data.ScanLists[i];
        s.ID = static_cast<Integer>(i + 1);
        s.Valid = 0;
        s.CHs = 0;
        Fill<Integer>(s.CH_Index, -1);
        Empty(s.Name);
        InitScanListSettings(data, i);
    }
    NoteListEdited(data, ListScanLists);
}

namespace {

// A fresh optional settings record with every default; the reserved fields come from `old`.
OptionalSettingsData DefaultOptionalSettings(const OptionalSettingsData& old, const Configuration& cfg) {
    // The braces value-initialise the record, so a field not assigned below does not carry over
    // from the old settings. A field that must survive a reset has to be copied like the reserved
    // ones.
    OptionalSettingsData o{};
    o.Reserve1 = old.Reserve1;
    o.Reserve2 = old.Reserve2;
    o.Reserve3 = old.Reserve3;
    o.Reserve4 = old.Reserve4;
    o.Reserve5 = old.Reserve5;
    o.Reserve6 = old.Reserve6;
    o.Reserve7 = old.Reserve7;
    o.Reserve8 = old.Reserve8;
    o.Reserve9 = old.Reserve9;
    o.Reserve10 = old.Reserve10;

    o.Step = 1;
    o.VOX_Delay = 10;
    // Each of the ten keys starts with the function of its own index, 0 to 9.
    for (int i = 0; i < 10; ++i) o.KeyFunction[i] = static_cast<Integer>(i);
    o.GroupTalkHold = 1;
    o.PersonTalkHold = 1;
    o.PreWave = 5;
    o.Preamble = 5;
    SetFixedText(o.Start_Char, "WELCOME");
    Empty(o.Password_Char);
    o.IdleWait = 5;
    o.MaxVol = 5;
    o.ContactOutSetEn = 1;
    SetFixedText(o.Start_Char2, "ORVANTE");
    o.AprsTxFreq = 445.0;
    o.MeasurePeriod = 5;
    o.BhtMicGain = 3;
    o.BhtSpkGain = 1;
    // Low and high of band part 0, then of part 1, narrowed to Single. Parts of 136-174 and
    // 400-480 give 136, 174, 400, 480. AutoRepFreq in InitOptionalData takes the same limits with
    // the parts swapped.
    o.VfoScanFreq = {static_cast<Single>(cfg.RxFreqLow[0]), static_cast<Single>(cfg.RxFreqHigh[0]),
                     static_cast<Single>(cfg.RxFreqLow[1]), static_cast<Single>(cfg.RxFreqHigh[1])};
    return o;
}

void InitAlertTones(DataSet& data) {
    for (int tone = 0; tone < kAlertTones; ++tone) {
        const Long pitch = tone == 0 ? 1000 : tone == 1 ? 2000 : 3000;
        for (int step = 0; step < kAlertToneSteps; ++step) {
            // The table is flat, with the steps of one tone next to each other: the third step of
            // the second tone is at kAlertToneSteps + 2 and gets 2000.
            auto& s = data.AlertToneList[tone * kAlertToneSteps + step];
            s.Freq = step % 2 == 1 ? 0 : pitch;  // steps 2 and 4 are pauses
            s.Time = 100;
        }
    }
}

// Sets the APRS defaults, then clears the roaming lists and writes one starter channel and one
// starter zone that uses it. The starters come after the clearing loops, which would mark them
// invalid again.
void InitAprsAndRoaming(const Configuration& cfg, DataSet& d) {
    auto& a = d.AprsSettings;
    a.AprsUpDate = 0;
    a.AprsTxFreq = 145.0;
    a.AprsTxDelay = 0;
    a.AprsTxCdt = 0;
    a.AprsCtc = 0;
    a.AprsDcs = 17;
    a.AprsTxSpace = 0;
    a.AprsFixTime = 0;
    a.AprsBeep = 0;
    a.FixPoinsion = 0;
    a.LatiDegree = 23;
    a.LatiMinInt = 0;
    a.LatiMinMark = 0;
    a.LatiKind = 0;
    a.LongtiDegree = 113;
    a.LongtiMinInt = 0;
    a.LongtiMinMark = 0;
    a.LongtiKind = 0;
    SetFixedText(a.DestAdd, "APZQ40");
    a.DestId = 0;
    SetFixedText(a.SourceAdd, "QQ0ZZZ");
    a.SourceId = 0;
    SetFixedText(a.GateAdd, "WIDE1-1,WIDE2-1");
    SetFixedText(a.GpsTable, "/");
    SetFixedText(a.GpsIcon, "[");
    SetFixedText(a.AprsTxText, "APRSCN");
    a.AprsTxPower = 0;
    a.AprsPrewave = 0;
    a.AprsUpKind = 0;
    a.DigiAprsUpDate = 0;
    a.DigiUpNum = 1;
    a.DigiUpId = 1;
    a.DigiUpAttr = 0;
    a.AprsRoamSet = 0;
    a.DigiRepActivation = 0;

    for (auto& filter : a.RxFilter) {
        Empty(filter.CallSign);
        filter.RxAllow = 0;
        filter.Ssid = 16;
    }
    a.AprsLegacy1 = 0;
    a.DigiUpChan.fill(0);
    a.DigiAprsSlot.fill(0);

    // Only Valid is cleared, so the other fields of these channels keep their old contents.
    for (auto& channel : d.RoamingChannelList) channel.Valid = 0;
    a.DigiUpCallType.fill(0);
    a.DigiUpTalkGroup.fill(0);
    a.AnaTxFreq.fill(0.0);

    auto& first = d.RoamingChannelList[0];
    first.Valid = 1;
    // The middle of band part 0, with transmit 0.1 MHz lower: a part of 400-480 gives 440 to
    // receive and 439.9 to transmit.
    first.RX_Freq = (cfg.RxFreqLow[0] + cfg.RxFreqHigh[0]) / 2;
    first.TX_Freq = first.RX_Freq - 0.1;
    first.Slot = 0;
    first.CC = 0;
    SetFixedText(first.WCName, "Roam Channel 1");

    for (int z = 0; z < kRoamingZones; ++z) {
        d.RoamingZoneList[z].Valid = 0;
        d.RoamingZoneList[z].ID = static_cast<Integer>(z + 1);
    }
    auto& zone = d.RoamingZoneList[0];
    zone.Valid = 1;
    SetFixedText(zone.Name, "Roam Zone 1");
    zone.RomaCH_Count = 1;
    // Refers to the starter channel by its list position, counted from 0, and must agree with the
    // count of 1 above.
    zone.RomaCH_Index[0] = 0;
    NoteListEdited(d, ListRoamingChannels);
    NoteListEdited(d, ListRoamingZones);
}

}  // namespace

// Here the data set being reset is part of cfg itself. That works because the other overload reads
// nothing from cfg but the band limits, which lie outside cfg.work.
void InitOptionalData(Configuration& cfg) { InitOptionalData(cfg, cfg.work); }

void InitOptionalData(const Configuration& cfg, DataSet& d) {
    // Built as a separate record while the old one is still intact, because the reserved fields
    // are read from it; the assignment further down then replaces the old record in one step.
    auto working = DefaultOptionalSettings(d.RadioSettings.Optional, cfg);

    // Not rebuilt from a blank record as the optional settings are: a field of ex without a line
    // in this function keeps its old value, so a new field needs its own default here.
    auto& ex = d.OptionalSettingsEx;
    ex.BtHoldTime = 10;
    ex.BtRxDelay = 2;
    ex.BtSleepTime = 1;
    ex.EncryptionType = 1;

    InitAlertTones(d);
    Empty(d.GpsTemplateText);
    d.RadioSettings.Optional = working;

    InitAprsAndRoaming(cfg, d);

    // Band part 1 first, then band part 0.
    ex.AutoRepFreq = {cfg.RxFreqLow[1], cfg.RxFreqHigh[1], cfg.RxFreqLow[0], cfg.RxFreqHigh[0]};
    ex.AutoRepeaterB = ex.BookOwnId = ex.AprsDistanceDis = ex.StartChUse = 0;
    ex.StartZone1 = ex.StartZone2 = ex.StartCurChan1 = ex.StartCurChan2 = 0;
    ex.MenuLowPower = ex.CurRoamZone = 0;
    ex.BsModeCheck = ex.TimeBsCheck = ex.BsCheckTimes = ex.FixRomanStartOp = 0;
    ex.TxDimWait = ex.DiviDisEn = ex.LastHeardChanSet = ex.ChanNameColour = 0;
    ex.OutRepNote = ex.RxDimWait = 0;
    ex.TimeRoamOn = ex.RoamEffectChanDis = ex.FixTimeMute = ex.OutNoteTimes = ex.StartTestGps = 0;
    ex.StartResetEn = 1;
    ex.SteTime = 25;
    ex.ComVersion = 0;

    auto& alias = d.TalkerAliasSettings;
    alias.SctTxTalkAliasEn = 0;
    alias.SctTxTalkAliasKind = 0;
    Empty(alias.ExTxTalkAliasName);

    // InitGpsZoneData sets the same field to 0, so the order of the two calls decides which value
    // stays; 255 remains only if this function runs last.
    for (auto& gps : d.GpsZoneList) gps.TargetZone = 255;
}

}  // namespace k230r
