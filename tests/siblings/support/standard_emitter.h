// A test-only writer of the model-neutral tree: it lists the tree's names for every record field
// on its own, apart from the reader's tables, and writes a data set's values under them. Beside
// each name it knows how the reader is to store the value, so a test can build the data set the
// reader must produce.
#pragma once

#include <charconv>
#include <string>
#include <vector>

#include "core/model/configuration.h"
#include "siblings/standard_tree.h"

namespace k230r::testing {

// Copies unit by unit through the iterator range, so each char becomes one char16_t with no
// decoding. That is correct for ASCII only: a multi-byte UTF-8 sequence would end up as several
// wrong units.
inline std::u16string Widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// Turns a field's value into the text of its node, picking the form at compile time from the
// field's type. Anything that is neither a floating-point nor an integral type must offer view(),
// so an enum or a plain array as a record field does not compile here.
template <class T>
std::u16string ValueText(const T& value) {
    // Float and double share this branch. The value is widened before it is printed, so a float of
    // 0.1 is written as 0.10000000149011612, the digits of the double it converts to, and not as
    // 0.1.
    if constexpr (std::is_floating_point_v<T>) {
        char buffer[64];
        // The shortest text that reads back to the same double (a Single is written as its exact
        // double).
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value)).ptr;
        // to_chars writes no terminating zero, so the length comes from the returned end pointer.
        // It picks the shorter of fixed and scientific form: 439.5 gives "439.5", but 100000.0
        // gives "1e+05". The error code is not looked at because the shortest form of a double
        // fits well within 64 characters.
        return Widen(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    } else if constexpr (std::is_integral_v<T>) {
        // The cast sends every integer width through one overload, so a Byte of 65 is written as
        // "65" and not as the letter A. An unsigned 64-bit value above the signed range would come
        // out negative.
        return Widen(std::to_string(static_cast<long long>(value)));
    } else {
        // The text is not trimmed or cut at a zero unit, so any padding view() includes goes into
        // the node as well.
        return std::u16string(value.view());  // a fixed text, every unit of it
    }
}

// Adds nodes to a StandardTree and hands back the key of each, which callers pass on as the parent
// of the next level. It holds the tree by reference, so the tree must outlive the writer, and a
// copy of the writer adds to the same tree.
class TreeWriter {
public:
    explicit TreeWriter(StandardTree& tree) : t_(tree) {}
    // A top node has an empty relation and parent 0, while Add gives the relation "Child" and a
    // real parent key. The value is optional because many top nodes only group what hangs below
    // them.
    Long Top(std::string_view name, std::u16string_view value = u"") { return t_.Add_Standard_Node(name, value, "", 0); }
    Long Add(Long parent, std::string_view name, std::u16string_view value = u"") {
        return t_.Add_Standard_Node(name, value, "Child", parent);
    }
    // The returned key matters even though the node already has a value: member counts and
    // numbered entries are value nodes that carry children of their own.
    template <class T>
    Long AddValue(Long parent, std::string_view name, const T& value) {
        return Add(parent, name, ValueText(value));
    }
    StandardTree& tree() { return t_; }

private:
    StandardTree& t_;
};

// One field: its node name, how it is written and how the reader stores it.
template <class R>
struct EmitField {
    // The pointer is kept as it is, so it must point to text that lives as long as the table. The
    // string literals in the tables below do.
    const char* name;
    // A plain function pointer, so only a lambda without captures fits. The name is passed in at
    // the call instead of being held by the lambda.
    void (*emit)(TreeWriter&, Long parent, const char* name, const R&);
    // Changes this one field, or this one group of bits, and leaves the rest of `to` alone. A
    // record field that has no row in the table therefore keeps the value the expected record had
    // before.
    void (*copy)(const R& from, R& to);
};

// Adds the nodes in table order, all directly below `parent`. Several tables can be written below
// one parent, as EmitDataSet does for the "Option" section.
template <class R>
void EmitFields(TreeWriter& w, Long parent, const R& record, const std::vector<EmitField<R>>& fields) {
    for (const auto& f : fields) f.emit(w, parent, f.name, record);
}
// The counterpart of EmitFields for the expected record. Both must be run with the same table, or
// the tree and the expectation drift apart.
template <class R>
void CopyFields(const R& from, R& to, const std::vector<EmitField<R>>& fields) {
    for (const auto& f : fields) f.copy(from, to);
}

// One row of a field table. The function that uses it must first declare R as its record type,
// since the macro names R in both lambdas. The node name and the member are given apart because
// they can differ, as in "Call_ID" for Call_ID_Index, and the member may be a path such as
// KeyFunction[0] or AlarmContact.Code.
#define K230R_EMIT(node, ...)                                                                                 \
    EmitField<R> {                                                                                            \
        node, [](TreeWriter& w, Long p, const char* n, const R& r) { w.AddValue(p, n, r.__VA_ARGS__); },     \
            [](const R& from, R& to) { to.__VA_ARGS__ = from.__VA_ARGS__; }                                 \
    }
// One bit field of a flags byte.
#define K230R_EMIT_BITS(node, flags, low, width)                                                             \
    EmitField<R> {                                                                                            \
        node,                                                                                                 \
            [](TreeWriter& w, Long p, const char* n, const R& r) {                                            \
                w.AddValue(p, n, (r.flags >> (low)) & ((1 << (width)) - 1));                                  \
            },                                                                                                \
            [](const R& from, R& to) {                                                                        \
                constexpr int mask = ((1 << (width)) - 1) << (low);                                           \
                to.flags = static_cast<Byte>((to.flags & ~mask) | (from.flags & mask));                       \
            }                                                                                                 \
    }

// ---- Lists ------------------------------------------------------------------------------------------

