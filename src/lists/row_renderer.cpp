/*
 * Turns one record of a data set into the text cells of one grid row. WriteRow checks the 1-based
 * row, clears the GridRow and hands the 0-based index to RowWriter, whose switch picks the method
 * for that list; a record that is unused or outside its table leaves the row blank. Values with a
 * fixed choice go through ValueTexts, which can remember language texts between rows. The free
 * ShowListRowByData works without that memory, while RowRenderer keeps one that has to be emptied
 * with ForgetTexts when the texts change. GetColValueTexts answers from a separate table that must
 * be kept in step with the row writers.
 */
#include "lists/row_renderer.h"

#include <cmath>

#include "core/text/fixed_text.h"
#include "core/model/item_numbers.h"
#include "core/text/numbers.h"
#include "core/text/pub_fun.h"
#include "lists/cell_format.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

constexpr std::string_view kOther = "OTHER";

// A zone number a GPS target may carry past the zone list: 250 to 254 show nothing, 255 is "off".
constexpr int kGpsTargetOff = 255;
constexpr double kFeetPerMetre = 3.2808399;
constexpr std::string_view kMaskedKey = "xxxxxxxx";

// Builds a column mask with bit c set for column c, so {9, 10} gives 0x600. Column numbers must
// stay below 32, the width of the mask.
constexpr std::uint32_t Bits(std::initializer_list<int> columns) {
    std::uint32_t bits = 0;
    for (const int c : columns) bits |= 1U << c;
    return bits;
}
constexpr std::uint32_t kAnalogOnlyColumns = Bits({5, 6, 7, 11});
constexpr std::uint32_t kDigitalOnlyColumns = Bits({9, 10});

// Bounds check shared by the row methods: the address of the entry, or null when the index is
// negative or past the end. References stored in records may hold any number, so each lookup goes
// through here and tests for null before reading.
template <class Table>
const auto* At(const Table& table, long index) {
    return index >= 0 && index < static_cast<long>(table.size()) ? &table[static_cast<std::size_t>(index)] : nullptr;
}

// Fixed text fields are held as UTF-16 while the cells are UTF-8, so the field is trimmed first
// and converted afterwards.
template <std::size_t N>
std::string Trimmed(const FixedText<N>& field) {
    return Utf16ToUtf8(TrimFixedView(field));
}

// Tenths of a second as the scan list grid shows them: 20 gives "2.0".
std::string Tenths(int value) {
    return FormatInteger(value / 10) + "." + FormatInteger(value % 10);
}

// The language texts that stand for the values of a field: id firstId + value for the values 0 to
// count - 1.
struct ValueTextIds {
    long firstId;
    int count;
};
constexpr ValueTextIds kChannelTypeTexts{10053, 4};
constexpr ValueTextIds kPowerTexts{10057, 4};
constexpr ValueTextIds kBandwidthTexts{10061, 2};
constexpr ValueTextIds kScanModeTexts{2430, 2};
constexpr ValueTextIds kCallTypeTexts{10550, 3};
constexpr ValueTextIds kGpsSwitchTexts{299978, 2};
constexpr ValueTextIds kLatitudeTexts{22040, 2};
constexpr ValueTextIds kLongitudeTexts{22042, 2};
constexpr ValueTextIds kFmScanTexts{11350, 2};
constexpr ValueTextIds kSms1StateTexts{10950, 2};
constexpr ValueTextIds kSms2StateTexts{11050, 2};
constexpr ValueTextIds kSms1KindTexts{10952, 3};
constexpr ValueTextIds kSms2KindTexts{11052, 3};
constexpr ValueTextIds kSms3KindTexts{11150, 3};
constexpr ValueTextIds kPrefabSmsKindTexts{11250, 3};
// A count of 0 makes Sms skip its state column, and Choice would give an empty text for any value.
constexpr ValueTextIds kNoSmsState{0, 0};
// A contact's call alert: none and ring (10553, 10554); online check of a friend or not.
constexpr ValueTextIds kCallAlertTexts{10553, 2};
constexpr ValueTextIds kOnlineCheckTexts{20557, 2};
constexpr long kNoKeyTextId = 39006;

