/*
 * Reads a firmware package from its three files and writes it back: a header file named by
 * PackageFileName, a CDI file with the block entries and a CDD file with the data. The Visit
 * functions carry the record layouts, and a FieldReader or FieldWriter passed through them turns
 * bytes into fields or back. Read_SPI_File checks the parts against each other and only then
 * replaces UpdateHeader, UpdateBlocks and UpdateData, which are what Write_SPI_File saves. The key
 * setting and the notifier come in through PackageServices.
 */
#include "tools/firmware/package.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <new>
#include <optional>
#include <system_error>
#include <type_traits>

#include "core/text/ascii_case.h"
#include "core/platform/atomic_file.h"
#include "core/platform/setup_keys.h"
#include "image/key_code.h"
#include "tools/firmware/fw_util.h"

namespace k230r {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Reads the fields that lie inside the bytes; a field past their end keeps its value.
struct FieldReader {
    std::span<const Byte> bytes;
    template <class T>
    void number(std::size_t at, T& value) {
        // A field that would cross the end is skipped whole, not read in part, so a shorter header
        // decodes with the default left in place.
        if (at + sizeof(T) > bytes.size()) return;
        std::make_unsigned_t<T> u = 0;
        // Least significant byte first: the bytes 00 00 02 08 give 0x08020000.
        for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<std::make_unsigned_t<T>>(bytes[at + i]) << (8 * i);
        value = static_cast<T>(u);
    }
    template <std::size_t N>
    void text(std::size_t at, std::array<Byte, N>& field) {
        if (at + N > bytes.size()) return;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), N, field.begin());
    }
};

// The opposite direction, with the same method names and argument order as FieldReader, so that
// one Visit function can serve both. Writes are not range-tested: bytes must cover the whole
// layout.
struct FieldWriter {
    std::span<Byte> bytes;
    template <class T>
    void number(std::size_t at, const T& value) {
        auto u = static_cast<std::make_unsigned_t<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[at + i] = static_cast<Byte>(u >> (8 * i));
    }
    template <std::size_t N>
    void text(std::size_t at, const std::array<Byte, N>& field) {
        std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
};

std::string FormatMessage(std::string_view head, const std::filesystem::path& path) {
    std::string text(head);
    text.append(kCrLf).append(path.string()).append(kCrLf).append("Is Invalid.");
    return text;
}

// The size of a regular file; nullopt when it is missing or not a regular file.
std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || ec) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

// The first n bytes of a file; nullopt when it cannot be read as far.
std::optional<std::vector<Byte>> ReadFilePrefix(const std::filesystem::path& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<Byte> bytes(n);
    // A file shorter than n fails the read and gives nullopt; n = 0 skips the read and gives an
    // empty vector.
    if (n > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n))) return std::nullopt;
    return bytes;
}


}  // namespace

PackageHeaderData DecodePackageHeader(std::span<const Byte> bytes) {
    PackageHeaderData header;
    FieldReader reader{bytes};
    VisitPackageHeader(reader, header);
    return header;
}

V100HeaderData DecodeV100Header(std::span<const Byte> bytes) {
    PackageHeaderData header;
    // Cut to the V100 size, so a longer input cannot fill fields that a V100 header does not have.
    FieldReader reader{bytes.first(std::min(bytes.size(), kV100HeaderBytes))};
    VisitPackageHeader(reader, header);
    return {header.PageSize, header.BlockCount, header.DataLength, header.BaseAddress};
}

std::array<Byte, kPackageHeaderBytes> EncodePackageHeader(const PackageHeaderData& header) {
    std::array<Byte, kPackageHeaderBytes> bytes{};
    FieldWriter writer{bytes};
    VisitPackageHeader(writer, header);
    return bytes;
}

PackageBlockData DecodePackageBlock(std::span<const Byte, kPackageBlockBytes> bytes) {
    PackageBlockData block;
    FieldReader reader{bytes};
    VisitPackageBlock(reader, block);
    return block;
}

