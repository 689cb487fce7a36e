#include "ui/editors/key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace k230r {

namespace {

class KeyFilter final : public QObject {
public:
    KeyFilter(QLineEdit& box, std::function<FilteredKey(char32_t)> filter, int maxKeys)
        : QObject(&box), box_(box), filter_(std::move(filter)), maxKeys_(maxKeys) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_) return false;
        switch (event->type()) {
            case QEvent::KeyPress: return KeyPress(*static_cast<QKeyEvent*>(event));
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
                // The middle button pastes the selection on X11.
                return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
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
        } else {
            const QString text = key.text();
            if (text.isEmpty()) return false;  // arrows, Home, End: no character
            code = text.toUcs4().value(0);
        }
        const FilteredKey filtered = filter_(code);
        switch (filtered.action) {
            case KeyAction::Swallow: return true;
            case KeyAction::FocusNext: {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(&box_, &tab);
                return true;
            }
            case KeyAction::Pass:
                if (maxKeys_ > 0 && filtered.key >= 32 && filtered.key != 127 &&
                    box_.text().size() - box_.selectedText().size() >= maxKeys_) {
                    return true;
                }
                if (filtered.key == code) return false;
                box_.insert(QString::fromUcs4(&filtered.key, 1));
                return true;
        }
        return false;
    }

    QLineEdit& box_;
    std::function<FilteredKey(char32_t)> filter_;
    int maxKeys_;
};

}  // namespace

void InstallKeyFilter(QLineEdit& box, KeyFilterKind kind) {
    if (kind == KeyFilterKind::Any) return;
    InstallKeyFilter(box, [kind](char32_t key) { return FilterKey(kind, key); });
}

void InstallKeyFilter(QLineEdit& box, std::function<FilteredKey(char32_t)> filter, int maxKeys) {
    box.setContextMenuPolicy(Qt::NoContextMenu);
    box.setAcceptDrops(false);
    // Text composed by an input method would pass by the key events.
    box.setAttribute(Qt::WA_InputMethodEnabled, false);
    box.installEventFilter(new KeyFilter(box, std::move(filter), maxKeys));
}

}  // namespace k230r
