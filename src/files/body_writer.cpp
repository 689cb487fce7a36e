/*
 * Turns a data set into the bytes of a file body: BodyLayout walks the data and calls a
 * BodyWriter, which appends each value the wanted version has to one FileBodyWriter buffer. The
 * writer tracks the current list, entry and field as it goes, so place() and at() must run before
 * a value is noted as held or lost. Such values do not stop the writing, while a thrown Refused
 * ends it and leaves the body empty. WriteFileBody may run the whole walk twice, first in the
 * system's code page while a census of the texts is taken, then in a code page chosen from that
 * census.
 */
#include "files/body_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>

#include "files/body_layout.h"
#include "files/contact_pack.h"

namespace k230r {

namespace {

// The talk groups are packed in files of this edition.
constexpr std::string_view kPackingEdition = "Soft_English";
// The packed streams' length field has three bytes, the friends' count two.
constexpr std::size_t kMaxStreamLength = 0xFFFFFF;
constexpr long kMaxFriends = 0xFFFF;

// Thrown where no nearest value can be written: too many friends, or a contact stream that cannot
// be packed. WriteBodyIn catches it and hands the place on in its result, so callers see no
// exception.
struct Refused {
    BodyPlace place;
};

// Keeps `out` and `gates` by reference, so both must outlive it. One writer serves one body: the
// version is fixed at construction and the notes gather until the Take methods move them out.
class BodyWriter {
public:
    static constexpr bool kReads = false;

    BodyWriter(FileBodyWriter& out, int version, TwoLevelProgress* progress, const BodyGates& gates)
        : out_(out), version_(version), progress_(progress), gates_(gates) {}

    int version() const { return version_; }
    // The gate's first version comes from the model's own gates, so one version number may have a
    // field in one model's files and lack it in another's. The gate's version itself counts as
    // having it.
    bool has(Gate gate) const { return version_ >= gate.In(gates_); }
    void place(const char* list, long entry = -1) {
        list_ = list;
        entry_ = entry;
        field_ = "";
    }
    BodyPlace current() const { return BodyPlace{list_, entry_, field_}; }

    // Versions without this byte give a reader no flag to go by, which is why WriteBodyIn forces
    // the flag to 1 below 1253.
    void contactPackByte() {
        if (has(From(1253))) out_.File_Set_Byte(static_cast<Byte>(out_.FileContactPackFlag));
    }
    int contactPackFlag() const { return out_.FileContactPackFlag; }

    // Unlike the wider numbers, a value that GetByteValue changes is not noted among the held
    // places.
    template <class T>
    void b(const Field& f, const T& x) {
        if (!at(f)) return;
        out_.File_Set_Byte(GetByteValue(x));
    }
    template <class T>
    void b1(const Field& f, const T& x) {
        b(f, x);
    }
    template <class T>
    void i2(const Field& f, const T& x) {
        if (at(f)) fits(out_.File_Set_Int_Data(x, 2));
    }
    void w2(const Field& f, const Integer& x) {
        if (at(f)) out_.File_Set_Word_Data(x);
    }
    template <class T>
    void l(const Field& f, int n, const T& x) {
        if (at(f)) fits(out_.File_Set_Long_Data(x, n));
    }
    template <class T>
    void lo(const Field& f, int n, const T& x) {
        if (at(f)) fits(out_.File_Set_Low_Bytes(x, n));
    }
    template <class T>
    void d(const Field& f, int k, int n, const T& x) {
        if (at(f)) fits(out_.File_Set_Ddl_Data(static_cast<Double>(x), k, n));
    }
    template <std::size_t N>
    void z(const Field& f, int m, const FixedText<N>& t) {
        if (!at(f)) return;
        // The start is taken before the write, so that kept() can read back just this text's bytes
        // and report what the file really holds.
        const std::size_t start = out_.FileBuffer.size();
        kept(out_.File_Set_Byte_Data_Str(t.view(), 0, m), t, start);
    }
    template <std::size_t N>
    void f(const Field& f, int n, const FixedText<N>& t) {
        if (!at(f)) return;
        const std::size_t start = out_.FileBuffer.size();
        kept(out_.File_Set_Byte_Data_Str(t.view(), n, 0), t, start);
    }
    // Gives back the count as written, so the caller can write exactly that many members. With a
    // capacity of 16, a count of 20 is noted as held, stored as 16 and returned as 16. A version
    // without the field writes no byte and yields 0.
    template <class T>
    int count(const Field& f, int capacity, const T& x) {
        if (!at(f)) return 0;
        fits(x <= capacity);
        const int n = std::clamp(static_cast<int>(x), 0, capacity);
        out_.File_Set_Byte(static_cast<Byte>(n));
        return n;
    }
    void skip(int n) {
        for (int i = 0; i < n; ++i) out_.File_Set_Byte(0);
    }

