// The picture of the boot picture tool: 160 x 128 pixels as the radio stores them, and the two
// conversions between it and the pixels a window shows.
//
// PicBuffer holds the columns from left to right, 256 bytes a column, each column from its top
// pixel down, every pixel as RGB565 with its high byte first: pixel (c, r) is at c * 256 + r * 2.
// The same 40960 bytes are a picture slot of the radio and the whole of a `.bin` file.
//
// Pixels outside the buffer are 4 bytes each, blue, green, red and a fourth byte, rows from the top:
// what a picture loader hands over and what the dialog draws.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "core/model/record.h"

namespace k230r {

inline constexpr int kPicWidth = 160;
inline constexpr int kPicHeight = 128;
inline constexpr std::size_t kPicColumnBytes = 256;
inline constexpr std::size_t kPicBufferBytes = kPicWidth * kPicColumnBytes;  // 40960
// The pixels of the display: 4 bytes a pixel, 640 bytes a row, 128 rows.
inline constexpr std::size_t kPicPixelBytes = 4;
inline constexpr std::size_t kPicRowBytes = kPicWidth * kPicPixelBytes;
inline constexpr std::size_t kPicBitmapBytes = kPicRowBytes * kPicHeight;

using PicBytes = std::array<Byte, kPicBufferBytes>;

// A picture at its own size: 4 bytes a pixel (blue, green, red, fourth), rows from the top, each
// bytesPerRow long.
struct PicSource {
    int width = 0;
    int height = 0;
    std::size_t bytesPerRow = 0;
    std::span<const Byte> bits;

    // Sizes above 0 and bits for every row.
    bool Valid() const;
};

// The area of the overlap between the unit square centred on source pixel (x, y) and the
// sampling rectangle [x1, x2] x [y1, y2]; 0 when they only touch or do not meet.
double Get_Pixel_Overlap(double x, double y, double x1, double x2, double y1, double y2);

// The byte offset of pixel (column, row) in PicBuffer.
constexpr std::size_t PicOffset(int column, int row) {
    return static_cast<std::size_t>(column) * kPicColumnBytes + static_cast<std::size_t>(row) * 2;
}

// RGB565 of the bytes, the low bits dropped.
constexpr unsigned PackRgb565(Byte blue, Byte green, Byte red) {
    return (red / 8u) * 2048u + (green / 4u) * 32u + blue / 8u;
}

// The picture in work and what the dialog shows of it. It lives for the whole run: closing the
// dialog or switching slots keeps it.
class PictureState {
public:
    PictureState();

    PicBytes PicBuffer{};
    // A picture was opened or read (never false again).
    bool PicLoaded = false;
    // The display's pixels as the last conversion made them (kPicBitmapBytes, zero at start).
    std::vector<Byte> PicBitmapBits;
    // The slot the dialog works on: 0 boot picture, 1 and 2 the standby backgrounds.
    Integer PicSlot = 0;

    // Scales the source to 160 x 128 by area-weighted means into the display pixels and packs them
    // into PicBuffer. A source too small to reach every destination pixel takes the nearest source
    // pixel there. False for a source without pixels; then nothing changes.
    bool Set_Pic_From_Bitmap(const PicSource& source);
    // The display pixels from PicBuffer.
    void Set_Bitmap_From_Pic();
};

// The scaler alone, into `display` (kPicBitmapBytes) and `buffer`; false for a source without
// pixels, before anything is written.
bool ScalePicture(const PicSource& source, std::span<Byte, kPicBitmapBytes> display, PicBytes& buffer);
// The unpacker alone: every display pixel from the buffer, the fourth byte 0.
void UnpackPicture(const PicBytes& buffer, std::span<Byte, kPicBitmapBytes> display);

}  // namespace k230r
