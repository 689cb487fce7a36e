#include "link/reply_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/text/pub_fun.h"
#include "link/program_frames.h"

namespace k230r {
namespace {

using Bytes = std::vector<Byte>;

// The password's bytes occur nowhere else on this line, so a byte must be hidden exactly when
// it holds one of these values.
constexpr std::array<Byte, 4> kPassword = {0xA1, 0xA2, 0xA3, 0xA4};

bool IsPasswordValue(Byte b) { return std::ranges::find(kPassword, b) != kPassword.end(); }

Bytes Frame(std::span<const Byte> bytes) { return {bytes.begin(), bytes.end()}; }

Block16 PasswordBlock() {
    Block16 data;
    data.fill(0x33);
    std::ranges::copy(kPassword, data.begin() + kPasswordOffset);
    return data;
}

const Bytes kReadPassword = Frame(MakeReadFrame(kPasswordBlockAddress));
const Bytes kPasswordReply = Frame(MakeBlockFrame(kPasswordBlockAddress, PasswordBlock()));
const Bytes kWritePassword = kPasswordReply;  // a write frame has the same layout
const Bytes kReadOther = Frame(MakeReadFrame(0x1000));
const Bytes kOtherReply = Frame(MakeBlockFrame(0x1000, Block16{}));
const Bytes kEnd = Frame(kEndCommand);

Bytes Cat(std::initializer_list<std::span<const Byte>> parts) {
    Bytes out;
    for (const auto part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}
std::span<const Byte> Head(const Bytes& b, std::size_t n) { return std::span(b).first(n); }
std::span<const Byte> Tail(const Bytes& b, std::size_t n) { return std::span(b).subspan(n); }

// The line as the tracker sees it: frames sent and what each read brought. When the cable
// echoes, the echo of a frame is there before anything else and is read first, in two reads
// split at `echoSplit`, unless the test reads it itself.
class Line {
public:
    explicit Line(bool echo = false, std::size_t echoSplit = 0, bool exact = true)
        : echo_(echo), echoSplit_(echoSplit), exact_(exact) {}
    void Sent(const Bytes& frame, std::size_t reply, bool readEcho = true) {
        tracker.FrameSent(frame, echo_ ? frame.size() : 0, reply);
        if (!echo_ || !readEcho) return;
        const std::size_t split = echoSplit_ % frame.size();
        if (split != 0) Read(Frame(Head(frame, split)));
        Read(Frame(Tail(frame, split)));
    }
    void Read(const Bytes& bytes) {
        std::array<bool, 256> hidden{};
        ASSERT_LE(bytes.size(), hidden.size());
        tracker.Received(bytes, std::span(hidden).first(bytes.size()));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (!exact_ && !IsPasswordValue(bytes[i])) continue;
            EXPECT_EQ(hidden[i], IsPasswordValue(bytes[i]))
                << "read " << reads_ << ", byte " << i << " (" << ByteToHex(bytes[i]) << ")";
        }
        ++reads_;
    }
    ReplyTracker tracker;

private:
    bool echo_;
    std::size_t echoSplit_;
    bool exact_;
    int reads_ = 0;
};

// Every way the answer to the password block can reach the log, split after each of its bytes:
// the password bytes, and only they, are hidden.
TEST(ReplyTracker, HidesThePasswordWhereverItsBytesArrive) {
    struct Case {
        const char* what;
        std::function<void(Line&, std::size_t k)> run;
        // Where a reply's tail may as well end another one cut elsewhere, and what the line
        // brings does not settle it, more than the password may be hidden.
        bool exact = true;
    };
    const Case cases[] = {
        {"in one read", [](Line& l, std::size_t) { l.Sent(kReadPassword, 24); l.Read(kPasswordReply); }},
        {"in two reads, or the tail drained before the resend",
         [](Line& l, std::size_t k) {
             l.Sent(kReadPassword, 24);
             l.Read(Frame(Head(kPasswordReply, k)));
             l.Read(Frame(Tail(kPasswordReply, k)));
         }},
        {"tail after the resend's reply",
         [](Line& l, std::size_t k) {
             l.Sent(kReadPassword, 24);
             l.Read(Frame(Head(kPasswordReply, k)));
             l.Sent(kReadPassword, 24);
             l.Read(kPasswordReply);
             l.Read(Frame(Tail(kPasswordReply, k)));
         }},
        {"tail in front of the resend's reply",
         [](Line& l, std::size_t k) {
             l.Sent(kReadPassword, 24);
             l.Read(Frame(Head(kPasswordReply, k)));
             l.Sent(kReadPassword, 24);
             l.Read(Cat({Tail(kPasswordReply, k), kPasswordReply}));
         }},
        {"tail in front of another block's reply",
         [](Line& l, std::size_t k) {
             l.Sent(kReadPassword, 24);
             l.Read(Frame(Head(kPasswordReply, k)));
             l.Sent(kReadPassword, 24);
             l.Read(kPasswordReply);
             l.Sent(kReadOther, 24);
             l.Read(Cat({Tail(kPasswordReply, k), Head(kOtherReply, k)}));
             l.Read(Frame(Tail(kOtherReply, k)));
         }},
        {"tail in front of the acknowledge of END, read a byte at a time",
         [](Line& l, std::size_t k) {
             l.Sent(kReadPassword, 24);
             l.Read(Frame(Head(kPasswordReply, k)));
             l.Sent(kReadPassword, 24);
             l.Read(kPasswordReply);
             l.Sent(kEnd, 1);
             for (const Byte b : Cat({Tail(kPasswordReply, k), Bytes{kAck}})) l.Read({b});
         }},
        {"two short answers, both tails late",
         [](Line& l, std::size_t k) {
             l.Sent(kReadPassword, 24);
             l.Read(Frame(Head(kPasswordReply, k)));
             l.Sent(kReadPassword, 24);
             l.Read(Frame(Head(kPasswordReply, 24 - k)));
             l.Sent(kReadPassword, 24);
             l.Read(kPasswordReply);
             l.Read(Cat({Tail(kPasswordReply, k), Tail(kPasswordReply, 24 - k)}));
         }},
        {"two short answers cut differently, both tails late",
         [](Line& l, std::size_t k) {
             l.Sent(kReadPassword, 24);
             l.Read(Frame(Head(kPasswordReply, k)));
             l.Sent(kReadPassword, 24);
             l.Read(Frame(Head(kPasswordReply, 24 - k)));
             l.Read(Frame(Tail(kPasswordReply, k)));
             l.Read(Frame(Tail(kPasswordReply, 24 - k)));
         },
         false},
        {"... the first tail in the same read as the second answer's head",
         [](Line& l, std::size_t k) {
             l.Sent(kReadPassword, 24);
             l.Read(Frame(Head(kPasswordReply, k)));
             l.Sent(kReadPassword, 24);
             l.Read(Cat({Head(kPasswordReply, 24 - k), Tail(kPasswordReply, k)}));
             l.Read(Frame(Tail(kPasswordReply, 24 - k)));
         },
         false},
        {"whole reply late, in front of another block's",
         [](Line& l, std::size_t k) {
             l.Sent(kReadPassword, 24);
             l.Sent(kReadPassword, 24);
             l.Read(Frame(Head(kPasswordReply, k)));
             l.Read(Frame(Tail(kPasswordReply, k)));
             l.Sent(kReadOther, 24);
             l.Read(Cat({kPasswordReply, kOtherReply}));
         }},
        {"a reply naming the password block although another was asked",
         [](Line& l, std::size_t k) {
             l.Sent(kReadOther, 24);
             l.Read(Frame(Head(kPasswordReply, k)));
             l.Read(Frame(Tail(kPasswordReply, k)));
         }},
        {"a write frame (its echo, when the cable echoes), then its acknowledge",
         [](Line& l, std::size_t) {
             l.Sent(kWritePassword, 1);
             l.Read({kAck});
         }},
    };
    for (const bool echo : {false, true}) {
        for (const Case& c : cases) {
            for (std::size_t k = 1; k < kBlockFrameLength; ++k) {
                SCOPED_TRACE(std::string(c.what) + (echo ? ", echo" : "") + ", split at " + std::to_string(k));
                Line line(echo, k, c.exact);
                c.run(line, k);
            }
        }
    }
}

// With the cable's echo, the echo of a resend comes first; the late tail of the answer before
// follows it, then the new reply.
TEST(ReplyTracker, LateTailBetweenAnEchoAndItsReply) {
    for (std::size_t k = 1; k < kBlockFrameLength; ++k) {
        SCOPED_TRACE(k);
        Line line(true);
        line.Sent(kReadPassword, 24, false);
        line.Read(Cat({kReadPassword, Head(kPasswordReply, k)}));
        line.Sent(kReadPassword, 24, false);
        line.Read(Cat({kReadPassword, Tail(kPasswordReply, k), kPasswordReply}));
    }
}

// Two answers cut alike, of different frames: nothing tells whose tail comes first. Every byte
// that may be the password is hidden until the password's answer has ended.
TEST(ReplyTracker, AnswersThatCannotBeToldApartHideWhatTheyMayHold) {
    Line line;
    ReplyTracker& t = line.tracker;
    std::array<bool, 24> hidden{};
    const auto read = [&](std::span<const Byte> bytes) {
        t.Received(bytes, std::span(hidden).first(bytes.size()));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (IsPasswordValue(bytes[i])) EXPECT_TRUE(hidden[i]) << i;
        }
        return std::ranges::count(std::span(hidden).first(bytes.size()), true);
    };
    Block16 data;
    data.fill(0x44);
    const Bytes otherReply = Frame(MakeBlockFrame(0x1000, data));
    t.FrameSent(kReadPassword, 0, 24);
    read(Head(kPasswordReply, 10));
    t.FrameSent(kReadOther, 0, 24);
    read(Head(otherReply, 10));
    EXPECT_GT(read(Tail(kPasswordReply, 10)), 4) << "more than the password is hidden";
    read(Tail(otherReply, 10));
    // Both answers have ended: a new one is logged as it is.
    t.FrameSent(kReadOther, 0, 24);
    EXPECT_EQ(read(otherReply), 0);
}

TEST(ReplyTracker, MaskRangesJoinNeighbours) {
    const bool flags[] = {false, true, true, false, true, true, true, true, false, true};
    const auto ranges = MaskRangesOf(flags);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].first, 1u);
    EXPECT_EQ(ranges[0].count, 2u);
    EXPECT_EQ(ranges[1].first, 4u);
    EXPECT_EQ(ranges[1].count, 4u);
    EXPECT_EQ(ranges[2].first, 9u);
    EXPECT_EQ(ranges[2].count, 1u);
    EXPECT_TRUE(MaskRangesOf({}).empty());
}

}  // namespace
}  // namespace k230r
