// Texts that fit in every language: the grids' column widths and the dialogs' widths are the
// original's values for its font, so they grow where a header or a title in this language and font
// would be cut.
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <gtest/gtest.h>

#include "lists/extended_flags.h"
#include "support/configuration_suite.h"
#include "support/list_tables.h"
#include "ui/core/prepare_dialog.h"
#include "ui/link/link_dialogs.h"
#include "ui/lists/list_grid_model.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// A header is cut when a word of it is wider than the column, or it needs a third line, or the
// header is lower than the lines it needs.
std::string CutHeader(const QHeaderView& header, int width, const QString& text) {
    const QFontMetrics metrics(header.font());
    const int room = width - 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) - 2;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word) > room) return "the word \"" + word.toStdString() + "\" is cut";
    }
    const int height = metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text).height();
    if (height > 2 * metrics.lineSpacing()) return "more than two lines";
    if (height > header.height()) return "the header is too low";
    return {};
}

class TextsFit : public ConfigurationSuite {
protected:
    void SetUp() override { ClearListTables(cfg_->work); }
    void TearDown() override { ui_.texts.SetLanguage({}); }

    UiHarness ui_;
    RowRenderer renderer_{*cfg_, ui_.texts};
};

TEST_F(TextsFit, NoGridHeaderIsCutInAnyLanguageOrFont) {
    ExtendedFlagBytes allExtended{};
    allExtended.fill(1);
    int columns = 0;
    for (const LanguageInfo& language : kLanguages) {
        ASSERT_TRUE(ui_.texts.SetLanguage({language.LanguageId, std::string(language.LanguageFileName)}));
        for (const char* font : {"", "DejaVu Serif", "WenQuanYi Micro Hei"}) {
            for (int t = 0; t < kListTypes; ++t) {
                ListGridModel model(t, renderer_, *cfg_, ui_.texts);
                QTableView view;
                ApplyUiFont(view, font);
                view.setModel(&model);
                ApplyGridLayout(view, t, allExtended);
                for (int c = 0; c + 1 < model.columnCount(); ++c) {
                    if (view.isColumnHidden(c)) continue;
                    const QString header = model.headerData(c, Qt::Horizontal).toString();
                    EXPECT_EQ(CutHeader(*view.horizontalHeader(), view.columnWidth(c), header), "")
                        << language.LanguageFileName << ", font '" << font << "', list " << t << ", column " << c + 1
                        << ": " << header.toStdString() << " in " << view.columnWidth(c) << " pixels";
                    ++columns;
                }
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
            dialog.setFixedSize(120, 60);
            dialog.show();
            EXPECT_GE(dialog.width(), TitleFitWidth(title));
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
        EXPECT_EQ(password.minimumWidth(), password.maximumWidth()) << "still of a fixed size";
        if (language.LanguageId == 4) SaveScreenshot(password, "texts_fit_german_password");
    }
}

}  // namespace
}  // namespace k230r
