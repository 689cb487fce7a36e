// Keeping the references between lists consistent after an edit.
//
// Channels name their contact, radio ID, scan list, receive group list and signalling codes;
// zones, scan lists, receive group lists and roaming zones hold member lists; the alarm, one-touch
// and optional settings hold channel, zone, code and contact references. Whenever an edit makes
// an item exist or stop existing (its used flag changes), exchanges two rows, or the radio's
// contact numbers are resolved after a read, one of these routines repairs what the edit could
// break. They change the data set in place and, where said, ask the main window to redraw a grid.
//
// Reference fields are read from files and the radio, so each is bounded before it indexes a
// table: a reference outside its table counts as a reference to an unused item, member counts
// are held to their arrays, and a routine handed an item number outside its list does nothing
// to that item.
//
// Every whole-table repair is one pass over the tables it touches (first used entries and
// membership are worked out once, not per referencing record).
#pragma once

#include <span>

#include "core/model/configuration.h"

namespace k230r {

// The main window's redraw of one grid (grid index = list type: 0 channels, 2 zones, 15 receive
// group lists).
class ListRedraw {
public:
    virtual ~ListRedraw() = default;
    virtual void ReShow_GridData(int grid) = 0;
    // One row (from 1) of a grid anew, as an item editor's Previous and Next leave it; without a
    // grid of rows, the whole grid.
    virtual void ShowListRowByData(int listType, long row) {
        static_cast<void>(row);
        ReShow_GridData(listType);
    }
};

// Redraws nothing, for callers without windows (image decoders, imports, tests of other parts).
ListRedraw& NoListRedraw();

// ---- Repairs after one item changed ---------------------------------------------------------
// n is the item's 1-based number; oldValid its used flag before the edit. The routines compare
// whether the item was used with whether it is used now.

// After a channel was pasted, cut, deleted or confirmed in its editor:
// - always: the alarm's analog channel stays on a used analog channel and its digital channel on
//   a used digital one (first such channel, else 0);
// - when a memory channel (not a VFO) became unused: it leaves every used zone and scan list (a
//   zone or scan list left without members becomes unused); a zone whose A channel it was takes
//   its first remaining member; a zone whose B channel it was takes its first remaining member
//   other than the A channel, else the A channel;
// - when the used flag changed either way: the scan lists' priority channels are checked and the
//   zones grid is redrawn.
void FixChannelRefs(DataSet& data, long n, int oldValid, ListRedraw& redraw = NoListRedraw());

// After several memory channels (0-based indexes, 0..3999) were emptied at once: what
// FixChannelRefs of each gives, one after another in ascending order, in one pass over the zones
// and scan lists. The alarm channels are checked even when the list is empty; indexes outside the
// memory channels are ignored.
void FixDeletedChannelRefs(DataSet& data, std::span<const long> deleted, ListRedraw& redraw = NoListRedraw());

// After a radio ID was cut, deleted or confirmed: channels on a radio ID that became unused move
// to the first used radio ID (none left: they keep it); when the radio ID became used and is the
// only one, every used channel takes it. Then the channel grid is redrawn.
void FixChannelRadioIdRefs(DataSet& data, long n, int oldValid, ListRedraw& redraw = NoListRedraw());

// After talk group n (TalkGroupList) was cut, deleted or confirmed; oldCallType is its call type
// before the edit:
// - a used group call that is now unused or no group call leaves every receive group list; lists
//   left empty become unused, channels on them drop to none, grids 0 and 15 are redrawn;
// - one-touch entries calling it (call attribute 2) lose it when it became unused, or follow its
//   new call type (call kind 1 group, 2 private, 3 all call) when that changed;
// - channels on a talk group that became unused move to the first used talk group (none left:
//   they keep it); when it became used and is the only one, every used channel takes it; then
//   the channel grid is redrawn.
void FixContactRefs(DataSet& data, long n, int oldValid, int oldCallType, ListRedraw& redraw = NoListRedraw());

// After roaming channel `index` (0-based) was cut or deleted: it leaves every used roaming zone.
void RemoveRoamChannelRefs(DataSet& data, long index);

// ---- Whole-table clean-ups ----------------------------------------------------------------------

// Every used channel on an unused (or nonexistent) scan list gets 255, none.
void FixChannelScanListRefs(DataSet& data);
// Every used channel on an unused (or nonexistent) receive group list gets 0, none; the channel
// grid is redrawn when redrawFlag is not 0.
void FixChannelRxGroupRefs(DataSet& data, int redrawFlag, ListRedraw& redraw = NoListRedraw());
// The work zones of both sides stay on used zones (first used zone, else 0); the priority zones
// (1-based) drop to 0 when their zone is unused.
void FixZoneRefs(DataSet& data);
// The current FM channel stays on a used FM channel (first used, else 0).
void FixFmCurChannel(DataSet& data);
// The UHF and VHF auto-repeater offsets (1-based) drop to 0 when the offset they name is not set.
void FixAutoRepOffsetRefs(DataSet& data);
// After the DTMF, 2-tone or 5-tone dialog was confirmed: every used channel's DTMF, 2-tone and
// 5-tone codes move to the first code in use when theirs is free (0 when none is), its 2-tone
// decode entry to the first used one; the alarm's ENI code likewise; quick calls on a free code
// drop to 0. Then the channel grid is redrawn.
void FixSignallingRefs(DataSet& data, ListRedraw& redraw = NoListRedraw());
// Scan list priority channels (n >= 2 = channel n - 2) that are not members of their list drop
// to 0; unused scan lists have both at 0. Values below `firstChecked` stay as they are.
void FixScanPriorityRefs(DataSet& data, int firstChecked = 2);

// ---- Row exchange and contact decoding -------------------------------------------------------------

// After the main window exchanged rows a and b (0-based) of list 0, 2 or 19, every reference to
// a names b and back:
// - 0 channels: the alarm channels, every used zone's A and B channel and members, every used
//   scan list's members and priority channels;
// - 2 zones: the work zones of both sides;
// - 19 roaming channels: the members of every used roaming zone.
// Nothing else follows (the priority zones keep their numbers). Indexes outside the list, or
// another list type, change nothing.
void SwapListRefs(DataSet& data, long a, long b, int listType);

// One contact read from the radio: the number the radio's records used for it, and its index in
// TalkGroupList.
struct RadioContactRef {
    Long radioNumber = 0;
    Long listIndex = 0;
};

// Resolves the contact numbers stored by the channel, one-touch and receive group decoders:
// channels whose Radio_Call_ID is the radio number take the list index as contact (and their
// Radio_Call_ID becomes -1); one-touch entries calling radio number + 1 call list index + 1;
// receive group members equal to the radio number become the list index. The result is that of
// applying the mappings one after the other, computed in one pass over the referencing records.
// A mapping whose number or index lies outside TalkGroupList is ignored, so no reference can
// leave the table.
void MapRadioContactRefs(DataSet& data, std::span<const RadioContactRef> contacts);
// The same for one contact.
void MapRadioContactRefs(DataSet& data, Long radioNumber, Long listIndex);

// Call type (0 private, 1 group, 2 all call) to the one-touch call kind index: 0 for a group
// call, 2 for an all call, 1 for anything else.
int ConvertCallTypeIndex(int callType);
// b for a, a for b, any other value unchanged (also when a equals b).
long SwapRefValue(long value, long a, long b);

// ---- Validators: a reference that names a usable item ------------------------------------------

// Memory channels 0..3999 (never a VFO): the index when that channel is used and of the kind (bit
// 0 of Type: 0 analog, 1 digital; any kind for a negative kind); else the lowest such channel;
// else 0.
Integer GetValidChannelByType(const DataSet& data, long index, int kind);
// The index when that zone is used; else the first used zone; else 0.
Integer GetValidZone(const DataSet& data, long index);
// FM channels 0..99 (never the FM VFO), as GetValidZone.
Integer GetValidFmChannel(const DataSet& data, long index);
// DTMF codes 0..15 (in use while their length is above 0), as GetValidZone.
Integer GetValidDtmfIdx(const DataSet& data, long index);
// 2-tone encode entries by 0-based index, as GetValidZone.
Integer GetValid2ToneIdx(const DataSet& data, long index);
// 5-tone encode IDs by 0-based index, as GetValidZone.
Integer GetValid5ToneIdx(const DataSet& data, long index);
// The index when that scan list is used, else 255 (none).
Integer GetValidScanList(const DataSet& data, long index);
// The 1-based number when that receive group list is used, else 0 (none).
Integer GetValidRxGroupListNo(const DataSet& data, long number);
// 1-based number of the first used 2-tone decode entry, else 0.
Integer GetFirst2ToneDecodeNo(const DataSet& data);
// Index of the first used radio ID / talk group, else -1.
long GetFirstRadioId(const DataSet& data);
long GetFirstContact(const DataSet& data);
long CountRadioIds(const DataSet& data);
long CountContacts(const DataSet& data);

// ---- Member removal ----------------------------------------------------------------------------------
// The members after the removed one move one place down and the count drops by one; the freed
// slot at the end keeps its old value. A position outside the members, or an unused list, changes
// nothing.

// A zone left without members becomes unused.
void RemoveZoneMember(DataSet& data, long zoneIndex, long position);
// A scan list left without members becomes unused; its Zone_Index array is not touched.
void RemoveScanMember(DataSet& data, long scanIndex, long position);
// The first member equal to the contact index leaves that receive group list; a list left
// without members becomes unused.
void RemoveRxGroupMember(DataSet& data, long contactIndex, long listIndex);
// Every member equal to the contact index leaves every used receive group list.
void RemoveContactFromRxGroups(DataSet& data, long contactIndex);
// A roaming zone left without members becomes unused. The record alone is changed: when it is a
// zone of a data set, the caller notes the edit (NoteEntryEdited) when the zone became unused.
void RemoveRoamZoneMember(long position, RoamingZoneData& zone);

}  // namespace k230r
