/*
 * Creates the sound player on first use and lists the mounted volumes, marking those on removable
 * or USB disks by looking them up in sysfs. Volumes that are invalid or not ready are left out.
 */
#include "ui/tools/qt_record_player.h"

#include <QStorageInfo>

#include <fstream>
#include <system_error>

#include "ui/sound/sound_module.h"

namespace k230r {

namespace {

bool Removable(const QByteArray& device) {
    // /dev/sdb1 -> /sys/class/block/sdb1; a partition's disk is its parent in sysfs.
    const std::string name = device.toStdString();
    // Mounts without a device node, such as tmpfs, are not treated as removable.
    if (name.rfind("/dev/", 0) != 0) return false;
    std::error_code ec;
    std::filesystem::path sys = std::filesystem::canonical("/sys/class/block/" + name.substr(5), ec);
    if (ec) return false;
    if (sys.string().find("/usb") != std::string::npos) return true;
    // Climbs until some folder has a readable flag: for sdb1 the partition folder has none, so the
    // answer comes from its parent sdb.
    for (std::filesystem::path at = sys; at.has_parent_path() && at != at.root_path(); at = at.parent_path()) {
        std::ifstream flag(at / "removable");
        char c = 0;
        if (flag >> c) return c == '1';
    }
    return false;
}

}  // namespace

bool LazyQtRecordPlayer::Open(const std::filesystem::path& file) {
    if (!player_) player_ = NewRecordPlayer(log_);
    // A failed load leaves player_ null, so the next Open tries again.
    return player_ != nullptr && player_->Open(file);
}

bool LazyQtRecordPlayer::HasSoundOutput() { return HasAudioOutput(log_); }

std::vector<RecordVolume> SystemRecordVolumes() {
    std::vector<RecordVolume> volumes;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        volumes.push_back({std::filesystem::path(v.rootPath().toStdString()), Removable(v.device())});
    }
    return volumes;
}

}  // namespace k230r
