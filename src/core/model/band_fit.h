// Fitting channels imported from another model to the band of the imported file.
#pragma once

#include <string_view>

#include "core/model/configuration.h"

namespace k230r {

// Works on the import's staging channel table (cfg.file.ChannelList): a channel whose transmit
// frequency lies outside the band becomes simplex; one whose receive frequency lies outside but
// transmit inside moves onto its transmit frequency; one with both outside is dropped (memory
// channels) or takes the template's frequency and offset (the VFOs). The global limits are not
// touched. False, with nothing changed, when the band text holds no range.
bool LimitChannelsToBand(DataSet& staging, std::string_view bandText, const ChannelData& channelTemplate);

}  // namespace k230r
