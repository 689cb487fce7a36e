// The rules of the firmware update window: the package in work and its page table (kept for the
// whole run), the port and speed lists, Open, Write, the block tree and the detail of one block,
// and the hidden engineering commands (add, save, flat image). The window only shows them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/app_paths.h"
#include "core/platform/file_dialogs.h"
#include "core/platform/notifier.h"
#include "core/text/code_page.h"
#include "core/text/lang_text.h"
#include "link/link_session.h"
#include "link/port_discovery.h"
#include "link/update_session.h"
#include "tools/firmware/page_table.h"

namespace k230r {

// Runs the modal progress window; its timer calls `run`, and the session inside closes it through
// the UpdateSessionUi it is given. Returns when the window has closed.
class UpdateProgressHost {
public:
    virtual ~UpdateProgressHost() = default;
    virtual void ShowUpdateProgress(const std::function<void(UpdateSessionUi&)>& run) = 0;
};

struct UpdateToolServices {
    LinkSession& link;
    Notifier& notifier;
    const AppPaths& paths;
    const LanguageTexts& texts;
    FileDialogs& dialogs;
    UpdateProgressHost& progress;
};

struct UpdateTreeNode {
    std::string key;   // "N0" the root, "N0" and the block index for a block
    std::string text;  // file name "--" address
};

// What the detail frame shows of one block.
struct BlockDetail {
    std::string loadAddress;  // 8 hex digits
    std::string length;       // 6 hex digits
    Integer kind = 0;
    bool noScramble = false;
    std::string dump;         // up to 32 bytes, " XX" each, CR LF after the 16th and 32nd
};

class FirmwareUpdateTool {
public:
    static inline const std::vector<std::string> kSpeeds = {"9600", "28800", "115200", "921600"};
    static constexpr std::string_view kPackageFilter = "Program Update File (*.spi)|*.spi";
    static constexpr std::string_view kBlockFileFilter = "程序文件或BMP图片 (*.bin;*.bmp)|*.bin;*.bmp";
    static constexpr std::string_view kPackageSaveFilter = "编程设计文件 (*.spi)|*.spi";
    static constexpr std::string_view kBinFileFilter = "Bin文件 (*.bin)|*.bin";

    // ansi: the system's code page, which the package's texts are in (null: shown as ASCII).
    explicit FirmwareUpdateTool(PackageKeySetting key = {}, const CodePageConverter* ansi = nullptr)
        : key_(std::move(key)), ansi_(ansi) {}

    FirmwarePackage package;
    FirmwarePageTable table{package};
    Integer CurBlockIndex = 0;

    // ---- The window opens ----------------------------------------------------------------------
    // PackageFileName "New.spi", the cable taken as full duplex, the lists filled, a port handle
    // left in the settings by another run forgotten (only the key is cleared).
    void Load(UpdateToolServices& s, PortDiscovery& discovery);
    // The ports listed and the one selected (-1: none); the speed selected.
    const std::vector<PortInfo>& Ports() const { return ports_; }
    int SelectedPort() const { return selectedPort_; }
    const std::string& SelectedSpeed() const { return speed_; }
    // A click in the speed list: kept and stored in the settings.
    void SetSpeed(UpdateToolServices& s, const std::string& speed);
    void SetDuplex(UpdateToolServices& s, bool duplex) { s.link.NoEchoLink = duplex; }

    // ---- Commands ------------------------------------------------------------------------------
    // The package dialog, then the package; "File Open Succesed!" or "File Open Failed!".
    bool OpenUpdateFile(UpdateToolServices& s);
    // loadAddressText: the hidden load-address box, stored into the block shown first.
    void Write(UpdateToolServices& s, std::string_view loadAddressText);
    // Hidden engineering commands.
    bool AddBlockFile(UpdateToolServices& s);
    bool SaveSet(UpdateToolServices& s);
    bool MakeBin(UpdateToolServices& s, std::string_view loadAddressText);

    // ---- What the window shows -----------------------------------------------------------------
    std::string ModelText() const;
    std::string VersionText() const;
    bool Encrypted() const { return package.UpdateHeader.Scrambled != 0; }
    std::vector<UpdateTreeNode> TreeNodes() const;
    bool HasBlocks() const;
    std::optional<BlockDetail> ShowBlockInfo(Integer block) const;
    // The load-address box: its key filter (nullopt: the character is dropped) and its change
    // rule (the address stored into block CurBlockIndex; the new text of its tree node).
    static std::optional<char> FilterAddressKey(char c);
    std::optional<std::string> SetLoadAddressText(std::string_view text);

private:
    void StoreLoadAddress(std::string_view text);
    std::string Shown(std::span<const Byte> field) const;

    PackageKeySetting key_;
    const CodePageConverter* ansi_;
    std::vector<PortInfo> ports_;
    int selectedPort_ = -1;
    std::string speed_ = "9600";
};

}  // namespace k230r
