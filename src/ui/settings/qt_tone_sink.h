// The alert-tone preview on the PC's sound output (Qt Multimedia): the steps are rendered as one
// short sine-wave clip and played without blocking. A new Play or Stop ends the clip before; where
// there is no sound device, or none that plays the clip, Play plays nothing and the first such
// Play says so.
#pragma once

#include <QAudioDevice>
#include <QObject>

#include <functional>
#include <memory>

#include "core/platform/sound_output.h"
#include "settings/optional/tone_sink.h"

class QAudioSink;
class QBuffer;

namespace k230r {

class QtToneSink final : public QObject, public ToneSink {
public:
    QtToneSink(Notifier& notifier, const LanguageTexts& texts, QObject* parent = nullptr);
    ~QtToneSink() override;

    void Play(std::vector<ToneStep> steps) override;
    void Stop() override;

    // The clip of the steps: signed 16-bit mono samples at kSampleRate.
    static constexpr int kSampleRate = 22050;
    static QByteArray Render(const std::vector<ToneStep>& steps);

    // The device played on (unset: the system's default output; a null device: none).
    std::function<QAudioDevice()> outputDevice;

private:
    NoSoundOutputNotice noOutput_;
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QBuffer> buffer_;
};

}  // namespace k230r
