/*
 * Shows the program's title, version, description and disclaimer, with OK as the default button.
 * The OK handler passes the log switch through LogEnabledAfterAbout() before it accepts, and Esc
 * is routed to the same handler. The log check box and the log viewer's button are created hidden
 * but stay fully connected.
 */
#include "ui/shell/about_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>

#include "shell/about_box.h"
#include "ui/core/log_viewer.h"
#include "ui/core/prepare_dialog.h"
#include "ui/shell/main_window.h"

namespace k230r {

AboutDialog::AboutDialog(TraceLog& log, UiServices& services, QWidget* parent)
    : QDialog(parent), log_(log), services_(services) {
    setObjectName("frmAbout");
    const LanguageTexts& texts = services.texts;
    setWindowTitle(Q(texts.GetLangText(5052, "OTHER")));

    auto* icon = new QLabel(this);
    icon->setObjectName("picIcon");
    // Falls back to the style's information icon when the application has no window icon.
    const QIcon programIcon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    title_ = new QLabel(QString::fromLatin1(kProgramTitle), this);
    title_->setObjectName("lblTitle");
    QFont big = title_->font();
    // Scales the inherited size, so a 10 point font gives a 16 point title.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title_->setFont(big);
    version_ = new QLabel(Q(AboutVersionText(texts, CurrentProgramVersion())), this);
    version_->setObjectName("lblVersion");
    description_ = new QLabel(Q(texts.GetLangText(2101, "OTHER")), this);
    description_->setObjectName("lblDescription");
    disclaimer_ = new QLabel(Q(texts.GetLangText(2100, "OTHER")), this);
    disclaimer_->setObjectName("lblDisclaimer");
    // A wrapping label can shrink to a narrow column, so both long texts get a minimum width.
    for (QLabel* label : {description_, disclaimer_}) {
        label->setWordWrap(true);
        label->setMinimumWidth(360);
    }

    // Must exist even while hidden, because the OK handler reads its tick.
    logBox_ = new QCheckBox(this);
    logBox_->setObjectName("Check1");
    logBox_->setVisible(false);
    logButton_ = new QPushButton(this);
    logButton_->setObjectName("Command1");
    logButton_->setVisible(false);
    ok_ = new QPushButton(Q(texts.GetLangText(101, "OTHER")), this);
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    grid->addWidget(icon, 0, 0, 4, 1);
    grid->addWidget(title_, 0, 1);
    grid->addWidget(version_, 1, 1);
    grid->addWidget(description_, 2, 1);
    grid->addWidget(disclaimer_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(logBox_);
    buttons->addWidget(logButton_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setRowStretch(3, 1);

    ApplyUiFont(*this, services.UiFontName);
    setProperty(kHelpTagProperty, "frmAbout");

    connect(ok_, &QPushButton::clicked, this, [this] {
        // The current setting goes in as the last argument, so the function can hand it back
        // unchanged.
        log_.LogEnabled = LogEnabledAfterAbout(AboutClose::Ok, logBox_->isChecked(), log_.LogEnabled);
        accept();
    });
    connect(logButton_, &QPushButton::clicked, this, [this] {
        LogViewer viewer(log_, services_, this);
        viewer.exec();
    });
}

// QDialog answers Esc with reject(), which would skip the OK handler, so the key is turned into a
// click on the button. Esc with a modifier, and every other key, goes on to QDialog.
void AboutDialog::keyPressEvent(QKeyEvent* event) {
    // Esc presses OK, as Enter does; only the close box leaves the log switch alone.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ok_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace k230r
