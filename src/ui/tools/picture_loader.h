// Picture files (BMP, JPEG) decoded by Qt into the 4-byte pixels the picture tool scales.
#pragma once

#include <filesystem>
#include <optional>

#include "tools/picture/pic_dialog.h"

class QIODevice;

namespace k230r {

// Every picture the reader knows, whatever its depth (palette, grey, 24 or 32 bits), becomes
// blue, green, red and 0xFF per pixel. Nothing for bytes that are no picture, or a picture whose
// pixels would take more than allocationLimitMb.
std::optional<DecodedPicture> DecodePicture(QIODevice& device, int allocationLimitMb);

class PictureLoader final : public PictureDecoder {
public:
    // Larger than any picture a radio's 160 x 128 is made from: 8192 x 8192 pixels.
    static constexpr int kAllocationLimitMb = 256;
    std::optional<DecodedPicture> Decode(const std::filesystem::path& path) override;
};

}  // namespace k230r
