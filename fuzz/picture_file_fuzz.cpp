// Picture files are outside bytes: a `.bin` file, a BMP or JPEG file decoded by Qt, or a decoded
// picture of any size reaching the scaler. Whatever the bytes, the picture either takes them
// whole or stays exactly as it was.
//
// The first input byte picks what the rest is: 0 a `.bin` file; 1 a picture file; 2 a decoded
// picture whose width and height (1 to 512) and row padding come first, then its pixel bytes,
// cut short or not.
#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <span>

#include "tools/picture/pic_dialog.h"
#include "ui/tools/picture_loader.h"

namespace {

using namespace k230r;

// What a failed load must leave: a picture of its own.
PictureState Before() {
    PictureState pic;
    for (std::size_t i = 0; i < pic.PicBuffer.size(); ++i) pic.PicBuffer[i] = static_cast<Byte>(i * 7);
    pic.Set_Bitmap_From_Pic();
    pic.PicLoaded = false;
    return pic;
}

void Check(bool taken, const PictureState& pic, const PictureState& before) {
    if (taken) {
        if (!pic.PicLoaded || pic.PicBitmapBits.size() != kPicBitmapBytes) std::abort();
        // What is shown packs to what is stored.
        for (int x = 0; x < kPicWidth; x += 37) {
            const Byte* p = pic.PicBitmapBits.data() + static_cast<std::size_t>(x) * kPicPixelBytes;
            const unsigned v = PackRgb565(p[0], p[1], p[2]);
            if (pic.PicBuffer[PicOffset(x, 0)] != v / 256 || pic.PicBuffer[PicOffset(x, 0) + 1] != v % 256) std::abort();
        }
        return;
    }
    if (pic.PicLoaded || pic.PicBuffer != before.PicBuffer || pic.PicBitmapBits != before.PicBitmapBits) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const PictureState before = Before();
    PictureState pic = before;
    const std::span<const Byte> rest(data + 1, size - 1);
    bool taken = false;
    switch (data[0] % 3) {
        case 0: taken = LoadPicBin(pic, rest); break;
        case 1: {
            QByteArray bytes(reinterpret_cast<const char*>(rest.data()), static_cast<qsizetype>(rest.size()));
            QBuffer device(&bytes);
            device.open(QIODevice::ReadOnly);
            // A small limit keeps each run fast; the program allows 256 MB. The scaler's work grows
            // with the source's height times the display's width (and the other way round): a
            // header of a few bytes makes a 2 x 1,000,000 picture that takes 0.4 s here and the
            // same paths as one of 2 x 250,000.
            const auto picture = DecodePicture(device, 2);
            taken = picture && pic.Set_Pic_From_Bitmap(picture->Source());
            if (picture && !taken) std::abort();  // a decoded picture always scales
            break;
        }
        default: {
            if (rest.size() < 5) return 0;
            DecodedPicture picture;
            picture.width = 1 + (rest[0] | (rest[1] & 1) << 8);
            picture.height = 1 + (rest[2] | (rest[3] & 1) << 8);
            picture.bytesPerRow = static_cast<std::size_t>(picture.width) * kPicPixelBytes + rest[4] % 16;
            const auto bits = rest.subspan(5);
            taken = pic.Set_Pic_From_Bitmap({picture.width, picture.height, picture.bytesPerRow, bits});
            break;
        }
    }
    Check(taken, pic, before);
    return 0;
}
