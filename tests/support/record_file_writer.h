// Record files as this program once wrote them, for the tests and benchmarks of the loader: the
// header with its layout flags, then the full layout (every slot of every list) or the compact one
// (the count table, the used entries, packed contacts and older receive groups as the flags say).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/model/record_io.h"
#include "files/contact_pack.h"
#include "files/list_counts.h"
#include "files/record_file.h"
#include "files/record_forms.h"

namespace k230r::testing {

// The five layout flags of a record file's header, in order.
struct RecordFlags {
    Byte priorities = 1;
    Byte groups = 1;
    Byte packedTalkGroups = 0;
    Byte packedContacts = 0;
    Byte compact = 1;
};

enum class RecordHeader { Current, Older };

inline void Append(std::string& out, const std::vector<Byte>& bytes) { out.append(bytes.begin(), bytes.end()); }

template <class T>
void AppendForm(std::string& out, const T& value) {
    Append(out, ToFileForm(value));
}

// A receive group list in the older form: the name cut to 20, the first 14 members.
inline OldRxGroupListData OlderGroup(const RxGroupListData& group) {
    OldRxGroupListData old{};
    old.ID = group.ID;
    old.Valid = group.Valid;
    old.G_Name.assign(group.G_Name.view().substr(0, 20));
    old.G_Count = group.G_Count;
    for (int i = 0; i < kOldRxGroupMembers; ++i) old.ContactID[i] = group.ContactID[i];
    return old;
}

inline std::string RecordFileHeader(const RadioSettingsData& settings, RecordFlags flags, RecordHeader kind) {
    auto header = std::make_unique<RadioSettingsData>(settings);
    auto& o = header->Optional;
    o.Reserve6 = flags.priorities;
    o.Reserve7 = flags.groups;
    o.Reserve8 = flags.packedTalkGroups;
    o.Reserve9 = flags.packedContacts;
    o.Reserve10 = flags.compact;
    std::string out;
    if (kind == RecordHeader::Current) {
        AppendForm(out, *header);
        return out;
    }
    auto older = std::make_unique<OlderHeaderData>();
    older->Model = header->Model;
    older->BandCode = header->BandCode;
    older->Version = header->Version;
    older->DroppedBlock.fill(0xAB);
    older->FiveTone = header->FiveTone;
    older->Dtmf = header->Dtmf;
    older->TwoTone = header->TwoTone;
    older->Optional = header->Optional;
    older->Alarm = header->Alarm;
    older->OneKey = header->OneKey;
    AppendForm(out, *older);
    return out;
}

template <class Entry, std::size_t N>
void AppendUsed(std::string& out, const std::array<Entry, N>& table) {
    for (const Entry& e : table) {
        if (e.Valid > 0) AppendForm(out, e);
    }
}

// A contact table as its used records, or packed: the stream's length and the stream. A contact
// that does not pack leaves the stream empty.
template <std::size_t N>
void AppendContacts(std::string& out, const std::array<ContactData, N>& table, bool packed) {
    if (!packed) {
        AppendUsed(out, table);
        return;
    }
    std::vector<Byte> stream;
    static_cast<void>(PackContactRecords(table, "", stream, kMaxContactStreamBytes));
    AppendForm(out, static_cast<Long>(stream.size()));
    Append(out, stream);
}

// A compact record file: header, counts, the used entries, the lists kept whole.
inline std::string CompactRecordFile(const DataSet& d, RecordFlags flags = {}, RecordHeader kind = RecordHeader::Current) {
    std::string out = RecordFileHeader(d.RadioSettings, flags, kind);
    ListCountTable counts{};
    CountUsedEntries(d, counts);
    AppendForm(out, counts);
    AppendUsed(out, d.ChannelList);
    AppendUsed(out, d.RadioIDList);
    AppendUsed(out, d.ZoneList);
    AppendUsed(out, d.ScanLists);
    AppendUsed(out, d.AddressBookList);
    AppendContacts(out, d.TalkGroupList, flags.packedTalkGroups == 1);
    AppendContacts(out, d.DigitalContactList, flags.packedContacts == 1);
    AppendUsed(out, d.Legacy44List1);
    AppendUsed(out, d.Legacy44List2);
    AppendUsed(out, d.Legacy44List3);
    AppendUsed(out, d.SmsList1);
    AppendUsed(out, d.SmsList2);
    AppendUsed(out, d.SmsList3);
    AppendUsed(out, d.PrefabSmsList);
    AppendUsed(out, d.FMChannelList);
    AppendUsed(out, d.Legacy52List);
    for (std::size_t slot = 0; slot < kLegacy52Entries; ++slot) {
        if (d.Legacy52List[slot].Valid > 0) {
            std::vector<Byte> text;
            WriteLegacy52Text(text, d.Legacy52TextList[slot]);
            Append(out, text);
        }
    }
    for (const RxGroupListData& g : d.RxGroupLists) {
        if (g.Valid <= 0) continue;
        if (flags.groups == 1) {
            AppendForm(out, g);
        } else {
            AppendForm(out, OlderGroup(g));
        }
    }
    AppendForm(out, d.EncryptionCodeList);
    AppendForm(out, d.AutoRepeaterOffsetList);
    AppendForm(out, d.TwoToneDecodeList);
    AppendForm(out, d.AlertToneList);
    AppendForm(out, d.GpsTemplateText);
    AppendForm(out, d.OptionalSettingsEx);
    return out;
}

// A full record file: every slot of every list.
inline std::string FullRecordFile(const DataSet& d, RecordFlags flags = {.compact = 0},
                                  RecordHeader kind = RecordHeader::Current) {
    std::string out = RecordFileHeader(d.RadioSettings, flags, kind);
    out.reserve(40'000'000);
    const auto all = [&](const auto& table) {
        for (const auto& e : table) AppendForm(out, e);
    };
    all(d.ChannelList);
    all(d.RadioIDList);
    all(d.ZoneList);
    all(d.ScanLists);
    all(d.AddressBookList);
    all(d.TalkGroupList);
    all(d.DigitalContactList);
    all(d.Legacy44List1);
    all(d.Legacy44List2);
    all(d.Legacy44List3);
    all(d.SmsList1);
    all(d.SmsList2);
    all(d.SmsList3);
    all(d.PrefabSmsList);
    all(d.FMChannelList);
    all(d.Legacy52List);
    for (const auto& text : d.Legacy52TextList) {
        std::vector<Byte> bytes;
        WriteLegacy52Text(bytes, text);
        Append(out, bytes);
    }
    for (const auto& g : d.RxGroupLists) AppendForm(out, OlderGroup(g));
    AppendForm(out, d.EncryptionCodeList);
    AppendForm(out, d.AutoRepeaterOffsetList);
    AppendForm(out, d.TwoToneDecodeList);
    return out;
}

}  // namespace k230r::testing
