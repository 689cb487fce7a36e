// The form engine of the settings dialogs: a table of drop-down lists, one row per list, each bound
// to a field of a working record, and the engine that fills them, shows the fields, stores each
// choice back at once and tells the view what changed.
//
// A row says everything about its list that is not a rule between lists: where it stands (tab,
// help key, label), what it offers (texts by id, fixed texts, number ranges with a unit, or a
// provider that reads the data set), how its choice lands in the field (the whole field, one bit,
// a nibble, one bit of a byte written whole by a group of lists), and when it is visible. Every
// item carries the value it stores, so a choice is never found again by its text.
//
// Setting a list from code stores at once and runs the dialog's rules, as a choice of the user
// does: loading shows each field, so a field whose value no item carries takes the value of the
// item shown in its place. The dialog's own rules hang on `afterStore` and `storeHook`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/model/configuration.h"
#include "core/rules/two_column_combo.h"
#include "core/text/lang_text.h"

namespace k230r {

// ---- Items ---------------------------------------------------------------------------------------

// A run of items: one text by id, one fixed text, or the numbers first, first + step ... (count of
// them), written with `decimals` decimals (first and step are then in units of 10^-decimals) and
// followed directly by a unit (a text by id, else a fixed text).
struct ItemPiece {
    enum class Kind { Text, Literal, Numbers };
    Kind kind = Kind::Text;
    long textId = 0;
    const char* literal = "";
    int first = 0;
    int step = 1;
    int count = 0;
    int decimals = 0;
    long unitTextId = 0;
    const char* unitLiteral = "";
};

inline ItemPiece TextItem(long id) { return {ItemPiece::Kind::Text, id}; }
inline ItemPiece LiteralItem(const char* text) { return {ItemPiece::Kind::Literal, 0, text}; }
inline ItemPiece NumberItems(int first, int step, int count, long unitTextId = 0, const char* unitLiteral = "",
                             int decimals = 0) {
    return {ItemPiece::Kind::Numbers, 0, "", first, step, count, decimals, unitTextId, unitLiteral};
}
// The texts first, first + 1 ... last, by id.
std::vector<ItemPiece> TextRange(long first, long last);

// What providers read.
struct FormContext {
    const DataSet& data;
    const LanguageTexts& texts;
    // The accessory flags (Init.EXT), for lists whose items depend on them.
    std::span<const Byte> extendedFlags = {};
};

// Fills the items of a list that depends on the data set; each carries the value it stores.
using ListProvider = void (*)(const FormContext& context, std::vector<ComboEntry>& items);
// Maps a stored value to the value of the item that shows it (for lists whose items stand for
// several stored values, such as two zones of one name).
using ShowMap = Long (*)(const FormContext& context, Long stored);

// ---- Fields ----------------------------------------------------------------------------------------

// A whole-number field of one of the form's records: record number, byte offset, width, sign.
struct FieldRef {
    int record = -1;  // -1: the row edits no field
    std::size_t offset = 0;
    std::size_t width = 0;
    bool isSigned = false;
    bool operator==(const FieldRef&) const = default;
    bool bound() const { return record >= 0; }
};

template <class R, class T>
FieldRef Field(int record, T R::*member, std::size_t element = 0) {
    static_assert(std::is_trivially_copyable_v<R>);
    static const R probe{};
    const auto* base = reinterpret_cast<const unsigned char*>(&probe);
    const auto* at = reinterpret_cast<const unsigned char*>(&(probe.*member));
    if constexpr (std::is_integral_v<T>) {
        return {record, static_cast<std::size_t>(at - base), sizeof(T), std::is_signed_v<T>};
    } else {
        using E = typename T::value_type;  // an element of a std::array of numbers
        static_assert(std::is_integral_v<E>);
        return {record, static_cast<std::size_t>(at - base) + element * sizeof(E), sizeof(E), std::is_signed_v<E>};
    }
}

// How the chosen item's value lands in the field, and how the field shows.
struct FieldCodec {
    enum class Kind {
        Whole,     // field = value; shows the item carrying the field
        Bit,       // bit `bit` of the field = value (0 or 1); the other bits stay
        Nibble,    // the four bits from `bit` = value; the other bits stay
        BitGroup,  // the lists of one field each own bit `bit`; the byte is written whole
    };
    Kind kind = Kind::Whole;
    int bit = 0;
};

// When a row's list and label are visible.
struct Visibility {
    enum class Kind {
        Always,
        Never,
        FlagOn,   // ExtendedFlags byte `flag` not 0
        FlagOff,  // ExtendedFlags byte `flag` 0
        Band,     // BandCode equals `band`
    };
    Kind kind = Kind::Always;
    int flag = 0;
    int band = 0;
};

// One drop-down list of a form.
struct FormRow {
    int index = 0;
    int tab = -1;  // -1: on no tab, never shown
    const char* helpKey = "";
    long labelId = 0;
    std::vector<ItemPiece> items;
    ListProvider provider = nullptr;
    ShowMap showMap = nullptr;
    int valueOffset = 0;  // an item of the pieces carries its position + valueOffset
    FieldRef field;
    FieldCodec codec;
    Visibility visibility;
    bool inert = false;  // filled and labelled only: never shown nor stored
};

// ---- The engine --------------------------------------------------------------------------------------

struct FormCombo {
    PlainCombo list;
    bool enabled = true;
    bool visible = false;
};

class SettingsForm {
public:
    // `rows` by index (rows[i].index == i); `records` the working records the fields lie in.
    SettingsForm(std::span<const FormRow> rows, std::vector<void*> records, FormContext context);