std::array<Byte, kPackageBlockBytes> EncodePackageBlock(const PackageBlockData& block) {
    std::array<Byte, kPackageBlockBytes> bytes{};
    FieldWriter writer{bytes};
    VisitPackageBlock(writer, block);
    return bytes;
}

PackageKeySetting ReadPackageKeySetting(const AppPaths& paths) {
    PackageKeySetting setting;
    const std::string text = ReadSetupKey(paths, "PackageKeyText");
    // A stored text counts only when it is as long as the default, and a fill only when it is a
    // single character; otherwise the default stays.
    if (text.size() == PackageKeySetting::kDefaultText.size()) setting.text = text;
    const std::string fill = ReadSetupKey(paths, "PackageKeyFill");
    if (fill.size() == 1) setting.fill = fill.front();
    return setting;
}

// The key is the first four characters of the setting, then the trimmed Model and ModelVersion.
// With a Model of 5 characters and a version of 2 that makes 11, and resize adds 5 fill
// characters; anything past 16 is cut off. Reading and writing both call this, so a change here
// alters how existing scrambled packages decode.
std::string Make_Package_Key(const PackageHeaderData& header, const PackageKeySetting& setting) {
    constexpr std::size_t kKeyLength = 16;
    std::string key = setting.text.substr(0, 4);
    key += TrimFixedBytes(header.Model);
    key += TrimFixedBytes(header.ModelVersion);
    key.resize(kKeyLength, setting.fill);
    return key;
}

// Works on blocks of 16 bytes: TransposeBlockBits puts a rearranged block into a buffer, which is
// then XORed with the key. Bytes past the last whole block are copied as they are, so of 40 bytes
// 32 are processed and 8 are not. Write_SPI_File calls it as well, not only the reader.
void Unscramble_Package_Data(std::span<const Byte> source, std::span<Byte> target, std::string_view key) {
    constexpr std::size_t kBlock = 16;
    std::array<Byte, kBlock> k{};
    for (std::size_t j = 0; j < kBlock && j < key.size(); ++j) k[j] = static_cast<Byte>(key[j]);
    const std::size_t n = std::min(source.size(), target.size());
    const std::size_t whole = n / kBlock * kBlock;
    // The separate buffer allows source and target to be the same memory, as in Read_SPI_File: a
    // block's source bytes are used up before its target bytes are written.
    std::array<Byte, kBlock> block{};
    for (std::size_t o = 0; o < whole; o += kBlock) {
        TransposeBlockBits(source, block, static_cast<long>(o));
        for (std::size_t j = 0; j < kBlock; ++j) target[o + j] = block[j] ^ k[j];
    }
    std::copy(source.begin() + static_cast<std::ptrdiff_t>(whole), source.begin() + static_cast<std::ptrdiff_t>(n),
              target.begin() + static_cast<std::ptrdiff_t>(whole));
}

// A header without a model text counts as not scrambled even when its flag is set. Reading and
// writing both ask here, so they agree on when to process the data.
bool IsStoredScrambled(const PackageHeaderData& header) {
    return header.Scrambled != 0 && !TrimFixedBytes(header.Model).empty();
}

// Swaps the last three characters of the path for the extension, keeping the dot: "fw/app.SPI"
// with "CDI" gives "fw/app.CDI". The header file's own extension must therefore have three
// characters.
std::filesystem::path CompanionPath(const std::filesystem::path& headerPath, std::string_view extension) {
    std::string text = headerPath.string();
    text.resize(text.size() >= 3 ? text.size() - 3 : 0);
    const std::filesystem::path exact(text + std::string(extension));
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    const std::filesystem::path folder = exact.has_parent_path() ? exact.parent_path() : std::filesystem::path(".");
    const std::string wanted = exact.filename().string();
    // On a file system where case matters, "app.cdi" is found this way when "app.CDI" does not
    // exist. An unreadable folder sets ec and ends the search.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualsIgnoringAsciiCase(it->path().filename().string(), wanted)) {
            return exact.has_parent_path() ? folder / it->path().filename() : it->path().filename();
        }
    }
    // With no match the exact name is the answer: the reader reports it as missing, and the writer
    // creates it.
    return exact;
}

