/*
 * Registers a test environment that creates the QApplication before the first test and destroys it
 * after the last, so the windows of each test share it. Each UiHarness then builds its own paths,
 * texts and tips on a fresh temporary folder. The free functions drive or capture a window and
 * report trouble as non-fatal test failures.
 */
#include "ui/ui_harness.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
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
        // Offscreen, on the screen of a common laptop (the platform's own is 800 x 800).
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        // An exact "offscreen" gets the laptop screen too; a value with options, such as
        // "offscreen:configfile=x", is kept as given.
        if (platform.isEmpty() || platform == "offscreen") {
            qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + K230R_SOURCE_DIR "/tests/ui/laptop_screen.json");
        }
        // QApplication holds argc by reference and keeps using argv, so both must outlive this
        // function.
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

// GoogleTest takes ownership of the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

// Members initialize in the order the class declares them: folder must precede paths, and paths
// must precede texts.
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
    // Null when no child of the window has the focus.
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
    // On a display (Xvfb), the screen as a user sees it too: the window where it stands.
    if (QGuiApplication::platformName() != QLatin1String("offscreen") && window.screen() != nullptr) {
        const QString screen = QDir(folder).filePath(Q(name) + "_screen.png");
        // Window id 0 grabs the whole screen.
        if (!window.screen()->grabWindow(0).save(screen)) ADD_FAILURE() << "could not save " << screen.toStdString();
    }
}

}  // namespace k230r
