/*
 * Shows the progress of running work in a small window with a caption and two bars. QtProgressView
 * makes the window at the first ShowProgress, reuses it for later captions and deletes it in
 * CloseProgress. The window is a child of its owner and may be destroyed with it, so both are held
 * in QPointers, which turn null by themselves.
 */
#include "ui/core/progress_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"

namespace k230r {

ProgressWindow::ProgressWindow(QWidget* owner, const std::string& uiFontName)
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint), caption_(new QLabel(this)) {
    // Without a title bar the window draws its own edge.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setObjectName("Frm_ShowProgress");
    setWindowTitle("Show Progress");
    // The window the user is working in keeps the focus when this one appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(12, 10, 12, 12);
    caption_->setObjectName("Label1");
    caption_->setWordWrap(true);
    frame->addWidget(caption_);
    for (std::size_t level = 0; level < bars_.size(); ++level) {
        bars_[level] = new QProgressBar(this);
        bars_[level]->setObjectName(QString("ProgressBar1_%1").arg(level));
        bars_[level]->setRange(0, 100);
        bars_[level]->setValue(0);
        frame->addWidget(bars_[level]);
    }
    setMinimumWidth(360);
    ApplyUiFont(*this, uiFontName);
}

void ProgressWindow::SetBar(int level, int value) {
    // Level 0 is the upper bar and 1 the lower; other levels are ignored. QProgressBar itself
    // ignores values outside 0 to 100.
    if (level == 0 || level == 1) bars_[static_cast<std::size_t>(level)]->setValue(value);
}

int ProgressWindow::Bar(int level) const {
    return level == 0 || level == 1 ? bars_[static_cast<std::size_t>(level)]->value() : 0;
}

void ProgressWindow::CentreOnOwner() {
    // The size must be settled first, as the centring below is worked out from it.
    adjustSize();
    QRect area;
    if (const QWidget* owner = parentWidget()) {
        area = owner->window()->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // With the area's centre at (500, 400) and a window of 360 x 100, whose own centre is (179,
    // 49), the corner goes to (321, 351).
    if (area.isValid()) move(area.center() - rect().center());
}

QtProgressView::~QtProgressView() { CloseProgress(); }

void QtProgressView::ShowProgress(std::string_view caption) {
    if (!window_) {
        window_ = new ProgressWindow(owner_.data(), services_.UiFontName);
        // The caption is set before centring because its length affects the window's size.
        window_->SetCaption(Q(caption));
        window_->CentreOnOwner();
    } else {
        // A window already open stays where it is, even if the user's owner window has moved.
        window_->SetCaption(Q(caption));
    }
    window_->show();
    window_->raise();
}

void QtProgressView::SetBar(int level, int value) {
    if (window_) window_->SetBar(level, value);
}

// Harmless without a window, since deleting null does nothing; afterwards window_ is null and the
// next ShowProgress makes a new one.
void QtProgressView::CloseProgress() { delete window_.data(); }

}  // namespace k230r
