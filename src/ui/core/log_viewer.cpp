/*
 * Shows a trace log one page at a time, refilling the list from the log whenever another page is
 * picked. The page count is read once, on construction, so the box does not gain pages while the
 * dialog is open.
 */
#include "ui/core/log_viewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"

namespace k230r {

LogViewer::LogViewer(const TraceLog& log, const UiServices& services, QWidget* parent) : QDialog(parent), log_(log) {
    setObjectName("Frm_ShowLog");
    setWindowTitle(QString::fromUtf8("log 记录"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QString::fromUtf8("每页1000条，页"), this);
    pages_ = new QComboBox(this);
    pages_->setObjectName("Combo1");
    label->setBuddy(pages_);
    top->addWidget(label);
    top->addWidget(pages_);
    top->addStretch(1);
    layout->addLayout(top);
    list_ = new QListWidget(this);
    list_->setObjectName("List1");
    list_->setUniformItemSizes(true);
    layout->addWidget(list_, 1);
    resize(640, 480);

    ApplyUiFont(*this, services.UiFontName);
    // Entry index and page number are the same, counted from 0: three pages give 0, 1 and 2.
    for (std::size_t page = 0; page < log_.PageCount(); ++page) pages_->addItem(QString::number(page));
    pages_->setCurrentIndex(0);
    ShowPage(0);
    // Connected after the box is filled, hence the direct ShowPage call for the first page.
    QObject::connect(pages_, &QComboBox::currentIndexChanged, this, [this](int page) { ShowPage(page); });
}

void LogViewer::ShowPage(int page) {
    list_->clear();
    // A box without a current entry reports -1, which the cast below would turn into a huge page
    // number; the list just stays empty.
    if (page < 0) return;
    QStringList rows;
    for (const std::string& row : log_.Page(static_cast<std::size_t>(page))) rows.push_back(Q(row));
    list_->addItems(rows);
}

}  // namespace k230r
