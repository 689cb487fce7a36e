/*
 * Checks a form that edits plain records through rows, where a row pairs a list of items with a
 * field's place and a codec for the part of that field it owns. The fixture builds five rows over
 * one Sample, and the form writes straight into it, so tests fill record_ first and read it again
 * after SetPosition. Change reporting, the store hooks and the texts of number items are covered
 * as well.
 */
#include "settings/form/settings_form.h"

#include <gtest/gtest.h>

#include "support/shipped_texts.h"

namespace k230r {
namespace {

// A record of the kind the other settings windows edit: whole fields, an array, a shared byte.
struct Sample {
    Integer Level = 0;
    // Rows 1 and 2 share this byte, as bit 2 and the high nibble, so a store of the whole byte
    // would spoil the other row.
    Byte Bits = 0;
    std::array<Integer, 3> Keys{};
};

class Form : public ::testing::Test {
protected:
    Form() {
        rows_.resize(5);
        for (int i = 0; i < 5; ++i) rows_[static_cast<std::size_t>(i)].index = i;
        // The items show 1, 2 and 3 but their values count from 0: position 2 stores 2 in Level.
        rows_[0].items = {NumberItems(1, 1, 3)};
        rows_[0].field = Field(0, &Sample::Level);
        rows_[1].items = {TextItem(39006), TextItem(39007)};
        rows_[1].field = Field(0, &Sample::Bits);
        rows_[1].codec = {FieldCodec::Kind::Bit, 2};
        rows_[2].items = {NumberItems(0, 1, 16)};
        rows_[2].field = Field(0, &Sample::Bits);
        rows_[2].codec = {FieldCodec::Kind::Nibble, 4};
        rows_[3].items = {LiteralItem("a"), LiteralItem("b")};
        rows_[3].field = Field(0, &Sample::Keys, 2);
        rows_[3].valueOffset = 10;
        rows_[4].items = {TextItem(39006)};  // edits nothing
    }
    std::unique_ptr<SettingsForm> Make() {
        auto form = std::make_unique<SettingsForm>(rows_, std::vector<void*>{&record_}, FormContext{*data_, texts_});
        form->FillLists();
        return form;
    }

    LanguageTexts texts_{ShippedTexts()};
    DataSetPtr data_ = NewDataSet();
    std::vector<FormRow> rows_;
    Sample record_;
};

TEST_F(Form, FieldsOfAnyRecordAreFoundByTheirPlace) {
    EXPECT_EQ(Field(0, &Sample::Level), (FieldRef{0, 0, 2, true}));
    EXPECT_EQ(Field(0, &Sample::Bits), (FieldRef{0, 2, 1, false}));
    // Keys starts at offset 4, since its 2-byte elements cannot start at 3, so element 2 lies at 4
    // + 2 * 2 = 8.
    EXPECT_EQ(Field(1, &Sample::Keys, 2), (FieldRef{1, 8, 2, true}));
}

TEST_F(Form, EachCodecWritesOnlyItsPartOfTheField) {
    record_.Level = 7;
    record_.Bits = 0x0B;
    record_.Keys = {1, 2, 11};
    auto form = Make();
    // Showing can also write: Level 7 matches none of the values 0 to 2 and becomes 0 here, before
    // any choice is made.
    for (int i = 0; i < 4; ++i) form->ShowValue(i);
    EXPECT_EQ(form->Position(1), 0) << "bit 2 of 0x0B";
    EXPECT_EQ(form->Position(2), 0);
    EXPECT_EQ(form->Position(3), 1) << "11 is the second item's value";
    EXPECT_EQ(record_.Level, 0) << "a value no item carries takes item 0's";
    form->SetPosition(1, 1);
    EXPECT_EQ(record_.Bits, 0x0F);
    form->SetPosition(2, 5);
    EXPECT_EQ(record_.Bits, 0x5F);
    form->SetPosition(3, 0);
    EXPECT_EQ(record_.Keys, (std::array<Integer, 3>{1, 2, 10}));
    form->SetPosition(0, 2);
    form->SetPosition(0, -1);
    EXPECT_EQ(record_.Level, 2) << "no choice stores nothing";
    form->SetPosition(4, 0);
    EXPECT_EQ(form->FieldValue(4), 0);
}

TEST_F(Form, TheViewLearnsEachChangedListOnce) {
    auto form = Make();
    form->TakeChanges();
    form->SetPosition(0, 2);
    form->SetItems(3, {{"x", 1}});
    form->SetPosition(3, 0);
    form->SetEnabled(0, false);
    const auto changes = form->TakeChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].index, 0);
    EXPECT_FALSE(changes[0].items);
    EXPECT_EQ(changes[1].index, 3);
    EXPECT_TRUE(changes[1].items);
    EXPECT_TRUE(form->TakeChanges().empty());
}

TEST_F(Form, RulesRunAfterTheStoreAndAHookMayStoreInstead) {
    auto form = Make();
    std::vector<int> ran;
    form->afterStore = [&](int index) { ran.push_back(index); };
    // Returning true replaces the form's own store, so Level ends as 99 and not 1. Row 1 returns
    // false and is stored as usual.
    form->storeHook = [&](int index, Long) {
        if (index != 0) return false;
        record_.Level = 99;
        return true;
    };
    form->SetPosition(0, 1);
    form->SetPosition(1, 1);
    EXPECT_EQ(record_.Level, 99);
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
}

TEST_F(Form, NumbersAreWrittenWithTheirDecimalsAndUnit) {
    // The numbers are first, step and count, scaled by the decimals given last: 5, 5, 3 with one
    // decimal gives 0.5, 1.0 and 1.5. A nonzero text id appends that language text.
    const std::vector<ItemPiece> pieces = {NumberItems(5, 5, 3, 0, "s", 1), NumberItems(0, 2, 2, 39005, "", 1),
                                           NumberItems(8, 1, 2, 0, "K", 2)};
    const std::string s = texts_.GetLangText(39005, "OTHER");
    EXPECT_EQ(PieceTexts(pieces, texts_),
              (std::vector<std::string>{"0.5s", "1.0s", "1.5s", "0.0" + s, "0.2" + s, "0.08K", "0.09K"}));
}

}  // namespace
}  // namespace k230r
