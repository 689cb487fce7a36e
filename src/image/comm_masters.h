// The conversion of a whole data set into the radio image and back, the preparation of the
// contact tables before a write, and the radio's band taken over after a read.
#pragma once

#include <string_view>

#include "core/configuration.h"
#include "image/radio_image.h"

namespace k230r {

// Before a write: compacts the talk groups (when everything but the database is chosen) and the
// contact database (when it is chosen), the used records moving to the front in order with
// their IDs renumbered, and builds the image's sort keys. References to a talk group that moved
// follow it (channels, receive group members, one-touch keys). A talk group whose key is also a
// database key gets no index key of its own when the database is written too. Last, the address
// book is compacted the same way. The tables stay compacted after the write.
void PrepareContactData(RadioImage& image, DataSet& data, const ObjectChoice& choice);

// Talk group `oldIndex` moved to `newIndex` (0-based): every used channel calling it, every
// member of a used receive group list, and every one-touch key calling it follow.
void RenumberContactRefs(DataSet& data, Long newIndex, Long oldIndex);

// After a read: the configuration takes the band the radio reported, its text parsed into the
// limits. A band text without a band shows "GetModel_Error", sets GetCommDataOK to 0 and leaves
// the band and its limits as they were; false then.
bool GetModel(Configuration& cfg, RadioImage& image, Notifier& notifier, Integer radioBandCode,
              std::string_view radioBandText);

}  // namespace k230r
