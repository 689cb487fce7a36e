// The small borderless window of the two-level progress: the operation's caption, the outer bar
// by stage and the inner bar by step. Not modal; centred on the window it belongs to.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include <array>

#include "core/rules/two_level_progress.h"
#include "ui/core/ui_services.h"

namespace k230r {

class ProgressWindow final : public QFrame {
public:
    ProgressWindow(QWidget* owner, const std::string& uiFontName);

    void SetCaption(const QString& caption) { caption_->setText(caption); }
    void SetBar(int level, int value);
    int Bar(int level) const;
    QString Caption() const { return caption_->text(); }

    // Places the window in the middle of its owner, or of the screen without one.
    void CentreOnOwner();

private:
    QLabel* caption_;
    std::array<QProgressBar*, 2> bars_{};
};

// The progress service's window: made when the work starts, gone when it ends.
class QtProgressView final : public ProgressView {
public:
    QtProgressView(QWidget* owner, const UiServices& services) : owner_(owner), services_(services) {}
    ~QtProgressView() override;

    void ShowProgress(std::string_view caption) override;
    void SetBar(int level, int value) override;
    void CloseProgress() override;

    // The window while it is shown; null otherwise.
    ProgressWindow* window() const { return window_.data(); }

private:
    QPointer<QWidget> owner_;
    const UiServices& services_;
    QPointer<ProgressWindow> window_;  // a child of the owner, which may take it along
};

}  // namespace k230r
