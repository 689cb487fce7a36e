// A data set with a random value in every stored place goes through a body and back into a
// staging set started as a new data set. Every stored place must come back; every place the body
// does not hold (the one list below) must be what the staging set had, after the reader's resets.
// A field the layouts forgot would come back as the staging value, not as the drawn one, and fail.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "body_fixture.h"
#include "support/kept_index_check.h"
#include "files/body_compare.h"

namespace k230r {
namespace {

using testing::BodyCodec;
using testing::BodyFiller;
using testing::CopyOf;
using testing::NewDataSet;

// Every leaf of a record as "path = value", for naming the first difference.
struct LeafLister {
    // Leaves stand in the order the walk meets them. FirstDifferentLeaf pairs two lists by
    // position, so the walk must depend on the type alone and never skip a leaf because of its
    // value.
    std::vector<std::pair<std::string, std::string>> leaves;
    // Where the walk stands, such as "Optional.VfoScanFreq[3]". Each step that extends it puts the
    // old text back afterwards, or the names of later siblings would grow wrongly.
    std::string path;

    // A record's visit calls this for a member: the name is joined to the path, with a dot unless
    // the path is empty, and add decides what to do with the value. The two call each other until
    // plain values are reached.
    template <class T>
    void operator()(const char* name, const T& value) {
        const auto saved = path;
        path += std::string(path.empty() ? "" : ".") + name;
        add(value);
        path = saved;
    }
    // The order of the branches matters: floating types are arithmetic too, so they are tested
    // first to get their exact form. A type that fits none of the tests must offer visit.
    template <class T>
    void add(const T& value) {
        std::ostringstream text;
        if constexpr (std::is_floating_point_v<T>) {
            char buffer[64];
            // Hexadecimal floating point shows every bit of the value, so two numbers that differ
            // in the last place never print alike; 0.5 gives 0x1p-1. A float widens to double
            // without loss.
            std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(value));
            leaves.emplace_back(path, buffer);
        } else if constexpr (std::is_arithmetic_v<T>) {
            leaves.emplace_back(path, std::to_string(value));
        } else if constexpr (IsFixedText<T>::value) {
            std::string units;
            // Zero units are spelled out, since texts that differ in padding alone would otherwise
            // look the same in the message: "AB" in four units prints as AB<0><0>.
            for (char16_t c : value.units) units += c == 0 ? std::string("<0>") : Utf16ToUtf8(std::u16string(1, c));
            leaves.emplace_back(path, units);
        } else if constexpr (IsStdArray<T>::value) {
            // Each index is added to the path the array itself had, so element 1 becomes name[1]
            // and not name[0][1]. Arrays of arrays or of records work through the same recursion.
            const auto saved = path;
            for (std::size_t i = 0; i < value.size(); ++i) {
                path = saved + "[" + std::to_string(i) + "]";
                add(value[i]);
            }
            path = saved;
        } else {
            value.visit(*this);
        }
    }
};

// Walks both values in full, then compares path and text pair by pair. The second list is indexed
// with positions of the first, which relies on equal types giving equally many leaves. An empty
// result means no printed leaf differs.
template <class T>
std::string FirstDifferentLeaf(const T& expected, const T& actual) {
    LeafLister a;
    LeafLister b;
    a.add(expected);
    b.add(actual);
    for (std::size_t i = 0; i < a.leaves.size(); ++i) {
        if (a.leaves[i] != b.leaves[i]) {
            return a.leaves[i].first + ": expected " + a.leaves[i].second + ", read " + b.leaves[i].second;
        }
    }
    return "";
}

// Entries are compared with == first, and leaves are listed just for the first unequal one, which
// spares building texts for thousands of equal entries. The index in the message counts from 0,
// unlike the places DescribeBodyPlace gives.
template <class Table>
std::string FirstDifferentEntry(const char* name, const Table& expected, const Table& actual) {
    using R = typename Table::value_type;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        // Only records can be walked for the leaf at fault; plain numbers and other element types
        // are named by table and index.
        if constexpr (std::is_arithmetic_v<R>) {
            return std::string(name) + "[" + std::to_string(i) + "]";
        } else if constexpr (Record<R>) {
            return std::string(name) + "[" + std::to_string(i) + "] " + FirstDifferentLeaf(expected[i], actual[i]);
        } else {
            return std::string(name) + "[" + std::to_string(i) + "]";
        }
    }
    return "";
}