inline const std::vector<EmitField<ChannelData>>& ChannelNodes() {
    using R = ChannelData;
    // Built on the first call and then kept for the life of the program, as in every table
    // function here. Callers rely on that, because they hold the returned reference beyond the
    // call. DmrMode has no row: the tree does not carry it, and EmitDataSet derives it for the
    // expected record.
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("RX_Fre", RX_Fre), K230R_EMIT("Dup", Dup),
        K230R_EMIT("Offset_Fre", Offset_Fre), K230R_EMIT("Type", Type), K230R_EMIT("Power", Power),
        K230R_EMIT("WN", WN), K230R_EMIT("Invert", Invert), K230R_EMIT("OVIE", OVIE),
        K230R_EMIT("OacsuSet", OacsuSet), K230R_EMIT("TalkAround", TalkAround), K230R_EMIT("Dec_Type", Dec_Type),
        K230R_EMIT("Dec_CTCSS", Dec_CTCSS), K230R_EMIT("Dec_DCS", Dec_DCS), K230R_EMIT("Enc_Type", Enc_Type),
        K230R_EMIT("Enc_CTCSS", Enc_CTCSS), K230R_EMIT("Enc_DCS", Enc_DCS),
        K230R_EMIT("Define_CTCSS", Define_CTCSS), K230R_EMIT("Call_ID", Call_ID_Index),
        K230R_EMIT("Own_ID", Own_ID), K230R_EMIT("Ptt_ID", Ptt_ID), K230R_EMIT("RepLock", RepLock),
        K230R_EMIT("SQLCON", SQLCON), K230R_EMIT("ScanList", ScanList), K230R_EMIT("GroupID", GroupID),
        K230R_EMIT("RPGA", RPGA), K230R_EMIT("RPGRCODE_2T", RPGRCODE_2T), K230R_EMIT("RPGRCODE_5T", RPGRCODE_5T),
        K230R_EMIT("DTMFCode", DTMFCode), K230R_EMIT("CC", CC), K230R_EMIT("Slot", Slot), K230R_EMIT("TDMA", TDMA),
        K230R_EMIT("TRUNK", TRUNK), K230R_EMIT("BS_Mode", BS_Mode), K230R_EMIT("EMG_Key", EMG_Key),
        K230R_EMIT("Alone", Alone), K230R_EMIT("EMG_Kind", EMG_Kind), K230R_EMIT("Name", Name),
        K230R_EMIT("R2ToneDecGroup", R2ToneDecGroup), K230R_EMIT("link_measure", link_measure),
        K230R_EMIT("simplex", simplex), K230R_EMIT("AprsUpKind", AprsUpKind), K230R_EMIT("AprsUpDate", AprsUpDate),
        K230R_EMIT("DigiAprsUpDate", DigiAprsUpDate), K230R_EMIT("DigiAprsUpNum", DigiAprsUpNum),
        K230R_EMIT("Offset_Fre_Ex", Offset_Fre_Ex), K230R_EMIT("CurRoamZone", CurRoamZone),
        K230R_EMIT("Response", Response), K230R_EMIT("roam_forbid", roam_forbid),
    };
    return fields;
}

inline const std::vector<EmitField<RadioIDData>>& RadioIdNodes() {
    using R = RadioIDData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("Code", Code), K230R_EMIT("CC", CC),
        K230R_EMIT("Name", Name),
    };
    return fields;
}

// Holds the plain fields only. The member count CHs and the array CH_Index are nested one level
// deeper, so EmitDataSet writes them through its `members` helper.
inline const std::vector<EmitField<ZoneData>>& ZoneNodes() {
    using R = ZoneData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("CurWorkCH", CurWorkCH),
        K230R_EMIT("CurWorkCH_Sub", CurWorkCH_Sub), K230R_EMIT("ZoneName", ZoneName),
    };
    return fields;
}

// Covers just what sits directly below a "Scan" node. The scan settings, the member channels and
// Zone_Index have a different shape in the tree and are added by EmitDataSet.
inline const std::vector<EmitField<ScanListData>>& ScanListNodes() {
    using R = ScanListData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("Name", Name)};
    return fields;
}

// These rows go below a separate "ScanSet" node inside each scan list, not beside the list's own
// ID and name.
inline const std::vector<EmitField<ScanSettingsData>>& ScanSetNodes() {
    using R = ScanSettingsData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("Scn_Mode", Scn_Mode), K230R_EMIT("Scn_PriorityCh", Scn_PriorityCh),
        K230R_EMIT("Scn_PriorityCH1", Scn_PriorityCH1), K230R_EMIT("Scn_PriorityCH2", Scn_PriorityCH2),
        K230R_EMIT("Scn_RevertCh", Scn_RevertCh), K230R_EMIT("Scn_LookBackTimeA", Scn_LookBackTimeA),
        K230R_EMIT("Scn_LookBackTimeB", Scn_LookBackTimeB), K230R_EMIT("Scn_DropoutDelay", Scn_DropoutDelay),
        K230R_EMIT("Scn_DwellTime", Scn_DwellTime),
    };
    return fields;
}

inline const std::vector<EmitField<AddressBookData>>& AddressBookNodes() {
    using R = AddressBookData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("CallID", CallID), K230R_EMIT("Num", Num),
        K230R_EMIT("CBName", CBName),
    };
    return fields;
}

// Serves two lists, "Contacts" and "RX_Contacts", so a row added or changed here affects both.
inline const std::vector<EmitField<ContactData>>& ContactNodes() {
    using R = ContactData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("Call_Type", Call_Type),
        K230R_EMIT("Name", Name), K230R_EMIT("City", City), K230R_EMIT("Code", Code), K230R_EMIT("Ring", Ring),
        K230R_EMIT("CallSign", CallSign), K230R_EMIT("Prov", Prov), K230R_EMIT("Country", Country),
        K230R_EMIT("Remarks", Remarks), K230R_EMIT("MyFriend", MyFriend),
    };
    return fields;
}

inline const std::vector<EmitField<SmsData>>& PrefabSmsNodes() {
    using R = SmsData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("Context", Context)};
    return fields;
}

inline const std::vector<EmitField<FMChannelData>>& FmChannelNodes() {
    using R = FMChannelData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("Scan", Scan), K230R_EMIT("RxFre", RxFre)};
    return fields;
}

// The member contacts are left out because EmitDataSet writes them below a "G_Count" node.
inline const std::vector<EmitField<RxGroupListData>>& RxGroupListNodes() {
    using R = RxGroupListData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("G_Name", G_Name)};
    return fields;
}

inline const std::vector<EmitField<TwoToneDecodeData>>& TwoToneDecodeNodes() {
    using R = TwoToneDecodeData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("FirstTone", FirstTone),
        K230R_EMIT("SecondTone", SecondTone), K230R_EMIT("Decode_ACK", Decode_ACK),
        K230R_EMIT("ToneShow", ToneShow),
    };
    return fields;
}

// These rows have neither an ID nor a used flag. The list position is known only from the number
// in the "EMG_Code" node's value.
inline const std::vector<EmitField<EncryptionCodeData>>& EncryptionCodeNodes() {
    using R = EncryptionCodeData;
    static const std::vector<EmitField<R>> fields = {K230R_EMIT("Code_N", Code_N), K230R_EMIT("Code_E", Code_E)};
    return fields;
}

