// Sections that sibling models' bodies store alike (body_stream.h gives the codes): the settings
// and lists whose records are this program's or shared between the models, each with the reset
// of its table before the stored entries come. A model's reader calls them in its own order and
// reads what differs itself.
#pragma once

#include "core/configuration.h"
#include "siblings/common/body_stream.h"
#include "siblings/k215ax/tables.h"

namespace k230r {

// Settings.
void ReadDtmfSection(BodyStream& s, DtmfSettingsData& d);
void ReadTwoToneSection(BodyStream& s, TwoToneSettingsData& t);
void ReadOneKeySection(BodyStream& s, OneKeySettingsData& k);

// A channel's fields up to and including R2ToneDecGroup (the later ones depend on the model);
// the channel becomes used.
void ReadChannelHead(BodyStream& s, K215AX_ChannelData& c);

// Lists, count B and entry numbers B from 0.
void ReadRadioIdSection(BodyStream& s, std::array<K215AX_RadioIDData, kRadioIds>& table);
void ReadZoneSection(BodyStream& s, std::array<K215AX_ZoneData, kZones>& table);
void ReadScanListSection(BodyStream& s, std::array<ScanListData, kScanLists>& table);
// A number of length 0 is stored as one 0 byte.
void ReadAddressBookSection(BodyStream& s, std::array<AddressBookData, kAddressBook>& table);
void ReadPrefabSmsSection(BodyStream& s, std::array<SmsData, kSmsEntries>& table);
void ReadFmChannelSection(BodyStream& s, std::array<FMChannelData, kFmChannels>& table);
void ReadRxGroupSection(BodyStream& s, std::array<RxGroupListData, kRxGroupLists>& table);
void ReadEncryptionCodeSection(BodyStream& s, std::array<EncryptionCodeData, kEncryptionCodes>& table);
void ReadTwoToneDecodeSection(BodyStream& s, std::array<TwoToneDecodeData, kTwoToneDecodes>& table);

// The digital APRS settings, when the file holds them; else their fixed values.
void ReadDigitalAprsSection(BodyStream& s, K215AX_AprsSettingsData& a, bool present);

// A member count that must not pass its list (FileReadError), into `count`.
template <class T>
int ReadMemberCount(BodyStream& s, T& count, int capacity) {
    const int n = s.B();
    if (n > capacity) throw FileReadError("a member count beyond its list");
    count = static_cast<T>(n);
    return n;
}

// The packed area that follows its length in N3.
inline std::span<const Byte> ReadPackedAreaOf(BodyStream& s) { return s.Take(static_cast<std::size_t>(s.N(3))); }

}  // namespace k230r
