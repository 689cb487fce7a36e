// The picture's conversions: the area-weighted scaler against the rule written out plainly, the
// cases a user meets (exact size, double, half, odd aspects, tiny pictures), packing and unpacking.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tools/picture/pic_buffer.h"

namespace k230r {
namespace {

// A picture of 4 bytes a pixel, padded rows of its own.
struct TestPicture {
    int width;
    int height;
    // Row length with padding, so it can exceed width * 4. It must be declared before bits, whose
    // size is computed from it during construction.
    std::size_t bytesPerRow;
    std::vector<Byte> bits;

    // All bytes start at zero. A width of 80 with 4 bytes of padding gives rows of 324 bytes, and
    // the last row is padded too.
    TestPicture(int w, int h, std::size_t padding = 0)
        : width(w), height(h), bytesPerRow(static_cast<std::size_t>(w) * 4 + padding),
          bits(bytesPerRow * static_cast<std::size_t>(h), Byte{0}) {}

    // No range check: x and y must lie inside the picture.
    Byte* At(int x, int y) { return bits.data() + static_cast<std::size_t>(y) * bytesPerRow + static_cast<std::size_t>(x) * 4; }
    // Writes the four bytes of each pixel and leaves the padding alone.
    void Fill(const std::function<std::array<Byte, 4>(int, int)>& colour) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto c = colour(x, y);
                std::copy(c.begin(), c.end(), At(x, y));
            }
        }
    }
    // The result refers to bits and does not own them, so the TestPicture must outlive its use.
    PicSource Source() const { return {width, height, bytesPerRow, bits}; }
};

// Reads the display bitmap, whose rows lie one after another from the top, in the byte order blue,
// green, red and a fourth byte.
std::array<Byte, 4> Shown(const PictureState& pic, int x, int y) {
    const Byte* p = pic.PicBitmapBits.data() + static_cast<std::size_t>(y) * kPicRowBytes + static_cast<std::size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The scaling rule as the radio's own tool states it, pixel by pixel, every weight from
// Get_Pixel_Overlap; the nearest source pixel where none has weight.
std::vector<Byte> ReferenceScale(const TestPicture& s) {
    // Weighs each source pixel by the area it shares with the display pixel's rectangle in the
    // source, then divides by the sum of weights. It is slow, but short enough to check by eye.
    std::vector<Byte> out(kPicBitmapBytes, 0);
    const double xs = static_cast<double>(s.width) / 160;
    const double ys = static_cast<double>(s.height) / 128;
    for (int X = 0; X < 160; ++X) {
        for (int Y = 0; Y < 128; ++Y) {
            // Pixels are centred on whole coordinates. With a width of 320, xs is 2 and display
            // column 1 covers 1 to 3: source column 1 reaches from 0.5 to 1.5 and gets weight 0.5,
            // column 2 gets 1 and column 3 gets 0.5.
            const double x1 = (X - 0.5) * xs, x2 = (X + 0.5) * xs, y1 = (Y - 0.5) * ys, y2 = (Y + 0.5) * ys;
            double W = 0;
            double acc[4] = {0, 0, 0, 0};
            // The extra pixel at the end is needed because a pixel starts half a unit before its
            // centre: for x2 = 2.7, trunc gives 2, but pixel 3 already begins at 2.5. Pixels taken
            // in needlessly get weight 0.
            for (long sx = static_cast<long>(std::trunc(x1)); sx <= static_cast<long>(std::trunc(x2)) + 1; ++sx) {
                for (long sy = static_cast<long>(std::trunc(y1)); sy <= static_cast<long>(std::trunc(y2)) + 1; ++sy) {
                    // Positions outside the picture add neither colour nor weight, so the edges
                    // are averaged over fewer pixels and do not darken.
                    if (sx < 0 || sx >= s.width || sy < 0 || sy >= s.height) continue;
                    const double w = Get_Pixel_Overlap(static_cast<double>(sx), static_cast<double>(sy), x1, x2, y1, y2);
                    W = W + w;
                    for (int k = 0; k < 4; ++k) {
                        // The result is compared byte for byte, and floating-point sums depend on
                        // their order. Reordering these loops could tip a value that lies next to
                        // a rounding limit.
                        acc[k] = s.bits[static_cast<std::size_t>(sy) * s.bytesPerRow + static_cast<std::size_t>(sx) * 4 + static_cast<std::size_t>(k)] * w + acc[k];
                    }
                }
            }
            Byte* o = out.data() + static_cast<std::size_t>(Y) * kPicRowBytes + static_cast<std::size_t>(X) * 4;
            for (int k = 0; k < 4; ++k) {
                if (W > 0) {
                    // In the default rounding mode halves go to the even neighbour: 127.5 becomes
                    // 128 and 126.5 becomes 126. Adding 0.5 and cutting off would give 127 for the
                    // second.
                    o[k] = static_cast<Byte>(std::nearbyint(acc[k] / W));
                } else {
                    // Reached when the rectangle lies wholly past the edge. With a width of 53,
                    // display column 159 starts at 158.5 * 0.33125 = 52.503, while the last pixel
                    // ends at 52.5. The nearest position is 53, which the clamp brings back to 52.
                    const int nx = std::clamp(static_cast<int>(std::floor(X * xs + 0.5)), 0, s.width - 1);
                    const int ny = std::clamp(static_cast<int>(std::floor(Y * ys + 0.5)), 0, s.height - 1);
                    o[k] = s.bits[static_cast<std::size_t>(ny) * s.bytesPerRow + static_cast<std::size_t>(nx) * 4 + static_cast<std::size_t>(k)];
                }
            }
        }
    }
    return out;
}

TEST(PictureScaling, MatchesTheRuleForEverySizeAUserOpens) {
    struct Case {
        int width, height;
        std::size_t padding;
    };
    // Larger, smaller and equal sizes are mixed, also with one side enlarged while the other
    // shrinks, so both the averaging and the nearest-pixel branch are reached.
    const Case cases[] = {{160, 128, 0}, {320, 256, 0}, {80, 64, 4}, {53, 40, 0}, {1, 1, 0},
                          {217, 131, 12}, {54, 43, 0}, {640, 480, 0}, {100, 300, 8}, {2, 1000, 0},
                          // Display rows or columns that share their source pixels and weights.
                          {1000, 3, 0}, {3, 700, 4}, {7, 5, 0}, {161, 129, 0}, {159, 127, 0}, {320, 128, 0},
                          {160, 1, 0}, {1, 128, 0}, {400, 129, 0}};
    // The fixed seed gives the same pictures in every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TestPicture source(c.width, c.height, c.padding);
        // The padding is filled with noise as well; a scaler that took padding for pixels would
        // not match.
        for (Byte& b : source.bits) b = static_cast<Byte>(random());
        PictureState pic;
        ASSERT_TRUE(pic.Set_Pic_From_Bitmap(source.Source()));
        EXPECT_TRUE(pic.PicLoaded);
        EXPECT_EQ(pic.PicBitmapBits, ReferenceScale(source));
        // Every pixel of the buffer is the packed form of what is shown.
        for (int x = 0; x < kPicWidth; ++x) {
            for (int y = 0; y < kPicHeight; ++y) {
                const auto shown = Shown(pic, x, y);
                // The packed value is stored high byte first, hence v / 256 at the offset and v %
                // 256 after it.
                const unsigned v = PackRgb565(shown[0], shown[1], shown[2]);
                ASSERT_EQ(pic.PicBuffer[PicOffset(x, y)], v / 256) << x << "," << y;
                ASSERT_EQ(pic.PicBuffer[PicOffset(x, y) + 1], v % 256) << x << "," << y;
            }
        }
    }
}

