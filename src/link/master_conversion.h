// The session's conversion of the whole data set: the conversion masters of the radio image.
#pragma once

#include <array>

#include "core/model/configuration.h"
#include "core/platform/notifier.h"
#include "image/radio_image.h"
#include "link/programming_session.h"

namespace k230r {

class MasterConversion final : public ImageConversion {
public:
    // The context the codecs report through; the event pump turns while the progress window
    // shows a large contact database being packed and sorted.
    MasterConversion(const ImageContext& ctx, EventPump& events) : ctx_(ctx), events_(events) {}

    // SetCommDataByAll over the working data, its progress shown in the session's window.
    bool EncodeAll(Configuration& cfg, RadioImage& image, const std::array<Integer, 2>& selection,
                   SessionUi& progress) override;
    // GetModel, then, when the band was taken, GetAllFromCommData into the staging copy.
    bool DecodeAll(Configuration& cfg, const RadioIdentification& radio, RadioImage& image,
                   const std::array<Integer, 2>& selection, DataSet& staging) override;

private:
    ImageContext ctx_;
    EventPump& events_;
};

}  // namespace k230r
