// Edits of the package in work: a whole file added as a block (or replacing the block of the same
// name), and blocks removed with their bytes; and the rules of the block deletion dialog, which
// shows the blocks grouped by the file they came from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/platform/notifier.h"
#include "tools/firmware/package.h"

namespace k230r {

inline constexpr std::uint32_t kNewBlockAddress = 0x08020000;

// Adds the file as a block at 0x08020000, or replaces the bytes of the first block of the same
// file name (letter case counts), moving the later blocks' bytes intact. A file of 0 bytes:
// "File is NULL!". A file that cannot be read, or that would make the package larger than its
// counts can say, changes nothing and gives false without a message.
bool Add_Block_File(FirmwarePackage& package, const std::filesystem::path& path, Notifier& notifier);

// Removes block index and its bytes; the blocks whose bytes lay after them move down.
void DeleteBlock(FirmwarePackage& package, std::size_t index);

// The deletion dialog's tree: a node per file name (in order of first appearance), under it a
// node per block of that file.
struct BlockTreeNode {
    std::string key;   // "N0001" for the first file; its block 2: "N00012"
    std::string text;  // the file name, or the block's load address as 8 hex digits
    int block = -1;    // the block of a block node
    std::vector<BlockTreeNode> children;
};

class DeleteBlockModel {
public:
    explicit DeleteBlockModel(FirmwarePackage& package) : package_(package) { LoadFileModelList(); }

    void LoadFileModelList();
    // Position (from 1) of the name among the files, 0 when absent.
    Integer InFileList(const std::string& name) const;
    const std::vector<BlockTreeNode>& Files() const { return files_; }
    // Delete on the node of this key: a file node removes every block of that file, from the
    // last to the first; a block node removes the block of the highest index with its file and
    // address. The node leaves the tree either way; an unknown key does nothing.
    void DeleteNode(const std::string& key);

private:
    FirmwarePackage& package_;
    std::vector<BlockTreeNode> files_;
    std::vector<std::string> fileNames_;
};

}  // namespace k230r
