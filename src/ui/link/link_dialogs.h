// The small windows around a radio session: the progress window whose timer runs the session,
// the choice of what a read or write covers, the programming password and the serial port's
// choice.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/model/record.h"
#include "link/port_discovery.h"
#include "ui/core/ui_services.h"

namespace k230r {

// Modal, without a close box; Esc does nothing. Its one-shot timer calls `run` 100 ms after the
// window shows, so the window is up before the first frame goes out; the session inside `run`
// closes it through Finish.
class FrmProgress final : public QDialog {
public:
    static constexpr int kStartDelayMs = 100;
    // The bar and its percent show the latest step this long after a step (or as soon after as
    // the transfer lets Qt handle events): a transfer takes hundreds of steps a second, and
    // each step shown is a repaint in the middle of it.
    static constexpr int kShowStepMs = 50;

    // operation: 1 read, 2 write; the caption follows it.
    FrmProgress(Integer operation, UiServices& services, QWidget* parent = nullptr);

    std::function<void()> run;

    // The bar and "n%", shown after kShowStepMs.
    void SetProgressValue(Long value);
    // Status text 99104 when over, else 99020 (the contacts being packed) or 99021 (sorted);
    // the bar back to 0.
    void ReadDataToWrite(bool over);
    void OrderDataToWrite(bool over);
    // The session ended: the window closes.
    void Finish();

    QString StatusText() const { return label1_->text(); }
    QString PercentText() const { return label2_->text(); }
    int Value() const { return bar_->value(); }
    QTimer& timer() { return timer_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void OnTimer();
    void SetStatus(long textId);
    void ShowStep();

    UiServices& services_;
    QProgressBar* bar_;
    QLabel* label1_;
    QLabel* label2_;
    QTimer timer_;
    QTimer stepTimer_;     // runs while a step waits to be shown
    Long step_ = 0;        // the latest step
    Long shownStep_ = 0;   // the step the bar and its percent show
    bool finishing_ = false;
};

// What a read or write covers: the contact database, the other data, or both. Only OK; the
// choice is stored in `selection` and kept for the next session of the run.
class FrmCommObj final : public QDialog {
public:
    FrmCommObj(std::array<Integer, 2>& selection, UiServices& services, QWidget* parent = nullptr);

    QCheckBox& box(int i) { return *boxes_[static_cast<std::size_t>(i)]; }

protected:
    void reject() override {}

private:
    void OnOk();

    std::array<Integer, 2>& selection_;
    std::array<QCheckBox*, 2> boxes_{};
};

// The radio's programming password, typed masked; the box starts with the one typed last,
// selected, so that typing replaces it.
class FrmPassWord final : public QDialog {
public:
    FrmPassWord(const std::u16string& lastTyped, UiServices& services, QWidget* parent = nullptr);

    // The text confirmed (trimmed), nothing after Cancel.
    std::optional<std::u16string> Answer() const { return answer_; }
    QLineEdit& text() { return *text_; }

private:
    QLineEdit* text_;
    std::optional<std::u16string> answer_;
};

// The serial port of the radio link: the ports present (USB serial adapters first, the configured
// one even when the system does not list it), refreshed every three seconds while the window is
// open, and a field for a device path of the user's own; OK keeps the one chosen in the settings
// file, or says what is missing and stays open.
class FrmComSet final : public QDialog {
public:
    // comPort: the link's port, changed only by OK.
    FrmComSet(PortDiscovery& discovery, std::string& comPort, UiServices& services, QWidget* parent = nullptr);

    QListWidget& list() { return *list_; }
    QLineEdit& typedPath() { return *typed_; }
    QTimer& timer() { return timer_; }
    // What the timer does: the list anew when the ports changed, the configured one selected.
    void RefreshPorts();

protected:
    void done(int result) override;

private:
    void Fill();
    void OnOk();

    UiServices& services_;
    std::string& comPort_;
    ComPortDialogModel model_;
    QListWidget* list_;
    QLineEdit* typed_;
    QTimer timer_;
};

}  // namespace k230r
