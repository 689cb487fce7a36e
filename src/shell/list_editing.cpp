/*
 * Works out what can be done with a grid row and carries out the row moves. The menu state and the
 * key commands are decisions made from the arguments alone, while SwapListRows changes the data
 * set, reached by MoveRowUp and MoveRowDown after their own limits. Grid rows count from 1 and
 * record indexes from 0, so the code subtracts 1 on the way to a table. SwapListRefs follows a
 * successful swap at once, because references name places and would otherwise lead to the wrong
 * record.
 */
#include "shell/list_editing.h"

#include <utility>

#include "lists/list_edits.h"
#include "lists/reference_upkeep.h"

namespace k230r {

namespace {

bool IsMessageList(int t) { return t >= ListSms1 && t <= ListPrefabSms; }

// A row outside the table counts as unused, so callers may pass 0 or a row past the end. Row 1
// reads element 0.
template <class Table>
bool Used(const Table& table, long row) {
    return row >= 1 && row <= static_cast<long>(table.size()) && table[static_cast<std::size_t>(row - 1)].Valid > 0;
}

}  // namespace

ListEditMenuState SetListEditMenu(const Configuration& cfg, int t, long r) {
    ListEditMenuState m;
    const DataSet& d = cfg.work;
    if (t != ListChannels) m.up = m.down = m.insert = false;
    if (IsMessageList(t)) {
        m.paste = false;
        // The message lists are taken together: a record in the clipboard of any one of them turns
        // Paste on for all.
        for (int i = ListSms1; i <= ListPrefabSms; ++i) m.paste = m.paste || cfg.ClipboardFilled[static_cast<std::size_t>(i)] != 0;
    } else {
        m.paste = t >= 0 && t < kListTypes && cfg.ClipboardFilled[static_cast<std::size_t>(t)] != 0;
    }
    const auto noCutDelete = [&m] { m.cut = m.del = false; };
    const auto noCopyPasteCut = [&m] { m.copy = m.paste = m.cut = false; };
    switch (t) {
        case ListChannels:
            // Row 4000 loses only Insert by these two tests; rows from 4001 on lose Paste, Cut and
            // Delete too.
            if (r >= kMemoryChannels) m.insert = false;
            if (r > kMemoryChannels) m.paste = m.cut = m.del = false;
            if (!Used(d.ChannelList, r)) noCutDelete();
            break;
        case ListRadioIds:
            noCopyPasteCut();
            if (!Used(d.RadioIDList, r)) m.del = false;
            break;
        case ListAddressBook:
            noCopyPasteCut();
            if (!Used(d.AddressBookList, r)) m.del = false;
            break;
        case ListZones:
            if (!Used(d.ZoneList, r)) noCutDelete();
            break;
        case ListScanLists:
            if (!Used(d.ScanLists, r)) noCutDelete();
            break;
        case ListPrefabSms:
            if (!Used(d.PrefabSmsList, r)) noCutDelete();
            break;
        case ListRxGroups:
            if (!Used(d.RxGroupLists, r)) noCutDelete();
            break;
        case ListTalkGroups:
            // Used comes first, so IsLastGroupCallContact is asked only about an index inside the
            // table.
            if (!Used(d.TalkGroupList, r) || IsLastGroupCallContact(d, r - 1)) noCutDelete();
            break;
        case ListRoamingZones:
            noCopyPasteCut();
            if (!Used(d.RoamingZoneList, r)) m.del = false;
            break;
        case ListGpsZones: {
            noCopyPasteCut();
            // Delete resets the entry to a new configuration's; on while that would change it.
            m.del = false;
            if (r >= 1 && r <= kGpsZones) {
                const GpsZoneData& entry = d.GpsZoneList[static_cast<std::size_t>(r - 1)];
                GpsZoneData cleared = entry;
                ResetGpsZone(cleared);
                m.del = !(cleared == entry);
            }
            break;
        }
        case ListArc4Keys:
            noCopyPasteCut();
            // Delete frees the slot (ID 0).
            m.del = r >= 1 && r <= kArc4Keys && d.Arc4KeyList[static_cast<std::size_t>(r - 1)].KeyID != 0;
            break;
        case ListFmChannels:
            if (!Used(d.FMChannelList, r)) noCutDelete();
            if (r > kFmChannels - 1) m.paste = m.cut = m.del = false;
            break;
        case ListAesKeys:
        case ListAutoRepeaterOffsets:
            noCopyPasteCut();
            m.del = false;
            break;
        case ListDigitalContacts: {
            noCopyPasteCut();
            // ContactPage counts from 0: page 2, row 5 gives index 2 * kContactPageSize + 4. The
            // row limit below keeps a row past the page from reaching a record of the next one.
            const long index = static_cast<long>(cfg.ContactPage) * kContactPageSize + r - 1;
            m.del = r >= 1 && r <= kContactPageSize && Used(d.DigitalContactList, index + 1);
            break;
        }
        default: break;
    }
    return m;
}

GridKey GridKeyCommand(int listType, long row, long rowSel, const KeyChord& k) {
    const bool onMemoryChannel = listType == ListChannels && row < kMemoryChannels;
    if (k.ctrl && !k.shift && !k.alt) {
        switch (k.key) {
            case 'C': return GridKey::Copy;
            case 'V': return GridKey::Paste;
            case 'X': return GridKey::Cut;
            case 'I': return onMemoryChannel ? GridKey::Insert : GridKey::None;
            case 'A': return onMemoryChannel ? GridKey::SelectAll : GridKey::None;
            case 'U': return GridKey::Up;
            case 'D': return GridKey::Down;
            default: return GridKey::None;
        }
    }
    // Ctrl+Delete does not get this far, since the switch above answers None; Delete alone, or
    // with Shift or Alt, does.
    if (k.key != kDeleteKey) return GridKey::None;
    if (listType == ListChannels && row == 1 && rowSel == kMemoryChannels) return GridKey::DeleteAll;
    return GridKey::Delete;
}

bool SwapListRows(DataSet& data, long a, long b, int listType) {
    const auto swapNumbered = [&](auto& table) {
        const long n = static_cast<long>(table.size());
        if (a < 0 || b < 0 || a >= n || b >= n) return false;
        auto& x = table[static_cast<std::size_t>(a)];
        auto& y = table[static_cast<std::size_t>(b)];
        // The first swap takes the IDs along with the records and the second puts them back: slots
        // with IDs 5 and 6 exchange contents, yet still read 5 and 6 in order.
        std::swap(x, y);
        std::swap(x.ID, y.ID);
        return true;
    };
    bool swapped = false;
    switch (listType) {
        case ListChannels: swapped = swapNumbered(data.ChannelList); break;
        case ListZones: swapped = swapNumbered(data.ZoneList); break;
        case ListRoamingChannels:
            if (a >= 0 && b >= 0 && a < kRoamingChannels && b < kRoamingChannels) {
                std::swap(data.RoamingChannelList[static_cast<std::size_t>(a)],
                          data.RoamingChannelList[static_cast<std::size_t>(b)]);
                swapped = true;
            }
            break;
        default: break;
    }
    if (swapped) SwapListRefs(data, a, b, listType);
    return swapped;
}

long MoveRowUp(DataSet& data, int listType, long row) {
    if (row < 2) return 0;
    if (listType == ListChannels && row == kVfoA + 1) return 0;
    return SwapListRows(data, row - 2, row - 1, listType) ? row - 1 : 0;
}

long MoveRowDown(DataSet& data, int listType, long row, long rowCount) {
    if (row < 1) return 0;
    // The channel list has its own limit in place of rowCount: row 3999 may still move to 4000,
    // but nothing moves from there into the VFO rows.
    if (listType == ListChannels ? row >= kMemoryChannels : row >= rowCount) return 0;
    return SwapListRows(data, row - 1, row, listType) ? row + 1 : 0;
}

// With 20 visible rows of 100, row 50 gives bottom 60 and top 41; row 98 has its bottom cut to 100
// and gives 81. Top is limited last, so a grid shorter than the view starts at row 1.
long CenterCurrentRow(long row, long visibleRows, long rowCount) {
    long bottom = row + visibleRows / 2;
    if (bottom > rowCount) bottom = rowCount;
    long top = bottom - visibleRows + 1;
    if (top < 1) top = 1;
    return top;
}

}  // namespace k230r
