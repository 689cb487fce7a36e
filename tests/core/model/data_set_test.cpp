#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/model/configuration.h"

namespace k230r {
namespace {

// A staging set made from zeroed pages must be the same as one built by its constructors, and a
// copy must own its texts.
TEST(NewDataSet, IsValueInitialisedOrAnIndependentCopy) {
    const auto plain = std::make_unique<DataSet>();
    const DataSetPtr fresh = NewDataSet();
    EXPECT_TRUE(*fresh == *plain);

    auto source = std::make_unique<DataSet>();
    source->ChannelList[7].Valid = 1;
    source->DigitalContactList[199999].Code = 1234567;
    source->Legacy52TextList[3].Count = 2;
    source->Legacy52TextList[3].Data = {0x41, 0x42};
    SetFixedText(source->ZoneList[0].ZoneName, u"Zone 1");
    source->ZoneList[0].Valid = 1;
    NoteAllListsEdited(*source);

    DataSetPtr copy = NewDataSet(*source);
    EXPECT_TRUE(*copy == *source);
    copy->Legacy52TextList[3].Data[0] = 0x5A;
    EXPECT_EQ(source->Legacy52TextList[3].Data[0], 0x41);
}

// The carried texts' table is made at its first change only; until then it reads as empty texts,
// compares equal to a made table of empty texts, and copies stay independent either way.
TEST(OnDemandTable, ReadsEmptyUntilChangedAndComparesByItsEntries) {
    const DataSetPtr data = NewDataSet();
    const DataSet& view = *data;
    EXPECT_EQ(view.Legacy52TextList[49999], Legacy52TextData{});
    EXPECT_EQ(std::count(view.Legacy52TextList.begin(), view.Legacy52TextList.end(), Legacy52TextData{}),
              kLegacy52Entries);
    EXPECT_FALSE(view.Legacy52TextList.made());

    DataSetPtr copy = NewDataSet(*data);
    EXPECT_FALSE(copy->Legacy52TextList.made());
    copy->Legacy52TextList[10] = Legacy52TextData{};  // made, still all empty
    EXPECT_TRUE(copy->Legacy52TextList.made());
    EXPECT_TRUE(*copy == *data);
    EXPECT_TRUE(*data == *copy);

    copy->Legacy52TextList[kLegacy52Entries - 1] = {1, {0x41}};
    EXPECT_FALSE(*copy == *data);
    EXPECT_FALSE(*data == *copy);
    *data = *copy;
    EXPECT_EQ(view.Legacy52TextList[kLegacy52Entries - 1], (Legacy52TextData{1, {0x41}}));
    copy->Legacy52TextList[kLegacy52Entries - 1].Data[0] = 0x5A;
    EXPECT_EQ(view.Legacy52TextList[kLegacy52Entries - 1].Data[0], 0x41);
    *data = *NewDataSet();  // back to unmade
    EXPECT_FALSE(view.Legacy52TextList.made());
    EXPECT_EQ(view.Legacy52TextList[kLegacy52Entries - 1], Legacy52TextData{});
}

}  // namespace
}  // namespace k230r
