// The packed file form of the records, derived from their field lists.
//
// Fields in declared order at their declared widths, little-endian numbers (16-bit, 32-bit,
// IEEE floats and doubles), fixed texts of n characters as n bytes, nested records and arrays
// inline, no gaps. Data files, record files, the channel template and the older model's export
// all store records this way.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/code_page.h"
#include "core/text/file_code_page.h"
#include "core/text/fixed_text.h"
#include "core/model/record.h"
#include "core/model/records.h"

namespace k230r {

static_assert(std::endian::native == std::endian::little, "the file forms are little-endian");

// Converts fixed texts to and from their n bytes in the file form. The program's codec follows
// the system code page; the default keeps one byte per character (Latin-1, '?' for the rest).
class FileTextCodec {
public:
    virtual ~FileTextCodec() = default;
    // Writes exactly out.size() bytes for the n units of a field: cut or zero-filled. Returns
    // whether they give the field's value (TrimFixedView) back whole: no character the codec
    // lacks, no cut, and blanks that end it followed by their NUL. What follows a NUL is written
    // but not judged.
    virtual bool Encode(std::u16string_view units, std::span<std::uint8_t> out) const;
    // Decodes n bytes into at most n units; the caller pads the field with blanks.
    virtual std::u16string Decode(std::span<const std::uint8_t> bytes) const;
    // The same into the field's units (out.size() >= bytes.size()), without allocating for
    // plain texts; returns the units written.
    virtual std::size_t DecodeInto(std::span<const std::uint8_t> bytes, std::span<char16_t> out) const;
};

const FileTextCodec& Latin1FileTextCodec();

// Texts in a code page (the system's ANSI code page for record files). A text is cut at n bytes
// on a whole character, never inside a two-byte one.
class CodePageFileTextCodec final : public FileTextCodec {
public:
    explicit CodePageFileTextCodec(const CodePageConverter& converter) : converter_(converter) {}
    bool Encode(std::u16string_view units, std::span<std::uint8_t> out) const override;
    std::u16string Decode(std::span<const std::uint8_t> bytes) const override;
    std::size_t DecodeInto(std::span<const std::uint8_t> bytes, std::span<char16_t> out) const override;

private:
    const CodePageConverter& converter_;
};

// A text a field cannot keep whole: the value as a fixed text holds it, and what a read of the
// field gives back (trailing blanks removed).
struct TextNotKept {
    std::u16string text;
    std::u16string kept;
    bool operator==(const TextNotKept&) const = default;
};

// Another codec that notes each text it cannot keep whole (a character the code page lacks, more
// bytes than the field), as that codec's Encode tells, in the order the texts are written.
class WatchingFileTextCodec final : public FileTextCodec {
public:
    explicit WatchingFileTextCodec(const FileTextCodec& codec) : codec_(codec) {}
    bool Encode(std::u16string_view units, std::span<std::uint8_t> out) const override;
    std::u16string Decode(std::span<const std::uint8_t> bytes) const override { return codec_.Decode(bytes); }
    std::size_t DecodeInto(std::span<const std::uint8_t> bytes, std::span<char16_t> out) const override {
        return codec_.DecodeInto(bytes, out);
    }
    const std::vector<TextNotKept>& lost() const { return lost_; }

private:
    const FileTextCodec& codec_;
    mutable std::vector<TextNotKept> lost_;
};

// Another codec that counts each text it writes into a census (the writer's choice of code page,
// file_code_page.h), and keeps the bytes of each text it reads that hold a byte beyond ASCII (what a
// reader finds the file's code page from).
class CountingFileTextCodec final : public FileTextCodec {
public:
    CountingFileTextCodec(const FileTextCodec& codec, FileTextCensus* census) : codec_(codec), census_(census) {}
    bool Encode(std::u16string_view units, std::span<std::uint8_t> out) const override {
        if (census_ != nullptr) census_->Add(TrimFixedView(units));
        return codec_.Encode(units, out);
    }
    std::u16string Decode(std::span<const std::uint8_t> bytes) const override {
        Keep(bytes);
        return codec_.Decode(bytes);
    }
    std::size_t DecodeInto(std::span<const std::uint8_t> bytes, std::span<char16_t> out) const override {
        Keep(bytes);
        return codec_.DecodeInto(bytes, out);
    }
    // The bytes of the texts read that hold a byte beyond ASCII, each up to its first 0, in order.
    const std::vector<std::string>& textsBeyondAscii() const { return read_; }
    // Forgets the texts read after the first `kept`: those of a walk over the bytes in a form the
    // file turned out not to have.
    void ForgetAfter(std::size_t kept) { read_.resize(std::min(kept, read_.size())); }
    std::vector<std::string> TakeTexts() { return std::move(read_); }

private:
    void Keep(std::span<const std::uint8_t> bytes) const {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        text = text.substr(0, text.find('\0'));
        if (PastAscii(text, 0) < text.size()) read_.emplace_back(text);
    }
    const FileTextCodec& codec_;
    FileTextCensus* census_;
    mutable std::vector<std::string> read_;
};

namespace detail {

template <class T>
constexpr std::size_t FileFormSizeOf();

struct SizeVisitor {
    std::size_t size = 0;
    template <class T>
    constexpr void operator()(const char*, const T&) {
        size += FileFormSizeOf<T>();
    }
};

template <class T>
constexpr std::size_t FileFormSizeOf() {
    if constexpr (std::is_arithmetic_v<T>) {
        return sizeof(T);
    } else if constexpr (IsFixedText<T>::value) {
        return T::Length;
    } else if constexpr (IsStdArray<T>::value) {
        return std::tuple_size_v<T> * FileFormSizeOf<typename T::value_type>();
    } else {
        static_assert(Record<T>, "not a record field");
        SizeVisitor v;
        T probe{};
        probe.visit(v);
        return v.size;
    }
}

}  // namespace detail

// Bytes of a record in its file form.
template <class T>
inline constexpr std::size_t FileFormSize = detail::FileFormSizeOf<T>();

// Appends the file form of any field or record to `out`.
class FileFormWriter {
public:
    FileFormWriter(std::vector<std::uint8_t>& out, const FileTextCodec& codec = Latin1FileTextCodec())
        : out_(out), codec_(codec) {}

