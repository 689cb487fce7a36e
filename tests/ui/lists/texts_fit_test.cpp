// Texts that fit in every language: the grids' column widths and the dialogs' widths are those of
// the designed layout, made for a small sans-serif font and the English and Chinese texts, so they
// grow where a header or a title in another language or font would be cut.
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "core/model/item_numbers.h"
#include "lists/extended_flags.h"
#include "support/configuration_suite.h"
#include "support/list_tables.h"
#include "ui/control_texts.h"
#include "ui/core/prepare_dialog.h"
#include "shell/menu_table.h"
#include "ui/link/link_dialogs.h"
#include "ui/lists/list_grid_model.h"
#include "ui/shell/language_window.h"
#include "ui/shell/program_fixture.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

class TextsFit : public ConfigurationSuite {
protected:
    void SetUp() override { ClearListTables(cfg_->work); }
    // The tests change the language of the harness, so it is put back to the default afterwards.
    void TearDown() override { ui_.texts.SetLanguage({}); }

    UiHarness ui_;
    RowRenderer renderer_{*cfg_, ui_.texts};
};

TEST_F(TextsFit, NoGridHeaderIsCutInAnyLanguageOrFont) {
    ExtendedFlagBytes allExtended{};
    // Switches on the optional columns too, so their headers are measured like the others.
    allExtended.fill(1);
    // Counts the columns really measured; the check at the end fails if the loops skipped nearly
    // everything.
    int columns = 0;
    for (const LanguageInfo& language : kLanguages) {
        ASSERT_TRUE(ui_.texts.SetLanguage({language.LanguageId, std::string(language.LanguageFileName)}));
        for (const char* font : {"", "DejaVu Serif", "WenQuanYi Micro Hei"}) {
            for (int t = 0; t < kListTypes; ++t) {
                ListGridModel model(t, renderer_, *cfg_, ui_.texts);
                QTableView view;
                // The font has to be set before the layout, which fits the columns to the font the
                // view has at that moment.
                ApplyUiFont(view, font);
                view.setModel(&model);
                ApplyGridLayout(view, t, allExtended);
                // The last column is left out: it is the filler, which has no header and no width
                // of its own.
                for (int c = 0; c + 1 < model.columnCount(); ++c) {
                    if (view.isColumnHidden(c)) continue;
                    const QString header = model.headerData(c, Qt::Horizontal).toString();
                    EXPECT_EQ(CutHeader(*view.horizontalHeader(), view.columnWidth(c), header), "")
                        << language.LanguageFileName << ", font '" << font << "', list " << t << ", column " << c + 1
                        << ": " << header.toStdString() << " in " << view.columnWidth(c) << " pixels";
                    // This role gives the fixed texts the column's cells can show. A column
                    // without any gives an empty list, and the loop does nothing.
                    for (const QString& value : model.headerData(c, Qt::Horizontal, kColumnValueTextsRole).toStringList()) {
                        EXPECT_EQ(CutCell(view, view.columnWidth(c), value), "")
                            << language.LanguageFileName << ", font '" << font << "', list " << t << ", column "
                            << c + 1 << ": " << value.toStdString() << " in " << view.columnWidth(c) << " pixels";
                    }
                    ++columns;
                }
                // One picture is enough: the German channel grid in the first font of the list.
                if (language.LanguageId == 4 && t == ListChannels && *font == '\0') {
                    view.resize(1400, 260);
                    SaveScreenshot(view, "texts_fit_german_channels");
                }
            }
        }
    }
    EXPECT_GT(columns, 1000);
}

