// The K230AX lists from the talk groups to the 2-tone decode entries for tests: their presets,
// seeded content, the bytes a file of any version tag holds for them (written with the
// StreamBuilder, never through the reader) and what a reader of that version gives back.
#pragma once

#include <algorithm>
#include <vector>

#include "siblings/k230ax/tables.h"
#include "siblings/support/seeded_filler.h"
#include "siblings/support/stream_builder.h"

namespace k230r::testing {

// Every slot as the blocks preset it.
inline void ResetK230AXDatabase(K230AXTables& t) {
    for (std::size_t i = 0; i < t.TalkGroupList.size(); ++i) {
        auto& c = t.TalkGroupList[i];
        for (auto* text : {&c.Name, &c.Prov, &c.Country, &c.Remarks}) SetFixedText(*text, "");
        SetFixedText(c.City, "");
        SetFixedText(c.CallSign, "");
        c.ID = c.Code = static_cast<Long>(i + 1);
    }
    for (std::size_t i = 0; i < t.PrefabSmsList.size(); ++i) t.PrefabSmsList[i].ID = static_cast<Integer>(i + 1);
    for (std::size_t i = 0; i < t.FMChannelList.size(); ++i) t.FMChannelList[i].ID = static_cast<Integer>(i + 1);
    for (std::size_t i = 0; i < t.RxGroupLists.size(); ++i) {
        t.RxGroupLists[i].ID = static_cast<Integer>(i + 1);
        t.RxGroupLists[i].ContactID.fill(-1);
    }
    for (auto& e : t.EncryptionCodeList) e.Code_N = e.Code_E = 65535;
    for (std::size_t i = 0; i < t.TwoToneDecodeList.size(); ++i) t.TwoToneDecodeList[i].ID = static_cast<Integer>(i);
}

// A used contact of a slot, numbered by it.
inline ContactData& UseContact(ContactData& c, std::size_t slot, SeededFiller& r) {
    c.ID = static_cast<Long>(slot + 1);
    c.Valid = 1;
    r.FillContact(c);
    if (r.Chance(20)) SetFixedText(c.Name, "");
    if (r.Chance(20)) SetFixedText(c.Name, "ABCDEFGHIJKLMNOP");
    return c;
}

// `contacts` database entries spread over the slots, the last slot among them, a tenth friends.
inline void FillK230AXDatabase(SeededFiller& r, K230AXTables& t, long contacts = 300) {
    for (std::size_t i = 0; i < t.TalkGroupList.size(); ++i) {
        if (r.Chance(3)) UseContact(t.TalkGroupList[i], i, r);
    }
    auto& db = t.DigitalContactList;
    db.clear();
    const long step = std::max(1L, kDigitalContacts / std::max(1L, contacts));
    for (long i = kDigitalContacts - 1; i >= 0 && contacts > 0; i -= step, --contacts) {
        ContactData c{};
        UseContact(c, static_cast<std::size_t>(i), r);
        c.MyFriend = r.U(10) == 0 ? 1 : 0;
        db.push_back(c);
    }
    std::reverse(db.begin(), db.end());
    for (auto& m : t.PrefabSmsList) {
        if (!r.Chance(30)) continue;
        m.Valid = 1;
        r.Text(m.Context);
    }
    for (auto& f : t.FMChannelList) {
        if (!r.Chance(30)) continue;
        f.Valid = 1;
        r.AnyByte(f.Scan);
        f.RxFre = r.Scaled(2, 2);
    }
    for (auto& g : t.RxGroupLists) {
        if (!r.Chance(20)) continue;
        g.Valid = 1;
        r.Text(g.G_Name);
        g.G_Count = static_cast<Integer>(r.U(kRxGroupMembers + 1));
        for (int m = 0; m < g.G_Count; ++m) g.ContactID[static_cast<std::size_t>(m)] = static_cast<Long>(r.U(65536));
    }
    for (auto& e : t.EncryptionCodeList) {
        if (!r.Chance(40)) continue;
        e.Code_N = static_cast<Long>(r.U(65536));
        e.Code_E = static_cast<Long>(r.U(65536));
    }
    for (auto& f : t.AutoRepeaterOffsetList) {
        if (r.Chance(30)) f = r.Scaled(3, 5);
    }
    for (auto& d : t.TwoToneDecodeList) {
        if (!r.Chance(50)) continue;
        d.Valid = 1;
        d.FirstTone = r.Scaled(2, 1);
        d.SecondTone = r.Scaled(2, 1);
        r.AnyByte(d.Decode_ACK);
        r.Text(d.ToneShow);
    }
}

// The blocks as a file of `version` holds them, each block's first byte marked: "talk groups",
// "contact database", "friends" (its count), "messages", "FM", "receive groups", "encryption
// codes", "repeater offsets", "2-tone decode". Packed streams hold the used entries from the last
// slot down, after a decoy of the first one that the real record replaces.
class K230AXDatabaseModel {
public:
    K230AXDatabaseModel(StreamBuilder& s, int version) : s_(s), version_(version) {}

