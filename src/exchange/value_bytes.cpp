/*
 * Widens a file's raw bytes to one 16-bit unit each, so that they can be split into lines and
 * fields like decoded text. Keep comes first, then Rewind, then NextLine and Split before ValueAt.
 */
#include "exchange/value_bytes.h"

#include <algorithm>

#include "core/text/fixed_text.h"

namespace k230r {

void ValueBytes::Keep(std::string_view bytes) {
    Forget();
    file_.reserve(bytes.size());
    // Without the unsigned step, byte C2 could become FFC2.
    for (const char b : bytes) file_.push_back(static_cast<char16_t>(static_cast<unsigned char>(b)));
}

void ValueBytes::Forget() {
    lines_.reset();
    file_.clear();
    line_ = {};
    split_ = false;
}

void ValueBytes::Rewind() {
    lines_.reset();
    if (!file_.empty()) lines_.emplace(file_);
}

void ValueBytes::NextLine() { line_ = lines_ ? lines_->NextLine() : std::u16string_view(); }

void ValueBytes::Split(const ListLineSplitter& text) {
    // A differing field count means positions may not correspond, so ValueAt then gives nothing.
    split_ = lines_ && values_.SplitListLine(line_) && values_.ListLineFieldCount == text.ListLineFieldCount;
}

std::optional<std::string> ValueBytes::ValueAt(int pos) const {
    if (!split_ || pos < 0 || pos >= values_.ListLineFieldCount) return std::nullopt;
    const std::u16string_view units = TrimFixedViewBoth(values_.ListLineFields[static_cast<std::size_t>(pos)]);
    std::string bytes(units.size(), '\0');
    std::transform(units.begin(), units.end(), bytes.begin(), [](char16_t b) { return static_cast<char>(b); });
    return bytes;
}

}  // namespace k230r
