// The alert-tone preview on the PC's sound output (Qt Multimedia): the steps are rendered as one
// short sine-wave clip and played without blocking. A new Play or Stop ends the clip before; no
// sound device, or one that fails, plays nothing and says nothing.
#pragma once

#include <QObject>

#include <memory>

#include "settings/optional/tone_sink.h"

class QAudioSink;
class QBuffer;

namespace k230r {

class QtToneSink final : public QObject, public ToneSink {
public:
    explicit QtToneSink(QObject* parent = nullptr);
    ~QtToneSink() override;

    void Play(std::vector<ToneStep> steps) override;
    void Stop() override;

    // The clip of the steps: signed 16-bit mono samples at kSampleRate.
    static constexpr int kSampleRate = 22050;
    static QByteArray Render(const std::vector<ToneStep>& steps);

private:
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QBuffer> buffer_;
};

}  // namespace k230r