TEST(PictureScaling, TheCasesAUserSees) {
    // Each case: a source and what given display pixels must show (blue, green, red).
    struct Expect {
        int x, y;
        Byte blue, green, red;
    };
    struct Case {
        std::string name;
        int width, height;
        std::function<std::array<Byte, 4>(int, int)> colour;
        std::vector<Expect> expected;
        // When set, the whole display is compared with the colour of source pixel 0,0, in addition
        // to any listed pixels.
        bool everyPixelAlike = false;
    };
    // Blue follows the column, red the row: even ones 200, odd ones 0.
    const auto stripes = [](int x, int y) {
        return std::array<Byte, 4>{static_cast<Byte>(x % 2 == 0 ? 200 : 0), 0, static_cast<Byte>(y % 2 == 0 ? 200 : 0), 0};
    };
    // Columns 0 and 1 of 80: blue 0 and 255 (a mean of 127.5), green 126 and 127 (126.5); the last
    // column 77.
    const auto halves = [](int x, int) {
        if (x == 0) return std::array<Byte, 4>{0, 126, 9, 0};
        if (x == 1) return std::array<Byte, 4>{255, 127, 9, 0};
        if (x == 79) return std::array<Byte, 4>{77, 77, 77, 0};
        return std::array<Byte, 4>{1, 1, 1, 0};
    };
    // At half the size one display column spans half a source column. Column 0 covers -0.25 to
    // 0.25 and sees source column 0 alone. Column 1 covers 0.25 to 0.75 and takes equal parts of
    // columns 0 and 1, so blue 127.5 becomes 128 and green 126.5 becomes 126. Column 2 lies inside
    // source column 1. Column 159 starts at 79.25 and has just column 79 left to draw on, so it
    // shows a pure 77.
    const Case cases[] = {
        {"exact size, pixel for pixel", 160, 128,
         [](int x, int y) { return std::array<Byte, 4>{static_cast<Byte>(x), static_cast<Byte>(y), static_cast<Byte>(x ^ y), 0}; },
         {{0, 0, 0, 0, 0}, {159, 127, 159, 127, 159 ^ 127}, {37, 90, 37, 90, 37 ^ 90}}},
        // Column X >= 1 takes columns 2X - 1, 2X, 2X + 1 with 0.5, 1, 0.5: (0 + 200 + 0) / 2;
        // column 0 takes 0 and 1 with 1 and 0.5: 200 / 1.5 = 133.3. Rows alike, in red.
        {"twice the size", 320, 256, stripes,
         {{0, 0, 133, 0, 133}, {1, 1, 100, 0, 100}, {80, 0, 100, 0, 133}, {159, 127, 100, 0, 100}, {0, 64, 133, 0, 100}}},
        {"half the size", 80, 64, halves,
         {{0, 0, 0, 126, 9}, {1, 5, 128, 126, 9}, {2, 5, 255, 127, 9}, {159, 3, 77, 77, 77}}},
        {"another aspect fills everything", 300, 100, [](int, int) { return std::array<Byte, 4>{255, 255, 255, 0}; },
         {}, true},
        {"a picture too small to cover every pixel", 53, 40, [](int, int) { return std::array<Byte, 4>{10, 200, 30, 0}; },
         {}, true},
        {"a single pixel", 1, 1, [](int, int) { return std::array<Byte, 4>{9, 99, 199, 0}; }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPicture source(c.width, c.height);
        source.Fill(c.colour);
        PictureState pic;
        ASSERT_TRUE(pic.Set_Pic_From_Bitmap(source.Source()));
        for (const Expect& e : c.expected) {
            const auto shown = Shown(pic, e.x, e.y);
            EXPECT_EQ((std::array<int, 3>{shown[0], shown[1], shown[2]}), (std::array<int, 3>{e.blue, e.green, e.red}))
                << "pixel " << e.x << "," << e.y;
        }
        // The mean of equal colours is that colour whatever the weights, so this also exposes
        // display pixels that were left unset or divided by the wrong sum.
        if (c.everyPixelAlike) {
            const auto first = c.colour(0, 0);
            for (int x = 0; x < kPicWidth; ++x) {
                for (int y = 0; y < kPicHeight; ++y) {
                    const auto shown = Shown(pic, x, y);
                    ASSERT_EQ((std::array<Byte, 3>{shown[0], shown[1], shown[2]}), (std::array<Byte, 3>{first[0], first[1], first[2]}))
                        << "pixel " << x << "," << y;
                }
            }
        }
    }
}

TEST(PictureScaling, APictureWithoutPixelsChangesNothing) {
    PictureState pic;
    // A marker that differs from a fresh buffer, so a refused picture that cleared or overwrote
    // the buffer would be noticed.
    pic.PicBuffer.fill(0x5A);
    const std::vector<Byte> bits(80, 1);
    // Zero and negative sizes come first, then rows of 8 bytes where four pixels need 16. The last
    // entry needs 3 * 16 + 16 = 64 bytes and offers 63.
    const PicSource bad[] = {
        {0, 10, 0, bits}, {10, 0, 40, bits}, {-3, 4, 16, bits}, {4, 4, 8, bits},  // rows shorter than their pixels
        {4, 4, 16, std::span<const Byte>(bits).first(63)},  // bits end inside the last row
    };
    for (const PicSource& source : bad) {
        EXPECT_FALSE(pic.Set_Pic_From_Bitmap(source));
        EXPECT_FALSE(pic.PicLoaded);
        EXPECT_EQ(pic.PicBuffer[0], 0x5A);
        EXPECT_EQ(pic.PicBitmapBits, std::vector<Byte>(kPicBitmapBytes, 0));
    }
    // The last row needs no padding after its pixels.
    EXPECT_TRUE(pic.Set_Pic_From_Bitmap({4, 4, 20, std::span<const Byte>(bits).first(3 * 20 + 16)}));
}

TEST(PictureScaling, OverlapOfAPixelAndTheSamplingRectangle) {
    struct Case {
        double x, y, x1, x2, y1, y2, area;
    };
    // The area is the product of the overlaps along x and y, and touching edges count as 0. In the
    // last case pixel 2,0 spans 1.5 to 2.5 and -0.5 to 0.5: the rectangle shares 0.25 of its width
    // and 0.75 of its height, which gives 0.1875.
    const Case cases[] = {
        {0, 0, -0.5, 0.5, -0.5, 0.5, 1},     // the same square
        {3, 3, 3.5, 4.5, 2.5, 3.5, 0},       // touches on the right
        {3, 3, 1.5, 2.5, 2.5, 3.5, 0},       // touches on the left
        {3, 3, 2.5, 3.5, 3.5, 9.0, 0},       // touches below
        {3, 3, 2.5, 3.5, -1.0, 2.5, 0},      // touches above
        {1, 1, 0.75, 1.25, 0.0, 2.0, 0.5},   // inside along x, covering along y
        {2, 0, 2.25, 9.0, -0.5, 0.25, 0.1875},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Get_Pixel_Overlap(c.x, c.y, c.x1, c.x2, c.y1, c.y2), c.area);
}

TEST(PictureCodec, PacksAndUnpacksRgb565) {
    struct Case {
        Byte blue, green, red;
        Byte high, low;
    };
    // Red keeps its top 5 bits, green 6 and blue 5. For 128 each, red is 16, green 32 and blue 16:
    // 0x8000 + 0x0400 + 0x0010 = 0x8410. The values 7, 3, 7 lie wholly in the dropped low bits and
    // become black.
    const Case packs[] = {{255, 255, 255, 0xFF, 0xFF}, {0, 0, 255, 0xF8, 0x00}, {0, 255, 0, 0x07, 0xE0},
                          {255, 0, 0, 0x00, 0x1F},     {128, 128, 128, 0x84, 0x10}, {7, 3, 7, 0x00, 0x00}};
    for (const Case& c : packs) {
        // A source of exactly the display size is taken pixel for pixel, so the scaler cannot
        // alter the colour under test.
        TestPicture one(160, 128);
        one.Fill([&](int, int) { return std::array<Byte, 4>{c.blue, c.green, c.red, 0}; });
        PictureState pic;
        ASSERT_TRUE(pic.Set_Pic_From_Bitmap(one.Source()));
        EXPECT_EQ(pic.PicBuffer[0], c.high);
        EXPECT_EQ(pic.PicBuffer[1], c.low);
    }
    struct Unpack {
        Byte high, low;
        std::array<Byte, 4> shown;
    };
    // Unpacking leaves the dropped low bits at zero, so full white returns as 248, 252, 248 and
    // not as 255.
    const Unpack unpacks[] = {{0xFF, 0xFF, {248, 252, 248, 0}}, {0x84, 0x10, {128, 128, 128, 0}}, {0xF8, 0x00, {0, 0, 248, 0}},
                              {0x07, 0xE0, {0, 252, 0, 0}}, {0x00, 0x1F, {248, 0, 0, 0}}};
    for (const Unpack& u : unpacks) {
        PictureState pic;
        for (std::size_t i = 0; i < kPicBufferBytes; i += 2) {
            pic.PicBuffer[i] = u.high;
            pic.PicBuffer[i + 1] = u.low;
        }
        pic.Set_Bitmap_From_Pic();
        // Filling the bitmap from the buffer also marks the picture as loaded.
        EXPECT_TRUE(pic.PicLoaded);
        EXPECT_EQ(Shown(pic, 0, 0), u.shown);
        EXPECT_EQ(Shown(pic, 159, 127), u.shown);
    }
}

TEST(PictureCodec, ThePixelsStandColumnByColumn) {
    struct Case {
        int x, y;
        std::size_t offset;
    };
    // A column is 128 pixels of 2 bytes, so the offset is x * 256 + y * 2. The display bitmap runs
    // row by row, and the two orders must not be mixed up.
    const Case cases[] = {{0, 0, 0}, {0, 1, 2}, {1, 0, 256}, {159, 127, kPicBufferBytes - 2}, {10, 20, 10 * 256 + 40}};
    for (const Case& c : cases) {
        EXPECT_EQ(PicOffset(c.x, c.y), c.offset);
        TestPicture one(160, 128);
        // A single white pixel on black: every other byte has to stay 0, so a pixel that is
        // misplaced, doubled or smeared is caught.
        one.Fill([&](int x, int y) { return x == c.x && y == c.y ? std::array<Byte, 4>{255, 255, 255, 0} : std::array<Byte, 4>{}; });
        PictureState pic;
        ASSERT_TRUE(pic.Set_Pic_From_Bitmap(one.Source()));
        for (std::size_t i = 0; i < kPicBufferBytes; ++i) {
            ASSERT_EQ(pic.PicBuffer[i], i == c.offset || i == c.offset + 1 ? 0xFF : 0x00) << "byte " << i;
        }
        // And back to the same place on the screen.
        pic.Set_Bitmap_From_Pic();
        EXPECT_EQ(Shown(pic, c.x, c.y), (std::array<Byte, 4>{248, 252, 248, 0}));
    }
}

}  // namespace
}  // namespace k230r
