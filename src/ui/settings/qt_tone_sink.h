// The alert-tone preview on the PC's sound output (the sound module's clip output, made at the
// first Play): the steps are rendered as one short sine-wave clip and played without blocking. A
// new Play or Stop ends the clip before; where there is no sound device, or none that plays the
// clip, or no sound module, Play plays nothing and the first such Play says so.
#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

#include "core/platform/sound_output.h"
#include "settings/optional/tone_sink.h"
#include "ui/sound/sound_module.h"

namespace k230r {

class QtToneSink final : public QObject, public ToneSink {
public:
    // Where the clip output comes from: the sound module's by default; null means no output.
    using OutputMaker = std::function<std::unique_ptr<ClipOutput>()>;

    // The sound module's output; `log` is told why, when the module does not load.
    QtToneSink(Notifier& notifier, const LanguageTexts& texts, TraceLog* log, QObject* parent = nullptr);
    QtToneSink(Notifier& notifier, const LanguageTexts& texts, OutputMaker makeOutput, QObject* parent = nullptr);
    ~QtToneSink() override;

    void Play(std::vector<ToneStep> steps) override;
    void Stop() override;

    // The clip of the steps: signed 16-bit mono samples at kSampleRate.
    static constexpr int kSampleRate = 22050;
    static QByteArray Render(const std::vector<ToneStep>& steps);

private:
    NoSoundOutputNotice noOutput_;
    OutputMaker makeOutput_;
    std::unique_ptr<ClipOutput> output_;
    bool outputMade_ = false;
};

}  // namespace k230r
