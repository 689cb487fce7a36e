// Where every list and settings block lives in the radio's address space (radio addresses, equal
// to the image indexes). Each area's byte layout belongs to its codec; this is the one place its
// address is written, so two codecs can never disagree on it.
#pragma once

#include <cstdint>

namespace k230r::mem {

// Large lists are split into banks of 0x40000 bytes.
inline constexpr std::uint32_t kBankSize = 0x40000;

// Channels: 4002 slots of 64 bytes, 128 per bank; the second half of a slot lies 0x2000 further.
inline constexpr std::uint32_t kChannelBase = 0x800000;
inline constexpr std::uint32_t kChannelSlotSize = 0x40;
inline constexpr std::uint32_t kChannelsPerBank = 128;
inline constexpr std::uint32_t kChannelSecondHalf = 0x2000;
inline constexpr std::uint32_t kChannelSecondHalfUsed = 2;
inline constexpr std::uint32_t kChannelBitmap = 0x24C1500;
inline constexpr std::uint32_t kChannelBitmapMarked = 512;

// The first half of channel slot i (0-based table index; VFO A 4000, VFO B 4001).
constexpr std::uint32_t ChannelSlot(std::uint32_t i) {
    return kChannelBase + (i / kChannelsPerBank) * kBankSize + (i % kChannelsPerBank) * kChannelSlotSize;
}

// Zones: member lists of 256 little-endian words (250 used), names, A and B positions, bitmaps.
inline constexpr std::uint32_t kZoneMemberLists = 0x1000000;
inline constexpr std::uint32_t kZoneMemberListSize = 512;
inline constexpr std::uint32_t kZoneMemberWords = 256;
inline constexpr std::uint32_t kZoneNames = 0x2540000;
inline constexpr std::uint32_t kZoneNameSize = 32;
inline constexpr std::uint32_t kZoneAPositions = 0x2500100;
inline constexpr std::uint32_t kZoneBPositions = 0x2500300;
inline constexpr std::uint32_t kZonePositionsMarked = 512;
inline constexpr std::uint32_t kZoneBitmap = 0x24C1300;
inline constexpr std::uint32_t kZoneHideBitmap = 0x24C1360;
inline constexpr std::uint32_t kZoneBitmapSize = 32;

// Radio IDs: 250 slots of 32 bytes and a used bitmap.
inline constexpr std::uint32_t kRadioIdSlots = 0x2580000;
inline constexpr std::uint32_t kRadioIdSlotSize = 32;
inline constexpr std::uint32_t kRadioIdBitmap = 0x24C1320;
inline constexpr std::uint32_t kRadioIdBitmapSize = 32;

// Address book: 128 order bytes, 128 used bytes, 128 entry slots of 24 bytes.
inline constexpr std::uint32_t kBookOrder = 0x2900000;
inline constexpr std::uint32_t kBookUsed = 0x2900100;
inline constexpr std::uint32_t kBookControlSize = 128;
inline constexpr std::uint32_t kBookSlots = 0x2940000;
inline constexpr std::uint32_t kBookSlotSize = 24;

// Talk groups and the contact database (their codec owns the layouts).
inline constexpr std::uint32_t kTalkGroupSlots = 0x2680000;
inline constexpr std::uint32_t kTalkGroupSlotSize = 100;
inline constexpr std::uint32_t kTalkGroupsPerBank = 1000;
inline constexpr std::uint32_t kTalkGroupOrder = 0x2600000;       // 4 bytes per talk group
inline constexpr std::uint32_t kTalkGroupOrderSize = 4;
inline constexpr std::uint32_t kTalkGroupBitmapSize = 1250;      // a clear bit marks a used one
inline constexpr std::uint32_t kTalkGroupBitmap = 0x2640000;
inline constexpr std::uint32_t kTalkGroupIndex = 0x4340000;
inline constexpr std::uint32_t kContactIndex = 0x4000000;
inline constexpr std::uint32_t kContactHeader = 0x44C0000;
inline constexpr std::uint32_t kContactHeaderSize = 8;
inline constexpr std::uint32_t kContactEnd = 0x44C0004;         // last used address, little-endian
inline constexpr std::uint32_t kContactEntries = 0x4500000;
inline constexpr std::uint32_t kContactBankUsed = 100000;
inline constexpr std::uint32_t kContactEntryBytes = 99;  // the longest packed entry
// Both indexes hold 8-byte items (key, value); the contact index 16000 of them per bank.
inline constexpr std::uint32_t kIndexItemSize = 8;
inline constexpr std::uint32_t kContactIndexItemsPerBank = 16000;
// 200000 entries of 99 bytes fill 198 banks.
inline constexpr std::uint32_t kContactBanks = 198;

// Talk-group slot s (0-based).
constexpr std::uint32_t TalkGroupSlot(std::uint32_t s) {
    return kTalkGroupSlots + (s / kTalkGroupsPerBank) * kBankSize + (s % kTalkGroupsPerBank) * kTalkGroupSlotSize;
}

// Item k (0-based) of the contact-database index.
constexpr std::uint32_t ContactIndexItem(std::uint32_t k) {
    return kContactIndex + (k / kContactIndexItemsPerBank) * kBankSize + (k % kContactIndexItemsPerBank) * kIndexItemSize;
}

// Prefabricated messages: 16-byte index entries, one used byte each (not a bit), the chain head,
// and 256-byte text slots, eight per bank.
inline constexpr std::uint32_t kSmsIndex = 0x1640000;
inline constexpr std::uint32_t kSmsIndexSize = 16;
inline constexpr std::uint32_t kSmsSlotOffset = 3;   // in an index entry: the text slot
inline constexpr std::uint32_t kSmsUsed = 0x1640800;
inline constexpr std::uint32_t kSmsUsedMarked = 128;
inline constexpr std::uint32_t kSmsHead = 0x1640880;
inline constexpr std::uint32_t kSmsTexts = 0x2140000;
inline constexpr std::uint32_t kSmsTextSlotSize = 0x100;
inline constexpr std::uint32_t kSmsTextsPerBank = 8;
inline constexpr std::uint32_t kSmsTextBytes = 200;  // then one 0x00

constexpr std::uint32_t SmsTextSlot(std::uint32_t i) {
    return kSmsTexts + (i / kSmsTextsPerBank) * kBankSize + (i % kSmsTextsPerBank) * kSmsTextSlotSize;
}

// FM broadcast channels: 100 slots of 4 bytes, the FM VFO, used and scan bitmaps.
inline constexpr std::uint32_t kFmSlots = 0x2480000;
inline constexpr std::uint32_t kFmSlotSize = 4;
inline constexpr std::uint32_t kFmVfo = 0x2480200;
inline constexpr std::uint32_t kFmUsedBitmap = 0x2480210;
inline constexpr std::uint32_t kFmScanBitmap = 0x2480220;
inline constexpr std::uint32_t kFmBitmapSize = 16;

// Privacy keys.
inline constexpr std::uint32_t kAesKeySlots = 0x24C4000;
inline constexpr std::uint32_t kAesKeySlotSize = 64;
inline constexpr std::uint32_t kAesKeysMarked = 0x4000;
inline constexpr std::uint32_t kAesBitmap = 0x24C8000;
inline constexpr std::uint32_t kArc4KeySlots = 0x25C0C00;
inline constexpr std::uint32_t kArc4KeySlotSize = 16;
inline constexpr std::uint32_t kArc4KeysMarked = 4080;
inline constexpr std::uint32_t kArc4Bitmap = 0x25C1C00;
inline constexpr std::uint32_t kKeyBitmapSize = 32;

// Encryption code list: 32 code numbers, and 32 entries of 40 bytes whose bytes 16-17 hold the
// key value.
inline constexpr std::uint32_t kEncryptionCodeWords = 0x24C1700;
inline constexpr std::uint32_t kEncryptionCodesMarked = 64;
inline constexpr std::uint32_t kEncryptionKeyEntries = 0x24C1800;
inline constexpr std::uint32_t kEncryptionKeyEntrySize = 40;
inline constexpr std::uint32_t kEncryptionKeyValueOffset = 16;
inline constexpr std::uint32_t kEncryptionKeysMarked = 1280;

// GPS zone switching: 32 entries of 32 bytes.
inline constexpr std::uint32_t kGpsZoneSlots = 0x2504000;
inline constexpr std::uint32_t kGpsZoneSlotSize = 32;
inline constexpr std::uint32_t kGpsZonesMarked = 1024;

// Auto-repeater offsets: 250 little-endian counts of 10 Hz.
inline constexpr std::uint32_t kRepeaterOffsets = 0x24C2000;
inline constexpr std::uint32_t kRepeaterOffsetSize = 4;
inline constexpr std::uint32_t kRepeaterOffsetsMarked = 1000;

// Settings blocks: the optional settings (alert tones 1-3 at 0x72), the power-on lines and
// password, the GPS template text, the talker alias and further options (alert tones 4 and 5 at
// 0x46), the APRS settings, its beacon text and its receive filters.
inline constexpr std::uint32_t kOptionalSettings = 0x2500000;
inline constexpr std::uint32_t kOptionalSettingsMarked = 240;
inline constexpr std::uint32_t kAlertTones1 = 0x2500072;        // tones 1..3
inline constexpr std::uint32_t kAlertTones4 = 0x2501446;        // tones 4 and 5
inline constexpr std::uint32_t kAlertToneSize = 20;
inline constexpr std::uint32_t kPowerOnLines = 0x2500600;       // two lines of 16, the password
inline constexpr std::uint32_t kPowerOnLinesMarked = 48;
inline constexpr std::uint32_t kGpsTemplate = 0x2501280;
inline constexpr std::uint32_t kGpsTemplateMarked = 48;
inline constexpr std::uint32_t kExtraOptions = 0x2501400;       // talker alias and further options
inline constexpr std::uint32_t kExtraOptionsMarked = 512;
inline constexpr std::uint32_t kAprsSettings = 0x2501000;
inline constexpr std::uint32_t kAprsSettingsMarked = 256;
inline constexpr std::uint32_t kAprsText = 0x2501200;
inline constexpr std::uint32_t kAprsTextMarked = 64;
inline constexpr std::uint32_t kAprsFilters = 0x2501800;        // 32 entries of 8 bytes
inline constexpr std::uint32_t kAprsFilterSize = 8;
inline constexpr std::uint32_t kAprsFiltersMarked = 256;

// Roaming channels (250 slots of 32 bytes) and roaming zones (64 slots of 128 bytes), each with
// a used bitmap.
inline constexpr std::uint32_t kRoamingChannelSlots = 0x1040000;
inline constexpr std::uint32_t kRoamingChannelSlotSize = 32;
inline constexpr std::uint32_t kRoamingChannelBitmap = 0x1042000;
inline constexpr std::uint32_t kRoamingChannelBitmapSize = 32;
inline constexpr std::uint32_t kRoamingZoneSlots = 0x1043000;
inline constexpr std::uint32_t kRoamingZoneSlotSize = 128;
inline constexpr std::uint32_t kRoamingZoneBitmap = 0x1042080;
inline constexpr std::uint32_t kRoamingZoneBitmapSize = 8;

// 5-tone: 100 encode IDs of 32 bytes and their bitmap, 16 information codes of 32 bytes, the
// user-defined tone table, the settings and the PTT ID start and end codes.
inline constexpr std::uint32_t kFiveToneIds = 0x24C0000;
inline constexpr std::uint32_t kFiveToneSlotSize = 32;
inline constexpr std::uint32_t kFiveToneIdBitmap = 0x24C0C80;
inline constexpr std::uint32_t kFiveToneInfoCodes = 0x24C0D00;
inline constexpr std::uint32_t kFiveToneInfoCodesMarked = 512;
inline constexpr std::uint32_t kFiveToneTable = 0x24C1000;      // 16 words, then the settings
inline constexpr std::uint32_t kFiveToneSettings = 0x24C1020;
inline constexpr std::uint32_t kFiveTonePttIds = 0x24C1040;     // start, then end
inline constexpr std::uint32_t kFiveToneBlock = 32;

// 2-tone: 24 encode entries of 16 bytes, their bitmap, the settings, 16 decode entries of 32
// bytes and their bitmap.
inline constexpr std::uint32_t kTwoToneEntries = 0x24C1100;
inline constexpr std::uint32_t kTwoToneEntrySize = 16;
inline constexpr std::uint32_t kTwoToneBitmap = 0x24C1280;
inline constexpr std::uint32_t kTwoToneSettingsBlock = 0x24C1290;
inline constexpr std::uint32_t kTwoToneDecodeSlots = 0x24C2400;
inline constexpr std::uint32_t kTwoToneDecodeSize = 32;
inline constexpr std::uint32_t kTwoToneDecodeBitmap = 0x24C2600;
inline constexpr std::uint32_t kTwoToneBlock = 16;

// DTMF: the settings and four special codes, and the 16 encode codes of 16 bytes.
inline constexpr std::uint32_t kDtmfSettings = 0x24C1080;
inline constexpr std::uint32_t kDtmfSettingsMarked = 80;
inline constexpr std::uint32_t kDtmfSpecialCodes = 0x24C1090;   // start, end, kill, stun
inline constexpr std::uint32_t kDtmfSpecialCodesSize = 64;
inline constexpr std::uint32_t kDtmfCodes = 0x2500500;
inline constexpr std::uint32_t kDtmfCodeSize = 16;
inline constexpr std::uint32_t kDtmfCodesMarked = 256;

// Scan lists: 250 slots of 512 bytes (132 used), 16 per bank, and a used bitmap.
inline constexpr std::uint32_t kScanListSlots = 0x1080000;
inline constexpr std::uint32_t kScanListSlotSize = 512;
inline constexpr std::uint32_t kScanListsPerBank = 16;
inline constexpr std::uint32_t kScanListUsed = 132;
inline constexpr std::uint32_t kScanListBitmap = 0x24C1340;
inline constexpr std::uint32_t kScanListBitmapSize = 32;

constexpr std::uint32_t ScanListSlot(std::uint32_t i) {
    return kScanListSlots + (i / kScanListsPerBank) * kBankSize + (i % kScanListsPerBank) * kScanListSlotSize;
}

// One-touch: four quick calls, 32 state texts of 32 bytes, 18 entries of 48 bytes (2144 bytes
// in all), and the state texts' bitmap.
inline constexpr std::uint32_t kOneTouch = 0x25C0000;
inline constexpr std::uint32_t kQuickCallSlots = kOneTouch;
inline constexpr std::uint32_t kStateTextSlots = 0x25C0100;
inline constexpr std::uint32_t kStateTextSize = 32;
inline constexpr std::uint32_t kOneTouchEntries = 0x25C0500;
inline constexpr std::uint32_t kOneTouchEntrySize = 48;
inline constexpr std::uint32_t kOneTouchMarked = 2144;
inline constexpr std::uint32_t kStateTextBitmap = 0x25C0B00;
inline constexpr std::uint32_t kStateTextBitmapSize = 4;

// Emergency alarm: the settings, then the alarm contact.
inline constexpr std::uint32_t kAlarm = 0x24C1400;
inline constexpr std::uint32_t kAlarmMarked = 32;
inline constexpr std::uint32_t kAlarmContact = 0x24C1440;
inline constexpr std::uint32_t kAlarmContactMarked = 48;

// Receive group lists: 250 slots of 512 bytes (273 used) and a used bitmap.
inline constexpr std::uint32_t kRxGroupListSlots = 0x2980000;
inline constexpr std::uint32_t kRxGroupListSlotSize = 512;
inline constexpr std::uint32_t kRxGroupListUsed = 273;
inline constexpr std::uint32_t kRxGroupBitmap = 0x25C0B10;
inline constexpr std::uint32_t kRxGroupBitmapSize = 32;

// Read only: the radio's embedded information and its password block.
inline constexpr std::uint32_t kEmbeddedInfo = 0x2FA0000;       // to 0x2FA00FF
inline constexpr std::uint32_t kPasswordBlock = 0x2FA0020;

// Boot pictures.
inline constexpr std::uint32_t kBootPicture1 = 0x2AC0000;
inline constexpr std::uint32_t kBootPicture2 = 0x2B00000;
inline constexpr std::uint32_t kBootPicture3 = 0x2B80000;

}  // namespace k230r::mem
