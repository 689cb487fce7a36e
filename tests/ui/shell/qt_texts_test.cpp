// Qt's own texts (standard buttons, the file dialogs) speak the program's language: from the
// start, and again after Set > Language.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "shell/menu_table.h"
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

}  // namespace
}  // namespace k230r
