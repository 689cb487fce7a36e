// What the record manager needs of a media layer to play an MP3 file of the record drive.
#pragma once

#include <filesystem>
#include <optional>

namespace k230r {

class RecordPlayer {
public:
    virtual ~RecordPlayer() = default;
    // Opens the file; false when it cannot be opened. Returns once the media is loaded or failed.
    virtual bool Open(const std::filesystem::path& file) = 0;
    // Length of the open file in milliseconds; nothing when it is not known.
    virtual std::optional<long> LengthMs() = 0;
    virtual void Play(long fromMs) = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
    virtual long PositionMs() = 0;
    // Playback has ended (or was never started).
    virtual bool IsStopped() = 0;
    // Whether the PC has a sound output to play on.
    virtual bool HasSoundOutput() { return true; }
};

}  // namespace k230r