    bool From(int v) const { return version_ >= v; }

    void Blocks(const K230AXTables& t) {
        TalkGroups(t.TalkGroupList, !From(1253) || t.Header.ContactsPacked == 1);
        Database(t.DigitalContactList);
        s_.Mark("messages");
        List(t.PrefabSmsList, Used{}, [&](const SmsData& m) { s_.Z(200, m.Context); });
        s_.Mark("FM");
        List(t.FMChannelList, Used{}, [&](const FMChannelData& f) { s_.B(f.Scan).D(2, 2, f.RxFre); });
        s_.Mark("receive groups");
        List(t.RxGroupLists, Used{}, [&](const RxGroupListData& g) {
            s_.Z(35, g.G_Name).B(g.G_Count);
            for (int m = 0; m < g.G_Count; ++m) s_.N(2, g.ContactID[static_cast<std::size_t>(m)]);
        });
        s_.Mark("encryption codes");
        List(
            t.EncryptionCodeList, [](const EncryptionCodeData& e) { return e.Code_N != 65535 || e.Code_E != 65535; },
            [&](const EncryptionCodeData& e) { s_.N(2, e.Code_N).N(2, e.Code_E); });
        s_.Mark("repeater offsets");
        List(t.AutoRepeaterOffsetList, [](Double f) { return f != 0; }, [&](Double f) { s_.D(3, 5, f); });
        s_.Mark("2-tone decode");
        List(t.TwoToneDecodeList, Used{}, [&](const TwoToneDecodeData& d) {
            s_.D(2, 1, d.FirstTone).D(2, 1, d.SecondTone).B(d.Decode_ACK).Z(16, d.ToneShow);
        });
    }

    void TalkGroups(const std::array<ContactData, kTalkGroups>& table, bool packed) {
        s_.Mark("talk groups");
        if (packed) {
            Packed(std::vector<ContactData>(table.begin(), table.end()));
            return;
        }
        long count = 0;
        for (const auto& c : table) count += c.Valid > 0 ? 1 : 0;
        s_.N(2, count);
        for (std::size_t i = 0; i < table.size(); ++i) {
            const auto& c = table[i];
            if (c.Valid <= 0) continue;
            s_.S2(static_cast<long>(i)).B(c.Call_Type).N(4, c.Code).B(c.Ring);
            s_.Z(16, c.Name).Z(15, c.City).Z(8, c.CallSign).Z(16, c.Prov).Z(16, c.Country).Z(16, c.Remarks);
        }
    }

    void Database(const std::vector<ContactData>& used) {
        s_.Mark("contact database");
        Packed(used);
        if (!From(1236)) return;
        std::vector<long> friends;
        for (const auto& c : used) {
            if (c.MyFriend != 0) friends.push_back(c.ID - 1);
        }
        s_.Mark("friends").N(2, static_cast<long long>(friends.size()));
        for (long slot : friends) s_.N(3, slot);
    }

private:
    struct Used {
        template <class R>
        bool operator()(const R& r) const {
            return r.Valid > 0;
        }
    };

    void Packed(const std::vector<ContactData>& entries) {
        std::vector<ContactData> records;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->Valid > 0) records.push_back(*it);
        }
        if (!records.empty()) {
            ContactData decoy = records.back();
            SetFixedText(decoy.Name, "Decoy");
            decoy.Code ^= 1;
            records.insert(records.begin(), decoy);
        }
        s_.Packed(3, records);
    }

    // A count byte, then per listed entry its slot byte and the entry.
    template <class R, std::size_t N, class Listed, class Entry>
    void List(const std::array<R, N>& table, Listed listed, Entry entry) {
        WriteListed(s_, 1, 1, table, listed, entry);
    }

    StreamBuilder& s_;
    int version_;
};

// What a reader of `version` makes of the content: before V1236 no friends.
inline void ExpectK230AXDatabase(K230AXTables& t, int version) {
    if (version < 1236) {
        for (auto& c : t.DigitalContactList) c.MyFriend = 0;
    }
}

}  // namespace k230r::testing
