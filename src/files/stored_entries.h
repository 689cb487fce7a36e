// Which entries of a table a data file stores, and the state the reader gives every entry before
// it reads the stored ones, so that entries absent from the file come out empty or at their
// default. A table whose entries have a used flag stores the used ones; the tables below decide by
// their values.
#pragma once

#include "core/model/configuration.h"

namespace k230r {

// A 5-tone decode entry is stored when its code or name holds more than blanks or one of its
// three Bytes is not 0.
bool IsStored5ToneDecode(const FiveToneInfoCodeData& entry);
// A quick-call entry at its default (1, index mod 13 + 1, 1, 0, 0, 0 in its first six fields) is
// not stored.
bool IsDefaultQuickCall(const OneKeyEntryData& entry, int index);
void SetDefaultQuickCall(OneKeyEntryData& entry, int index);
// An encryption code is stored unless both its code and key are 0xFFFF (not set).
bool IsStoredEncryptionCode(const EncryptionCodeData& entry);
// A repeater offset is stored from 0.001 MHz on.
bool IsStoredRepeaterOffset(Double offset);

// The readers' resets (the sibling-model readers use them too).
void Init5ToneIdList(DataSet& data);      // decode entries: Bytes 0, code and name empty
void InitOneKeyEntries(DataSet& data);    // quick-call entries: their defaults
void InitEMG_Code1List(DataSet& data);    // encryption codes: 0xFFFF, 0xFFFF
void InitAutoRepFreqList(DataSet& data);  // repeater offsets: 0

// A talk-group or contact slot as the reader clears it: number and DMR ID slot + 1, unused,
// call type and call alert 0, texts empty. The friend flag stays.
void ResetContactSlot(ContactData& contact, int slot);

// A contact-database record nothing has used: a zeroed record as ResetContactSlot leaves it.
bool IsBlankContactSlot(const ContactData& contact, int slot);
// Where the records of the contact database that are all blank begin (kDigitalContacts when the
// last is not).
Long DatabaseBlankFrom(const DataSet& data);
// Makes `to` a copy of `from`, given that in both the contact-database records from `blankFrom`
// on are blank: those are not copied. The same as `to = from`, without the copy of the unused
// part of the database. With 0, every member but the contact database.
void CopyDataSetBelowBlank(DataSet& to, const DataSet& from, Long blankFrom);
// The part of CopyDataSetBelowBlank that leaves out, beside the contact database, the members only
// files carry through: the Legacy44 and Legacy52 lists, the SMS lists, the AES and ARC4 keys and
// the GPS zones.
void CopyDataSetButDatabaseAndCarried(DataSet& to, const DataSet& from);

// A contact-database entry the friends list holds: used, private call, friend flag set.
inline bool IsFriend(const ContactData& contact) {
    return contact.Valid > 0 && contact.Call_Type == 0 && contact.MyFriend != 0;
}
// The number of friends in the contact database.
Long GetFileFriendCount(const DataSet& data);

}  // namespace k230r
