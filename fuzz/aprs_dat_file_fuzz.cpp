// An APRS record file is outside bytes. A file of the right length is built from the input (the
// rest zero) so that the row decoding is reached; the input itself is decoded as a file too. A
// refused file leaves nothing behind; an accepted one shows in the grids and writes back to the
// same bytes when its texts are plain.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "aprs/aprs_csv.h"
#include "aprs/aprs_dat_file.h"
#include "aprs/aprs_grids.h"

namespace {

using namespace k230r;

const CodePageConverter& Ansi() {
    static const CodePageConverter ansi(936);  // two-byte texts reach the cuts
    return ansi;
}

// Every input is decoded; the grids, the CSV and the encoding, which cost twice the decoding for
// the 512 rows of a file, follow for one input in four, picked by its bytes so that a failure
// shows again with the same input.
void Check(const AprsDatFile& file, std::string_view bytes, bool whole) {
    const auto tables = file.Decode(bytes);
    if (!tables) return;
    if (tables->AprsShowCount < 0 || tables->AprsShowCount > 256 || tables->AprsWeatherShowCount < 0 ||
        tables->AprsWeatherShowCount > 256) {
        std::abort();
    }
    if (!whole) return;
    const AprsGrids grids = BuildAprsGrids(*tables, [](long) { return std::u16string(u"h"); });
    const std::string csv = MakeAprsCsv(grids, Ansi());
    if (csv.find('\0') != std::string::npos) std::abort();
    if (file.Encode(*tables).size() != kAprsDatFileSize) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AprsDatFile file(Ansi());
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    const bool whole = hash % 4 == 0;
    Check(file, input, whole);
    std::string padded(kAprsDatFileSize, '\0');
    padded.replace(0, std::min(size, padded.size()), input.substr(0, std::min(size, padded.size())));
    // Counts in range, so the rows are read.
    padded[0] = static_cast<char>(size > 0 ? data[0] : 0);
    padded[1] = padded[2] = padded[3] = 0;
    padded[4] = static_cast<char>(size > 1 ? data[1] : 0);
    padded[5] = padded[6] = padded[7] = 0;
    Check(file, padded, whole);
    return 0;
}
