// Where each byte that comes off the line stands in the answer it belongs to, so that the trace
// log can hide the programming password wherever its bytes turn up.
//
// The link logs what it reads as it reads it: a reply that comes in pieces shows in several
// lines, a tail that comes after the time-out is read while the link waits before a resend, and
// a tail later still can arrive in front of the answer to a later frame. The place of a byte in
// the log line therefore says nothing about its place in its reply; this tracker follows the
// answers themselves.
//
// Every frame sent opens an answer of known length (the echo, when the cable echoes, then the
// reply) that knows some of its bytes: the echo, the fixed head and end of the radio's reply,
// and what an earlier answer to the same frame brought, since the radio answers a frame alike
// each time. Bytes run on in the answer that takes them while the rest of the read fits what it
// knows. Otherwise they go to the answer the read fits best: one that does not fit either keeps
// them unless they contradict it, and another takes them over only where what it knew before
// this read shows them to be its own. An answer still waiting for password bytes that the bytes
// fit as well as the one taking them, from another place, has lost track: until it ends, every
// byte the protocol does not fix is hidden, as any may be the password.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/model/record.h"
#include "core/platform/trace_log.h"

namespace k230r {

class ReplyTracker {
public:
    // A frame went out, first time or again: echoLength bytes of echo and replyLength bytes of
    // reply are on their way. The answer of the frame before, when still short, may yet come.
    void FrameSent(std::span<const Byte> frame, std::size_t echoLength, std::size_t replyLength);
    // Bytes read from the line, in the order they came; holdsPassword[i] is set to whether
    // bytes[i] is one of the password bytes (as many flags as both spans hold).
    void Received(std::span<const Byte> bytes, std::span<bool> holdsPassword);
    // The port closed or opened: nothing on its way will come.
    void Clear();

    // How many earlier answers still short of bytes are kept; older ones are given up.
    static constexpr std::size_t kMaxLateAnswers = 4;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // How the bytes to come fit an answer: `fits` when none disagrees with what it knows of the
    // places they would take (within its echo or its reply); `evidence`, how many agree with what
    // the protocol fixes or earlier reads brought; `agreed`, how many agree at all (before the
    // first that disagrees; -1 when the very next byte does).
    struct Fit {
        bool fits;
        int evidence;
        int agreed;
        auto operator<=>(const Fit&) const = default;
    };

    // What taking a byte showed.
    struct Taken {
        bool password = false;  // it is a password byte
        bool fixed = false;     // it is the byte the protocol fixes there
    };

    // What the line brings for one frame, place by place; shared by every answer to that frame.
    struct Expected {
        std::vector<Byte> frame;
        std::size_t echo = 0;
        std::vector<std::int16_t> bytes;  // -1: not known (yet)
        std::vector<bool> fixed;          // the protocol fixes the byte there
        std::vector<std::uint32_t> learnedIn;  // the read that brought a byte not fixed
    };

    struct Answer {
        std::shared_ptr<Expected> expected;
        std::size_t seen = 0;  // bytes of it read so far
        std::array<std::size_t, 2> password{kNone, kNone};  // first places of password bytes
        std::array<Byte, 5> replyHead{};                    // the reply's first bytes, as read
        bool lost = false;  // some of its bytes may have gone elsewhere: its password may be anywhere

        std::size_t Length() const { return expected->bytes.size(); }
        bool Complete() const { return seen >= Length(); }
        // How the next bytes, of read `read`, fit the rest of the answer.
        Fit FitOf(std::span<const Byte> next, std::uint32_t read) const;
        // The protocol or an earlier answer says another byte comes next.
        bool Contradicts(Byte b) const;
        bool IsPasswordAt(std::size_t at) const;
        bool PasswordAhead() const;
        // Takes the next byte, of read `read`, and learns it.
        Taken Take(Byte b, std::uint32_t read);
    };

    // The answer the first byte of `next` belongs to; null when none expects it. `readStart`:
    // the byte is the first of a read.
    Answer* Choose(std::span<const Byte> next, bool readStart);
    // Every answer but the one running that fits the bytes as well (`asWell`), from another
    // place, and still waits for password bytes, has lost track.
    static void LoseAlongside(std::span<const std::pair<Answer*, Fit>> fits, const Answer* running,
                              const std::function<bool(const Fit&)>& asWell);
    void RunLate(std::deque<Answer>::iterator late);
    bool AnyLost() const;

    std::optional<Answer> current_;
    std::deque<Answer> late_;  // oldest first
    bool lateRun_ = false;     // the bytes coming now continue late_.front()
    std::uint32_t read_ = 0;   // reads so far
};

// The masked parts of a logged frame, from one flag per byte.
std::vector<MaskRange> MaskRangesOf(std::span<const bool> holdsPassword);

}  // namespace k230r
