/*
 * Turns the hex text of key boxes into the records of three key lists and back, inside the load
 * and save steps of ItemEditorModel. HexDigitsOf drops what is no hex digit, while KeyAsStored
 * refuses such a text, so the editors filter with the first before calling the second. The AES and
 * ARC4 models remember the loaded key in OrigKey and fall back on it when the box is empty. The
 * encryption code model works on a copy, record_, which reaches the table in SaveItem.
 * Constructors must add controls in the order of the Control enum, whose values serve as control
 * numbers.
 */
#include "editors/key_editors.h"

#include <algorithm>
#include <cmath>

#include "core/text/fixed_text.h"
#include "core/text/numbers.h"
#include "core/text/pub_fun.h"
#include "image/key_code.h"

namespace k230r {

namespace {

constexpr std::size_t kAesKeyDigits = kAesKeyForm.digits;
// The lower bound lifts the number 0 to 0001, which leaves 0000 to mean a text that could not be
// read as a number.
constexpr long kEncryptLow = 1;
constexpr long kEncryptHigh = 0xFFFF;

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// The text for no ID sits at index 0 and the numbers follow, so a list index equals the key ID and
// fits a byte.
std::vector<std::u16string> KeyIdItems(std::u16string none) {
    std::vector<std::u16string> items{std::move(none)};
    for (std::u16string& n : NumberItems(1, 255)) items.push_back(std::move(n));
    return items;
}

}  // namespace

// Entries that already share an ID (from a radio) stay as they are until one of them is edited.
bool AesIdHeldByAnother(const DataSet& data, long own, int id) {
    // The entry's own record is skipped, so an entry does not clash with the ID it already holds.
    const auto& keys = data.AesKeyList;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (static_cast<long>(i) != own && keys[i].KeyID == id) return true;
    }
    return false;
}

// For example "&H1F" gives "001F", the decimal text "300" gives "012C", and "70000" is held to
// 65535 and gives "FFFF".
std::string Check_Encrypt(std::u16string_view text) {
    const std::u16string_view trimmed = TrimFixedViewBoth(text);
    double value = 0;
    if (trimmed.size() >= 2 && trimmed[0] == u'&' && (trimmed[1] == u'H' || trimmed[1] == u'h')) {
        const std::u16string_view digits = trimmed.substr(2);
        if (digits.empty()) return "0000";
        for (char16_t c : digits) {
            const int d = HexValue(c);
            if (d < 0) return "0000";
            // Held at 65536, one above the limit, so a long run of digits cannot grow without
            // bound and still ends as FFFF after the clamp.
            value = std::min(value * 16 + d, static_cast<double>(kEncryptHigh) + 1);
        }
    } else {
        const std::optional<double> parsed = ParseDouble(Utf16ToUtf8(trimmed));
        if (!parsed) return "0000";
        // In the default rounding mode a half goes to the even neighbour, so 2.5 becomes 2.
        value = std::nearbyint(*parsed);
    }
    return FormatHexLong(static_cast<Long>(std::clamp<double>(value, kEncryptLow, kEncryptHigh)), 4);
}

std::optional<std::u16string> KeyAsStored(const KeyForm& form, std::u16string_view digits) {
    if (digits.size() > form.digits) return std::nullopt;
    if (std::any_of(digits.begin(), digits.end(), [](char16_t c) { return HexValue(c) < 0; })) return std::nullopt;
    // The characters were checked above, so this call drops nothing and just turns the digits into
    // upper case.
    std::u16string key = HexDigitsOf(digits, form.digits);
    // An ARC4 text "1a2b" is stored as "0000001A2B". An AES key is not padded and keeps the length
    // it was typed with.
    if (form.rightAligned) key.insert(0, form.digits - key.size(), u'0');
    return key;
}

// The limit counts digits kept, not characters read: "1-g2b" with a limit of 2 gives "12".
std::u16string HexDigitsOf(std::u16string_view text, std::size_t maxDigits) {
    std::u16string digits;
    for (char16_t c : text) {
        if (digits.size() >= maxDigits) break;
        const int d = HexValue(c);
        if (d >= 0) digits += static_cast<char16_t>(d < 10 ? u'0' + d : u'A' + d - 10);
    }
    return digits;
}

