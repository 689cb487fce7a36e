/*
 * Narrows imported channels to a single band. The band text is first parsed into receive and
 * transmit ranges, then each channel's two frequencies are tested against them, and the channel is
 * kept, made simplex, dropped or reset from the template. Marking the list as edited comes last.
 */
#include "core/model/band_fit.h"

#include "core/model/bands.h"
#include "core/model/tx_frequency.h"

namespace k230r {

bool LimitChannelsToBand(DataSet& staging, std::string_view bandText, const ChannelData& channelTemplate) {
    // The band part: after "{" up to the next "}" (or the end); the whole text without "{".
    std::string_view part = bandText;
    if (const auto open = bandText.find('{'); open != std::string_view::npos) {
        // Only the first brace pair counts, so of several bands in one text just the first is
        // used.
        part = bandText.substr(open + 1);
        if (const auto close = part.find('}'); close != std::string_view::npos) part = part.substr(0, close);
    }
    BandLimits limits{};
    if (!ParseBandRange(part, 0, limits)) return false;
    const Double rxLow = limits.RxFreqLow[0], rxHigh = limits.RxFreqHigh[0];
    const Double txLow = limits.TxFreqLow[0], txHigh = limits.TxFreqHigh[0];

    for (int i = 0; i < kChannels; ++i) {
        auto& c = staging.ChannelList[i];
        const Double rx = c.RX_Fre;
        // Computed before any field changes, because the branch below may copy it into RX_Fre.
        const Double tx = GetTxFreByOffset(c.RX_Fre, c.Dup, c.Offset_Fre);
        const bool rxInside = rxLow <= rx && rx <= rxHigh;
        const bool txInside = txLow <= tx && tx <= txHigh;
        if (rxInside && txInside) continue;
        // With 400 to 480, receive 478 and transmit 485 keeps 478; receive 395 and transmit 405
        // moves to 405.
        if (rxInside || txInside) {
            if (!rxInside) c.RX_Fre = tx;
            c.Dup = 0;
            c.Offset_Fre = 0.0;
        } else if (i < kMemoryChannels) {
            c.Valid = 0;
        } else {
            c.RX_Fre = channelTemplate.RX_Fre;
            c.Dup = channelTemplate.Dup;
            c.Offset_Fre = channelTemplate.Offset_Fre;
        }
    }
    NoteListEdited(staging, ListChannels);
    return true;
}

}  // namespace k230r
