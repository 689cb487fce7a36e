// The windows of the menus and the tree that this program has, registered with the main window by
// the names the menu table uses: the model, font, same-name mode, extended columns, About,
// language, basic information and the production-frequency export. Windows of other parts
// register themselves; an entry of a window nobody registered stays disabled.
#pragma once

#include <functional>
#include <string>

#include "core/model/configuration.h"
#include "core/platform/file_dialogs.h"
#include "core/platform/trace_log.h"
#include "files/data_file.h"
#include "image/radio_image.h"
#include "link/link_session.h"
#include "lists/extended_flags.h"
#include "shell/lazy_part.h"
#include "shell/menu_table.h"
#include "ui/core/qt_translations.h"
#include "ui/core/ui_services.h"

namespace k230r {

class MainWindow;

struct ShellWindowParts {
    UiServices& ui;
    LanguageTexts& texts;  // the language dialog changes it
    LinkSession& link;
    TraceLog& log;
    Configuration& cfg;
    ExtendedFlagsStore& extended;
    ShellFlags& flags;
    DataFile& files;
    const CodePageConverter& ansi;  // the system's code page, for the export's cells
    // The version the last radio named ("V100" before any).
    std::function<std::string()> radioVersion;
    // The image (made at the export's first use) and its context, for the production-frequency
    // export; without them the export's window is not there.
    LazyRef<RadioImage> image;
    const ImageContext* imageContext = nullptr;
    // Where the export asks for its file.
    FileDialogs* dialogs = nullptr;
    // Qt's own texts, which follow a language change; none: they stay as they are.
    QtTranslations* qtTexts = nullptr;
};

void RegisterShellWindows(MainWindow& window, ShellWindowParts parts);

}  // namespace k230r