// Every column whose cells show a value as a language text, with all the texts it may show.
struct ValueColumn {
    int listType;
    int column;
    ValueTextIds texts;
};
// RowWriter does not read this table: it names the same text ranges again in its own calls, so a
// change to a Choice call or a helper's texts has to be repeated here. A column may have several
// entries, whose texts are listed one after another. For columns that also show numbers, such as 6
// and 7 of the channels, only the fixed text is listed.
constexpr ValueColumn kValueColumns[] = {
    {ListChannels, 3, kChannelTypeTexts},
    {ListChannels, 4, kPowerTexts},
    {ListChannels, 5, kBandwidthTexts},
    {ListChannels, 6, {10050, 1}},  // GetCtcssDcsText: off
    {ListChannels, 7, {10050, 1}},
    {ListChannels, 11, {10063, 4}},  // GetOptSignalText
    {ListScanLists, 3, kScanModeTexts},
    {ListScanLists, 4, {2430, 1}},  // GetScanChannelText: none and the selected channel
    {ListScanLists, 4, {10320, 1}},
    {ListScanLists, 5, {2430, 1}},
    {ListScanLists, 5, {10320, 1}},
    {ListTalkGroups, 2, kCallAlertTexts},
    {ListTalkGroups, 2, kOnlineCheckTexts},
    {ListTalkGroups, 5, kCallTypeTexts},
    {ListDigitalContacts, 2, kCallAlertTexts},
    {ListDigitalContacts, 2, kOnlineCheckTexts},
    {ListDigitalContacts, 5, kCallTypeTexts},
    {ListGpsZones, 1, kGpsSwitchTexts},
    {ListGpsZones, 6, kLatitudeTexts},
    {ListGpsZones, 10, kLongitudeTexts},
    {ListArc4Keys, 1, {kNoKeyTextId, 1}},
    {ListAesKeys, 1, {kNoKeyTextId, 1}},
    {ListSms1, 2, kSms1StateTexts},
    {ListSms1, 3, kSms1KindTexts},
    {ListSms2, 2, kSms2StateTexts},
    {ListSms2, 3, kSms2KindTexts},
    {ListSms3, 3, kSms3KindTexts},
    {ListPrefabSms, 3, kPrefabSmsKindTexts},
    {ListFmChannels, 2, kFmScanTexts},
    {ListRoamingChannels, 3, {11912, 1}},  // GetRoamColorCodeText: none
    {ListRoamingChannels, 4, {11910, 3}},  // GetRoamSlotText
};

// Texts of section OTHER, remembered by id when a memo is given.
class ValueTexts {
public:
    ValueTexts(const LanguageTexts& texts, std::unordered_map<long, std::string>* memo) : texts_(texts), memo_(memo) {}

    // The id alone is a sufficient key because every lookup uses the same section. The text is
    // returned as a copy, so it stays usable after the memo is cleared.
    std::string Get(long id) const {
        if (memo_ == nullptr) return texts_.GetLangText(id, kOther);
        const auto found = memo_->find(id);
        if (found != memo_->end()) return found->second;
        // Whatever the lookup returns is stored, an empty text included, and is not asked for
        // again until the memo is cleared.
        return memo_->emplace(id, texts_.GetLangText(id, kOther)).first->second;
    }

private:
    const LanguageTexts& texts_;
    std::unordered_map<long, std::string>* memo_;
};

// Writes one row; the caller has checked the row and cleared the cells.
class RowWriter {
public:
    RowWriter(const DataSet& data, const LanguageTexts& texts, const ValueTexts& values, int contactPage, GridRow& out)
        : data_(data), texts_(texts), values_(values), contactPage_(contactPage), cells_(out.cells), out_(out) {}

