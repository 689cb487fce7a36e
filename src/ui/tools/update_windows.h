// The firmware update window joins the program: Tools > Firmware update asks to save changed
// data, starts a new configuration and opens the window on the package in work.
#pragma once

#include "files/data_file.h"
#include "shell/main_commands.h"
#include "ui/tools/frm_update.h"

namespace k230r {

class MainWindow;

struct UpdateWindowRegistration {
    UiServices& ui;
    FirmwareUpdateTool& tool;
    LinkSession& link;
    FileDialogs& dialogs;
    PortEnumerator& ports;
    MainCommands& commands;
    DataFile& files;
};

void RegisterUpdateWindow(MainWindow& window, UpdateWindowRegistration parts);

}  // namespace k230r