TEST_F(TextsFit, NoDialogTitleIsCutInAnyLanguage) {
    // The captions of the windows: port, password, model, about, extended fields, progress.
    const long captions[] = {1401, 2300, 3100, 5052, 29300, 99100, 99101};
    for (const LanguageInfo& language : kLanguages) {
        ASSERT_TRUE(ui_.texts.SetLanguage({language.LanguageId, std::string(language.LanguageFileName)}));
        for (const long id : captions) {
            const QString title = Q(ui_.texts.GetLangText(id, "OTHER"));
            SCOPED_TRACE(::testing::Message() << language.LanguageFileName << " " << id << " " << title.toStdString());
            QDialog dialog;
            dialog.setWindowTitle(title);
            // Fixed at 120 pixels, narrower than a long title needs. Nothing in the test widens
            // it, so the growth has to come with show().
            dialog.setFixedSize(120, 60);
            dialog.show();
            EXPECT_GE(dialog.width(), TitleFitWidth(title));
            // The second dialog can be resized, so its minimum width must grow as well; otherwise
            // the user could shrink it until the title is cut.
            QDialog growing;
            growing.setWindowTitle(title);
            growing.resize(100, 60);
            growing.show();
            EXPECT_GE(growing.width(), TitleFitWidth(title));
            EXPECT_GE(growing.minimumWidth(), TitleFitWidth(title));
        }
        // The windows themselves, as the user meets them.
        FrmPassWord password(u"", ui_.services);
        password.show();
        EXPECT_GE(password.width(), TitleFitWidth(password.windowTitle())) << language.LanguageFileName;
        // Equal limits mean the window was widened as a whole and not made resizable on the way.
        EXPECT_EQ(password.minimumWidth(), password.maximumWidth()) << "still of a fixed size";
        if (language.LanguageId == 4) SaveScreenshot(password, "texts_fit_german_password");
    }
}

// The running program switched from German to Russian by its language window, as a user does it:
// every grid measures its headers and value texts again, in the new language and the grid's font,
// and the windows opened afterwards show their whole titles however their layouts size them.
class LiveSwitch : public ProgramTest {
protected:
    void SwitchTo(int languageEntry) {
        // The first function opens the window, the second works on it while it is open. The name
        // that comes back tells which window it was.
        const std::string shown = WithModal([this] { Window().OpenWindow(window::kLanguage); },
                                            [&](QWidget& modal) {
                                                // The cast to a reference throws if some other
                                                // window has opened, so the clicks cannot land in
                                                // the wrong one.
                                                auto& dialog = dynamic_cast<LanguageWindow&>(modal);
                                                dialog.languageBox().setCurrentIndex(languageEntry);
                                                QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
                                            });
        ASSERT_EQ(shown, window::kLanguage);
        // Lets pending events run, so that widths read by the caller are those after the switch.
        QApplication::processEvents();
    }
    // Hidden columns are included, so two results line up entry by entry.
    std::vector<int> Widths(MainWindow& w) {
        std::vector<int> widths;
        for (int t = 0; t < kListTypes; ++t) {
            // The filler takes what the window leaves.
            for (int c = 0; c + 1 < w.grid(t).model()->columnCount(); ++c) widths.push_back(w.grid(t).columnWidth(c));
        }
        return widths;
    }
};

