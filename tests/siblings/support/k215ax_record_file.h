// K215AX record files written from test content: the older or the newer header, the full layout
// (every entry) or the compact one (the used entries behind their counts), contacts as records or
// packed.
#pragma once

#include <memory>
#include <vector>

#include "files/contact_pack.h"
#include "files/list_counts.h"
#include "files/record_forms.h"
#include "siblings/k215ax/record_file.h"
#include "siblings/support/k215ax_model.h"

namespace k230r::testing {

// Builds the byte image of a K215AX record file from test content, with this struct choosing the
// variant. The header goes first and carries the layout flags, then the body follows in one of two
// fixed orders. The full layout writes whole tables, puts zeros where the contacts belong and ends
// after the two-tone list. The compact one writes a count table, the used entries, and further
// settings at the end. The flags set here go into the newer header and also steer the body, so the
// two agree.
struct K215AXRecordLayout {
    bool older = false;  // the older header; the full layout then
    bool compact = false;
    Byte priorityAsStored = 1;
    Byte groupRecords = 1;
    Byte packedTalkGroups = 0;
    Byte packedContacts = 0;
    int droppedTalkGroups = 0;  // packed talk groups left out of the area at its end
    std::vector<long> passedCounts = std::vector<long>(100, 0);  // counts of the lists read past
    std::size_t carriedTextBytes = 0;  // the bytes of the numbered texts the full layout reads past
};

// Gives a talk group the contact type that the packing step takes, so talk groups and contacts
// share one packing path.
inline ContactData ContactOf(const K215AX_ContactData& k) {
    ContactData c{};
    c.ID = k.ID;
    c.Valid = k.Valid;
    c.Call_Type = k.Call_Type;
    c.Name = k.Name;
    c.City = k.City;
    c.Code = k.Code;
    c.Ring = k.Ring;
    c.CallSign = k.CallSign;
    c.Prov = k.Prov;
    c.Country = k.Country;
    c.Remarks = k.Remarks;
    return c;
}

inline std::vector<Byte> K215AXRecordFile(const K215AXContent& content, const K215AXRecordLayout& l,
                                          const CodePageConverter& ansi) {
    const K215AXTables& t = *content.t;
    const CodePageFileTextCodec codec(ansi);
    std::vector<Byte> out;
    // The writer and the helpers below that insert into `out` directly append to the same vector,
    // so the order of calls is the order of bytes in the file.
    FileFormWriter w(out, codec);
    const auto& rs = t.RadioSettings;
    const auto common = [&](auto& h) {
        h.Model = rs.Model;
        h.BandCode = rs.BandCode;
        h.Version = rs.Version;
        h.FiveTone = rs.FiveTone;
        h.Dtmf = rs.Dtmf;
        h.TwoTone = rs.TwoTone;
        h.Optional = rs.Optional;
        h.OneKey = rs.OneKey;
    };
    if (l.older) {
        auto h = std::make_unique<K215AX_OlderHeaderData>();
        common(*h);
        h->Alarm = rs.Alarm;
        w.write(*h);
    } else {
        auto h = std::make_unique<K215AX_RecordFileHeader>();
        common(*h);
        // These flags must come after common(), which assigns the whole Optional member and would
        // overwrite them.
        h->Optional.PriorityAsStored = l.priorityAsStored;
        h->Optional.GroupRecords = l.groupRecords;
        h->Optional.TalkGroupsPacked = l.packedTalkGroups;
        h->Optional.ContactsPacked = l.packedContacts;
        h->Optional.CompactLayout = l.compact ? 1 : 0;
#define K215AX_TEST_ALARM(F)                                                                                  \
    F(AnaKind) F(ToneType) F(Tone_ID) F(Time) F(Tx_Time) F(Rx_Time) F(AnaChan) F(Set) F(Cycle) F(DigiKind)    \
        F(DigiChan) F(Digi_Time) F(Digi_Tx_Time) F(Digi_Rx_Time) F(Digi_Set) F(Digi_Cycle) F(AloneTime)         \
            F(AloneProTime) F(AloneAck) F(DigiAlarmRevEn)
#define K215AX_TEST_COPY(name) h->Alarm.name = rs.Alarm.name;
        K215AX_TEST_ALARM(K215AX_TEST_COPY)
#undef K215AX_TEST_COPY
#undef K215AX_TEST_ALARM
        h->Alarm.AlarmContact.Call_Type = rs.Alarm.Contact.Call_Type;
        h->Alarm.AlarmContact.Code = rs.Alarm.Contact.Code;
        w.write(*h);
    }
    // Writes a group in the older record form: only the first kOldRxGroupMembers contact IDs go
    // out, while G_Count is copied unchanged.
    const auto oldGroup = [&](const K215AX_RxGroupListData& g) {
        OldRxGroupListData old{};
        old.ID = g.ID;
        old.Valid = g.Valid;
        SetFixedText(old.G_Name, TrimFixedView(g.G_Name));
        old.G_Count = g.G_Count;
        for (int i = 0; i < kOldRxGroupMembers; ++i) {
            old.ContactID[static_cast<std::size_t>(i)] = g.ContactID[static_cast<std::size_t>(i)];
        }
        w.write(old);
    };
    const auto passed = [&](std::size_t bytes) { out.insert(out.end(), bytes, Byte{0}); };
    // Writes n zeroed 46-byte records, then n texts, each behind a 4-byte head whose last two
    // bytes hold the length, low byte first. The text bytes are spread evenly with the remainder
    // on the first entries: 10 bytes over 4 entries give 3, 3, 2, 2. With n at 0 the loop is
    // skipped, so the division is never reached.
    const auto carried = [&](std::size_t n, std::size_t textBytes) {
        passed(n * 46);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t length = textBytes / n + (i < textBytes % n ? 1 : 0);
            const Byte head[] = {1, 0, static_cast<Byte>(length & 0xFF), static_cast<Byte>(length >> 8)};
            out.insert(out.end(), std::begin(head), std::end(head));
            out.insert(out.end(), length, Byte{'t'});
        }
    };