// Blocks and data are gathered in locals, so a failed read leaves the package in work as it was;
// only PackageVersion and PackageHeader may already show the file that failed.
bool FirmwarePackage::Read_SPI_File(const PackageServices& s) {
    const std::filesystem::path path(PackageFileName);
    try {
        const std::optional<std::uintmax_t> size = RegularFileSize(path);
        if (!size) {
            s.notifier.Show("Read .SPI File Error");
            return false;
        }
        // The exact size of the header file decides its format; any other size is refused.
        if (*size != kPackageHeaderBytes && *size != kPackageHeaderNoFlagBytes && *size != kV100HeaderBytes) {
            s.notifier.Show(FormatMessage("File Format Failed!", path));
            return false;
        }
        const std::optional<std::vector<Byte>> headerBytes = ReadFilePrefix(path, static_cast<std::size_t>(*size));
        if (!headerBytes) {
            s.notifier.Show("Read .SPI File Error");
            return false;
        }
        if (*size == kV100HeaderBytes) {
            PackageVersion = "V100";
            const V100HeaderData v100 = DecodeV100Header(*headerBytes);
            // Fields a V100 header lacks go back to their defaults, so none remain from a package
            // read before.
            PackageHeader = PackageHeaderData{};
            PackageHeader.PageSize = v100.PageSize;
            PackageHeader.BlockCount = v100.BlockCount;
            PackageHeader.DataLength = v100.DataLength;
            PackageHeader.BaseAddress = v100.BaseAddress;
        } else {
            PackageVersion = "V200";
            PackageHeader = DecodePackageHeader(*headerBytes);
        }
        if (PackageHeader.PageSize != kPackagePageSize) return false;

        // The block index.
        const std::filesystem::path cdiPath = CompanionPath(path, "CDI");
        std::vector<PackageBlockData> blocks;
        if (PackageHeader.BlockCount > 0) {
            const auto count = static_cast<std::size_t>(PackageHeader.BlockCount);
            const std::optional<std::uintmax_t> cdiSize = RegularFileSize(cdiPath);
            if (!cdiSize) {
                s.notifier.Show("Read .CDI File Failed");
                return false;
            }
            // A longer index file is accepted and only its first count entries are read; a shorter
            // one is refused.
            if (*cdiSize < count * kPackageBlockBytes) {
                s.notifier.Show(FormatMessage("File Format Error!", cdiPath));
                return false;
            }
            const std::optional<std::vector<Byte>> cdi = ReadFilePrefix(cdiPath, count * kPackageBlockBytes);
            if (!cdi) {
                s.notifier.Show("Read .CDI File Failed");
                return false;
            }
            blocks.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                blocks.push_back(
                    DecodePackageBlock(std::span<const Byte, kPackageBlockBytes>(cdi->data() + i * kPackageBlockBytes, kPackageBlockBytes)));
            }
        }

        // Every block must lie inside the data.
        const std::int64_t dataLength = std::max<Long>(PackageHeader.DataLength, 0);
        // The sum is made in 64 bits so it cannot wrap. With a DataLength of 1000, offset 900 and
        // length 100 pass, length 101 does not. The edits in block_list.cpp index UpdateData by
        // these offsets and depend on this.
        for (const PackageBlockData& block : blocks) {
            if (block.Length < 0 || block.DataOffset < 0 ||
                static_cast<std::int64_t>(block.DataOffset) + block.Length > dataLength) {
                s.notifier.Show(FormatMessage("File Format Error!", cdiPath));
                return false;
            }
        }

        // The block data.
        const std::filesystem::path cddPath = CompanionPath(path, "CDD");
        std::vector<Byte> data;
        if (PackageHeader.DataLength > 0) {
            const auto length = static_cast<std::size_t>(PackageHeader.DataLength);
            const std::optional<std::uintmax_t> cddSize = RegularFileSize(cddPath);
            if (!cddSize) {
                s.notifier.Show("Read .CDD File Failed");
                return false;
            }
            if (*cddSize < length) {
                s.notifier.Show(FormatMessage("File Format Error!", cddPath));
                return false;
            }
            std::optional<std::vector<Byte>> cdd = ReadFilePrefix(cddPath, length);
            if (!cdd) {
                s.notifier.Show("Read .CDD File Failed");
                return false;
            }
            data = std::move(*cdd);
            if (IsStoredScrambled(PackageHeader)) {
                // Done in place; the key is built from the header just read, so the header must be
                // decoded first.
                Unscramble_Package_Data(data, data, Make_Package_Key(PackageHeader, s.key));
            }
        }

        UpdateHeader = PackageHeader;
        UpdateBlocks = std::move(blocks);
        UpdateData = std::move(data);
        return true;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler must stay ahead of the general
        // one.
        s.notifier.Show("Read .CDD File Failed");
        return false;
    } catch (const std::exception&) {
        s.notifier.Show("Read .SPI File Error");
        return false;
    }
}

