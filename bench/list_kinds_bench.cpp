// The list files of every kind at the sizes users reach, with the program's own columns. Targets
// (Release): a 200000-line contact database imported and committed <= 2 s (also one another
// edition wrote, whose words are read in its language), exported <= 1 s; a
// 10000-line talk-group file read with its duplicate checks <= 200 ms; every kind of a full
// configuration exported <= 2 s and imported back <= 3 s; a 200000-line import pumps the window at
// most 101 times.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_folder.h"
#include "core/model/channel_template.h"
#include "core/rules/two_level_progress.h"
#include "exchange/list_import.h"
#include "exchange/list_of_lists.h"
#include "maximal_data_set.h"

namespace k230r {
namespace {

class QuietUser final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Yes; }
};

class CountingPump final : public EventPump {
public:
    long pumps = 0;
    void ProcessEvents() override { ++pumps; }
};

class NoView final : public ProgressView {
public:
    void ShowProgress(std::string_view) override {}
    void SetBar(int, int) override {}
    void CloseProgress() override {}
};

struct World {
    World() : paths{K230R_SOURCE_DIR, folder.path, folder.path}, texts(paths), listTexts(texts), store(paths) {
        cfg = bench::MaximalConfiguration(user);
        Export(list_kind::DigitalContacts, "contacts.csv");
        Export(list_kind::TalkGroups, "talkgroups.csv");
        ExportToFileList(ExportContext(), folder.path / "all.LST", BuildDefaultListFileSet(listTexts));
        // The Russian edition's export, in its own words and code page.
        ExportToFile({*cfg, russianTexts, russianAnsi, user}, list_kind::DigitalContacts, folder.path / "contacts_ru.csv");
    }
    ListExportContext ExportContext() { return {*cfg, listTexts, ansi, user}; }
    ListImportContext ImportContext(TwoLevelProgress* progress = nullptr) {
        return {*cfg, store.ChannelTemplate, listTexts, ansi, user, progress};
    }
    void Export(int kind, const char* name) { ExportToFile(ExportContext(), kind, folder.path / name); }

    bench::Folder folder;
    AppPaths paths;
    LanguageTexts texts;
    ListTexts listTexts;
    CodePageConverter ansi{kCodePageWestern};
    QuietUser user;
    ChannelTemplateStore store;
    std::unique_ptr<Configuration> cfg;
    LanguageTexts russian{paths, {5, "Russian.ini"}};
    ListTexts russianTexts{russian};
    CodePageConverter russianAnsi{kCodePageCyrillic};
};

World& TheWorld() {
    static World w;
    return w;
}

void BM_ExportContactDatabase(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        if (!ExportToFile(w.ExportContext(), list_kind::DigitalContacts, w.folder.path / "out.csv")) {
            state.SkipWithError("export failed");
        }
    }
}
BENCHMARK(BM_ExportContactDatabase)->Unit(benchmark::kMillisecond);

// One import command of a contact database file of the world's folder.
void ImportContacts(benchmark::State& state, World& w, const char* name, TwoLevelProgress* progress = nullptr) {
    ListImport im(w.ImportContext(progress));
    im.ResetListImport();
    im.ImportFromFile(list_kind::DigitalContacts, w.folder.path / name);
    if (!im.CommitListImport() || im.ListHeaderOk[list_kind::DigitalContacts] == 0) state.SkipWithError("import failed");
}

void BM_ImportAndCommitContactDatabase(benchmark::State& state) {
    World& w = TheWorld();
    NoView view;
    CountingPump pump;
    for (auto _ : state) {
        TwoLevelProgress progress(view, pump);
        progress.Init_Show_Progress();
        progress.Add_Show_Progress_Stage(GetListFileCapacity(list_kind::DigitalContacts));
        progress.StartShow_Progress("");
        pump.pumps = 0;
        ImportContacts(state, w, "contacts.csv", &progress);
        if (pump.pumps > 101) state.SkipWithError("the window was pumped more than 101 times");
    }
    state.counters["pumps"] = static_cast<double>(pump.pumps);
}
BENCHMARK(BM_ImportAndCommitContactDatabase)->Unit(benchmark::kMillisecond);

// The Russian edition's contact database in the English edition: every call type and alert a word
// of another language, read as the Western code page reads its bytes.
void BM_ImportAndCommitContactDatabaseOfAnotherEdition(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) ImportContacts(state, w, "contacts_ru.csv");
}
BENCHMARK(BM_ImportAndCommitContactDatabaseOfAnotherEdition)->Unit(benchmark::kMillisecond);

void BM_ReadTalkGroupsWithChecks(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        ListImport im(w.ImportContext());
        im.ResetListImport();
        im.ImportFromFile(list_kind::TalkGroups, w.folder.path / "talkgroups.csv");
        if (im.ListHeaderOk[list_kind::TalkGroups] == 0) state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ReadTalkGroupsWithChecks)->Unit(benchmark::kMillisecond);

void BM_ExportAll(benchmark::State& state) {
    World& w = TheWorld();
    const auto set = BuildDefaultListFileSet(w.listTexts);
    for (auto _ : state) {
        if (!ExportToFileList(w.ExportContext(), w.folder.path / "again.LST", set).empty()) {
            state.SkipWithError("export failed");
        }
    }
}
BENCHMARK(BM_ExportAll)->Unit(benchmark::kMillisecond);

void BM_ImportAll(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        ListImport im(w.ImportContext());
        im.ResetListImport();
        if (!ImportFromFileList(im, w.folder.path / "all.LST") || !im.CommitListImport() ||
            !im.KindsNotImported().empty()) {
            state.SkipWithError("import failed");
        }
    }
}
BENCHMARK(BM_ImportAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace k230r
