// The record manager's keys in mysetup.ini as any bytes: they load without a crash, each key
// falling back alone, and what loads is saved and loaded back unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "core/platform/notifier.h"
#include "core/text/lang_text.h"
#include "tools/records/record_filter_settings.h"

namespace {

class Quiet final : public k230r::Notifier {
public:
    k230r::MsgAnswer Show(std::string_view, k230r::MsgButtons, k230r::MsgIcon) override { return k230r::MsgAnswer::Ok; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace k230r;
    // In memory where the system has it: every input writes the file, every eighth saves it
    // through the atomic writer, whose flushes to a disk would cost more than the keys.
    static const std::filesystem::path root =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("k230r-record-keys-" + std::to_string(getpid()));
    static const AppPaths paths{root, root / "config", root / "state"};
    static Quiet notifier;
    static LanguageTexts texts{paths, {}, ChangeCheck::StatEachCall};
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        });
        return true;
    }();
    (void)removedAtExit;
    std::filesystem::create_directories(paths.configDir);
    {
        std::ofstream out(paths.configDir / "mysetup.ini", std::ios::binary | std::ios::trunc);
        out << "[language]\n";
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const RecordMoment now = *MomentOf({2024, 6, 1, 12, 0, 0});
    const RecordFilterFile first = Load_Record_Filter(paths, now);
    // A value with a line break or a bracket cannot come back through an ini line.
    const auto plain = [](const std::string& s) { return s.find_first_of("\r\n[]=;\"") == std::string::npos; };
    if (!plain(first.comPort) || !plain(first.filter.CallID)) return 0;
    // Saving writes twelve keys through the atomic writer: every eighth input is enough for it.
    if (size % 8 != 0) return 0;
    if (!Save_Record_Filter(paths, first, notifier, texts)) return 0;
    const RecordFilterFile back = Load_Record_Filter(paths, now);
    const RecordFilterSettings& a = first.filter;
    const RecordFilterSettings& b = back.filter;
    if (a.ByTime != b.ByTime || a.ByTime2 != b.ByTime2 || a.StartTime != b.StartTime || a.EndTime != b.EndTime ||
        a.StartDuration != b.StartDuration || a.EndDuration != b.EndDuration || a.StartInterval != b.StartInterval ||
        a.EndInterval != b.EndInterval || a.RecKind != b.RecKind || a.RecAttr != b.RecAttr || a.CallID != b.CallID ||
        first.comPort != back.comPort) {
        __builtin_trap();
    }
    return 0;
}
