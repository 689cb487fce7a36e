// The alert-tone preview: the steps of a tone as the PC plays them, and where they go.
#pragma once

#include <span>
#include <vector>

#include "core/model/configuration.h"

namespace k230r {

struct ToneStep {
    Long frequency;     // Hz; 0 for a pause
    Long milliseconds;  // above 0
    bool operator==(const ToneStep&) const = default;
};

// What the PC plays for a tone's steps, in order: a step below 50 Hz is a pause of its duration,
// a step of no duration adds nothing.
std::vector<ToneStep> AlertToneSchedule(std::span<const AlertToneData> steps);

// Plays steps on the PC's sound output without blocking. A new Play stops the one before; Stop
// and the end of the owner stop playing. Without a sound device it plays nothing, and tells the
// user so the first time.
class ToneSink {
public:
    virtual ~ToneSink() = default;
    virtual void Play(std::vector<ToneStep> steps) = 0;
    virtual void Stop() = 0;
};

}  // namespace k230r
