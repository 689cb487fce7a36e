// Builds firmware update packages for tests: the header file and its two companions, with the
// blocks laid one after the other in the data, stored scrambled when asked.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/firmware/package.h"

namespace k230r {

// Joins the blocks of a TestPackage into one data file, describes each in a record file and writes
// a header that fits them. A test sets the header fields, blocks and key it cares about and then
// calls Write, which derives the counts, lengths and offsets itself.
struct TestBlock {
    std::string name;
    std::uint32_t address = 0;
    std::vector<Byte> bytes;
};

// Text longer than N is cut to N bytes; shorter text leaves the rest as BlankText made it.
template <std::size_t N>
std::array<Byte, N> TestText(std::string_view text) {
    std::array<Byte, N> field = BlankText<N>();
    std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
    return field;
}

inline void WriteTestFile(const std::filesystem::path& path, std::span<const Byte> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct TestPackage {
    PackageHeaderData header = [] {
        PackageHeaderData h;
        h.PageSize = kPackagePageSize;
        return h;
    }();
    std::vector<TestBlock> blocks;
    std::size_t headerBytes = kPackageHeaderBytes;  // 51, 50 or 14
    PackageKeySetting key;

    // Writes name.spi, name.CDI and name.CDD in the folder; the path of the header.
    std::filesystem::path Write(const std::filesystem::path& folder, std::string_view name = "Main") {
        // Works on a copy, so the package can be changed and written again. BlockCount and
        // DataLength are overwritten below, whatever the test put there.
        PackageHeaderData h = header;
        std::vector<Byte> cdi;
        std::vector<Byte> data;
        for (const TestBlock& b : blocks) {
            PackageBlockData block;
            block.FileName = TestText<256>(b.name);
            block.LoadAddress = b.address;
            block.Length = static_cast<Long>(b.bytes.size());
            // Taken before the block's bytes are appended: blocks of 3 and 5 bytes get offsets 0
            // and 3, and DataLength becomes 8.
            block.DataOffset = static_cast<Long>(data.size());
            const auto record = EncodePackageBlock(block);
            cdi.insert(cdi.end(), record.begin(), record.end());
            data.insert(data.end(), b.bytes.begin(), b.bytes.end());
        }
        h.BlockCount = static_cast<Integer>(blocks.size());
        h.DataLength = static_cast<Long>(data.size());
        // Must follow the two lines above, since the key is made from the header as it will be
        // written.
        if (IsStoredScrambled(h)) Unscramble_Package_Data(data, data, Make_Package_Key(h, key));
        const std::filesystem::path spi = folder / (std::string(name) + ".spi");
        const auto bytes = EncodePackageHeader(h);
        // A smaller headerBytes cuts the encoded header short; it can't exceed the encoded size.
        WriteTestFile(spi, std::span<const Byte>(bytes).first(headerBytes));
        WriteTestFile(folder / (std::string(name) + ".CDI"), cdi);
        WriteTestFile(folder / (std::string(name) + ".CDD"), data);
        return spi;
    }
};

// Values wrap at 256: with start 250, byte 6 is 0.
inline std::vector<Byte> CountingBytes(std::size_t n, int start = 0) {
    std::vector<Byte> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<Byte>(start + static_cast<int>(i));
    return bytes;
}

}  // namespace k230r
