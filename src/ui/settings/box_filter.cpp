#include "ui/settings/box_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace k230r {

namespace {

class BoxFilter final : public QObject {
public:
    BoxFilter(QLineEdit& box, BoxKind kind, std::function<BoxKey(char32_t)> judge, std::function<void()> advance)
        : QObject(&box), box_(box), kind_(kind), judge_(std::move(judge)), advance_(std::move(advance)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_) return false;
        switch (event->type()) {
            case QEvent::KeyPress: return KeyPress(*static_cast<QKeyEvent*>(event));
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease: return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
            default: return false;
        }
    }

private:
    bool KeyPress(QKeyEvent& key) {
        char32_t code;
        if (key.matches(QKeySequence::Copy)) {
            code = 3;
        } else if (key.matches(QKeySequence::Paste)) {
            code = 22;
        } else if (key.matches(QKeySequence::Cut)) {
            code = 24;
        } else if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            code = 13;
        } else if ((key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
            return false;  // the box's own shortcuts (select all, undo, word moves) type nothing
        } else {
            const QString text = key.text();
            if (text.isEmpty()) return false;  // arrows, Home, End: no character
            code = text.toUcs4().value(0);
        }
        const BoxKey judged = judge_(code);
        switch (judged.action) {
            case BoxKey::Action::Swallow: return true;
            case BoxKey::Action::NextControl: {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(&box_, &tab);
                return true;
            }
            case BoxKey::Action::Pass: {
                const bool printable = code >= 32 && code != 127;
                if (!printable) return false;
                const int length = static_cast<int>(box_.text().size());
                const int selected = static_cast<int>(box_.selectedText().size());
                return !BoxTakesMore(kind_, length, selected);
            }
            case BoxKey::Action::Advance:
            case BoxKey::Action::KeepAndAdvance:
                if (advance_) advance_();
                return true;
        }
        return false;
    }

    QLineEdit& box_;
    BoxKind kind_;
    std::function<BoxKey(char32_t)> judge_;
    std::function<void()> advance_;
};

}  // namespace

void InstallBoxFilter(QLineEdit& box, BoxKind kind, std::function<BoxKey(char32_t)> judge,
                      std::function<void()> advance) {
    box.setContextMenuPolicy(Qt::NoContextMenu);
    box.setAcceptDrops(false);
    box.setAttribute(Qt::WA_InputMethodEnabled, false);
    box.installEventFilter(new BoxFilter(box, kind, std::move(judge), std::move(advance)));
}

}  // namespace k230r
