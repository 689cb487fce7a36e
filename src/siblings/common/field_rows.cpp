/*
 * Supplies the double behind a numeric row: decoded from the stream if the file's version holds
 * the field, else the row's fallback or a band limit. FieldAccess's call operator picks the source
 * and casts the result to the field's type.
 */
#include "siblings/common/field_rows.h"

namespace k230r {

double FieldAccess::Number() {
    switch (code_) {
        case FieldCode::B: return s_.B();
        case FieldCode::S2: return s_.S2();
        case FieldCode::N2: return s_.N(2);
        case FieldCode::N3: return s_.N(3);
        case FieldCode::D2_1: return s_.D(2, 1);
        case FieldCode::D4_5: return s_.D(4, 5);
        case FieldCode::N4: return s_.N(4);
        case FieldCode::Z:
        case FieldCode::T: break;
    }
    throw FileReadError("a number field described as a text");
}

double FieldAccess::AbsentNumber() const {
    const auto part = static_cast<std::size_t>(absent_.value);
    switch (absent_.kind) {
        // A band part at or past the list's size gives kUnsetLimit, not an out-of-range read.
        case Absent::RxLow: return part < cfg_.RxFreqLow.size() ? cfg_.RxFreqLow[part] : Configuration::kUnsetLimit;
        case Absent::RxHigh: return part < cfg_.RxFreqHigh.size() ? cfg_.RxFreqHigh[part] : Configuration::kUnsetLimit;
        case Absent::Keep:
        case Absent::Value: break;
    }
    return absent_.value;
}

}  // namespace k230r
