// The simulated radio itself: the tests of the link rest on it answering as the radio does.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "link/program_frames.h"
#include "link_fixture.h"
#include "radiosim/pty.h"
#include "radiosim/simulated_radio.h"

namespace k230r {
namespace {

using namespace radiosim;
using std::chrono::microseconds;

// Drops the arrival times and keeps the order, for checks that care about what was sent and not
// when.
std::vector<Byte> Values(const std::vector<TimedByte>& out) {
    std::vector<Byte> values;
    for (const TimedByte& b : out) values.push_back(b.value);
    return values;
}

// Joins the parts in the order given. The spans may point at temporaries of the calling
// expression, since the bytes are copied before it ends.
std::vector<Byte> Concat(std::initializer_list<std::span<const Byte>> parts) {
    std::vector<Byte> all;
    for (const auto part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(SimulatedRadio, SpeaksTheProgrammingMode) {
    RadioOptions options;
    options.model = "K230R";
    options.bandCode = 33;
    options.version = "V101";
    SimulatedRadio radio(options);
    radio.SetBlock(0x1000, PatternBlock(0x1000));

    // Nothing is answered before "PROGRAM"; stray bytes before it are skipped.
    EXPECT_TRUE(radio.Receive(MakeReadFrame(0x1000), SimTime{}).empty());
    // The noise contains a lone 'P', the first letter of the command. The radio has to give up
    // that false start at 'X' and still recognise the whole command that follows.
    const std::vector<Byte> noiseThenProgram = Concat({std::vector<Byte>{0x00, 'P', 'X'}, kProgramCommand});
    EXPECT_EQ(Values(radio.Receive(noiseThenProgram, SimTime{})), (std::vector<Byte>{0x4B, 0x32, 0x06}));

    const std::vector<Byte> identify = {kIdentifyCommand};
    // The reply has 16 bytes: the tag 'I', the model filled up with 0xFF to 7 bytes, the band
    // code, the version filled up with zeros to 6 bytes, and the closing 0x06.
    EXPECT_EQ(Values(radio.Receive(identify, SimTime{})),
              (std::vector<Byte>{'I', 'K', '2', '3', '0', 'R', 0xFF, 0xFF, 33, 'V', '1', '0', '1', 0, 0, 0x06}));

    const auto reply = MakeBlockFrame(0x1000, PatternBlock(0x1000));
    EXPECT_EQ(Values(radio.Receive(MakeReadFrame(0x1000), SimTime{})), std::vector<Byte>(reply.begin(), reply.end()));
    // A frame may arrive in pieces.
    const auto read = MakeReadFrame(0x1000);
    // Two bytes are an incomplete frame, so the radio stays silent and keeps them. The remaining
    // bytes complete the frame and bring the full 24-byte reply.
    EXPECT_TRUE(radio.Receive(std::span<const Byte>(read).first(2), SimTime{}).empty());
    EXPECT_EQ(Values(radio.Receive(std::span<const Byte>(read).subspan(2), SimTime{})).size(), 24u);

    auto write = MakeBlockFrame(0x2000, PatternBlock(0x2000, 1));
    EXPECT_EQ(Values(radio.Receive(write, SimTime{})), std::vector<Byte>{0x06});
    EXPECT_EQ(radio.ReadBlock(0x2000), PatternBlock(0x2000, 1));
    write = MakeBlockFrame(0x2010, PatternBlock(0x2010));
    // Flips one bit in the last byte but one of the 24-byte frame. The radio must refuse it with
    // 0x15 and leave the block alone, which is why 0x2010 is absent from the written blocks
    // checked next.
    write[22] ^= 1;
    EXPECT_EQ(Values(radio.Receive(write, SimTime{})), std::vector<Byte>{0x15});
    EXPECT_EQ(radio.WrittenBlocks(), std::set<std::uint32_t>{0x2000});

    EXPECT_EQ(Values(radio.Receive(kEndCommand, SimTime{})), std::vector<Byte>{0x06});
    EXPECT_FALSE(radio.InProgrammingMode());
    // The first entry is the read sent before the programming mode began: a frame that got no
    // answer is recorded as well.
    EXPECT_EQ(radio.Transcript().front().kind, FrameKind::Read);
    EXPECT_EQ(radio.Transcript().back().kind, FrameKind::End);

    // Memory that was never set reads as 0xFF. The address checked is that of the last 16-byte
    // block, which ends at 0x7FFFFFF.
    Block empty;
    empty.fill(0xFF);
    EXPECT_EQ(radio.ReadBlock(0x7FFFFF0), empty);
}

TEST(SimulatedRadio, PasswordLivesInItsBlock) {
    RadioOptions options;
    options.password = "ab";
    SimulatedRadio radio(options);
    // The text starts at byte 8 of the block, and the byte after its last character is 0xFF, so a
    // short password can be told from a longer one.
    const Block block = radio.ReadBlock(kPasswordBlockAddress);
    EXPECT_EQ(block[8], 'a');
    EXPECT_EQ(block[9], 'b');
    EXPECT_EQ(block[10], 0xFF);
}

TEST(SimulatedRadio, EchoAndWireTiming) {
    RadioOptions options;
    options.echo = true;
    options.wireBaud = 921600;
    SimulatedRadio radio(options);
    const std::vector<TimedByte> out = radio.Receive(kProgramCommand, SimTime{});
    // Seven echoed bytes of the command, then the three bytes of the answer.
    ASSERT_EQ(out.size(), 7 + 3u);
    EXPECT_EQ(Values(out), Concat({kProgramCommand, kProgramAnswerTag, std::vector<Byte>{0x06}}));
    // 10 bits a byte: the echo of byte i is back when byte i has arrived, and the answer follows
    // the echo on the same line.
    const SimTime byteTime(10LL * 1000000000 / 921600);
    EXPECT_EQ(out[0].at, byteTime);
    EXPECT_EQ(out[6].at, 7 * byteTime);
    EXPECT_EQ(out[9].at, 10 * byteTime);
}

TEST(SimulatedRadio, FaultRulesPickTheirReplies) {
    SimulatedRadio radio;
    // Applies to the second read alone, as the three identical reads below show. Bytes 0 to 9 of
    // that reply come at once, and those from byte 10 on come 500 microseconds later.
    radio.AddFault({.fault = Fault::Split, .frame = FrameKind::Read, .occurrence = 2, .delay = microseconds(500), .splitAt = 10});
    radio.AddFault({.fault = Fault::Answer0B, .frame = FrameKind::Write, .firstAddress = 0x100, .lastAddress = 0x1FF});
    radio.Receive(kProgramCommand, SimTime{});
    // With no wire speed set, an answer takes no time, so even its last byte carries the time of
    // the request.
    EXPECT_EQ(radio.Receive(MakeReadFrame(0x0), SimTime{}).back().at, SimTime{});
    const auto split = radio.Receive(MakeReadFrame(0x0), SimTime{});
    ASSERT_EQ(split.size(), 24u);
    EXPECT_EQ(split[9].at, SimTime{});
    EXPECT_EQ(split[10].at, microseconds(500));
    EXPECT_EQ(radio.Receive(MakeReadFrame(0x0), SimTime{}).back().at, SimTime{});

    // 0x200 lies just past the rule's range and is accepted; 0x100 is its first address and gets
    // the 0x0B.
    EXPECT_EQ(Values(radio.Receive(MakeBlockFrame(0x200, PatternBlock(0)), SimTime{})), std::vector<Byte>{0x06});
    EXPECT_EQ(Values(radio.Receive(MakeBlockFrame(0x100, PatternBlock(0)), SimTime{})), std::vector<Byte>{0x0B});
    EXPECT_EQ(radio.Transcript().back().fault, Fault::Answer0B);
}

// The faults of a radio's answers to the report download, and the header it writes when it
// names its pieces only for a while.
TEST(SimulatedRadio, AnswerFaultsOfTheReportDownload) {
    AprsLists lists;
    lists.info1 = {AprsInfoRow("N0CAL", 2)};
    lists.data1.resize(1);
    // Each byte holds its own position, so the contents of an answer show which piece it came
    // from: the piece at 0x20 holds the values 0x20 to 0x3F.
    for (std::size_t i = 0; i < 256; ++i) lists.data1[0][i] = static_cast<Byte>(i);
    // A request has 10 bytes, with the offset and the length 0x20 in the last two.
    const auto piece = [](Byte offset) { return std::vector<Byte>{'M', 0, 0, 0, 0, 0, 0, 0, offset, 0x20}; };
    // The expected answer is a 10-byte header, 32 data bytes, 0x00 and 0x06, which makes 44 bytes.
    // A named answer repeats the request as its header; otherwise the header has zeros where
    // offset and length would be. The offset may be at most 0xE0, or the copy would run past the
    // 256 bytes.
    const auto answer = [&](Byte offset, bool named = true) {
        std::vector<Byte> a = named ? piece(offset) : std::vector<Byte>{'M', 0, 0, 0, 0, 0, 0, 0, 0, 0};
        a.insert(a.end(), lists.data1[0].begin() + offset, lists.data1[0].begin() + offset + 32);
        a.push_back(0x00);
        a.push_back(0x06);
        return a;
    };
    // Builds a new radio for each case, so that fault rules, their counts of matching frames and
    // the transcript do not carry over. The radio must have received the five-letter command
    // before it is asked for pieces; its answer to that command is ignored.
    const auto aprsMode = [&](RadioOptions options = {}) {
        auto radio = std::make_unique<SimulatedRadio>(options);
        radio->SetAprsLists(lists);
        radio->Receive(std::vector<Byte>{'k', 'a', 'p', 'r', 's'}, SimTime{});
        return radio;
    };
    // For these frames the address range is matched against the request's letter, so both ends are
    // 'M'. Occurrence 1 limits the fault to the first such request of a radio.
    const FaultRule onPieces{.frame = FrameKind::Aprs, .firstAddress = 'M', .lastAddress = 'M', .occurrence = 1};

    auto radio = aprsMode();
    FaultRule rule = onPieces;
    rule.fault = Fault::Twice;
    radio->AddFault(rule);
    EXPECT_EQ(Values(radio->Receive(piece(0x20), SimTime{})), Concat({answer(0x20), answer(0x20)}));

    radio = aprsMode();
    rule.fault = Fault::TwiceAfterNext;
    radio->AddFault(rule);
    EXPECT_EQ(Values(radio->Receive(piece(0x20), SimTime{})), answer(0x20));
    // The repeat of the first answer is held until the next request and then comes ahead of that
    // request's own answer. The third request shows that nothing more is left over.
    EXPECT_EQ(Values(radio->Receive(piece(0x40), SimTime{})), Concat({answer(0x20), answer(0x40)}));
    EXPECT_EQ(Values(radio->Receive(piece(0x60), SimTime{})), answer(0x60));

    // 0x20 read as 0x60: that piece's data, named as that piece.
    radio = aprsMode();
    rule.fault = Fault::Misread;
    radio->AddFault(rule);
    EXPECT_EQ(Values(radio->Receive(piece(0x20), SimTime{})), answer(0x60));
    // The transcript keeps the bytes as they were sent, not as the radio misread them.
    EXPECT_EQ(radio->Transcript().back().bytes, piece(0x20));

    radio = aprsMode();
    rule.fault = Fault::StrayBefore;
    rule.count = 2;
    // The stray bytes equal the letter an answer starts with, so a receiver cannot find the start
    // of the answer by looking for the first 'M'.
    rule.fill = 'M';
    radio->AddFault(rule);
    EXPECT_EQ(Values(radio->Receive(piece(0x20), SimTime{})), Concat({std::vector<Byte>{'M', 'M'}, answer(0x20)}));
    radio = aprsMode();
    // Count and fill stay as set for the case before, since the same rule object is reused.
    rule.fault = Fault::StrayAfter;
    radio->AddFault(rule);
    EXPECT_EQ(Values(radio->Receive(piece(0x20), SimTime{})), Concat({answer(0x20), std::vector<Byte>{'M', 'M'}}));

    RadioOptions options;
    options.aprsHeaderForm = AprsHeaderForm::RequestThenZeros;
    // The limit counts answers, not different pieces: asking twice for offset 0x00 uses up both
    // named answers, and the first request for 0x20 already gets the header with zeros.
    options.aprsNamingAnswers = 2;
    radio = aprsMode(options);
    EXPECT_EQ(Values(radio->Receive(piece(0x00), SimTime{})), answer(0x00));
    EXPECT_EQ(Values(radio->Receive(piece(0x00), SimTime{})), answer(0x00));
    EXPECT_EQ(Values(radio->Receive(piece(0x20), SimTime{})), answer(0x20, false));

    std::string error;
    const auto parsed = ParseFaultRule("stray_before, frame=A, count=3, byte=0x4D", &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->fault, Fault::StrayBefore);
    EXPECT_EQ(parsed->count, 3u);
    EXPECT_EQ(parsed->fill, Byte{'M'});
    EXPECT_EQ(ParseFaultRule("misread, mask=0x20")->misreadMask, 0x20);
    // Both values are refused for their range: a mask of 0 selects no bit to misread, and 256 does
    // not fit in a byte.
    EXPECT_FALSE(ParseFaultRule("misread, mask=0"));
    EXPECT_FALSE(ParseFaultRule("stray_after, byte=256"));
}

// The port hands what came over whole, or in pieces as a driver passes bytes on, and may hold
// the rest of a reply back a while; a read still waits as long as the read it was asked for.
TEST(SimulatedRadioPort, HandsBytesOverWholeOrInPieces) {
    const std::vector<Byte> identify = {kIdentifyCommand};
    // The sizes of the reads that gather n bytes, and the bytes.
    const auto gather = [](SimulatedRadioPort& port, std::size_t n) {
        std::vector<std::size_t> reads;
        std::vector<Byte> bytes(n);
        std::size_t got = 0;
        while (got < n) {
            const std::size_t r = port.Read(std::span<Byte>(bytes).subspan(got));
            // A read of 0 bytes means the time-out passed. The loop then stops instead of waiting
            // forever, and the bytes not received stay zero, so the caller's comparison fails.
            if (r == 0) break;
            reads.push_back(r);
            got += r;
        }
        return std::pair{reads, bytes};
    };
    // Enters the programming mode, asks for the identification and returns the read sizes of that
    // second reply alone. The first answer has to be read to its end, or its bytes would be
    // counted with the reply.
    const auto readsOfAReply = [&](SimulatedRadioPort& port) {
        port.Write(kProgramCommand);
        EXPECT_EQ(gather(port, 3).second, (std::vector<Byte>{0x4B, 0x32, 0x06}));
        port.Write(identify);
        const auto [reads, reply] = gather(port, kIdentifyReplyLength);
        EXPECT_EQ(reply[0], kIdentifyReplyTag);
        EXPECT_EQ(reply.back(), 0x06);
        return reads;
    };
    const CommTimeouts timeouts = CommTimeouts::Uniform(std::chrono::milliseconds(100), std::chrono::milliseconds(100));
    {
        SimulatedRadio radio;
        SimulatedRadioPort port(radio);
        port.Open("/dev/ttyUSB0");
        port.SetTimeouts(timeouts);
        EXPECT_EQ(readsOfAReply(port), std::vector<std::size_t>{16});
    }
    {
        SimulatedRadio radio;
        SimulatedRadioPort port(radio);
        port.pieceLimit = 1;
        port.Open("/dev/ttyUSB0");
        port.SetTimeouts(timeouts);
        // The parentheses matter: this is sixteen reads of one byte, whereas braces would make a
        // list of the two numbers 16 and 1.
        EXPECT_EQ(readsOfAReply(port), std::vector<std::size_t>(16, 1));
    }
    {
        SimulatedRadio radio;
        SimulatedRadioPort port(radio);
        port.pieceLimit = 5;
        port.pieceSeed = 3;
        port.Open("/dev/ttyUSB0");
        port.SetTimeouts(timeouts);
        const auto reads = readsOfAReply(port);
        // Sixteen bytes in pieces of at most 5 need at least four reads, whatever sizes the seed
        // leads to.
        EXPECT_GT(reads.size(), 3u);
        for (const std::size_t n : reads) EXPECT_LE(n, 5u);
    }
    {
        // The rest of the reply comes 150 ms late: past the quiet interval, within the read's time-out.
        SimulatedRadio radio;
        SimulatedRadioPort port(radio);
        port.pauseAfter = 6;
        port.pause = std::chrono::milliseconds(150);
        port.Open("/dev/ttyUSB0");
        port.SetTimeouts(timeouts);
        EXPECT_EQ(readsOfAReply(port), (std::vector<std::size_t>{6, 10}));
    }
    for (const bool onlyFaulted : {false, true}) {
        // The radio's line keeps its order: what it sends after a pause (here the answer to the
        // next frame, sent at once) comes after the bytes held back, never among them. Where
        // only the answers that met a fault pause, the others come whole.
        RadioOptions options;
        options.wireBaud = 921600;
        SimulatedRadio radio(options);
        radio.AddFault({.fault = Fault::Twice, .frame = FrameKind::Identify, .occurrence = 1});
        SimulatedRadioPort port(radio);
        // The pause falls 19 bytes into an answer. The 3-byte and 16-byte answers never get that
        // far, so the doubled identification of 32 bytes is the one that is held up, whether or
        // not pauseOn is set.
        port.pauseAfter = kIdentifyReplyLength + 3;
        port.pause = std::chrono::milliseconds(150);
        if (onlyFaulted) port.pauseOn = Fault::Twice;
        port.Open("/dev/ttyUSB0");
        port.SetTimeouts(timeouts);
        port.Write(kProgramCommand);
        EXPECT_EQ(gather(port, 3).second, (std::vector<Byte>{0x4B, 0x32, 0x06}));
        port.Write(identify);
        // Takes the first 16 bytes and leaves the copy's first 3 waiting. The next request then
        // goes out while the other 13 are still held back.
        const auto first = gather(port, kIdentifyReplyLength);
        port.Write(identify);
        const auto [reads, bytes] = gather(port, 2 * kIdentifyReplyLength);
        // The copy's first 3 bytes came with the answer; its other 13 after the pause, then the
        // second answer whole.
        EXPECT_EQ(reads.front(), 3u);
        // All identification replies are the same, so the rest of the traffic must equal the first
        // reply twice over; a byte of the second answer slipped in among the late ones would break
        // the pattern.
        std::vector<Byte> twice = first.second;
        twice.insert(twice.end(), first.second.begin(), first.second.end());
        EXPECT_EQ(bytes, twice);
    }
    {
        // A read of one piece at a time waits for its first byte as long as the whole read would.
        SimulatedRadio radio;
        // The delay is far longer than the 100 ms quiet interval, so a port that gave up after a
        // quiet line would return 0 here.
        radio.AddFault({.fault = Fault::Delay, .frame = FrameKind::Identify, .delay = std::chrono::milliseconds(1500)});
        SimulatedRadioPort port(radio);
        port.pieceLimit = 1;
        port.Open("/dev/ttyUSB0");
        port.SetTimeouts(timeouts);
        port.Write(kProgramCommand);
        gather(port, 3);
        port.Write(identify);
        // The read asks for all 16 bytes and gets one because of the piece limit. The length asked
        // for is what decides how long the port waits.
        std::array<Byte, kIdentifyReplyLength> reply{};
        EXPECT_EQ(port.Read(reply), 1u);
        EXPECT_EQ(reply[0], kIdentifyReplyTag);
    }
}

TEST(SimulatedRadio, ReadsFaultRulesAndMemoryText) {
    std::string error;
    // Numbers may be hex or decimal, and blanks after the commas are accepted.
    const auto rule = ParseFaultRule("delay, frame=W, from=0x100, to=512, nth=3, p=0.25, delay_us=1500", &error);
    ASSERT_TRUE(rule) << error;
    EXPECT_EQ(rule->fault, Fault::Delay);
    EXPECT_EQ(rule->frame, FrameKind::Write);
    EXPECT_EQ(rule->firstAddress, 0x100u);
    EXPECT_EQ(rule->lastAddress, 512u);
    EXPECT_EQ(rule->occurrence, 3);
    EXPECT_DOUBLE_EQ(rule->probability, 0.25);
    EXPECT_EQ(rule->delay, microseconds(1500));
    // One mistake per text: nothing at all, an unknown fault, an unknown frame letter, a
    // probability above 1, a negative count, an unknown key, and a key without a value.
    for (const char* bad : {"", "explode", "drop,frame=Q", "drop,p=2", "drop,nth=-1", "drop,size=3", "drop,frame"}) {
        EXPECT_FALSE(ParseFaultRule(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }

    SimulatedRadio radio;
    // The second line starts at 0x100E with three bytes, so two fill the end of block 0x1000 and
    // the third is the first byte of block 0x1010. The checks also show that it leaves the bytes
    // of the first line in the same block as they were.
    ASSERT_TRUE(LoadMemoryText("# settings\n0x1000: 01 02 ff\n\n0x100E: AA BB CC # across a block\n", radio, &error)) << error;
    EXPECT_EQ(radio.ReadBlock(0x1000)[0], 0x01);
    EXPECT_EQ(radio.ReadBlock(0x1000)[2], 0xFF);
    EXPECT_EQ(radio.ReadBlock(0x1000)[15], 0xBB);
    EXPECT_EQ(radio.ReadBlock(0x1010)[0], 0xCC);
    struct Bad {
        const char* text;
        const char* error;
    };
    for (const Bad& bad : {Bad{"0x10 01\n", "line 1: expected \"ADDRESS: hex bytes\""},
                           Bad{"\n0x10: 01 123\n", "line 2: \"123\" is not a hex byte"},
                           Bad{"0x7FFFFFF: 01 02\n", "line 1: address beyond the radio's memory"}}) {
        EXPECT_FALSE(LoadMemoryText(bad.text, radio, &error));
        EXPECT_EQ(error, bad.error);
    }
}

// ---- On a pseudo-terminal --------------------------------------------------------------------

TEST(PtyRadio, EveryByteValueCrossesUnchangedAfterOpening) {
    PtyPair pty;
    // Starts from a line in cooked mode, where a terminal may translate line ends and act on
    // control characters. Opening the port has to switch that off, or some of the 256 values would
    // change or vanish.
    pty.MakeSlaveCooked();
    TtyPort port;
    std::vector<Byte> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<Byte>(i);
    for (int round = 0; round < 2; ++round) {  // and again after closing and opening
        ASSERT_NE(port.Open(pty.SlavePath()), 0);
        EXPECT_TRUE(pty.SlaveLine().raw);
        ASSERT_TRUE(port.SetTimeouts(CommTimeouts::Uniform(std::chrono::milliseconds(200), std::chrono::milliseconds(200))));
        EXPECT_EQ(port.Write(all), 256u);
        EXPECT_EQ(pty.ReadMaster(256, std::chrono::seconds(5)), all);
        ASSERT_TRUE(pty.WriteMaster(all));
        std::vector<Byte> got(256);
        std::size_t n = 0;
        // One read may return part of the data, so reads go on until all 256 bytes are in or a
        // time-out returns 0.
        while (n < got.size()) {
            const std::size_t r = port.Read(std::span<Byte>(got).subspan(n));
            if (r == 0) break;
            n += r;
        }
        EXPECT_EQ(got, all);
        port.Close();
    }
}

TEST(PtyRadio, OpenersSetTheLineOfTheDevice) {
    SimulatedRadio radio;
    PtyRadio served(radio);
    TtyPort port;
    LinkWorld w({}, &port);
    w.link.ToolComPort = served.DevicePath();
    w.link.UpdateOperation = 2;
    for (const char* baud : {"28800", "115200"}) {
        w.link.ToolBaudText = baud;
        ASSERT_TRUE(w.link.OpenUpdatePort()) << baud;
        // The line is looked at while the port is open, and the port is closed at the end of the
        // round so that the next speed is set by a new opening.
        const PtyPair::LineState line = served.Pty().SlaveLine();
        EXPECT_EQ(line.baud, std::stol(baud));
        EXPECT_EQ(line.dataBits, 8);
        EXPECT_FALSE(line.twoStopBits);
        EXPECT_FALSE(line.parity);
        EXPECT_TRUE(line.raw);
        EXPECT_FALSE(line.softwareFlowControl);
        w.link.CloseComm();
    }
}

TEST(PtyRadio, WholeSessionWithEchoAtWireSpeed) {
    RadioOptions options;
    options.echo = true;
    options.wireBaud = 921600;
    SimulatedRadio radio(options);
    for (const std::uint32_t address : BlockRange(0x8000, 16)) radio.SetBlock(address, PatternBlock(address));
    // One read reply lost on the line: the frame goes out again after the (scaled) time-out.
    radio.AddFault({.fault = Fault::Drop, .frame = FrameKind::Read, .occurrence = 5});
    PtyRadio served(radio);
    TtyPort port;
    LinkWorld w({}, &port, LinkTiming{std::chrono::microseconds(100)});
    w.link.ComPort = served.DevicePath();
    // Goes with the echo option of the radio: the link gets its own bytes back ahead of the
    // answers and has to take them off.
    w.link.NoEchoLink = false;
    BlockSession session(w.link);
    std::vector<BlockWrite> writes;
    for (const std::uint32_t address : BlockRange(0x9000, 8)) writes.push_back({address, PatternBlock(address, 3)});

    EXPECT_TRUE(session.Run(BlockRange(0x8000, 16), writes));
    // The radio is served alongside session.Run, so serving ends before its memory and transcript
    // are compared.
    served.Stop();
    for (const std::uint32_t address : BlockRange(0x8000, 16)) EXPECT_EQ(session.ReadData().at(address), radio.ReadBlock(address));
    for (const BlockWrite& write : writes) EXPECT_EQ(radio.ReadBlock(write.address), write.data);
    EXPECT_FALSE(radio.InProgrammingMode());
    // Counts the start command, the identification, 16 reads, the repeated read, 8 writes and the
    // end command, 28 in all. It is a lower bound, so further repeats on a slow machine do not
    // fail the test.
    EXPECT_GE(radio.Transcript().size(), 1 + 1 + 16 + 1 + 8 + 1u);
}

}  // namespace
}  // namespace k230r
