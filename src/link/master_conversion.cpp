/*
 * Hands the session's whole-data conversions to the image codecs: EncodeAll packs the working
 * data, while DecodeAll has the band accepted first and then unpacks into staging.
 */
#include "link/master_conversion.h"

#include "image/comm_masters.h"

namespace k230r {

bool MasterConversion::EncodeAll(Configuration& cfg, RadioImage& image, const std::array<Integer, 2>& selection,
                                 SessionUi& progress) {
    ImageContext ctx = ctx_;
    // Set on a copy, so that ctx_ does not keep a pointer to this call's window.
    ctx.progress = &progress;
    ctx.events = &events_;
    SetCommDataByAll(image, ctx, cfg.work, selection);
    return image.SetCommDataOK != 0;
}

bool MasterConversion::DecodeAll(Configuration& cfg, const RadioIdentification& radio, RadioImage& image,
                                 const std::array<Integer, 2>& selection, DataSet& staging) {
    if (!GetModel(cfg, image, ctx_.notifier, radio.RadioBandCode, radio.RadioBandText)) return false;
    GetAllFromCommData(image, ctx_, staging, selection);
    return image.GetCommDataOK != 0;
}

}  // namespace k230r
