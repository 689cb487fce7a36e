/*
 * Copies each marked block from an image to the same address in the radio; block 3 lies at 48.
 */
#include "radiosim/image_loader.h"

namespace k230r::radiosim {

void LoadMarkedBlocks(const RadioImage& image, SimulatedRadio& radio) {
    for (const std::uint32_t block : image.TransferPassMap.Blocks()) {
        Block data;
        image.Image.Read(block * 16, data);
        radio.SetBlock(block * 16, data);
    }
}

}  // namespace k230r::radiosim
