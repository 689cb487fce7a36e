/*
 * Turns a stored alert tone into playable steps: Freq 49 with Time 100 becomes {0, 100}.
 */
#include "settings/optional/tone_sink.h"

namespace k230r {

std::vector<ToneStep> AlertToneSchedule(std::span<const AlertToneData> steps) {
    std::vector<ToneStep> out;
    for (const AlertToneData& s : steps) {
        if (s.Time <= 0) continue;
        out.push_back({s.Freq >= 50 ? s.Freq : 0, s.Time});
    }
    return out;
}

}  // namespace k230r
