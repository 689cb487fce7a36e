/*
 * Binds window names to handlers that the main window can run later. A handler builds its model
 * and dialog afresh on the stack, runs the dialog modally and drops both when it closes, so edits
 * last only through what the models write to the shared configuration. Editors that need nothing
 * special go through one template; the channel, contact, friends and one-key windows have handlers
 * of their own, and the bulk tools work on the data without a separate model.
 */
#include "ui/editors/editor_windows.h"

#include <memory>

#include "editors/address_book_editor.h"
#include "editors/channel_editor.h"
#include "editors/contact_editor.h"
#include "editors/fm_channel_editor.h"
#include "editors/friends_model.h"
#include "editors/gps_zone_editor.h"
#include "editors/key_editors.h"
#include "editors/message_editor.h"
#include "editors/one_key_settings.h"
#include "editors/radio_id_editor.h"
#include "editors/repeater_offset_editor.h"
#include "editors/roam_channel_editor.h"
#include "editors/roam_zone_editor.h"
#include "editors/rx_group_editor.h"
#include "editors/scan_list_editor.h"
#include "editors/zone_editor.h"
#include "shell/menu_table.h"
#include "ui/editors/bulk_tool_dialog.h"
#include "ui/editors/channel_editor_dialog.h"
#include "ui/editors/contact_picker_dialog.h"
#include "ui/editors/friends_dialog.h"
#include "ui/editors/item_editor_dialog.h"
#include "ui/editors/one_key_dialog.h"
#include "ui/shell/main_window.h"

namespace k230r {

namespace {

template <class Editor>
void RegisterEditor(MainWindow& w, const char* name, EditorWindowParts p) {
    // The handler outlives this call, so it keeps its own copy of p. The copy still refers to the
    // same services and configuration, which must live as long as the registration, as must the
    // characters behind name, since only the pointer is kept.
    w.RegisterWindow(name, [&w, name, p] {
        Editor model(EditorServices{p.cfg, p.ui.texts, p.ui.notifier, p.ansi, p.grids, p.radio});
        ItemEditorDialog dialog(model, name, p.ui, &w);
        dialog.exec();
    });
}

}  // namespace

void RegisterEditorWindows(MainWindow& w, EditorWindowParts p) {
    // The contact button's choice and the quiet help tips last for the program's run.
    auto session = std::make_shared<ChannelEditorSession>();
    // The handler shares ownership of the session, which keeps it alive after this function
    // returns and gives each opening the same one.
    w.RegisterWindow(window::kChannel, [&w, p, session] {
        // DefaultChannelMode is read as the window opens, not at registration, so its current
        // value counts.
        ChannelEditorModel model(ChannelEditorServices{{p.cfg, p.ui.texts, p.ui.notifier, p.ansi, p.grids, p.radio},
                                                       *session,
                                                       p.extended,
                                                       p.channelTemplate,
                                                       p.flags.DefaultChannelMode});
        // The dialog takes the picker by reference, so the picker has to exist first, with the
        // main window as its parent for the moment. SetParent() then moves it over the editor, so
        // that the contact list opens on top of the dialog that asked for it.
        DialogContactPicker picker(p.cfg.work, p.ui, &w);
        ChannelEditorDialog dialog(model, picker, p.ui, &w);
        picker.SetParent(&dialog);
        dialog.exec();
    });
    // One dialog for both contact lists: the one the main window shows.
    w.RegisterWindow(window::kContact, [&w, p] {
        // The list is chosen at each opening; a CurListType other than ListDigitalContacts falls
        // back to the talk groups.
        const int listType = p.cfg.CurListType == ListDigitalContacts ? ListDigitalContacts : ListTalkGroups;
        ContactEditorModel model(EditorServices{p.cfg, p.ui.texts, p.ui.notifier, p.ansi, p.grids, p.radio}, listType,
                                 p.extended);
        ItemEditorDialog dialog(model, window::kContact, p.ui, &w);
        dialog.exec();
    });
    w.RegisterWindow(window::kFriend, [&w, p] {
        FriendsModel model(p.cfg.work, p.ui.texts);
        // Only OK ends in Accepted, after the model's ok() has run, so the redraw below sees the
        // result and Cancel causes none.
        FriendsDialog dialog(model, p.ui, &w);
        // The contact database shows who is a friend in its call alert column.
        if (dialog.exec() == QDialog::Accepted) p.grids.ReShow_GridData(ListDigitalContacts);
    });
    w.RegisterWindow(window::kOneKey, [&w, p] {
        OneKeyModel model(p.cfg.work, p.ui.texts, p.ansi);
        DialogContactPicker picker(p.cfg.work, p.ui, &w);
        OneKeyDialog dialog(model, picker, p.ui, &w);
        picker.SetParent(&dialog);
        dialog.exec();
    });
    RegisterEditor<RadioIdEditorModel>(w, window::kRadioId, p);
    RegisterEditor<AddressBookEditorModel>(w, window::kAddressBook, p);
    RegisterEditor<MessageEditorModel>(w, window::kPrefabSms, p);
    RegisterEditor<FmChannelEditorModel>(w, window::kFmChannel, p);
    RegisterEditor<RepeaterOffsetEditorModel>(w, window::kAutoRepFreq, p);
    RegisterEditor<AesKeyModel>(w, window::kAesKey, p);
    RegisterEditor<Arc4KeyModel>(w, window::kArc4Key, p);
    RegisterEditor<EncryptionCodeModel>(w, window::kEncryptionCode, p);
    RegisterEditor<GpsZoneModel>(w, window::kGpsZone, p);
    RegisterEditor<RoamChannelEditorModel>(w, window::kRoamChannel, p);
    RegisterEditor<RoamZoneEditorModel>(w, window::kRoamZone, p);
    RegisterEditor<RxGroupEditorModel>(w, window::kRxGroup, p);
    RegisterEditor<ScanListEditorModel>(w, window::kScanList, p);
    RegisterEditor<ZoneEditorModel>(w, window::kZone, p);
    // Makes a handler for one tool. The inner lambda copies p and tool, because the handler runs
    // long after bulkTool itself is gone.
    const auto bulkTool = [&w, p](BulkToolDialog::Tool tool) {
        return [&w, p, tool] {
            BulkToolDialog dialog(tool, p.cfg.work, &w);
            dialog.exec();
        };
    };
    w.RegisterWindow(window::kZoneHide, bulkTool(BulkToolDialog::Tool::ZoneHide));
    w.RegisterWindow(window::kChannelAlias, bulkTool(BulkToolDialog::Tool::ChannelAlias));
}

}  // namespace k230r