// Valid is an ordinary row here. EmitDataSet does not clear this list first, so a record's flag in
// the expected data changes only if the record is picked.
inline const std::vector<EmitField<RoamingChannelData>>& RoamChannelNodes() {
    using R = RoamingChannelData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("Valid", Valid), K230R_EMIT("RX_Freq", RX_Freq), K230R_EMIT("TX_Freq", TX_Freq),
        K230R_EMIT("CC", CC), K230R_EMIT("Slot", Slot), K230R_EMIT("WCName", WCName),
    };
    return fields;
}

inline const std::vector<EmitField<RoamingZoneData>>& RoamZoneNodes() {
    using R = RoamingZoneData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("Name", Name)};
    return fields;
}

// ---- Settings ---------------------------------------------------------------------------------------

inline const std::vector<EmitField<FiveToneSettingsData>>& FiveToneNodes() {
    using R = FiveToneSettingsData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("UncodeAck", UncodeAck), K230R_EMIT("UncodeToneSet", UncodeToneSet),
        K230R_EMIT("UncodeToneCount", UncodeToneCount), K230R_EMIT("UncodeToneLong", UncodeToneLong),
        K230R_EMIT("EncodeDelay", EncodeDelay), K230R_EMIT("EndTM", EndTM), K230R_EMIT("LockOutTM", LockOutTM),
        K230R_EMIT("UncodeResetTime", UncodeResetTime), K230R_EMIT("FirstDelay", FirstDelay),
        K230R_EMIT("Beep", Beep), K230R_EMIT("ANI_InterChar", ANI_InterChar),
        K230R_EMIT("StopTimeCode", StopTimeCode), K230R_EMIT("StopTime", StopTime),
        K230R_EMIT("DecodeTime", DecodeTime), K230R_EMIT("FirstDelayAfterStop", FirstDelayAfterStop),
        K230R_EMIT("UncodeTones", UncodeTones),
    };
    return fields;
}

// Used for the 16 InfoCode entries. The entry's number is not a row because it is the value of the
// "InfoCode" node itself.
inline const std::vector<EmitField<FiveToneInfoCodeData>>& FiveToneDecodeNodes() {
    using R = FiveToneInfoCodeData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("CodeType", CodeType), K230R_EMIT("UncodeAck", UncodeAck), K230R_EMIT("ToneCount", ToneCount),
        K230R_EMIT("Tones", Tones), K230R_EMIT("ToneShow", ToneShow),
    };
    return fields;
}

// Shared by the start code, the end code and the 100 Info entries, which are all the same record
// type.
inline const std::vector<EmitField<FiveToneIdData>>& FiveToneEncodeNodes() {
    using R = FiveToneIdData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("CodeType", CodeType),
        K230R_EMIT("ToneSet", ToneSet), K230R_EMIT("ToneCount", ToneCount), K230R_EMIT("ToneLong", ToneLong),
        K230R_EMIT("Tones", Tones), K230R_EMIT("ToneShow", ToneShow),
    };
    return fields;
}

inline const std::vector<EmitField<DtmfSettingsData>>& DtmfNodes() {
    using R = DtmfSettingsData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("InterCode", InterCode), K230R_EMIT("GroupCode", GroupCode), K230R_EMIT("UncodeAck", UncodeAck),
        K230R_EMIT("TM", TM), K230R_EMIT("EncodeDelay", EncodeDelay), K230R_EMIT("DECTM", DECTM),
        K230R_EMIT("ID", ID), K230R_EMIT("Beep", Beep), K230R_EMIT("ENDTM", ENDTM),
        K230R_EMIT("LOCKOUTTM", LOCKOUTTM), K230R_EMIT("Speed", Speed), K230R_EMIT("PTTID", PTTID),
        K230R_EMIT("D_Code", D_Code),
    };
    return fields;
}

// Shared by the 16 EncInfo entries and by the start, end, kill and stun codes. Code is written at
// its full fixed length whatever Length says, so the two are checked independently.
inline const std::vector<EmitField<DtmfCodeData>>& DtmfCodeNodes() {
    using R = DtmfCodeData;
    static const std::vector<EmitField<R>> fields = {K230R_EMIT("Code", Code), K230R_EMIT("Length", Length)};
    return fields;
}

inline const std::vector<EmitField<TwoToneSettingsData>>& TwoToneNodes() {
    using R = TwoToneSettingsData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("Decode_FirstTone", Decode_FirstTone), K230R_EMIT("Decode_SecondTone", Decode_SecondTone),
        K230R_EMIT("Decode_ACK", Decode_ACK), K230R_EMIT("Tone1", Tone1), K230R_EMIT("Tone2", Tone2),
        K230R_EMIT("LongTone", LongTone), K230R_EMIT("Interval", Interval), K230R_EMIT("ResetTime", ResetTime),
        K230R_EMIT("Beep", Beep), K230R_EMIT("DecodeType", DecodeType),
    };
    return fields;
}

// Used for the 24 Inf entries below the "2Tone" section. The decode entries are a different record
// and have a top list of their own.
inline const std::vector<EmitField<TwoToneEncodeData>>& TwoToneEncodeNodes() {
    using R = TwoToneEncodeData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("ID", ID), K230R_EMIT("Valid", Valid), K230R_EMIT("FirstTone", FirstTone),
        K230R_EMIT("SecondTone", SecondTone), K230R_EMIT("ToneShow", ToneShow),
    };
    return fields;
}

