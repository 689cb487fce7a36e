/*
 * Adds, replaces and removes blocks in a package held in memory, and keeps the tree the deletion
 * dialog shows. A package has three parts that must agree: the header's counts, the block entries,
 * and one run of data bytes that the entries point into by offset and length. An edit that changes
 * the data's length therefore also moves the offsets of the blocks behind it and updates
 * DataLength. DeleteBlockModel builds its nodes from the package and removes blocks through
 * DeleteBlock, finding them again by file name and address since their indexes shift.
 */
#include "tools/firmware/block_list.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/platform/atomic_file.h"
#include "tools/firmware/fw_util.h"

namespace k230r {

namespace {

std::string BlockFileName(const PackageBlockData& block) { return TrimFixedBytes(block.FileName); }

// The number of usable entries: the header's count, limited to the entries that exist. A count of
// 5 with 3 entries gives 3; 0 or a negative count gives 0.
std::size_t BlockCountOf(const FirmwarePackage& package) {
    return package.UpdateHeader.BlockCount > 0
               ? std::min<std::size_t>(static_cast<std::size_t>(package.UpdateHeader.BlockCount), package.UpdateBlocks.size())
               : 0;
}

}  // namespace

bool Add_Block_File(FirmwarePackage& package, const std::filesystem::path& path, Notifier& notifier) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec) {
        notifier.Show("File is NULL!");
        return false;
    }
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return false;
    // Still possible after the size test, for instance when the file was emptied in between.
    if (bytes->empty()) {
        notifier.Show("File is NULL!");
        return false;
    }
    PackageHeaderData& header = package.UpdateHeader;
    std::vector<Byte>& data = package.UpdateData;
    const std::size_t count = BlockCountOf(package);
    // 64-bit sums let the later tests see a total above the largest Long before it is cast back.
    const std::int64_t oldLength = std::max<Long>(header.DataLength, 0);
    const auto n = static_cast<std::int64_t>(bytes->size());
    const std::string name = Get_File_Name(path.string());
    const auto* source = reinterpret_cast<const Byte*>(bytes->data());

    std::size_t found = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (BlockFileName(package.UpdateBlocks[i]) == name) {
            found = i;
            break;
        }
    }
    if (found < count) {
        PackageBlockData& block = package.UpdateBlocks[found];
        // Growing a block of 100 bytes at offset 0 to 130 gives d = 30: 30 zero bytes go in at
        // 100, later offsets rise by 30, and the copy below fills 0 to 129. Shrinking it to 80
        // gives d = -20 and erases bytes 80 to 99.
        const std::int64_t d = n - block.Length;
        if (oldLength + d > std::numeric_limits<Long>::max()) return false;
        if (d != 0) {
            const std::size_t tail = static_cast<std::size_t>(block.DataOffset) + static_cast<std::size_t>(block.Length);
            if (tail > data.size()) return false;
            // The bytes after the block move by d, each arriving intact.
            if (d > 0) {
                data.insert(data.begin() + static_cast<std::ptrdiff_t>(tail), static_cast<std::size_t>(d), Byte{0});
            } else {
                // d is negative here; cast to size_t it wraps, and the unsigned sum wraps back to
                // tail minus the bytes dropped.
                data.erase(data.begin() + static_cast<std::ptrdiff_t>(tail + static_cast<std::size_t>(d)),
                           data.begin() + static_cast<std::ptrdiff_t>(tail));
            }
            for (std::size_t j = found + 1; j < count; ++j) {
                package.UpdateBlocks[j].DataOffset = static_cast<Long>(package.UpdateBlocks[j].DataOffset + d);
            }
            block.Length = static_cast<Long>(n);
            header.DataLength = static_cast<Long>(oldLength + d);
        }
        // Also reached with d = 0, where a file of equal length simply overwrites the old bytes.
        std::copy(source, source + n, data.begin() + block.DataOffset);
    } else {
        if (oldLength + n > std::numeric_limits<Long>::max() || count >= static_cast<std::size_t>(std::numeric_limits<Integer>::max())) {
            return false;
        }
        PackageBlockData block;
        // One byte is kept back for the closing NUL, so a longer name is cut.
        const std::size_t nameBytes = std::min(name.size(), block.FileName.size() - 1);
        std::copy_n(name.begin(), nameBytes, block.FileName.begin());
        block.FileName[nameBytes] = 0;
        block.LoadAddress = kNewBlockAddress;
        block.Length = static_cast<Long>(n);
        block.DataOffset = static_cast<Long>(oldLength);
        block.Kind = 0;
        block.NoScramble = 1;
        block.Reserved = 0;
        package.UpdateBlocks.resize(count);
        package.UpdateBlocks.push_back(block);
        // Brings the data to exactly oldLength, so the appended bytes start at the DataOffset
        // given above.
        data.resize(static_cast<std::size_t>(oldLength));
        data.insert(data.end(), source, source + n);
        header.DataLength = static_cast<Long>(oldLength + n);
        header.BlockCount = static_cast<Integer>(count + 1);
    }
    header.BaseAddress = 0;
    return true;
}