// All contents are appended before the first Commit, so an error while writing returns with none
// of the three files committed.
bool FirmwarePackage::Write_SPI_File(const PackageServices& s) {
    const std::filesystem::path path(PackageFileName);
    const PackageHeaderData& header = UpdateHeader;
    const std::size_t count = header.BlockCount > 0 ? std::min<std::size_t>(static_cast<std::size_t>(header.BlockCount), UpdateBlocks.size()) : 0;
    const std::size_t length = header.DataLength > 0 ? std::min<std::size_t>(static_cast<std::size_t>(header.DataLength), UpdateData.size()) : 0;
    const auto view = [](std::span<const Byte> bytes) {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };

    AtomicFileWriter spi(path);
    const auto headerBytes = EncodePackageHeader(header);
    if (!spi.ok() || !spi.Append(view(headerBytes))) {
        s.notifier.Show("File Error!");
        return false;
    }
    // No writer is made for an empty index, so an existing CDI file is left alone; Read_SPI_File
    // does not open it when the count is 0.
    std::optional<AtomicFileWriter> cdi;
    if (count > 0) {
        cdi.emplace(CompanionPath(path, "CDI"));
        for (std::size_t i = 0; i < count && cdi->ok(); ++i) cdi->Append(view(EncodePackageBlock(UpdateBlocks[i])));
        if (!cdi->ok()) {
            s.notifier.Show("Write .CDI File Failed");
            return false;
        }
    }
    std::optional<AtomicFileWriter> cdd;
    if (length > 0) {
        cdd.emplace(CompanionPath(path, "CDD"));
        const std::span<const Byte> data(UpdateData.data(), length);
        if (IsStoredScrambled(header)) {
            // Scrambled in pieces, so a large package needs no second copy in memory.
            const std::string key = Make_Package_Key(header, s.key);
            std::vector<Byte> piece;
            constexpr std::size_t kPiece = 1 << 16;  // a multiple of 16: the blocks stay whole
            // A length of 70005 gives pieces of 65536 and 4469 bytes; the second has 279 whole
            // blocks and 5 bytes that stay as they are. The result equals one call over
            // everything.
            for (std::size_t at = 0; at < length && cdd->ok(); at += kPiece) {
                const std::span<const Byte> part = data.subspan(at, std::min(kPiece, length - at));
                piece.resize(part.size());
                Unscramble_Package_Data(part, piece, key);
                cdd->Append(view(piece));
            }
        } else {
            cdd->Append(view(data));
        }
        if (!cdd->ok()) {
            s.notifier.Show("Write .CDD File Failed");
            return false;
        }
    }
    // The header last: a package whose header was replaced has its new index and data.
    if (cdd && !cdd->Commit()) {
        s.notifier.Show("Write .CDD File Failed");
        return false;
    }
    if (cdi && !cdi->Commit()) {
        s.notifier.Show("Write .CDI File Failed");
        return false;
    }
    // Reached only when the commits above succeeded, so a failure there leaves the old header in
    // place.
    if (!spi.Commit()) {
        s.notifier.Show("File Error!");
        return false;
    }
    return true;
}

}  // namespace k230r
