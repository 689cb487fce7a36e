/*
 * Registers a callback that builds the record window from the registered parts on each opening and
 * runs it modally until closed.
 */
#include "ui/tools/record_windows.h"

#include "shell/menu_table.h"
#include "ui/shell/main_window.h"
#include "ui/tools/frm_record.h"

namespace k230r {

void RegisterRecordWindow(MainWindow& w, RecordWindowRegistration p) {
    w.RegisterWindow(window::kRecord, [&w, p] {
        FrmRecord dialog(RecordWindowParts{p.link, p.dialogs, p.ports, p.state.EditionFlag, nullptr, {}, {}}, p.ui, &w);
        dialog.exec();
    });
}

}  // namespace k230r
