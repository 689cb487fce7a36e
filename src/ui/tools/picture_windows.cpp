/*
 * Registers a callback that builds the picture rules and their dialog afresh for each opening and
 * runs it modally, with the chosen slot set beforehand.
 */
#include "ui/tools/picture_windows.h"

#include "ui/shell/main_window.h"
#include "ui/tools/picture_dialog.h"

namespace k230r {

void RegisterPictureWindows(MainWindow& w, PictureWindowParts p) {
    w.RegisterWindow(window::kPicture, [&w, p] {
        PictureTool& tool = *p.tool;
        tool.pic.PicSlot = p.flags.PictureSlot;
        // Declared before the dialog, which holds a reference to it and is therefore destroyed
        // first.
        PicDialog rules(PicDialogServices{tool, *p.session, p.link, p.ui.notifier, p.ui.texts, p.files, p.decoder});
        FrmPic dialog(rules, tool.frames, p.ui, &w);
        dialog.exec();
    });
}

}  // namespace k230r