// ---- AES keys ------------------------------------------------------------------------------------

AesKeyModel::AesKeyModel(EditorServices services) : ItemEditorModel(services, kListType) {
    addControl({.kind = ControlKind::Choice,
                .name = "ComboBox1",
                .labelName = "Label1(0)",
                .labelTextId = 21610,
                .items = KeyIdItems(text(20050))});
    addControl({.name = "txtText1(0)",
                .labelName = "Label1(1)",
                .labelTextId = 21611,
                .maxLength = static_cast<int>(kAesKeyDigits),
                .filter = KeyFilterKind::Hex});
    // Comes last because LoadItem reaches both controls by number, and edit() throws for a control
    // that has not been added.
    load();
}

void AesKeyModel::LoadItem() {
    const AesKeyData& key = data().AesKeyList[static_cast<std::size_t>(entryIndex())];
    edit(kId).index = key.KeyID;
    // Kept even when the box stays empty, as SaveItem needs it to tell an intact key from one that
    // has to be trimmed.
    OrigKey = TrimFixedStringBoth(key.Key);
    if (key.KeyKnown == 1) edit(kKey).text = HexDigitsOf(OrigKey, kAesKeyDigits);
}

void AesKeyModel::ChoiceItem(int c) {
    // ID 0 stands for no ID and may be held by several entries, so it is not checked.
    if (c != kId || control(kId).index == 0) return;
    if (!AesIdHeldByAnother(data(), entryIndex(), control(kId).index)) return;
    // A clash falls back to no ID, not to the ID selected before. The index is set directly, so
    // ChoiceItem is not entered again.
    edit(kId).index = 0;
    s_.notifier.Show(s_.texts.GetLangText(21700, "OTHER"));
}

SaveResult AesKeyModel::SaveItem() {
    AesKeyData& key = data().AesKeyList[static_cast<std::size_t>(entryIndex())];
    // HexDigitsOf leaves at most 64 hex digits, so KeyAsStored has no reason to refuse and the
    // result can be dereferenced.
    const std::u16string typed = *KeyAsStored(kAesKeyForm, HexDigitsOf(control(kKey).text, kAesKeyDigits));
    if (!typed.empty()) {
        key.KeyKnown = 1;
        SetFixedText(key.Key, std::u16string_view(typed));
        key.KeyLen = static_cast<Byte>(typed.size());
    } else {
        // The key opened masked or was emptied: it stays, with the digit count the radio reads it
        // back by. A damaged key is held to the digits the radio takes.
        const std::u16string kept = HexDigitsOf(OrigKey, kAesKeyDigits);
        // An intact key is not rewritten, and KeyKnown is left alone on this path, so a key that
        // opened masked opens masked next time too.
        if (kept != OrigKey || key.KeyLen > kAesKeyDigits) {
            SetFixedText(key.Key, std::u16string_view(kept));
            key.KeyLen = static_cast<Byte>(kept.size());
        }
    }
    // The clamp matters before the narrowing: an index of -1 would otherwise turn into 255 in a
    // byte.
    key.KeyID = static_cast<Byte>(std::clamp(control(kId).index, 0, 255));
    return {};
}

// ---- ARC4 keys -----------------------------------------------------------------------------------

Arc4KeyModel::Arc4KeyModel(EditorServices services) : ItemEditorModel(services, kListType) {
    addControl({.kind = ControlKind::Choice,
                .name = "ComboBox1",
                .labelName = "Label1(0)",
                .labelTextId = 10800,
                .typed = true,
                .items = KeyIdItems(text(20050))});
    addControl({.name = "txtText1(0)",
                .labelName = "Label1(1)",
                .labelTextId = 10801,
                .maxLength = static_cast<int>(kArc4KeyDigits),
                .filter = KeyFilterKind::Hex});
    load();
}

void Arc4KeyModel::LoadItem() {
    const Arc4KeyData& key = data().Arc4KeyList[static_cast<std::size_t>(entryIndex())];
    edit(kId).index = key.KeyID;
    OrigKey = TrimFixedStringBoth(key.Key);
    if (key.KeyKnown == 1) edit(kKey).text = HexDigitsOf(OrigKey, kArc4KeyDigits);
}

