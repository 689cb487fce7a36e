// The record manager's media layer over Qt Multimedia (MP3 through the system's back end), and
// the system's mounted volumes with whether each sits on a removable or USB disk.
#pragma once

#include <memory>
#include <vector>

#include "tools/records/drive_finder.h"
#include "tools/records/record_paths.h"
#include "tools/records/record_player.h"

class QMediaPlayer;
class QAudioOutput;

namespace k230r {

class QtRecordPlayer final : public RecordPlayer {
public:
    QtRecordPlayer();
    ~QtRecordPlayer() override;

    // Whether the system offers a sound output at all.
    static bool HasAudioOutput();

    bool Open(const std::filesystem::path& file) override;
    std::optional<long> LengthMs() override;
    void Play(long fromMs) override;
    void Pause() override;
    void Stop() override;
    void Close() override;
    long PositionMs() override;
    bool IsStopped() override;
    bool HasSoundOutput() override { return HasAudioOutput(); }

private:
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

// A QtRecordPlayer made at the first Open, so a window that never plays a file never connects to
// the sound system.
class LazyQtRecordPlayer final : public RecordPlayer {
public:
    bool Open(const std::filesystem::path& file) override {
        if (!player_) player_ = std::make_unique<QtRecordPlayer>();
        return player_->Open(file);
    }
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
    bool HasSoundOutput() override { return QtRecordPlayer::HasAudioOutput(); }

private:
    std::unique_ptr<QtRecordPlayer> player_;
};

// The mounted volumes; removable when the kernel says so of the disk, or the disk hangs on USB.
std::vector<RecordVolume> SystemRecordVolumes();

}  // namespace k230r
