// The shell's small files come from users and from other tools: CountryData.ini, Setting.ini,
// window.ini and the factory marker TestData.ini must read from any bytes, and what the program writes back must read back as written
// without losing the rest of the file.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/text/locale_inputs.h"
#include "shell/factory_mode.h"
#include "shell/shell_files.h"

namespace {

using namespace k230r;

void CheckEditionWord(const std::string& bytes) {
    const std::optional<std::string> word = ParseEditionWord(bytes);
    if (!word) return;
    if (word->size() > bytes.size() || word->find('\n') != std::string::npos ||
        word->find('\0') != std::string::npos) {
        std::abort();
    }
}

void CheckViewFlags(const std::string& bytes, const ViewFlagWords& flags) {
    const ViewFlagWords read = DecodeViewFlags(bytes);
    // Writing back what was read changes nothing but a short file's missing bytes.
    const std::string same = EncodeViewFlags(read, bytes);
    if (same.size() != std::max(bytes.size(), kViewFlagsRecordBytes)) std::abort();
    if (same.compare(0, bytes.size(), bytes) != 0) std::abort();
    const std::string written = EncodeViewFlags(flags, bytes);
    if (DecodeViewFlags(written) != flags) std::abort();
    if (written.size() > kViewFlagsRecordBytes && written.substr(kViewFlagsRecordBytes) != bytes.substr(kViewFlagsRecordBytes)) {
        std::abort();
    }
}

void CheckWindowPlacement(const std::string& bytes, const WindowPlacement& placement) {
    const WindowPlacement defaults{1, 2, 3, 4};
    static_cast<void>(ParseWindowPlacement(bytes, defaults));
    std::string edited = bytes;
    if (!EditWindowPlacement(edited, placement)) {
        if (edited != bytes) std::abort();  // a refused edit changes nothing
        return;
    }
    if (ParseWindowPlacement(edited, defaults) != placement) std::abort();
}

// Only a file that starts with the marker switches factory mode on.
void CheckFactoryMarker(const std::string& bytes) {
    if (IsFactoryMarker(bytes) && !bytes.starts_with(kFactoryMarker)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    ViewFlagWords flags{};
    for (Integer& flag : flags) flag = input.ConsumeIntegral<Integer>();
    WindowPlacement placement;
    for (long* value : {&placement.MainLeft, &placement.MainTop, &placement.MainWidth, &placement.MainHeight}) {
        *value = input.ConsumeIntegralInRange<long>(-999999999, 999999999);
    }
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    CheckEditionWord(bytes);
    CheckViewFlags(bytes, flags);
    CheckWindowPlacement(bytes, placement);
    CheckFactoryMarker(bytes);
    return 0;
}