SaveResult Arc4KeyModel::SaveItem() {
    Arc4KeyData& key = data().Arc4KeyList[static_cast<std::size_t>(entryIndex())];
    std::u16string digits = HexDigitsOf(control(kKey).text, kArc4KeyDigits);
    if (!digits.empty()) {
        key.KeyKnown = 1;
    } else {
        digits = HexDigitsOf(OrigKey, kArc4KeyDigits);
    }
    // Unlike the AES editor, this writes the key on both paths, so a stored key with fewer digits
    // than the form asks for is padded when its entry is saved.
    SetFixedText(key.Key, std::u16string_view(*KeyAsStored(kArc4KeyForm, digits)));
    key.KeyID = static_cast<Byte>(std::clamp(control(kId).index, 0, 255));
    return {};
}

// ---- Encryption codes ----------------------------------------------------------------------------

EncryptionCodeModel::EncryptionCodeModel(EditorServices services) : ItemEditorModel(services, kListType) {
    addControl({.name = "Text1(0)",
                .labelName = "Label1(0)",
                .labelTextId = 21610,
                .maxLength = 4,
                .filter = KeyFilterKind::Hex});
    // The key box shows the key's display code once left; typing replaces it, up to 4 digits.
    addControl({.name = "Text1(1)",
                .labelName = "Label1(1)",
                .labelTextId = 21611,
                .maxLength = 4,
                .filter = KeyFilterKind::Hex,
                .selectAllOnFocus = false});
    load();
}

void EncryptionCodeModel::LoadItem() {
    // Edits go to this copy, so leaving the dialog without saving keeps the table's record as it
    // was.
    record_ = data().EncryptionCodeList[static_cast<std::size_t>(entryIndex())];
    edit(kCode).text = Utf8ToUtf16(FormatHexLong(record_.Code_N, 4));
    edit(kKey).text = Utf8ToUtf16(FormatHexLong(record_.Code_E, 4));
    // The remembered check belongs to the entry shown before; without the reset, an equal text in
    // the new entry would pass unchecked.
    checkedCode_.reset();
}

bool EncryptionCodeModel::showsKeyCode() const {
    // No flag records what the box shows; its text is compared with the code worked out from the
    // current key.
    return control(kKey).text == Utf8ToUtf16(GetKeyCodeText(record_.Code_E));
}

void EncryptionCodeModel::FocusItem(int c) {
    // The display code is no key text, so it makes way for typing. If nothing is typed, CommitItem
    // puts it back.
    if (c == kKey && showsKeyCode()) edit(kKey).text.clear();
}

void EncryptionCodeModel::CommitItem(int c) {
    if (c == kCode) {
        // Checked once: an emptied box reads 0000 and stays so when the save step checks again.
        if (checkedCode_ && control(kCode).text == *checkedCode_) return;
        // The prefix makes the digits read as hex: "1f" becomes "&H1F", then "001F", and Code_N
        // gets 31. An empty box leaves a bare "&H" and gives "0000".
        const std::string checked = Check_Encrypt(u"&H" + HexDigitsOf(control(kCode).text, 4));
        edit(kCode).text = Utf8ToUtf16(checked);
        // Taken after the rewrite, so it matches what the box now holds. A second check would read
        // "0000" as the number 0 and raise it to "0001".
        checkedCode_ = control(kCode).text;
        record_.Code_N = static_cast<Long>(std::stol(checked, nullptr, 16));
        return;
    }
    if (c != kKey) return;
    // Only a key of 1 to 4 digits is taken: the display code itself, or an empty box, keeps it.
    const std::u16string box = HexDigitsOf(control(kKey).text, 5);
    if (!box.empty() && box.size() <= 4) {
        record_.Code_E = static_cast<Long>(std::stol(Check_Encrypt(u"&H" + box), nullptr, 16));
    }
    // Shown from the record, so the box returns to the display code whether or not the typed text
    // was taken.
    edit(kKey).text = Utf8ToUtf16(GetKeyCodeText(record_.Code_E));
}

SaveResult EncryptionCodeModel::SaveItem() {
    // Saving can start while a box still has the focus, so both boxes are committed here before
    // the record is written as a whole.
    CommitItem(kCode);
    CommitItem(kKey);
    data().EncryptionCodeList[static_cast<std::size_t>(entryIndex())] = record_;
    return {};
}

}  // namespace k230r
