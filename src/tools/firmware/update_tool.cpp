/*
 * Carries out the actions of the firmware update window: restoring port and speed, opening and
 * saving packages, editing a block's load address, sending to the radio and exporting a flat
 * image. They share one working set and the index of the block shown. Write and MakeBin first
 * store the address text in that block and then check the pages, since the page table is built
 * from the stored addresses. The chosen speed and port are also kept in the link session.
 */
#include "tools/firmware/update_tool.h"

#include <algorithm>

#include "core/platform/setup_keys.h"
#include "core/text/fixed_text.h"
#include "core/text/radio_text.h"
#include "tools/firmware/block_list.h"
#include "tools/firmware/fw_util.h"

namespace k230r {

namespace {

// The value of UpdateOperation while a write is under way; Write sets it back to 0 on each return
// after that.
constexpr Integer kWrite = 2;

// A hex text as a 32-bit value; texts from 80000000 up wrap to negative load addresses, as the
// box has always done. Only hex digits reach here (the key filter).
std::uint32_t HexValue(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else continue;
        // Earlier digits shift out at the top, so only the last eight count: "123456789" gives
        // 0x23456789. An empty text gives 0.
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::string TrimBlanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    const std::size_t first = text.find_first_not_of(" \t");
    // A text of blanks only has no first character to find, and substr would throw on npos.
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

// Without a usable code page converter, each byte from 0x80 up becomes "?", which keeps the result
// valid UTF-8.
std::string FirmwareUpdateTool::Shown(std::span<const Byte> field) const {
    const std::string bytes = TrimFixedBytes(field);
    if (ansi_ != nullptr && ansi_->available()) return Utf16ToUtf8(ansi_->Decode(bytes));
    std::string ascii;
    for (const char c : bytes) ascii.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
    return ascii;
}

// Resets the file name, speed and port but leaves the blocks and data of the working set alone.
void FirmwareUpdateTool::Load(UpdateToolServices& s, PortDiscovery& discovery) {
    s.link.NoEchoLink = true;
    package.PackageFileName = "New.spi";

    // Speed: the stored one when it is one of the list's, else the first.
    speed_ = GetComboItemByText(kSpeeds, TrimBlanks(ReadSetupKey(s.paths, "PortSpeed")));
    s.link.ToolBaudText = speed_;

    // Port: the stored one when the system lists it, else the first listed; none: no port.
    discovery.GetComPortNames();
    ports_ = discovery.Ports();
    const std::string stored = TrimBlanks(ReadSetupKey(s.paths, "comPort"));
    // An index of -1 together with an empty ToolComPort means that no port is listed.
    selectedPort_ = -1;
    s.link.ToolComPort.clear();
    if (!ports_.empty()) {
        const auto it = std::find_if(ports_.begin(), ports_.end(), [&](const PortInfo& p) { return p.device == stored; });
        selectedPort_ = it != ports_.end() ? static_cast<int>(it - ports_.begin()) : 0;
        s.link.ToolComPort = ports_[static_cast<std::size_t>(selectedPort_)].device;
        // When the stored port is gone, the first listed one replaces it in the settings too. With
        // no ports at all the stored name is kept, so it can match again at a later Load.
        if (s.link.ToolComPort != stored) WriteSetupKey(s.paths, "comPort", s.link.ToolComPort, s.notifier, s.texts);
    }

    // A handle another run left in the settings is not this run's to close; the key is cleared.
    if (s.link.CommHandle == 0) {
        const std::string handle = ReadSetupKey(s.paths, "CommHandle", "0");
        if (!handle.empty() && handle != "0") WriteSetupKey(s.paths, "CommHandle", "0", s.notifier, s.texts);
    }
}

void FirmwareUpdateTool::SetSpeed(UpdateToolServices& s, const std::string& speed) {
    // The item taken from the list is stored, not the caller's text, so the setting, the link and
    // the window agree.
    speed_ = GetComboItemByText(kSpeeds, speed);
    s.link.ToolBaudText = speed_;
    WriteSetupKey(s.paths, "PortSpeed", speed_, s.notifier, s.texts);
}

bool FirmwareUpdateTool::OpenUpdateFile(UpdateToolServices& s) {
    const std::optional<std::filesystem::path> chosen = s.dialogs.ShowOpen(kPackageFilter);
    if (!chosen) {
        s.notifier.Show("File Open Failed!");
        return false;
    }
    package.PackageFileName = chosen->string();
    // Read_SPI_File gives no message of its own for a page size other than 32, so the one below is
    // then all the user sees.
    if (!package.Read_SPI_File(PackageServices{s.notifier, key_})) {
        s.notifier.Show("File Open Failed!");
        return false;
    }
    // The old index may not exist in the new package, and a later StoreLoadAddress would change
    // whichever block it points at.
    CurBlockIndex = 0;
    s.notifier.Show("File Open Succesed!");
    return true;
}

// Both the header's count and the list are asked, because callers cast BlockCount to an unsigned
// type and index the list.
bool FirmwareUpdateTool::HasBlocks() const {
    return package.UpdateHeader.BlockCount > 0 && !package.UpdateBlocks.empty();
}

// Changes the working set in memory only. The page table still holds the old address until the
// next Check_Block_Pages, which also judges the alignment.
void FirmwareUpdateTool::StoreLoadAddress(std::string_view text) {
    // The box mirrors the block shown; a package without that block has nothing to store.
    if (text.empty() || !HasBlocks() || CurBlockIndex < 0 ||
        static_cast<std::size_t>(CurBlockIndex) >= std::min<std::size_t>(package.UpdateBlocks.size(), static_cast<std::size_t>(package.UpdateHeader.BlockCount))) {
        return;
    }
    package.UpdateBlocks[static_cast<std::size_t>(CurBlockIndex)].LoadAddress = HexValue(text);
}

void FirmwareUpdateTool::Write(UpdateToolServices& s, std::string_view loadAddressText) {
    LinkSession& link = s.link;
    link.UpdateLinkActive = true;
    if (package.UpdateHeader.DataLength <= 0) {
        s.notifier.Show("Please Open Program Update File!");
        return;
    }
    // The text has to be stored before the check, or the table would be built with the address the
    // block had before the edit.
    StoreLoadAddress(loadAddressText);
    if (!table.Check_Block_Pages(s.notifier)) return;
    // From here each exit has to put UpdateOperation back to 0, and once the port is open, close
    // it as well.
    link.UpdateOperation = kWrite;
    if (!link.OpenUpdatePort()) {
        link.UpdateOperation = 0;
        return;
    }
    // The question comes after the port has opened, so the user is not asked to confirm a write
    // that could not start.
    if (s.notifier.Show("Write to Radio, Continue?", MsgButtons::OkCancel, MsgIcon::Question) != MsgAnswer::Ok) {
        link.UpdateOperation = 0;
        link.CloseComm();
        return;
    }
    const UpdatePackageInfo info{package.PackageVersion, TrimFixedBytes(package.UpdateHeader.Model)};
    // The callback refers to locals of this method and the port is closed right after, so the
    // session has to be over when ShowUpdateProgress returns.
    s.progress.ShowUpdateProgress([&](UpdateSessionUi& ui) {
        UpdateSession session(link, ui, table, info);
        session.Run();
    });
    // However the window closed, no session is left behind.
    if (link.CommHandle != 0) link.CloseComm();
    link.UpdateOperation = 0;
}

// A cancelled dialog returns false without a message, unlike in OpenUpdateFile.
bool FirmwareUpdateTool::AddBlockFile(UpdateToolServices& s) {
    const auto chosen = s.dialogs.ShowOpen(kBlockFileFilter);
    if (!chosen) return false;
    return Add_Block_File(package, *chosen, s.notifier);
}

bool FirmwareUpdateTool::SaveSet(UpdateToolServices& s) {
    const auto chosen = s.dialogs.ShowSave(kPackageSaveFilter, package.PackageFileName);
    if (!chosen) return false;
    package.PackageFileName = chosen->string();
    return package.Write_SPI_File(PackageServices{s.notifier, key_});
}

bool FirmwareUpdateTool::MakeBin(UpdateToolServices& s, std::string_view loadAddressText) {
    if (package.UpdateHeader.BlockCount > 0) StoreLoadAddress(loadAddressText);
    // The order matters: Make_Bin_File only tests whether the table has entries, and the check
    // fills it. Both come before the dialog, so no file name is asked for when there is no image
    // to write.
    if (!table.Check_Block_Pages(s.notifier) || !table.Make_Bin_File(s.notifier)) return false;
    const auto chosen = s.dialogs.ShowSave(kBinFileFilter, {});
    if (!chosen) return false;
    return table.Write_Bin_File(*chosen, s.notifier);
}

std::string FirmwareUpdateTool::ModelText() const { return Shown(package.UpdateHeader.DisplayModel); }
std::string FirmwareUpdateTool::VersionText() const { return Shown(package.UpdateHeader.DisplayVersion); }

std::vector<UpdateTreeNode> FirmwareUpdateTool::TreeNodes() const {
    std::vector<UpdateTreeNode> nodes;
    nodes.push_back({"N0", Get_File_Name(package.PackageFileName) + "--" + GetHexText(package.UpdateHeader.BaseAddress, 6)});
    const std::size_t count = HasBlocks() ? std::min<std::size_t>(package.UpdateBlocks.size(), static_cast<std::size_t>(package.UpdateHeader.BlockCount)) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const PackageBlockData& b = package.UpdateBlocks[i];
        // Keys are the root's "N0" followed by the block's position, so the first two blocks are
        // "N00" and "N01". Positions follow UpdateBlocks, not the address order of the page table.
        nodes.push_back({"N0" + std::to_string(i), Shown(b.FileName) + "--" + GetHexText(b.LoadAddress, 8)});
    }
    return nodes;
}

// An index outside the list gives nullopt. A negative DataOffset still gives the details, with an
// empty dump.
std::optional<BlockDetail> FirmwareUpdateTool::ShowBlockInfo(Integer index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= package.UpdateBlocks.size()) return std::nullopt;
    const PackageBlockData& b = package.UpdateBlocks[static_cast<std::size_t>(index)];
    BlockDetail d;
    d.loadAddress = GetHexText(b.LoadAddress, 8);
    d.length = GetHexText(b.Length, 6);
    d.kind = b.Kind;
    d.noScramble = b.NoScramble != 0;
    if (b.DataOffset >= 0) {
        const auto offset = static_cast<std::size_t>(b.DataOffset);
        // Shows up to 32 bytes in two rows of 16 and stops early at the end of the data. With 20
        // bytes left, the second row has 4 and no line break after it.
        for (std::size_t i = 0; i < 32 && offset + i < package.UpdateData.size(); ++i) {
            d.dump += " " + GetHexText(package.UpdateData[offset + i], 2);
            if (i == 15 || i == 31) d.dump += "\r\n";
        }
    }
    return d;
}

// An empty result means the key is to be dropped. Control codes pass so that editing keys such as
// backspace keep working.
std::optional<char> FirmwareUpdateTool::FilterAddressKey(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Control codes stay as typed; everything else goes through the editors' hex filter.
    if (u < 32 || u == 127) return c;
    const FilteredKey kept = FilterKey(KeyFilterKind::Hex, u);
    if (kept.action != KeyAction::Pass) return std::nullopt;
    return static_cast<char>(kept.key);
}

// Stores the address and returns the new label of the current block's tree node, or nullopt when
// there is nothing to relabel. The label is built as in TreeNodes, and the two have to stay alike.
std::optional<std::string> FirmwareUpdateTool::SetLoadAddressText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    StoreLoadAddress(text);
    if (!HasBlocks() || CurBlockIndex < 0 || static_cast<std::size_t>(CurBlockIndex) >= package.UpdateBlocks.size()) {
        return std::nullopt;
    }
    const PackageBlockData& b = package.UpdateBlocks[static_cast<std::size_t>(CurBlockIndex)];
    return Shown(b.FileName) + "--" + GetHexText(b.LoadAddress, 8);
}

}  // namespace k230r
