#include "ui/settings/qt_tone_sink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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

TEST(QtToneSink, PlaysOrStaysSilentWithoutComplaintAndStopsAnyTime) {
    QtToneSink sink;
    sink.Stop();
    sink.Play({{1000, 30}, {0, 10}});
    sink.Play({{2000, 30}});  // stops the first
    sink.Stop();
    sink.Play({});
}

}  // namespace
}  // namespace k230r
