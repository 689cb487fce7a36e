/*
 * Decodes the body of a versioned binary data file into a staging data set. ReadFileBody turns the
 * version tag into a number, wraps the bytes in a cursor-based reader and hands a BodyReader to
 * BodyLayout, which calls its methods in the order of the file's fields. The cursor is shared by
 * those calls, so a field read with the wrong width or at the wrong version shifts what follows
 * it. Fields the version lacks consume no bytes and take their default or keep their value.
 * Damaged input raises FileReadError, which Get_FileData_Ver turns into a message and a false
 * result.
 */
#include "files/body_reader.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/model/bands.h"
#include "files/body_layout.h"
#include "files/contact_pack.h"

namespace k230r {

namespace {

class BodyReader {
public:
    static constexpr bool kReads = true;

    // A null variant selects the default one. The database's used end is captured here, before
    // reading moves it, because friends() needs the old value.
    BodyReader(FileBodyReader& in, int version, DataSet& staging, const BodyReadContext& ctx)
        : in_(in), version_(version), staging_(staging), ctx_(ctx),
          variant_(ctx.variant != nullptr ? *ctx.variant : kOwnVariant), unusedFromBefore_(databaseUsedEnd()) {}

    int version() const { return version_; }
    // The gate's threshold is resolved against the variant's own gates, so the same field can
    // start at different versions for different models.
    bool has(Gate gate) const { return version_ >= gate.In(variant_.gates); }
    void place(const char*, long = -1) {}

    // A version below the gate has no such byte: the flag becomes 1 and the cursor stays put.
    void contactPackByte() { in_.FileContactPackFlag = has(From(1253)) ? in_.File_Get_Byte() : 1; }
    int contactPackFlag() const { return in_.FileContactPackFlag; }

    template <class T>
    void b(const Field& f, T& x) {
        if (present(f, x)) x = static_cast<T>(in_.File_Get_Byte());
    }
    template <class T>
    void b1(const Field& f, T& x) {
        // Any nonzero byte becomes 1, so a stored 255 reads as 1.
        if (present(f, x)) x = static_cast<T>(std::min<Byte>(in_.File_Get_Byte(), 1));
    }
    template <class T>
    void i2(const Field& f, T& x) {
        if (present(f, x)) x = static_cast<T>(in_.File_Get_Int_Data(2));
    }
    void w2(const Field& f, Integer& x) {
        if (present(f, x)) x = in_.File_Get_Word_Data();
    }
    template <class T>
    void l(const Field& f, int n, T& x) {
        if (present(f, x)) x = static_cast<T>(in_.File_Get_Long_Data(n));
    }
    template <class T>
    void lo(const Field& f, int n, T& x) {
        l(f, n, x);
    }
    template <class T>
    void d(const Field& f, int k, int n, T& x) {
        if (present(f, x)) x = static_cast<T>(in_.File_Get_Ddl_Data(k, n));
    }
    template <std::size_t N>
    void z(const Field& f, int m, FixedText<N>& t) {
        if (presentText(f, t)) t.assign(in_.File_Get_Byte_Data_Str(0, m));
    }
    template <std::size_t N>
    void f(const Field& f, int n, FixedText<N>& t) {
        if (presentText(f, t)) t.assign(in_.File_Get_Byte_Data_Str(n, 0));
    }
    template <class T>
    int count(const Field& f, int capacity, T& x) {
        // When the field is absent the result is 0 even if x has just taken a nonzero default,
        // since no members follow in the file.
        if (!present(f, x)) return 0;
        const int n = in_.File_Get_Byte();
        // Checked before x is assigned, so x does not receive a count that would index past its
        // list: with capacity 16, a byte of 17 throws.
        if (n > capacity) throw FileReadError("a member count beyond its list");
        x = static_cast<T>(n);
        return n;
    }
    void skip(int n) { in_.Skip(static_cast<std::size_t>(n)); }

