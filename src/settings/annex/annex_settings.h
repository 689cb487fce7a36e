// The accessory functions dialog's rules: six switches of the installation (GPS, Bluetooth,
// 500-hour recording, APRS, analog APRS reception and the hidden zone-hide select), bytes 5 to 10
// of the extended options in Init.EXT. OK writes them as 1 or 0 and saves the file; the main
// window then builds its category tree again. Cancel changes nothing.
#pragma once

#include <array>

#include "core/platform/notifier.h"
#include "core/text/lang_text.h"
#include "lists/extended_flags.h"

namespace k230r {

inline constexpr int kAnnexBoxes = 6;

// The fixed captions of the check boxes, in byte order; the last box is never shown.
inline constexpr std::array<const char*, kAnnexBoxes> kAnnexCaptions = {
    "GPS", "Bluetooth", "500 Hours Record", "APRS", "Analog APRS RX", "Zone Hide Select"};

class AnnexModel {
public:
    AnnexModel(ExtendedFlagsStore& store, Notifier& notifier, const LanguageTexts& texts);

    bool Checked(int box) const { return boxes_[static_cast<std::size_t>(box)]; }
    void SetChecked(int box, bool on) { boxes_[static_cast<std::size_t>(box)] = on; }

    // Stores the boxes into the flags and saves Init.EXT; a failed save is reported (text 98002
    // and the reason) and the flags hold for this run all the same. The tree follows either way.
    void Ok();

    // Set by OK: the category tree is to be built again.
    bool AnnexChanged = false;

private:
    ExtendedFlagsStore& store_;
    Notifier& notifier_;
    const LanguageTexts& texts_;
    std::array<bool, kAnnexBoxes> boxes_{};
};

}  // namespace k230r
