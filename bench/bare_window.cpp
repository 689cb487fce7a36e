// The floor of the program's start: a bare Qt Widgets program of the main window's shape (a main
// window with seven menus, a toolbar, a tree of 35 items beside a grid of 40 rows by 12 columns, a
// status bar) and nothing else. It writes "first paint" to stderr when its window is first painted,
// as the program logs its own, so that startup_bench can time both the same way, in the same run.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdio>

namespace {

class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QWidget& window) : window_(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            done_ = true;
            std::fputs("first paint\n", stderr);
            std::fflush(stderr);
        }
        return false;
    }

private:
    QWidget& window_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("K230R[:UHF{400 - 480 MHz}][File:new.rdt]"));

    const char* menus[] = {"&File", "&Edit", "&View", "&Program", "&Tools", "&Settings", "&Help"};
    for (const char* title : menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 1; i <= 6; ++i) menu->addAction(QStringLiteral("%1 %2").arg(QString::fromLatin1(title + 1)).arg(i));
    }
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    for (int i = 1; i <= 10; ++i) tools->addAction(QStringLiteral("Tool %1").arg(i));

    auto* split = new QSplitter(&window);
    auto* tree = new QTreeWidget(split);
    tree->setHeaderHidden(true);
    int items = 0;
    for (int group = 1; items < 35; ++group) {
        auto* parent = new QTreeWidgetItem(tree, {QStringLiteral("Group %1").arg(group)});
        ++items;
        for (int child = 1; child <= 6 && items < 35; ++child, ++items) {
            new QTreeWidgetItem(parent, {QStringLiteral("List %1.%2").arg(group).arg(child)});
        }
    }
    tree->expandAll();
    auto* grid = new QTableWidget(40, 12, split);
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 12; ++column) {
            grid->setItem(row, column, new QTableWidgetItem(QStringLiteral("%1.%2").arg(row + 1).arg(column + 1)));
        }
    }
    window.setCentralWidget(split);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    // The whole screen, as the program's window takes it on a first start.
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());

    FirstPaint watch(window);
    window.show();
    return app.exec();
}
