/*
 * Sets or clears one flag across the zones or the channels of a data set in one step. The tool
 * given at construction picks the texts, the object name and the function that writes. Nothing is
 * written until the button is clicked.
 */
#include "ui/editors/bulk_tool_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "editors/bulk_tools.h"

namespace k230r {

BulkToolDialog::BulkToolDialog(Tool tool, DataSet& data, QWidget* parent) : QDialog(parent) {
    const bool zones = tool == Tool::ZoneHide;
    const BulkToolTexts& texts = zones ? kZoneHideTexts : kChannelAliasTexts;
    setObjectName(zones ? "Frm_ZoneHide" : "Frm_ChannelAlias");
    setWindowTitle(QString::fromUtf8(texts.caption));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QString::fromUtf8(texts.frame), this);
    frame->setObjectName("Frame1");
    auto* options = new QVBoxLayout(frame);
    checked_ = new QRadioButton(QString::fromUtf8(kBulkAllChecked), frame);
    checked_->setObjectName("OptAllChecked");
    unchecked_ = new QRadioButton(QString::fromUtf8(kBulkAllUnchecked), frame);
    unchecked_->setObjectName("OptAllUNChecked");
    unchecked_->setChecked(true);
    options->addWidget(checked_);
    options->addWidget(unchecked_);
    layout->addWidget(frame);

    auto* row = new QHBoxLayout;
    ok_ = new QPushButton(QString::fromUtf8(kBulkOk), this);
    ok_->setObjectName("cmdOk");
    ok_->setDefault(true);
    row->addStretch(1);
    row->addWidget(ok_);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The data set is captured by reference, so it has to outlive the dialog. The tool is captured
    // as a plain bool, because the constructor's locals are gone by the time of the click. Reading
    // one radio button is enough: the two share a parent and exclude each other.
    connect(ok_, &QPushButton::clicked, this, [this, zones, &data] {
        if (zones) {
            SetAllZonesHidden(data, checked_->isChecked());
        } else {
            SetAllChannelsTalkerAlias(data, checked_->isChecked());
        }
        accept();
    });
}

}  // namespace k230r