// KeyFunction is spread over ten names: elements 0 to 4 are the _S names in the order PF1, PF2,
// PF3, P1, P2, and 5 to 9 are the _L names in the same order. The flag bytes are split into bit
// fields. With DisplayFlags 0xA3, "KeyVoiceSet" (low 4, width 4) is written as 10, and copying it
// over 0x05 gives 0xA5. Bits 2 and 3 of DisplayFlags have no row, so they keep their earlier value
// in the expected record.
inline const std::vector<EmitField<OptionalSettingsData>>& OptionNodes() {
    using R = OptionalSettingsData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("Beep", Beep), K230R_EMIT("DSP", DSP), K230R_EMIT("KeyLock", KeyLock),
        K230R_EMIT("AutoPowerOff", AutoPowerOff), K230R_EMIT("TOT", TOT), K230R_EMIT("Language", Language),
        K230R_EMIT("StartDspSet", StartDspSet), K230R_EMIT("Password", Password), K230R_EMIT("Step", Step),
        K230R_EMIT("SQL1", SQL1), K230R_EMIT("SQL2", SQL2), K230R_EMIT("PowerSave", PowerSave),
        K230R_EMIT("VOX", VOX), K230R_EMIT("VOX_Delay", VOX_Delay), K230R_EMIT("ScanType", ScanType),
        K230R_EMIT("MicLevel", MicLevel), K230R_EMIT("PF1_S", KeyFunction[0]), K230R_EMIT("PF2_S", KeyFunction[1]),
        K230R_EMIT("PF3_S", KeyFunction[2]), K230R_EMIT("P1_S", KeyFunction[3]), K230R_EMIT("P2_S", KeyFunction[4]),
        K230R_EMIT("PF1_L", KeyFunction[5]), K230R_EMIT("PF2_L", KeyFunction[6]),
        K230R_EMIT("PF3_L", KeyFunction[7]), K230R_EMIT("P1_L", KeyFunction[8]), K230R_EMIT("P2_L", KeyFunction[9]),
        K230R_EMIT("RMV1", RMV1), K230R_EMIT("RMV2", RMV2), K230R_EMIT("STE_Type", STE_Type),
        K230R_EMIT("STE_Freq", STE_Freq), K230R_EMIT("GroupTalkHold", GroupTalkHold),
        K230R_EMIT("PersonTalkHold", PersonTalkHold), K230R_EMIT("PreWave", PreWave),
        K230R_EMIT("Preamble", Preamble), K230R_EMIT("Work_FMCH", Work_FMCH), K230R_EMIT("FM_VFO", FM_VFO),
        K230R_EMIT("Work_Zone1", Work_Zone1), K230R_EMIT("Work_Zone2", Work_Zone2), K230R_EMIT("FM_En", FM_En),
        K230R_EMIT("Record_En", Record_En), K230R_EMIT("FailAlarm", FailAlarm), K230R_EMIT("MonType", MonType),
        K230R_EMIT("Lightness", Lightness), K230R_EMIT("AutoBKLightTime", AutoBKLightTime), K230R_EMIT("Gps", Gps),
        K230R_EMIT("MsgRing", MsgRing), K230R_EMIT("FreqDis", FreqDis), K230R_EMIT("FmMon", FmMon),
        K230R_EMIT("MainState", MainState), K230R_EMIT("SubMode", SubMode), K230R_EMIT("TBST", TBST),
        K230R_EMIT("CallRing", CallRing), K230R_EMIT("TmZone", TmZone), K230R_EMIT("TalkTips", TalkTips),
        K230R_EMIT("OverVoice", OverVoice), K230R_EMIT("VoxHeadset", VoxHeadset),
        K230R_EMIT("Start_Char", Start_Char), K230R_EMIT("Password_Char", Password_Char),
        K230R_EMIT("Voice_Note", Voice_Note), K230R_EMIT("SqOnVoice", SqOnVoice), K230R_EMIT("IdleWait", IdleWait),
        K230R_EMIT("MissCallFilter", MissCallFilter), K230R_EMIT("Boot_Sound", Boot_Sound),
        K230R_EMIT("TalkOverPoint", TalkOverPoint), K230R_EMIT("MaxVol", MaxVol),
        K230R_EMIT("DigiStunKillEn", DigiStunKillEn), K230R_EMIT("RemoteMoniEn", RemoteMoniEn),
        K230R_EMIT("GpsReplyEn", GpsReplyEn), K230R_EMIT("ContactOutSetEn", ContactOutSetEn),
        K230R_EMIT("Start_Char2", Start_Char2), K230R_EMIT("PfLongTime", PfLongTime),
        K230R_EMIT("VolNoteEn", VolNoteEn), K230R_EMIT("AutoRepeater", AutoRepeater),
        K230R_EMIT("DigiMoni", DigiMoni), K230R_EMIT("AprsUpDate", AprsUpDate), K230R_EMIT("AprsTxFreq", AprsTxFreq),
        K230R_EMIT("ManDownWait", ManDownWait), K230R_EMIT("AnaHoldTime", AnaHoldTime),
        K230R_EMIT("DateDisKind", DateDisKind), K230R_EMIT("VfoScanFreq0", VfoScanFreq[0]),
        K230R_EMIT("VfoScanFreq1", VfoScanFreq[1]), K230R_EMIT("VfoScanFreq2", VfoScanFreq[2]),
        K230R_EMIT("VfoScanFreq3", VfoScanFreq[3]), K230R_EMIT("UhfAutoRep", UhfAutoRep),
        K230R_EMIT("VhfAutoRep", VhfAutoRep), K230R_EMIT("CurTalkPathHold", CurTalkPathHold),
        K230R_EMIT("PriZoneA", PriZoneA), K230R_EMIT("PriZoneB", PriZoneB),
        K230R_EMIT("EnSoundEffect", EnSoundEffect), K230R_EMIT("MsgOacsuSet", MsgOacsuSet),
        K230R_EMIT("DigiMoniCc", DigiMoniCc), K230R_EMIT("DigiMoniId", DigiMoniId),
        K230R_EMIT("DigiMoniSlot", DigiMoniSlot), K230R_EMIT("LastCallDis", LastCallDis),
        K230R_EMIT("EarMaxVol", EarMaxVol), K230R_EMIT("GpsTextUsed", GpsTextUsed),
        K230R_EMIT("RecordDelay", RecordDelay), K230R_EMIT("CallModeDisKind", CallModeDisKind),
        K230R_EMIT("BlueToothOn", BlueToothOn), K230R_EMIT("MicInBlueTooth", MicInBlueTooth),
        K230R_EMIT("SpkInBlueTooth", SpkInBlueTooth), K230R_EMIT("WtRecordNote", WtRecordNote),
        K230R_EMIT("MeasurePeriod", MeasurePeriod), K230R_EMIT("BhtMicGain", BhtMicGain),
        K230R_EMIT("BhtSpkGain", BhtSpkGain), K230R_EMIT("ChanNumDisKind", ChanNumDisKind),
        K230R_EMIT("MenuDisWorkContact", MenuDisWorkContact), K230R_EMIT("WanderPerod", WanderPerod),
        K230R_EMIT_BITS("ForcedLock", LockFlags, 0, 1), K230R_EMIT_BITS("CallSignRedDis", LockFlags, 1, 1),
        K230R_EMIT_BITS("DisUnitSet", LockFlags, 2, 1), K230R_EMIT_BITS("Knob_Lock", LockFlags, 3, 1),
        K230R_EMIT_BITS("Keyboard_Lock", LockFlags, 4, 1), K230R_EMIT_BITS("SideKey_Lock", LockFlags, 5, 1),
        K230R_EMIT_BITS("WorkCharDisColour", LockFlags, 6, 1), K230R_EMIT_BITS("WorkBackPic", LockFlags, 7, 1),
        K230R_EMIT("WanderEffectWait", WanderEffectWait), K230R_EMIT_BITS("TxLastCallDis", DisplayFlags, 0, 1),
        K230R_EMIT_BITS("SmsFormat", DisplayFlags, 1, 1), K230R_EMIT_BITS("KeyVoiceSet", DisplayFlags, 4, 4),
    };
    return fields;
}