// Compares whole data sets, including places no body holds, and returns the first difference or an
// empty string. Each message starts with the member's name, so it is not empty even when the leaf
// walk finds nothing to print.
std::string FirstDifference(const DataSet& e, const DataSet& r) {
    std::string found;
    const auto check = [&](std::string text) {
        // The first finding wins. Later comparisons still run and their texts are dropped.
        if (found.empty()) found = std::move(text);
    };
    if (!(e.RadioSettings == r.RadioSettings)) check("RadioSettings " + FirstDifferentLeaf(e.RadioSettings, r.RadioSettings));
// The macro turns the member's name into the message text and picks the same member from both
// sets, so name and table cannot drift apart.
#define K230R_CHECK_TABLE(member) check(FirstDifferentEntry(#member, e.member, r.member))
    K230R_CHECK_TABLE(ChannelList);
    K230R_CHECK_TABLE(RadioIDList);
    K230R_CHECK_TABLE(ZoneList);
    K230R_CHECK_TABLE(ScanLists);
    K230R_CHECK_TABLE(AddressBookList);
    K230R_CHECK_TABLE(TalkGroupList);
    K230R_CHECK_TABLE(DigitalContactList);
    K230R_CHECK_TABLE(Legacy44List1);
    K230R_CHECK_TABLE(Legacy44List2);
    K230R_CHECK_TABLE(Legacy44List3);
    K230R_CHECK_TABLE(SmsList1);
    K230R_CHECK_TABLE(SmsList2);
    K230R_CHECK_TABLE(SmsList3);
    K230R_CHECK_TABLE(PrefabSmsList);
    K230R_CHECK_TABLE(FMChannelList);
    K230R_CHECK_TABLE(Legacy52List);
    K230R_CHECK_TABLE(Legacy52TextList);
    K230R_CHECK_TABLE(RxGroupLists);
    K230R_CHECK_TABLE(EncryptionCodeList);
    K230R_CHECK_TABLE(AesKeyList);
    K230R_CHECK_TABLE(Arc4KeyList);
    K230R_CHECK_TABLE(AutoRepeaterOffsetList);
    K230R_CHECK_TABLE(TwoToneDecodeList);
    K230R_CHECK_TABLE(GpsZoneList);
    K230R_CHECK_TABLE(RoamingChannelList);
    K230R_CHECK_TABLE(RoamingZoneList);
    K230R_CHECK_TABLE(AlertToneList);
#undef K230R_CHECK_TABLE
    if (!(e.GpsTemplateText == r.GpsTemplateText)) check("GpsTemplateText");
    if (!(e.AprsSettings == r.AprsSettings)) check("AprsSettings " + FirstDifferentLeaf(e.AprsSettings, r.AprsSettings));
    if (!(e.OptionalSettingsEx == r.OptionalSettingsEx)) {
        check("OptionalSettingsEx " + FirstDifferentLeaf(e.OptionalSettingsEx, r.OptionalSettingsEx));
    }
    if (!(e.TalkerAliasSettings == r.TalkerAliasSettings)) {
        check("TalkerAliasSettings " + FirstDifferentLeaf(e.TalkerAliasSettings, r.TalkerAliasSettings));
    }
    return found;
}

