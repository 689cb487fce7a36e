// What the session benchmarks share: the link's services, silent, and the time a transcript's
// frames and their replies take on the wire.
#pragma once

#include <vector>

#include "core/platform/notifier.h"
#include "core/platform/trace_log.h"
#include "core/text/lang_text.h"
#include "core/text/radio_text.h"
#include "link/link_session.h"
#include "link/program_frames.h"
#include "radiosim/simulated_radio.h"

namespace k230r::bench {

// Cancels every question, unseen: a session asked to retry gives up.
class CancellingNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Cancel; }
};

struct QuietLinkServices {
    CancellingNotifier notifier;
    NullEventPump events;
    LanguageTexts texts{AppPaths{"/nonexistent", "/nonexistent", "/nonexistent"}, {}, ChangeCheck::StatEachCall};
    TraceLog log{notifier, "/nonexistent/Log_Str.txt"};
    RadioTextCodec text{LocaleInputs{"409", 10, ""}};

    LinkServices Link() { return {notifier, events, texts, log, {}, LinkTiming{}}; }
};

// Seconds the frames of the transcript and the radio's replies take at `baud`, 10 bits a byte.
inline double WireSeconds(const std::vector<radiosim::TranscriptEntry>& transcript, Long baud) {
    double seconds = 0;
    for (const auto& entry : transcript) {
        const std::size_t reply = entry.kind == radiosim::FrameKind::Read       ? kBlockFrameLength
                                  : entry.kind == radiosim::FrameKind::Identify ? kIdentifyReplyLength
                                  : entry.kind == radiosim::FrameKind::Program  ? kProgramReplyLength
                                                                                : 1;
        seconds += static_cast<double>((entry.bytes.size() + reply) * 10) / baud;
    }
    return seconds;
}

}  // namespace k230r::bench
