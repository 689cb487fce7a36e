// The Qt side of the radio and file commands: the session's windows (progress, password), the
// windows the commands open (object choice, serial port, progress) and the file dialogs.
#pragma once

#include <QPointer>
#include <QWidget>

#include "files/data_file.h"
#include "link/port_discovery.h"
#include "link/programming_session.h"
#include "shell/main_commands.h"
#include "tools/picture/pic_frames.h"
#include "ui/core/ui_services.h"
#include "ui/link/link_dialogs.h"

namespace k230r {

// What the session shows: in the progress window while one is up.
class QtSessionUi final : public SessionUi {
public:
    QtSessionUi(UiServices& services, QWidget& owner, DataFileView& view)
        : services_(services), owner_(&owner), view_(view) {}

    void Attach(FrmProgress* window) { progress_ = window; }
    // The picture tool whose dialog hides its progress bar when a session ends.
    void AttachPictureTool(PictureTool* tool) { pictureTool_ = tool; }

    void SetProgressValue(Long percent) override;
    void ReadDataToWrite(bool over) override;
    void OrderDataToWrite(bool over) override;
    void CloseProgress() override;
    void HidePictureProgress() override;
    std::optional<std::u16string> AskPassword(std::u16string_view lastTyped) override;
    // FrmEMG, modal.
    void ShowEmbeddedInfo(const EmbeddedInfoData& info, const RadioIdentification& radio) override;
    void RefreshMainWindow() override { view_.ShowListByData(); }

private:
    UiServices& services_;
    QPointer<QWidget> owner_;
    DataFileView& view_;
    QPointer<FrmProgress> progress_;
    PictureTool* pictureTool_ = nullptr;
};

class QtRadioWindows final : public RadioWindows {
public:
    // The session is made at the first progress window.
    QtRadioWindows(UiServices& services, QWidget& owner, LinkSession& link, LazyRef<ProgrammingSession> session,
                   QtSessionUi& sessionUi, PortEnumerator& ports)
        : services_(services), owner_(&owner), link_(link), session_(std::move(session)), sessionUi_(sessionUi),
          ports_(ports, link.ComPort),
          discovery_(ports_) {}

    void ChooseObjects(std::array<Integer, 2>& selection) override;
    void ShowComSet() override;
    void ShowProgress(Integer operation) override;

private:
    UiServices& services_;
    QPointer<QWidget> owner_;
    LinkSession& link_;
    LazyRef<ProgrammingSession> session_;
    QtSessionUi& sessionUi_;
    WithConfiguredPort ports_;  // the system's ports as the port window offers them
    PortDiscovery discovery_;
};

}  // namespace k230r
