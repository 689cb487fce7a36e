/*
 * Runs the lists of a settings dialog over a row table and raw record memory. Every selection made
 * here, by showing a field or by setting a position, takes one path: mark the row, store the
 * item's value in the record, then run the dialog's hook. The way back reads the field, decodes it
 * by the row's codec and looks for the item carrying the result. Lists must be filled before
 * fields are shown, because filling drops the selection and stores nothing. Changes gather as
 * marks until the view collects them.
 */
#include "settings/form/settings_form.h"

#include <algorithm>
#include <cstring>

#include "core/text/numbers.h"

namespace k230r {

namespace {

// A number in units of 10^-decimals, written with that many decimals and at least one digit
// before the point.
std::string ScaledNumber(long long units, int decimals) {
    if (decimals <= 0) return FormatInteger(units);
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // The sign is split off first because integer division drops it for small numbers: -5 with one
    // decimal has the whole part 0, yet must read "-0.5". The fraction is zero-padded for the same
    // kind of reason: 1205 with two decimals leaves 5, which becomes "05" and gives "12.05".
    const bool negative = units < 0;
    const long long magnitude = negative ? -units : units;
    std::string fraction = FormatInteger(magnitude % scale);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return (negative ? "-" : "") + FormatInteger(magnitude / scale) + "." + fraction;
}

// Returns the new field content, not the item value. With a nibble at bit 4, field 0x2A and value
// 3 give 0x3A. Value bits beyond the codec's width are masked off so they can't spill into
// neighbouring bits. Group rows don't get this far: Store assembles their byte itself.
Long ApplyCodec(const FieldCodec& codec, Long field, Long value) {
    switch (codec.kind) {
        case FieldCodec::Kind::Whole: return value;
        case FieldCodec::Kind::Bit: return (field & ~(Long{1} << codec.bit)) | ((value & 1) << codec.bit);
        case FieldCodec::Kind::Nibble: return (field & ~(Long{0xF} << codec.bit)) | ((value & 0xF) << codec.bit);
        case FieldCodec::Kind::BitGroup: return value;
    }
    return value;
}

// The inverse of ApplyCodec: a nibble at bit 4 of 0x3A shows as 3. Masking after the shift also
// removes the sign bits a negative field drags in.
Long ShownValue(const FieldCodec& codec, Long field) {
    switch (codec.kind) {
        case FieldCodec::Kind::Whole: return field;
        case FieldCodec::Kind::Bit:
        case FieldCodec::Kind::BitGroup: return (field >> codec.bit) & 1;
        case FieldCodec::Kind::Nibble: return (field >> codec.bit) & 0xF;
    }
    return field;
}

}  // namespace

std::vector<ItemPiece> TextRange(long first, long last) {
    std::vector<ItemPiece> pieces;
    for (long id = first; id <= last; ++id) pieces.push_back(TextItem(id));
    return pieces;
}

std::vector<std::string> PieceTexts(std::span<const ItemPiece> pieces, const LanguageTexts& texts) {
    std::vector<std::string> out;
    for (const ItemPiece& p : pieces) {
        switch (p.kind) {
            case ItemPiece::Kind::Text: out.push_back(texts.GetLangText(p.textId, "OTHER")); break;
            case ItemPiece::Kind::Literal: out.emplace_back(p.literal); break;
            case ItemPiece::Kind::Numbers: {
                // A unit text id other than 0 wins over the literal unit. The unit is appended
                // without a space, so a literal has to bring its own.
                const std::string unit = p.unitTextId != 0 ? texts.GetLangText(p.unitTextId, "OTHER") : p.unitLiteral;
                for (int n = 0; n < p.count; ++n) {
                    // Widened before multiplying, so a long run can't overflow int. First 25, step
                    // 25, count 3 and one decimal give "2.5", "5.0", "7.5".
                    out.push_back(ScaledNumber(static_cast<long long>(p.first) + static_cast<long long>(n) * p.step,
                                               p.decimals) + unit);
                }
                break;
            }
        }
    }
    return out;
}

// The rows, the records and what the context refers to are not copied, so they must outlive the
// form. Lists start empty and hidden, with no row marked.
SettingsForm::SettingsForm(std::span<const FormRow> rows, std::vector<void*> records, FormContext context)
    : rows_(rows), records_(std::move(records)), context_(context), combos_(rows.size()), marks_(rows.size(), -1) {}

void SettingsForm::FillLists() {
    for (int i = 0; i < Count(); ++i) {
        const FormRow& row = Row(i);
        std::vector<ComboEntry> items;
        if (row.provider != nullptr) {
            row.provider(context_, items);
        } else {
            // The value counts on across all pieces of the row, not per piece: with valueOffset 1,
            // one text followed by three numbers carries 1, 2, 3, 4.
            Long value = row.valueOffset;
            for (std::string& text : PieceTexts(row.items, context_.texts)) items.push_back({std::move(text), value++});
        }
        SetItems(i, std::move(items));
    }
}

void SettingsForm::ApplyVisibility(std::span<const unsigned char> extendedFlags, Integer bandCode) {
    const auto flagOn = [&](int flag) {
        // A flag number outside the span counts as off, so a FlagOff row shows and a FlagOn row
        // hides.
        return flag >= 0 && static_cast<std::size_t>(flag) < extendedFlags.size() &&
               extendedFlags[static_cast<std::size_t>(flag)] != 0;
    };
    for (int i = 0; i < Count(); ++i) {
        const FormRow& row = Row(i);
        // A row without a tab starts hidden, and the cases below can only narrow that, never turn
        // it visible.
        bool visible = row.tab >= 0;
        switch (row.visibility.kind) {
            case Visibility::Kind::Always: break;
            case Visibility::Kind::Never: visible = false; break;
            case Visibility::Kind::FlagOn: visible = visible && flagOn(row.visibility.flag); break;
            case Visibility::Kind::FlagOff: visible = visible && !flagOn(row.visibility.flag); break;
            case Visibility::Kind::Band: visible = visible && bandCode == row.visibility.band; break;
        }
        SetVisible(i, visible);
    }
}

// An unbound field, an unknown record or a width other than 1, 2 or 4 reads as 0. The offset is
// not checked against the record's size. memcpy keeps the access valid whatever the alignment of
// the field.
Long SettingsForm::ReadField(const FieldRef& field) const {
    if (!field.bound() || static_cast<std::size_t>(field.record) >= records_.size()) return 0;
    const auto* at = static_cast<const unsigned char*>(records_[static_cast<std::size_t>(field.record)]) + field.offset;
    switch (field.width) {
        case 1: {
            std::uint8_t v;
            std::memcpy(&v, at, 1);
            // Sign decides the widening: byte 0xFF reads as -1 when signed and as 255 otherwise.
            return field.isSigned ? static_cast<std::int8_t>(v) : v;
        }
        case 2: {
            std::uint16_t v;
            std::memcpy(&v, at, 2);
            return field.isSigned ? static_cast<std::int16_t>(v) : v;
        }
        case 4: {
            std::int32_t v;
            std::memcpy(&v, at, 4);
            return v;
        }
        default: return 0;
    }
}

// Narrow fields keep the low bits only: -1 goes into one byte as 0xFF, which ReadField turns back
// into -1 for a signed field.
void SettingsForm::WriteField(const FieldRef& field, Long value) {
    if (!field.bound() || static_cast<std::size_t>(field.record) >= records_.size()) return;
    auto* at = static_cast<unsigned char*>(records_[static_cast<std::size_t>(field.record)]) + field.offset;
    switch (field.width) {
        case 1: {
            const auto v = static_cast<std::uint8_t>(value);
            std::memcpy(at, &v, 1);
            break;
        }
        case 2: {
            const auto v = static_cast<std::uint16_t>(value);
            std::memcpy(at, &v, 2);
            break;
        }
        case 4: std::memcpy(at, &value, 4); break;
        default: break;
    }
}

// The raw field, without codec or showMap: a row that owns one bit gets the whole field here.
Long SettingsForm::FieldValue(int index) const { return ReadField(Row(index).field); }

void SettingsForm::ShowValue(int index) {
    const FormRow& row = Row(index);
    if (row.inert || !row.field.bound()) return;
    Long value = ShownValue(row.codec, ReadField(row.field));
    // The map sees the decoded value, and its result selects the item, so OnChanged below stores
    // that item's value over the original one.
    if (row.showMap != nullptr) value = row.showMap(context_, value);
    FormCombo& combo = combos_[static_cast<std::size_t>(index)];
    SelectComboByValue(combo.list, value);
    Mark(index, false);
    OnChanged(index);
}

// Position -1 leaves the field as it is, yet afterStore still runs. On an inert row the selection
// moves but nothing is stored and no hook runs.
void SettingsForm::SetPosition(int index, int position) {
    FormCombo& combo = combos_[static_cast<std::size_t>(index)];
    combo.list.SetCurrentIndex(position);
    Mark(index, false);
    OnChanged(index);
}

// Stores nothing: the field keeps its value until ShowValue or SetPosition selects an item again.
void SettingsForm::SetItems(int index, std::vector<ComboEntry> items) {
    FormCombo& combo = combos_[static_cast<std::size_t>(index)];
    combo.list.Clear();
    for (ComboEntry& e : items) combo.list.AddEntry(e.text, e.value);
    Mark(index, true);
}

void SettingsForm::SetEnabled(int index, bool enabled) {
    FormCombo& combo = combos_[static_cast<std::size_t>(index)];
    if (combo.enabled == enabled) return;
    combo.enabled = enabled;
    Mark(index, false);
}

void SettingsForm::SetVisible(int index, bool visible) {
    FormCombo& combo = combos_[static_cast<std::size_t>(index)];
    if (combo.visible == visible) return;
    combo.visible = visible;
    Mark(index, false);
}

// Runs even when the selection is the same as before. An afterStore rule that sets its own row
// again comes straight back here, so it needs a condition that ends the recursion.
void SettingsForm::OnChanged(int index) {
    const FormRow& row = Row(index);
    if (row.inert) return;
    Store(index);
    if (afterStore) afterStore(index);
}

void SettingsForm::Store(int index) {
    const FormRow& row = Row(index);
    const FormCombo& combo = Combo(index);
    if (!row.field.bound() || combo.list.CurrentIndex() < 0) return;
    if (row.codec.kind == FieldCodec::Kind::BitGroup) {
        // The byte is written whole, and only while every list of the group has a choice.
        Long byte = 0;
        for (int i = 0; i < Count(); ++i) {
            const FormRow& other = Row(i);
            // Rows belong to one group when their whole FieldRef matches, width and sign included.
            // Lists at bits 0, 1 and 2 with values 1, 0, 1 give byte 5; bits no list owns become
            // 0.
            if (other.field != row.field || other.codec.kind != FieldCodec::Kind::BitGroup) continue;
            const Long value = Combo(i).list.ListValue(Combo(i).list.CurrentIndex());
            if (Combo(i).list.CurrentIndex() < 0) return;
            byte |= (value & 1) << other.codec.bit;
        }
        WriteField(row.field, byte);
        return;
    }
    const Long value = combo.list.ListValue(combo.list.CurrentIndex());
    // The hook gets the item's value before the codec is applied. Group rows have returned above
    // and never reach it.
    if (storeHook && storeHook(index, value)) return;
    WriteField(row.field, ApplyCodec(row.codec, ReadField(row.field), value));
}

// The first mark since the last TakeChanges puts the row in the order list. A later state change
// can't lower an items mark, since the view would then miss the new items.
void SettingsForm::Mark(int index, bool items) {
    signed char& mark = marks_[static_cast<std::size_t>(index)];
    if (mark < 0) order_.push_back(index);
    if (items || mark < 0) mark = items ? 1 : std::max<signed char>(mark, 0);
}

std::vector<SettingsForm::Changed> SettingsForm::TakeChanges() {
    std::vector<Changed> out;
    out.reserve(order_.size());
    for (int index : order_) {
        out.push_back({index, marks_[static_cast<std::size_t>(index)] == 1});
        // Marks and order list are reset together; a mark left standing would keep the row out of
        // the next order list.
        marks_[static_cast<std::size_t>(index)] = -1;
    }
    order_.clear();
    return out;
}

}  // namespace k230r
