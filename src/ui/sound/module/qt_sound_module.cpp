// The sound module: the program's players over Qt Multimedia (a clip of samples through an audio
// sink, MP3 records through the system's media back end), handed out by the entry point below.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include "ui/sound/sound_module.h"

namespace k230r {

namespace {

bool HasOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

// Play() returns while the sink still reads from the buffer, so both are members and live until
// the next Stop().
class QtClipOutput final : public ClipOutput {
public:
    ~QtClipOutput() override { Stop(); }

    bool Play(const QByteArray& samples, int sampleRate) override {
        // Comes before the format check, so the old clip ends even when the new one is refused.
        Stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (device.isNull() || !device.isFormatSupported(format)) return false;
        buffer_ = std::make_unique<QBuffer>();
        buffer_->setData(samples);
        buffer_->open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device, format);
        // The sink pulls the samples from the buffer by itself; the call does not wait for the
        // clip's end.
        sink_->start(buffer_.get());
        return true;
    }

    void Stop() override {
        // The sink goes before the buffer it reads from.
        if (sink_) sink_->stop();
        sink_.reset();
        buffer_.reset();
    }

private:
    // Members are destroyed in reverse order, the buffer first; the destructor's Stop() is what
    // releases the sink ahead of it.
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QBuffer> buffer_;
};

// Waits, handling events, until `done` or the time is up.
template <class Done>
void WaitFor(Done done, int ms) {
    // The condition is tested about every 10 ms, and before the first wait. The nested loop
    // handles user input too, so callers can be re-entered while they wait.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// The output is declared before the player and so outlives it.
class QtRecordPlayer final : public RecordPlayer {
public:
    QtRecordPlayer() : output_(std::make_unique<QAudioOutput>()), player_(std::make_unique<QMediaPlayer>()) {
        player_->setAudioOutput(output_.get());
    }
    ~QtRecordPlayer() override { player_->stop(); }

    bool Open(const std::filesystem::path& file) override {
        player_->stop();
        player_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
        // Failure counts as settled too, so a bad file ends the wait at once and not after five
        // seconds.
        const auto settled = [this] {
            const auto s = player_->mediaStatus();
            return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia || s == QMediaPlayer::InvalidMedia ||
                   s == QMediaPlayer::NoMedia || player_->error() != QMediaPlayer::NoError;
        };
        WaitFor(settled, 5000);
        // Read again, because the wait may have run out with the media still loading; that counts
        // as not loaded.
        const auto s = player_->mediaStatus();
        const bool loaded =
            player_->error() == QMediaPlayer::NoError && (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia);
        // The length of an MP3 may come a moment after the media.
        if (loaded) WaitFor([this] { return player_->duration() > 0; }, 1000);
        // A length still unknown after the second wait does not fail the opening; LengthMs() then
        // returns nullopt.
        return loaded;
    }

    std::optional<long> LengthMs() override {
        const qint64 d = player_->duration();
        if (d <= 0) return std::nullopt;
        return static_cast<long>(d);
    }

    void Play(long fromMs) override {
        player_->setPosition(fromMs);
        player_->play();
    }
    void Pause() override { player_->pause(); }
    void Stop() override { player_->stop(); }
    void Close() override { player_->setSource(QUrl()); }
    long PositionMs() override { return static_cast<long>(player_->position()); }
    // A paused record is not stopped; one that has played to its end is.
    bool IsStopped() override { return player_->playbackState() == QMediaPlayer::StoppedState; }
    bool HasSoundOutput() override { return HasOutput(); }

private:
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

// Lambdas without captures convert to the table's plain function pointers. The entries follow the
// field order of SoundModuleApi.
const SoundModuleApi kApi{
    kSoundModuleVersion,
    []() -> ClipOutput* { return new QtClipOutput; },
    []() -> RecordPlayer* { return new QtRecordPlayer; },
    HasOutput,
};

}  // namespace

}  // namespace k230r

// C linkage keeps the name unmangled for dlsym, and default visibility exports it even from a
// build that hides its symbols.
extern "C" __attribute__((visibility("default"))) const k230r::SoundModuleApi* k230r_sound_module() { return &k230r::kApi; }
