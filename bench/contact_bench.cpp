// The contacts at the size users reach: 10000 talk groups and 200000 database contacts, every text
// at its full length with two-byte characters among them.
//
// Targets (Release build):
// - BM_SortContactKeys: ordering 200000 keys (many of them equal) at most 200 ms;
// - BM_PrepareContactData: compacting both tables (one place in ten free) and building the keys
//   at most 50 ms;
// - BM_WriteAndReadContacts: the preparation, the contact encoder and the contact decoder of a
//   write and a read at most 1 s; the image then holds at most 64 MB (counter image_mb: its pages
//   and the key arrays).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/configuration.h"
#include "core/lang_text.h"
#include "core/radio_text.h"
#include "image/comm_masters.h"
#include "image/contact_codec.h"
#include "image/contact_sort.h"
#include "support/full_contacts.h"

namespace {

using namespace k230r;

class CountingNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override {
        ++shown;
        return MsgAnswer::Ok;
    }
    int shown = 0;
};

constexpr ObjectChoice kBoth{1, 1};

struct Bench {
    CountingNotifier notifier;
    RadioTextCodec text{LocaleInputs{"804", 10, ""}};
    LanguageTexts ui{AppPaths{"/nonexistent", "/nonexistent", "/nonexistent"}, LanguageChoice{}, ChangeCheck::StatEachCall};
    ImageContext ctx{notifier, text, ui};
    std::unique_ptr<RadioImage> image = std::make_unique<RadioImage>();
    std::unique_ptr<DataSet> source = std::make_unique<DataSet>();
    std::unique_ptr<DataSet> target = std::make_unique<DataSet>();

    Bench() {
        std::mt19937 rng(1);
        testing::FillFullContacts(source->TalkGroupList, rng, false);
        testing::FillFullContacts(source->DigitalContactList, rng, true);
    }
};

void BM_SortContactKeys(benchmark::State& state) {
    std::mt19937 rng(2);
    std::vector<Double> keys(kDigitalContacts);
    for (auto& key : keys) key = static_cast<Double>(rng() % 50000);  // four of each on average
    std::vector<Double> sorting(keys.size());
    std::vector<Double> offsets(keys.size());
    for (auto _ : state) {
        state.PauseTiming();
        sorting = keys;
        for (std::size_t i = 0; i < offsets.size(); ++i) offsets[i] = static_cast<Double>(i);
        state.ResumeTiming();
        SortKeysWithValues(std::span(sorting), std::span(offsets));
    }
    if (!std::is_sorted(sorting.begin(), sorting.end())) state.SkipWithError("not sorted");
}
BENCHMARK(BM_SortContactKeys)->Unit(benchmark::kMillisecond);

void BM_PrepareContactData(benchmark::State& state) {
    Bench b;
    for (std::size_t i = 0; i < b.source->TalkGroupList.size(); i += 10) b.source->TalkGroupList[i].Valid = 0;
    for (std::size_t i = 0; i < b.source->DigitalContactList.size(); i += 10) b.source->DigitalContactList[i].Valid = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.target->TalkGroupList = b.source->TalkGroupList;
        b.target->DigitalContactList = b.source->DigitalContactList;
        state.ResumeTiming();
        PrepareContactData(*b.image, *b.target, kBoth);
    }
    if (b.image->ContactKeyCount > kTalkGroups / 10 * 9 + kDigitalContacts / 10 * 9) state.SkipWithError("not compacted");
}
BENCHMARK(BM_PrepareContactData)->Unit(benchmark::kMillisecond);

void BM_WriteAndReadContacts(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        b.image->ClearCommImage();
        b.image->TransferPassMap.Clear();
        PrepareContactData(*b.image, *b.source, kBoth);
        SetCommDataByContact(*b.image, b.ctx, *b.source, kBoth);
        GetContactFromCommData(*b.image, b.ctx, *b.target, kBoth);
    }
    if (b.notifier.shown != 0 || b.image->SetCommDataOK == 0 || b.image->GetCommDataOK == 0) state.SkipWithError("a codec failed");
    if (!(b.target->DigitalContactList == b.source->DigitalContactList)) state.SkipWithError("the read does not match the write");
    const double keyBytes = static_cast<double>(b.image->ContactKeyList.size()) * (2 * sizeof(Double) + sizeof(Long));
    state.counters["image_mb"] =
        (static_cast<double>(b.image->Image.pagesInUse()) * CommImage::kPageSize + keyBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WriteAndReadContacts)->Unit(benchmark::kMillisecond);

}  // namespace
