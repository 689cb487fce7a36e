/*
 * Builds two information windows entirely in their constructors. EmgWindow first has its data
 * turned into a view of plain texts and gets its captions by language, while NormalWindow is
 * handed a finished view. Both share the small helpers for boxes, labels and the Close row.
 * PrepareDialog comes last in both, when all the controls exist.
 */
#include "ui/link/info_windows.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"

namespace k230r {

namespace {

QLineEdit* ReadOnlyBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

// The window's Close button, at the right end of the row returned.
QHBoxLayout* CloseRow(QDialog& dialog, QPushButton*& close) {
    // The caller receives the button through the reference. The row returned has no parent until
    // the caller's addLayout takes it over.
    close = new QPushButton(&dialog);
    close->setObjectName("CommandClose");
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    return row;
}

QLabel* RightLabel(QWidget* parent, const QString& name, const std::string& text) {
    auto* label = new QLabel(Q(text), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

EmgWindow::EmgWindow(const EmbeddedInfoData& info, std::string_view modelName, int bandCode, int languageId,
                     UiServices& services, QWidget* parent)
    : QDialog(parent) {
    setObjectName("FrmEMG");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    const EmgCaptions captions = GetEmgCaptions(languageId);
    const EmgView view = ShowBydata(info, modelName, bandCode);
    setWindowTitle(Q(captions.window));

    model_ = new QComboBox(this);
    model_->setObjectName("Combo1_0");
    for (const std::string& entry : view.models) model_->addItem(Q(entry));
    // Works only once the list is filled: setCurrentText selects the matching entry, and with no
    // match the first entry stays selected.
    model_->setCurrentText(Q(view.model));
    band_ = new QComboBox(this);
    band_->setObjectName("Combo1_1");
    for (const std::string& entry : view.bands) band_->addItem(Q(entry));
    band_->setCurrentText(Q(view.band));
    // The band list is filled and set but stays hidden and outside the layout; the range is read
    // in the text box below.
    band_->setVisible(false);
    bandText_ = new QPlainTextEdit(this);
    bandText_->setObjectName("Text2");
    bandText_->setReadOnly(true);
    QString range = Q(view.bandText);
    range.replace("\r\n", "\n");
    bandText_->setPlainText(range);
    const QFontMetrics metrics(bandText_->font());
    // Room for two lines with the frame and a margin: a line spacing of 16 and a frame of 1 give
    // 32 + 2 + 12 = 46 pixels.
    bandText_->setFixedHeight(metrics.lineSpacing() * 2 + 2 * bandText_->frameWidth() + 12);

    // All boxes are made, even those not shown, so that an index means the same in the view, the
    // captions and both arrays.
    for (int i = 0; i < kEmgBoxes; ++i) {
        const auto at = static_cast<std::size_t>(i);
        boxes_[at] = ReadOnlyBox(this, QStringLiteral("TextBox1_%1").arg(i));
        boxes_[at]->setText(Q(view.boxes[at]));
        labels_[at] = RightLabel(this, QStringLiteral("Label3_%1").arg(i), captions.labels[at]);
        if (!IsEmgBoxShown(i)) {
            boxes_[at]->setVisible(false);
            labels_[at]->setVisible(false);
        }
    }
    description_ = RightLabel(this, "Label2", captions.description);
    // About fifty average characters; as the boxes share a grid column, this widens the others
    // too.
    boxes_[kEmgDescriptionBox]->setMinimumWidth(metrics.averageCharWidth() * 50);

    // The labels stand the style's spacing before their boxes (more than the 50 twips of the
    // design, which leaves a long label touching its box).
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(RightLabel(this, "Label4_0", captions.radioType), row, 0);
    grid->addWidget(model_, row++, 1);
    grid->addWidget(RightLabel(this, "Label4_1", captions.frequency), row, 0, Qt::AlignTop);
    grid->addWidget(bandText_, row++, 1);
    // The order on the screen, not that of the indexes: box 6 stands before box 3. The row
    // advances only with the box, which keeps label and box on one line.
    for (const int i : {0, 1, 2, 6, 3}) {
        grid->addWidget(labels_[static_cast<std::size_t>(i)], row, 0);
        grid->addWidget(boxes_[static_cast<std::size_t>(i)], row++, 1);
    }
    // The maintenance reason's box stands beside both its labels.
    grid->addWidget(labels_[kEmgDescriptionBox], row, 0);
    // Seven rows are filled by now (type, frequency and five boxes), so the labels stand in rows 7
    // and 8 and the box spans both.
    grid->addWidget(description_, row + 1, 0);
    grid->addWidget(boxes_[kEmgDescriptionBox], row, 1, 2, 1);
    row += 2;

    frame_ = new QGroupBox(Q(captions.dealerFrame), this);
    frame_->setObjectName("Frame1");
    auto* dealer = new QGridLayout(frame_);
    int inner = 0;
    // These were made as children of the dialog and move into the frame, whose layout may place
    // only widgets inside it.
    for (const int i : {8, 9, 10, 11}) {
        labels_[static_cast<std::size_t>(i)]->setParent(frame_);
        boxes_[static_cast<std::size_t>(i)]->setParent(frame_);
        dealer->addWidget(labels_[static_cast<std::size_t>(i)], inner, 0);
        dealer->addWidget(boxes_[static_cast<std::size_t>(i)], inner++, 1);
    }
    dealer->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(frame_);
    layout->addLayout(CloseRow(*this, close_));
    grid->setColumnStretch(1, 1);
    // Keeps the dialog at the size its layout asks for, so it also follows fonts or captions that
    // change afterwards.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    PrepareDialog(*this, services, "FrmLocalInformation");
}

// Three rows of label and box, where row i shows label i and box i of the view.
NormalWindow::NormalWindow(const NormalView& view, UiServices& services, QWidget* parent) : QDialog(parent) {
    setObjectName("Frm_Normal");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    setWindowTitle(Q(view.caption));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(7);  // 100 twips
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        labels_[at] = RightLabel(this, QStringLiteral("Label2_%1").arg(i), view.labels[at]);
        // 1000 twips at 15 to the pixel; the integer division gives 66.
        labels_[at]->setMinimumWidth(1000 / 15);
        boxes_[at] = ReadOnlyBox(this, QStringLiteral("TextBox1_%1").arg(i));
        // The box has a single line, so a line break becomes a space: "A\r\nB" is shown as "A B".
        boxes_[at]->setText(Q(view.boxes[at]).replace("\r\n", " "));
        boxes_[at]->setMinimumWidth(240);
        grid->addWidget(labels_[at], i, 0);
        grid->addWidget(boxes_[at], i, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(CloseRow(*this, close_));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    PrepareDialog(*this, services, "FrmBaseInformation");
}

}  // namespace k230r