    void Write(int listType, long index) {
        switch (listType) {
            case ListChannels: Channel(index); break;
            case ListRadioIds: RadioId(index); break;
            case ListZones: Zone(index); break;
            case ListScanLists: ScanList(index); break;
            case ListAddressBook: AddressBook(index); break;
            case ListTalkGroups: Contact(At(data_.TalkGroupList, index)); break;
            case ListDigitalContacts:
                // The grid shows one page of this list at a time, so the row index is moved on by
                // whole pages: on page 2, index 5 reads entry 2 * kContactPageSize + 5. Rows past
                // the end of the table on the last page come back as null and stay blank.
                Contact(At(data_.DigitalContactList, static_cast<long>(contactPage_) * kContactPageSize + index));
                break;
            case ListRoamingZones: RoamingZone(index); break;
            case ListGpsZones: GpsZone(index); break;
            case ListArc4Keys: Key(At(data_.Arc4KeyList, index)); break;
            case ListSms1: Sms(At(data_.SmsList1, index), kSms1StateTexts, kSms1KindTexts); break;
            case ListSms2: Sms(At(data_.SmsList2, index), kSms2StateTexts, kSms2KindTexts); break;
            case ListSms3: Sms(At(data_.SmsList3, index), kNoSmsState, kSms3KindTexts); break;
            case ListPrefabSms: Sms(At(data_.PrefabSmsList, index), kNoSmsState, kPrefabSmsKindTexts); break;
            case ListFmChannels: FmChannel(index); break;
            case ListRxGroups: RxGroupList(index); break;
            case ListAesKeys: Key(At(data_.AesKeyList, index)); break;
            case ListAutoRepeaterOffsets: RepeaterOffset(index); break;
            case ListRoamingChannels: RoamingChannel(index); break;
            case ListEncryptionCodes: EncryptionCode(index); break;
            default: break;  // 14: no list
        }
    }

private:
    // The text of a value within 0 .. count - 1; nothing for any other value, whose id would belong
    // to another list.
    std::string Choice(ValueTextIds ids, int value) const {
        // With kPowerTexts, value 3 gives id 10060; value 4 would reach 10061, which is the first
        // bandwidth text, so it gives an empty cell instead.
        if (value < 0 || value >= ids.count) return {};
        return values_.Get(ids.firstId + value);
    }

    void Channel(long index) {
        const auto* c = At(data_.ChannelList, index);
        if (c == nullptr || c->Valid <= 0) return;
        // The mask only marks cells: the analog and digital columns are both filled below whatever
        // the type, so a greyed cell still carries its text.
        out_.greyColumns = ChannelGreyColumns(c->Type);
        cells_[1] = FormatFre(c->RX_Fre);
        cells_[2] = GetTxFreText(c->RX_Fre, c->Dup, c->Offset_Fre);
        cells_[3] = Choice(kChannelTypeTexts, c->Type);
        cells_[4] = Choice(kPowerTexts, c->Power);
        cells_[5] = Choice(kBandwidthTexts, c->WN);
        // This helper and the ones for signalling, scan channels and roaming take the language
        // texts directly, so what they look up does not pass through the memo.
        cells_[6] = GetCtcssDcsText(texts_, c->Dec_Type, c->Dec_CTCSS, c->Dec_DCS, c->Define_CTCSS);
        cells_[7] = GetCtcssDcsText(texts_, c->Enc_Type, c->Enc_CTCSS, c->Enc_DCS, c->Define_CTCSS);
        cells_[8] = Trimmed(c->Name);
        cells_[9] = Utf16ToUtf8(GetContactName(data_, c->Call_ID_Index));
        cells_[10] = Utf16ToUtf8(GetRadioIdName(data_, c->Own_ID));
        cells_[11] = GetOptSignalText(texts_, c->RPGA);
    }

    void RadioId(long index) {
        const auto* r = At(data_.RadioIDList, index);
        if (r == nullptr || r->Valid <= 0) return;
        cells_[1] = FormatInteger(r->Code);
        cells_[3] = Trimmed(r->Name);
    }

