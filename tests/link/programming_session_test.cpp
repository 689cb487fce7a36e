/*
 * Runs whole programming sessions against a simulated radio and checks what crossed the line, what
 * the radio holds and what the user was told. SessionWorld joins the session, its data set, the
 * link, the radio and a scripted user interface. A write goes from the tables through the encoders
 * into an image and out as block frames; a read fills the image in passes 3, 2 and 1, decodes it
 * and only then replaces the tables. Answers, faults and radio contents must be set before Run,
 * and the transcript, image and messages are inspected after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>

#include "core/text/pub_fun.h"
#include "image/memory_map.h"
#include "link/program_frames.h"
#include "radiosim/pty.h"
#include "session_fixture.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FaultRule;
using radiosim::FrameKind;
using radiosim::RadioOptions;

// Operation numbers as Run and OpenSession take them. The state table further down adds 7 and 8,
// which work on pictures.
constexpr Integer kRead = 1;
constexpr Integer kWrite = 2;
constexpr Integer kEmbedded = 3;

std::vector<std::string> Strings(std::initializer_list<const char*> texts) { return {texts.begin(), texts.end()}; }

// A radio whose lists are all empty (bitmaps clear, use bytes 0xFF, no talk group, no contact
// database).
void EmptyListsRadio(radiosim::SimulatedRadio& radio) {
    // The talk group bitmap is left out because it works the other way round: a clear bit there
    // marks a group in use, so zeroing it would fill the list.
    for (const auto& [base, size] : {std::pair{mem::kChannelBitmap, 512u}, {mem::kZoneBitmap, 32u}, {mem::kRadioIdBitmap, 32u},
                                     {mem::kScanListBitmap, 32u}, {mem::kFmUsedBitmap, 16u}, {mem::kFiveToneIdBitmap, 16u},
                                     {mem::kTwoToneBitmap, 16u}, {mem::kTwoToneDecodeBitmap, 16u},
                                     {mem::kRxGroupBitmap, 32u}, {mem::kRoamingChannelBitmap, 32u},
                                     {mem::kRoamingZoneBitmap, 8u}}) {
        for (std::uint32_t i = 0; i < size; ++i) PokeRadio(radio, base + i, {0});
    }
}

// Keeps the transcript's order and its repeats; the pass order check and the counts of repeated
// reads depend on both.
std::vector<std::uint32_t> ReadAddresses(const radiosim::SimulatedRadio& radio) {
    std::vector<std::uint32_t> addresses;
    for (const auto& entry : radio.Transcript()) {
        if (entry.kind == FrameKind::Read) addresses.push_back(entry.address);
    }
    return addresses;
}

// A set hides a block that was sent twice, so a test that wants each block sent once must compare
// the number of Write frames as well.
std::set<std::uint32_t> WrittenAddresses(const radiosim::SimulatedRadio& radio) {
    std::set<std::uint32_t> addresses;
    for (const auto& entry : radio.Transcript()) {
        if (entry.kind == FrameKind::Write) addresses.insert(entry.address);
    }
    return addresses;
}

// TransferPassMap counts in blocks of 16 bytes, while the transcript holds byte addresses: block
// 0x2FA002 becomes 0x2FA0020.
std::set<std::uint32_t> MarkedAddresses(const RadioImage& image) {
    std::set<std::uint32_t> addresses;
    for (const std::uint32_t block : image.TransferPassMap.Blocks()) addresses.insert(block * 16);
    return addresses;
}

Block16 ImageBlock(const RadioImage& image, std::uint32_t address) {
    Block16 block{};
    image.Image.Read(address, block);
    return block;
}

// Every planned block was read once, pass by pass (3, 2, 1) in rising order; the image holds the
// radio's bytes there and 0 everywhere else.
void ExpectReadAsPlanned(const SessionWorld& w) {
    const auto reads = ReadAddresses(w.lw.radio);
    const auto& plan = w.session.Plan();
    // The order check below rules out a second read of a block within its pass; the equal count
    // then shows that no planned block was left out.
    EXPECT_EQ(reads.size(), plan.CountBlocks(3) + plan.CountBlocks(2) + plan.CountBlocks(1));
    for (std::size_t i = 1; i < reads.size(); ++i) {
        const Integer before = plan.PassOf(reads[i - 1] / 16);
        const Integer now = plan.PassOf(reads[i] / 16);
        // The pass number may only fall or stay. Within one pass the address must rise strictly,
        // so an equal address fails too.
        EXPECT_TRUE(now < before || (now == before && reads[i] > reads[i - 1]))
            << std::hex << reads[i - 1] << " then " << reads[i];
    }
    const std::set<std::uint32_t> read(reads.begin(), reads.end());
    // Differences are counted and checked once, so a wrong image gives a single failure with a
    // number instead of one for each block.
    std::size_t differing = 0;
    for (const std::uint32_t a : read) differing += ImageBlock(*w.image, a) != w.lw.radio.ReadBlock(a) ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "blocks whose image differs from the radio";
    std::size_t dirty = 0;
    // Goes through the pages the image has in use, looking for bytes that no frame brought, such
    // as leftovers of an earlier transfer.
    for (const std::uint32_t page : w.image->Image.UsedPages()) {
        for (std::uint32_t a = page * CommImage::kPageSize; a < (page + 1) * CommImage::kPageSize; a += 16) {
            if (!read.contains(a) && ImageBlock(*w.image, a) != Block16{}) ++dirty;
        }
    }
    EXPECT_EQ(dirty, 0u) << "blocks never read that are not 0";
}

// ---- Reading ------------------------------------------------------------------------------------

TEST(ProgrammingSession, ReadBringsTheWholeRadioIntoTheDataSet) {
    SessionWorld w;
    // Spare data sets are reached by index, so asking for the same index again reuses the same
    // storage. A test that needs two at once takes 0 and 1.
    DataSet& source = SpareDataSet(0);
    source = w.cfg->work;
    AddRichData(source, 300);
    const auto encoded = w.LoadRadioWith(source);
    // A second talk group whose order entry names slot 5, and a few hundred bytes of contact
    // database that its header does not count; in the radio and in the image it was made from.
    // The read fetches slot 5; the talk group decoder reads position 1 from slot 1.
    const auto poke = [&](std::uint32_t address, std::initializer_list<Byte> bytes) {
        // Both sides get the same bytes: the radio is what the session reads, and the encoded
        // image is what the expected tables are decoded from. Changing only one would make the
        // comparison below fail.
        PokeRadio(w.lw.radio, address, bytes);
        encoded->Image.Write(address, std::vector<Byte>(bytes));
    };
    // 0xFC has bits 0 and 1 clear, which puts the first two talk groups in use.
    poke(mem::kTalkGroupBitmap, {0xFC});
    // Order entries are four bytes, low byte first, so offset 4 is position 1 and the entry reads
    // 5.
    poke(mem::kTalkGroupOrder + 4, {5, 0, 0, 0});
    poke(mem::kContactEnd, {0x2C, 0x01, 0x50, 0x04});  // 0x450012C
    // What the codecs make of the radio, decoded straight from it.
    DataSet& expected = SpareDataSet(1);
    // Decoding starts from the same tables the session starts from, so fields the decoders leave
    // alone are equal on both sides.
    expected = w.cfg->work;
    // The selection must be the one given to the link below; otherwise the expected tables and the
    // read would cover different parts of the radio.
    w.conversion.Decode(*encoded, {1, 1}, expected);
    ASSERT_EQ(expected.TalkGroupList[1].Valid, 1);
    w.cfg->CurFileName = "mine.rdt";
    w.cfg->IsUntitled = 0;
    w.lw.link.CommObjectSelection = {1, 1};

    ASSERT_TRUE(w.session.Run(kRead)) << ::testing::PrintToString(w.Texts());
    EXPECT_EQ(w.Texts(), Strings({"text 2004"}));
    ExpectReadAsPlanned(w);
    EXPECT_TRUE(w.cfg->work == expected) << "the tables differ from the radio's";
    EXPECT_TRUE(w.cfg->file == w.cfg->work) << "the file side is the new baseline";
    EXPECT_EQ(w.cfg->CurFileName, "new.rdt");
    // A read turns the named file into an untitled one, so the old name and flag set above must
    // both be gone.
    EXPECT_EQ(w.cfg->IsUntitled, -1);
    EXPECT_EQ(w.ui.refreshes, 1);
    EXPECT_EQ(w.ui.events, Strings({"close progress", "hide picture progress"}));
    // Step, operation and port must be back at rest, since the next Run starts from this state.
    EXPECT_EQ(w.lw.link.CommStep, 0);
    EXPECT_EQ(w.lw.link.CommOperation, 0);
    EXPECT_FALSE(w.lw.simulatedPort.IsOpen());
    const auto reads = ReadAddresses(w.lw.radio);
    EXPECT_EQ(std::count(reads.begin(), reads.end(), 0x26801F0u), 1) << "talk group 5's record";
    // The end address 0x450012C lies in the block at 0x4500120, so a plan that rounds down too far
    // would miss these last bytes.
    EXPECT_EQ(std::count(reads.begin(), reads.end(), 0x4500120u), 1) << "the database's last block";
}

TEST(ProgrammingSession, ReadOfTheContactDatabaseAloneSkipsPassTwo) {
    SessionWorld w;
    // Low byte first this is 0x0450002F, so the database takes the blocks at offsets 0x00, 0x10
    // and 0x20.
    PokeRadio(w.lw.radio, mem::kContactEnd, {0x2F, 0x00, 0x50, 0x04});  // 48 bytes: 3 blocks
    w.lw.link.CommObjectSelection = {1, 0};
    ASSERT_TRUE(w.session.Run(kRead));
    // The password block comes first even when only the contacts are selected. The header must
    // come before the database blocks, because how many of them to read depends on it.
    EXPECT_EQ(ReadAddresses(w.lw.radio),
              (std::vector<std::uint32_t>{mem::kPasswordBlock, mem::kContactHeader, 0x4500000, 0x4500010, 0x4500020}));
    EXPECT_EQ(w.session.Plan().CountBlocks(2), 0u);
    ExpectReadAsPlanned(w);
}

TEST(ProgrammingSession, ARadioWithEmptyListsEndsAfterPassTwo) {
    SessionWorld w;
    EmptyListsRadio(w.lw.radio);
    w.session.Run(kRead);
    const auto& transcript = w.lw.radio.Transcript();
    ASSERT_GE(transcript.size(), 2u);
    EXPECT_EQ(transcript.back().kind, FrameKind::End);
    // The entry before END is the last block read. That it belongs to pass 2 shows the session
    // went straight to END and sent nothing for the empty pass 1.
    EXPECT_EQ(w.session.Plan().PassOf(transcript[transcript.size() - 2].address / 16), 2);
    EXPECT_EQ(w.session.Plan().CountBlocks(1), 0u);
}

TEST(ProgrammingSession, ProgressCountsEachPassFromZeroToAHundred) {
    SessionWorld w;
    EmptyListsRadio(w.lw.radio);
    // One set bit is enough to give pass 1 exactly one block, the smallest pass that still shows
    // progress.
    PokeRadio(w.lw.radio, mem::kFmUsedBitmap, {0x01});  // pass 1: FM channel 1, one block
    w.session.Run(kRead);
    // Passes: the 0 after "PROGRAM", pass 2, pass 1.
    std::vector<std::vector<Long>> passes;
    // Progress arrives as one flat list. A 0 marks the start of a pass, so each 0 opens a new
    // group and the values up to the next 0 belong to it.
    for (const auto& shown : w.ui.progress) {
        if (shown.percent == 0) passes.emplace_back();
        // A first value other than 0 would leave no group to add to, so the test stops here before
        // back() is called on an empty vector.
        ASSERT_FALSE(passes.empty());
        passes.back().push_back(shown.percent);
    }
    ASSERT_EQ(passes.size(), 3u);
    // Starts at 1 because group 0 is the lone display after PROGRAM, which belongs to no pass and
    // need not reach 100.
    for (std::size_t p = 1; p < passes.size(); ++p) {
        EXPECT_TRUE(std::is_sorted(passes[p].begin(), passes[p].end())) << "pass " << p;
        EXPECT_EQ(passes[p].back(), 100) << "pass " << p;
    }
    EXPECT_GT(passes[1].size(), 20u);
    // With one block the percentage jumps from 0 to 100 with nothing between.
    EXPECT_EQ(passes[2], (std::vector<Long>{0, 100}));
    // The 100 of the one-block pass is shown before its frame goes out.
    const auto& last = w.ui.progress.back();
    // framesBefore is the number of frames on the line when the value was shown, so used as an
    // index it gives the frame that came next. If the display came after the frame, at() would
    // give END or throw.
    const auto& frame = w.lw.radio.Transcript().at(last.framesBefore);
    EXPECT_EQ(frame.kind, FrameKind::Read);
    EXPECT_EQ(frame.address, mem::kFmSlots);
}

TEST(ProgrammingSession, RetryReplansFromPassThreeAndReadsTheSame) {
    SessionWorld w;
    DataSet& source = SpareDataSet(0);
    source = w.cfg->work;
    AddRichData(source, 40);
    w.LoadRadioWith(source);
    const std::uint32_t late = mem::ChannelSlot(30);  // in pass 1
    // Three rules drop the first, second and third read of the same block. That uses up the
    // attempts of one session, so the user is asked (text 2003), and the fourth read, in the
    // repeated session, gets through.
    for (int nth = 1; nth <= 3; ++nth) {
        FaultRule rule;
        rule.fault = Fault::Drop;
        rule.frame = FrameKind::Read;
        rule.firstAddress = rule.lastAddress = late;
        rule.occurrence = nth;
        w.lw.radio.AddFault(rule);
    }
    ASSERT_TRUE(w.session.Run(kRead));
    EXPECT_EQ(w.Texts(), Strings({"text 2003", "text 2004"}));
    // The retry starts over with PROGRAM instead of going on at the block that failed.
    EXPECT_EQ(w.FramesOf(FrameKind::Program), 2u);
    const auto reads = ReadAddresses(w.lw.radio);
    // Two reads of the password block show that the second session began again at pass 3.
    EXPECT_EQ(std::count(reads.begin(), reads.end(), mem::kPasswordBlock), 2);
    DataSet& afterRetry = SpareDataSet(1);
    // This copy is what the interrupted read produced. The read after ClearFaults gives the
    // reference, so any block lost or mixed up by the retry would show as a difference.
    afterRetry = w.cfg->work;

    w.lw.radio.ClearFaults();
    w.lw.notifier.clear();
    ASSERT_TRUE(w.session.Run(kRead));
    EXPECT_TRUE(w.cfg->work == afterRetry);
}

// Whatever stops a read, the data set, its file side, band, model and file name stay as they
// were, the user is told, the progress window closes and no session state is left.
TEST(ProgrammingSession, AReadThatFailsChangesNothing) {
    // Passes each call on to the real port and throws at one chosen write, which stands for a line
    // that breaks in the middle of a transfer.
    class FailingWritePort final : public SerialPort {
    public:
        SerialPort* inner = nullptr;
        // 0 means no failure: writes is raised before the comparison, so the first write already
        // compares 1.
        int failAt = 0;
        int writes = 0;
        Long Open(const std::string& device) override { return inner->Open(device); }
        void Close() override { inner->Close(); }
        bool IsOpen() const override { return inner->IsOpen(); }
        bool SetLine(const LineSettings& settings) override { return inner->SetLine(settings); }
        bool SetTimeouts(const CommTimeouts& timeouts) override { return inner->SetTimeouts(timeouts); }
        std::size_t Read(std::span<Byte> into) override { return inner->Read(into); }
        std::size_t Write(std::span<const Byte> bytes) override {
            // The throw comes before the inner write, so the radio never sees the frame that
            // failed.
            if (++writes == failAt) throw std::runtime_error("cable pulled");
            return inner->Write(bytes);
        }
        void Purge(bool receive, bool transmit) override { inner->Purge(receive, transmit); }
    };
    struct Case {
        const char* name;
        // Either function may be null, meaning defaults or no set-up. The loop tests for that,
        // because calling an empty std::function throws.
        std::function<void(RadioOptions&)> options;
        std::function<void(SessionWorld&, FailingWritePort&)> setUp;
        std::vector<std::string> texts;  // "*" stands for a diagnostic of the decoders
    };
    // The rows stop the read at different stages, from identification through the transfer to
    // decoding. Each expects its own reason first, where there is one, and ends with text 2006,
    // the message for a failed read.
    const Case cases[] = {
        {"another model", [](RadioOptions& o) { o.model = "K999"; }, nullptr, {"text 99107", "text 2006"}},
        {"another version", [](RadioOptions& o) { o.version = "V102"; }, nullptr, {"text 99110", "text 2006"}},
        {"password not given", [](RadioOptions& o) { o.password = "1234"; }, nullptr, {"text 2006"}},
        {"Cancel after the radio went silent", nullptr,
         [](SessionWorld& w, FailingWritePort&) {
             // No occurrence is given here, unlike in the retry test, so the block stays
             // unanswered until the user is asked. The queued Cancel then ends the session.
             FaultRule rule;
             rule.fault = Fault::Drop;
             rule.frame = FrameKind::Read;
             rule.firstAddress = rule.lastAddress = mem::ChannelSlot(3);
             w.lw.radio.AddFault(rule);
             w.lw.notifier.queueAnswer(MsgAnswer::Cancel);
         },
         {"text 2003", "text 2006"}},
        {"a decoder fails", nullptr,
         [](SessionWorld& w, FailingWritePort&) { PokeRadio(w.lw.radio, mem::kBookOrder + 1, {200}); }, {"*", "text 2006"}},
        {"a band the program does not know", [](RadioOptions& o) { o.bandCode = 31; }, nullptr, {"GetModel_Error", "text 2006"}},
        {"a send fails", nullptr, [](SessionWorld&, FailingWritePort& port) { port.failAt = 40; }, {"text 2002", "text 2006"}},
        {"a window fails during a step", nullptr, [](SessionWorld& w, FailingWritePort&) { w.ui.failProgressAt = 3; }, {"text 2006"}},
        {"the conversion breaks", nullptr, [](SessionWorld& w, FailingWritePort&) { w.conversion.throwOnDecode = true; }, {"text 2006"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioOptions options;
        if (c.options) c.options(options);
        // Declared before the world, which keeps its address, so that the port is destroyed after
        // everything that may still use it.
        FailingWritePort port;
        SessionWorld w(options, &port);
        // The simulated port is part of the world, so it can only be linked in once the world
        // exists. Nothing may use the port before this line, as inner is still null.
        port.inner = &w.lw.simulatedPort;
        DataSet& radioData = SpareDataSet(0);
        radioData = w.cfg->work;
        AddRichData(radioData, 30);
        w.LoadRadioWith(radioData);
        // The radio holds 30 channels and the data set 10, so even a partly adopted read would
        // make the tables differ from the copy taken below.
        AddRichData(w.cfg->work, 10);
        w.cfg->CurFileName = "mine.rdt";
        w.cfg->IsUntitled = 0;
        w.cfg->ModelName = "K230R";
        if (c.setUp) c.setUp(w, port);
        // Index 0 is used again: the radio has been loaded from it by now, and radioData is not
        // read after this point.
        DataSet& work = SpareDataSet(0);
        work = w.cfg->work;
        DataSet& file = SpareDataSet(1);
        file = w.cfg->file;
        const auto rxLow = w.cfg->RxFreqLow;
        const auto txHigh = w.cfg->TxFreqHigh;

        EXPECT_FALSE(w.session.Run(kRead));
        const auto texts = w.Texts();
        // An assertion, because the loop below indexes both lists with one counter.
        ASSERT_EQ(texts.size(), c.texts.size()) << ::testing::PrintToString(texts);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (c.texts[i] != "*") EXPECT_EQ(texts[i], c.texts[i]);
        }
        EXPECT_TRUE(w.cfg->work == work);
        EXPECT_TRUE(w.cfg->file == file);
        // Matters most for the row with band code 31, where the radio reports a band that must not
        // reach the data set.
        EXPECT_EQ(w.cfg->BandCode, 0);
        EXPECT_EQ(w.cfg->BandText, GetBandText(0));
        EXPECT_EQ(w.cfg->RxFreqLow, rxLow);
        EXPECT_EQ(w.cfg->TxFreqHigh, txHigh);
        EXPECT_EQ(w.cfg->ModelName, "K230R");
        EXPECT_EQ(w.cfg->CurFileName, "mine.rdt");
        EXPECT_EQ(w.cfg->IsUntitled, 0);
        EXPECT_EQ(w.ui.refreshes, 0);
        // Only the presence of this event is checked, since other events may come with it
        // depending on where the read stopped.
        EXPECT_NE(std::find(w.ui.events.begin(), w.ui.events.end(), "close progress"), w.ui.events.end());
        EXPECT_EQ(w.lw.link.CommStep, 0);
        EXPECT_EQ(w.lw.link.CommOperation, 0);
        EXPECT_EQ(w.lw.link.CommHandle, 0);
    }
}

// ---- Identification and password ---------------------------------------------------------------

TEST(ProgrammingSession, OnlyAK230RWithItsVersionIsServedAndAWriteNeedsItsBand) {
    // modelSeen and versionSeen are what the session makes of the raw bytes. They are checked for
    // refused radios too, because the texts are kept for display even then.
    struct Case {
        const char* name;
        Integer operation;
        std::string model;
        std::string version;
        Byte band;
        std::vector<std::string> texts;
        std::string modelSeen;
        std::string versionSeen;
    };
    // The two fields treat 0xFF differently: "V", 0xFF, "10" becomes V10 because the byte is
    // skipped, while "K2", 0xFF, "30R" stops at K2. The literals are split because a hex escape
    // would otherwise swallow the digits after it, and the explicit length 7 keeps the 0x00 and
    // the X inside the string.
    const Case cases[] = {
        {"model padded with 0xFF", kEmbedded, "K230R", "V101", 0, {}, "K230R", "V101"},
        {"0x00 ends the model", kEmbedded, std::string("K230R\0X", 7), "V101", 0, {}, "K230R", "V101"},
        {"0xFF in the version is skipped", kEmbedded, "K230R", "V\xFF" "10", 0, {"text 99110", "text 2008"}, "K230R", "V10"},
        {"0xFF in the model ends it", kEmbedded, "K2\xFF" "30R", "V101", 0, {"text 99107", "text 2008"}, "K2", "V101"},
        {"a write to another band", kWrite, "K230R", "V101", 32, {"text 99111", "text 2007"}, "K230R", "V101"},
        {"a write to another model and band", kWrite, "K999", "V101", 32, {"text 99107", "text 99111", "text 2007"}, "K999", "V101"},
        {"a read of another band", kRead, "K230R", "V101", 32, {"text 2004"}, "K230R", "V101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioOptions options;
        options.model = c.model;
        options.version = c.version;
        options.bandCode = c.band;
        SessionWorld w(options);
        w.lw.link.CommObjectSelection = {0, 0};
        // In these rows success shows either as no message at all (embedded information) or as
        // text 2004 (a read); any other last message is a refusal.
        EXPECT_EQ(w.session.Run(c.operation), c.texts.empty() || c.texts.back() == "text 2004");
        EXPECT_EQ(w.Texts(), c.texts);
        EXPECT_EQ(w.session.Radio.RadioModelText, c.modelSeen);
        EXPECT_EQ(w.session.Radio.RadioVersionText, c.versionSeen);
        EXPECT_EQ(w.session.Radio.RadioBandCode, c.band);
        // Only an accepted radio that was read names the data set's model and band.
        EXPECT_EQ(w.cfg->ModelName, "K230R");
        // A write compares the band and an embedded read only shows it, so the data set's code
        // stays 0 for both. A read takes the radio's code, here 32.
        EXPECT_EQ(w.cfg->BandCode, c.operation == kRead ? c.band : 0);
        if (!c.texts.empty() && c.texts.back() != "text 2004") {
            EXPECT_EQ(w.FramesOf(FrameKind::End), 0u) << "a refused radio gets no END";
        }
    }
}

TEST(ProgrammingSession, APasswordInTheRadioMustBeTypedExactly) {
    struct Case {
        const char* name;
        std::string password;                         // as the radio stores it
        std::vector<std::optional<std::u16string>> typed;  // answers of the dialog
        bool asked;
        bool passes;
    };
    // The stored password ends at its first 0x00, so "ab", 0x00, "c" is matched by "ab" and by
    // nothing longer. Without the length 4 the string literal itself would end there, and the rows
    // would not test this.
    const Case cases[] = {
        {"no password", "", {}, false, true},
        {"the characters before a 0x00", std::string("ab\0c", 4), {u"ab"}, true, true},
        {"a character after the 0x00", std::string("ab\0c", 4), {u"abc"}, true, false},
        {"upper case for lower case", std::string("ab\0c", 4), {u"AB"}, true, false},
        {"Cancel", "ab", {std::nullopt}, true, false},
    };
    for (const Case& c : cases) {
        // The password step is common to all three operations; only the closing message differs.
        for (const Integer operation : {kRead, kWrite, kEmbedded}) {
            SCOPED_TRACE(std::string(c.name) + ", operation " + std::to_string(operation));
            RadioOptions options;
            options.password = c.password;
            SessionWorld w(options);
            w.lw.link.CommObjectSelection = {0, 0};
            w.ui.passwordAnswers.assign(c.typed.begin(), c.typed.end());
            EXPECT_EQ(w.session.Run(operation), c.passes);
            // Each opening of the dialog records one prefill, so the size tells how often the user
            // was asked. A wrong answer must end the session and not ask again.
            EXPECT_EQ(w.ui.passwordPrefills.size(), c.asked ? 1u : 0u);
            if (!c.passes) {
                const char* failure = operation == kRead ? "text 2006" : operation == kWrite ? "text 2007" : "text 2008";
                EXPECT_EQ(w.Texts(), Strings({failure}));
                EXPECT_EQ(w.FramesOf(FrameKind::End), 0u);
                // For a write this is the point of the check: nothing may be changed in a radio
                // whose password was not given.
                EXPECT_EQ(w.FramesOf(FrameKind::Write), 0u);
            }
        }
    }
}

TEST(ProgrammingSession, APasswordTypedOnceServesTheRestOfTheRun) {
    RadioOptions options;
    options.password = "ab";
    SessionWorld w(options);
    w.lw.link.CommObjectSelection = {0, 0};
    // Two answers for three runs. The wrong one ends the first run, the right one serves the
    // second, and the third must manage without asking.
    w.ui.passwordAnswers = {std::u16string(u"xy"), std::u16string(u"ab")};
    EXPECT_FALSE(w.session.Run(kRead));
    EXPECT_TRUE(w.session.Run(kEmbedded));  // reads the password block twice, asks once
    EXPECT_TRUE(w.session.Run(kRead));
    // The second dialog opens with "xy", so a refused entry is kept as well and offered for
    // correction. A third entry here would mean that the accepted password had been forgotten.
    EXPECT_EQ(w.ui.passwordPrefills, (std::vector<std::u16string>{u"", u"xy"}));
    EXPECT_EQ(w.session.EnteredPassword, u"ab");
}

// ---- Writing ----------------------------------------------------------------------------------

TEST(ProgrammingSession, WriteSendsExactlyTheBlocksTheEncodersWrote) {
    SessionWorld w;
    AddRichData(w.cfg->work, 200);
    ASSERT_TRUE(w.session.Run(kWrite)) << ::testing::PrintToString(w.Texts());
    EXPECT_EQ(w.Texts(), Strings({"text 2005"}));
    const auto marked = MarkedAddresses(*w.image);
    EXPECT_EQ(WrittenAddresses(w.lw.radio), marked);
    // The sets above are equal even if a block went out twice; this count is not.
    EXPECT_EQ(w.FramesOf(FrameKind::Write), marked.size()) << "each block once";
    std::size_t differing = 0;
    for (const std::uint32_t a : marked) differing += w.lw.radio.ReadBlock(a) != ImageBlock(*w.image, a) ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    // Every block an encoder put data into is among them.
    std::size_t unmarked = 0;
    for (const std::uint32_t page : w.image->Image.UsedPages()) {
        for (std::uint32_t a = page * CommImage::kPageSize; a < (page + 1) * CommImage::kPageSize; a += 16) {
            // The password block is the one exception: the image may hold data there without its
            // being marked for sending.
            if (a != mem::kPasswordBlock && !marked.contains(a) && ImageBlock(*w.image, a) != Block16{}) ++unmarked;
        }
    }
    EXPECT_EQ(unmarked, 0u);
    // Channels count from 0, so 199 is the last of the 200 and shows that the marks reach the end
    // of the list.
    EXPECT_TRUE(marked.contains(mem::ChannelSlot(199)));

    // A smaller data set next: only its own blocks go out.
    for (int i = 50; i < 200; ++i) w.cfg->work.ChannelList[static_cast<std::size_t>(i)].Valid = 0;
    // Clears the first write's frames, which would otherwise be counted as sent by the second.
    w.lw.radio.ClearRecords();
    w.lw.notifier.clear();
    ASSERT_TRUE(w.session.Run(kWrite));
    EXPECT_EQ(WrittenAddresses(w.lw.radio), MarkedAddresses(*w.image));
    // The first write marked this slot. If its marks or its image lived on, the second write would
    // send a channel that is no longer valid.
    EXPECT_FALSE(WrittenAddresses(w.lw.radio).contains(mem::ChannelSlot(199)));
    EXPECT_EQ(w.conversion.encodes, 2);
}

TEST(ProgrammingSession, ContactsWrittenAndReadBackAreTheSame) {
    SessionWorld w;
    DataSet& d = w.cfg->work;
    AddRichData(d, 50);
    // Talk groups with gaps, which the write closes, and a database large enough to show its
    // packing and sorting in the progress window.
    for (int i = 2; i < 40; i += 2) {
        // Only even positions are filled here, so there is a gap before each of these groups that
        // the write has to close.
        ContactData& c = d.TalkGroupList[static_cast<std::size_t>(i)];
        c.Valid = 1;
        c.Call_Type = 1;
        c.Code = 1000 + i;
        SetFixedText(c.Name, "Group " + std::to_string(i));
    }
    // Refers to the group at position 10, which moves when the gaps close, so the reference has to
    // be moved with it.
    d.ChannelList[0].Call_ID_Index = 10;
    for (int i = 0; i < 3100; ++i) {
        // i / 1000 skips a place after each thousand: 999 stays at 999 but 1000 goes to 1001, and
        // the last entry, 3099, lands at 3102.
        ContactData& c = d.DigitalContactList[static_cast<std::size_t>(i + i / 1000)];
        c.Valid = 1;
        // The codes fall as the position rises, so the list is in exactly the wrong order for a
        // rising sort and the sorting has real work to do.
        c.Code = 3100000 - i;
        c.MyFriend = static_cast<Byte>(i % 2);
        SetFixedText(c.Name, "N" + std::to_string(i));
    }
    w.lw.link.CommObjectSelection = {1, 1};
    ASSERT_TRUE(w.session.Run(kWrite)) << ::testing::PrintToString(w.Texts());
    EXPECT_EQ(w.ui.events, Strings({"read data", "read data done", "order data", "order data done", "close progress",
                                    "hide picture progress"}));
    // Five groups come before it once the gaps are closed, so the group from position 10 ends up
    // at 5.
    EXPECT_EQ(FixedTextUtf8(d.TalkGroupList[5].Name), "Group 10");
    EXPECT_EQ(d.ChannelList[0].Call_ID_Index, 5) << "the channel follows its talk group";
    // The entry from position 3102 is now at 3099 and still has the lowest code. The data set is
    // packed but keeps its order; the sorting does not reach it.
    EXPECT_EQ(d.DigitalContactList[3099].Code, 3100000 - 3099);

    // Taken after the write, because the write itself packs the lists; a copy from before it would
    // never match what is read back.
    DataSet& written = SpareDataSet(0);
    written = d;
    // Spoils one group and one contact on purpose, so the comparison below can only succeed if the
    // read really replaced them.
    SetFixedText(d.TalkGroupList[5].Name, "Changed");
    d.DigitalContactList[3099].Code = 1;
    w.lw.radio.ClearRecords();
    ASSERT_TRUE(w.session.Run(kRead)) << ::testing::PrintToString(w.Texts());
    EXPECT_TRUE(w.cfg->work.TalkGroupList == written.TalkGroupList);
    EXPECT_TRUE(w.cfg->work.DigitalContactList == written.DigitalContactList);
    EXPECT_EQ(w.cfg->work.ChannelList[0].Call_ID_Index, 5);
}

// Names the radio cannot hold as they are (its code page here is GBK: a Cyrillic letter takes two
// bytes, "«" and "µ" are not in it) are named after the write with what the radio gives back, and
// a read gives back exactly that; names it holds whole are not named.
TEST(ProgrammingSession, AWriteNamesEveryTextTheRadioGetsOtherwise) {
    SessionWorld w;
    DataSet& d = w.cfg->work;
    AddRichData(d, 4);
    SetFixedText(d.ChannelList[0].Name, std::u16string_view(u"Ретранслятор"));
    SetFixedText(d.ChannelList[1].Name, std::u16string_view(u"«Юг» 5 µV"));
    SetFixedText(d.ChannelList[2].Name, std::u16string_view(u"北京交警 λ/2"));  // both whole in GBK
    SetFixedText(d.ChannelList[3].Name, std::u16string_view(u"值班台 Ω"));
    ContactData& group = d.TalkGroupList[0];
    group.Valid = 1;
    group.Call_Type = 1;
    group.Code = 2620;
    SetFixedText(group.Name, std::u16string_view(u"Одеса Порт"));
    SetFixedText(group.City, std::u16string_view(u"Миколаїв"));  // "ї" is not in GBK
    ContactData& contact = d.DigitalContactList[0];
    contact.Valid = 1;
    contact.Code = 2620001;
    SetFixedText(contact.Name, std::u16string_view(u"Ivan"));
    SetFixedText(contact.Remarks, std::u16string_view(u"Дежурный по станции"));
    w.lw.link.CommObjectSelection = {1, 1};
    ASSERT_TRUE(w.session.Run(kWrite)) << ::testing::PrintToString(w.Texts());
    ASSERT_EQ(w.Texts().size(), 1u);
    const std::string told = w.Texts()[0];
    // rfind with position 0 looks only at the start of the text, so this checks that the message
    // begins with the success text and goes on with the heading of the list.
    EXPECT_EQ(told.rfind("text 2005\r\n\r\ntext 99165\r\n", 0), 0u) << told;

    DataSet& written = SpareDataSet(0);
    // d and the session's tables are the same object, which the read below overwrites, so the
    // written texts need a copy of their own.
    written = d;
    w.lw.radio.ClearRecords();
    w.lw.notifier.clear();
    ASSERT_TRUE(w.session.Run(kRead)) << ::testing::PrintToString(w.Texts());
    const DataSet& read = w.cfg->work;
    // Pairs what was written with what came back. The list mixes changed and unchanged texts, so a
    // message that named all of them would fail just as one that named none.
    const std::pair<std::u16string, std::u16string> texts[] = {
        {TrimFixedString(written.ChannelList[0].Name), TrimFixedString(read.ChannelList[0].Name)},
        {TrimFixedString(written.ChannelList[1].Name), TrimFixedString(read.ChannelList[1].Name)},
        {TrimFixedString(written.ChannelList[2].Name), TrimFixedString(read.ChannelList[2].Name)},
        {TrimFixedString(written.ChannelList[3].Name), TrimFixedString(read.ChannelList[3].Name)},
        {TrimFixedString(written.ChannelList[4].Name), TrimFixedString(read.ChannelList[4].Name)},
        {TrimFixedString(written.TalkGroupList[0].Name), TrimFixedString(read.TalkGroupList[0].Name)},
        {TrimFixedString(written.TalkGroupList[0].City), TrimFixedString(read.TalkGroupList[0].City)},
        {TrimFixedString(written.DigitalContactList[0].Name), TrimFixedString(read.DigitalContactList[0].Name)},
        {TrimFixedString(written.DigitalContactList[0].Remarks), TrimFixedString(read.DigitalContactList[0].Remarks)},
    };
    int changed = 0;
    for (const auto& [text, back] : texts) {
        SCOPED_TRACE(Utf16ToUtf8(text));
        // The three escaped bytes are the UTF-8 form of the arrow between the two texts.
        const std::string line = "\"" + Utf16ToUtf8(text) + "\" \xE2\x86\x92 \"" + Utf16ToUtf8(back) + "\"";
        if (back == text) {
            // The quotes are part of the search, so a short name is not found by chance inside a
            // longer one.
            EXPECT_EQ(told.find("\"" + Utf16ToUtf8(text) + "\""), std::string::npos);
        } else {
            ++changed;
            EXPECT_NE(told.find(line), std::string::npos) << told;
        }
    }
    EXPECT_EQ(changed, 5);
    // Eight Cyrillic letters at two bytes each fill 16 bytes, so the other four of the twelve
    // letters are cut off.
    EXPECT_EQ(TrimFixedString(read.ChannelList[0].Name), u"Ретрансл");
}

// Each text the radio gets otherwise is named by the list and item it was written for, once, with
// how many more items hold it; the message names the first twenty and counts the others, and its
// details hold every one of them.
TEST(ProgrammingSession, AWriteNamesEachChangedTextsListAndItemAndHoldsTheWholeList) {
    SessionWorld w;
    DataSet& d = w.cfg->work;
    constexpr int kChannels = 31;
    AddRichData(d, kChannels);
    const auto name = [](int n) { return u"Ретранслятор " + Utf8ToUtf16(std::to_string(n)); };
    for (int i = 0; i < kChannels - 1; ++i) SetFixedText(d.ChannelList[static_cast<std::size_t>(i)].Name, std::u16string_view(name(i + 1)));
    // The 31st channel repeats the name of the second, so it gets no line of its own but adds "and
    // 1 more" to that of channel 2.
    SetFixedText(d.ChannelList[kChannels - 1].Name, std::u16string_view(name(2)));  // as channel 2
    ContactData& group = d.TalkGroupList[0];
    group.Valid = 1;
    group.Call_Type = 1;
    group.Code = 2620;
    // Plain Latin letters come back unchanged, so this group must not appear in the list.
    SetFixedText(group.Name, "Group");
    ContactData& contact = d.DigitalContactList[0];
    contact.Valid = 1;
    contact.Code = 2620001;
    SetFixedText(contact.Name, std::u16string_view(u"Миколаїв"));  // "ї" is not in GBK
    w.lw.link.CommObjectSelection = {1, 1};
    ASSERT_TRUE(w.session.Run(kWrite)) << ::testing::PrintToString(w.Texts());
    ASSERT_EQ(w.lw.notifier.shown().size(), 1u);
    const ShownMessage& told = w.lw.notifier.shown()[0];
    // The write succeeded, yet the icon is a warning because some texts were changed on the way.
    EXPECT_EQ(told.icon, MsgIcon::Warning);

    std::vector<std::string> lines;
    const auto line = [&](const std::string& place, const std::u16string& text, const std::u16string& back) {
        return place + ": \"" + Utf16ToUtf8(text) + "\" \xE2\x86\x92 \"" + Utf16ToUtf8(back) + "\"";
    };
    // All thirty names are cut to the same eight letters, but each still has its own line: lines
    // are merged by the text written and not by the text that comes back.
    for (int i = 0; i < kChannels - 1; ++i) {
        lines.push_back(line("Channels " + std::to_string(i + 1) + (i == 1 ? " and 1 more" : ""), name(i + 1), u"Ретрансл"));
    }
    // Here nothing is cut: the one letter outside the code page becomes a question mark and the
    // letters around it stay.
    lines.push_back(line("Digital Contacts 1", u"Миколаїв", u"Микола?в"));
    std::string named = "text 2005\r\n\r\ntext 99165";
    for (std::size_t i = 0; i < kNamedItems; ++i) named += "\r\n" + lines[i];
    // 30 channel lines and one contact line make 31. With twenty of them named, the message ends
    // with a count of 11.
    EXPECT_EQ(told.text, named + "\r\ntext 99162 " + std::to_string(lines.size() - kNamedItems));
    std::string whole;
    for (const std::string& l : lines) whole += (whole.empty() ? "" : "\n") + l;
    // The details use a plain line feed between entries, while the message text uses carriage
    // return and line feed.
    EXPECT_EQ(told.details, whole);
}

TEST(ProgrammingSession, AWriteWhoseEncodingFailsSendsNoBlock) {
    // Encoding fails while the radio is already in programming mode, so the session still has to
    // send END. Both endings are tried because an unanswered END changes what the user is told and
    // in which order.
    for (const bool endAnswered : {true, false}) {
        SCOPED_TRACE(endAnswered ? "END answered" : "END unanswered");
        SessionWorld w;
        w.conversion.failEncode = true;
        if (!endAnswered) {
            FaultRule rule;
            rule.fault = Fault::NeverAnswerEnd;
            w.lw.radio.AddFault(rule);
        }
        EXPECT_FALSE(w.session.Run(kWrite));
        EXPECT_EQ(w.FramesOf(FrameKind::Write), 0u);
        // At least one, since an END that gets no answer may be sent again.
        EXPECT_GE(w.FramesOf(FrameKind::End), 1u);
        EXPECT_EQ(w.Texts(), endAnswered ? Strings({"SetCommDataByChannelError", "text 2007", "text 99005"})
                                         : Strings({"SetCommDataByChannelError", "text 99017", "text 2007"}));
        EXPECT_EQ(w.lw.link.CommStep, 0);
    }
}

// Under every fault the link knows, a write reports success only when the radio holds the image
// in every block it was to receive.
TEST(ProgrammingSession, WritesUnderLineFaultsNeverClaimWhatDidNotHappen) {
    for (const Fault fault : radiosim::kAllFaults) {
        SCOPED_TRACE(std::string(radiosim::FaultName(fault)));
        RadioOptions options;
        // The fixed seed makes the random faults fall on the same frames in each run of the test,
        // so a failure can be repeated.
        options.seed = 7;
        SessionWorld w(options);
        AddRichData(w.cfg->work, 60);
        FaultRule rule;
        rule.fault = fault;
        // One frame in twenty on average: often enough to hit a write of this size several times,
        // seldom enough that a write can still get through.
        rule.probability = 0.05;
        rule.delay = std::chrono::milliseconds(900);
        w.lw.radio.AddFault(rule);
        const bool ok = w.session.Run(kWrite);
        const auto texts = w.Texts();
        ASSERT_FALSE(texts.empty());
        // Either outcome is accepted for each fault. What is checked is that the message agrees
        // with it and that a reported success is backed by the radio's own memory.
        if (ok) {
            EXPECT_EQ(texts.back(), "text 2005");
            std::size_t differing = 0;
            for (const std::uint32_t a : MarkedAddresses(*w.image)) {
                differing += w.lw.radio.ReadBlock(a) != ImageBlock(*w.image, a) ? 1 : 0;
            }
            EXPECT_EQ(differing, 0u);
        } else {
            EXPECT_EQ(texts.back(), "text 2007");
        }
        EXPECT_EQ(w.lw.link.CommStep, 0);
    }
    // A radio that takes no block, and Cancel.
    SessionWorld w;
    // No probability and no address, so the rule hits each Write frame and the session cannot get
    // past its first block.
    FaultRule rule;
    rule.fault = Fault::Drop;
    rule.frame = FrameKind::Write;
    w.lw.radio.AddFault(rule);
    w.lw.notifier.queueAnswer(MsgAnswer::Cancel);
    EXPECT_FALSE(w.session.Run(kWrite));
    EXPECT_EQ(w.Texts(), Strings({"text 2003", "text 2007"}));
}

// ---- Embedded information -------------------------------------------------------------------

TEST(ProgrammingSession, EmbeddedInformationIsReadAfterThePasswordStepAndShown) {
    SessionWorld w;
    PokeRadioText(w.lw.radio, 0x2FA0010, "K230R");
    PokeRadioText(w.lw.radio, 0x2FA0030, "1234567890");
    // The serial number fills 0x30 to 0x39 and this byte ends it. The letters poked after it must
    // not show up in the field, which the check on SerialNumber proves.
    PokeRadio(w.lw.radio, 0x2FA003A, {0x00});
    PokeRadioText(w.lw.radio, 0x2FA003B, "ABCDE");
    PokeRadioText(w.lw.radio, 0x2FA0040, "2024-05-06");
    PokeRadio(w.lw.radio, 0x2FA004A, {0x00});
    PokeRadioText(w.lw.radio, 0x2FA00B0, "Keypad replaced");
    // Fifteen letters fill 0xB0 to 0xBE, which leaves just the last byte of the block for the end
    // mark. This is the longest text that still ends inside the block.
    PokeRadio(w.lw.radio, 0x2FA00BF, {0x00});
    ASSERT_TRUE(w.session.Run(kEmbedded));
    EXPECT_TRUE(w.Texts().empty());
    const auto reads = ReadAddresses(w.lw.radio);
    // One read for the password step and sixteen for the information, which include the password
    // block a second time.
    ASSERT_EQ(reads.size(), 17u);
    EXPECT_EQ(reads.front(), mem::kPasswordBlock);
    EXPECT_EQ(std::count(reads.begin(), reads.end(), mem::kPasswordBlock), 2);
    // Stops the test before the optional is dereferenced if the window was never shown.
    ASSERT_TRUE(w.ui.shownInfo.has_value());
    const EmbeddedInfoData& info = *w.ui.shownInfo;
    EXPECT_EQ(FixedTextUtf8(info.SerialNumber), "1234567890");
    EXPECT_EQ(FixedTextUtf8(info.ProductedDate), "2024-05-06");
    EXPECT_EQ(FixedTextUtf8(info.MaintainedReason), "Keypad replaced");
    EXPECT_EQ(FixedTextUtf8(info.AreaCode), "") << "0xFF bytes";
    EXPECT_EQ(FixedTextUtf8(info.RadioType), "K230R");
    EXPECT_EQ(w.ui.shownRadio->RadioModelText, "K230R");
}

// ---- The state machine ------------------------------------------------------------------------

class RecordingPictures final : public PictureFrames {
public:
    // Calls are kept in order as plain words, which StepOutcome appends to its text; that way the
    // table can compare frames, messages and picture calls in one string.
    std::vector<std::string> calls;
    void Send_Pic_Read_Frame() override { calls.push_back("picture read frame"); }
    void Send_Pic_Write_Frame() override { calls.push_back("picture write frame"); }
    bool Check_Pic_Read_Reply(std::span<const Byte>) override { return false; }
    void Reset_Pic_Address() override { calls.push_back("picture from 0"); }
    void PictureReadDone() override { calls.push_back("picture shown"); }
};

// What one NextCommStep in a state did: the frame it sent, or how the session ended.
std::string StepOutcome(SessionWorld& w, RecordingPictures& pictures, std::size_t progressBefore) {
    std::string outcome;
    // CommOperation goes back to 0 when a session ends, so it tells an ended session from one that
    // is waiting in some step.
    if (w.lw.link.CommOperation == 0) {
        outcome = "ended:";
        for (const auto& text : w.Texts()) outcome += " " + text;
        // Of the window events only this one is taken over, because closing the progress window
        // would add the same words to many rows.
        for (const auto& event : w.ui.events) {
            if (event == "embedded info") outcome += " " + event;
        }
    } else {
        outcome = "step " + std::to_string(w.lw.link.CommStep);
        // Only the first byte is shown, which is enough to tell a read frame (52) from a block
        // frame (57).
        if (!w.lw.link.TxFrame.empty()) outcome += ", sent " + ByteToHex(w.lw.link.TxFrame.front());
        if (w.ui.progress.size() > progressBefore) outcome += ", progress 0";
    }
    for (const auto& call : pictures.calls) outcome += ", " + call;
    return outcome;
}

TEST(ProgrammingSession, NextCommStepByStateAndOperation) {
    const Integer operations[] = {1, 2, 3, 7, 8};
    struct Row {
        Integer step;
        std::array<const char*, 5> outcomes;  // by operation 1, 2, 3, 7, 8
    };
    // Step 3 sends a read frame for a write as well, because the radio's password block is read
    // first. Step 4 sends a block only for operation 2. Steps 68 and 69 are the failed and the
    // good end: 68 adds text 99005 to the failure message, and 69 shows information or a picture
    // where the operation has one.
    const Row rows[] = {
        {1, {"step 2, sent 02, progress 0", "step 2, sent 02, progress 0", "step 2, sent 02", "step 2, sent 02", "step 2, sent 02"}},
        {2, {"step 3, sent 52", "step 3, sent 52", "step 3, sent 52", "step 3, picture read frame", "step 3, picture write frame"}},
        {3, {"step 3, sent 52", "step 3, sent 52", "step 3, sent 52", "step 3, picture read frame", "step 3, picture write frame"}},
        {4, {"step 4", "step 4, sent 57", "step 4", "step 4", "step 4"}},
        {68, {"ended: text 2006 text 99005", "ended: text 2007 text 99005", "ended: text 2008 text 99005",
              "ended: text 2006 text 99005", "ended: text 2007 text 99005"}},
        {69, {"ended: text 2004", "ended: text 2005", "ended: embedded info", "ended: text 2004, picture shown",
              "ended: text 2005"}},
        {0, {"step 0", "step 0", "step 0", "step 0", "step 0"}},
    };
    SessionWorld w;
    w.lw.link.CommObjectSelection = {0, 0};
    for (const Row& row : rows) {
        for (std::size_t o = 0; o < std::size(operations); ++o) {
            SCOPED_TRACE("step " + std::to_string(row.step) + ", operation " + std::to_string(operations[o]));
            RecordingPictures pictures;
            w.session.SetPictureFrames(&pictures);
            // Filled in by hand, because jumping straight into a step skips the identification
            // that would normally set the model and band.
            w.session.Radio.RadioModelText = "K230R";
            w.session.Radio.RadioBandText = GetBandText(0);
            // One world serves all 35 combinations, so messages, events and the last frame are
            // cleared before each step. The progress list is not cleared; its length is remembered
            // instead.
            w.lw.notifier.clear();
            w.ui.events.clear();
            w.lw.link.TxFrame.clear();
            ASSERT_TRUE(w.session.OpenSession(operations[o]));
            w.lw.link.AwaitingReply = false;  // frames go out; no receive loop runs here
            // Set after OpenSession, so that the step under test replaces whatever state the
            // opening left behind.
            w.lw.link.CommStep = row.step;
            const std::size_t progressBefore = w.ui.progress.size();
            w.session.NextCommStep();
            EXPECT_EQ(StepOutcome(w, pictures, progressBefore), row.outcomes[o]);
            // The recorder lives only for this turn of the loop, so the session must let go of it
            // before it is destroyed.
            w.session.SetPictureFrames(nullptr);
        }
    }
}

TEST(ProgrammingSession, RetryOfAPictureSessionStartsThePictureAgain) {
    SessionWorld w;
    RecordingPictures pictures;
    w.session.SetPictureFrames(&pictures);
    ASSERT_TRUE(w.session.OpenSession(7));
    // As in the table test, no receive loop runs here; the flag is cleared so that the restart can
    // send its frame.
    w.lw.link.AwaitingReply = false;
    w.session.RestartCommSession();
    EXPECT_EQ(pictures.calls, Strings({"picture from 0"}));
    // A retry goes back to the very first step, so the picture address has to return to 0 as well;
    // otherwise the new session would go on in the middle of the picture.
    EXPECT_EQ(w.lw.link.CommStep, ProgrammingSession::kStepProgram);
    EXPECT_TRUE(std::ranges::equal(w.lw.link.TxFrame, kProgramCommand));
}

// ---- A real line ------------------------------------------------------------------------------

TEST(ProgrammingSession, ReadOverAPseudoTerminal) {
    // Takes the place of the simulated port, so the bytes pass through the operating system's
    // terminal layer and its timing.
    radiosim::TtyPort port;
    SessionWorld w({}, &port);
    DataSet& source = SpareDataSet(0);
    source = w.cfg->work;
    AddRichData(source, 20);
    w.LoadRadioWith(source);
    std::unique_ptr<radiosim::PtyRadio> served;
    try {
        // The radio is loaded before it is served, and served is declared after the world, so it
        // is destroyed before the radio it refers to.
        served = std::make_unique<radiosim::PtyRadio>(w.lw.radio);
    } catch (const std::runtime_error& e) {
        // A system that offers no pseudo-terminal is no failure of the session, so the test is
        // skipped there with the reason.
        GTEST_SKIP() << e.what();
    }
    // The device path is known only once the terminal exists, so the port name is set here, just
    // before the run.
    w.lw.link.ComPort = served->DevicePath();
    EXPECT_TRUE(w.session.Run(kRead)) << ::testing::PrintToString(w.Texts());
    // Serving ends before the results are looked at, so nothing works on the radio beside the
    // checks.
    served->Stop();
    EXPECT_EQ(w.Texts(), Strings({"text 2004"}));
    // Positions count from 0 and names from 1, so this is the last of the twenty channels and
    // shows that the transfer reached the end of the list.
    EXPECT_EQ(FixedTextUtf8(w.cfg->work.ChannelList[19].Name), "CH 20");
}

}  // namespace
}  // namespace k230r
