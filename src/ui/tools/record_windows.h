// The voice record manager joins the program: registered under its name, though the Tools entry
// that would open it stays hidden and disabled.
#pragma once

#include "core/platform/file_dialogs.h"
#include "link/link_session.h"
#include "link/port_discovery.h"
#include "shell/startup.h"
#include "ui/core/ui_services.h"

namespace k230r {

class MainWindow;

struct RecordWindowRegistration {
    UiServices& ui;
    LinkSession& link;
    FileDialogs& dialogs;
    PortEnumerator& ports;
    const ShellState& state;
};

void RegisterRecordWindow(MainWindow& window, RecordWindowRegistration parts);

}  // namespace k230r
