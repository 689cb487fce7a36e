// Radio IDs, zones and the analog address book in the radio image, and the check of the zones'
// A and B channels that runs before the zones are written.
#pragma once

#include <array>
#include <cstdint>

#include "core/model/configuration.h"
#include "image/memory_map.h"
#include "image/radio_image.h"

namespace k230r {

// ---- Radio IDs: 250 slots of 32 bytes and a used bitmap ----------------------------------------

// Spare_Char is not stored.
template <class V, class R>
void RadioIdSlotLayout(V& v, R& r) {
    v.bcdId(0, r.Code);
    v.u8(4, r.CC);
    v.textz(5, 26, r.Name);
}

// Fails with "SetCommDataByPersonError" (a code outside 0..99999999, a CC beyond a byte).
void SetCommDataByPerson(RadioImage& image, const ImageContext& ctx, const DataSet& data);
// An unused entry keeps everything but its used flag. An ID that is not BCD fails with
// "GetPersonFromCommData_Error:".
void GetPersonFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

// ---- Zones --------------------------------------------------------------------------------------

// The name slot of a zone: 16 bytes of name and a 0x00, read back as one field of 17.
template <class V, class Z>
void ZoneNameLayout(V& v, Z& z) {
    v.textz(0, 16, z.ZoneName);
}

// What the radio gets of the zones' A and B channels: a used zone whose A or B channel is not a
// used channel goes out as unused, and a work zone of side A or B that does not go out as a used
// zone moves to the highest-numbered zone that does (it stays when there is none). The working
// tables are not changed: the zone encoder and the optional-settings encoder apply the result
// to what they write.
struct ZoneABCheck {
    std::array<bool, kZones> dropped{};  // used zones written as unused
    Integer Work_Zone1 = 0;
    Integer Work_Zone2 = 0;

    // Puts the corrected work zones into the optional-settings encoder's copy.
    void ApplyTo(OptionalSettingsData& settingsCopy) const {
        settingsCopy.Work_Zone1 = Work_Zone1;
        settingsCopy.Work_Zone2 = Work_Zone2;
    }
};

// Looks at used zones only and never makes a zone used. A zone with no members also counts as
// not going out, since the zone encoder writes it as unused. References outside their tables
// count as unused channels and zones.
ZoneABCheck CheckZoneABChannels(const DataSet& data);

// Writes the used zones (less those the check dropped): name, members (0-based channels, then
// 0xFFFF), the positions of the A and B channels among the members (0 when not a member), the
// used and hide bitmaps; marks them for the write (category 2). A used zone without members is
// written as unused and becomes unused in the table. Fails with "SetCommDataByZoneError" for a
// member count above 250 or a member outside 0..3999.
void SetCommDataByZone(RadioImage& image, const ImageContext& ctx, DataSet& data,
                       const ZoneABCheck& check = ZoneABCheck{});
// Members are read up to the first word of 4000 or more (at most 250); a used zone without
// members becomes unused, one without a stored name gets the next free default name. The A and
// B channels are the members at the stored positions, or the stored value itself when it is no
// position but a channel index (else 0).
void GetZoneFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

// ---- Address book: order bytes, used bytes, 128 slots of 24 bytes ---------------------------------

// The number's digits (bytes 0-6) are written next to it, by SetBookCallId and GetBookCallId:
// they depend on Num and on whether the number is all digits. Spare_Char and CB_Reserve are not
// stored.
template <class V, class B>
void BookSlotLayout(V& v, B& b) {
    v.u8(7, b.Num);
    v.text(8, 16, b.CBName);
}

// Moves the used entries to the front of the table (whole records, numbers included), then
// writes them in order. An entry whose number is not all digits (an empty one included) shows
// "SetCommDataByCBError_CallID" and is written without digits. Fails with
// "SetCommDataByCBError" for a digit count outside 0..14.
void SetCommDataByCB(RadioImage& image, const ImageContext& ctx, DataSet& data);
// An order byte naming a slot past the 128, or a digit count above 14, fails with
// "GetCBFromCommData_Error:".
void GetCBFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data);

}  // namespace k230r
