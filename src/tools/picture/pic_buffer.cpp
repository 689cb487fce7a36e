#include "tools/picture/pic_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace k230r {

namespace {

// A source pixel under a display pixel's square along one axis: where its bytes start on that
// axis (its column times 4, or its row times the source's row length) and its share of the square.
struct AxisWeight {
    std::size_t offset;
    double weight;
};

// The source pixels under every display column (or row) along one axis, worked out once.
struct AxisPlan {
    struct Line {
        std::span<const AxisWeight> weights;
        // The earliest display column with exactly the same weights (its own number when none):
        // its pixels are the same, so they are copied instead of summed again.
        int sameAs;
    };
    std::vector<AxisWeight> entries;
    std::vector<Line> lines;
};

// The source pixels a display pixel's square covers along one axis, in the order the scaler
// visits them (from trunc(low) to trunc(high) + 1), with the length of each one's overlap. Pixels
// outside the source, or whose square only touches the interval, are left out: their weight is 0
// and adding it changes no sum.
void AxisWeights(int destination, double scale, int sourceSize, std::size_t stride, std::vector<AxisWeight>& out) {
    const double low = (destination - 0.5) * scale;
    const double high = (destination + 0.5) * scale;
    const auto first = static_cast<long long>(std::trunc(low));
    const auto last = static_cast<long long>(std::trunc(high)) + 1;
    for (long long s = first; s <= last; ++s) {
        if (s < 0 || s >= sourceSize) continue;
        const auto centre = static_cast<double>(s);
        if (centre - 0.5 >= high || centre + 0.5 <= low) continue;
        out.push_back({static_cast<std::size_t>(s) * stride, std::min(centre + 0.5, high) - std::max(centre - 0.5, low)});
    }
}

bool SameWeights(std::span<const AxisWeight> a, std::span<const AxisWeight> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const AxisWeight& x, const AxisWeight& y) { return x.offset == y.offset && x.weight == y.weight; });
}

AxisPlan PlanAxis(int displaySize, double scale, int sourceSize, std::size_t stride) {
    AxisPlan plan;
    // The weights of display column d are entries[first[d]] up to entries[first[d + 1]].
    std::vector<std::size_t> first;
    std::vector<int> sameAs;
    first.reserve(static_cast<std::size_t>(displaySize) + 1);
    sameAs.reserve(static_cast<std::size_t>(displaySize));
    const auto of = [&](int d) {
        const auto at = static_cast<std::size_t>(d);
        return std::span<const AxisWeight>(plan.entries).subspan(first[at], first[at + 1] - first[at]);
    };
    // Equal weights start at the same source pixel, and the first source pixel never goes back:
    // only the display columns since it last moved can match. Those are many only when the source
    // is smaller than the display along this axis, and then their weights take few values.
    int sameStart = 0;
    for (int d = 0; d < displaySize; ++d) {
        first.push_back(plan.entries.size());
        AxisWeights(d, scale, sourceSize, stride, plan.entries);
        const std::span<const AxisWeight> mine = std::span<const AxisWeight>(plan.entries).subspan(first.back());
        int same = d;
        if (!mine.empty()) {
            if (d > 0 && (of(d - 1).empty() || of(d - 1).front().offset != mine.front().offset)) sameStart = d;
            for (int e = sameStart; e < d; ++e) {
                if (sameAs[static_cast<std::size_t>(e)] != e) continue;
                if (SameWeights(of(e), mine)) {
                    same = e;
                    break;
                }
            }
        }
        sameAs.push_back(same);
    }
    first.push_back(plan.entries.size());
    plan.lines.reserve(static_cast<std::size_t>(displaySize));
    for (int d = 0; d < displaySize; ++d) plan.lines.push_back({of(d), sameAs[static_cast<std::size_t>(d)]});
    return plan;
}

// The source pixel nearest the centre of a display pixel, inside the source.
int NearestSource(int destination, double scale, int sourceSize) {
    const double at = std::floor(destination * scale + 0.5);
    return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(sourceSize - 1)));
}

void CopyPixel(const Byte* from, Byte* to) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    to[3] = from[3];
}

Byte RoundedChannel(double mean) {
    // Halves go to the even value, as the radio's own tool rounds.
    return static_cast<Byte>(std::clamp(std::nearbyint(mean), 0.0, 255.0));
}

// The area-weighted mean of the source pixels under one display pixel, with pixels along both
// axes: the sum over its columns of the sums over its rows, each weight the product of the two
// overlaps, exactly as the overlap of the squares is computed.
void WeightedMean(const Byte* bits, std::span<const AxisWeight> columns, std::span<const AxisWeight> rows, Byte* out) {
    double w = 0;
    double blue = 0, green = 0, red = 0, fourth = 0;
    for (const AxisWeight& c : columns) {
        const Byte* column = bits + c.offset;
        for (const AxisWeight& r : rows) {
            const double weight = c.weight * r.weight;
            const Byte* pixel = column + r.offset;
            w = w + weight;
            blue = pixel[0] * weight + blue;
            green = pixel[1] * weight + green;
            red = pixel[2] * weight + red;
            fourth = pixel[3] * weight + fourth;
        }
    }
    out[0] = RoundedChannel(blue / w);
    out[1] = RoundedChannel(green / w);
    out[2] = RoundedChannel(red / w);
    out[3] = RoundedChannel(fourth / w);
}

}  // namespace

