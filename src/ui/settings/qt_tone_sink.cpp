/*
 * Renders a list of tone steps to one block of 16-bit samples and plays it on a clip output that
 * the first non-empty Play makes and later ones reuse. Play stops the running clip before anything
 * else, so an empty list just silences it.
 */
#include "ui/settings/qt_tone_sink.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace k230r {

QtToneSink::QtToneSink(Notifier& notifier, const LanguageTexts& texts, TraceLog* log, QObject* parent)
    : QtToneSink(notifier, texts, [log] { return NewClipOutput(log); }, parent) {}

QtToneSink::QtToneSink(Notifier& notifier, const LanguageTexts& texts, OutputMaker makeOutput, QObject* parent)
    : QObject(parent), noOutput_(notifier, texts), makeOutput_(std::move(makeOutput)) {}

QtToneSink::~QtToneSink() { Stop(); }

QByteArray QtToneSink::Render(const std::vector<ToneStep>& steps) {
    QByteArray clip;
    for (const ToneStep& step : steps) {
        // The product is taken in 64 bits before the division, which drops part samples: 100 ms
        // gives 2205 samples, 1 ms gives 22.
        const auto count = static_cast<qsizetype>(static_cast<std::int64_t>(step.milliseconds) * kSampleRate / 1000);
        const qsizetype start = clip.size() / 2;
        clip.resize(clip.size() + 2 * count);
        // The pointer is taken after the resize, which may move the buffer.
        auto* samples = reinterpret_cast<std::int16_t*>(clip.data()) + start;
        const double w = 2 * std::numbers::pi * static_cast<double>(step.frequency) / kSampleRate;
        for (qsizetype i = 0; i < count; ++i) {
            // A few milliseconds of fade at both ends keep the steps from clicking.
            const double edge = std::min<double>({1.0, static_cast<double>(i) / 64, static_cast<double>(count - i) / 64});
            samples[i] = step.frequency > 0 ? static_cast<std::int16_t>(12000 * edge * std::sin(w * static_cast<double>(i)))
                                            : std::int16_t{0};
        }
    }
    return clip;
}

void QtToneSink::Play(std::vector<ToneStep> steps) {
    Stop();
    if (steps.empty()) return;
    if (!outputMade_) {
        // Set before the maker runs, so a maker that gave null is not asked again.
        outputMade_ = true;
        output_ = makeOutput_();
    }
    noOutput_.Check(output_ != nullptr && output_->Play(Render(steps), kSampleRate));
}

void QtToneSink::Stop() {
    if (output_) output_->Stop();
}

}  // namespace k230r
