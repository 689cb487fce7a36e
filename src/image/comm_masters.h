// The conversion of a whole data set into the radio image and back, the preparation of the
// contact tables before a write, and the radio's band taken over after a read.
#pragma once

#include <string_view>

#include "core/model/configuration.h"
#include "image/radio_image.h"

namespace k230r {

// Fills the image from the data set before a write or a production export: SetCommDataOK := -1,
// PrepareContactData, then, with everything but the database chosen, every encoder in the
// radio's order (channels, the zones' A and B check, whose result the zone and settings encoders
// take, radio IDs, zones, address book, messages, FM, settings, 5-tone, 2-tone, DTMF, scan
// lists, alarm, one-touch, receive groups, AES keys, repeater offsets, encryption codes, GPS
// zones, ARC4 keys), and last the contact encoder, which writes the chosen contact parts. An
// encoder that fails tells the user and clears SetCommDataOK; the ones after it still run.
void SetCommDataByAll(RadioImage& image, const ImageContext& ctx, DataSet& data, const ObjectChoice& choice);

// Fills the data set from the image after a read: with everything but the database chosen the
// channels, radio IDs, zones, address book, one-touch keys and receive groups; always the
// contacts (which resolve the contact numbers those hold); then, with everything chosen, the
// messages, FM, settings, 5-tone, 2-tone, DTMF, scan lists, alarm, AES keys, repeater offsets,
// GPS zones and encryption codes, the clean-up of repeated zone and scan members, and the ARC4
// keys. Once a decoder failed (GetCommDataOK 0) nothing after it changes the data set.
void GetAllFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data, const ObjectChoice& choice);

// Before a write: compacts the talk groups (when everything but the database is chosen) and the
// contact database (when it is chosen), the used records moving to the front in order with
// their IDs renumbered, and builds the image's sort keys. References to a talk group that moved
// follow it (channels, receive group members, one-touch keys). A talk group whose key is also a
// database key gets no index key of its own when the database is written too. Last, the address
// book is compacted the same way. The tables stay compacted after the write. A caller that knows
// the database records from `databaseUnusedFrom` on are unused may say so (see
// GetContactFromCommData): the search for used records then stops there.
void PrepareContactData(RadioImage& image, DataSet& data, const ObjectChoice& choice,
                        Long databaseUnusedFrom = kDigitalContacts);

// Talk group `oldIndex` moved to `newIndex` (0-based): every used channel calling it, every
// member of a used receive group list, and every one-touch key calling it follow.
void RenumberContactRefs(DataSet& data, Long newIndex, Long oldIndex);

// After a read: the configuration takes the band the radio reported, its text parsed into the
// limits. A band text without a band shows "GetModel_Error", sets GetCommDataOK to 0 and leaves
// the band and its limits as they were; false then.
bool GetModel(Configuration& cfg, RadioImage& image, Notifier& notifier, Integer radioBandCode,
              std::string_view radioBandText);

}  // namespace k230r
