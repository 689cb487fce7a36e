/*
 * Fills settings records and tables from a BodyStream. The reads name no fields to the stream, so
 * their order is the format: a read that is moved, added or dropped misplaces those after it.
 * Tables go through List with two functions, one that gives an entry its blank state and one that
 * fills an entry that is present. For contacts, ResetContactTable prepares a blank numbered table,
 * and ReadFriendSection marks entries in a vector or a staged set.
 */
#include "siblings/common/stream_sections.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "siblings/common/packed_area.h"

namespace k230r {

using enum NumberCode;

namespace {

template <class R>
void Number(R& r, int slot) {
    // Slots count from 0 and IDs from 1, so slot 0 gets ID 1. Nothing but ID and Valid is set:
    // where this is the whole reset, as for radio IDs and SMS, other fields keep their old
    // contents.
    r.ID = static_cast<decltype(r.ID)>(slot + 1);
    r.Valid = 0;
}

}  // namespace

void ReadDtmfSection(BodyStream& s, DtmfSettingsData& d) {
    s.List(
        B, B, 0, d.EncInfo, [](DtmfCodeData& e, int) { e.Length = 0; },
        [&](DtmfCodeData& e, int) {
            s.B(e.Length);
            s.Z(16, e.Code);
        });
    for (DtmfCodeData* e : {&d.EncStart, &d.EncEnd, &d.Kill, &d.Stun}) {
        s.B(e->Length);
        // For these four codes no text is read when Length is 0, and Code then keeps what it held;
        // the list entries above read their text whatever the length.
        if (e->Length != 0) s.Z(16, e->Code);
    }
    for (Integer* f : {&d.InterCode, &d.GroupCode, &d.UncodeAck, &d.TM, &d.EncodeDelay, &d.DECTM}) s.B(*f);
    s.T(3, d.ID);
    for (Integer* f : {&d.Beep, &d.ENDTM, &d.LOCKOUTTM, &d.Speed, &d.PTTID, &d.D_Code}) s.B(*f);
}

void ReadTwoToneSection(BodyStream& s, TwoToneSettingsData& t) {
    for (Byte* f : {&t.Tone1, &t.Tone2, &t.LongTone, &t.Interval, &t.ResetTime, &t.Beep}) s.B(*f);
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

void ReadRadioIdSection(BodyStream& s, std::array<K215AX_RadioIDData, kRadioIds>& table) {
    s.List(B, B, 0, table, Number<K215AX_RadioIDData>, [&](K215AX_RadioIDData& r, int) {
        r.Valid = 1;
        s.N(3, r.Code);
        s.Z(16, r.Name);
    });
}

void ReadRadioIdSection(BodyStream& s, std::array<RadioIDData, kRadioIds>& table, int nameLength) {
    s.List(B, B, 0, table, Number<RadioIDData>, [&](RadioIDData& r, int) {
        r.Valid = 1;
        s.N(3, r.Code);
        s.Z(nameLength, r.Name);
    });
}

void ReadZoneSection(BodyStream& s, std::array<K215AX_ZoneData, kZones>& table) {
    s.List(
        B, B, 0, table,
        [](K215AX_ZoneData& z, int slot) {
            Number(z, slot);
            z.CHs = 0;
            z.CH_Index.fill(-1);
            z.CurWorkCH = 0;
            z.CurWorkCH_Sub = 1;
            z.ZoneName = {};
        },
        [&](K215AX_ZoneData& z, int) {
            z.Valid = 1;
            ReadMembers(s, z.CHs, z.CH_Index, [&](Integer& channel, std::size_t) { s.S2(channel); });
            s.S2(z.CurWorkCH);
            s.S2(z.CurWorkCH_Sub);
            s.Z(16, z.ZoneName);
        });
}

void ReadScanListSection(BodyStream& s, std::array<ScanListData, kScanLists>& table,
                         const std::function<void(int slot)>& afterSettings) {
    s.List(
        B, B, 0, table,
        [](ScanListData& l, int slot) {
            Number(l, slot);
            l.CHs = 0;
            l.CH_Index.fill(-1);
            l.Name = {};
            l.ScanSet = ScanSettingsData{};
            // Values for a list that is not in the stream; a list that is present has all four
            // replaced by its own below.
            l.ScanSet.Scn_LookBackTimeA = 20;
            l.ScanSet.Scn_LookBackTimeB = 30;
            l.ScanSet.Scn_DropoutDelay = 31;
            l.ScanSet.Scn_DwellTime = 31;
        },
        [&](ScanListData& l, int slot) {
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
            // A caller whose stream has more data between the settings and the members reads it
            // here, and must take exactly that data or the member count is misread. An empty
            // function skips the step.
            if (afterSettings) afterSettings(slot);
            ReadMembers(s, l.CHs, l.CH_Index, [&](Integer& channel, std::size_t m) {
                // In each pair the zone comes before the channel. The reset puts -1 in CH_Index
                // only, so an unused slot shows there and not in Zone_Index.
                s.B(l.Zone_Index[m]);
                s.S2(channel);
            });
        });
}

void ReadAddressBookSection(BodyStream& s, std::array<AddressBookData, kAddressBook>& table) {
    s.List(
        B, B, 0, table,
        [](AddressBookData& b, int slot) {
            Number(b, slot);
            b.CallID = {};
            b.Num = 0;
            b.CBName = {};
        },
        [&](AddressBookData& b, int) {
            b.Valid = 1;
            s.B(b.Num);
            // Num must be read first, as it gives the length. A Num of 0 still asks for 1: Num 5
            // passes 5, while Num 1 and Num 0 both pass 1.
            s.T(b.Num > 0 ? b.Num : 1, b.CallID);
            s.Z(15, b.CBName);
        });
}

void ReadPrefabSmsSection(BodyStream& s, std::array<SmsData, kSmsEntries>& table) {
    s.List(B, B, 0, table, Number<SmsData>, [&](SmsData& m, int) {
        m.Valid = 1;
        s.Z(200, m.Context);
    });
}

void ReadFmChannelSection(BodyStream& s, std::array<FMChannelData, kFmChannels>& table) {
    s.List(
        B, B, 0, table,
        [](FMChannelData& f, int slot) {
            Number(f, slot);
            f.Scan = 0;
        },
        [&](FMChannelData& f, int) {
            f.Valid = 1;
            s.B(f.Scan);
            s.D(2, 2, f.RxFre);
        });
}

void ReadRxGroupSection(BodyStream& s, std::array<RxGroupListData, kRxGroupLists>& table) {
    s.List(
        B, B, 0, table,
        [](RxGroupListData& g, int slot) {
            g = RxGroupListData{};
            g.ID = static_cast<Integer>(slot + 1);
            // Has to come after the assignment of a blank record, which would overwrite the -1
            // marks.
            g.ContactID.fill(-1);
        },
        [&](RxGroupListData& g, int) {
            g.Valid = 1;
            s.Z(35, g.G_Name);
            ReadMembers(s, g.G_Count, g.ContactID, [&](Long& id, std::size_t) { s.N(2, id); });
        });
}

void ReadEncryptionCodeSection(BodyStream& s, std::array<EncryptionCodeData, kEncryptionCodes>& table) {
    s.List(
        B, B, 0, table,
        [](EncryptionCodeData& e, int) {
            // The record has no used flag, so 0xFFFF in both codes is the blank state of a slot.
            e.Code_N = 0xFFFF;
            e.Code_E = 0xFFFF;
        },
        [&](EncryptionCodeData& e, int) {
            s.N(2, e.Code_N);
            s.N(2, e.Code_E);
        });
}

void ReadTwoToneDecodeSection(BodyStream& s, std::array<TwoToneDecodeData, kTwoToneDecodes>& table) {
    s.List(
        B, B, 0, table,
        [](TwoToneDecodeData& d, int slot) {
            d = TwoToneDecodeData{};
            // ID is the slot itself here, so slot 0 has ID 0, unlike the slot + 1 of the other
            // numbered tables.
            d.ID = static_cast<Integer>(slot);
        },
        [&](TwoToneDecodeData& d, int) {
            d.Valid = 1;
            s.D(2, 1, d.FirstTone);
            s.D(2, 1, d.SecondTone);
            s.B(d.Decode_ACK);
            s.Z(16, d.ToneShow);
        });
}

void ResetContactTable(std::span<ContactData> table) {
    if (table.empty()) return;
    ContactData& blank = table[0];
    blank = ContactData{};
    for (auto* text : {&blank.Name, &blank.Prov, &blank.Country, &blank.Remarks}) SetFixedText(*text, std::u16string_view());
    SetFixedText(blank.City, std::u16string_view());
    SetFixedText(blank.CallSign, std::u16string_view());
    // The blank entry doubled over the table (a few long copies rather than one per entry), then numbered.
    for (std::size_t filled = 1; filled < table.size();) {
        // Copies what is already filled, but no more than is left: for 10 entries, filled goes 1,
        // 2, 4, 8 and the last copy takes 2. As n never exceeds filled, source and target do not
        // overlap, which memcpy needs; ContactData must also stay trivially copyable.
        const std::size_t n = std::min(filled, table.size() - filled);
        std::memcpy(&table[filled], &table[0], n * sizeof(ContactData));
        filled += n;
    }
    for (std::size_t i = 0; i < table.size(); ++i) table[i].ID = table[i].Code = static_cast<Long>(i + 1);
}

void ReadFriendSection(BodyStream& s, std::vector<ContactData>& used, long entries, StagedDatabase* staged) {
    const long count = s.N(2);
    for (long k = 0; k < count; ++k) {
        // The slot is a place in the full table of entries contacts, not a position in used, which
        // holds used entries only; so it goes to MarkFriend and is not an index here.
        const long slot = s.Index(N3, 0, entries - 1);
        if (staged != nullptr) {
            staged->MarkFriend(slot);
        } else {
            MarkFriend(used, slot);
        }
    }
}

void ReadDigitalAprsSection(BodyStream& s, K215AX_AprsSettingsData& a, bool present) {
    a = K215AX_AprsSettingsData{};
    // With present false nothing is taken from the stream and the record gets fixed defaults, such
    // as 4002 in every DigiUpChan slot. The caller must know whether the section is there.
    if (!present) {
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

}  // namespace k230r
