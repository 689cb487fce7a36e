// Reads a production-frequency file (.EPM) as it streams by, without keeping it: the header, the
// cell lines, the block-map lines and the image lines, each line checked for its CR LF end and
// its form. Also a file's bytes read back through it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/atomic_file.h"

namespace k230r {

class EpmReader final : public ByteSink {
public:
    static constexpr std::uint64_t kMapLines = 0x800000;
    static constexpr std::uint64_t kImageLines = 0x8000000;

    bool Append(std::string_view bytes) override {
        bytesSeen += bytes.size();
        if (head.size() < kHeadBytes) head.append(bytes.substr(0, kHeadBytes - head.size()));
        while (!bytes.empty()) {
            const void* found = std::memchr(bytes.data(), '\n', bytes.size());
            if (found == nullptr) {
                partial_.append(bytes);
                break;
            }
            const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
            if (partial_.empty()) {
                Line(bytes.substr(0, end));
            } else {
                partial_.append(bytes.substr(0, end));
                Line(partial_);
                partial_.clear();
            }
            bytes.remove_prefix(end + 1);
        }
        return true;
    }

    // The whole file was read and had the form of one.
    bool Complete() const {
        return partial_.empty() && badLines == 0 && rows >= 0 && cellLines == static_cast<std::uint64_t>(rows) * 10 &&
               mapLines == kMapLines && imageLines == kImageLines;
    }

    static constexpr std::size_t kHeadBytes = 4096;
    std::string head;  // the first bytes
    std::uint64_t bytesSeen = 0;
    long rows = -1;
    std::uint64_t cellLines = 0;
    std::vector<std::string> firstCells;  // the first cells without their quotes, as written
    std::uint64_t mapLines = 0;
    std::uint64_t mapOnes = 0;
    std::uint64_t imageLines = 0;
    std::uint64_t imageSum = 0;       // the values added up
    std::uint64_t imageWeighted = 0;  // each value times its line number from 1, for the order
    std::uint64_t badLines = 0;

private:
    void Line(std::string_view line) {
        if (line.empty() || line.back() != '\r') {
            ++badLines;
            return;
        }
        line.remove_suffix(1);
        if (rows < 0) {
            const std::size_t comma = line.find(',');
            const long n = comma == std::string_view::npos ? -1 : Number(line.substr(0, comma));
            if (n < 0 || line.substr(comma + 1) != "10") {
                ++badLines;
                rows = 0;
                return;
            }
            rows = n;
        } else if (cellLines < static_cast<std::uint64_t>(rows) * 10) {
            ++cellLines;
            if (line.size() < 2 || line.front() != '"' || line.back() != '"') ++badLines;
            if (firstCells.size() < 40) firstCells.emplace_back(line.substr(1, line.size() - 2));
        } else if (mapLines < kMapLines) {
            ++mapLines;
            if (line == "1") {
                ++mapOnes;
            } else if (line != "0") {
                ++badLines;
            }
        } else if (imageLines < kImageLines) {
            ++imageLines;
            const long v = Number(line);
            if (v < 0 || v > 255) {
                ++badLines;
                return;
            }
            imageSum += static_cast<std::uint64_t>(v);
            imageWeighted += static_cast<std::uint64_t>(v) * imageLines;
        } else {
            ++badLines;
        }
    }
    // A decimal number without sign or leading zeros; -1 for anything else.
    static long Number(std::string_view text) {
        if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return -1;
        long n = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') return -1;
            n = n * 10 + (c - '0');
        }
        return n;
    }

    std::string partial_;
};

}  // namespace k230r