// Stored entries keep the drawn values, then `keep` puts back the places the body does not hold;
// the other entries are the staging entries as the reader resets them.
template <class L, class R, std::size_t N, class Keep>
void Expect(L, std::array<R, N>& e, const std::array<R, N>& d, const std::array<R, N>& s, Keep keep) {
    // Works out what each slot should hold after a read from three sources: the drawn entry d, the
    // staging entry s, and the layout L, which decides whether the slot is stored and how an
    // unused one is reset.
    for (std::size_t i = 0; i < N; ++i) {
        const int slot = static_cast<int>(i);
        R stored = d[i];
        // A layout with a Prepare step gets it on the copy before Stored is asked, so both the
        // decision and the expected values rest on the prepared entry. The drawn set itself stays
        // unchanged.
        if constexpr (PreparesRecords<L, R>) L::Prepare(stored);
        R started = s[i];
        // The reset comes before keep is called, so places the body does not hold are taken from
        // the reset entry, not from the raw staging one.
        L::Reset(started, slot);
        if (L::Stored(stored, slot)) {
            L::MarkStored(stored);
            keep(stored, started);
            e[i] = stored;
        } else {
            e[i] = started;
        }
    }
}

template <class A>
void KeepTail(A& x, const A& from, int count) {
    // With a count of 2, x[0] and x[1] stay and everything from x[2] on comes from the other
    // array. A negative count is taken as 0 and replaces all; a count at or above the size
    // replaces nothing.
    for (std::size_t m = static_cast<std::size_t>(std::max(count, 0)); m < x.size(); ++m) x[m] = from[m];
}

