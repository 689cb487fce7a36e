#include "image/comm_masters.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/model/bands.h"
#include "core/model/member_cleanup.h"
#include "image/channel_codec.h"
#include "image/contact_codec.h"
#include "image/key_gps_offset_codec.h"
#include "image/message_fm_codec.h"
#include "image/option_codec.h"
#include "image/radio_id_zone_book_codec.h"
#include "image/scan_onekey_alarm_group_codec.h"
#include "image/signalling_codec.h"

namespace k230r {

namespace {

bool Chosen(Integer entry) { return entry > 0; }

// Moves the used records of a table to its front, in order, the way exchanging each unused record
// with the next used one after it does (the unused records end where those exchanges leave
// them); each exchanged pair takes the numbers of its new places, and moved(new, old) hears of
// the used record's move. The number of used records.
template <class T, std::size_t N, class Moved>
std::size_t CompactTable(std::array<T, N>& table, std::size_t size, Moved moved) {
    std::size_t next = 0;  // where the search for the next used record goes on
    std::size_t i = 0;
    for (; i < size; ++i) {
        if (table[i].Valid > 0) continue;
        next = std::max(next, i + 1);
        while (next < size && table[next].Valid <= 0) ++next;
        if (next >= size) break;
        std::swap(table[i], table[next]);
        table[i].ID = static_cast<decltype(table[i].ID)>(i + 1);
        table[next].ID = static_cast<decltype(table[next].ID)>(next + 1);
        moved(i, next);
    }
    return i;
}

// Rewrites every contact reference that renumber() changes: the contact of each used channel,
// the members of each used receive group list, and the talk group each one-touch key calls.
template <class Renumber>
void RenumberContactRefsBy(DataSet& data, Renumber renumber) {
    for (auto& channel : data.ChannelList) {
        if (channel.Valid > 0) channel.Call_ID_Index = renumber(channel.Call_ID_Index);
    }
    for (auto& list : data.RxGroupLists) {
        if (list.Valid <= 0) continue;
        const int count = std::clamp<int>(list.G_Count, 0, kRxGroupMembers);
        for (int k = 0; k < count; ++k) list.ContactID[static_cast<std::size_t>(k)] = renumber(list.ContactID[static_cast<std::size_t>(k)]);
    }
    for (auto& key : data.RadioSettings.OneKey.OneKeys) {
        if (key.CallAttr == 2 && key.CallList >= 1) key.CallList = renumber(key.CallList - 1) + 1;
    }
}

}  // namespace

void RenumberContactRefs(DataSet& data, Long newIndex, Long oldIndex) {
    RenumberContactRefsBy(data, [&](Long index) { return index == oldIndex ? newIndex : index; });
}

void PrepareContactData(RadioImage& image, DataSet& data, const ObjectChoice& choice, Long databaseUnusedFrom) {
    auto& keys = image.ContactKeyList;
    Long groups = 0;
    image.ContactKeyCount = 0;
    if (Chosen(choice[1])) {
        // Each talk group that moves is renumbered once: a place a group moved into is never
        // left again, so one map of old to new places does what a renumbering per move does.
        // The map is made at the first move: most preparations move nothing.
        std::vector<Long> movedTo;
        groups = static_cast<Long>(CompactTable(data.TalkGroupList, kTalkGroups, [&](std::size_t to, std::size_t from) {
            if (movedTo.empty()) movedTo.assign(kTalkGroups, -1);
            movedTo[from] = static_cast<Long>(to);
        }));
        if (!movedTo.empty()) {
            RenumberContactRefsBy(data, [&](Long index) {
                return index >= 0 && index < kTalkGroups && movedTo[static_cast<std::size_t>(index)] >= 0
                           ? movedTo[static_cast<std::size_t>(index)]
                           : index;
            });
        }
        for (Long i = 0; i < groups; ++i) {
            const ContactData& c = data.TalkGroupList[static_cast<std::size_t>(i)];
            keys[static_cast<std::size_t>(i)] = ContactKey(c.Code, c.Call_Type);
            image.ContactKeyValue[static_cast<std::size_t>(i)] = i;
        }
        image.ContactKeyCount = groups;
    }

    if (!Chosen(choice[0])) {
        image.TalkGroupKeyCount = groups;
    } else {
        // Past the records known to be unused there is nothing to move.
        const auto searched = static_cast<std::size_t>(std::clamp<Long>(databaseUnusedFrom, 0, kDigitalContacts));
        const auto contacts = static_cast<Long>(CompactTable(data.DigitalContactList, searched, [](std::size_t, std::size_t) {}));
        const Long end = groups + contacts;
        for (Long k = 0; k < contacts; ++k) {
            const ContactData& c = data.DigitalContactList[static_cast<std::size_t>(k)];
            keys[static_cast<std::size_t>(groups + k)] = ContactKey(c.Code, c.Call_Type);
        }
        // A talk group whose key the database holds loses its key; equal database keys all stay.
        std::vector<Double> groupKeys(keys.begin(), keys.begin() + groups);
        std::sort(groupKeys.begin(), groupKeys.end());
        groupKeys.erase(std::unique(groupKeys.begin(), groupKeys.end()), groupKeys.end());
        std::vector<bool> inDatabase(groupKeys.size(), false);
        for (Long k = groups; k < end; ++k) {
            const auto found = std::lower_bound(groupKeys.begin(), groupKeys.end(), keys[static_cast<std::size_t>(k)]);
            if (found != groupKeys.end() && *found == keys[static_cast<std::size_t>(k)]) {
                inDatabase[static_cast<std::size_t>(found - groupKeys.begin())] = true;
            }
        }
        Long kept = 0;
        for (Long i = 0; i < groups; ++i) {
            const Double key = keys[static_cast<std::size_t>(i)];
            const auto found = std::lower_bound(groupKeys.begin(), groupKeys.end(), key);
            if (inDatabase[static_cast<std::size_t>(found - groupKeys.begin())]) continue;
            keys[static_cast<std::size_t>(kept)] = key;
            image.ContactKeyValue[static_cast<std::size_t>(kept)] = image.ContactKeyValue[static_cast<std::size_t>(i)];
            ++kept;
        }
        image.TalkGroupKeyCount = kept;
        if (kept < groups) std::copy(keys.begin() + groups, keys.begin() + end, keys.begin() + kept);
        image.ContactKeyCount = end - (groups - kept);
    }

    CompactTable(data.AddressBookList, kAddressBook, [](std::size_t, std::size_t) {});
    // Entries moved to the front of their tables.
    NoteListEdited(data, ListTalkGroups);
    NoteListEdited(data, ListDigitalContacts);
}

void SetCommDataByAll(RadioImage& image, const ImageContext& ctx, DataSet& data, const ObjectChoice& choice) {
    image.SetCommDataOK = -1;
    PrepareContactData(image, data, choice);
    if (Chosen(choice[1])) {
        SetCommDataByChannel(image, ctx, data);
        const ZoneABCheck check = CheckZoneABChannels(data);
        SetCommDataByPerson(image, ctx, data);
        SetCommDataByZone(image, ctx, data, check);
        SetCommDataByCB(image, ctx, data);
        SetCommDataByPreSMS(image, ctx, data);
        SetCommDataByFM(image, ctx, data);
        SetCommDataByOption(image, ctx, data, &check);
        SetCommDataBy5Tone(image, ctx, data);
        SetCommDataBy2Tone(image, ctx, data);
        SetCommDataByDTMF(image, ctx, data);
        SetCommDataByScan(image, ctx, data);
        SetCommDataByAlarm(image, ctx, data);
        SetCommDataByOneKey(image, ctx, data);
        SetCommDataByGCall(image, ctx, data);
        SetCommDataByEMG_Code(image, ctx, data);
        SetCommDataByAutoRepFreqs(image, ctx, data);
        SetCommDataByEMG_Code1(image, ctx, data);
        SetCommDataByZoneBars(image, ctx, data);
        SetCommDataByARC4(image, ctx, data);
    }
    SetCommDataByContact(image, ctx, data, choice);
}

void GetAllFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data, const ObjectChoice& choice) {
    if (Chosen(choice[1])) {
        GetFreFromCommData(image, ctx, data);
        GetPersonFromCommData(image, ctx, data);
        GetZoneFromCommData(image, ctx, data);
        GetCBFromCommData(image, ctx, data);
        GetOneKeyFromCommData(image, ctx, data);
        GetGCallFromCommData(image, ctx, data);
    }
    // After the channels, one-touch keys and receive groups, whose contact numbers it resolves.
    GetContactFromCommData(image, ctx, data, choice);
    if (!Chosen(choice[1])) return;
    GetPreSMSFromCommData(image, ctx, data);
    GetFMFromCommData(image, ctx, data);
    GetOptionFromCommData(image, ctx, data);
    Get5ToneFromCommData(image, ctx, data);
    Get2ToneFromCommData(image, ctx, data);
    GetDTMFFromCommData(image, ctx, data);
    GetScanFromCommData(image, ctx, data);
    GetAlarmFromCommData(image, ctx, data);
    GetEMG_CodeFromCommData(image, ctx, data);
    GetAutoRepFreqsFromCommData(image, ctx, data);
    GetZoneBarsFromCommData(image, ctx, data);
    GetEMG_Code1FromCommData(image, ctx, data);
    if (image.GetCommDataOK != 0) RemoveDuplicateMembers(data);
    GetARC4FromCommData(image, ctx, data);
}

bool GetModel(Configuration& cfg, RadioImage& image, Notifier& notifier, Integer radioBandCode,
              std::string_view radioBandText) {
    BandLimits limits{cfg.RxFreqLow, cfg.RxFreqHigh, cfg.TxFreqLow, cfg.TxFreqHigh};
    if (!ParseBandText(radioBandText, limits)) {
        image.GetCommDataOK = 0;
        notifier.Show("GetModel_Error", MsgButtons::Ok);
        return false;
    }
    cfg.BandText = std::string(radioBandText);
    cfg.BandCode = radioBandCode;
    cfg.RxFreqLow = limits.RxFreqLow;
    cfg.RxFreqHigh = limits.RxFreqHigh;
    cfg.TxFreqLow = limits.TxFreqLow;
    cfg.TxFreqHigh = limits.TxFreqHigh;
    return true;
}

}  // namespace k230r
