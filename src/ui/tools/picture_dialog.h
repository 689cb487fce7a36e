// The boot picture dialog: the picture at its true size, open a picture or a `.bin` file, save the
// `.bin` file, read the slot from the radio or write the picture into it, with the transfer's
// progress. Its rules are PicDialog's; it only shows them.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <array>

#include "tools/picture/pic_dialog.h"
#include "ui/core/ui_services.h"

namespace k230r {

class FrmPic final : public QDialog, public PictureView {
public:
    enum Button { OpenPic, OpenBin, SaveBin, Read, Write };

    FrmPic(PicDialog& rules, PicFrames& frames, UiServices& services, QWidget* parent = nullptr);
    ~FrmPic() override;

    void SetProgressValue(Long percent) override;
    void ReShowBin_Pic() override;
    void HideProgress() override;

    QPushButton& button(Button b) { return *buttons_[static_cast<std::size_t>(b)]; }
    QProgressBar& progressBar() { return *progress_; }
    QLabel& picture() { return *picture_; }
    // Starts the transfer 100 ms after Read or Write was confirmed.
    QTimer& commTimer() { return timer_; }

    // Closing waits for a running transfer.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowPicture();
    void UpdateButtons();
    void StartTimerIf(bool started);

    PicDialog& rules_;
    PicFrames& frames_;
    std::array<QPushButton*, 5> buttons_{};
    QLabel* picture_;
    QProgressBar* progress_;
    QTimer timer_;
};

}  // namespace k230r