// THE LIST of what a body does not hold: every place named here comes back as the staging set
// had it (or as the reader's reset makes it); every other place must come back as written.
void ExpectedAfterRead(const DataSet& d, const DataSet& s, bool packedTalkGroups, DataSet& expected) {
    expected = d;
    DataSet* e = &expected;
    // For lists whose stored entries come back whole, with no place to put back.
    const auto none = [](auto&, const auto&) {};

    // Settings.
    auto& ef = e->RadioSettings.FiveTone;
    const auto& df = d.RadioSettings.FiveTone;
    const auto& sf = s.RadioSettings.FiveTone;
    ef.Spare_Byte0 = sf.Spare_Byte0;
    // The body written here leaves this text alone. In the V1231 anchor test the same tones text
    // lands both here and in UncodeTones.
    ef.Spare_Text6 = sf.Spare_Text6;
    ef.Reserve = sf.Reserve;
    ef.DefineTS = sf.DefineTS;
    Expect(FiveToneDecodeList{}, ef.InfoCode, df.InfoCode, sf.InfoCode, [](auto& x, const auto& st) { x.Reserve = st.Reserve; });
    // The start and end codes are single records, not list slots, so there is no Stored test and
    // no reset; they are patched directly through pointers.
    for (auto [x, st] : {std::pair{&ef.InfoStart, &sf.InfoStart}, std::pair{&ef.InfoEnd, &sf.InfoEnd}}) {
        x->ID = st->ID;
        x->Valid = st->Valid;
        x->CodeType = st->CodeType;
        x->ToneShow = st->ToneShow;
        x->Reserve = st->Reserve;
        // A code without tones is stored as its zero count alone, so a read has nothing to put in
        // the tones, the tone set or the tone length, and the staging values remain.
        if (x->ToneCount == 0) {
            x->Tones = st->Tones;
            x->ToneSet = st->ToneSet;
            x->ToneLong = st->ToneLong;
        }
    }
    Expect(FiveToneEncodeList{}, ef.Info, df.Info, sf.Info, [](auto& x, const auto& st) {
        x.ID = st.ID;
        x.Reserve = st.Reserve;
    });

    auto& ed = e->RadioSettings.Dtmf;
    const auto& sd = s.RadioSettings.Dtmf;
    Expect(DtmfCodeList{}, ed.EncInfo, d.RadioSettings.Dtmf.EncInfo, sd.EncInfo, none);
    for (auto [x, st] : {std::pair{&ed.EncStart, &sd.EncStart}, std::pair{&ed.EncEnd, &sd.EncEnd},
                         std::pair{&ed.Kill, &sd.Kill}, std::pair{&ed.Stun, &sd.Stun}}) {
        // Same rule as for the 5-tone codes: a length of 0 is all the body has of such a code, and
        // the digits already in the staging set stay.
        if (x->Length == 0) x->Code = st->Code;
    }
    ed.Reserve = sd.Reserve;

    auto& et = e->RadioSettings.TwoTone;
    const auto& st2 = s.RadioSettings.TwoTone;
    et.Decode_FirstTone = st2.Decode_FirstTone;
    et.Decode_SecondTone = st2.Decode_SecondTone;
    et.Decode_ACK = st2.Decode_ACK;
    et.DecodeType = st2.DecodeType;
    et.Reserve = st2.Reserve;
    Expect(TwoToneEncodeList{}, et.Inf, d.RadioSettings.TwoTone.Inf, st2.Inf, [](auto& x, const auto& st) {
        x.ID = st.ID;
        x.Reserve = st.Reserve;
    });

    auto& eo = e->RadioSettings.Optional;
    const auto& so = s.RadioSettings.Optional;
    eo.Reserve1 = so.Reserve1;
    eo.Reserve2 = so.Reserve2;
    eo.Reserve3 = so.Reserve3;
    eo.Reserve4 = so.Reserve4;
    // AprsSettings has fields with these same names, and those are the ones a body fills. The two
    // in the optional settings keep their staging values.
    eo.AprsUpDate = so.AprsUpDate;
    eo.AprsTxFreq = so.AprsTxFreq;
    eo.Reserve5 = so.Reserve5;
    eo.Reserve6 = so.Reserve6;
    eo.Reserve7 = so.Reserve7;
    eo.Reserve8 = so.Reserve8;
    eo.Reserve9 = so.Reserve9;
    eo.Reserve10 = so.Reserve10;

    auto& ea = e->RadioSettings.Alarm;
    // Copied first because the next line overwrites the whole contact. Of the alarm contact a body
    // holds the call type and the code, nothing else.
    const ContactData alarm = ea.AlarmContact;
    ea.AlarmContact = s.RadioSettings.Alarm.AlarmContact;
    ea.AlarmContact.Call_Type = alarm.Call_Type;
    ea.AlarmContact.Code = alarm.Code;
    ea.Spare_Text250 = s.RadioSettings.Alarm.Spare_Text250;

    auto& ek = e->RadioSettings.OneKey;
    const auto& sk = s.RadioSettings.OneKey;
    for (std::size_t k = 0; k < ek.Q_Call.size(); ++k) {
        // A key of kind 0 is written without a call entry, so Call_ID stays as it was. A key of
        // kind 1 is followed by two bytes for it, as with entry 5 in the anchor bodies.
        if (ek.Q_Call[k].Kind == 0) ek.Q_Call[k].Call_ID = sk.Q_Call[k].Call_ID;
    }
    Expect(OneTouchList{}, ek.S_Content, d.RadioSettings.OneKey.S_Content, sk.S_Content, [](auto& x, const auto& st) { x.ID = st.ID; });
    Expect(QuickCallList{}, ek.OneKeys, d.RadioSettings.OneKey.OneKeys, sk.OneKeys, [](auto& x, const auto& st) {
        x.Spare_Int1 = st.Spare_Int1;
        x.Spare_Int2 = st.Spare_Int2;
    });

    // Lists.
    Expect(ChannelList{}, e->ChannelList, d.ChannelList, s.ChannelList, [](auto& x, const auto& st) {
        x.ID = st.ID;
        // The comparer test below relies on the same rule: changing Spare_Int1 there must count as
        // no difference.
        x.Spare_Int1 = st.Spare_Int1;
        x.Radio_Call_ID = st.Radio_Call_ID;
        x.Spare_Int2 = st.Spare_Int2;
    });
    Expect(RadioIdList{}, e->RadioIDList, d.RadioIDList, s.RadioIDList, [](auto& x, const auto& st) {
        x.ID = st.ID;
        x.CC = st.CC;
        x.Spare_Char = st.Spare_Char;
    });
    Expect(ZoneList{}, e->ZoneList, d.ZoneList, s.ZoneList, [](auto& x, const auto& st) {
        x.ID = st.ID;
        // Members past the count are not in the body. A zone with CHs = 2 keeps its two drawn
        // members, and from CH_Index[2] on the reset entry shows through.
        KeepTail(x.CH_Index, st.CH_Index, x.CHs);
        x.Zone_Reserve1 = st.Zone_Reserve1;
        x.Zone_Reserve2 = st.Zone_Reserve2;
        x.Zone_Reserve3 = st.Zone_Reserve3;
    });
    Expect(ScanListList{}, e->ScanLists, d.ScanLists, s.ScanLists, [](auto& x, const auto& st) {
        x.ID = st.ID;
        x.Name_End = st.Name_End;
        // Zone_Index and CH_Index run in parallel under the one count CHs, so both tails are cut
        // at the same place.
        KeepTail(x.Zone_Index, st.Zone_Index, x.CHs);
        KeepTail(x.CH_Index, st.CH_Index, x.CHs);
        x.Reserve = st.Reserve;
    });
    Expect(AddressBookList{}, e->AddressBookList, d.AddressBookList, s.AddressBookList, [](auto& x, const auto& st) {
        x.ID = st.ID;
        // With Num at 0 the call IDs are left out of the body and the reset entry's remain.
        if (x.Num == 0) x.CallID = st.CallID;
        x.Spare_Char = st.Spare_Char;
        x.CB_Reserve = st.CB_Reserve;
    });
    // The fields a contact keeps in a body.
    const auto copyStored = [](ContactData& to, const ContactData& from) {
        to.Valid = 1;
        to.Call_Type = from.Call_Type;
        to.Code = from.Code;
        to.Ring = from.Ring;
        to.Name = from.Name;
        to.City = from.City;
        to.CallSign = from.CallSign;
        to.Prov = from.Prov;
        to.Country = from.Country;
        to.Remarks = from.Remarks;
    };
    // A packed contact comes back with nothing but its stored fields (and the friend flag).
    const auto packed = [&](ContactData& x, const ContactData& st) {
        // Starts from a zeroed record, so every field that is neither copied here nor the ID is
        // expected to be zero, whatever the staging set had. This is where packed and field by
        // field reading differ.
        ContactData c{};
        c.ID = st.ID;
        copyStored(c, x);
        // copyStored leaves the friend flag out, so it is carried over separately, and before x is
        // overwritten.
        c.MyFriend = x.MyFriend;
        x = c;
    };
    const auto fieldByField = [&](ContactData& x, const ContactData& st) {
        // The drawn contact must be saved before x takes the staging entry. Fields outside
        // copyStored, the friend flag among them, then stay as the staging set had them.
        const ContactData stored = x;
        x = st;
        copyStored(x, stored);
    };
    Expect(TalkGroupList{}, e->TalkGroupList, d.TalkGroupList, s.TalkGroupList, [&](auto& x, const auto& st) {
        if (packedTalkGroups) {
            packed(x, st);
            // Talk groups have no friend flag in a body, yet packed carries the drawn one over, so
            // it has to be cleared after that call.
            x.MyFriend = 0;
        } else {
            fieldByField(x, st);
        }
    });
    // The contact database is packed in both runs, whichever form the talk groups take, and
    // follows the same rules for stored and unused slots as they do.
    Expect(TalkGroupList{}, e->DigitalContactList, d.DigitalContactList, s.DigitalContactList, packed);
    // Runs after Expect, on the slots left unused: a contact that is not there cannot come back as
    // a friend.
    for (auto& c : e->DigitalContactList) {
        if (c.Valid == 0) c.MyFriend = 0;
    }
    Expect(PrefabSmsList{}, e->PrefabSmsList, d.PrefabSmsList, s.PrefabSmsList, [](auto& x, const auto& st) {
        // Only the text and the fact of being stored come back. The text is saved first because
        // the whole entry is then replaced.
        const auto text = x.Context;
        x = st;
        x.Valid = 1;
        x.Context = text;
    });
    Expect(FmChannelList{}, e->FMChannelList, d.FMChannelList, s.FMChannelList, [](auto& x, const auto& st) {
        x.ID = st.ID;
        x.Reserve = st.Reserve;
    });
    Expect(RxGroupList{}, e->RxGroupLists, d.RxGroupLists, s.RxGroupLists, [](auto& x, const auto& st) {
        x.ID = st.ID;
        // The count used here is the one after any Prepare step in Expect, since keep receives the
        // prepared entry.
        KeepTail(x.ContactID, st.ContactID, x.G_Count);
    });
    Expect(EncryptionCodeList{}, e->EncryptionCodeList, d.EncryptionCodeList, s.EncryptionCodeList, none);
    Expect(RepeaterOffsetList{}, e->AutoRepeaterOffsetList, d.AutoRepeaterOffsetList, s.AutoRepeaterOffsetList, none);
    Expect(TwoToneDecodeList{}, e->TwoToneDecodeList, d.TwoToneDecodeList, s.TwoToneDecodeList, [](auto& x, const auto& st) {
        x.ID = st.ID;
        x.Reserve = st.Reserve;
    });
    Expect(RoamingChannelList{}, e->RoamingChannelList, d.RoamingChannelList, s.RoamingChannelList, none);
    Expect(RoamingZoneList{}, e->RoamingZoneList, d.RoamingZoneList, s.RoamingZoneList, [](auto& x, const auto& st) {
        x.ID = st.ID;
        // Cut at the count in the same way as the members of a zone.
        KeepTail(x.RomaCH_Index, st.RomaCH_Index, x.RomaCH_Count);
        x.Reserve = st.Reserve;
    });

    // Settings beside the lists, and the keys and zones that are stored slot by slot.
    e->AprsSettings.Reserve = s.AprsSettings.Reserve;
    e->OptionalSettingsEx.Reserve = s.OptionalSettingsEx.Reserve;
    e->TalkerAliasSettings.Reserve = s.TalkerAliasSettings.Reserve;
    for (std::size_t i = 0; i < e->AesKeyList.size(); ++i) {
        // AES keys keep the staging set's KeyKnown, whereas the ARC4 keys below come back with it
        // at 0. The two lists must not share one rule.
        e->AesKeyList[i].KeyKnown = s.AesKeyList[i].KeyKnown;
        e->AesKeyList[i].Reserve = s.AesKeyList[i].Reserve;
    }
    for (std::size_t i = 0; i < e->GpsZoneList.size(); ++i) {
        // A zone slot is stored as numbers alone; its note and name have no place in the body.
        e->GpsZoneList[i].GpsNote = s.GpsZoneList[i].GpsNote;
        e->GpsZoneList[i].GpsName = s.GpsZoneList[i].GpsName;
    }
    for (std::size_t i = 0; i < e->Arc4KeyList.size(); ++i) {
        e->Arc4KeyList[i].KeyKnown = 0;
        e->Arc4KeyList[i].Reserve = s.Arc4KeyList[i].Reserve;
    }

    // Lists a data file does not hold at all.
    e->SmsList1 = s.SmsList1;
    e->SmsList2 = s.SmsList2;
    e->SmsList3 = s.SmsList3;
    e->Legacy44List1 = s.Legacy44List1;
    e->Legacy44List2 = s.Legacy44List2;
    e->Legacy44List3 = s.Legacy44List3;
    e->Legacy52List = s.Legacy52List;
    e->Legacy52TextList = s.Legacy52TextList;
}

