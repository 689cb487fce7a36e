#include <gtest/gtest.h>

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

}  // namespace
}  // namespace k230r