    template <class L, class R, std::size_t N>
    void table(L, std::array<R, N>& t) {
        const bool talkGroups = isTalkGroups(t);
        if (!has(L::kGate)) {
            // A table the version lacks is still reset, so no records of earlier data stay in it.
            resetTable(L{}, t, talkGroups);
            return;
        }
        const long count = in_.File_Get_Long_Data(L::kCountBytes);
        resetTable(L{}, t, talkGroups);
        for (long k = 0; k < count; ++k) {
            // The stored number starts at kIndexBase: with a base of 1, a stored 1 is slot 0, and
            // a stored 0 gives -1 and is refused below.
            const long slot = in_.File_Get_Long_Data(L::kIndexBytes) - L::kIndexBase;
            if (slot < 0 || slot >= static_cast<long>(N)) throw FileReadError("an index outside its table");
            // Has to come before the entry is read, because it may reset this very record.
            if (talkGroups) talkGroupWritten(L{}, t, slot);
            R& r = t[static_cast<std::size_t>(slot)];
            L::MarkStored(r);
            L::Entry(*this, r);
        }
    }

    template <class L, class Fn, class R, std::size_t N>
    void each(L, Fn fn, std::array<R, N>& t) {
        ForEachStored(L{}, t, [&](R& r) { fn(*this, r); });
    }

    // The stream is read within its own length: a record that needs more, or the spare byte that
    // ends the stream, is cut.
    // The talk groups' stream holds numbers of their own table; the contact database's may reach
    // past the data set's table in other models' files.
    template <class L, std::size_t N>
    void contactStream(L, std::array<ContactData, N>& t) {
        // Both kinds of table can have the same type, so the database is told apart by its address
        // in the staging set.
        const bool database = static_cast<const void*>(&t) == static_cast<const void*>(&staging_.DigitalContactList);
        // For the database the larger of the two sizes counts, so contacts beyond the array are
        // still decoded instead of being refused as out of range.
        const long slots = database ? std::max<long>(variant_.contactSlots, N) : static_cast<long>(N);
        const int lengthBytes = database && has(Keyed(GateKey::ContactLength4)) ? 4 : 3;
        const Long storedLength = in_.File_Get_Long_Data(lengthBytes);
        if (database) {
            resetDatabase(L{}, t);
        } else {
            resetTable(L{}, t, isTalkGroups(t));
        }
        // The negative test comes first, as the cast would turn a negative length into a huge one.
        // Passing both tests makes the subspan below valid.
        if (storedLength < 0 || static_cast<std::size_t>(storedLength) > in_.remaining()) {
            throw FileReadError("a contact stream past the end of the body");
        }
        const auto length = static_cast<std::size_t>(storedLength);
        const std::span<const Byte> stream = in_.FileBuffer.subspan(static_cast<std::size_t>(in_.FileCursor), length);
        std::size_t p = 0;
        // At least two bytes must be left, one of them the spare: with a length of 10, a record
        // may start at position 8, but at 9 the loop ends.
        for (long k = 0; k < slots && p + 1 < length; ++k) {
            ContactData contact;
            // A decoded record that ends at or past the stream's length has used up the spare byte
            // and counts as cut too.
            if (!GetContacts_Compression(stream, p, contact) || p >= length) {
                // With a variant a cut record fails the whole read; otherwise it is reported, the
                // contacts decoded so far stay, and reading goes on after the stream.
                if (ctx_.variant != nullptr) throw FileReadError("a contact cut by the end of its stream");
                reportCutContact();
                break;
            }
            // Contact numbers start at 1: ID 1 goes to slot 0, while ID 0 gives -1 and throws.
            const long slot = contact.ID - 1;
            if (slot < 0 || slot >= slots) throw FileReadError("a contact number outside its table");
            // A variant with its own store receives the contact instead of the array, and the used
            // end is then not moved.
            if (database && slot < static_cast<long>(N) && variant_.databaseStore) {
                variant_.databaseStore(contact);
            } else if (slot < static_cast<long>(N)) {
                if (!database && isTalkGroups(t)) talkGroupWritten(L{}, t, slot);
                t[static_cast<std::size_t>(slot)] = contact;
                if (database) noteDatabaseUsed(slot);
            } else if (variant_.overflow) {
                variant_.overflow(slot, contact);
            }
            if (ctx_.progress != nullptr) ctx_.progress->Next_Show_Progress_Index();
        }
        // Decoding works on a separate span, so the cursor moves here, by the full stored length
        // whatever was decoded. This keeps the next field aligned after an early stop.
        in_.Skip(length);
    }