// Each run fills the drawn set, writes it, reads the body into a fresh staging set and checks the
// result twice: on the stored places with the comparer, then on the whole data set against the
// expected one.
TEST(BodyRoundTrip, EveryStoredPlaceComesBackAndNothingElseChanges) {
    auto drawn = CopyOf(NewDataSet());
    auto staging = CopyOf(NewDataSet());
    auto expected = CopyOf(NewDataSet());
    // Talk groups have two forms in a body, so each gets a run of its own, with its own seed so
    // that the values differ as well.
    for (const auto& [packedTalkGroups, seed] : {std::pair{false, 1u}, std::pair{true, 2u}}) {
        SCOPED_TRACE((packedTalkGroups ? "packed talk groups, seed " : "talk groups field by field, seed ") +
                     std::to_string(seed));
        *drawn = NewDataSet();
        // The lists a body never holds get values too, so that a read that touched them shows.
        testing::RandomFiller(seed).fill(drawn->SmsList1);
        testing::RandomFiller(seed + 7).fill(drawn->Legacy44List2);
        // The filler leaves the two lists filled above alone, as they are not part of what it
        // draws.
        BodyFiller(seed).Fill(*drawn);

        BodyCodec codec;
        const auto written = codec.Write(*drawn, packedTalkGroups);
        // The streamed text is evaluated when the assertion fails and not otherwise, so the
        // refused place is dereferenced just when the write was refused.
        ASSERT_TRUE(written.ok()) << DescribeBodyPlace(*written.refused);
        // The header takes 8 bytes for the model, 2 for the band code and 4 for the version, so
        // the talk-group byte stands at index 14.
        EXPECT_EQ(written.body[14], packedTalkGroups ? 1 : 0) << "the talk-group byte";

        *staging = NewDataSet();
        // Must come before the read: the check further down is meant to meet indexes made from the
        // old contents, which would give wrong answers if the read left them standing.
        testing::WarmKeptIndexes(*staging, codec.ansi);
        ASSERT_TRUE(codec.Read(written.body, kFileVersion, *staging));
        EXPECT_TRUE(codec.notifier.shown().empty());
        // Default names and duplicate checks on the staging set see what was read.
        EXPECT_TRUE(testing::KeptIndexesAreTrue(
            *staging, codec.ansi,
            {TrimFixedString(drawn->ChannelList[0].Name), TrimFixedString(drawn->ZoneList[0].ZoneName),
             TrimFixedString(drawn->DigitalContactList[0].Name), TrimFixedString(drawn->TalkGroupList[1].Name)}));

        // Compares the drawn set with the staging set directly, without the list of exceptions, so
        // a mistake in ExpectedAfterRead cannot hide a stored place that was lost.
        const auto difference = FirstStoredDifference(*drawn, *staging);
        EXPECT_FALSE(difference) << DescribeBodyPlace(*difference);
        // Takes a new data set as the starting point, because the read has already changed the
        // staging set. It is equal to what staging held before the read.
        ExpectedAfterRead(*drawn, NewDataSet(), packedTalkGroups, *expected);
        EXPECT_EQ(FirstDifference(*expected, *staging), "");
    }
}

