// Talk groups and the contact database in the radio image.
//
// Talk groups live in fixed 100-byte slots, with an order list (the slot of each list position),
// a bitmap in which a clear bit marks a used slot, and an index of their sort keys. The contact
// database is packed: variable-length entries one after another through banks of which the
// first 100000 bytes are used, a header with the entry count and the end address, and an index
// of 8-byte items by which the radio finds a caller's name from the caller's DMR ID.
//
// The write relies on PrepareContactData (comm_masters.h), which compacts both tables and builds
// the sort keys in the image's key arrays; the encoder sorts them and lays out the indexes.
#pragma once

#include <cstdint>

#include "core/model/configuration.h"
#include "image/memory_map.h"
#include "image/radio_image.h"

namespace k230r {

// A key fits the index's 31 bits only up to this DMR ID; a larger one (or a negative one) cannot
// be written.
inline constexpr Long kMaxIndexedCode = 39999999;

// The sort key of a contact: the ID's eight decimal digits read as a hexadecimal number (the
// BCD value), doubled, plus bit 0 of the call type. 12345 as a group call gives 0x2468B. An ID
// outside 0..99999999 has no BCD value and gives -1.
Double ContactKey(Long code, Integer callType);

// A talk-group slot. Name takes 16 bytes and two 0x00 and is read back as 18 bytes; the other
// texts are followed by one 0x00 and read back with it. Only the low four bits of Ring are
// stored. Not stored: MyFriend, the reserved fields.
template <class V, class C>
void TalkGroupSlotLayout(V& v, C& c) {
    v.u8(0, c.Call_Type);
    v.textPadded(1, 16, 18, c.Name);
    v.textz(19, 15, c.City);
    v.bcdId(35, c.Code);
    v.lowNibble(39, c.Ring);
    v.textz(40, 8, c.CallSign);
    v.textz(49, 16, c.Prov);
    v.textz(66, 16, c.Country);
    v.textz(83, 16, c.Remarks);
}

// Writes the chosen parts from the prepared tables and keys: the talk groups (choice entry 1)
// with their order list, bitmap and sorted index; the contact database (entry 0) with its packed
// entries, header and sorted index. Above 3000 database entries it shows its progress through
// ctx.progress. A call type or flags byte beyond a byte, or an ID outside 0..39999999, stops it
// with "SetCommDataByContactError"; what it wrote so far stays.
void SetCommDataByContact(RadioImage& image, const ImageContext& ctx, const DataSet& data, const ObjectChoice& choice);

// Reads the chosen parts back. A talk-group position is used when its order entry's top byte is
// below 0x80 and its bitmap bit is clear; the radio's contact numbers in channels, one-touch
// keys and receive groups are then resolved (talk group a is number a). The database count comes
// from the header (none when its byte 3 is not 0); an entry whose ID is not BCD ends the list. A
// talk-group ID that is not BCD fails with "GetContactFromCommData_Error:" and dumps. Does
// nothing while GetCommDataOK is 0.
//
// Every database record past the ones read is cleared. A caller that knows the records from
// `databaseUnusedFrom` on are unused already (Valid 0) may say so, and only the records before it
// are visited: the same result without a walk over all 200000 records, for one that decodes image
// after image into one data set.
void GetContactFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data, const ObjectChoice& choice,
                            Long databaseUnusedFrom = kDigitalContacts);

}  // namespace k230r
