#include "tools/picture/pic_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace k230r {

namespace {

// A source pixel under a destination pixel's square and its share of it along one axis.
struct AxisWeight {
    int index;
    double weight;
};

// The source pixels a destination pixel's square covers along one axis, in the order the scaler
// visits them (from trunc(low) to trunc(high) + 1), with the length of each one's overlap. Pixels
// outside the source, or whose square only touches the interval, are left out: their weight is 0
// and adding it changes no sum.
void AxisWeights(int destination, double scale, int sourceSize, std::vector<AxisWeight>& out) {
    out.clear();
    const double low = (destination - 0.5) * scale;
    const double high = (destination + 0.5) * scale;
    const auto first = static_cast<long long>(std::trunc(low));
    const auto last = static_cast<long long>(std::trunc(high)) + 1;
    for (long long s = first; s <= last; ++s) {
        if (s < 0 || s >= sourceSize) continue;
        const auto centre = static_cast<double>(s);
        if (centre - 0.5 >= high || centre + 0.5 <= low) continue;
        out.push_back({static_cast<int>(s), std::min(centre + 0.5, high) - std::max(centre - 0.5, low)});
    }
}

// The source pixel nearest the centre of a destination pixel, inside the source.
int NearestSource(int destination, double scale, int sourceSize) {
    const double at = std::floor(destination * scale + 0.5);
    return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(sourceSize - 1)));
}

Byte RoundedChannel(double mean) {
    // Halves go to the even value, as the radio's own tool rounds.
    return static_cast<Byte>(std::clamp(std::nearbyint(mean), 0.0, 255.0));
}

void PackPixel(std::span<const Byte> bgr, PicBytes& buffer, int column, int row) {
    const unsigned v = PackRgb565(bgr[0], bgr[1], bgr[2]);
    const std::size_t o = PicOffset(column, row);
    buffer[o] = static_cast<Byte>(v / 256);
    buffer[o + 1] = static_cast<Byte>(v % 256);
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

    // Each weight is the product of the overlaps along both axes, exactly as the overlap of the
    // squares is computed, so the weights per axis are worked out once.
    std::vector<std::vector<AxisWeight>> rows(kPicHeight);
    for (int y = 0; y < kPicHeight; ++y) AxisWeights(y, ys, source.height, rows[static_cast<std::size_t>(y)]);
    std::vector<AxisWeight> columns;

    std::fill(display.begin(), display.end(), Byte{0});
    for (int x = 0; x < kPicWidth; ++x) {
        AxisWeights(x, xs, source.width, columns);
        for (int y = 0; y < kPicHeight; ++y) {
            const auto& rowWeights = rows[static_cast<std::size_t>(y)];
            double w = 0;
            std::array<double, kPicPixelBytes> acc{};
            for (const AxisWeight& c : columns) {
                const std::size_t columnByte = static_cast<std::size_t>(c.index) * kPicPixelBytes;
                for (const AxisWeight& r : rowWeights) {
                    const double weight = c.weight * r.weight;
                    const Byte* pixel = source.bits.data() + static_cast<std::size_t>(r.index) * source.bytesPerRow + columnByte;
                    w = w + weight;
                    for (std::size_t k = 0; k < kPicPixelBytes; ++k) acc[k] = pixel[k] * weight + acc[k];
                }
            }
            Byte* out = display.data() + static_cast<std::size_t>(y) * kPicRowBytes + static_cast<std::size_t>(x) * kPicPixelBytes;
            if (w > 0) {
                for (std::size_t k = 0; k < kPicPixelBytes; ++k) out[k] = RoundedChannel(acc[k] / w);
            } else {
                // No source pixel lies under this one (a source under 54 x 43): the nearest shows.
                const auto sx = static_cast<std::size_t>(NearestSource(x, xs, source.width));
                const auto sy = static_cast<std::size_t>(NearestSource(y, ys, source.height));
                std::copy_n(source.bits.data() + sy * source.bytesPerRow + sx * kPicPixelBytes, kPicPixelBytes, out);
            }
            PackPixel({out, 3}, buffer, x, y);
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
    // Into copies first: a source that cannot be converted leaves the picture as it was.
    std::vector<Byte> display(kPicBitmapBytes);
    PicBytes buffer{};
    if (!ScalePicture(source, std::span<Byte, kPicBitmapBytes>(display.data(), kPicBitmapBytes), buffer)) return false;
    PicBuffer = buffer;
    PicBitmapBits = std::move(display);
    PicLoaded = true;
    return true;
}

void PictureState::Set_Bitmap_From_Pic() {
    PicBitmapBits.assign(kPicBitmapBytes, Byte{0});
    UnpackPicture(PicBuffer, std::span<Byte, kPicBitmapBytes>(PicBitmapBits.data(), kPicBitmapBytes));
    PicLoaded = true;
}

}  // namespace k230r
