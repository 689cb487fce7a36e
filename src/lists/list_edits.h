// The edits the main window offers on every list: Copy, Cut, Paste and Delete, and on the channel
// list Insert, Up and Down, with the program's own clipboard of one record per list.
//
// An edit addresses one record by list type and grid row (1-based, the item number; the contact
// database: the row of the page shown). It changes the working tables, keeps the references
// between lists consistent (reference_upkeep.h), and leaves redrawing the rows to the caller. A
// row outside its list is refused.
#pragma once

#include "core/text/code_page.h"
#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "lists/reference_upkeep.h"

namespace k230r {

// The record buffers. Which of them holds a record is Configuration::ClipboardFilled, one flag
// per list type, cleared with every new data set. The four message lists share one buffer; the
// contact database has one of its own, apart from the talk groups'.
struct ListClipboard {
    ChannelData Channel{};
    RadioIDData RadioId{};
    ZoneData Zone{};
    ScanListData ScanList{};
    AddressBookData AddressBook{};
    ContactData TalkGroup{};
    RoamingZoneData RoamingZone{};
    SmsData Sms{};
    FMChannelData FmChannel{};
    RxGroupListData RxGroupList{};
    ContactData DigitalContact{};
    RoamingChannelData RoamingChannel{};
};

// True when talk group `index` is used, a group call, and no other used talk group is one. It
// is never emptied: receive group lists need a group call to offer.
bool IsLastGroupCallContact(const DataSet& data, long index);

// A GPS zone as a new configuration holds it: what Cut and Delete leave of one.
void ResetGpsZone(GpsZoneData& g);

// The reference becomes old + 1 when it equals old.
void RenumberRef(Integer& reference, long old);

// After the record of channel slot n - 1 moved to slot n (0-based): every channel reference to
// n - 1 names n. The alarm channels; the A and B channels and members of every used zone; the
// members and the priority channels (value - 2) of every used scan list.
void ShiftChannelRefs(DataSet& data, long n);

class ListEdits {
public:
    // ansi: the code page whose byte count limits pasted names; texts and notifier: for the one
    // refusal that is told (Insert).
    ListEdits(Configuration& cfg, ListClipboard& clipboard, ListRedraw& redraw, const CodePageConverter& ansi,
              Notifier& notifier, const LanguageTexts& texts);

    // Copies the record into its list's buffer (lists 0 to 6, 9 to 13, 15, 17 and 19; the VFO
    // rows too); a copy from a message list first clears the flags of all four.
    void CopyListRow(int listType, long row);

    // Copies and empties the record and repairs what referred to it. False when only copied: a
    // channel or FM VFO row. The last group call is copied and stays. A GPS zone is reset to the
    // values of a new configuration and an ARC4 key slot freed (neither has a buffer). The AES
    // keys, repeater offsets, encryption codes and list type 14 change nothing.
    bool CutListRow(int listType, long row);

    // Empties the record as Cut does, without copying; a zone also loses its name and members.
    // The VFO rows and the last group call are left alone.
    void DeleteListRow(int listType, long row);

    // Deletes rows first to last as DeleteListRow one after another would, with the reference
    // upkeep of the channel list done once for all of them.
    void DeleteListRows(int listType, long firstRow, long lastRow);

    // Puts the list's buffer into the row: it takes the row's number and a name unique in its
    // list, and what referred to the old record or refers to the new one is repaired. False when
    // the buffer is empty, the list does not paste (1, 4, 7 to 11, 14, 16 to 18, 20), a VFO row
    // would receive an empty channel, or the last group call would give way to anything but a
    // used group call. A pasted talk group whose DMR ID is taken in its call type moves on to the
    // next free one.
    bool PasteListRow(int listType, long row);

    // Channel list, rows 1 to 4000: channels row to 3999 move one slot down with everything that
    // refers to them, each slot keeping its number, and the clipboard's channel is pasted into the
    // freed row (which stays empty without one). Refused, with a message, while channel 4000 is
    // used: it would fall off the end of the list.
    bool InsertChannelRow(int listType, long row);

    // Channel list: exchanges the row's channel with the one above (direction -1) or below (+1),
    // each slot keeping its number, and what referred to either follows it. Nothing for row 1 up,
    // rows 4000 and above down, VFO A up (channel 4000 would become a VFO under its zones), and
    // every other list. True when two rows were exchanged.
    bool MoveListRow(int listType, long row, int direction);

    void ClearSmsClipFlags();

private:
    DataSet& data() { return cfg_.work; }
    bool IsFilled(int listType) const;
    void SetFilled(int listType);
    bool CopyRow(int listType, long row);
    bool EmptyRow(int listType, long row, bool deleting);
    bool PasteTalkGroup(long index);

    Configuration& cfg_;
    ListClipboard& clipboard_;
    ListRedraw& redraw_;
    const CodePageConverter& ansi_;
    Notifier& notifier_;
    const LanguageTexts& texts_;
};

}  // namespace k230r