    template <class T>
    void operator()(const char*, const T& value) {
        write(value);
    }

    template <class T>
    void write(const T& value) {
        if constexpr (std::is_arithmetic_v<T>) {
            const auto at = out_.size();
            out_.resize(at + sizeof(T));
            std::memcpy(out_.data() + at, &value, sizeof(T));
        } else if constexpr (IsFixedText<T>::value) {
            const auto at = out_.size();
            out_.resize(at + T::Length);
            codec_.Encode(value.view(), std::span<std::uint8_t>(out_.data() + at, T::Length));
        } else if constexpr (IsStdArray<T>::value) {
            if constexpr (std::is_arithmetic_v<typename T::value_type>) {
                // Numbers are stored as they lie in memory: the whole array at once.
                static_assert(sizeof(T) == std::tuple_size_v<T> * sizeof(typename T::value_type));
                const auto at = out_.size();
                out_.resize(at + sizeof(T));
                std::memcpy(out_.data() + at, value.data(), sizeof(T));
            } else {
                for (const auto& element : value) write(element);
            }
        } else {
            value.visit(*this);
        }
    }

private:
    std::vector<std::uint8_t>& out_;
    const FileTextCodec& codec_;
};

// Reads fields in their file form from a byte span; once the bytes run short it stops filling
// and reports failure, leaving the rest of the record as it was.
class FileFormReader {
public:
    FileFormReader(std::span<const std::uint8_t> in, const FileTextCodec& codec = Latin1FileTextCodec())
        : in_(in), codec_(codec) {}

    template <class T>
    void operator()(const char*, T& value) {
        read(value);
    }

    template <class T>
    void read(T& value) {
        if (!ok_) return;
        if constexpr (std::is_arithmetic_v<T>) {
            if (!take(sizeof(T))) return;
            std::memcpy(&value, in_.data() + pos_ - sizeof(T), sizeof(T));
        } else if constexpr (IsFixedText<T>::value) {
            if (!take(T::Length)) return;
            const std::size_t n = codec_.DecodeInto(in_.subspan(pos_ - T::Length, T::Length), value.units);
            std::fill(value.units.begin() + static_cast<std::ptrdiff_t>(n), value.units.end(), u' ');
        } else if constexpr (IsStdArray<T>::value) {
            if constexpr (std::is_arithmetic_v<typename T::value_type>) {
                if (!take(sizeof(T))) return;
                std::memcpy(value.data(), in_.data() + pos_ - sizeof(T), sizeof(T));
            } else {
                for (auto& element : value) read(element);
            }
        } else {
            value.visit(*this);
        }
    }

    bool ok() const { return ok_; }
    std::size_t consumed() const { return pos_; }

private:
    bool take(std::size_t n) {
        if (in_.size() - pos_ < n) {
            ok_ = false;
            return false;
        }
        pos_ += n;
        return true;
    }

    std::span<const std::uint8_t> in_;
    const FileTextCodec& codec_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

template <class T>
std::vector<std::uint8_t> ToFileForm(const T& value, const FileTextCodec& codec = Latin1FileTextCodec()) {
    std::vector<std::uint8_t> out;
    out.reserve(FileFormSize<T>);
    FileFormWriter(out, codec).write(value);
    return out;
}

// False when the bytes are fewer than the record's file form.
template <class T>
bool FromFileForm(T& value, std::span<const std::uint8_t> bytes, const FileTextCodec& codec = Latin1FileTextCodec()) {
    FileFormReader reader(bytes, codec);
    reader.read(value);
    return reader.ok();
}

// Offset of a top-level field in the file form of T; -1 when T has no such field.
template <class T>
long FileFormOffset(std::string_view field) {
    long offset = 0;
    long found = -1;
    T probe{};
    probe.visit([&](const char* name, const auto& value) {
        if (found < 0 && field == name) found = offset;
        offset += static_cast<long>(detail::FileFormSizeOf<std::remove_cvref_t<decltype(value)>>());
    });
    return found;
}

// The variable-length companion record: Count, a 16-bit length, then the bytes.
void WriteLegacy52Text(std::vector<std::uint8_t>& out, const Legacy52TextData& value);
// Reads one entry at `pos`, moving it on; false when the bytes run short.
bool ReadLegacy52Text(std::span<const std::uint8_t> in, std::size_t& pos, Legacy52TextData& value);

}  // namespace k230r
