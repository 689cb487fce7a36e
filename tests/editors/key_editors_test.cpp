#include "editors/key_editors.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/text/radio_text.h"
#include "editor_fixture.h"
#include "image/key_code.h"
#include "image/key_gps_offset_codec.h"
#include "image/radio_image.h"

namespace k230r {
namespace {

class KeyEditors : public EditorSuite {
protected:
    AesKeyData& Aes(long row) { return Data().AesKeyList[static_cast<std::size_t>(row - 1)]; }
    Arc4KeyData& Arc4(long row) { return Data().Arc4KeyList[static_cast<std::size_t>(row - 1)]; }
    EncryptionCodeData& Code(long row) { return Data().EncryptionCodeList[static_cast<std::size_t>(row - 1)]; }
    // A key as a new data set holds it.
    template <class Key>
    static void NewKey(Key& k) {
        k = {};
        SetFixedText(k.Key, "0");
    }
    void KnownAes(long row, const char* key, Byte id) {
        AesKeyData& k = Aes(row);
        k.KeyKnown = 1;
        k.KeyID = id;
        SetFixedText(k.Key, key);
        k.KeyLen = static_cast<Byte>(std::string(key).size());
    }
};

TEST(CheckEncrypt, HoldsTheValueToFourHexDigits) {
    struct Case {
        const char16_t* text;
        const char* result;
    };
    const Case cases[] = {
        {u"&H0", "0001"},  {u"&H1FFFF", "FFFF"}, {u"12", "000C"},     {u"", "0000"},          {u"&HABC", "0ABC"},
        {u"&habc", "0ABC"}, {u"&H", "0000"},     {u"&HXYZ", "0000"},  {u"-5", "0001"},        {u"12.5", "000C"},
        {u"13.5", "000E"}, {u"99999999999", "FFFF"}, {u"abc", "0000"}, {u"&HFFFFFFFFFFFF", "FFFF"}, {u" 8000 ", "1F40"},
    };
    for (const Case& c : cases) EXPECT_EQ(Check_Encrypt(c.text), c.result) << Utf16ToUtf8(c.text);
}

TEST_F(KeyEditors, AnAesKeyIsTypedInHex) {
    NewKey(Aes(1));
    auto editor = Open<AesKeyModel>(1);
    EXPECT_EQ(editor->caption(), Text(21600) + "---1");
    EXPECT_EQ(editor->control(AesKeyModel::kId).items.size(), 256u);
    EXPECT_EQ(editor->control(AesKeyModel::kId).items[0], Utf8ToUtf16(Text(20050)));
    EXPECT_EQ(editor->control(AesKeyModel::kKey).text, u"");
    editor->setText(AesKeyModel::kKey, u"ab12");
    ASSERT_TRUE(editor->save(SaveMode::Ok).closes);
    EXPECT_EQ(FixedTextUtf8(Aes(1).Key), "AB12");
    EXPECT_EQ(Aes(1).KeyLen, 4);
    EXPECT_EQ(Aes(1).KeyKnown, 1);
}

// The key box opens empty for every key read from a radio or a file, and an empty box keeps the
// key with the digit count the radio reads it back by.
TEST_F(KeyEditors, AnEmptyAesBoxKeepsTheKey) {
    KnownAes(1, "0123456789ABCDEF", 3);
    auto editor = Open<AesKeyModel>(1);
    EXPECT_EQ(editor->control(AesKeyModel::kKey).text, u"0123456789ABCDEF");
    editor->setText(AesKeyModel::kKey, u"");
    editor->save(SaveMode::Ok);
    EXPECT_EQ(FixedTextUtf8(Aes(1).Key), "0123456789ABCDEF");
    EXPECT_EQ(Aes(1).KeyLen, 16);
    EXPECT_EQ(Aes(1).KeyKnown, 1);

    auto image = std::make_unique<RadioImage>();
    const RadioTextCodec codec{LocaleInputs{"409", 10, ""}};
    const ImageContext ctx{notifier_, codec, *texts_};
    SetCommDataByEMG_Code(*image, ctx, Data());
    ASSERT_EQ(image->SetCommDataOK, -1);
    Aes(1) = {};
    GetEMG_CodeFromCommData(*image, ctx, Data());
    EXPECT_EQ(FixedTextUtf8(Aes(1).Key), "0123456789ABCDEF");
    EXPECT_EQ(Aes(1).KeyID, 3);

    // As read from the radio: masked. Next stores it unchanged.
    const AesKeyData read = Aes(1);
    ASSERT_EQ(read.KeyKnown, 0);
    editor = Open<AesKeyModel>(1);
    EXPECT_EQ(editor->control(AesKeyModel::kKey).text, u"");
    editor->save(SaveMode::Next);
    EXPECT_TRUE(Aes(1) == read);
    EXPECT_EQ(editor->row(), 2);

    // A new entry saved empty stays as it was.
    NewKey(Aes(5));
    Open<AesKeyModel>(5)->save(SaveMode::Ok);
    EXPECT_EQ(FixedTextUtf8(Aes(5).Key), "0");
    EXPECT_EQ(Aes(5).KeyLen, 0);
    EXPECT_EQ(Aes(5).KeyKnown, 0);
}

// An AES key's ID belongs to one AES key; the entry's own ID is no conflict.
TEST_F(KeyEditors, AnIdHeldByAnotherAesKeyIsRefused) {
    KnownAes(2, "AA", 5);
    KnownAes(1, "BB", 7);
    auto aes = Open<AesKeyModel>(1);
    aes->setChoice(AesKeyModel::kId, 5);
    EXPECT_EQ(aes->control(AesKeyModel::kId).index, 0);
    ASSERT_EQ(notifier_.shown().size(), 1u);
    EXPECT_EQ(notifier_.shown()[0].text, Text(21700));
    aes->setChoice(AesKeyModel::kId, 9);
    aes->setChoice(AesKeyModel::kId, 7);  // its own, chosen again
    EXPECT_EQ(aes->control(AesKeyModel::kId).index, 7);
    EXPECT_EQ(notifier_.shown().size(), 1u);
    // ID 0 keeps the key text; the entry then carries no key.
    aes->setChoice(AesKeyModel::kId, 0);
    aes->save(SaveMode::Ok);
    EXPECT_EQ(Aes(1).KeyID, 0);
    EXPECT_EQ(FixedTextUtf8(Aes(1).Key), "BB");
}

// No ARC4 key ID is checked against the other keys: two entries may both be given ID 5, chosen
// from the list or typed, and nothing is shown.
TEST_F(KeyEditors, TwoArc4KeysMayShareAnId) {
    Arc4(2).KeyID = 5;
    Arc4(1).KeyID = 7;
    auto editor = Open<Arc4KeyModel>(1);
    EXPECT_EQ(editor->control(Arc4KeyModel::kId).labelTextId, 10800);
    EXPECT_EQ(editor->control(Arc4KeyModel::kKey).labelTextId, 10801);
    editor->setChoice(Arc4KeyModel::kId, 5);
    EXPECT_EQ(editor->control(Arc4KeyModel::kId).index, 5);
    ASSERT_FALSE(editor->save(SaveMode::Next).refused());
    editor->setText(Arc4KeyModel::kId, u"5");  // typed into entries 2 and 3
    editor->commit(Arc4KeyModel::kId);
    ASSERT_FALSE(editor->save(SaveMode::Next).refused());
    editor->setText(Arc4KeyModel::kId, u"5");
    editor->commit(Arc4KeyModel::kId);
    ASSERT_FALSE(editor->save(SaveMode::Ok).refused());
    EXPECT_EQ(Arc4(1).KeyID, 5);
    EXPECT_EQ(Arc4(2).KeyID, 5);
    EXPECT_EQ(Arc4(3).KeyID, 5);
    EXPECT_TRUE(notifier_.shown().empty());
}

TEST_F(KeyEditors, Arc4KeysAreTenDigitsRightAligned) {
    NewKey(Arc4(1));
    auto editor = Open<Arc4KeyModel>(1);
    EXPECT_EQ(editor->caption(), Text(12008) + "---1");
    editor->setText(Arc4KeyModel::kKey, u"abc");
    editor->save(SaveMode::Next);
    EXPECT_EQ(FixedTextUtf8(Arc4(1).Key), "0000000ABC");
    EXPECT_EQ(Arc4(1).KeyKnown, 1);
    // Row 2, untouched.
    NewKey(Arc4(2));
    editor = Open<Arc4KeyModel>(2);
    editor->save(SaveMode::Ok);
    EXPECT_EQ(FixedTextUtf8(Arc4(2).Key), "0000000000");
    EXPECT_EQ(Arc4(2).KeyKnown, 0);
    // An emptied box keeps the stored key.
    SetFixedText(Arc4(3).Key, "12345ABCDE");
    Arc4(3).KeyKnown = 1;
    editor = Open<Arc4KeyModel>(3);
    EXPECT_EQ(editor->control(Arc4KeyModel::kKey).text, u"12345ABCDE");
    editor->setText(Arc4KeyModel::kKey, u"");
    editor->save(SaveMode::Ok);
    EXPECT_EQ(FixedTextUtf8(Arc4(3).Key), "12345ABCDE");
    EXPECT_EQ(Arc4(3).KeyKnown, 1);
}

TEST_F(KeyEditors, ATypedArc4IdChoosesItsEntry) {
    auto editor = Open<Arc4KeyModel>(4);
    editor->setText(Arc4KeyModel::kId, u"12");
    EXPECT_EQ(editor->control(Arc4KeyModel::kId).index, 0);  // taken as the box is left
    editor->commit(Arc4KeyModel::kId);
    EXPECT_EQ(editor->control(Arc4KeyModel::kId).index, 12);
    EXPECT_EQ(editor->control(Arc4KeyModel::kId).text, u"");
    editor->setText(Arc4KeyModel::kId, u"300");
    editor->commit(Arc4KeyModel::kId);
    EXPECT_EQ(editor->control(Arc4KeyModel::kId).index, 12);
    // A typed ID the box was not left with counts when saving.
    editor->setText(Arc4KeyModel::kId, u" 33 ");
    editor->save(SaveMode::Ok);
    EXPECT_EQ(Arc4(4).KeyID, 33);
}

TEST_F(KeyEditors, EncryptionCodesAreHeldByCheckEncrypt) {
    for (long row : {1L, 2L}) Code(row) = {0xFFFF, 0xFFFF};
    auto editor = Open<EncryptionCodeModel>(1);
    EXPECT_EQ(editor->caption(), Text(21600) + "---1");
    EXPECT_EQ(editor->control(EncryptionCodeModel::kCode).text, u"FFFF");
    EXPECT_EQ(editor->control(EncryptionCodeModel::kKey).text, u"FFFF");
    editor->save(SaveMode::Next);
    EXPECT_EQ(Code(1).Code_N, 0xFFFF);
    EXPECT_EQ(Code(1).Code_E, 0xFFFF);

    struct Case {
        const char16_t* typed;
        const char16_t* shown;
        Long stored;
    };
    for (const Case& c : {Case{u"0", u"0001", 1}, Case{u"abc", u"0ABC", 2748}, Case{u"", u"0000", 0},
                          Case{u"8000", u"8000", 0x8000}}) {
        editor = Open<EncryptionCodeModel>(2);
        editor->setText(EncryptionCodeModel::kCode, c.typed);
        editor->commit(EncryptionCodeModel::kCode);
        EXPECT_EQ(editor->control(EncryptionCodeModel::kCode).text, c.shown);
        editor->save(SaveMode::Ok);
        EXPECT_EQ(Code(2).Code_N, c.stored) << Utf16ToUtf8(c.typed);
    }
}

TEST_F(KeyEditors, TheKeyShowsItsDisplayCodeOnceLeft) {
    Code(3) = {0x10, 0xFFFF};
    auto editor = Open<EncryptionCodeModel>(3);
    const int key = EncryptionCodeModel::kKey;
    editor->focus(key);
    editor->setText(key, u"12");
    editor->commit(key);
    EXPECT_EQ(editor->control(key).text, Utf8ToUtf16(GetKeyCodeText(18)));
    EXPECT_TRUE(editor->showsKeyCode());
    // Back into the box: typing replaces the display code, at most four digits.
    editor->focus(key);
    EXPECT_EQ(editor->control(key).text, u"");
    EXPECT_EQ(editor->setText(key, u"12345"), u"1234");
    editor->commit(key);
    editor->save(SaveMode::Ok);
    EXPECT_EQ(Code(3).Code_E, 0x1234);
    // An emptied box keeps the key and shows its code again.
    editor = Open<EncryptionCodeModel>(3);
    editor->focus(key);
    editor->setText(key, u"");
    editor->commit(key);
    EXPECT_EQ(editor->control(key).text, Utf8ToUtf16(GetKeyCodeText(0x1234)));
    editor->save(SaveMode::Ok);
    EXPECT_EQ(Code(3).Code_E, 0x1234);
    // A key of 0 that was never entered is held to 1 by Next.
    Code(4) = {5, 0};
    Open<EncryptionCodeModel>(4)->save(SaveMode::Next);
    EXPECT_EQ(Code(4).Code_E, 1);
}

// Whatever a file or radio held, what the editors store is what the radio takes: hex keys of
// at most 64 (10) digits with a matching count, codes and keys of 16 bits.
TEST_F(KeyEditors, DamagedEntriesAreSavedInRange) {
    for (SaveMode mode : {SaveMode::Ok, SaveMode::Previous, SaveMode::Next}) {
        SCOPED_TRACE(static_cast<int>(mode));
        AesKeyData& aes = Aes(10);
        aes = {};
        SetFixedText(aes.Key, u"12zz\u00FF34");
        aes.KeyLen = 200;
        aes.KeyID = 0;
        aes.KeyKnown = static_cast<Byte>(mode == SaveMode::Ok ? 1 : 0);
        Open<AesKeyModel>(10)->save(mode);
        EXPECT_EQ(FixedTextUtf8(Aes(10).Key), "1234");
        EXPECT_EQ(Aes(10).KeyLen, 4);

        Arc4(10) = {};
        SetFixedText(Arc4(10).Key, u"x1y2");
        Arc4(10).KeyID = 255;
        Open<Arc4KeyModel>(10)->save(mode);
        EXPECT_EQ(FixedTextUtf8(Arc4(10).Key), "0000000012");

        Code(10) = {-1, 0x123456};
        Open<EncryptionCodeModel>(10)->save(mode);
        EXPECT_EQ(Code(10).Code_N, 0xFFFF);
        EXPECT_EQ(Code(10).Code_E, 0x3456);
    }
    auto image = std::make_unique<RadioImage>();
    const RadioTextCodec codec{LocaleInputs{"409", 10, ""}};
    const ImageContext ctx{notifier_, codec, *texts_};
    SetCommDataByEMG_Code(*image, ctx, Data());
    SetCommDataByARC4(*image, ctx, Data());
    SetCommDataByEMG_Code1(*image, ctx, Data());
    EXPECT_EQ(image->SetCommDataOK, -1);
}

}  // namespace
}  // namespace k230r