// Written below the same "Option" node as OptionNodes, although the values live in another record.
// The four AutoRepFreq values also appear a second time, in a top node that EmitDataSet adds at
// its end.
inline const std::vector<EmitField<OptionalSettingsExData>>& OptionExNodes() {
    using R = OptionalSettingsExData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("AutoRepFreq0", AutoRepFreq[0]), K230R_EMIT("AutoRepFreq1", AutoRepFreq[1]),
        K230R_EMIT("AutoRepFreq2", AutoRepFreq[2]), K230R_EMIT("AutoRepFreq3", AutoRepFreq[3]),
        K230R_EMIT("AutoRepeaterB", AutoRepeaterB), K230R_EMIT("BookOwnId", BookOwnId),
        K230R_EMIT("AprsDistanceDis", AprsDistanceDis), K230R_EMIT("StartChUse", StartChUse),
        K230R_EMIT("StartZone1", StartZone1), K230R_EMIT("StartZone2", StartZone2),
        K230R_EMIT("StartCurChan1", StartCurChan1), K230R_EMIT("StartCurChan2", StartCurChan2),
        K230R_EMIT("MenuLowPower", MenuLowPower), K230R_EMIT("BsModeCheck", BsModeCheck),
        K230R_EMIT("TimeBsCheck", TimeBsCheck), K230R_EMIT("BsCheckTimes", BsCheckTimes),
        K230R_EMIT("FixRomanStartOp", FixRomanStartOp), K230R_EMIT("TxDimWait", TxDimWait),
        K230R_EMIT("DiviDisEn", DiviDisEn), K230R_EMIT("LastHeardChanSet", LastHeardChanSet),
        K230R_EMIT("ChanNameColour", ChanNameColour), K230R_EMIT("OutRepNote", OutRepNote),
        K230R_EMIT("RxDimWait", RxDimWait), K230R_EMIT("TimeRoamOn", TimeRoamOn),
        K230R_EMIT("CurRoamZone", CurRoamZone), K230R_EMIT("RoamEffectChanDis", RoamEffectChanDis),
        K230R_EMIT("FixTimeMute", FixTimeMute), K230R_EMIT("ComVersion", ComVersion),
        K230R_EMIT("OutNoteTimes", OutNoteTimes), K230R_EMIT("StartTestGps", StartTestGps),
        K230R_EMIT("StartResetEn", StartResetEn),
    };
    return fields;
}

// A third record whose rows end up below the "Option" node, next to those of OptionNodes and
// OptionExNodes.
inline const std::vector<EmitField<TalkerAliasSettingsData>>& TalkerAliasNodes() {
    using R = TalkerAliasSettingsData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("SctTxTalkAliasEn", SctTxTalkAliasEn), K230R_EMIT("SctTxTalkAliasKind", SctTxTalkAliasKind),
        K230R_EMIT("ExTxTalkAliasName", ExTxTalkAliasName), K230R_EMIT("SctRxTalkAliasDis", SctRxTalkAliasDis),
        K230R_EMIT("SctTalkAliasForm", SctTalkAliasForm),
    };
    return fields;
}

// The last two rows reach into the nested AlarmContact and take only its call type and code. Its
// other fields are neither written nor copied.
inline const std::vector<EmitField<AlarmSettingsData>>& AlertNodes() {
    using R = AlarmSettingsData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("AnaKind", AnaKind), K230R_EMIT("ToneType", ToneType), K230R_EMIT("Tone_ID", Tone_ID),
        K230R_EMIT("Time", Time), K230R_EMIT("Tx_Time", Tx_Time), K230R_EMIT("Rx_Time", Rx_Time),
        K230R_EMIT("AnaChan", AnaChan), K230R_EMIT("Set", Set), K230R_EMIT("Cycle", Cycle),
        K230R_EMIT("DigiKind", DigiKind), K230R_EMIT("DigiChan", DigiChan), K230R_EMIT("Digi_Time", Digi_Time),
        K230R_EMIT("Digi_Tx_Time", Digi_Tx_Time), K230R_EMIT("Digi_Rx_Time", Digi_Rx_Time),
        K230R_EMIT("Digi_Set", Digi_Set), K230R_EMIT("Digi_Cycle", Digi_Cycle), K230R_EMIT("AloneTime", AloneTime),
        K230R_EMIT("AloneProTime", AloneProTime), K230R_EMIT("AloneAck", AloneAck),
        K230R_EMIT("DigiAlarmRevEn", DigiAlarmRevEn), K230R_EMIT("CallType", AlarmContact.Call_Type),
        K230R_EMIT("CallCode", AlarmContact.Code),
    };
    return fields;
}

inline const std::vector<EmitField<QuickCallData>>& QuickCallNodes() {
    using R = QuickCallData;
    static const std::vector<EmitField<R>> fields = {K230R_EMIT("Kind", Kind), K230R_EMIT("Call_ID", Call_ID)};
    return fields;
}

inline const std::vector<EmitField<StateInfoData>>& OneTouchTextNodes() {
    using R = StateInfoData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("Valid", Valid), K230R_EMIT("ID", ID), K230R_EMIT("Content", Content)};
    return fields;
}

inline const std::vector<EmitField<OneKeyEntryData>>& OneTouchNodes() {
    using R = OneKeyEntryData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("Kind", Kind), K230R_EMIT("MenuType", MenuType), K230R_EMIT("CallAttr", CallAttr),
        K230R_EMIT("CallList", CallList), K230R_EMIT("CallKind", CallKind), K230R_EMIT("Content_ID", Content_ID),
    };
    return fields;
}

