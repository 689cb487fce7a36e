#include "ui/tools/update_windows.h"

#include "shell/menu_table.h"
#include "ui/shell/main_window.h"

namespace k230r {

void RegisterUpdateWindow(MainWindow& w, UpdateWindowRegistration p) {
    w.RegisterWindow(window::kUpdate, [&w, p] {
        // The window starts a new configuration: what was being edited is saved first if the user
        // wants, and Cancel leaves everything as it was.
        if (!p.commands.AskSaveChanged()) return;
        p.files.NewCurData();
        FrmUpdate dialog(UpdateWindowParts{p.tool, p.link, p.dialogs, p.ports}, p.ui, &w);
        dialog.exec();
    });
}

}  // namespace k230r
