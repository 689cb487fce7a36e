// k230r-cps: the K230R programming program. No command-line options.
#include <QApplication>

#include "core/platform/app_paths.h"
#include "link/qt_serial_port.h"
#include "ui/core/qt_notifier.h"
#include "ui/shell/program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The length is passed along, so the name needs no terminating NUL.
    QApplication::setApplicationName(QString::fromLatin1(k230r::kProgramName.data(), k230r::kProgramName.size()));
    QApplication::setDesktopFileName(QStringLiteral("k230r-cps"));

    const k230r::Environment env = k230r::SystemEnvironment();
    k230r::QtNotifier notifier(QString::fromLatin1(k230r::kProgramTitle));
    // Declared before the program that is given them, so they are destroyed after it.
    k230r::QtPortEnumerator ports;
    k230r::QtSerialPort port;
    k230r::Program program(
        {k230r::AppPaths::Detect(env, k230r::CurrentExecutablePath()), env, ports, port, notifier});
    // Possible only now, since the notifier had to exist before the program that owns the window.
    notifier.SetMainWindow(&program.window());
    k230r::CloseOnSignals(program.window());
    // A failed start exits with code 1 and never enters the event loop.
    if (!program.Start()) return 1;
    return app.exec();
}
