// The bytes of the values of a list file, kept beside its text where the code page could not read
// them all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exchange/list_file.h"

namespace k230r {

// Where the bytes of a file did not all read as text in the code page, words may read alike that
// its bytes tell apart: the bytes are kept, one a unit, and read line by line in step with the text
// (no character of the code page holds a quote, comma or line end), each line split where the text
// splits as they do.
class ValueBytes {
public:
    // Keeps the bytes of the file about to be read, or none.
    void Keep(std::string_view bytes);
    void Forget();
    // From the first line again.
    void Rewind();
    // The next line, as the text's reader takes its next one.
    void NextLine();
    // Splits the line as `text` is split: kept only where it holds as many values.
    void Split(const ListLineSplitter& text);
    // The bytes of value `pos` of the line split last, trimmed at both ends; nullopt where none are
    // kept.
    std::optional<std::string> ValueAt(int pos) const;

private:
    std::u16string file_;
    std::optional<ListLineReader> lines_;
    std::u16string_view line_;
    ListLineSplitter values_;
    bool split_ = false;
};

}  // namespace k230r
