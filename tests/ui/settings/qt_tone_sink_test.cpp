#include "ui/settings/qt_tone_sink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "ui/ui_harness.h"

namespace k230r {
namespace {

TEST(QtToneSink, RendersEachStepForItsTimeAndPausesAsSilence) {
    const QByteArray clip = QtToneSink::Render({{1000, 100}, {0, 50}, {3000, 20}});
    const int rate = QtToneSink::kSampleRate;
    const qsizetype tone = rate / 10, pause = rate / 20, last = rate / 50;
    ASSERT_EQ(clip.size(), 2 * (tone + pause + last));
    const auto* samples = reinterpret_cast<const std::int16_t*>(clip.constData());
    int loud = 0;
    for (qsizetype i = 0; i < tone; ++i) loud = std::max<int>(loud, std::abs(samples[i]));
    EXPECT_GT(loud, 8000);
    for (qsizetype i = tone; i < tone + pause; ++i) ASSERT_EQ(samples[i], 0) << i;
    EXPECT_TRUE(QtToneSink::Render({}).isEmpty());
}

TEST(QtToneSink, PlaysOrSaysOnceThatThereIsNoSoundOutputAndStopsAnyTime) {
    UiHarness ui;
    {
        // This machine's own output, whatever it has: at most the one notice.
        QtToneSink sink(ui.notifier, ui.services.texts);
        sink.Stop();
        sink.Play({{1000, 30}, {0, 10}});
        sink.Play({{2000, 30}});  // stops the first
        sink.Stop();
        sink.Play({});
        EXPECT_LE(ui.notifier.texts().size(), 1u);
    }
    ui.notifier.clear();
    QtToneSink silent(ui.notifier, ui.services.texts);
    silent.outputDevice = [] { return QAudioDevice(); };
    silent.Play({{1000, 30}});
    silent.Play({{2000, 30}});
    silent.Stop();
    silent.Play({{1000, 30}});
    EXPECT_EQ(ui.notifier.texts(), std::vector<std::string>{"No sound output device"});
}

}  // namespace
}  // namespace k230r
