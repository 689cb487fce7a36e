// Firmware update packages: a header file (.spi), a block index (.CDI) and the block data (.CDD)
// side by side. The package in work (the working set) lives for the whole run, so it stays loaded
// when the update window closes and opens again.
//
// Every count, offset and length read from a package is checked before it is used: a package
// that does not hold together is refused with a message and the working set stays as it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/record.h"
#include "core/platform/app_paths.h"
#include "core/platform/notifier.h"

namespace k230r {

inline constexpr std::size_t kPackageHeaderBytes = 51;
inline constexpr std::size_t kPackageHeaderNoFlagBytes = 50;  // the same without Scrambled
inline constexpr std::size_t kV100HeaderBytes = 14;
inline constexpr std::size_t kPackageBlockBytes = 278;
inline constexpr Long kPackagePageSize = 32;

template <std::size_t N>
std::array<Byte, N> BlankText() {
    std::array<Byte, N> text;
    text.fill(' ');
    return text;
}

// The header, little-endian and packed in the file; texts are blank-padded system code page.
struct PackageHeaderData {
    Long PageSize = 0;
    Integer BlockCount = 0;
    Long DataLength = 0;
    Long BaseAddress = 0;
    std::array<Byte, 8> Model = BlankText<8>();
    std::array<Byte, 4> ModelVersion = BlankText<4>();
    std::array<Byte, 16> DisplayModel = BlankText<16>();
    std::array<Byte, 8> DisplayVersion = BlankText<8>();
    Byte Scrambled = 0;
    bool operator==(const PackageHeaderData&) const = default;
};

// The short header of "V100" packages: the first four fields of the long one.
struct V100HeaderData {
    Long PageSize = 0;
    Integer BlockCount = 0;
    Long DataLength = 0;
    Long BaseAddress = 0;
};

struct PackageBlockData {
    std::array<Byte, 256> FileName = BlankText<256>();
    std::uint32_t LoadAddress = 0;
    Long Length = 0;
    Long DataOffset = 0;
    Integer Kind = 0;        // 0 data, 1 instruction
    Long NoScramble = 0;
    Long Reserved = 0;
    bool operator==(const PackageBlockData&) const = default;
};

// One description of each record's place in the file, for reading and writing alike.
template <class V, class H>
void VisitPackageHeader(V& v, H& h) {
    v.number(0, h.PageSize);
    v.number(4, h.BlockCount);
    v.number(6, h.DataLength);
    v.number(10, h.BaseAddress);
    v.text(14, h.Model);
    v.text(22, h.ModelVersion);
    v.text(26, h.DisplayModel);
    v.text(42, h.DisplayVersion);
    v.number(50, h.Scrambled);
}

template <class V, class B>
void VisitPackageBlock(V& v, B& b) {
    v.text(0, b.FileName);
    v.number(256, b.LoadAddress);
    v.number(260, b.Length);
    v.number(264, b.DataOffset);
    v.number(268, b.Kind);
    v.number(270, b.NoScramble);
    v.number(274, b.Reserved);
}

// A header of 50 or 51 bytes (a 50-byte one leaves Scrambled 0); a V100 header of 14.
PackageHeaderData DecodePackageHeader(std::span<const Byte> bytes);
V100HeaderData DecodeV100Header(std::span<const Byte> bytes);
std::array<Byte, kPackageHeaderBytes> EncodePackageHeader(const PackageHeaderData& header);
PackageBlockData DecodePackageBlock(std::span<const Byte, kPackageBlockBytes> bytes);
std::array<Byte, kPackageBlockBytes> EncodePackageBlock(const PackageBlockData& block);

// The key the block data of a package are scrambled with is built from a setting (mysetup.ini
// keys "PackageKeyText", 4 characters, and "PackageKeyFill", 1 character), whose default is here.
struct PackageKeySetting {
    static constexpr std::string_view kDefaultText = "K2RF";
    static constexpr char kDefaultFill = '#';
    std::string text{kDefaultText};
    char fill = kDefaultFill;
};
// The stored setting; a missing value, or one of another length, gives the default.
PackageKeySetting ReadPackageKeySetting(const AppPaths& paths);

// The 16-character key: the setting's text, the header's trimmed Model and ModelVersion, then
// the fill character up to 16.
std::string Make_Package_Key(const PackageHeaderData& header, const PackageKeySetting& setting);
// Each whole 16-byte block of the source XOR the key's bytes; the bytes after the last whole
// block are copied unchanged. Scrambling is the same operation. target.size() == source.size().
void Unscramble_Package_Data(std::span<const Byte> source, std::span<Byte> target, std::string_view key);
// The data of this header are stored scrambled: a non-empty Model and Scrambled set.
bool IsStoredScrambled(const PackageHeaderData& header);

// The block index and block data beside a header file: its path less the last three characters,
// then "CDI" or "CDD". Where no file has exactly that name, one whose name differs only in letter
// case is taken.
std::filesystem::path CompanionPath(const std::filesystem::path& headerPath, std::string_view extension);

struct PackageServices {
    Notifier& notifier;
    PackageKeySetting key;
};

// The package in work, and the state of the package files.
class FirmwarePackage {
public:
    // The working set.
    PackageHeaderData UpdateHeader;
    std::vector<PackageBlockData> UpdateBlocks;  // exactly BlockCount entries
    std::vector<Byte> UpdateData;                // exactly DataLength bytes
    // The header file shown and opened; "New.spi" whenever the update window opens.
    std::string PackageFileName = "New.spi";
    // "V200" or "V100": the form of the header file last recognised; empty until then.
    std::string PackageVersion;
    // The header as last read, before it was taken (or refused).
    PackageHeaderData PackageHeader;

    // Opens the package at PackageFileName into the working set. On any failure the working set
    // stays as it was; each failure but a page size other than 32 has told the user.
    bool Read_SPI_File(const PackageServices& s);
    // Saves the working set as the package at PackageFileName: a 51-byte header, the block index
    // (when there are blocks) and the block data (when there are data), scrambled again when the
    // header says they are stored scrambled. The files replace the old ones only when all were
    // written; on failure the old files stay as they were.
    bool Write_SPI_File(const PackageServices& s);
};

}  // namespace k230r
