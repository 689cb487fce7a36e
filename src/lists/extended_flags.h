// The program's extended options: 100 bytes kept in Init.EXT in the user's configuration folder,
// never in data files nor sent to the radio. Bytes 0 to 4 show the optional text fields of
// digital contacts; bytes 5 to 10 are the accessory switches; the rest are kept as they are.
// A byte counts as on when it is not 0; the dialogs write 1 or 0.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "core/platform/app_paths.h"
#include "core/model/record.h"

namespace k230r {

inline constexpr const char* kExtendedFlagsFile = "Init.EXT";
inline constexpr int kExtendedFlagCount = 100;

// Bytes of ExtendedFlags.
inline constexpr int kExtendedCity = 0;
inline constexpr int kExtendedCallSign = 1;
inline constexpr int kExtendedProv = 2;
inline constexpr int kExtendedCountry = 3;
inline constexpr int kExtendedRemarks = 4;
inline constexpr int kAccessoryGps = 5;
inline constexpr int kAccessoryBluetooth = 6;
inline constexpr int kAccessoryRecord500Hours = 7;
inline constexpr int kAccessoryAprs = 8;
inline constexpr int kAccessoryAnalogAprsRx = 9;
inline constexpr int kAccessoryZoneHideSelect = 10;

using ExtendedFlagBytes = std::array<Byte, kExtendedFlagCount>;

class ExtendedFlagsStore {
public:
    explicit ExtendedFlagsStore(AppPaths paths) : paths_(std::move(paths)) {}

    ExtendedFlagBytes ExtendedFlags{};

    bool IsOn(int index) const {
        return index >= 0 && index < kExtendedFlagCount && ExtendedFlags[static_cast<std::size_t>(index)] != 0;
    }

    // Reads the first 100 bytes of Init.EXT (the user's copy first, then the shipped one). A
    // missing or unreadable file gives all 0; bytes past the end of a shorter file read 0.
    void LoadExtendedFlags();
    // Writes the 100 bytes over the start of the user's Init.EXT, keeping any bytes after them.
    // False, with the reason in *error, when the file could not be written; the old file stays.
    bool SaveExtendedFlags(std::string* error = nullptr) const;

private:
    AppPaths paths_;
};

}  // namespace k230r
