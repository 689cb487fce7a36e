// Reading a record file in blocks: bytes taken, looked at ahead and passed over, inside the read
// block and across it, up to the end of the file and past it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data_file_fixture.h"
#include "files/record_source.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

enum class Op { Take, Peek, Skip };

// The steps of a case run in order on one source, so each starts from the position and state the
// last one left.
struct Step {
    Op op;
    std::uint64_t n;
    bool ok;  // the step succeeds (a look ahead gives min(n, what is left) bytes)
};

// 7 and 251 share no factor, so the values repeat only after 251 bytes. A read that is off by 1
// MiB, which is no multiple of 251, gives wrong values at once.
Byte At(std::uint64_t offset) { return static_cast<Byte>(offset * 7 % 251); }

TEST(RecordFileSource, TakesLooksAheadAndPassesOver) {
    constexpr std::uint64_t kMiB = 1 << 20;
    constexpr std::uint64_t size = 2 * kMiB + kMiB / 2;
    TempFolder folder;
    const auto path = folder.path() / "records.bin";
    {
        std::string bytes(size, '\0');
        for (std::uint64_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(At(i));
        testing::WriteBytes(path, bytes);
    }
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In "to the end", 1 + (size - 4) leaves 3 bytes, so a look ahead of 10 gives 3; at the very
    // end a look ahead still succeeds with 0 bytes, but a take fails. In "past the end", 2 + (size
    // - 1) is one byte too far. A failure sticks: after it even a skip of 0 fails.
    const std::vector<Case> cases = {
        {"inside the block", {{Op::Take, 3, true}, {Op::Peek, 5, true}, {Op::Skip, 10, true}, {Op::Take, 4, true}}},
        {"past the block", {{Op::Take, 10, true}, {Op::Skip, kMiB + kMiB / 2, true}, {Op::Take, 8, true},
                            {Op::Peek, 70000, true}, {Op::Take, 70000, true}}},
        {"from the start", {{Op::Skip, kMiB - 2, true}, {Op::Take, 5, true}, {Op::Skip, 0, true}, {Op::Take, 1, true}}},
        {"to the end", {{Op::Take, 1, true}, {Op::Skip, size - 4, true}, {Op::Peek, 10, true}, {Op::Take, 3, true},
                        {Op::Peek, 4, true}, {Op::Take, 1, false}, {Op::Peek, 4, false}}},
        {"past the end", {{Op::Take, 2, true}, {Op::Skip, size - 1, false}, {Op::Take, 1, false},
                          {Op::Skip, 0, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadOnlyFile file(path);
        const CodePageConverter ansi(kCodePageSimplifiedChinese);
        const CodePageFileTextCodec codec(ansi);
        // A new source for each case, because a failed one stays failed.
        RecordFileSource in(file, codec);
        std::uint64_t position = 0;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& s = c.steps[i];
            std::span<const Byte> got;
            bool ok = false;
            switch (s.op) {
                case Op::Take:
                    got = in.Take(s.n);
                    ok = got.size() == s.n && s.n > 0;
                    break;
                case Op::Peek:
                    got = in.Peek(s.n);
                    ok = in.ok();
                    EXPECT_EQ(got.size(), ok ? std::min(s.n, size - position) : 0);
                    break;
                case Op::Skip: ok = in.Skip(s.n); break;
            }
            // ASSERT, as the position the later steps are checked against would be wrong after an
            // unexpected result.
            ASSERT_EQ(ok, s.ok);
            for (std::size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], At(position + k)) << k;
            // Moved only after the bytes are compared, since they start at the old position; a
            // look ahead doesn't move it.
            if (ok && s.op != Op::Peek) position += s.n;
            // After a failed step the position is not checked.
            if (s.ok) EXPECT_EQ(in.position(), position);
            EXPECT_EQ(in.ok(), s.ok);
        }
    }
}

}  // namespace
}  // namespace k230r
