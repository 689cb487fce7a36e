/*
 * Switches factory mode on or off by comparing the first record of a marker file with a fixed
 * text.
 */
#include "shell/factory_mode.h"

#include <fstream>
#include <system_error>

namespace k230r {

bool IsFactoryMarker(std::string_view fileBytes) {
    std::string_view text = fileBytes.substr(0, kFactoryMarkerRecordBytes);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Blanks were stripped first, so a blank just before a NUL stays and spoils the match.
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    return text == kFactoryMarker;
}

void IsFactoryTestData(ShellState& state, const AppPaths& paths) {
    const std::filesystem::path file = paths.readPath(kFactoryMarkerFile);
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        state.FactoryMode = false;
        return;
    }
    if (!std::filesystem::is_regular_file(status)) return;
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::string record(kFactoryMarkerRecordBytes, '\0');
    in.read(record.data(), static_cast<std::streamsize>(record.size()));
    if (in.bad()) return;
    // A file shorter than the record is no error; cutting to the bytes read lets its trailing
    // blanks be stripped.
    record.resize(static_cast<std::size_t>(in.gcount()));
    state.FactoryMode = IsFactoryMarker(record);
}

}  // namespace k230r