    void Zone(long index) {
        const auto* z = At(data_.ZoneList, index);
        if (z == nullptr || z->Valid <= 0) return;
        cells_[3] = Trimmed(z->ZoneName);
        cells_[4] = FormatInteger(z->CHs);
        // A zone without members may still hold channel numbers here, and 0 would name the first
        // channel, so both cells stay blank.
        if (z->CHs <= 0) return;
        // The A and B channels by index, used or not, as the zone holds them.
        if (const auto* a = At(data_.ChannelList, z->CurWorkCH)) cells_[5] = Trimmed(a->Name);
        if (const auto* b = At(data_.ChannelList, z->CurWorkCH_Sub)) cells_[6] = Trimmed(b->Name);
    }

    void ScanList(long index) {
        const auto* s = At(data_.ScanLists, index);
        if (s == nullptr || s->Valid <= 0) return;
        const auto& set = s->ScanSet;
        cells_[1] = Trimmed(s->Name);
        cells_[2] = FormatInteger(s->CHs);
        cells_[3] = Choice(kScanModeTexts, set.Scn_Mode);
        cells_[4] = Utf16ToUtf8(GetScanChannelText(data_, texts_, set.Scn_PriorityCH1, {}));
        cells_[5] = Utf16ToUtf8(GetScanChannelText(data_, texts_, set.Scn_PriorityCH2, {}));
        cells_[6] = Tenths(set.Scn_LookBackTimeA);
        cells_[7] = Tenths(set.Scn_LookBackTimeB);
        cells_[8] = Tenths(set.Scn_DropoutDelay);
        cells_[9] = Tenths(set.Scn_DwellTime);
    }

    void AddressBook(long index) {
        const auto* a = At(data_.AddressBookList, index);
        if (a == nullptr || a->Valid <= 0) return;
        cells_[1] = Utf16ToUtf8(TrimToLength(a->CallID.view(), a->Num));
        cells_[2] = Trimmed(a->CBName);
    }

    void Contact(const ContactData* c) {
        if (c == nullptr || c->Valid <= 0) return;
        cells_[1] = FormatInteger(c->Code);
        // Ring selects the text range: 1 gives id 10554, 2 gives 20557 or 20558 depending on
        // MyFriend. Any other value, even one out of range, shows as no alert (10553) rather than
        // as a blank cell.
        switch (c->Ring) {
            case 1: cells_[2] = Choice(kCallAlertTexts, 1); break;
            case 2: cells_[2] = Choice(kOnlineCheckTexts, c->MyFriend != 0 ? 1 : 0); break;
            default: cells_[2] = Choice(kCallAlertTexts, 0); break;
        }
        cells_[3] = Trimmed(c->Name);
        cells_[4] = Trimmed(c->City);
        cells_[5] = Choice(kCallTypeTexts, c->Call_Type);
        cells_[6] = Trimmed(c->CallSign);
        cells_[7] = Trimmed(c->Prov);
        cells_[8] = Trimmed(c->Country);
        cells_[9] = Trimmed(c->Remarks);
    }

    void RoamingZone(long index) {
        const auto* z = At(data_.RoamingZoneList, index);
        if (z == nullptr || z->Valid <= 0) return;
        cells_[1] = Trimmed(z->Name);
        cells_[2] = FormatInteger(z->RomaCH_Count);
    }