    template <std::size_t N>
    void friends(std::array<ContactData, N>& t) {
        // Past where the used records ended before this read and where they end now, every record
        // is already no friend. Once the friends are cleared, the records this read has not
        // written are as a reset leaves them.
        const auto cleared = static_cast<std::size_t>(std::min<long>(std::max(unusedFromBefore_, databaseUsedEnd()), N));
        std::for_each(t.begin(), t.begin() + cleared, [](ContactData& contact) { contact.MyFriend = 0; });
        // Lowering the end must follow the clearing above. If 500 records were used before and
        // this read wrote 200, flags are cleared up to 500 and the end then drops to 200. It also
        // needs the contact stream to have been read already, or writtenEnd_ would still be 0.
        if (ctx_.databaseUnusedFrom != nullptr) *ctx_.databaseUnusedFrom = writtenEnd_;
        if (!has(After(1235))) return;
        const long slots = std::max<long>(variant_.contactSlots, N);
        const long count = in_.File_Get_Long_Data(2);
        for (long k = 0; k < count; ++k) {
            // Unlike contact IDs, these numbers start at 0, so nothing is subtracted. Slots past
            // the array but below the limit are passed over.
            const long slot = in_.File_Get_Long_Data(3);
            if (slot >= slots) throw FileReadError("a friend outside the contact database");
            if (slot < static_cast<long>(N) && variant_.databaseFriend) {
                variant_.databaseFriend(slot);
            } else if (slot < static_cast<long>(N)) {
                t[static_cast<std::size_t>(slot)].MyFriend = 1;
                // A friend flag beyond the last written contact raises the end as well, so that
                // the next read clears it.
                noteDatabaseUsed(slot);
            }
        }
    }

    // The receive ranges of the band the file's header names (files before the extended ranges).
    void fileBandRanges(std::array<Double, 4>& ranges) {
        BandLimits limits{};
        for (auto* table : {&limits.RxFreqLow, &limits.RxFreqHigh, &limits.TxFreqLow, &limits.TxFreqHigh}) {
            table->fill(Configuration::kUnsetLimit);
        }
        if (variant_.bandText != nullptr) {
            // With a variant, a band text that can't be parsed leaves the ranges unset; without
            // one, they keep their earlier values.
            ranges.fill(Configuration::kUnsetLimit);
            if (!ParseBandText(variant_.bandText(staging_.RadioSettings.BandCode), limits)) return;
        } else if (!ParseBandText(GetBandText(staging_.RadioSettings.BandCode), limits)) {
            return;
        }
        // The band at index 1 goes first, then the one at index 0; the transmit limits are parsed
        // but not used here.
        ranges = {limits.RxFreqLow[1], limits.RxFreqHigh[1], limits.RxFreqLow[0], limits.RxFreqHigh[0]};
    }

private:
    template <class T>
    bool present(const Field& f, T& x) {
        if (has(f.gate)) return true;
        if (!f.absent.keep) x = static_cast<T>(f.absent.value);
        return false;
    }
    template <std::size_t N>
    bool presentText(const Field& f, FixedText<N>& t) {
        if (has(f.gate)) return true;
        if (!f.absent.keep) SetFixedText(t, u"");
        return false;
    }
    template <class L, class R, std::size_t N>
    static void resetAll(L, std::array<R, N>& t) {
        for (std::size_t i = 0; i < N; ++i) L::Reset(t[i], static_cast<int>(i));
    }
    // The contact database's records up to where the used ones end (all without a kept end).
    long databaseUsedEnd() const {
        // Without a kept end the whole database counts as used. The clamp keeps the end usable as
        // a loop bound: -5 becomes 0.
        return ctx_.databaseUnusedFrom != nullptr ? std::clamp<long>(*ctx_.databaseUnusedFrom, 0, kDigitalContacts)
                                                  : kDigitalContacts;
    }
    template <class R, std::size_t N>
    bool isTalkGroups(const std::array<R, N>& t) const {
        return static_cast<const void*>(&t) == static_cast<const void*>(&staging_.TalkGroupList);
    }
    // Every record of a table; of the talk groups with a kept end, those before it (the records
    // from it on are as a reset leaves them, or unused in a fresh set), the others as they are
    // written (talkGroupWritten).
    template <class L, class R, std::size_t N>
    void resetTable(L, std::array<R, N>& t, bool talkGroups) {
        if (!talkGroups || ctx_.talkGroupsUnusedFrom == nullptr) return resetAll(L{}, t);
        // With a kept end of 40, records 0 to 39 are reset now and the end becomes 0. Writing slot
        // 99 later resets 40 to 99 first and sets the end to 100.
        talkGroupsResetTo_ = std::clamp<long>(*ctx_.talkGroupsUnusedFrom, 0, N);
        for (long i = 0; i < talkGroupsResetTo_; ++i) L::Reset(t[static_cast<std::size_t>(i)], static_cast<int>(i));
        *ctx_.talkGroupsUnusedFrom = 0;
    }
    // Before a talk group is written: the records up to it reset (an entry fills only some
    // fields), and the kept end past it, so that a read cut short leaves the end right.
    template <class L, class R, std::size_t N>
    void talkGroupWritten(L, std::array<R, N>& t, long slot) {
        if (ctx_.talkGroupsUnusedFrom == nullptr) return;
        // A slot below the mark is not reset again, so going back to a lower slot keeps what this
        // read has already put there.
        for (; talkGroupsResetTo_ <= slot; ++talkGroupsResetTo_) {
            L::Reset(t[static_cast<std::size_t>(talkGroupsResetTo_)], static_cast<int>(talkGroupsResetTo_));
        }
        *ctx_.talkGroupsUnusedFrom = std::max<Long>(*ctx_.talkGroupsUnusedFrom, slot + 1);
    }
    template <class L, std::size_t N>
    void resetDatabase(L, std::array<ContactData, N>& t) {
        const long end = std::min<long>(databaseUsedEnd(), N);
        // The reset keeps the friend flags: the kept end moves down only when friends() has
        // cleared them.
        for (long i = 0; i < end; ++i) L::Reset(t[static_cast<std::size_t>(i)], static_cast<int>(i));
    }
    void noteDatabaseUsed(long slot) {
        // Tracked separately from the kept end, which can only rise here and so still covers the
        // friend flags of earlier data if the read stops before friends().
        writtenEnd_ = std::max(writtenEnd_, slot + 1);
        if (ctx_.databaseUnusedFrom != nullptr) {
            *ctx_.databaseUnusedFrom = std::max<Long>(*ctx_.databaseUnusedFrom, static_cast<Long>(slot + 1));
        }
    }
    void reportCutContact() {
        if (cutReported_) return;
        cutReported_ = true;
        ctx_.notifier.Show(kContactStreamCutText, MsgButtons::Ok, MsgIcon::Error);
    }