// The tree has no arrays, so each element of DigiUpChan and DigiAprsSlot needs a row with its
// index in the name. "AprsUpDate" and "AprsTxFreq" are also names in the "Option" section; the two
// places are fed from different records.
inline const std::vector<EmitField<AprsSettingsData>>& AprsNodes() {
    using R = AprsSettingsData;
    static const std::vector<EmitField<R>> fields = {
        K230R_EMIT("AprsUpDate", AprsUpDate), K230R_EMIT("AprsTxFreq", AprsTxFreq),
        K230R_EMIT("AprsTxDelay", AprsTxDelay), K230R_EMIT("AprsTxCdt", AprsTxCdt), K230R_EMIT("AprsCtc", AprsCtc),
        K230R_EMIT("AprsDcs", AprsDcs), K230R_EMIT("AprsTxSpace", AprsTxSpace),
        K230R_EMIT("AprsFixTime", AprsFixTime), K230R_EMIT("AprsBeep", AprsBeep),
        K230R_EMIT("FixPoinsion", FixPoinsion), K230R_EMIT("LatiDegree", LatiDegree),
        K230R_EMIT("LatiMinInt", LatiMinInt), K230R_EMIT("LatiMinMark", LatiMinMark),
        K230R_EMIT("LatiKind", LatiKind), K230R_EMIT("LongtiDegree", LongtiDegree),
        K230R_EMIT("LongtiMinInt", LongtiMinInt), K230R_EMIT("LongtiMinMark", LongtiMinMark),
        K230R_EMIT("LongtiKind", LongtiKind), K230R_EMIT("DestAdd", DestAdd), K230R_EMIT("DestId", DestId),
        K230R_EMIT("SourceAdd", SourceAdd), K230R_EMIT("SourceId", SourceId), K230R_EMIT("GateAdd", GateAdd),
        K230R_EMIT("GpsTable", GpsTable), K230R_EMIT("GpsIcon", GpsIcon), K230R_EMIT("AprsTxText", AprsTxText),
        K230R_EMIT("AprsTxPower", AprsTxPower), K230R_EMIT("AprsPrewave", AprsPrewave),
        K230R_EMIT("AprsUpKind", AprsUpKind), K230R_EMIT("DigiAprsUpDate", DigiAprsUpDate),
        K230R_EMIT("DigiUpNum", DigiUpNum), K230R_EMIT("DigiUpChan0", DigiUpChan[0]),
        K230R_EMIT("DigiUpChan1", DigiUpChan[1]), K230R_EMIT("DigiUpChan2", DigiUpChan[2]),
        K230R_EMIT("DigiUpChan3", DigiUpChan[3]), K230R_EMIT("DigiUpChan4", DigiUpChan[4]),
        K230R_EMIT("DigiUpChan5", DigiUpChan[5]), K230R_EMIT("DigiUpChan6", DigiUpChan[6]),
        K230R_EMIT("DigiUpChan7", DigiUpChan[7]), K230R_EMIT("DigiUpId", DigiUpId),
        K230R_EMIT("DigiUpAttr", DigiUpAttr), K230R_EMIT("AprsRoamSet", AprsRoamSet),
        K230R_EMIT("DigiAprsSlot0", DigiAprsSlot[0]), K230R_EMIT("DigiAprsSlot1", DigiAprsSlot[1]),
        K230R_EMIT("DigiAprsSlot2", DigiAprsSlot[2]), K230R_EMIT("DigiAprsSlot3", DigiAprsSlot[3]),
        K230R_EMIT("DigiAprsSlot4", DigiAprsSlot[4]), K230R_EMIT("DigiAprsSlot5", DigiAprsSlot[5]),
        K230R_EMIT("DigiAprsSlot6", DigiAprsSlot[6]), K230R_EMIT("DigiAprsSlot7", DigiAprsSlot[7]),
    };
    return fields;
}

inline const std::vector<EmitField<AlertToneData>>& ToneStepNodes() {
    using R = AlertToneData;
    static const std::vector<EmitField<R>> fields = {K230R_EMIT("Freq", Freq), K230R_EMIT("Time", Time)};
    return fields;
}

#undef K230R_EMIT
#undef K230R_EMIT_BITS

}  // namespace k230r::testing

