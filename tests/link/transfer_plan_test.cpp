/*
 * Checks how a transfer is split into passes 1 to 3 over 16-byte blocks, for an operation and a
 * selection of data. The tests put the radio's tables into an image, call InitTransferMap to start
 * the plan, and then the MarkPass methods, which pick further blocks from those tables. The result
 * is read back by counting a pass, asking for the pass of one block (0 means none) or walking a
 * pass in address order. Tables must be in the image before the step that reads them, and marks
 * made by the encoders must come after InitTransferMap, which drops older ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/memory_map.h"
#include "link/transfer_plan.h"

namespace k230r {
namespace {

// The first flag selects the contact database, the second everything else.
constexpr std::array<Integer, 2> kContactsOnly{1, 0};
constexpr std::array<Integer, 2> kOtherData{0, 1};
constexpr std::array<Integer, 2> kBoth{1, 1};

// `image` is declared before `plan` because the planner is built on it and reads the tables from
// it.
struct Planner {
    std::unique_ptr<RadioImage> image = std::make_unique<RadioImage>();
    TransferPlanner plan{*image};

    void Poke(std::uint32_t address, std::initializer_list<Byte> bytes) { image->Image.Write(address, std::vector<Byte>(bytes)); }
    void PokeLong(std::uint32_t address, std::uint32_t value) { image->SetLong(address, value); }
    // A radio whose talk-group bitmap and other tables say "nothing used".
    void EmptyTables() {
        // In these tables set bits, or a byte of 0xFF, mean unused, so they have to be filled for
        // an empty radio. The 1250 bytes of the bitmap cover 10000 talk groups.
        for (std::uint32_t i = 0; i < mem::kTalkGroupBitmapSize; ++i) Poke(mem::kTalkGroupBitmap + i, {0xFF});
        for (std::uint32_t i = 0; i < 128; ++i) Poke(mem::kBookUsed + i, {0xFF});
        for (std::uint32_t i = 0; i < 100; ++i) Poke(mem::kSmsUsed + i, {0xFF});
    }
    std::vector<std::uint32_t> Walk(Integer pass) const {
        std::vector<std::uint32_t> addresses;
        // The search includes the address it starts from, so the walk steps 16 bytes past each
        // hit. The result is negative once the pass has no more blocks.
        for (Long a = plan.GetNextTransferAddr(0, pass); a >= 0; a = plan.GetNextTransferAddr(a + 16, pass)) {
            addresses.push_back(static_cast<std::uint32_t>(a));
        }
        return addresses;
    }
};

// The password block adds one to each count: 79 + 1 = 80 for other data, 1 + 1 = 2 for contacts
// and 79 + 1 + 1 = 81 for both. The other operations tested here read no tables first and keep
// just the password block.
TEST(TransferPlan, PassThreeHoldsThePasswordBlockAndWhatThePlanDependsOn) {
    struct Case {
        Integer operation;
        std::array<Integer, 2> selection;
        std::size_t blocks;
    };
    // 1250 bytes of talk-group bitmap are 79 blocks; the database header is one.
    for (const Case c : {Case{1, kOtherData, 80}, Case{1, kContactsOnly, 2}, Case{1, kBoth, 81}, Case{2, kBoth, 1},
                         Case{3, kBoth, 1}, Case{7, kBoth, 1}}) {
        Planner p;
        p.plan.InitTransferMap(c.operation, c.selection);
        EXPECT_EQ(p.plan.CountBlocks(3), c.blocks) << "operation " << c.operation;
        EXPECT_EQ(p.plan.PassOf(mem::kPasswordBlock / 16), 3);
    }
    Planner p;
    p.plan.InitTransferMap(1, kOtherData);
    // The last of the 79 bitmap blocks starts at 78 * 16 = 0x4E0. The block right after it must
    // stay out of the plan.
    EXPECT_EQ(p.plan.PassOf(0x26404E0 / 16), 3);
    EXPECT_EQ(p.plan.PassOf(0x26404F0 / 16), 0);
}

TEST(TransferPlan, EmbeddedInformationIsReadInPassOneAfterThePasswordStep) {
    Planner p;
    p.plan.InitTransferMap(3, kBoth);
    p.plan.MarkPass2Blocks(3, kBoth);
    EXPECT_EQ(p.plan.CountBlocks(2), 0u);
    // These 16 blocks are planned without a call of MarkPass1Blocks.
    EXPECT_EQ(p.Walk(1), (std::vector<std::uint32_t>{0x2FA0000, 0x2FA0010, 0x2FA0020, 0x2FA0030, 0x2FA0040, 0x2FA0050,
                                                     0x2FA0060, 0x2FA0070, 0x2FA0080, 0x2FA0090, 0x2FA00A0, 0x2FA00B0,
                                                     0x2FA00C0, 0x2FA00D0, 0x2FA00E0, 0x2FA00F0}));
}

TEST(TransferPlan, PassTwoTakesTheFixedAreasAndTheOrderEntriesOfUsedTalkGroups) {
    Planner p;
    p.EmptyTables();
    // 0xFA is 11111010 in binary: bits 0 and 2 are clear, counted from the lowest bit.
    p.Poke(mem::kTalkGroupBitmap, {0xFA});  // talk groups 0 and 2 used
    // Bit 7 of byte 1249 is 1249 * 8 + 7 = 9999, the last talk group.
    p.Poke(mem::kTalkGroupBitmap + 1249, {0x7F});  // and 9999
    p.plan.InitTransferMap(1, kOtherData);
    p.plan.MarkPass2Blocks(1, kOtherData);
    const auto pass2 = p.Walk(2);
    EXPECT_TRUE(std::is_sorted(pass2.begin(), pass2.end()));
    // Order entries take 4 bytes. Talk groups 0 and 2 share the block at 0x2600000, and 9999 * 4 =
    // 0x9C3C falls into the one at 0x2609C30. The gap at talk group 1 does not end the search
    // here, as it does in pass 1.
    for (const std::uint32_t a : {0xFC0800u, 0xFC2800u, 0xFC0840u, 0xFC2840u, 0x2600000u, 0x2609C30u, 0x1640880u,
                                  0x24C1500u, 0x24C16F0u, 0x25C0B10u}) {
        EXPECT_EQ(p.plan.PassOf(a / 16), 2) << std::hex << a;
    }
    // Holds the order entries 4 to 7, none of them used.
    EXPECT_EQ(p.plan.PassOf(0x2600010 / 16), 0);
    // Only the contact database: nothing in pass 2.
    Planner contacts;
    contacts.plan.InitTransferMap(1, kContactsOnly);
    contacts.plan.MarkPass2Blocks(1, kContactsOnly);
    EXPECT_EQ(contacts.plan.CountBlocks(2), 0u);
}

TEST(TransferPlan, PassOneFollowsTheTablesAndSkipsWhatLiesOutsideThem) {
    struct Case {
        const char* name;
        std::array<Integer, 2> selection;
        std::function<void(Planner&)> radio;
        std::size_t blocks;                    // in pass 1
        std::vector<std::uint32_t> included;   // block addresses among them
    };
    const std::uint32_t bank2 = mem::kContactEntries + mem::kBankSize;
    // The last byte of the last of 198 banks. Each bank uses 100000 bytes, which is 6250 blocks.
    const std::uint32_t lastContact = mem::kContactEntries + 197 * mem::kBankSize + 99999;
    // A database end inside a bank rounds up to a whole block: 5000 bytes are 312.5, so 313
    // blocks, the last at 312 * 16 = 4992. An end that is negative as a signed number or lies
    // before the database gives no blocks, while one past the banks is cut to all 198 of them.
    const Case cases[] = {
        {"empty radio", kBoth, [](Planner& p) { p.Poke(mem::kContactEnd + 3, {0xFF}); }, 0, {}},
        {"database ending 5000 bytes into its second bank", kContactsOnly,
         [&](Planner& p) { p.PokeLong(mem::kContactEnd, bank2 + 5000); }, 6250 + 313,
         {mem::kContactEntries, mem::kContactEntries + 99984, bank2, bank2 + 4992}},
        {"database end with the top byte 0x80", kContactsOnly, [](Planner& p) { p.PokeLong(mem::kContactEnd, 0x80000000u + 0x4600000); }, 0, {}},
        {"database end before the database", kContactsOnly, [](Planner& p) { p.PokeLong(mem::kContactEnd, 0x100); }, 0, {}},
        {"database end past its banks", kContactsOnly, [](Planner& p) { p.PokeLong(mem::kContactEnd, 0x7FFFFFF0); },
         198 * 6250, {lastContact & ~0xFu}},
        {"talk groups up to the first unused one", kOtherData,
         [](Planner& p) {
             p.Poke(mem::kTalkGroupBitmap, {0xFC});  // 0 and 1 used, 2 not, 3.. ignored
             // The order entry says where the talk group lies: 1234 is item 234 of the second
             // bank, at 100 bytes an item. Neither item starts on a block border, so each touches
             // 7 blocks, 14 together. The entry at + 12 belongs to talk group 3, behind the first
             // unused one, and adds nothing.
             p.PokeLong(mem::kTalkGroupOrder, 1234);
             p.PokeLong(mem::kTalkGroupOrder + 4, 7);
             p.PokeLong(mem::kTalkGroupOrder + 12, 8);
         },
         14, {0x2680000 + 0x40000 + 234 * 100, 0x2680000 + 700}},
        {"talk groups behind an unused first one", kOtherData,
         [](Planner& p) {
             // Bit 0 is set and bit 1 clear, so the scan stops before it gets to the used talk
             // group 1.
             p.Poke(mem::kTalkGroupBitmap, {0xFD});
             p.PokeLong(mem::kTalkGroupOrder + 4, 7);
         },
         0, {}},
        {"talk-group order entries of no talk group", kOtherData,
         [](Planner& p) {
             // Talk groups 0 to 2 are used, but their entries point outside 0 to 9999; 10000 is
             // the first value past the end. Such entries are passed over instead of becoming
             // addresses.
             p.Poke(mem::kTalkGroupBitmap, {0xF8});
             p.PokeLong(mem::kTalkGroupOrder, 0xFFFFFFFF);
             p.PokeLong(mem::kTalkGroupOrder + 4, 10000);
             p.PokeLong(mem::kTalkGroupOrder + 8, 0x7FFFFFFF);
         },
         0, {}},
        {"address book and messages in and out of their tables", kOtherData,
         [](Planner& p) {
             p.Poke(mem::kBookUsed, {0, 0, 0});
             // The table has 128 slots, so only slot 5 counts. Its 24 bytes start at 5 * 24 = 120,
             // in the middle of a block, and touch 2 blocks.
             p.Poke(mem::kBookOrder, {5, 128, 255});
             p.Poke(mem::kSmsUsed, {0, 0});
             // Index entries are 16 bytes long with the slot number in byte 3. Slot 9 brings the
             // 16 blocks of its text; 100 is just past the last slot.
             p.Poke(mem::kSmsIndex + 3, {9});
             p.Poke(mem::kSmsIndex + 16 + 3, {100});
         },
         2 + 16, {mem::kBookSlots + 5 * 24, mem::SmsTextSlot(9)}},
        {"bitmaps of the lists", kOtherData,
         [](Planner& p) {
             // In these bitmaps a set bit means used, the reverse of the talk-group one. Sizes
             // round up to whole blocks: 132 bytes take 9 and 273 take 18. Scan list 249 is 15 *
             // 16 + 9, hence bank 15, place 9. FM channel 99 starts at 99 * 4 = 396, in the block
             // at 384.
             p.Poke(mem::kChannelBitmap + 499, {0x80});  // channel 3999: two halves of 4 blocks
             p.Poke(mem::kScanListBitmap + 31, {0x02});  // scan list 249: 132 bytes
             p.Poke(mem::kRxGroupBitmap, {0x01});        // receive group list 0: 273 bytes
             p.Poke(mem::kFmUsedBitmap + 12, {0x08});    // FM channel 99
         },
         8 + 9 + 18 + 1, {mem::ChannelSlot(3999), mem::ChannelSlot(3999) + 0x2000 + 48, 0x1080000 + 15 * 0x40000 + 9 * 512,
                          mem::kRxGroupListSlots + 272 / 16 * 16, mem::kFmSlots + 396 / 16 * 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Planner p;
        // Comes first, so that a case adds its entries to an otherwise empty radio and the count
        // holds nothing else.
        p.EmptyTables();
        c.radio(p);
        p.plan.InitTransferMap(1, c.selection);
        p.plan.MarkPass1Blocks(c.selection);
        EXPECT_EQ(p.plan.CountBlocks(1), c.blocks);
        for (const std::uint32_t a : c.included) EXPECT_EQ(p.plan.PassOf(a / 16), 1) << std::hex << a;
    }
}

TEST(TransferPlan, AWritesPassOneIsWhatTheEncodersMarked) {
    Planner p;
    p.image->MarkCommBlocks(0x800000, 64);
    p.image->MarkCommBlocks(0x24C1500, 512);
    p.plan.InitTransferMap(2, kBoth);
    EXPECT_EQ(p.plan.CountBlocks(1), 0u) << "a new plan drops the marks of the last write";
    p.image->MarkCommBlocks(0x24C1500, 16);
    // One byte is enough to mark its whole block. The marks are set from the higher address to the
    // lower, yet the walk returns them in ascending order.
    p.image->MarkCommBlocks(0x800010, 1);
    EXPECT_EQ(p.Walk(1), (std::vector<std::uint32_t>{0x800010, 0x24C1500}));
    EXPECT_EQ(p.Walk(3), std::vector<std::uint32_t>{mem::kPasswordBlock});
    // The start lies just past the last block. The end value is -16, so a caller that adds 16
    // before testing it would start again at address 0.
    EXPECT_EQ(p.plan.GetNextTransferAddr(0x7FFFFF0 + 16, 1), -16);
}

TEST(TransferPlan, APlannerUsedAgainPlansAsANewOne) {
    // One planner makes plan after plan (a new plan clears only what the last one marked); after
    // each, a new planner over the same image makes the same plan, and both must agree on every
    // block either marks now or the reused one marked before.
    struct Step {
        Integer operation;
        std::array<Integer, 2> selection;
        bool everyTableFull;
    };
    // Large and small plans alternate, so marks that a small plan fails to clear would show up
    // against the new planner.
    const Step steps[] = {{1, kBoth, true},   {3, kBoth, false},        {1, kContactsOnly, true}, {2, kBoth, false},
                          {1, kOtherData, true}, {1, kBoth, false},     {3, kOtherData, true},    {1, kBoth, true}};
    Planner reused;
    std::vector<std::uint32_t> before;
    for (const Step& step : steps) {
        SCOPED_TRACE("operation " + std::to_string(step.operation));
        reused.image->ClearCommImage();
        if (step.everyTableFull) {
            reused.Poke(mem::kChannelBitmap, {0xFF, 0xFF, 0xFF, 0xFF});
            reused.Poke(mem::kZoneBitmap, {0xFF, 0x0F});
            reused.Poke(mem::kScanListBitmap, {0x81});
        } else {
            reused.EmptyTables();
        }
        // Built on the same image, so the two planners differ only in what they planned before.
        TransferPlanner fresh(*reused.image);
        const auto plan = [&step](TransferPlanner& planner) {
            planner.InitTransferMap(step.operation, step.selection);
            planner.MarkPass2Blocks(step.operation, step.selection);
            // Only operation 1 picks pass 1 from the tables. For 2 it is what the encoders mark,
            // and for 3 it is already in the plan.
            if (step.operation == 1) planner.MarkPass1Blocks(step.selection);
        };
        plan(reused.plan);
        plan(fresh);
        std::vector<std::uint32_t> now;
        for (Integer pass = 1; pass <= 3; ++pass) {
            std::vector<std::uint32_t> freshWalk;
            for (Long a = fresh.GetNextTransferAddr(0, pass); a >= 0; a = fresh.GetNextTransferAddr(a + 16, pass)) {
                freshWalk.push_back(static_cast<std::uint32_t>(a));
            }
            EXPECT_EQ(reused.Walk(pass), freshWalk) << "pass " << pass;
            EXPECT_EQ(reused.plan.CountBlocks(pass), fresh.CountBlocks(pass)) << "pass " << pass;
            now.insert(now.end(), freshWalk.begin(), freshWalk.end());
        }
        // Two empty plans would agree as well, so this makes sure that something was compared.
        EXPECT_FALSE(now.empty());
        // Blocks of the previous plan that are no longer wanted are in neither walk now; asking
        // for them directly shows whether their old pass was cleared.
        for (const std::uint32_t a : before) ASSERT_EQ(reused.plan.PassOf(a / 16), fresh.PassOf(a / 16)) << a;
        EXPECT_EQ(reused.plan.GetNextTransferAddr(0x7FFFFF0, 2), -16);
        before = now;
    }
}

}  // namespace
}  // namespace k230r
