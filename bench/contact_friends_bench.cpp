// The contact editor and the friends list over a full contact database: 199999 used private
// contacts named "Contact 1" on (the worst case for a new name) and 10000 talk groups.
//
// Targets (Release build, one core): opening the editor on the unused entry, with its default
// name, at most 30 ms; the save step's name and ID checks of a used entry at most 10 ms; a friends
// search that runs to the last contact at most 20 ms; RestoreFriendFlags over 200000 friends at
// most 100 ms; the friends window with 5000 friends built at most 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>

#include "editors/contact_editor.h"
#include "editors/friends_model.h"
#include "first_choice_notifier.h"
#include "support/shipped_texts.h"
#include "ui/editors/friends_dialog.h"

namespace k230r {
namespace {

struct World {
    World() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        DataSet& d = cfg.work;
        for (int i = 0; i + 1 < kDigitalContacts; ++i) {
            ContactData& c = d.DigitalContactList[static_cast<std::size_t>(i)];
            c.Valid = 1;
            c.Code = 1000 + i;
            SetFixedText(c.Name, "Contact " + std::to_string(i + 1));
            SetFixedText(c.CallSign, "CS" + std::to_string(i));
        }
        for (int i = 0; i < kTalkGroups; ++i) {
            ContactData& c = d.TalkGroupList[static_cast<std::size_t>(i)];
            c.Valid = 1;
            c.Call_Type = 1;
            c.Code = 1 + i;
            SetFixedText(c.Name, "TG " + std::to_string(i + 1));
        }
        NoteAllListsEdited(d);
    }
    EditorServices services() { return {cfg, texts, notifier, ansi, redraw}; }
    void Friends(int count) {
        for (int i = 0; i + 1 < kDigitalContacts; ++i) {
            cfg.work.DigitalContactList[static_cast<std::size_t>(i)].MyFriend = i < count ? 1 : 0;
        }
    }

    static inline int argc = 1;
    static inline char name[] = "contact_friends_bench";
    static inline char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    Configuration cfg;
    LanguageTexts texts{ShippedTexts()};
    bench::FirstChoiceNotifier notifier;
    CodePageConverter ansi{kCodePageSimplifiedChinese};
    ListRedraw& redraw = NoListRedraw();
    ExtendedFlagBytes extended{};
    HelpTips helpTips;
    NullEventPump pump;
    AppPaths paths{K230R_SOURCE_DIR, std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder",
                   std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder"};
    UiServices ui{paths, texts, helpTips, notifier, pump, {}};
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_NewContactDefaultName(benchmark::State& state) {
    World& w = TheWorld();
    w.cfg.ContactPage = kContactPages - 1;
    w.cfg.CurListRow[ListDigitalContacts] = kContactPageSize;
    for (auto _ : state) {
        ContactEditorModel editor(w.services(), ListDigitalContacts, w.extended);
        benchmark::DoNotOptimize(editor.control(ContactEditorModel::kName).text.data());
    }
}
BENCHMARK(BM_NewContactDefaultName)->Unit(benchmark::kMillisecond);

void BM_ContactSaveChecks(benchmark::State& state) {
    World& w = TheWorld();
    w.cfg.ContactPage = 5;
    w.cfg.CurListRow[ListDigitalContacts] = 777;
    ContactEditorModel editor(w.services(), ListDigitalContacts, w.extended);
    for (auto _ : state) {
        // Next stores the entry (name and ID checked against every other contact) and loads the
        // neighbour; Previous comes back the same way.
        benchmark::DoNotOptimize(editor.save(SaveMode::Next).outcome);
        benchmark::DoNotOptimize(editor.save(SaveMode::Previous).outcome);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ContactSaveChecks)->Unit(benchmark::kMillisecond);

void BM_FriendsSearch(benchmark::State& state) {
    World& w = TheWorld();
    w.Friends(0);
    FriendsModel model(w.cfg.work, w.texts);
    for (auto _ : state) benchmark::DoNotOptimize(model.search(u"", u"contact 199999", u"cs199998"));
}
BENCHMARK(BM_FriendsSearch)->Unit(benchmark::kMillisecond);

void BM_RestoreFriendFlags(benchmark::State& state) {
    World& w = TheWorld();
    w.Friends(kDigitalContacts);
    const FriendList friends = MakeFriendList(w.cfg.work);
    for (auto _ : state) RestoreFriendFlags(w.cfg.work, friends);
    w.Friends(0);
}
BENCHMARK(BM_RestoreFriendFlags)->Unit(benchmark::kMillisecond);

void BM_OpenFriendsWindow(benchmark::State& state) {
    World& w = TheWorld();
    w.Friends(5000);
    for (auto _ : state) {
        FriendsModel model(w.cfg.work, w.texts);
        FriendsDialog dialog(model, w.ui);
        benchmark::DoNotOptimize(dialog.list().model()->rowCount());
    }
    w.Friends(0);
}
BENCHMARK(BM_OpenFriendsWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace k230r
