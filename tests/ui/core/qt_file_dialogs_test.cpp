#include "ui/core/qt_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

TEST(QtFileDialogs, ShowsTheFiltersAndGivesTheChosenNameWithItsExtension) {
    EXPECT_EQ(QtNameFilters("Older files (*.dcf)|*.dcf"), QStringList{"Older files (*.dcf)"});
    EXPECT_EQ(QtNameFilters("Data|*.rdt;*.RDT"), QStringList{"Data (*.rdt *.RDT)"});

    TempFolder folder;
    QtFileDialogs dialogs(nullptr);
    for (const bool accept : {true, false}) {
        QStringList filters;
        QString suffix;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "no file dialog";
                return;
            }
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            if (!accept) {
                dialog->reject();
                return;
            }
            dialog->selectFile(QString::fromStdString((folder.path() / "chosen").string()));
            static_cast<QDialog*>(dialog)->accept();
        });

        const auto path = dialogs.ShowSave("Older files (*.dcf)|*.dcf", {});

        EXPECT_EQ(filters, QStringList{"Older files (*.dcf)"});
        EXPECT_EQ(suffix, "dcf");
        if (accept) {
            ASSERT_TRUE(path);
            EXPECT_EQ(*path, folder.path() / "chosen.dcf");
        } else {
            EXPECT_FALSE(path) << "Cancel gives no name";
        }
    }
}

}  // namespace
}  // namespace k230r
