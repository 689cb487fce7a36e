/*
 * Judges the key presses of a line box before the box sees them. TypedKeyCode reduces a press to
 * one character code, the filter function answers with an action and a character, and KeyFilter
 * drops the key, moves the focus or lets the character in. An event filter that returns true keeps
 * the event from the box, false leaves it to the box. ShowKeptText works the other way and writes
 * a model's text back into the box.
 */
#include "ui/editors/key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace k230r {

namespace {

// A child of the box, so it is deleted with it and box_ stays valid for as long as events arrive.
class KeyFilter final : public QObject {
public:
    // `blockPaste`: the middle button's paste of the selection is refused too.
    KeyFilter(QLineEdit& box, std::function<FilteredKey(char32_t)> filter, int maxKeys, bool blockPaste)
        : QObject(&box), box_(box), filter_(std::move(filter)), maxKeys_(maxKeys), blockPaste_(blockPaste) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_) return false;
        switch (event->type()) {
            case QEvent::KeyPress: return KeyPress(*static_cast<QKeyEvent*>(event));
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
                // Press and release are both swallowed for the middle button; the other buttons
                // still place the caret and select.
                if (!blockPaste_) return false;
                // The middle button pastes the selection on X11.
                return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
            default: return false;
        }
    }

private:
    bool KeyPress(QKeyEvent& key) {
        const std::optional<char32_t> typed = TypedKeyCode(key);
        if (!typed) return false;
        const char32_t code = *typed;
        const FilteredKey filtered = filter_(code);
        switch (filtered.action) {
            case KeyAction::Swallow: return true;
            case KeyAction::FocusNext: {
                // This press comes back through the same filter. It carries no text, so
                // TypedKeyCode gives nullopt and the box handles it as an ordinary Tab.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(&box_, &tab);
                return true;
            }
            case KeyAction::Pass:
                // Only printable characters count against the limit, so Backspace (8) or copy (3)
                // still work in a full box. Selected text is taken off because typing replaces it:
                // with maxKeys 8 and 8 characters, a key is refused, but with 3 of them selected 5
                // remain and it passes.
                if (maxKeys_ > 0 && filtered.key >= 32 && filtered.key != 127 &&
                    box_.text().size() - box_.selectedText().size() >= maxKeys_) {
                    return true;
                }
                // An unchanged character is left to the box; a changed one, say 'a' answered with
                // 'A', is inserted here and the original press swallowed.
                if (filtered.key == code) return false;
                box_.insert(QString::fromUcs4(&filtered.key, 1));
                return true;
        }
        return false;
    }

    QLineEdit& box_;
    std::function<FilteredKey(char32_t)> filter_;
    int maxKeys_;
    bool blockPaste_;
};

}  // namespace

void ShowKeptText(QLineEdit& box, const QString& kept, int maxLength) {
    const QString shown = box.text();
    if (shown == kept) return;
    const int cursor = box.cursorPosition();
    const QString after = shown.mid(cursor);
    const QSignalBlocker block(&box);
    // Before the text, which a shorter limit would cut; a new limit puts the cursor at the end.
    if (maxLength > 0) box.setMaxLength(std::max(maxLength, static_cast<int>(kept.size())));
    box.setText(kept);
    // With "12x|345" and a kept text of "12345", the "345" behind the cursor still ends the text,
    // so the cursor goes to 5 - 3 = 2. With "ab12|345" cut to "ab123" it does not, and the cursor
    // stays at 4.
    box.setCursorPosition(kept.endsWith(after) ? static_cast<int>(kept.size() - after.size())
                                               : std::min(cursor, static_cast<int>(kept.size())));
}

std::optional<char32_t> TypedKeyCode(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Copy)) return 3;
    if (key.matches(QKeySequence::Paste)) return 22;
    if (key.matches(QKeySequence::Cut)) return 24;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return 13;
    const QString text = key.text();
    if (text.isEmpty()) return std::nullopt;
    // Converted to UCS-4 so that a character stored as a surrogate pair gives one code, not half
    // of one.
    return text.toUcs4().value(0);
}

void InstallKeyFilter(QLineEdit& box, KeyFilterKind kind) {
    if (kind == KeyFilterKind::Any) return;
    // Captures the kind by value, as the filter lives on with the box after this call returns.
    const auto filter = [kind](char32_t key) { return FilterKey(kind, key); };
    // A name box filters one typed character only; pasting and input methods stay.
    if (kind == KeyFilterKind::NoBar) {
        box.installEventFilter(new KeyFilter(box, filter, 0, false));
        return;
    }
    InstallKeyFilter(box, filter);
}

void InstallKeyFilter(QLineEdit& box, std::function<FilteredKey(char32_t)> filter, int maxKeys) {
    box.setContextMenuPolicy(Qt::NoContextMenu);
    box.setAcceptDrops(false);
    // Text composed by an input method would pass by the key events.
    box.setAttribute(Qt::WA_InputMethodEnabled, false);
    box.installEventFilter(new KeyFilter(box, std::move(filter), maxKeys, true));
}

}  // namespace k230r
