/*
 * Walks two data sets through BodyLayout side by side and remembers the first stored value in
 * which they differ. StoredComparer is the visitor: place() notes the current list and slot, the
 * value methods pass their verdict to same(), and same() keeps only the first mismatch together
 * with that place. The list loops stop once a difference is held, while the fixed settings
 * sections run on without effect. FirstStoredDifference builds a new comparer for each call, so
 * nothing carries over between comparisons.
 */
#include "files/body_compare.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "files/body_layout.h"

namespace k230r {

namespace {

class StoredComparer {
public:
    static constexpr bool kReads = false;

    int version() const { return kFileVersion; }
    // True even for a gate at kNeverVersion, so the layouts take the branch that visits a gated
    // section. The value methods do not look at f.gate either, so gated fields are compared as
    // well.
    bool has(Gate) const { return true; }
    void place(const char* list, long entry = -1) {
        list_ = list;
        entry_ = entry;
    }
    void contactPackByte() {}
    // The packed form compares every stored field of a talk group.
    int contactPackFlag() const { return 1; }

    template <class T>
    void b(const Field& f, const T& x, const T& y) {
        same(f, x == y);
    }
    template <class T>
    void b1(const Field& f, const T& x, const T& y) {
        same(f, x == y);
    }
    template <class T>
    void i2(const Field& f, const T& x, const T& y) {
        same(f, x == y);
    }
    template <class T>
    void w2(const Field& f, const T& x, const T& y) {
        same(f, x == y);
    }
    template <class T>
    void l(const Field& f, int, const T& x, const T& y) {
        same(f, x == y);
    }
    template <class T>
    void lo(const Field& f, int n, const T& x, const T& y) {
        l(f, n, x, y);
    }
    template <class T>
    void d(const Field& f, int, int, const T& x, const T& y) {
        same(f, x == y);
    }
    template <std::size_t N>
    void z(const Field& f, int, const FixedText<N>& x, const FixedText<N>& y) {
        same(f, SameText(x, y));
    }
    template <std::size_t N>
    void f(const Field& f, int, const FixedText<N>& x, const FixedText<N>& y) {
        same(f, SameText(x, y));
    }
    template <class T>
    int count(const Field& f, int capacity, const T& x, const T& y) {
        same(f, x == y);
        // The returned number drives the caller's member loop. After a mismatch it is 0, so no
        // members are walked; otherwise the counts are equal and x speaks for both. The clamp
        // keeps the loop inside the member arrays: with a capacity of 10, 12 gives 10 and -1 gives
        // 0.
        return found() ? 0 : std::clamp(static_cast<int>(x), 0, capacity);
    }
    void skip(int) {}

    template <class L, class R, std::size_t N>
    void table(L, const std::array<R, N>& ta, const std::array<R, N>& tb) {
        for (std::size_t i = 0; i < N && !found(); ++i) {
            if constexpr (PreparesRecords<L, R>) {
                // The tables are const and Prepare changes its record, so copies are prepared and
                // compared.
                R a = ta[i];
                R b = tb[i];
                L::Prepare(a);
                L::Prepare(b);
                entry(L{}, a, b, i);
            } else {
                entry(L{}, ta[i], tb[i], i);
            }
        }
    }

    template <class L, class Fn, class R, std::size_t N>
    void each(L, Fn fn, const std::array<R, N>& ta, const std::array<R, N>& tb) {
        for (std::size_t i = 0; i < N && !found(); ++i) {
            const int slot = static_cast<int>(i);
            // BodyLayout runs table() over the same list first, so a slot stored on one side only
            // has already been reported there.
            if (!L::Stored(ta[i], slot) || !L::Stored(tb[i], slot)) continue;
            place(L::kName, static_cast<long>(i));
            fn(*this, ta[i], tb[i]);
        }
    }

    template <class L, std::size_t N>
    void contactStream(L, const std::array<ContactData, N>& ta, const std::array<ContactData, N>& tb) {
        for (std::size_t i = 0; i < N && !found(); ++i) {
            const bool used = ta[i].Valid > 0;
            place(L::kName, static_cast<long>(i));
            // Only used or unused counts here: Valid 1 and Valid 2 compare as equal.
            same({"Valid"}, used == (tb[i].Valid > 0));
            if (used && !found()) TalkGroupList::Entry(*this, ta[i], tb[i]);
        }
    }

    template <std::size_t N>
    void friends(const std::array<ContactData, N>& ta, const std::array<ContactData, N>& tb) {
        for (std::size_t i = 0; i < N && !found(); ++i) {
            place("Contacts", static_cast<long>(i));
            same({"MyFriend"}, IsFriend(ta[i]) == IsFriend(tb[i]));
        }
    }

    const std::optional<BodyPlace>& difference() const { return difference_; }

private:
    // Equal units are the common case; only different ones are trimmed.
    template <std::size_t N>
    static bool SameText(const FixedText<N>& x, const FixedText<N>& y) {
        return x == y || TrimFixedView(x) == TrimFixedView(y);
    }
    bool found() const { return difference_.has_value(); }
    void same(const Field& f, bool equal) {
        if (!equal && !found()) difference_ = BodyPlace{list_, entry_, f.name};
    }
    template <class L, class R>
    void entry(L, const R& a, const R& b, std::size_t i) {
        const int slot = static_cast<int>(i);
        const bool stored = L::Stored(a, slot);
        place(L::kName, static_cast<long>(i));
        same({"stored"}, stored == L::Stored(b, slot));
        // A slot stored on one side only has just set the difference, so the fields are compared
        // only when both sides store it.
        if (stored && !found()) L::Entry(*this, a, b);
    }

    const char* list_ = "";
    long entry_ = -1;
    std::optional<BodyPlace> difference_;
};

}  // namespace

std::optional<BodyPlace> FirstStoredDifference(const DataSet& a, const DataSet& b) {
    StoredComparer comparer;
    BodyLayout(comparer, a, b);
    return comparer.difference();
}

}  // namespace k230r