    // Writes the count before the entries, so CountStoredEntries must pick the same entries as
    // eachStored, or a reader would lose its place. Each entry carries its index, as empty slots
    // are left out: with an index base of 1, slot 4 goes out as 5. A table with nothing stored is
    // just a zero count.
    template <class L, class R, std::size_t N>
    void table(L, const std::array<R, N>& t) {
        if (!has(L::kGate)) return;
        const long count = CountStoredEntries(L{}, t);
        place(L::kName);
        field_ = "count";
        out_.File_Set_Long_Data(count, L::kCountBytes);
        eachStored(L{}, t, [&](const R& r, std::size_t i) {
            field_ = "index";
            out_.File_Set_Long_Data(static_cast<long long>(i) + L::kIndexBase, L::kIndexBytes);
            L::Entry(*this, r);
        });
    }

    // Writes the stored entries alone, with no count, index or version check of its own; whatever
    // a reader needs to find them must be written elsewhere.
    template <class L, class Fn, class R, std::size_t N>
    void each(L, Fn fn, const std::array<R, N>& t) {
        eachStored(L{}, t, [&](const R& r, std::size_t) { fn(*this, r); });
    }

    template <class L, std::size_t N>
    void contactStream(L, const std::array<ContactData, N>& t) {
        place(L::kName);
        field_ = "length";
        // Only the ContactStreamList stream can have a four-byte length, and only from the version
        // of its gate on; other streams keep three bytes in every version.
        const int lengthBytes = std::is_same_v<L, ContactStreamList> && has(Keyed(GateKey::ContactLength4)) ? 4 : 3;
        const std::size_t at = out_.FileBuffer.size();
        // The length is known only after packing, so zeros hold its place until PatchLong fills
        // them in.
        out_.File_Set_Long_Data(0, lengthBytes);
        const std::size_t maxLength = lengthBytes == 4 ? kMaxBodyBytes : kMaxStreamLength;
        if (auto refused = PackContactRecords(t, L::kName, out_.FileBuffer, maxLength, progress_, &held_, &lost_)) {
            throw Refused{*refused};
        }
        // The length leaves out its own bytes. With the field at offset 100, three bytes wide, and
        // a buffer grown to 153, it is 153 - 100 - 3 = 50, the spare byte included.
        out_.PatchLong(at, static_cast<long long>(out_.FileBuffer.size() - at - static_cast<std::size_t>(lengthBytes)),
                       lengthBytes);
    }

    // The places whose values were written as the nearest value the file holds.
    std::vector<BodyPlace> TakeHeldPlaces() { return std::move(held_); }
    // The texts written with characters lost, in file order.
    std::vector<LostText> TakeLostTexts() { return std::move(lost_); }

    // Counts in a first pass, so too many friends are refused before any of their bytes are
    // written; the place then names the slot of friend 65536. The slots go out counted from 0,
    // without the index base that table() adds.
    template <std::size_t N>
    void friends(const std::array<ContactData, N>& t) {
        if (!has(After(1235))) return;
        place("Contacts");
        field_ = "MyFriend";
        long count = 0;
        for (std::size_t i = 0; i < N; ++i) {
            if (!IsFriend(t[i])) continue;
            if (++count > kMaxFriends) throw Refused{BodyPlace{list_, static_cast<long>(i), field_}};
        }
        out_.File_Set_Long_Data(count, 2);
        for (std::size_t i = 0; i < N; ++i) {
            if (IsFriend(t[i])) out_.File_Set_Long_Data(static_cast<long long>(i), 3);
        }
    }

private:
    // Names the field for a refusal; false when the version writes no such field.
    bool at(const Field& f) {
        field_ = f.name;
        return has(f.gate);
    }
    void fits(bool whole) {
        if (!whole) held_.push_back(current());
    }
    // `written`: where the text's bytes begin.
    template <std::size_t N>
    void kept(bool whole, const FixedText<N>& t, std::size_t written) {
        if (!whole) lost_.push_back(LostText{current(), std::u16string(TrimFixedView(t)), out_.WrittenText(written)});
    }

