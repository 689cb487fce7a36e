#include "ui/settings/qt_tone_sink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "core/platform/app_paths.h"
#include "core/platform/atomic_file.h"
#include "support/temp_folder.h"
#include "ui/sound/sound_module.h"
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

// A clip output that never plays, as where the system has no output for the clip.
class NoClipOutput final : public ClipOutput {
public:
    bool Play(const QByteArray&, int) override { return false; }
    void Stop() override {}
};

TEST(QtToneSink, PlaysOrSaysOnceThatThereIsNoSoundOutputAndStopsAnyTime) {
    UiHarness ui;
    // The build's sound module, with this machine's own output, whatever it has: at most the one
    // notice.
    ASSERT_NE(SoundModule(), nullptr);
    {
        QtToneSink sink(ui.notifier, ui.services.texts, nullptr);
        sink.Stop();
        sink.Play({{1000, 30}, {0, 10}});
        sink.Play({{2000, 30}});  // stops the first
        sink.Stop();
        sink.Play({});
        EXPECT_LE(ui.notifier.texts().size(), 1u);
    }
    // No output for the clip, and no sound module at all: the first Play says so, once.
    for (const bool module : {true, false}) {
        SCOPED_TRACE(module);
        ui.notifier.clear();
        QtToneSink silent(ui.notifier, ui.services.texts, [module]() -> std::unique_ptr<ClipOutput> {
            if (!module) return nullptr;
            return std::make_unique<NoClipOutput>();
        });
        silent.Play({{1000, 30}});
        silent.Play({{2000, 30}});
        silent.Stop();
        silent.Play({{1000, 30}});
        EXPECT_EQ(ui.notifier.texts(), std::vector<std::string>{"No sound output device"});
    }
}

TEST(SoundModule, LoadsFromTheFirstFolderThatHoldsItAndSaysWhyNot) {
    const std::filesystem::path beside = CurrentExecutablePath().parent_path();
    TempFolder empty, broken;
    WriteFileAtomically(broken.path() / kSoundModuleFile, "not a library");
    std::string why;
    EXPECT_EQ(LoadSoundModule({empty.path()}, &why), nullptr);
    EXPECT_NE(why.find(kSoundModuleFile), std::string::npos) << why;
    EXPECT_EQ(LoadSoundModule({broken.path()}, &why), nullptr);
    EXPECT_FALSE(why.empty());
    const SoundModuleApi* api = LoadSoundModule({empty.path(), broken.path(), beside}, &why);
    ASSERT_NE(api, nullptr) << why;
    EXPECT_EQ(api, SoundModule());
    EXPECT_EQ(api->version, kSoundModuleVersion);
}

// A module that does not load leaves nothing to hear and only the trace log to tell why: once, at
// the first ask while the log is on.
TEST(SoundModule, TheTraceLogSaysOnceWhyItDidNotLoad) {
    UiHarness ui;
    TempFolder empty, broken;
    WriteFileAtomically(broken.path() / kSoundModuleFile, "not a library");
    struct Case {
        std::vector<std::filesystem::path> folders;
        std::string why;  // in the log's line
    };
    const Case cases[] = {
        {{empty.path()}, kSoundModuleFile + std::string(" not found in ") + empty.path().string()},
        {{empty.path(), broken.path()}, (broken.path() / kSoundModuleFile).string() + " is not a library that loads"},
    };
    for (const Case& c : cases) {
        TraceLog log{ui.notifier, ui.folder.path() / "Log_Str.txt", [] { return std::string("12:00:00"); }};
        SoundModuleLoader loader(c.folders);
        EXPECT_EQ(loader.Get(&log), nullptr);  // the log off: nothing said
        EXPECT_EQ(log.LogCount(), 0u);
        log.LogEnabled = true;
        EXPECT_EQ(loader.Get(nullptr), nullptr);
        EXPECT_EQ(loader.Get(&log), nullptr);
        EXPECT_EQ(loader.Get(&log), nullptr);
        ASSERT_EQ(log.LogCount(), 1u);
        const std::string line(log.Entry(0));
        EXPECT_EQ(line.rfind("Sound module not loaded: " + c.why, 0), 0u) << line;
    }
    // A module that loads says nothing.
    TraceLog log{ui.notifier, ui.folder.path() / "Log_Str.txt"};
    log.LogEnabled = true;
    SoundModuleLoader found({empty.path(), CurrentExecutablePath().parent_path()});
    EXPECT_NE(found.Get(&log), nullptr);
    EXPECT_EQ(log.LogCount(), 0u);
}

}  // namespace
}  // namespace k230r
