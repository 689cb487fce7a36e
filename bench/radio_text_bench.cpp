// Radio text conversions of a full contact database: the six texts of 200000 contacts, encoded
// from their record fields into the radio image and decoded back into them (1.2 million
// conversions each way), the way the codecs call the text codec:
// - BM_ContactTexts: packed texts through the banked mapping, as the contact database holds them;
// - BM_FieldTexts: the same texts as n-byte fields, as every other list holds its names.
// Targets (Release build, one core): each at most 100 ms with Chinese texts, at most 40 ms with
// ASCII texts.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "core/text/radio_text.h"
#include "image/radio_image.h"

namespace {

using namespace k230r;

constexpr int kContacts = 200000;
constexpr int kTexts = 6;
constexpr std::uint32_t kBankedStart = 0x4500000;
constexpr std::uint32_t kFieldStart = 0x1000000;

using Texts = std::array<FixedText<16>, kTexts>;

Texts MakeTexts(const std::array<std::u16string_view, kTexts>& values) {
    Texts texts;
    for (int i = 0; i < kTexts; ++i) SetFixedText(texts[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(i)]);
    return texts;
}

// Name, city, call sign, state, country and remarks of one contact.
Texts Sample(bool chinese) {
    if (chinese) {
        return MakeTexts({u"\u5F20\u4E09 Zhang", u"\u5317\u4EAC", u"BG1ABC", u"\u5317\u4EAC\u5E02", u"\u4E2D\u56FD",
                          u"\u4E1A\u4F59\u7535\u53F0"});
    }
    return MakeTexts({u"Contact 123456", u"Springfield", u"AB1CDE", u"Ohio", u"United States", u"Club member"});
}

struct Bench {
    explicit Bench(const char* lcid) : codec(LocaleInputs{lcid, 10, ""}) {}
    RadioTextCodec codec;
    std::unique_ptr<RadioImage> image = std::make_unique<RadioImage>();
    std::vector<Texts> contacts = std::vector<Texts>(kContacts);
};

bool SameTexts(const Texts& a, const Texts& b) {
    for (int i = 0; i < kTexts; ++i) {
        if (TrimFixedView(a[static_cast<std::size_t>(i)]) != TrimFixedView(b[static_cast<std::size_t>(i)])) return false;
    }
    return true;
}

// Converts once untimed (the image pages then exist, as in the image of a real write), then
// once per iteration, and checks that the texts came back.
template <class Convert>
void Measure(benchmark::State& state, const Bench& b, const Texts& sample, Convert&& convert) {
    convert();
    for (auto _ : state) convert();
    if (!SameTexts(b.contacts[kContacts - 1], sample)) state.SkipWithError("the texts did not come back");
    state.SetItemsProcessed(state.iterations() * kContacts * kTexts);
}

void BM_ContactTexts(benchmark::State& state, const char* lcid, bool chinese) {
    Bench b(lcid);
    const Texts sample = Sample(chinese);
    auto convert = [&] {
        // Each text is followed by its terminator; the address moves on through the banks.
        std::uint32_t address = kBankedStart;
        for (int i = 0; i < kContacts; ++i) {
            for (const auto& text : sample) {
                const auto written = static_cast<std::uint32_t>(
                    b.codec.SetCommTextBanked(*b.image, address, TrimFixedView(text), 16));
                b.image->WriteByte(StepContactListAddr(address, written), 0);
                address = StepContactListAddr(address, written + 1);
            }
        }
        address = kBankedStart;
        for (Texts& c : b.contacts) {
            for (auto& field : c) {
                const auto consumed = static_cast<std::uint32_t>(b.codec.GetCommTextBanked(*b.image, field, address, 16));
                address = StepContactListAddr(address, consumed);
            }
        }
        benchmark::DoNotOptimize(b.contacts.data());
    };
    Measure(state, b, sample, convert);
}
BENCHMARK_CAPTURE(BM_ContactTexts, ascii, "409", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ContactTexts, chinese, "804", true)->Unit(benchmark::kMillisecond);

void BM_FieldTexts(benchmark::State& state, const char* lcid, bool chinese) {
    Bench b(lcid);
    const Texts sample = Sample(chinese);
    auto convert = [&] {
        std::uint32_t at = kFieldStart;
        for (int i = 0; i < kContacts; ++i) {
            for (const auto& text : sample) {
                b.image->SetCommText(at, TrimFixedView(text), 16, b.codec);
                at += 16;
            }
        }
        at = kFieldStart;
        for (Texts& c : b.contacts) {
            for (auto& field : c) {
                b.image->GetCommText(at, 16, b.codec, field);
                at += 16;
            }
        }
        benchmark::DoNotOptimize(b.contacts.data());
    };
    Measure(state, b, sample, convert);
}
BENCHMARK_CAPTURE(BM_FieldTexts, ascii, "409", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FieldTexts, chinese, "804", true)->Unit(benchmark::kMillisecond);

}  // namespace
