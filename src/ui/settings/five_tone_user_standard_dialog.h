// The editor of the user-defined 5-tone standard (Frm5ToneDefTS), over user_standard.h: sixteen
// boxes in two columns of eight, digits 0..7 on the left and 8..F on the right. OK stores into the
// 5-tone window's working copy; Cancel and the close box store nothing.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "settings/fivetone/user_standard.h"
#include "ui/core/ui_services.h"

namespace k230r {

class FiveToneUserStandardDialog final : public QDialog {
public:
    FiveToneUserStandardDialog(UserStandardModel& model, UiServices& services, QWidget* parent = nullptr);
    ~FiveToneUserStandardDialog() override;

    QLineEdit& box(int digit) { return *boxes_[static_cast<std::size_t>(digit) % kFiveToneDigits]; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int DigitOf(const QObject* box) const;
    void Ok();

    UserStandardModel& model_;
    std::array<QLineEdit*, kFiveToneDigits> boxes_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool closing_ = false;
};

}  // namespace k230r
