/*
 * Shifts the receive frequency by direction: 439.0 with direction 2 and offset 7.6 gives 431.4.
 */
#include "core/model/tx_frequency.h"

namespace k230r {

Double GetTxFreByOffset(Double rxFrequency, int direction, Double offset) {
    switch (direction) {
        case kOffsetPlus: return rxFrequency + offset;
        case kOffsetMinus: return rxFrequency - offset;
        // A nonzero offset is ignored here.
        default: return rxFrequency;
    }
}

}  // namespace k230r
