// The two bulk tools of the Tools menu: a frame with "All Checked" and "All UNChecked" (the
// choice it opens with) and "&Ok", which sets or clears the flag of every used zone (zone hide) or
// channel (talker alias) and closes. The close box changes nothing. Fixed English texts, font
// Tahoma 8.25 where the system has it.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include "core/model/configuration.h"

namespace k230r {

class BulkToolDialog final : public QDialog {
public:
    enum class Tool { ZoneHide, ChannelAlias };

    BulkToolDialog(Tool tool, DataSet& data, QWidget* parent = nullptr);

    QRadioButton& allChecked() { return *checked_; }
    QRadioButton& allUnchecked() { return *unchecked_; }
    QPushButton& okButton() { return *ok_; }

private:
    QRadioButton* checked_;
    QRadioButton* unchecked_;
    QPushButton* ok_;
};

}  // namespace k230r
