// The radio radiosim serves unless told otherwise: a small, believable configuration (a radio ID,
// an analog and a digital zone of named channels with tones, a scan list, talk groups, a receive
// group and a few contacts in the database) put into memory by the program's own encoders, so that
// a first Read shows every list filled and a Write of it back is accepted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/configuration.h"
#include "image/radio_image.h"
#include "radiosim/simulated_radio.h"

namespace k230r::radiosim {

// A new configuration of band code 0 with the demo lists added (the lists as a user would type
// them, before the encoders tidy them).
std::unique_ptr<Configuration> MakeDemoConfiguration();

// The demo configuration encoded; nullptr, with the encoder's messages in `messages`, if it failed.
std::unique_ptr<RadioImage> MakeDemoImage(std::vector<std::string>* messages = nullptr);

// The radio's memory becomes the demo image's blocks (the rest stays erased). False, with the
// encoder's message, when the image could not be made.
bool LoadDemoRadio(SimulatedRadio& radio, std::string* error = nullptr);

}  // namespace k230r::radiosim
