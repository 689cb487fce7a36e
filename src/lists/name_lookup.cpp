/*
 * Translates between record positions in a data set's tables and what the user sees: names,
 * frequencies, IDs, call types and key labels. Lookups by index go through UsedAt, so an index
 * outside the table and an unused entry give the same fallback. Searches by name compare trimmed
 * names of used entries and return an index, a 1-based number or a default, depending on how that
 * list is referred to. The duplicate checks scan the table for channels and the address book, and
 * ask the data set's index for the other lists. Typed numbers and contact captions are parsed by
 * ReadNumberText, which the ID checks and formatters rely on too. The functions keep no state
 * between calls, and the data set is passed as const.
 */
#include "lists/name_lookup.h"

#include <algorithm>
#include <cstdint>

#include "core/text/fixed_text.h"
#include "core/text/numbers.h"
#include "core/model/unique_ids.h"
#include "core/model/unique_names.h"
#include "lists/cell_format.h"

namespace k230r {

namespace {


// Strips spaces and tabs only. The result is a view into the caller's text, so it must not outlive
// it.
std::u16string_view TrimBlanks(std::u16string_view text) {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Bounds check for a signed index: -1, used here for "none", gives nullptr like an index past the
// end. The pointer refers into the table itself.
template <class Table>
const typename Table::value_type* At(const Table& table, long index) {
    if (index < 0 || index >= static_cast<long>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

// The entry at index when it lies in the table and is used.
template <class Table>
const typename Table::value_type* UsedAt(const Table& table, long index) {
    const auto* entry = At(table, index);
    // A Valid of zero or below counts as unused, the same test the scans in the rest of the code
    // make.
    return entry && entry->Valid > 0 ? entry : nullptr;
}

// One pass over a table: false when an entry other than ownIndex is used and carries the name.
template <class Table, class NameOf>
bool NoOtherHasName(const Table& table, long ownIndex, std::u16string_view name, NameOf nameOf) {
    // The name is compared as given, so the caller has to trim it first; nameOf already yields
    // trimmed names. An ownIndex outside the table excludes nothing.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& entry = table[i];
        if (entry.Valid > 0 && static_cast<long>(i) != ownIndex && nameOf(entry) == name) return false;
    }
    return true;
}

// The first used entry with the name, else -1.
template <class Table, class NameOf>
long FirstWithName(const Table& table, std::u16string_view name, NameOf nameOf) {
    // Trimmed once before the loop. With duplicates the lowest index wins, and an empty name finds
    // the first used entry that has no name.
    const auto wanted = TrimFixedView(name);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].Valid > 0 && nameOf(table[i]) == wanted) return static_cast<long>(i);
    }
    return -1;
}

// These accessors return views into the record, so a scan over a whole table copies no strings.
constexpr auto kChannelName = [](const ChannelData& r) { return TrimFixedView(r.Name); };
constexpr auto kZoneName = [](const ZoneData& r) { return TrimFixedView(r.ZoneName); };
constexpr auto kScanListName = [](const ScanListData& r) { return TrimFixedView(r.Name); };
constexpr auto kAddressBookName = [](const AddressBookData& r) { return TrimFixedView(r.CBName); };
constexpr auto kRxGroupName = [](const RxGroupListData& r) { return TrimFixedView(r.G_Name); };

// The address book's number text: the first Num characters of the trimmed CallID. Num comes from
// files and the radio, so it is held to the field.
std::u16string_view AddressBookNumber(const AddressBookData& entry) {
    const auto callId = TrimFixedView(entry.CallID);
    // With "12345" in CallID, a Num of 3 gives "123", 9 is held to 5 and gives all of it, and -1
    // gives an empty text.
    const long n = std::clamp<long>(entry.Num, 0, static_cast<long>(callId.size()));
    return callId.substr(0, static_cast<std::size_t>(n));
}

// Digits of other scripts are refused, because the value is later computed as c - u'0'.
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Widens each char to one UTF-16 unit, which is right only for 7-bit text such as formatted
// integers.
std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

// ---- Numbers ---------------------------------------------------------------------------------

std::optional<Long> ReadNumberText(std::u16string_view text) {
    // Accepts blanks around the number, one sign, whole digits and an optional fraction.
    // Exponents, group separators and inner blanks make it nullopt.
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    const auto point = text.find(u'.');
    // Without a point, find returns npos and substr takes the whole rest of the text.
    const auto whole = text.substr(0, point);
    const auto fraction = point == std::u16string_view::npos ? std::u16string_view{} : text.substr(point + 1);
    // Digits are required before the point, so an empty text, a lone sign and ".5" are refused.
    if (whole.empty() || !std::all_of(whole.begin(), whole.end(), IsAsciiDigit)) return std::nullopt;
    // A point has to be followed by digits: "5." is refused, "5.0" reads as 5.
    if (point != std::u16string_view::npos &&
        (fraction.empty() || !std::all_of(fraction.begin(), fraction.end(), IsAsciiDigit))) {
        return std::nullopt;
    }
    // Exact decimal rounding; any value past the 32-bit range is refused, so the digits stop
    // mattering once the magnitude is beyond it.
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (const char16_t c : whole) {
        magnitude = magnitude * 10 + (c - u'0');
        // Checking after each digit keeps the 64-bit value from overflowing however long the text
        // is. The limit is 2^31 itself, not one less, so that -2147483648 can still be read.
        if (magnitude > kLimit) return std::nullopt;
    }
    if (!fraction.empty()) {
        const int first = fraction.front() - u'0';
        const bool moreAfterHalf =
            std::any_of(fraction.begin() + 1, fraction.end(), [](char16_t c) { return c != u'0'; });
        // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, while 2.51 gives 3 because
        // a digit other than zero follows the 5.
        if (first > 5 || (first == 5 && (moreAfterHalf || magnitude % 2 == 1))) ++magnitude;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Needed after the loop's limit as well: 2147483648 passes there but fits only with a minus
    // sign, and 2147483647.5 rounds up out of range.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<Long>(value);
}

// ---- Duplicate checks ------------------------------------------------------------------------

bool IsNameUnique(const DataSet& data, long ownIndex, int listType, std::u16string_view name) {
    // The address book is short and keeps no index; every other list answers from the index its
    // data set keeps.
    if (listType == ListAddressBook) {
        // Trimmed here because NoOtherHasName compares the name exactly as it receives it.
        return NoOtherHasName(data.AddressBookList, ownIndex, TrimFixedView(name), kAddressBookName);
    }
    return IsBatchNameUnique(data, listType, name, ownIndex);
}

// Channels may share a name as long as CC, Call_ID_Index or the transmit frequency differs; false
// only when another used channel matches in all of them. The edited record supplies these fields
// and ownIndex names the row to skip, so the check can run before the record is stored.
bool IsChannelUniqueSameName(const DataSet& data, long ownIndex, std::u16string_view name,
                             const ChannelData& edited) {
    const auto wanted = TrimFixedView(name);
    const std::string txText = GetTxFreTextOfRecord(edited);
    for (std::size_t i = 0; i < data.ChannelList.size(); ++i) {
        const auto& other = data.ChannelList[i];
        if (other.Valid <= 0 || static_cast<long>(i) == ownIndex) continue;
        // The cheap fields first; the frequency text only for a channel that matches them.
        if (other.CC != edited.CC || other.Call_ID_Index != edited.Call_ID_Index) continue;
        if (TrimFixedView(other.Name) != wanted) continue;
        if (GetTxFreTextOfRecord(other) == txText) return false;
    }
    return true;
}

// The address book compares numbers as text and ignores callType, so "0123" and "123" are
// different there. The other lists compare by value, within the call type passed on to the index.
bool IsIdUnique(const DataSet& data, long ownIndex, int listType, std::u16string_view numberText, int callType) {
    const auto text = TrimFixedView(numberText);
    if (listType == ListAddressBook) {
        for (std::size_t i = 0; i < data.AddressBookList.size(); ++i) {
            const auto& entry = data.AddressBookList[i];
            if (entry.Valid > 0 && static_cast<long>(i) != ownIndex && AddressBookNumber(entry) == text) return false;
        }
        return true;
    }
    const auto number = ReadNumberText(text);
    // A text that is no number is reported as not unique, so a caller cannot tell it from a
    // duplicate by this result alone.
    if (!number) return false;
    // Numbered lists answer from the index the data set keeps; every other list has no numbers.
    return CachedIdIndex(data, listType).IsUnique(*number, callType, ownIndex);
}

// ---- Channels ----------------------------------------------------------------------------------

std::u16string GetChannelName(const DataSet& data, long index, std::u16string_view defaultText) {
    const auto* channel = UsedAt(data.ChannelList, index);
    return std::u16string(channel ? TrimFixedView(channel->Name) : defaultText);
}

// -1.0 stands for no used channel; the text variant below turns it into an empty string.
double GetChannelRxFre(const DataSet& data, long index) {
    const auto* channel = UsedAt(data.ChannelList, index);
    return channel ? channel->RX_Fre : -1.0;
}

std::string GetChannelRxFreText(const DataSet& data, long index) {
    const double rx = GetChannelRxFre(data, index);
    // Zero and negative frequencies show as empty text, which covers the -1.0 of an unused
    // channel.
    return rx > 0 ? FormatFre(rx) : std::string();
}

double GetChannelTxFre(const DataSet& data, long index) {
    const auto* channel = UsedAt(data.ChannelList, index);
    if (!channel) return -1.0;
    // The value is read back from the record's transmit text rather than computed separately, so
    // number and text agree. A text that does not parse gives -1.0, like an unused channel.
    return ParseDouble(GetTxFreTextOfRecord(*channel)).value_or(-1.0);
}

std::string GetChannelTxFreText(const DataSet& data, long index) {
    const double tx = GetChannelTxFre(data, index);
    return tx > 0 ? FormatFre(tx) : std::string();
}

long FindChannelByName(const DataSet& data, std::u16string_view name) {
    return FirstWithName(data.ChannelList, name, kChannelName);
}

// Finds the first used channel with this name and both frequencies. The name is tested first, so
// frequencies are formatted only for channels that carry it.
long FindChannelByNameFre(const DataSet& data, std::u16string_view name, double rxMHz, double txMHz) {
    const auto wanted = TrimFixedView(name);
    const std::string rxText = FormatFre(rxMHz);
    const std::string txText = FormatFre(txMHz);
    for (std::size_t i = 0; i < data.ChannelList.size(); ++i) {
        const auto& channel = data.ChannelList[i];
        if (channel.Valid <= 0 || TrimFixedView(channel.Name) != wanted) continue;
        // Frequencies are compared as formatted text: two doubles that differ only beyond the
        // printed digits count as equal, where == would miss them.
        if (FormatFre(channel.RX_Fre) == rxText && GetTxFreTextOfRecord(channel) == txText) return static_cast<long>(i);
    }
    return -1;
}

// Values 0 and 1 are fixed choices with texts of their own; from 2 on the value is the channel
// index plus 2. So 2 names the channel at index 0 and 5 the one at index 3. An unused channel
// gives defaultText.
std::u16string GetScanChannelText(const DataSet& data, const LanguageTexts& texts, long value,
                                  std::u16string_view defaultText) {
    if (value == 0) return Utf8ToUtf16(texts.GetLangText(2430, "OTHER"));
    if (value == 1) return Utf8ToUtf16(texts.GetLangText(10320, "OTHER"));
    // v - 2 of the smallest long would wrap; such a value names no channel anyway.
    if (value < 2) return GetChannelName(data, -1, defaultText);
    return GetChannelName(data, value - 2, defaultText);
}

// ---- Other lists by index or number ------------------------------------------------------------

std::u16string GetRadioIdName(const DataSet& data, long index) {
    const auto* r = UsedAt(data.RadioIDList, index);
    return r ? std::u16string(TrimFixedView(r->Name)) : std::u16string();
}

std::u16string GetZoneName(const DataSet& data, long index) {
    const auto* z = UsedAt(data.ZoneList, index);
    return z ? std::u16string(TrimFixedView(z->ZoneName)) : std::u16string();
}

std::u16string GetScanListName(const DataSet& data, const LanguageTexts& texts, long index) {
    const auto* s = UsedAt(data.ScanLists, index);
    // An unused or out-of-range index shows the same language text that GetRxGroupListName uses
    // for its missing entries.
    return s ? std::u16string(TrimFixedView(s->Name)) : Utf8ToUtf16(texts.GetLangText(20089, "OTHER"));
}

std::u16string GetRxGroupListName(const DataSet& data, const LanguageTexts& texts, long number) {
    // Numbers are 1-based, so 1 reads index 0. Testing the number before subtracting also keeps
    // the smallest long from wrapping.
    const auto* g = number >= 1 ? UsedAt(data.RxGroupLists, number - 1) : nullptr;
    return g ? std::u16string(TrimFixedView(g->G_Name)) : Utf8ToUtf16(texts.GetLangText(20089, "OTHER"));
}

std::u16string GetRoamChannelName(const DataSet& data, long index) {
    const auto* r = UsedAt(data.RoamingChannelList, index);
    return r ? std::u16string(TrimFixedView(r->WCName)) : std::u16string();
}

std::u16string GetRoamZoneName(const DataSet& data, long reference, std::u16string_view noneText) {
    // The base of the reference depends on noneText. Empty means a plain 0-based index; otherwise
    // the reference is 1-based and 0 stands for none. Reference 3 therefore reads index 3 in the
    // first case and index 2 in the second.
    const long index = noneText.empty() ? reference : reference - 1;
    const auto* z = UsedAt(data.RoamingZoneList, index);
    return std::u16string(z ? TrimFixedView(z->Name) : noneText);
}

std::u16string GetContactName(const DataSet& data, long index) {
    const auto* c = UsedAt(data.TalkGroupList, index);
    return c ? std::u16string(TrimFixedView(c->Name)) : std::u16string();
}

// Returns the contact's Code, or -1 when the entry is unused or out of range.
Long GetContactId(const DataSet& data, long index) {
    const auto* c = UsedAt(data.TalkGroupList, index);
    return c ? c->Code : -1;
}

Integer GetContactCallType(const DataSet& data, long index) {
    const auto* c = UsedAt(data.TalkGroupList, index);
    return c ? c->Call_Type : Integer{-1};
}

// Empty both for an unused contact and for a call type outside 0 to 2.
std::u16string GetContactCallTypeText(const DataSet& data, const LanguageTexts& texts, long index) {
    const auto* c = UsedAt(data.TalkGroupList, index);
    return c ? GetCallTypeText(texts, c->Call_Type) : std::u16string();
}

// ---- Lookups by name -----------------------------------------------------------------------------

long FindZoneByName(const DataSet& data, std::u16string_view name, long defaultIndex) {
    const long found = FirstWithName(data.ZoneList, name, kZoneName);
    return found >= 0 ? found : defaultIndex;
}

long FindScanListByName(const DataSet& data, std::u16string_view name, long defaultIndex) {
    const long found = FirstWithName(data.ScanLists, name, kScanListName);
    return found >= 0 ? found : defaultIndex;
}

// An unknown name yields the first used entry, not defaultIndex; the default is returned only when
// no entry is used. With entries 1 and 4 used, an unmatched name gives 1.
long FindRadioIdByName(const DataSet& data, std::u16string_view name, long defaultIndex) {
    const auto wanted = TrimFixedView(name);
    long firstUsed = -1;
    for (std::size_t i = 0; i < data.RadioIDList.size(); ++i) {
        const auto& r = data.RadioIDList[i];
        if (r.Valid <= 0) continue;
        if (TrimFixedView(r.Name) == wanted) return static_cast<long>(i);
        if (firstUsed < 0) firstUsed = static_cast<long>(i);
    }
    return firstUsed >= 0 ? firstUsed : defaultIndex;
}

long FindRxGroupListByName(const DataSet& data, std::u16string_view name, long defaultNumber) {
    const long found = FirstWithName(data.RxGroupLists, name, kRxGroupName);
    // Returns the 1-based number that GetRxGroupListName takes: a match at index 0 gives 1.
    // defaultNumber is passed through without this shift.
    return found >= 0 ? found + 1 : defaultNumber;
}

// Returns base + index, or 0 for no match; with base 1, a 0 can only mean no match.
long FindRoamZoneByName(const DataSet& data, std::u16string_view name, long base) {
    const auto wanted = TrimFixedView(name);
    if (wanted.empty()) return 0;
    // Runs from the end, so among zones of the same name the last one wins, unlike the forward
    // searches.
    for (long i = static_cast<long>(data.RoamingZoneList.size()) - 1; i >= 0; --i) {
        const auto& z = data.RoamingZoneList[static_cast<std::size_t>(i)];
        if (z.Valid > 0 && TrimFixedView(z.Name) == wanted) return base + i;
    }
    return 0;
}

// A negative callType and a dmrId of 0 or less each switch off their condition. Where several
// contacts share the name, the search goes on until one also meets the active conditions.
long FindContactByName(const DataSet& data, std::u16string_view name, long defaultIndex, bool fallBack, Long dmrId,
                       int callType) {
    const auto wanted = TrimFixedView(name);
    long firstUsed = -1;
    for (std::size_t i = 0; i < data.TalkGroupList.size(); ++i) {
        const auto& c = data.TalkGroupList[i];
        if (c.Valid <= 0) continue;
        if (firstUsed < 0) firstUsed = static_cast<long>(i);
        if (TrimFixedView(c.Name) != wanted) continue;
        if (callType >= 0 && c.Call_Type != callType) continue;
        if (dmrId <= 0 || dmrId == c.Code) return static_cast<long>(i);
    }
    // With fallBack set, a failed search gives the first used contact whatever its name, and
    // defaultIndex only if the table has none.
    return fallBack && firstUsed >= 0 ? firstUsed : defaultIndex;
}

// ---- Contact labels ------------------------------------------------------------------------------

std::u16string GetCallTypeText(const LanguageTexts& texts, int callType) {
    switch (callType) {
        case 0: return Utf8ToUtf16(texts.GetLangText(20550, "OTHER"));
        case 1: return Utf8ToUtf16(texts.GetLangText(20551, "OTHER"));
        case 2: return Utf8ToUtf16(texts.GetLangText(20552, "OTHER"));
        default: return {};
    }
}

// Inverse of GetCallTypeText by comparing with each of its texts, so it recognises only the
// wording of the language passed in.
int GetCallTypeFromText(const LanguageTexts& texts, std::u16string_view text) {
    text = TrimBlanks(text);
    // Refused before the loop, since a blank label would otherwise match a call type whose
    // language text is empty.
    if (text.empty()) return -1;
    for (int callType = 0; callType <= 2; ++callType) {
        if (TrimBlanks(GetCallTypeText(texts, callType)) == text) return callType;
    }
    return -1;
}

// Splits at the first space: "123 Group Call" gives 123 and "Group Call". A single word is an ID
// when it reads as a number, otherwise it becomes Rest with -1 as the ID.
ContactCaption SplitContactCaption(std::u16string_view label) {
    label = TrimBlanks(label);
    const auto blank = label.find(u' ');
    if (blank == std::u16string_view::npos) {
        if (const auto id = ReadNumberText(label)) return {*id, {}};
        return {-1, std::u16string(label)};
    }
    return {ReadNumberText(label.substr(0, blank)).value_or(-1), std::u16string(label.substr(blank + 1))};
}

ContactCall ParseContactCaption(const LanguageTexts& texts, std::u16string_view label) {
    const auto caption = SplitContactCaption(label);
    // The part after the ID must be a call type text as a whole; anything else gives call type -1.
    return {caption.DmrId, GetCallTypeFromText(texts, caption.Rest)};
}

long FindContactByCaption(const DataSet& data, const LanguageTexts& texts, std::u16string_view label) {
    const auto call = ParseContactCaption(texts, label);
    for (std::size_t i = 0; i < data.TalkGroupList.size(); ++i) {
        const auto& c = data.TalkGroupList[i];
        // ID and call type both have to match, as contacts may share an ID under different call
        // types.
        if (c.Valid > 0 && c.Code == call.DmrId && c.Call_Type == call.CallType) return static_cast<long>(i);
    }
    return -1;
}

// Only call type 1 counts as a group call; a contact with the same ID under another type is passed
// over.
long FindGroupCallContact(const DataSet& data, Long dmrId) {
    for (std::size_t i = 0; i < data.TalkGroupList.size(); ++i) {
        const auto& c = data.TalkGroupList[i];
        if (c.Valid > 0 && c.Code == dmrId && c.Call_Type == 1) return static_cast<long>(i);
    }
    return -1;
}

// ---- Formatters ----------------------------------------------------------------------------------

std::u16string IdToText(Long value) { return Ascii(FormatInteger(value)); }

std::u16string NormalizeIdText(std::u16string_view text, int width) {
    const auto value = ReadNumberText(text);
    if (!value) return {};
    // Widened to 64 bits first, because negating the smallest 32-bit value would overflow.
    const std::int64_t v = *value;
    std::u16string digits = Ascii(FormatInteger(v < 0 ? -v : v));
    // Zeros are added to the digits before the sign, so "-5" at width 3 becomes "-005". The size
    // test also protects the unsigned subtraction from wrapping; longer numbers are not cut.
    if (width > 0 && static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), u'0');
    return v < 0 ? u"-" + digits : digits;
}

std::u16string TrimToLength(std::u16string_view text, long n) {
    const auto trimmed = TrimFixedView(text);
    // Has to come before the cast below, which would turn a negative n into a huge length.
    if (n <= 0) return {};
    return std::u16string(trimmed.substr(0, static_cast<std::size_t>(std::min<long>(n, static_cast<long>(trimmed.size())))));
}

std::u16string GetHotKeyName(const LanguageTexts& texts, int key) {
    switch (key) {
        case 1: return Utf8ToUtf16(texts.GetLangText(30069, "OTHER"));
        case 2: return Utf8ToUtf16(texts.GetLangText(30070, "OTHER"));
        case 3: return Utf8ToUtf16(texts.GetLangText(30071, "OTHER"));
        case 4: return Utf8ToUtf16(texts.GetLangText(30072, "OTHER"));
        case 5: return Utf8ToUtf16(texts.GetLangText(30073, "OTHER"));
        case 6: return Utf8ToUtf16(texts.GetLangText(30074, "OTHER"));
        default: break;
    }
    std::u16string suffix;
    if (key >= 7 && key <= 16) {
        // Keys 7 to 16 carry the digits 0 to 9: key 7 gives 0 and key 12 gives 5. The digit is
        // appended to the shared language text below.
        suffix = std::u16string(1, static_cast<char16_t>(u'0' + (key - 7)));
    } else if (key == 17) {
        suffix = u"*";
    } else if (key == 18) {
        suffix = u"#";
    } else {
        // Keys outside 1 to 18 get an empty name, without the shared prefix.
        return {};
    }
    return Utf8ToUtf16(texts.GetLangText(30304, "OTHER")) + suffix;
}

}  // namespace k230r