    void GpsZone(long index) {
        const auto* g = At(data_.GpsZoneList, index);
        // There is no used flag to test, so an entry that is switched off still shows its values.
        if (g == nullptr) return;
        cells_[1] = Choice(kGpsSwitchTexts, g->GpsEnable);
        // The target by zone index, from the zone list as it is now: unused zones too.
        if (g->TargetZone == kGpsTargetOff) {
            cells_[2] = "Off";
        } else if (const auto* z = At(data_.ZoneList, g->TargetZone)) {
            cells_[2] = Trimmed(z->ZoneName);
        }
        cells_[3] = FormatInteger(g->LatiDegree);
        cells_[4] = FormatInteger(g->LatiMinInt);
        cells_[5] = FormatInteger(g->LatiMinMark);
        cells_[6] = Choice(kLatitudeTexts, g->LatiKind);
        cells_[7] = FormatInteger(g->LongtiDegree);
        cells_[8] = FormatInteger(g->LongtiMinInt);
        cells_[9] = FormatInteger(g->LongtiMinMark);
        cells_[10] = Choice(kLongitudeTexts, g->LongtiKind);
        // The unit follows the optional settings of the data set shown, the same as the header.
        if (IsFeetUnit(data_.RadioSettings.Optional)) {
            // Rounded to whole feet before the cast, which alone would cut off the fraction: 1000
            // metres is 3280.84 feet and shows as 3281.
            cells_[11] = FormatInteger(static_cast<long long>(std::nearbyint(g->Radius * kFeetPerMetre)));
        } else {
            cells_[11] = FormatInteger(g->Radius);
        }
    }

    // Shared by the ARC4 and AES lists; a record type only needs KeyID, KeyKnown and a fixed text
    // Key.
    template <class KeyRecord>
    void Key(const KeyRecord* k) {
        if (k == nullptr) return;
        // KeyID 0 marks an empty entry: the first column says so and the key column stays blank.
        if (k->KeyID == 0) {
            cells_[1] = values_.Get(kNoKeyTextId);
            return;
        }
        cells_[1] = FormatInteger(k->KeyID);
        // The key is shown only when KeyKnown is exactly 1. The mask has a fixed length, so it
        // tells nothing about the length of the real key.
        cells_[2] = k->KeyKnown == 1 ? Trimmed(k->Key) : std::string(kMaskedKey);
    }

    // No state texts (kNoSmsState): the list shows no state column.
    void Sms(const SmsData* s, ValueTextIds states, ValueTextIds kinds) {
        if (s == nullptr || s->Valid <= 0) return;
        cells_[1] = FormatInteger(s->Number);
        if (states.count > 0) cells_[2] = Choice(states, s->SmsState);
        cells_[3] = Choice(kinds, s->SmsKind);
        cells_[4] = GetSmsGridText(s->Context);
    }

    void FmChannel(long index) {
        const auto* f = At(data_.FMChannelList, index);
        if (f == nullptr || f->Valid <= 0) return;
        cells_[1] = FormatFmFre(f->RxFre);
        cells_[2] = Choice(kFmScanTexts, f->Scan);
    }

    void RxGroupList(long index) {
        const auto* g = At(data_.RxGroupLists, index);
        if (g == nullptr || g->Valid <= 0) return;
        cells_[1] = Trimmed(g->G_Name);
        // The count is shown as stored, even when it is larger than the member array.
        cells_[2] = FormatInteger(g->G_Count);
        // The count comes from the record, so it is held to the array before it drives the loop; a
        // negative one gives no names.
        const int members = std::clamp<int>(g->G_Count, 0, kRxGroupMembers);
        std::u16string names;
        for (int k = 0; k < members; ++k) {
            // The separator depends on the position and not on the name, so a member with an empty
            // name keeps its place: A, nothing, C gives "A||C".
            if (k > 0) names += u'|';
            names += GetContactName(data_, g->ContactID[static_cast<std::size_t>(k)]);
        }
        cells_[3] = Utf16ToUtf8(names);
    }

    void RepeaterOffset(long index) {
        if (const auto* offset = At(data_.AutoRepeaterOffsetList, index)) cells_[1] = FormatOffsetFre(*offset);
    }

    void RoamingChannel(long index) {
        const auto* r = At(data_.RoamingChannelList, index);
        if (r == nullptr || r->Valid <= 0) return;
        cells_[1] = FormatFre(r->RX_Freq);
        cells_[2] = FormatFre(r->TX_Freq);
        cells_[3] = GetRoamColorCodeText(texts_, r->CC);
        cells_[4] = GetRoamSlotText(texts_, r->Slot);
        cells_[5] = Trimmed(r->WCName);
    }

