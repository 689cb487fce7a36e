// Received APRS reports: the download, the grids and the .dat file at their largest.
//
// Targets (Release build, one core):
// - BM_AprsDownloadWire: both lists full (2 counts, 512 index rows, 4096 data pieces) over the
//   simulated radio at 921600 baud in virtual time: the time on the line plus the host's work at
//   most 1.25 times the time the bytes take on the wire (counter wire_ratio <= 1.25; today 1.08).
//   The line takes most of it: the quiet read after each list's last answer, which shows an
//   answer more than the requests, waits a read interval of 100 ms.
// - BM_AprsQuietLine/F/S/N: F first-list and S second-list reports shaped as a radio keeps them
//   (positions with their paths, messages, weather; the digital list's position sentences) over a
//   quiet line at 921600 baud in virtual time, from a radio that names its pieces (N 1) and one
//   that names none (N 0): the time on the line at most 1.1 times the bytes' time on the wire and
//   0.25 s (counter target_ratio = line_s / (1.1 wire_s + 0.25 s) <= 1; today 0.41 to 0.92; counter
//   frames the frames the radio received). The line is watched after the last list only where a
//   byte gives cause, and a quiet line gives none.
// - BM_AprsQuietLinePlan/N: both lists full of reports shaped as the radio keeps them (a short
//   text, zeros after it) over a quiet line at 921600 baud in virtual time, for each header plan
//   a radio writes into its piece answers (N: the plan, 0 the request itself): frames and time on
//   the line within 1.02 times the radio's that names every piece (counters frame_ratio and
//   line_ratio <= 1.02; today 1.00 and at most 1.015, as a radio that names no piece has the
//   download look a byte time on after each answer; counter line_s the seconds on the line). The
//   plans 3, 4 and 5 write the entry between zeros and name no piece: the answers of entry 77
//   ('M' 00 00 00 'M' 00 00 00 ...) could also be one broken off after 4 bytes and sent again,
//   so the download watches the line 4.5 s at its end (line_ratio <= 2.6 for them; today 2.56).
// - BM_AprsGrids: the three grids of 256 + 256 rows at most 50 ms.
// - BM_AprsDatSave and BM_AprsDatLoad: a full .dat file's bytes at most 10 ms each.
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_AprsDatLoad/cold at most 0.2 ms (0.07 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "aprs/aprs_dat_file.h"
#include "aprs/aprs_grids.h"
#include "cold_case.h"
#include "link/aprs_download.h"
#include "radiosim/aprs_reports.h"
#include "radiosim/simulated_port.h"
#include "radiosim/simulated_radio.h"
#include "wire_session.h"

namespace k230r {
namespace {

RadioTextCodec Codec() {
    LocaleInputs in;
    in.SysLcidHex = "409";
    return RadioTextCodec(in);
}

radiosim::AprsLists FullLists() {
    radiosim::AprsLists l;
    for (int i = 0; i < 256; ++i) {
        std::array<Byte, 32> info{};
        std::memcpy(&info[2], "N0CAL", 5);
        info[19] = static_cast<Byte>(i % 3 == 0 ? 2 : i % 3 == 1 ? 0 : 5);
        std::array<Byte, 256> data{};
        for (std::size_t k = 0; k < data.size(); ++k) data[k] = static_cast<Byte>(0x21 + (k + i) % 90);
        l.info1.push_back(info);
        l.data1.push_back(data);
        l.info2.push_back(info);
        l.data2.push_back(data);
    }
    return l;
}

// Full tables as a download of full lists leaves them.
AprsShowTables FullTables() {
    const RadioTextCodec codec = Codec();
    const radiosim::AprsLists l = FullLists();
    AprsListRows rows;
    rows.ListInfoCount = 256;
    rows.ListInfoCountEx = 0;
    for (int i = 0; i < 256; ++i) rows.ListInfoRows.push_back({i, l.info1[i]});
    auto list = std::make_unique<AprsInfoTable>();
    auto listEx = std::make_unique<AprsInfoExTable>();
    MakeAprsInfoRecords(rows, codec, *list, *listEx);
    for (int i = 0; i < 256; ++i) std::memcpy((*list)[i].Data.data(), l.data1[i].data(), 256);
    AprsShowTables t = ConvertAprsInfoData(rows, *list, *listEx, codec);
    // Fill the other rows too, so both tables hold 256.
    for (int i = t.AprsShowCount; i < 256; ++i) t.AprsShowList[i] = t.AprsShowList[i % t.AprsShowCount];
    for (int i = t.AprsWeatherShowCount; i < 256; ++i) t.AprsWeatherShowList[i] = t.AprsWeatherShowList[0];
    t.AprsShowCount = 256;
    t.AprsWeatherShowCount = 256;
    return t;
}

void BM_AprsDownloadWire(benchmark::State& state) {
    bench::QuietLinkServices services;
    const RadioTextCodec codec = Codec();
    auto list = std::make_unique<AprsInfoTable>();
    auto listEx = std::make_unique<AprsInfoExTable>();
    const radiosim::AprsLists lists = FullLists();
    double ratio = 0;
    for (auto _ : state) {
        radiosim::RadioOptions options;
        options.wireBaud = 921600;
        radiosim::SimulatedRadio radio(options);
        radio.SetAprsLists(lists);
        radiosim::SimulatedRadioPort port(radio);
        LinkSession link(port, services.Link());
        link.ToolComPort = "/dev/ttyUSB0";
        AprsDownload download(link, codec, *list, *listEx, [](AprsShowTables&&) {});
        const auto start = std::chrono::steady_clock::now();
        if (!download.Open()) state.SkipWithError("port did not open");
        download.Run();
        const auto host = std::chrono::steady_clock::now() - start;
        const double wire = radiosim::AprsDownloadWireSeconds(512);
        ratio = (std::chrono::duration<double>(port.Now()).count() + std::chrono::duration<double>(host).count()) / wire;
    }
    state.counters["wire_ratio"] = ratio;
}
BENCHMARK(BM_AprsDownloadWire)->Unit(benchmark::kMillisecond);

// Both lists full of reports shaped as the radio keeps them: a short text, zeros after it.
radiosim::AprsLists ShortReports() {
    radiosim::AprsLists l = FullLists();
    for (auto* data : {&l.data1, &l.data2}) {
        for (std::size_t i = 0; i < data->size(); ++i) {
            std::array<Byte, 256>& entry = (*data)[i];
            entry.fill(0x00);
            const std::string text = "N0CAL-" + std::to_string(i % 16) + ">APRS:!4807.38N/01131.00E>";
            std::copy(text.begin(), text.end(), entry.begin());
        }
    }
    return l;
}

// What a radio writes into the header of a piece's answer: the request itself, zeros, zeros with
// 0x20 last, the entry with a zero offset, the offset least significant byte first, the offset as a
// piece number, entry and offset with 0x00 last, the request in the first list and zeros in the
// second, and the request in the first 1, 2, 9, 17 or 30 answers only, zeros after.
radiosim::RadioOptions QuietLinePlan(int plan) {
    using radiosim::AprsHeaderForm;
    radiosim::RadioOptions options;
    options.wireBaud = 921600;
    constexpr AprsHeaderForm kForms[] = {AprsHeaderForm::Request,         AprsHeaderForm::Request,
                                         AprsHeaderForm::ZerosThen20,     AprsHeaderForm::EntryZeroOffset,
                                         AprsHeaderForm::OffsetLsbFirst,  AprsHeaderForm::OffsetAsPiece,
                                         AprsHeaderForm::LastByteZero,    AprsHeaderForm::SecondListZeros};
    constexpr int kNamingAnswers[] = {1, 2, 9, 17, 30};
    if (plan < static_cast<int>(std::size(kForms))) {
        options.aprsHeaderForm = kForms[plan];
        if (plan == 1) options.aprsPieceHeader = 0x00;
    } else {
        options.aprsHeaderForm = AprsHeaderForm::RequestThenZeros;
        options.aprsNamingAnswers = kNamingAnswers[plan - static_cast<int>(std::size(kForms))];
    }
    return options;
}

struct QuietLine {
    std::size_t frames = 0;
    double seconds = 0;
    bool succeeded = false;
};

QuietLine DownloadOverAQuietLine(const radiosim::RadioOptions& options, const radiosim::AprsLists& lists,
                                 const LinkServices& services, const RadioTextCodec& codec, AprsInfoTable& list,
                                 AprsInfoExTable& listEx) {
    radiosim::SimulatedRadio radio(options);
    radio.SetAprsLists(lists);
    radiosim::SimulatedRadioPort port(radio);
    LinkSession link(port, services);
    link.ToolComPort = "/dev/ttyUSB0";
    QuietLine line;
    AprsDownload download(link, codec, list, listEx, [&](AprsShowTables&&) { line.succeeded = true; });
    if (download.Open()) download.Run();
    line.frames = radio.Transcript().size();
    line.seconds = std::chrono::duration<double>(port.Now()).count();
    return line;
}

void BM_AprsQuietLinePlan(benchmark::State& state) {
    bench::QuietLinkServices services;
    const RadioTextCodec codec = Codec();
    auto list = std::make_unique<AprsInfoTable>();
    auto listEx = std::make_unique<AprsInfoExTable>();
    const radiosim::AprsLists lists = ShortReports();
    const QuietLine naming = DownloadOverAQuietLine(QuietLinePlan(0), lists, services.Link(), codec, *list, *listEx);
    QuietLine line;
    for (auto _ : state) {
        line = DownloadOverAQuietLine(QuietLinePlan(static_cast<int>(state.range(0))), lists, services.Link(), codec,
                                      *list, *listEx);
    }
    if (!line.succeeded || !naming.succeeded) state.SkipWithError("the download failed");
    state.counters["frame_ratio"] = static_cast<double>(line.frames) / static_cast<double>(naming.frames);
    state.counters["line_ratio"] = line.seconds / naming.seconds;
    state.counters["line_s"] = line.seconds;
}
BENCHMARK(BM_AprsQuietLinePlan)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);

void BM_AprsQuietLine(benchmark::State& state) {
    bench::QuietLinkServices services;
    const RadioTextCodec codec = Codec();
    auto list = std::make_unique<AprsInfoTable>();
    auto listEx = std::make_unique<AprsInfoExTable>();
    const int first = static_cast<int>(state.range(0));
    const int second = static_cast<int>(state.range(1));
    const radiosim::AprsLists lists = radiosim::RealShapedReports(first, second);
    radiosim::RadioOptions options;
    options.wireBaud = 921600;
    if (state.range(2) == 0) options.aprsPieceHeader = 0x00;
    QuietLine line;
    for (auto _ : state) line = DownloadOverAQuietLine(options, lists, services.Link(), codec, *list, *listEx);
    if (!line.succeeded) state.SkipWithError("the download failed");
    const double wire = radiosim::AprsDownloadWireSeconds(first + second);
    state.counters["line_s"] = line.seconds;
    state.counters["wire_s"] = wire;
    state.counters["target_ratio"] = line.seconds / (1.1 * wire + 0.25);
    state.counters["frames"] = static_cast<double>(line.frames);
}
BENCHMARK(BM_AprsQuietLine)
    ->ArgsProduct({{0, 1, 5, 49, 100, 256}, {0}, {1, 0}})
    ->Args({256, 256, 1})
    ->Args({256, 256, 0})
    ->Unit(benchmark::kMillisecond);

void BM_AprsGrids(benchmark::State& state) {
    const AprsShowTables t = FullTables();
    for (auto _ : state) {
        AprsGrids g = BuildAprsGrids(t, [](long) { return std::u16string(u"Header"); });
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_AprsGrids)->Unit(benchmark::kMillisecond);

void BM_AprsDatSave(benchmark::State& state) {
    const AprsShowTables t = FullTables();
    const CodePageConverter ansi(1252);
    const AprsDatFile file(ansi);
    for (auto _ : state) benchmark::DoNotOptimize(file.Encode(t));
}
BENCHMARK(BM_AprsDatSave)->Unit(benchmark::kMillisecond);

void BM_AprsDatLoad(benchmark::State& state) {
    const CodePageConverter ansi(1252);
    const AprsDatFile file(ansi);
    const std::string bytes = file.Encode(FullTables());
    for (auto _ : state) benchmark::DoNotOptimize(file.Decode(bytes));
}
BENCHMARK(BM_AprsDatLoad)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_AprsDatLoad"});

}  // namespace
}  // namespace k230r
