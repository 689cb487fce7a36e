// The boot picture tool's window, registered with the main window under the name the Tools
// menu's three picture entries open.
#pragma once

#include <functional>

#include "core/platform/file_dialogs.h"
#include "link/link_session.h"
#include "link/programming_session.h"
#include "shell/lazy_part.h"
#include "shell/menu_table.h"
#include "tools/picture/pic_dialog.h"
#include "ui/core/ui_services.h"

namespace k230r {

class MainWindow;

struct PictureWindowParts {
    UiServices& ui;
    // Made when the window first opens.
    LazyRef<PictureTool> tool;
    LazyRef<ProgrammingSession> session;
    LinkSession& link;
    FileDialogs& files;
    PictureDecoder& decoder;
    // The slot the entry chose.
    const ShellFlags& flags;
};

void RegisterPictureWindows(MainWindow& window, PictureWindowParts parts);

}  // namespace k230r