    // Every row's items (providers read the data set now).
    void FillLists();
    // The visibility of every row from the flags and the band.
    void ApplyVisibility(std::span<const unsigned char> extendedFlags, Integer bandCode);

    // Shows the row's field: selects the item carrying it (item 0 when none does; nothing in an
    // empty list) and runs the change handling. Inert rows are not shown.
    void ShowValue(int index);
    // Selects position `position` (-1 = none) and runs the change handling, as a choice does.
    void SetPosition(int index, int position);
    // Replaces a list's items; the selection goes.
    void SetItems(int index, std::vector<ComboEntry> items);
    void SetEnabled(int index, bool enabled);
    void SetVisible(int index, bool visible);

    int Count() const { return static_cast<int>(combos_.size()); }
    const FormRow& Row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    const FormCombo& Combo(int index) const { return combos_[static_cast<std::size_t>(index)]; }
    int Position(int index) const { return Combo(index).list.CurrentIndex(); }
    std::string Text(int index) const { return Combo(index).list.Text(); }
    // The field of a row as the record holds it (0 for a row without a field).
    Long FieldValue(int index) const;

    // The rows whose list (items) or state (selection, enabled, visible) changed since the last
    // call, each once, in the order of the first change.
    struct Changed {
        int index;
        bool items;
    };
    std::vector<Changed> TakeChanges();

    bool IsLoading = false;
    // Runs after the common store of a row (also while loading), with the row's index.
    std::function<void(int index)> afterStore;
    // Stores the value itself instead of the common store when it returns true.
    std::function<bool(int index, Long value)> storeHook;

    const FormContext& context() const { return context_; }

    // Reads and writes a field of the records.
    Long ReadField(const FieldRef& field) const;
    void WriteField(const FieldRef& field, Long value);

private:
    void OnChanged(int index);
    void Store(int index);
    void Mark(int index, bool items);

    std::span<const FormRow> rows_;
    std::vector<void*> records_;
    FormContext context_;
    std::vector<FormCombo> combos_;
    std::vector<signed char> marks_;  // -1 unmarked, 0 state, 1 items
    std::vector<int> order_;
};

// The item texts of a row's pieces, in order (unit texts resolved).
std::vector<std::string> PieceTexts(std::span<const ItemPiece> pieces, const LanguageTexts& texts);

}  // namespace k230r