    void EncryptionCode(long index) {
        const auto* e = At(data_.EncryptionCodeList, index);
        // These records have no used flag tested here, so each entry within the table is shown.
        if (e == nullptr) return;
        cells_[1] = FormatHexLong(e->Code_N, 4);
        cells_[2] = FormatHexLong(e->Code_E, 4);
    }

    const DataSet& data_;
    const LanguageTexts& texts_;
    const ValueTexts& values_;
    int contactPage_;
    std::array<std::string, kMaxGridColumns>& cells_;
    GridRow& out_;
};

}  // namespace

// Clearing keeps the strings themselves, so a caller can pass the same GridRow for row after row.
// The grey mask must be reset too, since only the channel list sets it and the next row may belong
// to another list.
void GridRow::Clear() {
    for (std::string& cell : cells) cell.clear();
    greyColumns = 0;
}

// Bit 0 of the type decides: types 0 and 2 grey the contact and radio ID columns, types 1 and 3
// grey bandwidth, both CTCSS/DCS columns and optional signalling. An unknown type greys nothing.
std::uint32_t ChannelGreyColumns(int channelType) {
    switch (channelType) {
        case 0:
        case 2: return kDigitalOnlyColumns;
        case 1:
        case 3: return kAnalogOnlyColumns;
        default: return 0;
    }
}

namespace {

bool WriteRow(const DataSet& data, const LanguageTexts& texts, std::unordered_map<long, std::string>* memo,
              int listType, long row, int contactPage, GridRow& out) {
    // Row 1 is index 0, so row 0 is refused. On refusal `out` is left untouched and still holds
    // whatever an earlier call wrote, so the caller must look at the result. A blank row within
    // the list still returns true.
    if (row < 1 || row > GetGridDataRows(listType)) return false;
    out.Clear();
    const ValueTexts values(texts, memo);
    RowWriter(data, texts, values, contactPage, out).Write(listType, row - 1);
    return true;
}

}  // namespace

// For any data set and page the caller names. Each text is looked up anew, so a change of language
// shows at once.
bool ShowListRowByData(const DataSet& data, const LanguageTexts& texts, int listType, long row, int contactPage,
                       GridRow& out) {
    return WriteRow(data, texts, nullptr, listType, row, contactPage, out);
}

RowRenderer::RowRenderer(const Configuration& cfg, const LanguageTexts& texts) : cfg_(cfg), texts_(texts) {}

RowRenderer::~RowRenderer() = default;

bool RowRenderer::ShowListRowByData(int listType, long row, GridRow& out) const {
    // The working data set and the contact page are read at each call, so a page change needs no
    // notice to the renderer. The memo is filled although the method is const, so calls from
    // several threads on one renderer would need a lock.
    return WriteRow(cfg_.work, texts_, &memo_, listType, row, cfg_.ContactPage, out);
}

// Has to be called after the language texts change; until then, texts already remembered keep
// appearing in the old language.
void RowRenderer::ForgetTexts() const { memo_.clear(); }

// Gives the texts in table order without removing repeats, and an empty list for a column that has
// no entry. Column 4 of the scan lists, for example, gives ids 2430 and 10320.
std::vector<std::string> GetColValueTexts(const LanguageTexts& texts, int listType, int column) {
    std::vector<std::string> shown;
    for (const ValueColumn& c : kValueColumns) {
        if (c.listType != listType || c.column != column) continue;
        for (int value = 0; value < c.texts.count; ++value) shown.push_back(texts.GetLangText(c.texts.firstId + value, kOther));
    }
    return shown;
}

void ResetListState(Configuration& cfg) {
    cfg.CurListType = 0;
    // RowRenderer adds this page to every digital contact row, so resetting it makes that list
    // start at its first entry again.
    cfg.ContactPage = 0;
    cfg.CurListRow.fill(0);
    cfg.CurListCol.fill(0);
}

}  // namespace k230r