    if (!l.compact) {
        for (const auto& e : t.ChannelList) w.write(e);
        for (const auto& e : t.RadioIDList) w.write(e);
        for (const auto& e : t.ZoneList) w.write(e);
        for (const auto& e : t.ScanLists) w.write(e);
        for (const auto& e : t.AddressBookList) w.write(e);
        for (const auto& e : t.TalkGroupList) w.write(e);
        // Zeros for the contacts, three lists of 256 entries of 44 bytes and three of 100 entries
        // of 306; content.contacts is not used in this layout.
        passed(std::size_t{kDigitalContacts} * 109 + 3 * 256 * 44 + 3 * 100 * 306);
        for (const auto& e : t.PrefabSmsList) w.write(e);
        for (const auto& e : t.FMChannelList) w.write(e);
        carried(kLegacy52Entries, l.carriedTextBytes);
        for (const auto& g : t.RxGroupLists) oldGroup(g);
        w.write(t.EncryptionCodeList);
        w.write(t.AutoRepeaterOffsetList);
        w.write(t.TwoToneDecodeList);
        return out;
    }

    ListCountTable counts{};
    // Slots assigned below replace the passed values; of the rest, 7 to 12 and 15 also decide how
    // many filler bytes the body gets.
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = static_cast<Long>(l.passedCounts[i]);
    // Must use the same test as `used` below, Valid > 0, or a count would disagree with the
    // entries that follow.
    const auto count = [](const auto& table) {
        Long n = 0;
        for (const auto& e : table) n += e.Valid > 0 ? 1 : 0;
        return n;
    };
    counts[0] = count(t.ChannelList);
    counts[1] = count(t.RadioIDList);
    counts[2] = count(t.ZoneList);
    counts[3] = count(t.ScanLists);
    counts[4] = count(t.AddressBookList);
    counts[5] = count(t.TalkGroupList);
    counts[6] = static_cast<Long>(content.contacts.size());
    counts[13] = count(t.PrefabSmsList);
    counts[14] = count(t.FMChannelList);
    counts[16] = count(t.RxGroupLists);
    w.write(counts);
    const auto used = [&](const auto& table) {
        for (const auto& e : table) {
            if (e.Valid > 0) w.write(e);
        }
    };
    used(t.ChannelList);
    used(t.RadioIDList);
    used(t.ZoneList);
    // Each list is taken by copy, so lowering the priorities leaves the content untouched. With
    // priorityAsStored at 0 a channel of 3 is written as 2 and 1 as 0, while 0 stays 0.
    for (auto s : t.ScanLists) {
        if (s.Valid <= 0) continue;
        if (l.priorityAsStored == 0) {
            if (s.ScanSet.Scn_PriorityCH1 > 0) --s.ScanSet.Scn_PriorityCH1;
            if (s.ScanSet.Scn_PriorityCH2 > 0) --s.ScanSet.Scn_PriorityCH2;
        }
        w.write(s);
    }
    used(t.AddressBookList);
    const auto packed = [&](const std::vector<ContactData>& list, int dropped) {
        std::vector<Byte> area;
        // Adding `dropped` to the index avoids an unsigned wrap when it exceeds the list size.
        // Five entries with two dropped pack entries 0 to 2, though counts[5] still says five.
        for (std::size_t i = 0; i + static_cast<std::size_t>(dropped) < list.size(); ++i) {
            SetContacts_Compression(area, list[i], list[i].ID);
        }
        // The closing zero is part of the stored length, so an empty list gives a length of 1 and
        // a single zero byte.
        area.push_back(0);
        w.write(static_cast<Long>(area.size()));
        out.insert(out.end(), area.begin(), area.end());
    };
    std::vector<ContactData> talkGroups;
    for (const auto& e : t.TalkGroupList) {
        if (e.Valid > 0) talkGroups.push_back(ContactOf(e));
    }
    if (l.packedTalkGroups == 1) {
        packed(talkGroups, l.droppedTalkGroups);
    } else {
        used(t.TalkGroupList);
    }
    if (l.packedContacts == 1) {
        packed(content.contacts, 0);
    } else {
        for (const auto& c : content.contacts) w.write(K215AXContact(c));
    }
    // The same 44-byte and 306-byte records as in the full layout, here as many as the counts
    // table announces.
    passed(static_cast<std::size_t>(counts[7] + counts[8] + counts[9]) * 44 +
           static_cast<std::size_t>(counts[10] + counts[11] + counts[12]) * 306);
    used(t.PrefabSmsList);
    used(t.FMChannelList);
    carried(static_cast<std::size_t>(counts[15]), 0);
    for (const auto& g : t.RxGroupLists) {
        if (g.Valid <= 0) continue;
        if (l.groupRecords == 1) {
            w.write(g);
        } else {
            oldGroup(g);
        }
    }
    w.write(t.EncryptionCodeList);
    w.write(t.AutoRepeaterOffsetList);
    w.write(t.TwoToneDecodeList);
    w.write(t.AlertToneList);
    w.write(t.GpsTemplateText);
    // The friends carry their own count right before them, outside the counts table; it is written
    // even when the list is empty.
    w.write(static_cast<Long>(content.friends.size()));
    for (const long f : content.friends) w.write(static_cast<Long>(f));
    w.write(t.AutoRepeaterRangeList);
    w.write(t.AprsSettings);
    w.write(t.OptionalSettingsEx);
    return out;
}

}  // namespace k230r::testing
