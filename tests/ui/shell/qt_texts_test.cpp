// Qt's own texts (standard buttons, the file dialogs) and formats speak the program's language:
// from the start, and again after Set > Language.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTreeView>
#include <gtest/gtest.h>

#include "shell/menu_table.h"
#include "core/platform/atomic_file.h"
#include "support/hang_guard.h"
#include "ui/core/qt_file_dialogs.h"
#include "ui/core/qt_translations.h"
#include "ui/shell/program_fixture.h"

namespace k230r {
namespace {

// The captions of a Yes/No/Cancel box's buttons, as the close question shows them.
QStringList YesNoCancelCaptions() {
    QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
            box.button(QMessageBox::Cancel)->text()};
}

TEST(QtTranslations, GiveTheStandardButtonsInTheLanguageAndEnglishAgain) {
    struct Case {
        int languageId;
        QStringList captions;
    };
    const std::vector<Case> cases{
        {4, {"&Ja", "&Nein", "Abbrechen"}},
        {5, {"&Да", "&Нет", "Отмена"}},
        {1, {"&Yes", "&No", "Cancel"}},
    };
    QtTranslations qt;
    for (const Case& c : cases) {
        EXPECT_TRUE(qt.Load(c.languageId)) << c.languageId;
        EXPECT_EQ(YesNoCancelCaptions(), c.captions) << c.languageId;
    }
    QtTranslations missing(QStringLiteral("/nonexistent"));
    EXPECT_FALSE(missing.Load(4)) << "no file there";
    EXPECT_EQ(YesNoCancelCaptions(), (QStringList{"&Yes", "&No", "Cancel"}));
}

TEST(QtTranslations, FormatsFollowTheLanguageAndKeepTheSystemsOwnVariant) {
    struct Case {
        int languageId;
        const char* system;
        const char* chosen;
    };
    const Case cases[] = {
        {4, "C", "de_DE"},     {4, "de_AT", "de_AT"}, {4, "ru_RU", "de_DE"}, {5, "de_DE", "ru_RU"},
        {2, "zh_TW", "zh_CN"}, {3, "zh_TW", "zh_TW"}, {3, "zh_CN", "zh_TW"}, {1, "C", "en_US"},
        {1, "en_GB", "en_GB"}, {1, "de_DE", "en_US"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QtFormatLocale(c.languageId, QLocale(c.system)).name(), c.chosen) << c.languageId << " on " << c.system;
    }
}

// The dates of the file dialogs: a letter Qt does not write as a field would stand in every date as
// it is (zh_TW's day period "B"). In every locale Qt knows, the pattern keeps only fields; in the
// program's languages on each system variant, dates at midnight, in the morning and in the
// afternoon hold no Latin letter in Chinese and none but the day period's words in any, and the
// locales that were right keep their pattern.
TEST(QtTranslations, ShortDatesHoldNoLetterQtCannotWrite) {
    const QString fields = QStringLiteral("dMyhHmsztAaPp");
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    int locales = 0;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const QString pattern = ShortDateTimeFormat(locale);
        bool quoted = false;
        for (const QChar c : pattern) {
            if (c == QLatin1Char('\'')) quoted = !quoted;
            if (!quoted && c.unicode() < 0x80 && c.isLetter()) {
                EXPECT_TRUE(fields.contains(c)) << locale.name().toStdString() << ": " << pattern.toStdString();
            }
        }
        ++locales;
    }
    EXPECT_GT(locales, 300);

    const QDate day(2026, 12, 15);
    const QTime times[] = {QTime(0, 0), QTime(9, 5), QTime(12, 0), QTime(15, 30)};
    for (const char* system : {"C", "en_GB", "en_AU", "zh_CN", "zh_SG", "zh_TW", "zh_HK", "zh_MO", "de_AT", "de_CH", "ru_UA"}) {
        for (int language = 1; language <= 5; ++language) {
            const QLocale locale = QtFormatLocale(language, QLocale(QString::fromLatin1(system)));
            const QString pattern = ShortDateTimeFormat(locale);
            for (const QTime& time : times) {
                const QString date = locale.toString(QDateTime(day, time), pattern);
                const std::string where = locale.name().toStdString() + " on " + system + ": " + date.toStdString();
                if (language == 2 || language == 3) EXPECT_FALSE(date.contains(latin)) << where;
                QString rest = date;
                rest.remove(locale.amText(), Qt::CaseInsensitive).remove(locale.pmText(), Qt::CaseInsensitive);
                EXPECT_FALSE(rest.contains(latin)) << where;
                EXPECT_TRUE(date.contains(QString::number(time.hour() % 12 == 0 ? 12 : time.hour() % 12) + time.toString(":mm")) ||
                            date.contains(QString::number(time.hour()) + time.toString(":mm")))
                    << where;
            }
        }
    }
    for (const char* right : {"en_US", "de_DE", "de_AT", "ru_RU", "zh_CN", "zh_HK"}) {
        const QLocale locale{QString::fromLatin1(right)};
        EXPECT_EQ(ShortDateTimeFormat(locale), locale.dateTimeFormat(QLocale::ShortFormat)) << right;
    }
    EXPECT_EQ(QLocale(QStringLiteral("zh_TW")).toString(QDateTime(day, QTime(15, 30)), ShortDateTimeFormat(QLocale(QStringLiteral("zh_TW")))),
              QString::fromUtf8("2026/12/15 下午3:30"));
}

