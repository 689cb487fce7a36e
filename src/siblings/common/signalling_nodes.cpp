/*
 * Writes the 5-tone, DTMF and 2-tone settings as tree nodes. Each record type has a rule table
 * tying node names to members; EmitFields applies it to one record, and Entries applies it to each
 * slot of a fixed array. Nested codes and arrays are left out of the rule tables and emitted by
 * the section functions under nodes of their own.
 */
#include "siblings/common/signalling_nodes.h"

namespace k230r {

namespace {

using FD = FiveToneInfoCodeData;
constexpr NodeRule<FD> kFiveToneDecode[] = {
    {"CodeType", Put<&FD::CodeType>}, {"UncodeAck", Put<&FD::UncodeAck>}, {"ToneCount", Put<&FD::ToneCount>},
    {"Tones", Put<&FD::Tones>},       {"ToneShow", Put<&FD::ToneShow>},
};

using FE = FiveToneIdData;
// Shared by the start code, the end code and the 100 numbered entries, so a change here alters all
// three places.
constexpr NodeRule<FE> kFiveToneEncode[] = {
    {"ID", Put<&FE::ID>},           {"Valid", Put<&FE::Valid>},         {"CodeType", Put<&FE::CodeType>},
    {"ToneSet", Put<&FE::ToneSet>}, {"ToneCount", Put<&FE::ToneCount>}, {"ToneLong", Put<&FE::ToneLong>},
    {"Tones", Put<&FE::Tones>},     {"ToneShow", Put<&FE::ToneShow>},
};

using DC = DtmfCodeData;
constexpr NodeRule<DC> kDtmfCode[] = {{"Length", Put<&DC::Length>}, {"Code", Put<&DC::Code>}};

using DT = DtmfSettingsData;
constexpr NodeRule<DT> kDtmf[] = {
    {"InterCode", Put<&DT::InterCode>},
    {"GroupCode", Put<&DT::GroupCode>},
    {"UncodeAck", Put<&DT::UncodeAck>},
    {"TM", Put<&DT::TM>},
    {"EncodeDelay", Put<&DT::EncodeDelay>},
    {"DECTM", Put<&DT::DECTM>},
    {"ID", Put<&DT::ID>},
    {"Beep", Put<&DT::Beep>},
    {"ENDTM", Put<&DT::ENDTM>},
    {"LOCKOUTTM", Put<&DT::LOCKOUTTM>},
    {"Speed", Put<&DT::Speed>},
    {"PTTID", Put<&DT::PTTID>},
    {"D_Code", Put<&DT::D_Code>},
};

using TT = TwoToneSettingsData;
constexpr NodeRule<TT> kTwoTone[] = {
    {"Decode_FirstTone", Put<&TT::Decode_FirstTone>},
    {"Decode_SecondTone", Put<&TT::Decode_SecondTone>},
    {"Decode_ACK", Put<&TT::Decode_ACK>},
    {"Tone1", Put<&TT::Tone1>},
    {"Tone2", Put<&TT::Tone2>},
    {"LongTone", Put<&TT::LongTone>},
    {"Interval", Put<&TT::Interval>},
    {"ResetTime", Put<&TT::ResetTime>},
    {"Beep", Put<&TT::Beep>},
    {"DecodeType", Put<&TT::DecodeType>},
};

using TE = TwoToneEncodeData;
constexpr NodeRule<TE> kTwoToneEncode[] = {
    {"ID", Put<&TE::ID>},
    {"Valid", Put<&TE::Valid>},
    {"FirstTone", Put<&TE::FirstTone>},
    {"SecondTone", Put<&TE::SecondTone>},
    {"ToneShow", Put<&TE::ToneShow>},
};

// Every entry of a fixed list, each a node `name` valued with its slot + `first`.
template <class R, std::size_t N, std::size_t M>
void Entries(NodeEmitter& e, Long parent, std::string_view name, const std::array<R, N>& entries, long first,
             const NodeRule<R> (&rules)[M]) {
    // Unlike a list of used entries, no slot is skipped; where the record has a Valid member, it
    // goes out as a node for the reader to judge by. N comes from the array type, so the count
    // cannot drift from the record.
    for (std::size_t i = 0; i < N; ++i) {
        EmitFields(e, e.Item(parent, name, static_cast<long>(i) + first), entries[i], rules);
    }
}

}  // namespace

void EmitFiveToneCodes(NodeEmitter& e, Long fiveTone, const std::array<FiveToneInfoCodeData, 16>& infoCode,
                       const FiveToneIdData& start, const FiveToneIdData& end,
                       const std::array<FiveToneIdData, 100>& info, const std::array<Integer, 16>& defineTs) {
    // Numbered from 1: slot 0 becomes item 1 and slot 15 becomes item 16. The parent node is the
    // caller's, while the DTMF and 2-tone sections add their own top node.
    Entries(e, fiveTone, "InfoCode", infoCode, 1, kFiveToneDecode);
    EmitFields(e, e.Add(fiveTone, "InfoStart"), start, kFiveToneEncode);
    EmitFields(e, e.Add(fiveTone, "InfoEnd"), end, kFiveToneEncode);
    Entries(e, fiveTone, "Info", info, 1, kFiveToneEncode);
    const Long codes = e.Add(fiveTone, "DefineTS");
    // The children all share the name "Code" and carry no slot number, so their order alone tells
    // which slot a value belongs to; zeros are therefore emitted as well.
    for (Integer code : defineTs) e.Value(codes, "Code", code);
}

void EmitDtmfSection(NodeEmitter& e, const DtmfSettingsData& d) {
    const Long dtmf = e.Top("DTMF");
    // These items count from 0, where the 5-tone and 2-tone lists count from 1; the last argument
    // but one sets this.
    Entries(e, dtmf, "EncInfo", d.EncInfo, 0, kDtmfCode);
    EmitFields(e, e.Add(dtmf, "EncStart"), d.EncStart, kDtmfCode);
    EmitFields(e, e.Add(dtmf, "EncEnd"), d.EncEnd, kDtmfCode);
    EmitFields(e, e.Add(dtmf, "Kill"), d.Kill, kDtmfCode);
    EmitFields(e, e.Add(dtmf, "Stun"), d.Stun, kDtmfCode);
    // The plain settings go directly under the section node, after the nested codes.
    EmitFields(e, dtmf, d, kDtmf);
}

void EmitTwoToneSection(NodeEmitter& e, const TwoToneSettingsData& t) {
    const Long twoTone = e.Top("2Tone");
    EmitFields(e, twoTone, t, kTwoTone);
    // Here the plain settings come first and the encode entries follow, valued from 1.
    Entries(e, twoTone, "Inf", t.Inf, 1, kTwoToneEncode);
}

}  // namespace k230r