// Checks the tool the round trip relies on: each case makes one small change to a common base, and
// the comparer must name the exact place, or report nothing where the body would stay the same.
TEST(BodyRoundTrip, TheComparerSeesEachKindOfChange) {
    auto used = CopyOf(NewDataSet());
    // Gives the zone cases a stored zone with exactly two members: ZoneHide then belongs to an
    // entry in the body, while CH_Index[200] lies far past the count.
    used->ZoneList[0].Valid = 1;
    used->ZoneList[0].CHs = 2;
    used->ZoneList[0].CH_Index[0] = 0;
    used->ZoneList[0].CH_Index[1] = 1;
    const DataSet& base = *used;
    struct Case {
        const char* what;
        void (*change)(DataSet&);
        const char* place;  // nullptr: the body would not change
    };
    // Places count slots from 1, so ChannelList[0] is "Channels 1" and GpsZoneList[31] is "GPS
    // zones 32". The lambdas capture nothing, which lets them convert to the plain function
    // pointer in Case.
    const Case cases[] = {
        {"a channel's name", [](DataSet& d) { SetFixedText(d.ChannelList[0].Name, u"Other"); }, "Channels 1: Name"},
        {"a re-padded name", [](DataSet& d) { d.ChannelList[0].Name.assign(u"Channel 1"); }, nullptr},
        {"a deleted channel", [](DataSet& d) { d.ChannelList[1].Valid = 0; }, "Channels 2: stored"},
        {"an unused channel's frequency", [](DataSet& d) { d.ChannelList[9].RX_Fre = 1; }, nullptr},
        {"the seventh value after CC", [](DataSet& d) { d.ChannelList[0].Spare_Int1 = 9; }, nullptr},
        {"a hide flag", [](DataSet& d) { d.ZoneList[0].ZoneHide = 1; }, "Zones 1: ZoneHide"},
        {"a zone member past the count", [](DataSet& d) { d.ZoneList[0].CH_Index[200] = 7; }, nullptr},
        {"a contact's friend flag",
         [](DataSet& d) {
             // The slot has to be put in use for the flag to matter, so the first difference
             // reported is Valid and not MyFriend.
             d.DigitalContactList[3].Valid = 1;
             d.DigitalContactList[3].MyFriend = 1;
             d.DigitalContactList[3].Call_Type = 0;
         },
         "Contacts 4: Valid"},
        {"a talk group's friend flag", [](DataSet& d) { d.TalkGroupList[0].MyFriend = 1; }, nullptr},
        {"alert tone 5", [](DataSet& d) { d.AlertToneList[24].Freq = 1000; }, "Alert tones 25: Freq"},
        {"an ARC4 key", [](DataSet& d) { SetFixedText(d.Arc4KeyList[3].Key, u"12345"); }, "ARC4 keys 4: Key"},
        {"an ARC4 key's display flag", [](DataSet& d) { d.Arc4KeyList[3].KeyKnown = 1; }, nullptr},
        {"a GPS zone", [](DataSet& d) { d.GpsZoneList[31].Radius = 5; }, "GPS zones 32: Radius"},
        {"a receive list's member past its first gap",
         [](DataSet& d) {
             // The gap is the -1 at index 1, with member 5 behind it. The whole entry is new
             // compared with the base, so the report stops at "stored" and names no member.
             d.RxGroupLists[0].Valid = 1;
             d.RxGroupLists[0].G_Count = 3;
             d.RxGroupLists[0].ContactID[0] = 0;
             d.RxGroupLists[0].ContactID[1] = -1;
             d.RxGroupLists[0].ContactID[2] = 5;
         },
         "Receive group lists 1: stored"},
    };
    auto changed = CopyOf(base);
    for (const auto& c : cases) {
        *changed = base;
        // The set was just put back to the base, so the cases do not add up and their order does
        // not matter.
        c.change(*changed);
        const auto difference = FirstStoredDifference(base, *changed);
        if (c.place == nullptr) {
            EXPECT_FALSE(difference) << c.what << ": " << DescribeBodyPlace(*difference);
        } else {
            // Has to end the test when nothing was found, because the next line dereferences the
            // result unconditionally.
            ASSERT_TRUE(difference) << c.what;
            EXPECT_EQ(DescribeBodyPlace(*difference), c.place) << c.what;
        }
    }
}

}  // namespace
}  // namespace k230r
