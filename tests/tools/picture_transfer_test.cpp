// The boot picture's transfer over the simulated radio: every slot both ways, the frames on the
// line, the progress, the reply checks, faults with their resends, Retry and Cancel, and a radio
// the program may not serve.
#include <gtest/gtest.h>

#include "tools/picture_fixture.h"

namespace k230r {
namespace {

using radiosim::FrameKind;

// The block addresses a complete transfer must produce, in ascending order. For slot 1 they run
// from 0x2B00000 in steps of 16 to 0x2B09FF0, which makes 40960 / 16 = 2560 entries. Comparing a
// transcript with this list catches a skipped, repeated or misordered block at once.
std::vector<std::uint32_t> WholeSlot(Integer slot) { return BlockRange(PicSlotBase(slot), kPicBufferBytes / 16); }

// Each slot gets a fresh world, so the count of stored blocks covers this one transfer and a write
// outside the slot would raise it above 2560. The picture is written from PicBuffer and then read
// back out of the simulated radio, independently of the tool's own read path.
TEST(PictureTransfer, WritesEverySlotFromItsFirstBlockToItsLast) {
    for (Integer slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        PictureWorld w;
        w.tool.pic.PicSlot = slot;
        w.tool.pic.PicBuffer = SlotPattern(slot, 3);
        EXPECT_TRUE(w.Transfer(kPictureWriteOperation));
        EXPECT_EQ(w.BlockAddresses(FrameKind::Write), WholeSlot(slot));
        EXPECT_EQ(w.lw.radio.Transcript().back().kind, FrameKind::End);
        EXPECT_EQ(w.SlotInRadio(slot), w.tool.pic.PicBuffer);
        EXPECT_EQ(w.lw.radio.StoredBlocks(), kPicBufferBytes / 16);  // nothing beside the slot
        EXPECT_EQ(w.Texts(), std::vector<std::string>{"text 2005"});
        // The session must leave the link idle again: CommOperation back at 0 and the progress bar
        // hidden exactly once, even after success.
        EXPECT_EQ(w.lw.link.CommOperation, 0);
        EXPECT_EQ(w.ui.pictureBarHidden, 1);
        EXPECT_EQ(w.conversion.calls, 0);
    }
}

TEST(PictureTransfer, ReadsEverySlotIntoThePicture) {
    for (Integer slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        PictureWorld w;
        // All three slots are filled with different patterns, so reading from a wrong base address
        // would return believable bytes that still fail the comparison. SlotPattern shifts its
        // bytes by 50 per slot, which keeps the three pictures apart at every position.
        for (Integer other = 0; other < 3; ++other) w.LoadSlot(other, SlotPattern(other, 9));
        w.tool.pic.PicSlot = slot;
        EXPECT_TRUE(w.Transfer(kPictureReadOperation));
        EXPECT_EQ(w.BlockAddresses(FrameKind::Read), WholeSlot(slot));
        EXPECT_EQ(w.lw.radio.Transcript().back().kind, FrameKind::End);
        EXPECT_EQ(w.tool.pic.PicBuffer, SlotPattern(slot, 9));
        EXPECT_TRUE(w.tool.pic.PicLoaded);
        EXPECT_EQ(w.view.reshown, 1);
        // What the dialog draws is the picture read.
        PictureState shown;
        // A second PictureState converts the same expected bytes by itself. Equal bitmap bits
        // therefore show that the transfer ran the conversion after the last block arrived, not
        // merely that the buffer was filled.
        shown.PicBuffer = SlotPattern(slot, 9);
        shown.Set_Bitmap_From_Pic();
        EXPECT_EQ(w.tool.pic.PicBitmapBits, shown.PicBitmapBits);
        EXPECT_EQ(w.Texts(), std::vector<std::string>{"text 2004"});
        EXPECT_TRUE(w.lw.radio.WrittenBlocks().empty());
    }
}

TEST(PictureTransfer, FramesOnTheLine) {
    PictureWorld w;
    w.tool.pic.PicSlot = 1;
    ASSERT_TRUE(w.Transfer(kPictureReadOperation));
    const auto& t = w.lw.radio.Transcript();
    // Stops the test before the indexing below could run past the end of a short transcript.
    ASSERT_GT(t.size(), 3u);
    EXPECT_EQ(t[0].kind, FrameKind::Program);
    EXPECT_EQ(t[1].kind, FrameKind::Identify);
    // Entry 2 is the block at offset 0, so entry 3 asks for offset 16 of slot 1: the letter 0x52,
    // the address 0x02B00010 with its high byte first, then the length 0x10 = 16.
    EXPECT_EQ(t[3].bytes, (std::vector<Byte>{0x52, 0x02, 0xB0, 0x00, 0x10, 0x10}));
    // The whole exchange is "PROGRAM", the identification, 2560 block reads and one closing "END".
    // A single resend would make this count fail.
    EXPECT_EQ(t.size(), 2 + 2560 + 1u);

    // Write frames of slot 0, offset 0: 16 bytes FF sum to 0xAE, 16 bytes 00 to 0xBE.
    for (const auto& [fill, sum] : {std::pair<Byte, Byte>{0xFF, 0xAE}, {0x00, 0xBE}}) {
        // The sum covers bytes 1 to 21, address, length and data, and keeps the low 8 bits. 02 +
        // AC + 00 + 00 + 10 gives 0xBE; sixteen FF add 0xFF0, so 0xBE + 0xF0 = 0x1AE becomes 0xAE,
        // while sixteen zeros leave 0xBE.
        PictureWorld write;
        write.tool.pic.PicBuffer.fill(fill);
        ASSERT_TRUE(write.Transfer(kPictureWriteOperation));
        const auto& frame = write.lw.radio.Transcript()[2].bytes;
        // The 24 bytes are the letter, four address bytes, the length, 16 data bytes, the sum at
        // index 22 and the closing 0x06 at index 23. The size is asserted first because the checks
        // below index up to 23.
        ASSERT_EQ(frame.size(), 24u);
        EXPECT_EQ(frame[0], 0x57);
        EXPECT_EQ(std::vector<Byte>(frame.begin() + 1, frame.begin() + 6), (std::vector<Byte>{0x02, 0xAC, 0x00, 0x00, 0x10}));
        EXPECT_EQ(frame[22], sum);
        EXPECT_EQ(frame[23], 0x06);
    }
}

TEST(PictureTransfer, ProgressBeforeEachNewBlock) {
    // The percentage of a block's offset, halves to even; shown only when it changed.
    struct Case {
        Long offset;
        Long lastShown;
        std::vector<Long> shown;
    };
    // The percentage is offset * 100 / 40960. Offset 1024 gives exactly 2.5 and rounds to the even
    // 2, 1040 gives 2.54 and rounds to 3, and 608 gives 1.48, which is 1 again and so shows
    // nothing. An offset past the end, 41472, would be 101 and is held at 100.
    const Case cases[] = {{0, 100, {0}}, {0, 0, {}}, {1024, 0, {2}}, {1040, 2, {3}}, {20480, 0, {50}},
                          {40944, 0, {100}}, {40960 + 512, 0, {100}}, {624, 1, {2}}, {608, 1, {}}};
    PictureWorld w;
    for (const Case& c : cases) {
        w.view.progress.clear();
        // PicAddress and PicLastPercent are the two values the display depends on, so setting them
        // directly tests the rounding and the change check without running a transfer.
        w.tool.frames.PicAddress = c.offset;
        w.tool.frames.PicLastPercent = c.lastShown;
        w.tool.frames.Show_Pic_Progress();
        std::vector<Long> shown;
        for (const auto& p : w.view.progress) shown.push_back(p.first);
        EXPECT_EQ(shown, c.shown) << "offset " << c.offset;
    }

    // A whole transfer shows 1 to 100 once each, before the blocks they belong to, and the same
    // when replies go missing: a resend shows nothing.
    for (const bool faults : {false, true}) {
        // This world hides the outer one, so the faults and the recorded progress belong to a
        // single transfer. With a probability of 0.01 over 2560 blocks, each of the two faults
        // strikes about 26 times, few enough for the resends to recover.
        PictureWorld w;
        if (faults) {
            w.lw.radio.AddFault({.fault = radiosim::Fault::Drop, .frame = FrameKind::Write, .probability = 0.01});
            w.lw.radio.AddFault({.fault = radiosim::Fault::CorruptByte, .frame = FrameKind::Write, .probability = 0.01});
        }
        w.tool.pic.PicBuffer = SlotPattern(0, 1);
        ASSERT_TRUE(w.Transfer(kPictureWriteOperation)) << ::testing::PrintToString(w.Texts());
        ASSERT_EQ(w.view.progress.size(), 100u);
        for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(w.view.progress[i].first, static_cast<Long>(i + 1));
        // 100 appears as soon as the rounded value reaches it, not at the last block: 40768 * 100
        // / 40960 = 99.53 rounds up, while the block before, at 40752, gives 99.49 and still
        // counts as 99.
        EXPECT_EQ(w.view.progress.back().second, 40768);
        EXPECT_EQ(w.SlotInRadio(0), w.tool.pic.PicBuffer);
        // Guards the faulty run against passing for nothing: more than 2560 write frames prove
        // that at least one block was really sent again.
        if (faults) EXPECT_GT(w.BlockAddresses(FrameKind::Write).size(), 2560u);
    }
}

// A read reply of slot 0's block at offset 16, made by hand.
std::vector<Byte> ReadReply(std::uint32_t address, Byte length = 0x10) {
    Block16 data;
    for (std::size_t i = 0; i < 16; ++i) data[i] = static_cast<Byte>(i * 17);
    const auto frame = MakeBlockFrame(address, data);
    std::vector<Byte> reply(frame.begin(), frame.end());
    reply[5] = length;
    // The sum is computed after the length is replaced, so a reply with length 15 is wrong in its
    // length alone. Without this step it would be turned down for its sum and the length check
    // would go untested.
    reply[22] = GetSum8(reply, 1, 21);
    return reply;
}

// Two questions are put to the same bytes. Check_Pic_Read_Reply says whether they answer the block
// now awaited, and Is_Pic_Other_Block whether they are an intact block for something else, which
// is waited past. Damaged or incomplete bytes must get "no" from both.
TEST(PictureTransfer, AReadReplyMustAnswerTheBlockAskedFor) {
    const std::uint32_t asked = 0x2AC0010;
    struct Case {
        std::string name;
        std::vector<Byte> reply;
        std::size_t echo;
        Integer operation;
        bool accepted;
        // A whole block of another address: the answer to an earlier frame, waited past.
        bool earlier;
    };
    // The six bytes are the read request for the asked address. A line that returns what was sent
    // puts them in front of the reply, so the real frame then starts at index 6.
    auto withEcho = [](std::vector<Byte> reply) {
        std::vector<Byte> r = {0x52, 0x02, 0xAC, 0x00, 0x10, 0x10};
        r.insert(r.end(), reply.begin(), reply.end());
        return r;
    };
    auto changed = [](std::vector<Byte> reply, std::size_t at, Byte value) {
        reply[at] = value;
        return reply;
    };
    const std::vector<Byte> good = ReadReply(asked);
    std::vector<Byte> longer = good;
    longer.push_back(0x06);
    const Case cases[] = {
        {"the block asked for", good, 0, kPictureReadOperation, true, false},
        {"after the echo", withEcho(good), 6, kPictureReadOperation, true, false},
        {"the previous block's address", ReadReply(asked - 16), 0, kPictureReadOperation, false, true},
        {"the same block of another slot", ReadReply(0x2B00010), 0, kPictureReadOperation, false, true},
        {"a length of 15", ReadReply(asked, 15), 0, kPictureReadOperation, false, true},
        {"a bad sum", changed(good, 22, static_cast<Byte>(good[22] + 1)), 0, kPictureReadOperation, false, false},
        {"no acknowledge at its end", changed(good, 23, 0x15), 0, kPictureReadOperation, false, false},
        {"not a block", changed(good, 0, 0x52), 0, kPictureReadOperation, false, false},
        {"a byte short", std::vector<Byte>(good.begin(), good.end() - 1), 0, kPictureReadOperation, false, false},
        {"a byte over", longer, 0, kPictureReadOperation, false, false},
        {"the echo missing", good, 6, kPictureReadOperation, false, false},
        {"while a configuration is read", good, 0, 1, false, false},
        {"another block while a configuration is read", ReadReply(asked - 16), 0, 1, false, false},
    };
    PictureWorld w;
    for (const Case& c : cases) {
        // The awaited address is the slot's base plus this offset, so 16 in slot 0 makes
        // 0x2AC0010, the address in "asked".
        w.tool.frames.PicAddress = 16;
        // Tells the check how many echo bytes come before the reply. "the echo missing" sets 6 but
        // supplies 24 bytes instead of 30, so a good frame alone must be refused.
        w.lw.link.RxExpected[0] = static_cast<Integer>(c.echo);
        // Operation 1 stands for a configuration read in these cases. The picture checks must then
        // claim no reply, not even a perfect one, because the block belongs to another transfer.
        w.lw.link.CommOperation = c.operation;
        EXPECT_EQ(w.tool.frames.Check_Pic_Read_Reply(c.reply), c.accepted) << c.name;
        EXPECT_EQ(w.tool.frames.Is_Pic_Other_Block(c.reply), c.earlier) << c.name;
    }
}

TEST(PictureTransfer, ABadReplyIsAskedForTwiceMoreThenTheUserChooses) {
    // Each fault hits the first three replies to the block at offset 16 of slot 2.
    const std::uint32_t block = PicSlotBase(2) + 16;
    const radiosim::Fault faults[] = {radiosim::Fault::CorruptAddress, radiosim::Fault::CorruptChecksum,
                                      radiosim::Fault::Drop, radiosim::Fault::RemoveBytes, radiosim::Fault::CorruptByte};
    for (const radiosim::Fault fault : faults) {
        for (const Integer operation : {kPictureReadOperation, kPictureWriteOperation}) {
            for (const bool retry : {true, false}) {
                SCOPED_TRACE(std::string(radiosim::FaultName(fault)) + (operation == 7 ? " read" : " write") +
                             (retry ? " retry" : " cancel"));
                if (operation == kPictureWriteOperation &&
                    (fault == radiosim::Fault::CorruptAddress || fault == radiosim::Fault::CorruptChecksum)) {
                    continue;  // those change read replies only
                }
                PictureWorld w;
                // The radio starts with salt 5, a picture to write has salt 6, and the buffer
                // before a read has salt 77 from slot 0. Whichever bytes end up somewhere can thus
                // be told from the others.
                w.LoadSlot(2, SlotPattern(2, 5));
                w.tool.pic.PicSlot = 2;
                const PicBytes before = SlotPattern(0, 77);
                w.tool.pic.PicBuffer = operation == kPictureReadOperation ? before : SlotPattern(2, 6);
                const auto kind = operation == kPictureReadOperation ? FrameKind::Read : FrameKind::Write;
                for (int nth = 1; nth <= 3; ++nth) {
                    // One fault per occurrence, 1 to 3, all on a single address: the first request
                    // and both resends fail. A fourth request, which comes only after Retry, is
                    // answered normally.
                    w.lw.radio.AddFault({.fault = fault, .frame = kind, .firstAddress = block, .lastAddress = block, .occurrence = nth});
                }
                // The answer must be queued before the transfer, because the question "text 2003"
                // comes up inside RunSession.
                w.lw.notifier.queueAnswer(retry ? MsgAnswer::Retry : MsgAnswer::Cancel);
                const bool ok = w.Transfer(operation);
                EXPECT_EQ(ok, retry);

                // The same frame three times, then (on Retry) the session from "PROGRAM" and the
                // picture from its first block.
                const auto addresses = w.BlockAddresses(kind);
                // Both outcomes have at least four block frames: the good block at offset 0 and
                // three tries at offset 16. The slices below rely on that.
                ASSERT_GE(addresses.size(), 4u);
                EXPECT_EQ(std::vector<std::uint32_t>(addresses.begin(), addresses.begin() + 4),
                          (std::vector<std::uint32_t>{block - 16, block, block, block}));
                std::vector<std::vector<Byte>> sent;
                for (const auto& e : w.lw.radio.Transcript()) {
                    if (e.kind == kind && e.address == block) sent.push_back(e.bytes);
                }
                EXPECT_EQ(sent[0], sent[1]);
                EXPECT_EQ(sent[0], sent[2]);
                // The progress did not move on the resends.
                std::size_t atOffset16 = 0;
                for (const auto& p : w.view.progress) atOffset16 += p.second == 16 ? 1 : 0;
                EXPECT_LE(atOffset16, 1u);

                const std::string done = operation == kPictureReadOperation ? "text 2004" : "text 2005";
                const std::string failed = operation == kPictureReadOperation ? "text 2006" : "text 2007";
                EXPECT_EQ(w.Texts(), (std::vector<std::string>{"text 2003", retry ? done : failed}));
                if (retry) {
                    // Entries 0 to 5 are "PROGRAM", the identification, block 0 and the three
                    // tries, so index 6 is where the restarted session begins. Retry repeats the
                    // handshake and does not go on from the block that failed.
                    EXPECT_EQ(w.lw.radio.Transcript()[3 + 3].kind, FrameKind::Program);
                    EXPECT_EQ(std::vector<std::uint32_t>(addresses.begin() + 4, addresses.end()), WholeSlot(2));
                    if (operation == kPictureReadOperation) EXPECT_EQ(w.tool.pic.PicBuffer, SlotPattern(2, 5));
                    EXPECT_EQ(w.SlotInRadio(2), w.tool.pic.PicBuffer);
                } else {
                    EXPECT_NE(w.lw.radio.Transcript().back().kind, FrameKind::Program);
                    if (operation == kPictureReadOperation) {
                        // A cancelled read must leave the old picture whole, although block 0 had
                        // already arrived. Received data may therefore reach PicBuffer only once
                        // the read is complete, and the view is not redrawn.
                        EXPECT_EQ(w.tool.pic.PicBuffer, before);
                        EXPECT_EQ(w.view.reshown, 0);
                    }
                }
                EXPECT_EQ(w.lw.link.CommOperation, 0);
                EXPECT_EQ(w.lw.link.CommHandle, 0);
            }
        }
    }
}

// The first block is answered 20 s late, long after it was asked again and the transfer went on:
// when it comes, the block being waited for is still taken as it arrives, without a resend.
TEST(PictureTransfer, AnEarlierBlockArrivingLateIsWaitedPast) {
    radiosim::RadioOptions options;
    // With 5 ms added to an answer, 2560 blocks take at least 12.8 s of virtual time, which
    // stretches the transfer towards the moment the late reply comes.
    options.answerDelay = std::chrono::milliseconds(5);
    PictureWorld w(options);
    w.LoadSlot(0, SlotPattern(0, 5));
    w.lw.radio.AddFault({.fault = radiosim::Fault::Delay, .frame = FrameKind::Read, .firstAddress = PicSlotBase(0),
                         .lastAddress = PicSlotBase(0), .occurrence = 1, .delay = std::chrono::seconds(20)});
    ASSERT_TRUE(w.Transfer(kPictureReadOperation));
    EXPECT_EQ(w.tool.pic.PicBuffer, SlotPattern(0, 5));
    std::vector<std::uint32_t> expected = WholeSlot(0);
    // The first block appears twice because it timed out once. Any other repeat would mean the
    // late reply had disturbed a later block.
    expected.insert(expected.begin(), PicSlotBase(0));
    EXPECT_EQ(w.BlockAddresses(FrameKind::Read), expected);
}

// The radio answers one chosen block (or "PROGRAM", or the identification) only after its
// time-out. Whether its replies come one after another or the late one overtakes, a read that
// succeeds holds the slot's bytes and a write that succeeds leaves the slot equal to the picture.
TEST(PictureTransfer, ALateReplyToAnyFrameNeverPassesForAnother) {
    struct Late {
        FrameKind kind;
        std::uint32_t offset;  // in the slot, for blocks
    };
    const Late frames[] = {{FrameKind::Identify, 0}, {FrameKind::Read, 0}, {FrameKind::Read, 16 * 700},
                           {FrameKind::Write, 16 * 700}};
    // Just after the time-outs of an acknowledge, of the identification and of a block, and far
    // beyond.
    const std::chrono::milliseconds delays[] = {std::chrono::milliseconds(650), std::chrono::milliseconds(5200),
                                                std::chrono::milliseconds(7600), std::chrono::milliseconds(20000)};
    int successes = 0;
    int transfers = 0;
    for (const bool oneAfterAnother : {true, false}) {
        for (const Late& late : frames) {
            for (const auto delay : delays) {
                PictureWorld w(radiosim::LateReplyTiming(oneAfterAnother, std::chrono::microseconds(200)));
                // A late reply may use up the tries. Cancel as the standing answer then ends the
                // transfer as a failure, which this test accepts as long as no wrong data is kept.
                w.lw.notifier.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
                const Integer slot = 1;
                w.LoadSlot(slot, SlotPattern(slot, 5));
                w.tool.pic.PicSlot = slot;
                const bool write = late.kind == FrameKind::Write;
                w.tool.pic.PicBuffer = write ? SlotPattern(slot, 6) : SlotPattern(0, 77);
                // Address 0 is used for the identification, which has no block address. For blocks
                // it is the slot's base plus the offset: 16 * 700 = 0x2BC0 gives 0x2B02BC0 in slot
                // 1, well inside the picture.
                const std::uint32_t address =
                    late.kind == FrameKind::Read || write ? PicSlotBase(slot) + late.offset : 0;
                w.lw.radio.AddFault({.fault = radiosim::Fault::Delay, .frame = late.kind, .firstAddress = address,
                                     .lastAddress = address, .occurrence = 1, .delay = delay});
                const bool ok = w.Transfer(write ? kPictureWriteOperation : kPictureReadOperation);
                ++transfers;
                const std::string which = std::string(radiosim::FrameKindName(late.kind)) + " " +
                                          std::to_string(late.offset) + " late by " + std::to_string(delay.count()) +
                                          " ms" + (oneAfterAnother ? "" : ", overtaking");
                if (ok) {
                    ++successes;
                    if (write) {
                        EXPECT_EQ(w.SlotInRadio(slot), SlotPattern(slot, 6)) << which;
                    } else {
                        EXPECT_EQ(w.tool.pic.PicBuffer, SlotPattern(slot, 5)) << which;
                    }
                } else if (!write) {
                    EXPECT_EQ(w.tool.pic.PicBuffer, SlotPattern(0, 77)) << which;
                }
                // The port must be closed after success and after failure alike, or the next
                // session could not start from a clean link.
                EXPECT_FALSE(w.lw.simulatedPort.IsOpen()) << which;
            }
        }
    }
    // Keeps the test from passing by failing everywhere. 2 timings * 4 frames * 4 delays make 32
    // transfers, so at least 25 of them must succeed.
    EXPECT_GT(successes, transfers * 3 / 4);
}

TEST(PictureTransfer, ARadioOfAnotherModelOrVersionIsLeftAlone) {
    struct Case {
        std::string model, version, text;
    };
    const Case cases[] = {{"K230X", "V101", "text 99107"}, {"K230R", "V100", "text 99110"}};
    for (const Case& c : cases) {
        for (const Integer operation : {kPictureReadOperation, kPictureWriteOperation}) {
            PictureWorld w(radiosim::RadioOptions{.model = c.model, .version = c.version});
            w.tool.pic.PicBuffer = SlotPattern(0, 1);
            EXPECT_FALSE(w.Transfer(operation));
            EXPECT_EQ(w.Texts(), (std::vector<std::string>{c.text, operation == 7 ? "text 2006" : "text 2007"}));
            // The refusal comes straight after the identification, before a block is read or
            // written, so the radio's contents cannot have been touched.
            EXPECT_EQ(w.lw.radio.Transcript().size(), 2u);  // "PROGRAM" and the identification, no "END"
            EXPECT_EQ(w.tool.pic.PicBuffer, SlotPattern(0, 1));
            EXPECT_EQ(w.lw.link.CommOperation, 0);
        }
    }
}

TEST(PictureTransfer, APortThatDoesNotOpenStartsNothing) {
    PictureWorld w;
    // The list holds a device other than the one the link opens, so OpenSession returns false and
    // Transfer leaves before RunSession. That is why one message appears and no "failed" text
    // follows it.
    w.lw.simulatedPort.devices = {"/dev/other"};
    EXPECT_FALSE(w.Transfer(kPictureWriteOperation));
    EXPECT_EQ(w.lw.link.CommOperation, 0);
    EXPECT_TRUE(w.lw.radio.Transcript().empty());
    ASSERT_EQ(w.Texts().size(), 1u);
    // rfind with position 0 is a test for the beginning of the text, since more may follow the
    // message number.
    EXPECT_EQ(w.Texts()[0].rfind("text 2002", 0), 0u);
}

}  // namespace
}  // namespace k230r
