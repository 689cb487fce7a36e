// The record manager's media layer over Qt Multimedia (MP3 through the system's back end), and
// the system's mounted volumes with whether each sits on a removable or USB disk.
#pragma once

#include <memory>
#include <vector>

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

private:
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

// The mounted volumes; removable when the kernel says so of the disk, or the disk hangs on USB.
std::vector<RecordVolume> SystemRecordVolumes();

}  // namespace k230r
