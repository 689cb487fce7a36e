// Firmware update packages as they come from a disk: a header, a block index and block data of
// any bytes and sizes. A package that does not hold together is refused with a message and the
// package in work stays as it was; one that opens holds together: as many blocks as it says,
// exactly its data, every block inside them; its pages, image and deletion tree then work.
//
// Input: the header's size byte (0 to 63), the block index's size byte times 278 plus a second
// byte, then the bytes of the three files one after the other (short files where the input ends).
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz_files.h"
#include "tools/firmware/block_list.h"
#include "tools/firmware/page_table.h"

namespace k230r {
namespace {

struct PackageFuzzWorld {
    std::filesystem::path folder = MakeFuzzFolder();
    CountingNotifier notifier;
};

// A package in work before each input, to see that a refused one leaves it alone.
void LoadKnown(FirmwarePackage& package) {
    package = FirmwarePackage{};
    package.UpdateHeader.PageSize = kPackagePageSize;
    package.UpdateHeader.BlockCount = 1;
    package.UpdateHeader.DataLength = 40;
    PackageBlockData block;
    block.LoadAddress = 0x08020000;
    block.Length = 40;
    package.UpdateBlocks = {block};
    package.UpdateData.assign(40, 0x5A);
}

}  // namespace
}  // namespace k230r

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace k230r;
    if (size < 3) return 0;
    PackageFuzzWorld& world = TheFuzzWorld<PackageFuzzWorld>();
    const std::size_t headerSize = data[0] & 63;
    const std::size_t cdiSize = static_cast<std::size_t>(data[1] & 7) * kPackageBlockBytes + data[2];
    data += 3;
    size -= 3;
    const auto take = [&](std::size_t n) {
        const std::size_t k = std::min(n, size);
        const std::uint8_t* at = data;
        data += k;
        size -= k;
        return std::pair{at, k};
    };
    const auto [header, headerLength] = take(headerSize);
    const auto [cdi, cdiLength] = take(cdiSize);
    const auto [cdd, cddLength] = take(size);
    const std::filesystem::path spi = world.folder / "pack.spi";
    WriteFuzzFile(spi, {}, header, headerLength, 0);
    WriteFuzzFile(world.folder / "pack.CDI", {}, cdi, cdiLength, 0);
    WriteFuzzFile(world.folder / "pack.CDD", {}, cdd, cddLength, 0);

    static FirmwarePackage package;
    LoadKnown(package);
    const FirmwarePackage before = package;
    package.PackageFileName = spi.string();
    if (!package.Read_SPI_File(PackageServices{world.notifier, {}})) {
        if (!(package.UpdateHeader == before.UpdateHeader) || package.UpdateBlocks != before.UpdateBlocks ||
            package.UpdateData != before.UpdateData) {
            __builtin_trap();  // a refused package changed the one in work
        }
        return 0;
    }
    const PackageHeaderData& h = package.UpdateHeader;
    if (package.UpdateBlocks.size() != static_cast<std::size_t>(std::max<Integer>(h.BlockCount, 0)) ||
        package.UpdateData.size() != static_cast<std::size_t>(std::max<Long>(h.DataLength, 0))) {
        __builtin_trap();
    }
    for (const PackageBlockData& b : package.UpdateBlocks) {
        if (b.Length < 0 || b.DataOffset < 0 ||
            static_cast<std::size_t>(b.DataOffset) + static_cast<std::size_t>(b.Length) > package.UpdateData.size()) {
            __builtin_trap();
        }
    }
    FirmwarePageTable table(package);
    if (table.Check_Block_Pages(world.notifier)) {
        std::array<Byte, kUpdatePageBytes> page{};
        std::uint32_t address = 0;
        for (Long p = 0; p < std::min<Long>(table.UpdatePageCount, 64); ++p) {
            if (!table.ReadPage(p, address, page)) __builtin_trap();
        }
        if (!table.ReadPage(table.UpdatePageCount - 1, address, page)) __builtin_trap();
    }
    DeleteBlockModel deletion(package);
    if (!deletion.Files().empty()) deletion.DeleteNode(deletion.Files().front().key);
    if (package.UpdateData.size() != static_cast<std::size_t>(std::max<Long>(package.UpdateHeader.DataLength, 0))) {
        __builtin_trap();
    }
    return 0;
}
