/*
 * Joins a radio session to its Qt windows: progress reports go to the window attached at that
 * moment and are dropped while there is none. The dialogs live on the stack and run modally, so
 * each call that opens one returns once it is closed.
 */
#include "ui/link/qt_radio_windows.h"

#include "ui/link/info_windows.h"

namespace k230r {

void QtSessionUi::SetProgressValue(Long percent) {
    if (progress_) progress_->SetProgressValue(percent);
}

void QtSessionUi::ReadDataToWrite(bool over) {
    if (progress_) progress_->ReadDataToWrite(over);
}

void QtSessionUi::OrderDataToWrite(bool over) {
    if (progress_) progress_->OrderDataToWrite(over);
}

void QtSessionUi::CloseProgress() {
    if (progress_) progress_->Finish();
}

void QtSessionUi::HidePictureProgress() {
    if (pictureTool_ == nullptr) return;
    if (PictureView* view = pictureTool_->frames.View()) view->HideProgress();
}

void QtSessionUi::ShowEmbeddedInfo(const EmbeddedInfoData& info, const RadioIdentification& radio) {
    EmgWindow window(info, radio.RadioModelText, radio.RadioBandCode, services_.texts.LanguageId(), services_,
                     owner_.data());
    window.exec();
}

std::optional<std::u16string> QtSessionUi::AskPassword(std::u16string_view lastTyped) {
    // The progress window is modal, so while it is up the password window must be its child to be
    // usable.
    QWidget* parent = progress_ ? static_cast<QWidget*>(progress_.data()) : owner_.data();
    FrmPassWord dialog(std::u16string(lastTyped), services_, parent);
    dialog.exec();
    return dialog.Answer();
}

void QtRadioWindows::ChooseObjects(std::array<Integer, 2>& selection) {
    FrmCommObj dialog(selection, services_, owner_.data());
    dialog.exec();
}

void QtRadioWindows::ShowComSet() {
    FrmComSet dialog(discovery_, link_.ComPort, services_, owner_.data());
    dialog.exec();
}

void QtRadioWindows::ShowProgress(Integer operation) {
    FrmProgress window(operation, services_, owner_.data());
    window.run = [this] { session_->RunSession(); };
    // Attached before exec(), because the session starts inside its event loop and reports through
    // sessionUi_.
    sessionUi_.Attach(&window);
    window.exec();
    sessionUi_.Attach(nullptr);
}

}  // namespace k230r