    static inline const BodyVariant kOwnVariant{};

    FileBodyReader& in_;
    int version_;
    DataSet& staging_;
    const BodyReadContext& ctx_;
    const BodyVariant& variant_;
    long unusedFromBefore_;
    long writtenEnd_ = 0;  // past the database records this read wrote
    long talkGroupsResetTo_ = 0;  // the talk groups before it are reset in this read
    bool cutReported_ = false;
};

}  // namespace

int FileVersionNumber(std::string_view versionTag) {
    // Accepts V and four digits: V1253 builds up 1, 12, 125, 1253. Zero stands for every refusal,
    // including numbers outside the supported range.
    if (versionTag.size() != 5 || versionTag[0] != 'V') return 0;
    int number = 0;
    for (char c : versionTag.substr(1)) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number >= kFirstFileVersion && number <= kFileVersion ? number : 0;
}

void ReadFileBody(std::span<const Byte> body, std::string_view versionTag, DataSet& staging,
                  const BodyReadContext& ctx) {
    // The destructor also runs when an exception leaves this function, so lists that were only
    // partly rewritten are still noted as edited.
    struct NoteEdited {
        DataSet& data;
        ~NoteEdited() { NoteAllListsEdited(data); }
    } noteEdited{staging};
    const int version = FileVersionNumber(versionTag);
    if (version == 0) throw FileReadError("not a version of this program's files");
    FileBodyReader in(body, versionTag, ctx.ansi);
    in.textsBeyondAscii = ctx.textsBeyondAscii;
    BodyReader reader(in, version, staging, ctx);
    BodyLayout(reader, staging);
    // Leftover bytes mean the layout and the file disagree, so the read fails although staging has
    // been filled by then.
    if (in.remaining() != 0) throw FileReadError("bytes after the end of the body");
}

// On false, staging may hold a partly read body, as nothing is rolled back. Exceptions other than
// FileReadError pass through to the caller.
bool Get_FileData_Ver(std::span<const Byte> body, std::string_view versionTag, DataSet& staging,
                      const BodyReadContext& ctx) {
    try {
        ReadFileBody(body, versionTag, staging, ctx);
    } catch (const FileReadError&) {
        ctx.notifier.Show(kBodyReadErrorText, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    return true;
}

}  // namespace k230r
