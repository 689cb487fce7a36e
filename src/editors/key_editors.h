// The editors of the privacy keys: AES keys (list 16: an ID and up to 64 hex digits), ARC4 keys
// (list 8: an ID and 10 hex digits) and the 32-entry encryption code list (list 20: a code and a
// key, 4 hex digits each, the key shown by its display code once it is left).
//
// An AES key's ID is held by one AES key only; ARC4 keys may share an ID, and a channel given
// such an ID uses the first key that holds it. A key read from
// the radio or a file opens masked (an empty box), and an empty box keeps the stored key, so
// saving an entry never loses a key the user did not retype.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editors/item_editor_model.h"
#include "image/key_gps_offset_codec.h"

namespace k230r {

// A decimal text, or hex digits after "&H", as 4 upper-case hex digits of its value rounded and
// held to 1..65535; any other text (the empty one too) gives "0000".
std::string Check_Encrypt(std::u16string_view text);

// The upper-case hex digits of a text, other characters dropped, at most maxDigits of them.
std::u16string HexDigitsOf(std::u16string_view text, std::size_t maxDigits);

// How a privacy key is stored: upper-case hex digits, as many as typed up to `digits`; an ARC4 key
// right-aligned among its ten, "0" before it, as the radio always reads ten.
struct KeyForm {
    std::size_t digits;
    bool rightAligned;
};
inline constexpr KeyForm kAesKeyForm{64, false};
inline constexpr KeyForm kArc4KeyForm{kArc4KeyDigits, true};

// The key an entry stores for the digits of a key box (either case), as the key editors save it;
// nullopt for a text the box refuses: a character that is no hex digit, or more digits than the
// key holds. The list import stores a key by it too.
std::optional<std::u16string> KeyAsStored(const KeyForm& form, std::u16string_view digits);

// Whether an AES key other than entry `own` (from 0) holds the ID: channels reach an AES key by
// its ID, so the editor and the list import give an ID to one AES key only.
bool AesIdHeldByAnother(const DataSet& data, long own, int id);

class AesKeyModel final : public ItemEditorModel {
public:
    static constexpr int kListType = ListAesKeys;
    enum Control { kId, kKey };

    explicit AesKeyModel(EditorServices services);

private:
    void LoadItem() override;
    void ChoiceItem(int c) override;
    SaveResult SaveItem() override;

    std::u16string OrigKey;  // the stored key as loaded, blanks trimmed
};

class Arc4KeyModel final : public ItemEditorModel {
public:
    static constexpr int kListType = ListArc4Keys;
    enum Control { kId, kKey };

    explicit Arc4KeyModel(EditorServices services);

private:
    void LoadItem() override;
    SaveResult SaveItem() override;

    std::u16string OrigKey;
};

class EncryptionCodeModel final : public ItemEditorModel {
public:
    static constexpr int kListType = ListEncryptionCodes;
    enum Control { kCode, kKey };

    explicit EncryptionCodeModel(EditorServices services);

    // The key box shows the key's display code, not its digits.
    bool showsKeyCode() const;

private:
    void LoadItem() override;
    void FocusItem(int c) override;
    void CommitItem(int c) override;
    SaveResult SaveItem() override;

    EncryptionCodeData record_{};
    std::optional<std::u16string> checkedCode_;  // the code box as its last check left it
};

}  // namespace k230r
