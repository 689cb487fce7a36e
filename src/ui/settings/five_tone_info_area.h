// The decode information area of the 5-tone window (Frame2): the entry list, and in its own frame
// the function, the response, the code and the name of the entry shown, over info_codes.h. OK's
// check shows its messages through the program's notifier while the area lives.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "settings/fivetone/info_codes.h"
#include "ui/core/ui_services.h"

namespace k230r {

class FiveToneInfoArea final : public QGroupBox {
public:
    FiveToneInfoArea(InfoCodesModel& model, UiServices& services, QWidget* parent = nullptr);
    ~FiveToneInfoArea() override;

    QComboBox& entryList() { return *entry_; }
    QGroupBox& entryFrame() { return *frame_; }
    QComboBox& functionList() { return *function_; }
    QComboBox& responseList() { return *response_; }
    QLineEdit& codeBox() { return *code_; }
    QLineEdit& nameBox() { return *name_; }

    // Shows the model anew (after the window's records were shown again).
    void ShowAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InfoCodesModel& model_;
    QComboBox* entry_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QComboBox* function_ = nullptr;
    QComboBox* response_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
};

}  // namespace k230r
