/*
 * Copies the whole data set between the working and file sides of one Configuration. Both
 * directions settle a due snapshot first, so the contact reset it carries happens once, before
 * either side is read.
 */
#include "core/model/file_side_copy.h"

#include "core/model/bands.h"
#include "core/model/init_data.h"

namespace k230r {

void GetCurAllData(Configuration& cfg) {
    // Stamped before either copy below, so the file side receives the header too.
    SetDataHeader(cfg);
    if (cfg.FileSideDue) {
        TakeDueSnapshot(cfg);
        return;
    }
    cfg.file = cfg.work;
}

void TakeDueSnapshot(Configuration& cfg) {
    if (!cfg.FileSideDue) return;
    // Cleared before the work, so later calls return at the guard above.
    cfg.FileSideDue = false;
    InitContactDatabase(cfg.work);
    cfg.file = cfg.work;
}

bool SetCurAllData(Configuration& cfg, Notifier& notifier) {
    TakeDueSnapshot(cfg);
    const auto& header = cfg.file.RadioSettings;
    const std::string bandText = GetBandText(header.BandCode);
    // A local copy: cfg's limits change only once the band text has parsed.
    BandLimits limits{cfg.RxFreqLow, cfg.RxFreqHigh, cfg.TxFreqLow, cfg.TxFreqHigh};
    if (!ParseBandText(bandText, limits)) {
        notifier.Show("Band Error!", MsgButtons::Ok, MsgIcon::Error);
        return false;
    }

    cfg.work = cfg.file;
    cfg.ModelName = Utf16ToUtf8(TrimFixedString(cfg.work.RadioSettings.Model));
    cfg.BandCode = cfg.work.RadioSettings.BandCode;
    cfg.BandText = bandText;
    cfg.RxFreqLow = limits.RxFreqLow;
    cfg.RxFreqHigh = limits.RxFreqHigh;
    cfg.TxFreqLow = limits.TxFreqLow;
    cfg.TxFreqHigh = limits.TxFreqHigh;
    cfg.AltitudeUnit = cfg.work.AprsSettings.AltitudeUnitSel;
    for (auto& key : cfg.work.AesKeyList) key.KeyKnown = 0;
    for (auto& key : cfg.work.Arc4KeyList) key.KeyKnown = 0;
    return true;
}

}  // namespace k230r
