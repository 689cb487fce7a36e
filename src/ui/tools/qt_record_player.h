// The record manager's media layer: the sound module's player (MP3 through the system's media back
// end over Qt Multimedia), and the system's mounted volumes with whether each sits on a removable
// or USB disk.
#pragma once

#include <memory>
#include <vector>

#include "core/platform/trace_log.h"
#include "tools/records/drive_finder.h"
#include "tools/records/record_paths.h"
#include "tools/records/record_player.h"

namespace k230r {

// The sound module's player, made at the first Open, so a window that never plays a file never
// loads the module nor connects to the sound system. Without the module nothing opens and there is
// no sound output.
class LazyQtRecordPlayer final : public RecordPlayer {
public:
    // `log` is told why, when the module does not load.
    explicit LazyQtRecordPlayer(TraceLog* log = nullptr) : log_(log) {}
    bool Open(const std::filesystem::path& file) override;
    std::optional<long> LengthMs() override { return player_ ? player_->LengthMs() : std::nullopt; }
    void Play(long fromMs) override {
        if (player_) player_->Play(fromMs);
    }
    void Pause() override {
        if (player_) player_->Pause();
    }
    void Stop() override {
        if (player_) player_->Stop();
    }
    void Close() override {
        if (player_) player_->Close();
    }
    long PositionMs() override { return player_ ? player_->PositionMs() : 0; }
    bool IsStopped() override { return !player_ || player_->IsStopped(); }
    bool HasSoundOutput() override;

private:
    TraceLog* log_;
    std::unique_ptr<RecordPlayer> player_;
};

// The mounted volumes; removable when the kernel says so of the disk, or the disk hangs on USB.
std::vector<RecordVolume> SystemRecordVolumes();

}  // namespace k230r
