// Finding list items by name, number or label, and the duplicate checks the item editors run
// before they store an item.
//
// Every routine reads the tables of one data set and changes nothing. An item counts only while
// it is used (used flag above 0); an unused item is never matched, named or counted. Indexes are
// 0-based table positions unless a routine says otherwise. Every index and count read from a
// record or handed in by a caller is bounded before it is used: a value outside its table means
// "no item".
//
// Names are compared as the fields are read: trailing blanks dropped, cut at the first NUL, then
// character by character. Case counts and so does a leading blank ("Base" and " Base" differ;
// "Base  " equals "Base"); no locale rule applies. Texts are UTF-16 like the record fields.
//
// A number text is numeric when, blanks around it aside, it is an optional sign, digits, and
// optionally a point followed by digits. Its value is rounded to the nearest integer, halves to
// the even neighbour. Exponents, hex prefixes, thousands separators and values outside the 32-bit
// range are not numbers here: a DMR ID never needs them, and refusing them keeps a typing slip
// from turning into some other ID.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"

namespace k230r {

// ---- Duplicate checks --------------------------------------------------------------------
// True when the item may be stored; the own index is skipped, so an unchanged name or number
// always passes.

// False when another used item of the list has the same name. Checked lists: 0 channels (all
// 4002, so a used VFO's name blocks a channel name), 1 radio IDs, 2 zones, 3 scan lists,
// 4 address book, 5 talk groups, 6 roaming zones, 15 receive group lists, 17 the contact
// database, 19 roaming channels. Every other list type gives true. A look-up in the index the data
// set keeps for the list (unique_names.h); the address book is scanned.
bool IsNameUnique(const DataSet& data, long ownIndex, int listType, std::u16string_view name);

// Same-name mode: false when another used channel has the same name, the same transmit
// frequency text, the same colour code and the same contact as the edited record.
bool IsChannelUniqueSameName(const DataSet& data, long ownIndex, std::u16string_view name,
                             const ChannelData& edited);

// False when another used item has the same number:
// - 1 radio IDs: the DMR ID;
// - 4 address book: the number text (the first Num characters of the stored CallID) against the
//   given text, compared as texts;
// - 5 talk groups, 17 the contact database: the DMR ID within the same call type, so one ID may
//   exist once per call type.
// Other lists give true for a number. A text that is not numeric is refused for every list but
// the address book. A look-up in the index the data set keeps for the list (unique_ids.h); the
// address book is scanned.
bool IsIdUnique(const DataSet& data, long ownIndex, int listType, std::u16string_view numberText, int callType);

// ---- Channels (index 0..4001: 4000 memory channels, then VFO A and VFO B) ------------------

// The trimmed name of a used channel, else the default text.
std::u16string GetChannelName(const DataSet& data, long index, std::u16string_view defaultText);
// Receive frequency in MHz of a used channel, else -1.
double GetChannelRxFre(const DataSet& data, long index);
// GetChannelRxFre as "#0.00000" when above 0, else "".
std::string GetChannelRxFreText(const DataSet& data, long index);
// The channel's transmit frequency text read back as MHz, else -1.
double GetChannelTxFre(const DataSet& data, long index);
// GetChannelTxFre as "#0.00000" when above 0, else "".
std::string GetChannelTxFreText(const DataSet& data, long index);
// The first used channel with that name, else -1.
long FindChannelByName(const DataSet& data, std::u16string_view name);
// The first used channel with that name whose receive frequency and transmit frequency texts
// equal those of the given frequencies, else -1 (the list import's match in same-name mode).
long FindChannelByNameFre(const DataSet& data, std::u16string_view name, double rxMHz, double txMHz);
// A scan list priority channel value: 0 text 2430 (none), 1 text 10320 (the selected channel),
// v >= 2 the name of channel index v - 2 (or the default text).
std::u16string GetScanChannelText(const DataSet& data, const LanguageTexts& texts, long value,
                                  std::u16string_view defaultText);

// ---- Other lists by index or number ------------------------------------------------------

// Trimmed name of a used radio ID, else "". Channels' Own_ID is read from files and the radio,
// so any index is accepted.
std::u16string GetRadioIdName(const DataSet& data, long index);
std::u16string GetZoneName(const DataSet& data, long index);
// Trimmed name of a used scan list, else text 20089 (so the none value 255 shows that text).
std::u16string GetScanListName(const DataSet& data, const LanguageTexts& texts, long index);
// By 1-based number; trimmed name of a used list, else text 20089 (so 0 shows that text).
std::u16string GetRxGroupListName(const DataSet& data, const LanguageTexts& texts, long number);
std::u16string GetRoamChannelName(const DataSet& data, long index);
// With a non-empty text for "none" the reference is 1-based (0 = none), with an empty one
// 0-based. The trimmed name of the used roaming zone it names, else the text for none.
std::u16string GetRoamZoneName(const DataSet& data, long reference, std::u16string_view noneText);
// Talk groups (TalkGroupList): name, DMR ID (-1) and call type (-1) of a used contact.
std::u16string GetContactName(const DataSet& data, long index);
Long GetContactId(const DataSet& data, long index);
Integer GetContactCallType(const DataSet& data, long index);
// GetCallTypeText of a used contact whose call type is 0..2, else "".
std::u16string GetContactCallTypeText(const DataSet& data, const LanguageTexts& texts, long index);

// ---- Lookups by name (first match in table order unless said otherwise) --------------------

long FindZoneByName(const DataSet& data, std::u16string_view name, long defaultIndex);
long FindScanListByName(const DataSet& data, std::u16string_view name, long defaultIndex);
// The radio ID with that name; when none has it the first used radio ID; when there is none,
// the default.
long FindRadioIdByName(const DataSet& data, std::u16string_view name, long defaultIndex);
// 1-based number of the receive group list with that name, else the default.
long FindRxGroupListByName(const DataSet& data, std::u16string_view name, long defaultNumber);
// 0 for an empty name; else base + index of the LAST used roaming zone with that name; 0 when
// none has it. Base 1 gives the 1-based reference of channels and list files, base 0 the index.
long FindRoamZoneByName(const DataSet& data, std::u16string_view name, long base);
// A talk group by name, narrowed by DMR ID (when above 0) and call type (when 0 or more). Without
// a match: the first used talk group when fallBack is set and one exists, else the default.
long FindContactByName(const DataSet& data, std::u16string_view name, long defaultIndex, bool fallBack, Long dmrId,
                       int callType);

// ---- Contact labels: "<DMR ID> <call type word>" -----------------------------------------

// Texts 20550, 20551, 20552 for call types 0 (private), 1 (group), 2 (all call); else "".
std::u16string GetCallTypeText(const LanguageTexts& texts, int callType);
// 0, 1 or 2 when the text (blanks around it aside) is that call type's word, else -1. An empty
// text is no call type, even where a language file lacks a word.
int GetCallTypeFromText(const LanguageTexts& texts, std::u16string_view text);

struct ContactCaption {
    Long DmrId = -1;     // -1 when the label does not start with a number
    std::u16string Rest;  // what follows the first blank
    bool operator==(const ContactCaption&) const = default;
};
// The label, blanks around it dropped, split at its first blank: the part before it is the ID,
// the part after it the rest. Without a blank a number is the ID with an empty rest, anything
// else gives ID -1 with the whole label as rest. "123  " gives (123, ""), "abc" (-1, "abc").
ContactCaption SplitContactCaption(std::u16string_view label);

struct ContactCall {
    Long DmrId = -1;
    int CallType = -1;
    bool operator==(const ContactCall&) const = default;
};
// SplitContactCaption, then the rest as a call type word.
ContactCall ParseContactCaption(const LanguageTexts& texts, std::u16string_view label);
// The first used talk group with the label's DMR ID and call type, else -1.
long FindContactByCaption(const DataSet& data, const LanguageTexts& texts, std::u16string_view label);
// The first used group-call talk group with that DMR ID, else -1.
long FindGroupCallContact(const DataSet& data, Long dmrId);

// ---- Formatters ----------------------------------------------------------------------------

// Decimal text, "-" for negative values, no leading blank.
std::u16string IdToText(Long value);
// "" when the text is not numeric; else its value in decimal, zero-filled to `width` digits
// when width > 0 (a longer number is kept whole). NormalizeIdText("42", 8) is "00000042".
std::u16string NormalizeIdText(std::u16string_view text, int width);
// The first n characters of the trimmed text (n <= 0 gives "").
std::u16string TrimToLength(std::u16string_view text, long n);
// Programmable key names: 1..6 texts 30069..30074; 7..16 text 30304 and the digit key - 7;
// 17 text 30304 and "*"; 18 text 30304 and "#"; any other number "".
std::u16string GetHotKeyName(const LanguageTexts& texts, int key);

// The value of a number text as the routines above read it; nullopt when it is not numeric.
std::optional<Long> ReadNumberText(std::u16string_view text);

}  // namespace k230r
