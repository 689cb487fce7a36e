#include "exchange/commit_finders.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/text/ascii_case.h"
#include "core/text/fixed_text.h"
#include "lists/cell_format.h"

namespace k230r {

namespace {

// A name as every look-up of the commit compares it (NameKeyView), so that a kept reference, one a
// file gave and the name an entry came with in its file meet whatever blanks stood at their ends.
std::u16string_view Key(std::u16string_view name) { return NameKeyView(name); }

// A name as an entry bears it: cut at its end mark, blanks and all.
std::u16string_view Written(std::u16string_view name) {
    const std::size_t nul = name.find(u'\0');
    return nul == std::u16string_view::npos ? name : name.substr(0, nul);
}

// The pieces a value split at every "|" gives, blanks and all.
std::size_t RawPieces(std::u16string_view name) {
    return static_cast<std::size_t>(std::count(name.begin(), name.end(), u'|')) + 1;
}

// The tiers a name ranks an entry in (CommitFinders::ChannelTier).
constexpr signed char kLostBar = 0;  // by the name with "|" it came with
constexpr signed char kNamed = 1;    // by the name it came with, or bears
constexpr signed char kBearsSince = 2;  // by the name it bears since it lost its "|" or was renamed
constexpr signed char kUnused = -1;

std::u16string Widened(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// A key under what a filter asks: the two cannot run into each other, since a key holds no NUL.
std::u16string Asking(std::u16string_view asked, std::u16string_view key) {
    std::u16string out(asked);
    out += u'\0';
    out += key;
    return out;
}

}  // namespace

void CommitFinders::Forget(int listType) { names_.erase(listType); }

void CommitFinders::UseNamesAsRead(int listType, const NamesAsReadMap& read) {
    namesAsRead_[listType] = &read;
    Forget(listType);
}

void CommitFinders::UseNamesRenamed(int listType, const NamesAsReadMap& renamed) {
    namesRenamed_[listType] = &renamed;
    Forget(listType);
}

std::u16string_view CommitFinders::NameOf(int listType, long index) const {
    const auto i = static_cast<std::size_t>(index);
    switch (listType) {
        case ListChannels: return d_.ChannelList[i].Name.view();
        case ListTalkGroups: return d_.TalkGroupList[i].Name.view();
        case ListRadioIds: return d_.RadioIDList[i].Name.view();
        case ListScanLists: return d_.ScanLists[i].Name.view();
        case ListRxGroups: return d_.RxGroupLists[i].G_Name.view();
        case ListZones: return d_.ZoneList[i].ZoneName.view();
        case ListRoamingZones: return d_.RoamingZoneList[i].Name.view();
        case ListRoamingChannels: return d_.RoamingChannelList[i].WCName.view();
        default: return {};
    }
}

std::optional<std::u16string> CommitFinders::Asked(int listType, Filter filter, long index) const {
    const auto i = static_cast<std::size_t>(index);
    if (listType == ListChannels) {
        const ChannelData& c = d_.ChannelList[i];
        const bool digital = c.Type % 2 == 1;
        switch (filter) {
            case Filter::Digital: return digital ? std::optional<std::u16string>(u"") : std::nullopt;
            case Filter::DigitalFre:
                if (!digital) return std::nullopt;
                [[fallthrough]];
            case Filter::Fre: return Widened(FormatFre(c.RX_Fre) + "/" + GetTxFreTextOfRecord(c));
            default: return std::nullopt;
        }
    }
    if (listType == ListTalkGroups) {
        const ContactData& c = d_.TalkGroupList[i];
        switch (filter) {
            case Filter::CallType: return Widened(std::to_string(c.Call_Type));
            case Filter::CallTypeId: return Widened(std::to_string(c.Call_Type) + "/" + std::to_string(c.Code));
            case Filter::Id: return Widened(std::to_string(c.Code));
            default: return std::nullopt;
        }
    }
    return std::nullopt;
}

template <class Table>
void CommitFinders::Collect(const Table& table, Names& n, int listType) {
    const auto asRead = namesAsRead_.find(listType);
    const NamesAsReadMap* read = asRead == namesAsRead_.end() ? nullptr : asRead->second;
    const auto renames = namesRenamed_.find(listType);
    const NamesAsReadMap* renamed = renames == namesRenamed_.end() ? nullptr : renames->second;
    // Entries past the last used one are none of the finders' business.
    std::size_t end = table.size();
    while (end > 0 && table[end - 1].Valid <= 0) --end;
    n.written.assign(end, std::u16string_view());
    n.given.assign(end, std::u16string_view());
    n.givenTier.assign(end, kUnused);
    for (std::size_t i = 0; i < end; ++i) {
        if (table[i].Valid <= 0) continue;
        const auto index = static_cast<long>(i);
        if (n.firstUsed < 0) n.firstUsed = index;
        const std::u16string_view field = NameOf(listType, index);
        n.written[i] = TrimFixedView(field);
        const std::u16string_view bears = Key(field);
        // A list not imported keeps its "|".
        n.mostPieces = std::max(n.mostPieces, RawPieces(bears));
        n.given[i] = bears;
        n.givenTier[i] = kNamed;
        // The name the file gave the entry, as the entry would store it: a file may give a name
        // longer than an entry holds.
        const auto gave = [&](const NamesAsReadMap* names) -> std::optional<std::u16string_view> {
            if (!names) return std::nullopt;
            const auto it = names->find(index + 1);
            if (it == names->end()) return std::nullopt;
            return Key(std::u16string_view(it->second).substr(0, field.size()));
        };
        if (const auto lostBar = gave(read)) {
            n.given[i] = *lostBar;
            n.givenTier[i] = kLostBar;
            n.mostPieces = std::max(n.mostPieces, RawPieces(n.given[i]));
        } else if (const auto before = gave(renamed)) {
            n.given[i] = *before;
        }
    }
}

CommitFinders::Names& CommitFinders::Get(int listType) {
    auto& slot = names_[listType];
    if (slot) return *slot;
    slot = std::make_unique<Names>();
    Names& n = *slot;
    switch (listType) {
        case ListChannels:
            Collect(d_.ChannelList, n, listType);
            for (std::size_t i = 0; i < d_.ChannelList.size() && n.firstDigital < 0; ++i) {
                if (d_.ChannelList[i].Valid > 0 && d_.ChannelList[i].Type % 2 == 1) n.firstDigital = static_cast<long>(i);
            }
            break;
        case ListTalkGroups: Collect(d_.TalkGroupList, n, listType); break;
        case ListRadioIds: Collect(d_.RadioIDList, n, listType); break;
        case ListScanLists: Collect(d_.ScanLists, n, listType); break;
        case ListRxGroups: Collect(d_.RxGroupLists, n, listType); break;
        case ListZones: Collect(d_.ZoneList, n, listType); break;
        case ListRoamingZones: Collect(d_.RoamingZoneList, n, listType); break;
        case ListRoamingChannels: Collect(d_.RoamingChannelList, n, listType); break;
        default: break;
    }
    return n;
}

int CommitFinders::Tier(const Names& n, int listType, long index, std::u16string_view key) const {
    if (index < 0 || static_cast<std::size_t>(index) >= n.givenTier.size() || n.givenTier[static_cast<std::size_t>(index)] == kUnused) {
        return -1;
    }
    const auto i = static_cast<std::size_t>(index);
    if (n.given[i] == key) return n.givenTier[i];
    return Key(NameOf(listType, index)) == key ? kBearsSince : -1;
}

const CommitFinders::Bucket* CommitFinders::Find(Names& n, int listType, Filter filter, std::u16string_view asked,
                                                 std::u16string_view key) {
    Buckets& buckets = n.buckets[static_cast<std::size_t>(filter)];
    if (!n.built[static_cast<std::size_t>(filter)]) {
        n.built[static_cast<std::size_t>(filter)] = true;
        // Each used entry under the key of the name it came with and, after the others, under
        // the one it bears, where that differs.
        std::unordered_map<std::u16string, std::vector<std::pair<signed char, long>>, KeyHash, std::equal_to<>> tiered;
        for (std::size_t i = 0; i < n.givenTier.size(); ++i) {
            if (n.givenTier[i] == kUnused) continue;
            const auto index = static_cast<long>(i);
            std::optional<std::u16string> what;
            if (filter != Filter::None) {
                what = Asked(listType, filter, index);
                if (!what) continue;
            }
            const auto add = [&](std::u16string_view k, signed char tier) {
                tiered[what ? Asking(*what, k) : std::u16string(k)].emplace_back(tier, index);
            };
            add(n.given[i], n.givenTier[i]);
            const std::u16string_view bears = Key(NameOf(listType, index));
            if (bears != n.given[i]) add(bears, kBearsSince);
        }
        for (auto& [k, entries] : tiered) {
            std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            Bucket& b = buckets[k];
            b.tier = entries.front().first;
            for (const auto& [tier, index] : entries) {
                b.entries.push_back(index);
                if (tier != b.tier) continue;
                ++b.first;
                const std::u16string_view w = n.written[static_cast<std::size_t>(index)];
                const auto form = std::find_if(b.forms.begin(), b.forms.end(), [&](const auto& f) { return std::get<0>(f) == w; });
                if (form == b.forms.end()) {
                    b.forms.emplace_back(w, index, index);
                } else {
                    std::get<2>(*form) = index;
                }
            }
            if (b.forms.size() < 2) b.forms.clear();
        }
    }
    const auto it = filter == Filter::None ? buckets.find(key) : buckets.find(Asking(asked, key));
    return it == buckets.end() ? nullptr : &it->second;
}

long CommitFinders::Choose(int listType, Filter filter, std::u16string_view asked, std::u16string_view name, Ref ref,
                           bool last) {
    if (ref.twins) *ref.twins = false;
    Names& n = Get(listType);
    const std::u16string_view key = Key(name);
    const Bucket* b = Find(n, listType, filter, asked, key);
    if (!b) {
        const std::optional<std::u16string> held = HeldName(name);
        return held && HeldNamesOne(n, listType, filter, asked, *held) ? Choose(listType, filter, asked, *held, ref, last) : -1;
    }
    // A reference may have meant another entry where a row of its name was replaced, or, a kept
    // one, where only an entry the import renamed or took without its "|" bears its name: the
    // entry it held lost its name, or its row, to it.
    const auto replaced = replacedKeys_.find(listType);
    const bool lostRow = replaced != replacedKeys_.end() && replaced->second.contains(key);
    const bool renamedOnly = ref.place >= 0 && b->tier == kBearsSince;
    // Whether the name named more than one entry before the import.
    const auto twinsBefore = [&] {
        if (!before_) return false;
        const Bucket* was = before_->Find(before_->Get(listType), listType, filter, asked, key);
        return was && was->first > 1;
    };
    // A kept reference stays on its entry where that is one of the first tier's; the entry's row
    // may be another's, where it went there by its place and the name had twins.
    if (ref.place >= 0 && Tier(n, listType, ref.place, key) == b->tier &&
        (filter == Filter::None || Asked(listType, filter, ref.place) == asked)) {
        if (ref.twins) {
            const auto placed = placed_.find(listType);
            *ref.twins = renamedOnly || lostRow ||
                         (placed != placed_.end() && placed->second.contains(ref.place) && twinsBefore());
        }
        return ref.place;
    }
    long chosen = last ? b->entries[b->first - 1] : b->entries.front();
    const std::u16string_view written = Written(name);
    for (const auto& [form, firstOf, lastOf] : b->forms) {
        if (form == written) {
            chosen = last ? lastOf : firstOf;
            break;
        }
    }
    if (ref.twins) {
        const bool before = b->first == 1 && ref.place >= 0 && twinsBefore();
        const auto kept = twinKeys_.find(listType);
        *ref.twins = b->first > 1 || before || renamedOnly || lostRow || (kept != twinKeys_.end() && kept->second.contains(key));
    }
    return chosen;
}

void CommitFinders::KeepTwins(int listType) {
    Names& n = Get(listType);
    Find(n, listType, Filter::None, {}, {});  // builds the index by name
    auto& keys = twinKeys_[listType];
    for (const auto& [key, bucket] : n.buckets[static_cast<std::size_t>(Filter::None)]) {
        if (bucket.first > 1) keys.insert(key);
    }
}

void CommitFinders::KeepNameOfRowReplaced(int listType, std::u16string_view name) {
    const std::u16string_view key = Key(name);
    if (!key.empty()) replacedKeys_[listType].emplace(key);
}

int CommitFinders::ChannelTier(long index, std::u16string_view name) {
    return Tier(Get(ListChannels), ListChannels, index, Key(name));
}

bool CommitFinders::ChannelBears(long index, std::u16string_view name) {
    const Names& n = Get(ListChannels);
    return index >= 0 && static_cast<std::size_t>(index) < n.written.size() &&
           n.written[static_cast<std::size_t>(index)] == Written(name);
}

long CommitFinders::FindAsWritten(int listType, std::u16string_view name) {
    Names& n = Get(listType);
    if (!n.asWritten) {
        n.asWritten = true;
        for (std::size_t i = 0; i < n.givenTier.size(); ++i) {
            if (n.givenTier[i] == kUnused) continue;
            // Receive groups hold group calls only.
            if (listType == ListTalkGroups && d_.TalkGroupList[i].Call_Type != 1) continue;
            const auto index = static_cast<long>(i);
            if (n.givenTier[i] == kLostBar) {
                n.joined.try_emplace(n.given[i], index);
            } else {
                n.bearing.try_emplace(Key(NameOf(listType, index)), index);
                // A duplicate the import renamed, by the name its file gave it as well: a member
                // list written before the import names it so.
                n.bearing.try_emplace(n.given[i], index);
            }
        }
    }
    const std::u16string_view key = Key(name);
    // No entry holds more: a longer run of pieces names none, however long the value.
    if (key.size() > kMostNameChars) return -1;
    // A name with "|" names an entry of a list not imported by the name it bears, one that came
    // in this import by the name it came with; an entry that lost its "|" bears its name now only
    // since then, so nothing written before names it so.
    if (key.find(u'|') != std::u16string_view::npos) {
        if (const auto it = n.joined.find(key); it != n.joined.end()) return it->second;
    }
    if (const auto it = n.bearing.find(key); it != n.bearing.end()) return it->second;
    const std::optional<std::u16string> held = HeldName(name);
    return held && HeldNamesOne(n, listType, Filter::None, {}, *held) ? FindAsWritten(listType, *held) : -1;
}

bool CommitFinders::HeldNamesOne(Names& n, int listType, Filter filter, std::u16string_view asked, std::u16string_view held) {
    // Only entries that came by that very name (from outside the import, or so named in it): one
    // this import brought by another name is found by that one.
    const Bucket* b = Find(n, listType, filter, asked, Key(held));
    return b != nullptr && std::all_of(b->entries.begin(), b->entries.end(), [&](long index) {
        return n.given[static_cast<std::size_t>(index)] == Key(NameOf(listType, index));
    });
}

std::optional<std::u16string> CommitFinders::HeldName(std::u16string_view name) const {
    if (!held_ || IsAsciiText(name)) return std::nullopt;
    std::u16string held = held_->Held(name);
    if (held == name) return std::nullopt;
    return held;
}

std::size_t CommitFinders::MostPieces(int listType) { return std::max<std::size_t>(Get(listType).mostPieces, 1); }

std::vector<std::pair<long, long>> CommitFinders::TwinsGiven(int listType) {
    Names& n = Get(listType);
    std::vector<std::pair<long, long>> twins;
    for (std::size_t i = 0; i < n.givenTier.size(); ++i) {
        if (n.givenTier[i] == kUnused) continue;
        const Bucket* b = Find(n, listType, Filter::None, {}, n.given[i]);
        const auto index = static_cast<long>(i);
        if (b && b->first > 1 && b->entries.front() != index && Tier(n, listType, index, n.given[i]) == b->tier) {
            twins.emplace_back(index, b->entries.front());
            continue;
        }
        // Names a file gave apart that the code page in force made one: the entries bear it alike.
        const auto renames = namesRenamed_.find(listType);
        const std::u16string_view bears = Key(NameOf(listType, index));
        if (renames == namesRenamed_.end() || !renames->second->contains(index + 1) || bears == n.given[i]) continue;
        b = Find(n, listType, Filter::None, {}, bears);
        if (b && b->entries.size() > 1 && b->entries.front() != index) twins.emplace_back(index, b->entries.front());
    }
    return twins;
}

namespace {

// What a finder that falls back to an entry gives: the entry found, telling so in `found` when
// asked.
long Found(long index, bool* found) {
    if (found) *found = true;
    return index;
}
long FallBack(long index, bool* found) {
    if (found) *found = false;
    return index;
}

std::u16string FreAsked(double rxMHz, double txMHz) { return Widened(FormatFre(rxMHz) + "/" + FormatFre(txMHz)); }

}  // namespace

long CommitFinders::FindChannelByName(std::u16string_view name, Ref ref) {
    return Choose(ListChannels, Filter::None, {}, name, ref);
}

long CommitFinders::FindChannelByNameFre(std::u16string_view name, double rxMHz, double txMHz, Ref ref) {
    return Choose(ListChannels, Filter::Fre, FreAsked(rxMHz, txMHz), name, ref);
}

long CommitFinders::FindChannelByNameType(std::u16string_view name, long defaultIndex, int filter, Ref ref) {
    // Only kinds 0 and 1 are channel kinds: any other filter lets no channel through.
    const long named = filter <= 0 ? Choose(ListChannels, Filter::None, {}, name, ref)
                       : filter == 1 ? Choose(ListChannels, Filter::Digital, u"", name, ref)
                                     : -1;
    if (named >= 0) return Found(named, ref.found);
    const Names& n = Get(ListChannels);
    const long first = filter <= 0 ? n.firstUsed : filter == 1 ? n.firstDigital : -1;
    return FallBack(first >= 0 ? first : defaultIndex, ref.found);
}

long CommitFinders::FindChannelByNameFreType(std::u16string_view name, double rxMHz, double txMHz, long defaultIndex,
                                             int filter, Ref ref) {
    const std::u16string asked = FreAsked(rxMHz, txMHz);
    const long named = filter <= 0 ? Choose(ListChannels, Filter::Fre, asked, name, ref)
                       : filter == 1 ? Choose(ListChannels, Filter::DigitalFre, asked, name, ref)
                                     : -1;
    if (named >= 0) return Found(named, ref.found);
    const Names& n = Get(ListChannels);
    const long first = filter <= 0 ? n.firstUsed : filter == 1 ? n.firstDigital : -1;
    return FallBack(first >= 0 ? first : defaultIndex, ref.found);
}

long CommitFinders::FindScanChannelByNameFre(std::u16string_view name, double rxMHz, double txMHz, Ref ref) {
    const long found = FindChannelByNameFre(name, rxMHz, txMHz, ref);
    return found >= 0 ? found + 2 : 0;
}

long CommitFinders::FindContactByName(std::u16string_view name, long defaultIndex, bool fallBack, Long dmrId,
                                      int callType, Ref ref) {
    const bool anyType = callType < 0;
    const bool anyId = dmrId <= 0;
    const long named =
        anyType && anyId ? Choose(ListTalkGroups, Filter::None, {}, name, ref)
        : anyId          ? Choose(ListTalkGroups, Filter::CallType, Widened(std::to_string(callType)), name, ref)
        : anyType        ? Choose(ListTalkGroups, Filter::Id, Widened(std::to_string(dmrId)), name, ref)
                         : Choose(ListTalkGroups, Filter::CallTypeId,
                                  Widened(std::to_string(callType) + "/" + std::to_string(dmrId)), name, ref);
    if (named >= 0) return Found(named, ref.found);
    const Names& n = Get(ListTalkGroups);
    return FallBack(fallBack && n.firstUsed >= 0 ? n.firstUsed : defaultIndex, ref.found);
}

long CommitFinders::FindGroupCallByName(std::u16string_view name, Ref ref) {
    return Choose(ListTalkGroups, Filter::CallType, u"1", name, ref);
}

long CommitFinders::FindGroupCallByNameId(std::u16string_view name, Long dmrId, Ref ref) {
    return Choose(ListTalkGroups, Filter::CallTypeId, Widened("1/" + std::to_string(dmrId)), name, ref);
}

long CommitFinders::FindRadioIdByName(std::u16string_view name, long defaultIndex, Ref ref) {
    const long named = Choose(ListRadioIds, Filter::None, {}, name, ref);
    if (named >= 0) return Found(named, ref.found);
    const Names& n = Get(ListRadioIds);
    return FallBack(n.firstUsed >= 0 ? n.firstUsed : defaultIndex, ref.found);
}

long CommitFinders::FindScanListByName(std::u16string_view name, long defaultIndex, Ref ref) {
    const long named = Choose(ListScanLists, Filter::None, {}, name, ref);
    return named >= 0 ? named : defaultIndex;
}

long CommitFinders::FindRxGroupListByName(std::u16string_view name, long defaultNumber, Ref ref) {
    const long named = Choose(ListRxGroups, Filter::None, {}, name, ref);
    return named >= 0 ? named + 1 : defaultNumber;
}

long CommitFinders::FindZoneByName(std::u16string_view name, long defaultIndex, Ref ref) {
    const long named = Choose(ListZones, Filter::None, {}, name, ref);
    return named >= 0 ? named : defaultIndex;
}

long CommitFinders::FindRoamZoneByName(std::u16string_view name, long base, Ref ref) {
    if (ref.twins) *ref.twins = false;
    if (Key(name).empty()) return 0;
    // The last of the key's entries, or of those that bear the name blanks and all.
    const long named = Choose(ListRoamingZones, Filter::None, {}, name, ref, true);
    return named >= 0 ? base + named : 0;
}

long CommitFinders::FindRoamChannelByName(std::u16string_view name, Ref ref) {
    return Choose(ListRoamingChannels, Filter::None, {}, name, ref);
}

}  // namespace k230r
