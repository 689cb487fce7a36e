/*
 * Puts an event filter on a line edit so that a caller's function judges each typed key before the
 * box sees it. The verdict drops the key, moves the focus, calls the advance function, or lets the
 * key through if the box has room. The other ways of entering text (context menu, drops, input
 * methods, middle button) are shut off, which leaves the keyboard as the user's way in.
 */
#include "ui/settings/box_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/editors/key_filter.h"

namespace k230r {

namespace {

class BoxFilter final : public QObject {
public:
    // The box is the parent, so the filter is destroyed with it and needs no other owner.
    BoxFilter(QLineEdit& box, BoxKind kind, std::function<BoxKey(char32_t)> judge, std::function<void()> advance)
        : QObject(&box), box_(box), kind_(kind), judge_(std::move(judge)), advance_(std::move(advance)) {}

    // True eats the event, false leaves it to the box. The middle button is taken because on X11
    // it pastes the current selection.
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
        // Copy, paste and cut hold Ctrl but must still reach the judge, so they are told apart
        // before other key combinations are let go.
        const bool editing = key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Paste) ||
                             key.matches(QKeySequence::Cut);
        if (!editing && (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
            return false;  // the box's own shortcuts (select all, undo, word moves) type nothing
        }
        const std::optional<char32_t> typed = TypedKeyCode(key);
        if (!typed) return false;
        const char32_t code = *typed;
        const BoxKey judged = judge_(code);
        switch (judged.action) {
            case BoxKey::Action::Swallow: return true;
            case BoxKey::Action::NextControl: {
                // sendEvent returns only when the event has been handled, so a key event on the
                // stack will do. It passes through this filter again on its way to the box.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(&box_, &tab);
                return true;
            }
            case BoxKey::Action::Pass: {
                // Control codes such as backspace (8) skip the room test, so a full box can still
                // be edited.
                const bool printable = code >= 32 && code != 127;
                if (!printable) return false;
                const int length = static_cast<int>(box_.text().size());
                // The selection counts because a typed character replaces it: a full box with
                // selected text can still take a key.
                const int selected = static_cast<int>(box_.selectedText().size());
                return !BoxTakesMore(kind_, length, selected);
            }
            case BoxKey::Action::Advance:
            // Both verdicts act alike here: the key is eaten and advance runs, if one was given.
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

// Meant to be called once per box, since each call adds another filter.
void InstallBoxFilter(QLineEdit& box, BoxKind kind, std::function<BoxKey(char32_t)> judge,
                      std::function<void()> advance) {
    box.setContextMenuPolicy(Qt::NoContextMenu);
    box.setAcceptDrops(false);
    box.setAttribute(Qt::WA_InputMethodEnabled, false);
    box.installEventFilter(new BoxFilter(box, kind, std::move(judge), std::move(advance)));
}

}  // namespace k230r
