#include "ui/ui_harness.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace k230r {

namespace {

AppPaths HarnessPaths(const TempFolder& folder) {
    AppPaths paths;
    paths.shareDir = K230R_SOURCE_DIR;
    paths.configDir = folder.path() / "config";
    paths.stateDir = folder.path() / "state";
    return paths;
}

class QtApplicationEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "ui_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationDisplayName("K230R");
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

UiHarness::UiHarness()
    : paths(HarnessPaths(folder)),
      texts(paths),
      helpTips(&pane),
      services{paths, texts, helpTips, notifier, pump, {}} {
    helpTips.InitHelpTip(paths, texts.LanguageFileName());
}

void ShowAndSettle(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) ADD_FAILURE() << "window not exposed";
    QApplication::processEvents();
}

void PressEscape(QWidget& window) {
    QWidget* focus = window.focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_Escape);
}

void SaveScreenshot(QWidget& window, std::string_view name) {
    const QString folder = qEnvironmentVariable("K230R_SCREENSHOTS");
    if (folder.isEmpty()) return;
    ShowAndSettle(window);
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(Q(name) + ".png");
    if (!window.grab().save(file)) ADD_FAILURE() << "could not save " << file.toStdString();
}

}  // namespace k230r