TEST_F(LiveSwitch, GermanToRussianFitsEveryGridHeaderAndValueAsAFreshStartDoes) {
    Start("de_DE.UTF-8");
    ASSERT_EQ(program_->texts().LanguageId(), 4);
    MainWindow& w = Window();
    ShowAndSettle(w);
    SaveScreenshot(w, "live_switch_german");
    // The argument is the position in the language box, not the language's id: entry 4 is the
    // language with id 5.
    SwitchTo(4);
    ASSERT_EQ(program_->texts().LanguageId(), 5);
    SaveScreenshot(w, "live_switch_russian");
    int columns = 0;
    for (int t = 0; t < kListTypes; ++t) {
        const QTableView& view = w.grid(t);
        const QAbstractItemModel& model = *view.model();
        for (int c = 0; c + 1 < model.columnCount(); ++c) {
            if (view.isColumnHidden(c)) continue;
            const QString header = model.headerData(c, Qt::Horizontal).toString();
            // Makes sure the header is already in the new language; a leftover German header might
            // fit its old width and prove nothing.
            ASSERT_EQ(header, GridTitle(Q(GetColHeaderText(program_->texts(), t, c + 1, false)))) << "list " << t;
            EXPECT_EQ(CutHeader(*view.horizontalHeader(), view.columnWidth(c), header), "")
                << "list " << t << ", column " << c + 1 << ": " << header.toStdString() << " in "
                << view.columnWidth(c) << " pixels";
            for (const QString& value : model.headerData(c, Qt::Horizontal, kColumnValueTextsRole).toStringList()) {
                EXPECT_EQ(CutCell(view, view.columnWidth(c), value), "")
                    << "list " << t << ", column " << c + 1 << ": " << value.toStdString();
            }
            ++columns;
        }
    }
    // The bound is far lower than in the test over all languages, as only one language and one
    // font are measured here.
    EXPECT_GT(columns, 80);
    // Taken before the second Start, after which the window is fetched again through Window()
    // instead of w.
    const std::vector<int> switched = Widths(w);
    Start("ru_RU.UTF-8");
    ASSERT_EQ(program_->texts().LanguageId(), 5);
    ShowAndSettle(Window());
    // Equal widths show that nothing of the German layout stayed behind, such as a column still as
    // wide as a longer German title.
    EXPECT_EQ(switched, Widths(Window())) << "the widths of a fresh Russian start";
}

TEST_F(LiveSwitch, ThePowerColumnShowsEveryPowerWholeInEnglish) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    const QTableView& channels = w.grid(ListChannels);
    // Model column 3 is designed at 800 twips, only 53 pixels, so a longer value could easily be
    // cut.
    const QStringList powers = channels.model()->headerData(3, Qt::Horizontal, kColumnValueTextsRole).toStringList();
    // Must hold before the loop: with an empty list the loop would pass without measuring
    // anything.
    ASSERT_EQ(powers, QStringList({"Low", "Medium", "High", "Turbo"}));
    for (const QString& power : powers) EXPECT_EQ(CutCell(channels, channels.columnWidth(3), power), "") << power.toStdString();
}

TEST_F(LiveSwitch, WindowsOpenedAfterTheSwitchShowTheirWholeTitles) {
    Start("de_DE.UTF-8");
    MainWindow& w = Window();
    ShowAndSettle(w);
    SwitchTo(4);
    // Windows of every kind of layout: fixed sizes, layouts of a fixed size, free sizes.
    const char* names[] = {window::kAnnex, window::kUpdate, window::kNormal, window::kAbout, window::kLanguage,
                           window::kModel, window::kFont, window::kExtended, window::kToolMode, window::kTxAlias,
                           window::kAlert, window::kDtmf, window::kTwoTone, window::kFiveTone, window::kOpt,
                           window::kOneKey, window::kFriend, window::kZoneHide, window::kChannelAlias};
    int opened = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string title;
        int width = 0;
        const std::string shown = WithModal([&] { w.OpenWindow(name); },
                                            [&](QWidget& modal) {
                                                // Laid out again, as a change of a text would do.
                                                if (modal.layout() != nullptr) modal.layout()->invalidate();
                                                // Invalidating only marks the layout as outdated;
                                                // the new size is worked out when the events are
                                                // processed.
                                                QApplication::processEvents();
                                                // Title and width are copied out here, because the
                                                // window is no longer at hand once WithModal has
                                                // returned.
                                                title = modal.windowTitle().toStdString();
                                                width = modal.width();
                                                if (std::string_view(name) == window::kAnnex) SaveScreenshot(modal, "live_switch_annex");
                                            });
        // An empty name means that no window came up for this entry, so there is nothing to
        // measure.
        if (shown.empty()) continue;
        ++opened;
        EXPECT_GE(width, TitleFitWidth(QString::fromStdString(title))) << title;
    }
    // Keeps the skipping within limits: at least 12 of the 19 windows must really have opened.
    EXPECT_GE(opened, 12);
}

}  // namespace
}  // namespace k230r