namespace k230r::testing {

// Writes a whole data set as a converter would, for the records `pick` chooses (by table name and
// index), and lays what the reader is to store over `expected`: the cleared lists lose their used
// flags first, named channels take the DMR mode of their pair. Member counts must lie within
// their arrays; the members written are the first `count`.
template <class Pick>
void EmitDataSet(const DataSet& from, std::u16string_view bandText, TreeWriter& w, DataSet& to, Pick pick) {
    // Handles one table: a top node, then one item node for each picked record, with `emitItem`
    // writing the fields and updating the expected record together. The loop runs over the source
    // table's size, so `toTable` must be at least as long. `top` serves both as the node name and
    // as the table name given to `pick`.
    const auto list = [&](const char* top, const char* item, auto& toTable, const auto& fromTable, bool cleared,
                          auto emitItem) {
        const Long node = w.Top(top);
        // Tested at compile time for each table type. Records without a Valid member skip the
        // clearing instead of failing to compile, which works because `toTable` is a template
        // parameter of this lambda.
        if constexpr (requires { toTable[0].Valid; }) {
            // Clearing has to come before the loop, since a picked record gets its flag back from
            // the source there. If only record 2 is picked, all flags go to 0 and then record 2
            // takes the source's flag; the others keep their remaining old fields. `to` must not
            // be the same data set as `from`, or the source flags would be lost before they are
            // read.
            if (cleared) {
                for (auto& r : toTable) r.Valid = 0;
            }
        }
        for (std::size_t i = 0; i < fromTable.size(); ++i) {
            if (!pick(top, i)) continue;
            // The value is the record's index in the table, not a running count. With records 0
            // and 5 picked, the item nodes hold "0" and "5", which tells the reader where each one
            // belongs.
            const Long itemNode = w.AddValue(node, item, static_cast<long long>(i));
            emitItem(itemNode, fromTable[i], toTable[i]);
        }
    };
    // Makes the `emitItem` for records that are just a flat table of fields. The lambda it returns
    // is used after this call has ended and holds `fields` by reference, so only the static tables
    // may be passed; a temporary vector would leave it dangling.
    const auto plain = [&](const auto& fields) {
        return [&fields, &w](Long node, const auto& f, auto& t) {
            EmitFields(w, node, f, fields);
            CopyFields(f, t, fields);
        };
    };
    // Writes a member list as a count node with the members as its children. With a count of 2 and
    // members 7 and 9, the node holds "2" and has two children, "7" and "9".
    const auto members = [&](Long item, const char* countName, const char* memberName, Integer count,
                             const auto& fromMembers, auto& toMembers, Integer& toCount) {
        const Long countNode = w.AddValue(item, countName, count);
        // Runs before the copy so that the slots from `count` on are -1 in the expected record,
        // whatever the source array holds there or the expected one held before.
        toMembers.fill(-1);
        for (int k = 0; k < count; ++k) {
            w.AddValue(countNode, memberName, fromMembers[k]);
            toMembers[k] = fromMembers[k];
        }
        toCount = count;
        // Handed back for the scan lists, which hang further nodes below the same count node.
        return countNode;
    };

    // These three nodes have no counterpart in the expected data set. The model and version are
    // fixed texts, and the band text comes from the caller.
    w.Top("Model", u"SIBLING");
    w.Top("Version", u"V9999");
    w.Top("Band", bandText);

    list("Channel", "CH", to.ChannelList, from.ChannelList, true, [&](Long n, const auto& f, auto& t) {
        plain(ChannelNodes())(n, f, t);
        // Must follow the copy, because it reads simplex and TDMA from the expected record. Done
        // earlier, it would use the pair that was there before.
        t.DmrMode = DmrModeFromPair(t.simplex, t.TDMA);
    });
    list("Person", "PC", to.RadioIDList, from.RadioIDList, true, plain(RadioIdNodes()));
    // The plain fields come first, then the "CHs" node with the member channels, all below the
    // same "Zone" node.
    list("Zones", "Zone", to.ZoneList, from.ZoneList, true, [&](Long n, const ZoneData& f, ZoneData& t) {
        EmitFields(w, n, f, ZoneNodes());
        CopyFields(f, t, ZoneNodes());
        members(n, "CHs", "CH_Index", f.CHs, f.CH_Index, t.CH_Index, t.CHs);
    });
    // A scan list has three parts below its item node: its own fields, a "ScanSet" node with the
    // settings, and a "CHs" node that holds both the channel members and the zone indexes.
    list("Scans", "Scan", to.ScanLists, from.ScanLists, true, [&](Long n, const ScanListData& f, ScanListData& t) {
        EmitFields(w, n, f, ScanListNodes());
        CopyFields(f, t, ScanListNodes());
        const Long set = w.Add(n, "ScanSet");
        EmitFields(w, set, f.ScanSet, ScanSetNodes());
        CopyFields(f.ScanSet, t.ScanSet, ScanSetNodes());
        const Long count = members(n, "CHs", "CH_Index", f.CHs, f.CH_Index, t.CH_Index, t.CHs);
        // Every element of Zone_Index is written, not just the first CHs of them, and they share a
        // parent with the "CH_Index" nodes. Only the node name tells the two kinds apart.
        for (Integer z : f.Zone_Index) w.AddValue(count, "Zone_Index", z);
        // Copied whole to match the loop above, with no reset to -1 as there is for the channel
        // members.
        t.Zone_Index = f.Zone_Index;
    });
    list("CBs", "CB", to.AddressBookList, from.AddressBookList, true, plain(AddressBookNodes()));
    list("Contacts", "Contact", to.TalkGroupList, from.TalkGroupList, true, plain(ContactNodes()));
    list("RX_Contacts", "RX_Contact", to.DigitalContactList, from.DigitalContactList, true, plain(ContactNodes()));
    list("PreSMSs", "PreSMS", to.PrefabSmsList, from.PrefabSmsList, true, plain(PrefabSmsNodes()));
    list("FMDadas", "FM", to.FMChannelList, from.FMChannelList, true, plain(FmChannelNodes()));
    // Same shape as a zone, with "G_Count" as the count node and "ContactID" as the member name.
    list("GCall_List", "GCall", to.RxGroupLists, from.RxGroupLists, true,
         [&](Long n, const RxGroupListData& f, RxGroupListData& t) {
             EmitFields(w, n, f, RxGroupListNodes());
             CopyFields(f, t, RxGroupListNodes());
             members(n, "G_Count", "ContactID", f.G_Count, f.ContactID, t.ContactID, t.G_Count);
         });
    list("Tone2_Decodes", "Tone2_Decode", to.TwoToneDecodeList, from.TwoToneDecodeList, true,
         plain(TwoToneDecodeNodes()));
    // Passes false, so a record that is not picked stays in the expected data exactly as it was.
    // The two roaming lists below do the same, and their unpicked records keep their used flags.
    list("EMG_Codes", "EMG_Code", to.EncryptionCodeList, from.EncryptionCodeList, false,
         plain(EncryptionCodeNodes()));
    list("Wander_CHs", "Wander_CH", to.RoamingChannelList, from.RoamingChannelList, false, plain(RoamChannelNodes()));
    list("RomaZones", "RomaZone", to.RoamingZoneList, from.RoamingZoneList, false,
         [&](Long n, const RoamingZoneData& f, RoamingZoneData& t) {
             EmitFields(w, n, f, RoamZoneNodes());
             CopyFields(f, t, RoamZoneNodes());
             members(n, "RomaCH_Count", "RomaCH_Index", f.RomaCH_Count, f.RomaCH_Index, t.RomaCH_Index,
                     t.RomaCH_Count);
         });
    {
        // These entries are single values and not records, so `list` does not fit. The index is
        // the name of the node and the frequency is its value, where the lists above put the index
        // in the value.
        const Long node = w.Top("AutoRepFreqs");
        for (std::size_t i = 0; i < from.AutoRepeaterOffsetList.size(); ++i) {
            if (!pick("AutoRepFreqs", i)) continue;
            w.AddValue(node, std::to_string(i), from.AutoRepeaterOffsetList[i]);
            // An offset that is not picked gets no node and keeps its earlier value in the
            // expected data.
            to.AutoRepeaterOffsetList[i] = from.AutoRepeaterOffsetList[i];
        }
    }

    // Settings sections.
    const auto& fs = from.RadioSettings;
    // From here on `pick` is no longer asked: the settings are written and copied in full on every
    // call, however few records were chosen above.
    auto& ts = to.RadioSettings;
    // Writes one settings record below a top node of its own and returns that node, so numbered
    // entries can be added beneath it.
    const auto section = [&](const char* name, const auto& f, auto& t, const auto& fields) {
        const Long node = w.Top(name);
        EmitFields(w, node, f, fields);
        CopyFields(f, t, fields);
        return node;
    };
    // Writes one nested record below a section, with its number as the node's value. The caller
    // chooses the number because the sections count differently: the 5-tone and 2-tone entries
    // start at 1, while the DTMF, one-key and tone step entries start at 0.
    const auto entry = [&](Long parent, const char* name, long long number, const auto& f, auto& t,
                           const auto& fields) {
        const Long node = w.AddValue(parent, name, number);
        EmitFields(w, node, f, fields);
        CopyFields(f, t, fields);
    };

    const Long five = section("5Tone", fs.FiveTone, ts.FiveTone, FiveToneNodes());
    // Array element 0 is written as number 1 and element 15 as number 16. The loop bounds in this
    // part are fixed numbers, so the arrays must hold at least that many elements, and any beyond
    // that would be neither written nor expected.
    for (int i = 0; i < 16; ++i) {
        entry(five, "InfoCode", i + 1, fs.FiveTone.InfoCode[i], ts.FiveTone.InfoCode[i], FiveToneDecodeNodes());
    }
    // There is one start code and one end code, so the number tells nothing and is 0. The node
    // name identifies the entry.
    entry(five, "InfoStart", 0, fs.FiveTone.InfoStart, ts.FiveTone.InfoStart, FiveToneEncodeNodes());
    entry(five, "InfoEnd", 0, fs.FiveTone.InfoEnd, ts.FiveTone.InfoEnd, FiveToneEncodeNodes());
    for (int i = 0; i < 100; ++i) {
        entry(five, "Info", i + 1, fs.FiveTone.Info[i], ts.FiveTone.Info[i], FiveToneEncodeNodes());
    }
    // The table has a node of its own without a value, and every child below it is named "Code".
    // Only the order of the children shows which element each one is, so they must be added in
    // array order.
    const Long table = w.Add(five, "DefineTS");
    for (Integer code : fs.FiveTone.DefineTS) w.AddValue(table, "Code", code);
    ts.FiveTone.DefineTS = fs.FiveTone.DefineTS;

    const Long dtmf = section("DTMF", fs.Dtmf, ts.Dtmf, DtmfNodes());
    // Counted from 0, unlike the 5-tone entries: EncInfo element 0 has the value "0".
    for (int i = 0; i < 16; ++i) entry(dtmf, "EncInfo", i, fs.Dtmf.EncInfo[i], ts.Dtmf.EncInfo[i], DtmfCodeNodes());
    entry(dtmf, "EncStart", 0, fs.Dtmf.EncStart, ts.Dtmf.EncStart, DtmfCodeNodes());
    entry(dtmf, "EncEnd", 0, fs.Dtmf.EncEnd, ts.Dtmf.EncEnd, DtmfCodeNodes());
    entry(dtmf, "Kill", 0, fs.Dtmf.Kill, ts.Dtmf.Kill, DtmfCodeNodes());
    entry(dtmf, "Stun", 0, fs.Dtmf.Stun, ts.Dtmf.Stun, DtmfCodeNodes());

    const Long two = section("2Tone", fs.TwoTone, ts.TwoTone, TwoToneNodes());
    // Counted from 1 again, so the last of the 24 entries has the value "24".
    for (int i = 0; i < 24; ++i) entry(two, "Inf", i + 1, fs.TwoTone.Inf[i], ts.TwoTone.Inf[i], TwoToneEncodeNodes());

    // Three records of the data set share this one node: the optional settings, their extension
    // and the talker alias settings. The tree does not show which record a name belongs to, so the
    // reader has to sort them out by name.
    const Long option = section("Option", fs.Optional, ts.Optional, OptionNodes());
    EmitFields(w, option, from.OptionalSettingsEx, OptionExNodes());
    CopyFields(from.OptionalSettingsEx, to.OptionalSettingsEx, OptionExNodes());
    EmitFields(w, option, from.TalkerAliasSettings, TalkerAliasNodes());
    CopyFields(from.TalkerAliasSettings, to.TalkerAliasSettings, TalkerAliasNodes());

    section("Alert", fs.Alarm, ts.Alarm, AlertNodes());

    // Uses Top and not `section` because there are no fields directly below this node, only the
    // three groups of numbered entries.
    const Long keys = w.Top("OneKey");
    for (int i = 0; i < 4; ++i) entry(keys, "Q_Call", i, fs.OneKey.Q_Call[i], ts.OneKey.Q_Call[i], QuickCallNodes());
    for (int i = 0; i < 32; ++i) {
        entry(keys, "S_Content", i, fs.OneKey.S_Content[i], ts.OneKey.S_Content[i], OneTouchTextNodes());
    }
    for (int i = 0; i < 18; ++i) {
        entry(keys, "OneKeys", i, fs.OneKey.OneKeys[i], ts.OneKey.OneKeys[i], OneTouchNodes());
    }

    // Like the "Alert" section, this is a flat record with no nested entries, so the returned node
    // is not needed.
    section("APRS", from.AprsSettings, to.AprsSettings, AprsNodes());

    const Long tips = w.Top("Opt_ToneTip");
    // The names follow the order of the tones in AlertToneList: "S" takes the first
    // kAlertToneSteps entries, "E" the next and "O" the last. Reordering them would put the steps
    // under the wrong tone.
    const char* toneNames[] = {"S", "E", "O"};
    for (int tone = 0; tone < 3; ++tone) {
        for (int step = 0; step < kAlertToneSteps; ++step) {
            // AlertToneList is one flat array with the steps of the three tones back to back. Step
            // 1 of tone "O" is element 2 * kAlertToneSteps + 1, and the array must hold at least 3
            // * kAlertToneSteps elements.
            const auto k = static_cast<std::size_t>(tone * kAlertToneSteps + step);
            entry(tips, toneNames[tone], step, from.AlertToneList[k], to.AlertToneList[k], ToneStepNodes());
        }
    }
    // The text is the value of the top node itself, with no child below it.
    w.Top("GpsExampleText", from.GpsTemplateText.view());
    to.GpsTemplateText = from.GpsTemplateText;
    // Writes the four AutoRepFreq values again, this time as children named "0" to "3"; the
    // "Option" section has them as "AutoRepFreq0" to "AutoRepFreq3". Nothing is copied here
    // because OptionExNodes has already put them into the expected data. This node is not the
    // "AutoRepFreqs" list above, which holds the offset table.
    const Long repeater = w.Top("AutoRepFreq");
    for (int i = 0; i < 4; ++i) w.AddValue(repeater, std::to_string(i), from.OptionalSettingsEx.AutoRepFreq[i]);
}

}  // namespace k230r::testing