class QtTexts : public ProgramTest {};

TEST_F(QtTexts, FollowTheLanguageFromTheStartAndAfterALanguageChange) {
    Start("de_DE.UTF-8");
    EXPECT_EQ(YesNoCancelCaptions(), (QStringList{"&Ja", "&Nein", "Abbrechen"}));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), "Abbrechen");

    const std::string shown = WithModal([&] { Window().action("MnuSetLanguage")->trigger(); },
                                        [](QWidget& language) {
                                            language.findChild<QComboBox*>("Combo1")->setCurrentIndex(4);
                                            language.findChild<QPushButton*>("CommandOK")->click();
                                        });
    ASSERT_EQ(shown, window::kLanguage);
    EXPECT_EQ(YesNoCancelCaptions(), (QStringList{"&Да", "&Нет", "Отмена"}));

    program_.reset();
    EXPECT_EQ(YesNoCancelCaptions(), (QStringList{"&Yes", "&No", "Cancel"})) << "the program took its texts along";
}

// A root shell has no language at all: the file dialog of a German program still writes sizes,
// dates and the names of the file types in German.
TEST_F(QtTexts, FileDialogsWriteSizesDatesAndTypesInTheProgramsLanguageWhateverTheSystemSays) {
    Start("C");
    ASSERT_EQ(WithModal([&] { Window().action("MnuSetLanguage")->trigger(); },
                        [](QWidget& language) {
                            language.findChild<QComboBox*>("Combo1")->setCurrentIndex(3);
                            language.findChild<QPushButton*>("CommandOK")->click();
                        }),
              window::kLanguage);
    ASSERT_EQ(program_->texts().LanguageId(), 4);
    EXPECT_EQ(QLocale().language(), QLocale::German);

    const std::filesystem::path shown = folder_.path() / "shown";
    std::filesystem::create_directories(shown);
    ASSERT_TRUE(WriteFileAtomically(shown / "a.rdt", "data"));  // 4 bytes
    QtFileDialogs dialogs(&Window());
    dialogs.startFolder = [&] { return shown; };
    QString size, type, date;
    // A filter without a caption names no type: the system's stands, and it is German too.
    WithModal([&] { dialogs.ShowOpen("(*.rdt)|*.rdt"); },
              [&](QWidget& dialog) {
                  auto* view = dialog.findChild<QTreeView*>("treeView");
                  ASSERT_NE(view, nullptr);
                  QAbstractItemModel& files = *view->model();
                  ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(view->rootIndex()) == 1; }, kHangGuardMs));
                  size = files.index(0, 1, view->rootIndex()).data().toString();
                  type = files.index(0, 2, view->rootIndex()).data().toString();
                  date = files.index(0, 3, view->rootIndex()).data().toString();
              });
    const QDateTime modified = QFileInfo(QString::fromStdString((shown / "a.rdt").string())).lastModified();
    EXPECT_EQ(date.toStdString(), QLocale(QLocale::German, QLocale::Germany).toString(modified, QLocale::ShortFormat).toStdString());
    EXPECT_EQ(size.toStdString(), QLocale(QLocale::German, QLocale::Germany).formattedDataSize(4).toStdString());
    EXPECT_NE(size.toStdString(), "4 bytes");
    EXPECT_EQ(type.toStdString(), QMimeDatabase().mimeTypeForName("application/octet-stream").comment().toStdString());
    EXPECT_NE(type.toStdString(), "unknown");
}

}  // namespace
}  // namespace k230r
