// A simulated radio holding what the encoders put into an image: every block the image marked
// for a write, byte for byte; the rest of the radio stays 0xFF, as in a radio never written.
#pragma once

#include "image/radio_image.h"
#include "radiosim/simulated_radio.h"

namespace k230r::radiosim {

void LoadMarkedBlocks(const RadioImage& image, SimulatedRadio& radio);

}  // namespace k230r::radiosim
