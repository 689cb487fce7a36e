/*
 * Exercises the calls that run the separate encoders and decoders over one radio image for a
 * chosen part: the contact database, the rest, or both. The tests fill a data set through
 * SomeOfEverything, write it with SetCommDataByAll, then check used pages, transfer marks and
 * messages, or read the image into a second data set. SetCommDataOK and GetCommDataOK hold the
 * outcome, -1 for success and 0 for failure.
 */
#include "image/comm_masters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contact_fixture.h"
#include "image/channel_codec.h"

namespace k230r::testing {
namespace {

using CommMasters = ContactTest;

// Areas of the contact database: its index, header and packed entries.
bool InDatabase(std::uint32_t address) {
    // The tests pass page starts, and the header may lie further inside its page, so it is matched
    // by page number and not by address.
    return (address >= mem::kContactIndex && address < mem::kTalkGroupIndex) ||
           address / CommImage::kPageSize == mem::kContactHeader / CommImage::kPageSize || address >= mem::kContactEntries;
}

// ID 200 with call type 1 stands in both the talk groups and the database, so the tests can tell
// whether its group key is kept.
void SomeOfEverything(DataSet& d) {
    ChannelData& c = d.ChannelList[0];
    c.ID = 1;
    c.Valid = 1;
    c.RX_Fre = 440.0;
    SetFixedText(c.Name, "CH 1");
    d.RadioIDList[0].Valid = 1;
    d.RadioIDList[0].Code = 1234;
    d.TalkGroupList[0] = Contact(100, 1, "Group");
    d.TalkGroupList[1] = Contact(200, 1, "Also in the database");
    d.DigitalContactList[0] = Contact(200, 1, "Database");
    d.FMChannelList[kFmChannels - 1].Valid = 1;
}

TEST_F(CommMasters, TheChoiceDecidesWhichPartsAreWritten) {
    SomeOfEverything(*data);
    SetCommDataByAll(*image, ctx, *data, kOthersOnly);
    ASSERT_EQ(image->SetCommDataOK, -1) << ::testing::PrintToString(Messages());
    for (const std::uint32_t page : image->Image.UsedPages()) {
        EXPECT_FALSE(InDatabase(page * CommImage::kPageSize)) << std::hex << page * CommImage::kPageSize;
    }
    EXPECT_EQ(image->TalkGroupKeyCount, 2);
    EXPECT_EQ(image->ContactKeyCount, 2);
    // Key 0x401 is ID 200 read as hex, doubled, plus 1. It sorts behind 0x201 for ID 100, and the
    // 1 beside it is the talk group's position.
    EXPECT_EQ(GroupItem(1), std::make_pair(static_cast<std::uint32_t>(ContactKey(200, 1)), 1u));
    EXPECT_TRUE(image->TransferPassMap.Test(mem::ChannelSlot(0) / 16));
    EXPECT_TRUE(image->TransferPassMap.Test(mem::kArc4KeySlots / 16));

    // Pages and marks of the first write must go, or the database-only checks below would find
    // them.
    image->ClearCommImage();
    image->TransferPassMap.Clear();
    SetCommDataByAll(*image, ctx, *data, kDatabaseOnly);
    ASSERT_EQ(image->SetCommDataOK, -1) << ::testing::PrintToString(Messages());
    for (const std::uint32_t page : image->Image.UsedPages()) {
        EXPECT_TRUE(InDatabase(page * CommImage::kPageSize)) << std::hex << page * CommImage::kPageSize;
    }
    EXPECT_EQ(image->GetLong(mem::kContactHeader), 1u);
    EXPECT_EQ(image->TalkGroupKeyCount, 0);
    EXPECT_EQ(image->ContactKeyCount, 1);
}

TEST_F(CommMasters, AFailingEncoderReportsAndTheOthersStillRun) {
    SomeOfEverything(*data);
    data->ChannelList[0].ID = 0;  // a used channel without a slot
    SetCommDataByAll(*image, ctx, *data, kBoth);
    EXPECT_EQ(image->SetCommDataOK, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByChannelError"});
    // Code 1234 is stored as the BCD bytes 00 00 12 34, and GetLong takes the lowest address as
    // the lowest byte.
    EXPECT_EQ(image->GetLong(mem::kRadioIdSlots), 0x34120000u);  // radio IDs come after the channels
    EXPECT_TRUE(image->TransferPassMap.Test(mem::kArc4KeySlots / 16));
    EXPECT_EQ(image->GetLong(mem::kContactHeader), 1u);
}

TEST_F(CommMasters, AfterAFailedDecoderTheDataSetStaysAsItWas) {
    SomeOfEverything(*data);
    SetCommDataByAll(*image, ctx, *data, kBoth);
    ASSERT_EQ(image->SetCommDataOK, -1);
    // 0xAB is not a pair of decimal digits, so radio ID 0 fails to decode, after the channels have
    // been read.
    Poke(mem::kRadioIdSlots, {0xAB});
    DataSet* back = FreshContacts();
    SetFixedText(back->TalkGroupList[0].Name, "Before");
    back->FMChannelList[3].Valid = 7;
    ZoneData& zone = back->ZoneList[0];
    zone.Valid = 1;
    zone.CHs = 2;
    zone.CH_Index[0] = zone.CH_Index[1] = 5;
    GetAllFromCommData(*image, ctx, *back, kBoth);
    EXPECT_EQ(image->GetCommDataOK, 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("GetPersonFromCommData_Error:0---2580000", 0), 0u) << Messages()[0];
    EXPECT_EQ(back->ChannelList[0].Valid, 1);  // read before the failure
    EXPECT_EQ(Text(back->TalkGroupList[0].Name), "Before");
    EXPECT_EQ(back->DigitalContactList[0].Valid, 0);
    EXPECT_EQ(back->FMChannelList[3].Valid, 7);
    EXPECT_EQ(zone.CHs, 2) << "no clean-up after a failure";
}

TEST_F(CommMasters, TheDatabaseAloneReadsNothingElse) {
    SomeOfEverything(*data);
    SetCommDataByAll(*image, ctx, *data, kBoth);
    DataSet* back = FreshContacts();
    GetAllFromCommData(*image, ctx, *back, kDatabaseOnly);
    ASSERT_EQ(image->GetCommDataOK, -1);
    EXPECT_EQ(back->DigitalContactList[0].Code, 200);
    EXPECT_EQ(back->TalkGroupList[0].Valid, 0);
    EXPECT_EQ(back->ChannelList[0].Valid, 0);
    EXPECT_EQ(back->FMChannelList[kFmChannels - 1].Valid, 0);
}

}  // namespace
}  // namespace k230r::testing
