// Default.ini comes from users and from other programs' folders: the channel template must read
// from any bytes in any of the program's code pages, whatever the user answers to the question of
// its name's reading, and the template the program saved must read back unasked, as saved.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/model/channel_template.h"
#include "core/platform/atomic_file.h"
#include "core/platform/setup_keys.h"
#include "fuzz_files.h"

namespace {

using namespace k230r;

// Answers every question with the answer it was given, counting them.
class AnsweringNotifier final : public Notifier {
public:
    MsgAnswer answer = MsgAnswer::Yes;
    int shown = 0;
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override {
        ++shown;
        return answer;
    }
};

struct TemplateWorld {
    TemplateWorld() : folder(MakeFuzzFolder()), paths{folder, folder, folder}, texts(paths) {
        cfg.BandText = GetBandText(0);
        CountingNotifier quiet;
        ParseBandString(cfg, quiet);
    }
    std::filesystem::path folder;
    AppPaths paths;
    LanguageTexts texts;
    Configuration cfg;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::array<MsgAnswer, 3> kAnswers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    TemplateWorld& world = TheFuzzWorld<TemplateWorld>();
    FuzzedDataProvider input(data, size);
    const int system = kProgramCodePages[input.ConsumeIntegralInRange<std::size_t>(0, 3)];
    const int inForce = kProgramCodePages[input.ConsumeIntegralInRange<std::size_t>(0, 3)];
    const FileCodePageSet pages{system, inForce, inForce};
    AnsweringNotifier notifier;
    notifier.answer = kAnswers[input.ConsumeIntegralInRange<std::size_t>(0, 2)];
    const bool kept = input.ConsumeBool();
    const std::string keptValue = input.ConsumeRandomLengthString(80);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    std::error_code ec;
    std::filesystem::remove(SetupFilePath(world.paths), ec);
    if (kept) WriteSetupKey(world.paths, "DefaultChannelCodePage", keptValue, notifier, world.texts);
    notifier.shown = 0;
    WriteFuzzFile(world.folder / kChannelTemplateFile, {}, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                  bytes.size(), 0);

    ChannelTemplateStore store(world.paths, pages, &notifier, &world.texts);
    store.LoadDefaultChannel(world.cfg);
    if (notifier.shown > 1) std::abort();  // one question at most

    // What the program saves reads back unasked; the name whole where the save told of no loss.
    notifier.answer = MsgAnswer::Yes;
    notifier.shown = 0;
    if (store.SaveDefaultChannel(store.ChannelTemplate, notifier, world.texts) != ChannelTemplateStore::Saved::Written) {
        return 0;
    }
    const bool lossTold = notifier.shown > 0;
    const auto saved = ReadWholeFile(world.folder / kChannelTemplateFile);
    notifier.shown = 0;
    ChannelTemplateStore again(world.paths, pages, &notifier, &world.texts);
    again.LoadDefaultChannel(world.cfg);
    if (notifier.shown != 0) std::abort();
    if (!lossTold && TrimFixedString(again.ChannelTemplate.Name) != TrimFixedString(store.ChannelTemplate.Name)) {
        std::abort();
    }
    if (ReadWholeFile(world.folder / kChannelTemplateFile) != saved) std::abort();
    return 0;
}