    template <class L, class R, std::size_t N, class Fn>
    void eachStored(L, const std::array<R, N>& t, Fn fn) {
        for (std::size_t i = 0; i < N; ++i) {
            if constexpr (PreparesRecords<L, R>) {
                // Prepare changes a copy, so the caller's data set stays as it is. Stored must
                // judge the prepared record, since that is the one written.
                R prepared = t[i];
                L::Prepare(prepared);
                if (!L::Stored(prepared, static_cast<int>(i))) continue;
                place(L::kName, static_cast<long>(i));
                fn(prepared, i);
            } else {
                if (!L::Stored(t[i], static_cast<int>(i))) continue;
                place(L::kName, static_cast<long>(i));
                fn(t[i], i);
            }
        }
        // Drops the entry number, so that a later note does not point at the last entry visited.
        place(L::kName);
    }

    FileBodyWriter& out_;
    int version_;
    TwoLevelProgress* progress_;
    const BodyGates& gates_;
    const char* list_ = "";
    long entry_ = -1;
    const char* field_ = "";
    std::vector<BodyPlace> held_;
    std::vector<LostText> lost_;
};

}  // namespace

namespace {

// Room for the largest body of these contacts: the rest of a body stays below 2 MiB.
std::size_t BodyBytesBound(const DataSet& data) {
    // Uses the same test as PackContactRecords, Valid above 0, so the room covers just the records
    // that will be packed.
    const auto used = [](const auto& table) {
        return static_cast<std::size_t>(
            std::count_if(table.begin(), table.end(), [](const ContactData& c) { return c.Valid > 0; }));
    };
    const std::size_t contacts = used(data.TalkGroupList) + used(data.DigitalContactList);
    return std::min(kMaxBodyBytes, (std::size_t{2} << 20) + contacts * kMaxPackedContact);
}

// The body with its texts in one code page; `census`, when given, counts them.
BodyWriteResult WriteBodyIn(const DataSet& data, int version, const BodyWriteContext& ctx,
                            const CodePageConverter& codePage, FileTextCensus* census) {
    FileBodyWriter out(codePage, BodyBytesBound(data));
    out.census = census;
    out.FileVersionTag = "V" + std::to_string(version);
    // Files before the talk-group byte always hold them packed.
    out.FileContactPackFlag = version < 1253 || ctx.editionWord == kPackingEdition ? 1 : 0;
    BodyWriter writer(out, version, ctx.progress, ctx.gates != nullptr ? *ctx.gates : kOwnBodyGates);
    BodyWriteResult result;
    // Nothing moves into the result until the layout has finished, so a refused result has an
    // empty body and no held or lost notes, though the buffer was partly filled.
    try {
        BodyLayout(writer, data);
        result.body = std::move(out.FileBuffer);
        result.held = writer.TakeHeldPlaces();
        result.lost = writer.TakeLostTexts();
    } catch (const Refused& refused) {
        result.refused = refused.place;
    }
    result.codePage = codePage.codePage();
    return result;
}

}  // namespace

BodyWriteResult WriteFileBody(const DataSet& data, int version, const BodyWriteContext& ctx) {
    if (ctx.codePages == nullptr) return WriteBodyIn(data, version, ctx, ctx.ansi, nullptr);
    // The system's code page first; the texts it lacks a character of send the body out again in
    // the code page chosen for them all.
    const FileCodePageSet& pages = *ctx.codePages;
    FileTextCensus census;
    BodyWriteResult written = WriteBodyIn(data, version, ctx, ProgramCodePage(pages.system), &census);
    // A refusal is final here: friends and packed contacts do not depend on the code page, so a
    // second pass would be refused as well.
    if (!written.ok() || census.Holds(pages.system)) return written;
    const int chosen = ChooseWritingCodePage(census, pages).value_or(FewestLacking(census, pages));
    // When even the best choice is the system's code page, the first body stands, with its lost
    // texts listed.
    if (chosen == pages.system) return written;
    // This pass builds a new result, so the held and lost notes of the first one are not repeated
    // in it.
    return WriteBodyIn(data, version, ctx, ProgramCodePage(chosen), nullptr);
}

BodyWriteResult Set_FileData_Ver(const DataSet& data, const BodyWriteContext& ctx) {
    return WriteFileBody(data, kFileVersion, ctx);
}

}  // namespace k230r
