// What a side session needs to account for every byte its answers come in, where no sum covers
// them (the report download's counts, index rows and data pieces, and the other answers of fixed
// shape the side sessions take): which answers it took may still prove to be no answer of their
// own, and whether the bytes of one could also be an answer broken off and the start of it sent
// again.
//
// An answer stands clean once the line has carried nothing in doubt for as long as a read waits
// for the rest of one: the rest of an answer broken off can come that late. Until then, any byte
// no request accounts for (before an echo, right behind an answer, in a read that made no whole
// answer, read away before a frame went again) puts every answer taken since the line was last
// clean in doubt, and the session asks again from the first of them.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <span>

#include "core/model/record.h"

namespace k230r {

// The bytes of an answer taken could also be an answer broken off after its first k bytes followed
// by the first bytes of it sent again: from some k on they repeat their own start. The rest of the
// answer sent again would then still be on its way. Its first `namingBytes` (the letter and what
// names the request it answers: an index row's index, a piece's list byte, entry and offset) are
// those of any answer to the request asked, so at least those repeat, also where the answer was
// broken off right after them.
bool ReadsTwoWays(std::span<const Byte> answer, std::size_t namingBytes);

// The answers taken since the line was last seen clean, each with where the session stood before
// asking it (`Place`, the session's own), when it was taken, and whether its bytes read two ways.
template <class Place>
class AnswersInDoubt {
public:
    using Clock = std::chrono::steady_clock;
    struct Taken {
        Place before;
        Clock::time_point at;
        bool readsTwoWays = false;
    };

    void Clear() { taken_.clear(); }
    bool empty() const { return taken_.empty(); }
    void Took(Place before, Clock::time_point at, bool readsTwoWays) { taken_.push_back({std::move(before), at, readsTwoWays}); }
    // Lets go of the answers that stand clean at `now`: taken more than `clean` ago.
    void LetCleanGo(Clock::time_point now, Clock::duration clean) {
        while (!taken_.empty() && now - taken_.front().at > clean) taken_.pop_front();
    }
    // Where the session stood before the first answer still in doubt.
    const Place& First() const { return taken_.front().before; }
    Clock::time_point LastTakenAt() const { return taken_.back().at; }
    bool AnyReadsTwoWays() const {
        for (const Taken& t : taken_) {
            if (t.readsTwoWays) return true;
        }
        return false;
    }

private:
    std::deque<Taken> taken_;
};

}  // namespace k230r
