#include "ui/tools/qt_record_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>

#include <fstream>
#include <system_error>

namespace k230r {

namespace {

// Waits, handling events, until `done` or the time is up.
template <class Done>
void WaitFor(Done done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

bool Removable(const QByteArray& device) {
    // /dev/sdb1 -> /sys/class/block/sdb1; a partition's disk is its parent in sysfs.
    const std::string name = device.toStdString();
    if (name.rfind("/dev/", 0) != 0) return false;
    std::error_code ec;
    std::filesystem::path sys = std::filesystem::canonical("/sys/class/block/" + name.substr(5), ec);
    if (ec) return false;
    if (sys.string().find("/usb") != std::string::npos) return true;
    for (std::filesystem::path at = sys; at.has_parent_path() && at != at.root_path(); at = at.parent_path()) {
        std::ifstream flag(at / "removable");
        char c = 0;
        if (flag >> c) return c == '1';
    }
    return false;
}

}  // namespace

QtRecordPlayer::QtRecordPlayer() : output_(std::make_unique<QAudioOutput>()), player_(std::make_unique<QMediaPlayer>()) {
    player_->setAudioOutput(output_.get());
}

QtRecordPlayer::~QtRecordPlayer() { player_->stop(); }

bool QtRecordPlayer::HasAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

bool QtRecordPlayer::Open(const std::filesystem::path& file) {
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    const auto settled = [this] {
        const auto s = player_->mediaStatus();
        return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia || s == QMediaPlayer::InvalidMedia ||
               s == QMediaPlayer::NoMedia || player_->error() != QMediaPlayer::NoError;
    };
    WaitFor(settled, 5000);
    const auto s = player_->mediaStatus();
    const bool loaded = player_->error() == QMediaPlayer::NoError && (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia);
    // The length of an MP3 may come a moment after the media.
    if (loaded) WaitFor([this] { return player_->duration() > 0; }, 1000);
    return loaded;
}

std::optional<long> QtRecordPlayer::LengthMs() {
    const qint64 d = player_->duration();
    if (d <= 0) return std::nullopt;
    return static_cast<long>(d);
}

void QtRecordPlayer::Play(long fromMs) {
    player_->setPosition(fromMs);
    player_->play();
}

void QtRecordPlayer::Pause() { player_->pause(); }

void QtRecordPlayer::Stop() { player_->stop(); }

void QtRecordPlayer::Close() { player_->setSource(QUrl()); }

long QtRecordPlayer::PositionMs() { return static_cast<long>(player_->position()); }

bool QtRecordPlayer::IsStopped() { return player_->playbackState() == QMediaPlayer::StoppedState; }

std::vector<RecordVolume> SystemRecordVolumes() {
    std::vector<RecordVolume> volumes;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        volumes.push_back({std::filesystem::path(v.rootPath().toStdString()), Removable(v.device())});
    }
    return volumes;
}

}  // namespace k230r