bool PicSource::Valid() const {
    if (width <= 0 || height <= 0) return false;
    if (bytesPerRow / kPicPixelBytes < static_cast<std::size_t>(width)) return false;
    // The last row needs only its pixels, not its padding.
    const std::size_t rowsBefore = static_cast<std::size_t>(height) - 1;
    if (bits.size() / bytesPerRow < rowsBefore) return false;
    return bits.size() - rowsBefore * bytesPerRow >= static_cast<std::size_t>(width) * kPicPixelBytes;
}

double Get_Pixel_Overlap(double x, double y, double x1, double x2, double y1, double y2) {
    if (x - 0.5 >= x2) return 0;
    if (x + 0.5 <= x1) return 0;
    if (y - 0.5 >= y2) return 0;
    if (y + 0.5 <= y1) return 0;
    return (std::min(x + 0.5, x2) - std::max(x - 0.5, x1)) * (std::min(y + 0.5, y2) - std::max(y - 0.5, y1));
}

bool ScalePicture(const PicSource& source, std::span<Byte, kPicBitmapBytes> display, PicBytes& buffer) {
    if (!source.Valid()) return false;
    const double xs = static_cast<double>(source.width) / kPicWidth;
    const double ys = static_cast<double>(source.height) / kPicHeight;
    const AxisPlan columns = PlanAxis(kPicWidth, xs, source.width, kPicPixelBytes);
    const AxisPlan rows = PlanAxis(kPicHeight, ys, source.height, source.bytesPerRow);
    const Byte* bits = source.bits.data();

    for (int y = 0; y < kPicHeight; ++y) {
        Byte* line = display.data() + static_cast<std::size_t>(y) * kPicRowBytes;
        const AxisPlan::Line& row = rows.lines[static_cast<std::size_t>(y)];
        if (row.sameAs != y) {
            std::memcpy(line, display.data() + static_cast<std::size_t>(row.sameAs) * kPicRowBytes, kPicRowBytes);
            continue;
        }
        Byte* out = line;
        int x = 0;
        for (const AxisPlan::Line& column : columns.lines) {
            if (column.sameAs != x) {
                CopyPixel(line + static_cast<std::size_t>(column.sameAs) * kPicPixelBytes, out);
            } else if (column.weights.empty() || row.weights.empty()) {
                // No source pixel lies under this one (a source under 54 x 43): the nearest shows.
                const auto sx = static_cast<std::size_t>(NearestSource(x, xs, source.width));
                const auto sy = static_cast<std::size_t>(NearestSource(y, ys, source.height));
                CopyPixel(bits + sy * source.bytesPerRow + sx * kPicPixelBytes, out);
            } else if (column.weights.size() == 1 && row.weights.size() == 1) {
                // One source pixel: its mean (v * w) / w is within a few units of the last place of
                // v for every byte value v and weight w, so it rounds back to v.
                CopyPixel(bits + row.weights[0].offset + column.weights[0].offset, out);
            } else {
                WeightedMean(bits, column.weights, row.weights, out);
            }
            ++x;
            out += kPicPixelBytes;
        }
    }
    // Packed column by column, as the radio stores them.
    for (int x = 0; x < kPicWidth; ++x) {
        const Byte* in = display.data() + static_cast<std::size_t>(x) * kPicPixelBytes;
        Byte* packed = buffer.data() + PicOffset(x, 0);
        for (int y = 0; y < kPicHeight; ++y, in += kPicRowBytes, packed += 2) {
            const unsigned v = PackRgb565(in[0], in[1], in[2]);
            packed[0] = static_cast<Byte>(v / 256);
            packed[1] = static_cast<Byte>(v % 256);
        }
    }
    return true;
}

void UnpackPicture(const PicBytes& buffer, std::span<Byte, kPicBitmapBytes> display) {
    std::fill(display.begin(), display.end(), Byte{0});
    for (int c = 0; c < kPicWidth; ++c) {
        for (int r = 0; r < kPicHeight; ++r) {
            const std::size_t o = PicOffset(c, r);
            const unsigned v = buffer[o] * 256u + buffer[o + 1];
            Byte* out = display.data() + static_cast<std::size_t>(r) * kPicRowBytes + static_cast<std::size_t>(c) * kPicPixelBytes;
            out[0] = static_cast<Byte>((v % 32) * 8);
            out[1] = static_cast<Byte>(((v / 32) % 64) * 4);
            out[2] = static_cast<Byte>((v / 2048) * 8);
        }
    }
}

PictureState::PictureState() : PicBitmapBits(kPicBitmapBytes, Byte{0}) {}

bool PictureState::Set_Pic_From_Bitmap(const PicSource& source) {
    // A source that cannot be converted leaves the picture as it was; the scaler finds that out
    // before it writes anything.
    if (!source.Valid()) return false;
    PicBitmapBits.resize(kPicBitmapBytes);
    ScalePicture(source, std::span<Byte, kPicBitmapBytes>(PicBitmapBits.data(), kPicBitmapBytes), PicBuffer);
    PicLoaded = true;
    return true;
}

void PictureState::Set_Bitmap_From_Pic() {
    PicBitmapBits.assign(kPicBitmapBytes, Byte{0});
    UnpackPicture(PicBuffer, std::span<Byte, kPicBitmapBytes>(PicBitmapBits.data(), kPicBitmapBytes));
    PicLoaded = true;
}

}  // namespace k230r