void DeleteBlock(FirmwarePackage& package, std::size_t index) {
    const std::size_t count = BlockCountOf(package);
    if (index >= count) return;
    // A copy, because the entry is erased before its DataOffset is compared with the others.
    const PackageBlockData block = package.UpdateBlocks[index];
    std::vector<Byte>& data = package.UpdateData;
    const std::size_t offset = std::min<std::size_t>(static_cast<std::size_t>(std::max<Long>(block.DataOffset, 0)), data.size());
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(std::max<Long>(block.Length, 0)), data.size() - offset);
    data.erase(data.begin() + static_cast<std::ptrdiff_t>(offset), data.begin() + static_cast<std::ptrdiff_t>(offset + length));
    package.UpdateBlocks.resize(count);
    package.UpdateBlocks.erase(package.UpdateBlocks.begin() + static_cast<std::ptrdiff_t>(index));
    // With the removed block at 100 and 50 bytes long, a block at 150 moves to 100 and one at 0
    // stays.
    for (PackageBlockData& other : package.UpdateBlocks) {
        if (other.DataOffset > block.DataOffset) other.DataOffset = static_cast<Long>(other.DataOffset - static_cast<Long>(length));
    }
    package.UpdateHeader.BlockCount = static_cast<Integer>(count - 1);
    package.UpdateHeader.DataLength = static_cast<Long>(data.size());
}

void DeleteBlockModel::LoadFileModelList() {
    files_.clear();
    fileNames_.clear();
    const std::size_t count = BlockCountOf(package_);
    for (std::size_t i = 0; i < count; ++i) {
        const PackageBlockData& block = package_.UpdateBlocks[i];
        const std::string name = BlockFileName(block);
        Integer p = InFileList(name);
        if (p == 0) {
            fileNames_.push_back(name);
            p = static_cast<Integer>(fileNames_.size());
            // Positions are padded to three digits: 1 gives "N0001", 12 gives "N0012".
            std::string number = std::to_string(p);
            number.insert(0, number.size() < 3 ? 3 - number.size() : 0, '0');
            files_.push_back({"N0" + number, name, -1, {}});
        }
        BlockTreeNode& file = files_[static_cast<std::size_t>(p - 1)];
        file.children.push_back({file.key + std::to_string(i), GetHexText(static_cast<Long>(block.LoadAddress), 8),
                                 static_cast<int>(i), {}});
    }
}

Integer DeleteBlockModel::InFileList(const std::string& name) const {
    for (std::size_t i = 0; i < fileNames_.size(); ++i) {
        if (fileNames_[i] == name) return static_cast<Integer>(i + 1);
    }
    return 0;
}

void DeleteBlockModel::DeleteNode(const std::string& key) {
    for (auto file = files_.begin(); file != files_.end(); ++file) {
        if (file->key == key) {
            // Downwards, since DeleteBlock moves the higher entries down by one; the indexes still
            // to be visited stay valid.
            for (std::size_t i = BlockCountOf(package_); i-- > 0;) {
                if (BlockFileName(package_.UpdateBlocks[i]) == file->text) DeleteBlock(package_, i);
            }
            files_.erase(file);
            return;
        }
        for (auto child = file->children.begin(); child != file->children.end(); ++child) {
            if (child->key != key) continue;
            // The child's stored index dates from the last load and may be off after earlier
            // deletions, so the block is matched by address text and file name.
            for (std::size_t i = BlockCountOf(package_); i-- > 0;) {
                const PackageBlockData& block = package_.UpdateBlocks[i];
                if (GetHexText(static_cast<Long>(block.LoadAddress), 8) == child->text && BlockFileName(block) == file->text) {
                    DeleteBlock(package_, i);
                    break;
                }
            }
            file->children.erase(child);
            return;
        }
    }
}

}  // namespace k230r
