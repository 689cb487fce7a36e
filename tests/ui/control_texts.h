// What a user sees of a window's controls: the texts cut by their control's edges and the
// controls that cover one another. Each text is measured in its control's font against the room
// the style leaves it when it draws the control.
#pragma once

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <string>
#include <vector>

namespace k230r {

namespace control_texts {

inline std::string Name(const QWidget& w) {
    if (!w.objectName().isEmpty()) return w.objectName().toStdString();
    if (const auto* label = qobject_cast<const QLabel*>(&w)) return "label \"" + label->text().toStdString() + "\"";
    return w.metaObject()->className();
}

// Inside a grid (its cell editors) or inside a compound control: the grids have a test of
// their own, and a compound control is checked as a whole.
inline bool PartOfAnother(const QWidget& w, const QWidget& window) {
    for (const QWidget* up = w.parentWidget(); up != nullptr && up != &window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QComboBox*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up)) {
            return true;
        }
    }
    return false;
}

// The width of a caption as drawn, its '&' a mnemonic mark.
inline int CaptionWidth(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.size(Qt::TextShowMnemonic, line).width());
    }
    return widest;
}

inline int LabelTextWidth(const QLabel& label) {
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setDocumentMargin(0);
        document.setHtml(label.text());
        return static_cast<int>(std::ceil(document.idealWidth()));
    }
    const QFontMetrics metrics(label.font());
    if (label.buddy() != nullptr) return CaptionWidth(metrics, label.text());
    int widest = 0;
    for (const QString& line : label.text().split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// What is cut of the control's texts; empty when all of them show whole.
inline std::string CutText(const QWidget& w) {
    const QStyle& style = *w.style();
    const QFontMetrics metrics(w.font());
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->wordWrap() || label->text().isEmpty()) return {};
        int room = label->contentsRect().width() - 2 * label->margin();
        if (label->indent() > 0) room -= label->indent();
        if (LabelTextWidth(*label) > room) return "\"" + label->text().toStdString() + "\" in " + std::to_string(room) + " px";
        return {};
    }
    if (const auto* box = qobject_cast<const QComboBox*>(&w)) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        const int room = style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 2;
        for (int i = 0; i < box->count(); ++i) {
            int need = metrics.horizontalAdvance(box->itemText(i));
            if (!box->itemIcon(i).isNull()) need += box->iconSize().width() + 4;
            if (need > room) return "entry \"" + box->itemText(i).toStdString() + "\" in " + std::to_string(room) + " px";
        }
        return {};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
        if (button->text().isEmpty()) return {};
        QStyleOptionButton option;
        option.initFrom(button);
        if (button->autoDefault() || button->isDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        // Clear of the frame by the style's margin.
        const int room = style.subElementRect(QStyle::SE_PushButtonContents, &option, button).width() -
                         style.pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        int need = CaptionWidth(metrics, button->text());
        if (!button->icon().isNull()) need += button->iconSize().width() + 4;
        if (need > room) return "\"" + button->text().toStdString() + "\" in " + std::to_string(room) + " px";
        return {};
    }
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
        const auto& button = static_cast<const QAbstractButton&>(w);
        if (button.text().isEmpty()) return {};
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        const bool check = qobject_cast<const QCheckBox*>(&w) != nullptr;
        const int room =
            style.subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, &button).width();
        int need = CaptionWidth(metrics, button.text());
        if (!button.icon().isNull()) need += button.iconSize().width() + 4;
        if (need > room) return "\"" + button.text().toStdString() + "\" in " + std::to_string(room) + " px";
        return {};
    }
    if (const auto* bar = qobject_cast<const QTabBar*>(&w)) {
        const QWidget* holder = bar->parentWidget();
        const int visible = std::min(bar->width(), holder != nullptr ? holder->width() - bar->x() : bar->width());
        const int space = style.pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        // With its scroll buttons shown, a bar shows the tabs past its ends when it is scrolled.
        bool scrolls = false;
        for (const QWidget* button : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (button->objectName() == QLatin1String("ScrollLeftButton") && button->isVisibleTo(bar)) scrolls = true;
        }
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) continue;
            const QRect tab = bar->tabRect(i);
            const bool outside = tab.left() < 0 || tab.right() >= visible;
            if ((outside && !scrolls) || CaptionWidth(metrics, bar->tabText(i)) + space > tab.width()) {
                return "tab \"" + bar->tabText(i).toStdString() + "\" in " + std::to_string(tab.width()) + " px";
            }
        }
        return {};
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&w)) {
        if (frame->title().isEmpty()) return {};
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = frame->alignment();
        if (frame->isFlat()) option.features |= QStyleOptionFrame::Flat;
        const QRect title = style.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        // The title sits within the frame, as far from its right end as from its left.
        if (title.right() >= frame->width() - title.left()) {
            return "title \"" + frame->title().toStdString() + "\" in " + std::to_string(frame->width()) + " px";
        }
        return {};
    }
    return {};
}

// Where a control shows in its parent: a label without a frame or a background shows only its
// text, and may reach over empty room.
inline QRect ShownPlace(const QWidget& w) {
    const auto* label = qobject_cast<const QLabel*>(&w);
    if (label == nullptr || label->frameShape() != QFrame::NoFrame || label->autoFillBackground() || label->text().isEmpty() ||
        label->wordWrap()) {
        return w.geometry();
    }
    const QSize text(LabelTextWidth(*label), QFontMetrics(label->font()).height());
    const QRect inside = QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, label->contentsRect());
    return inside.translated(label->pos());
}

// The controls whose overlap a user would see.
inline bool IsControl(const QWidget& w) {
    return qobject_cast<const QLabel*>(&w) || qobject_cast<const QAbstractButton*>(&w) ||
           qobject_cast<const QComboBox*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
           qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QGroupBox*>(&w) ||
           qobject_cast<const QTabWidget*>(&w) || qobject_cast<const QAbstractItemView*>(&w) ||
           qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w) ||
           qobject_cast<const QProgressBar*>(&w);
}

}  // namespace control_texts

// Every cut text of the window's visible controls, as "<control>: <what>".
inline std::vector<std::string> CutControlTexts(const QWidget& window) {
    std::vector<std::string> cut;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(&window) || control_texts::PartOfAnother(*w, window)) continue;
        const std::string what = control_texts::CutText(*w);
        if (!what.empty()) cut.push_back(control_texts::Name(*w) + ": " + what);
    }
    return cut;
}

// Every pair of visible sibling controls that cover one another.
inline std::vector<std::string> OverlappingControls(const QWidget& window) {
    std::vector<std::string> overlaps;
    std::vector<const QWidget*> parents{&window};
    for (const QWidget* w : window.findChildren<QWidget*>()) parents.push_back(w);
    for (const QWidget* parent : parents) {
        if (!parent->isVisibleTo(&window) && parent != &window) continue;
        if (parent != &window && control_texts::PartOfAnother(*parent, window)) continue;
        if (qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QComboBox*>(parent) ||
            qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QTabBar*>(parent)) {
            continue;
        }
        std::vector<const QWidget*> controls;
        for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && child->isVisibleTo(&window) && control_texts::IsControl(*child)) controls.push_back(child);
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                // Places in twips rounded to pixels may share a pixel's edge: that shows no overlap.
                const QRect both = control_texts::ShownPlace(*controls[i]).intersected(control_texts::ShownPlace(*controls[j]));
                if (both.width() > 1 && both.height() > 1) {
                    overlaps.push_back(control_texts::Name(*controls[i]) + " and " + control_texts::Name(*controls[j]) +
                                       " by " + std::to_string(both.width()) + " x " + std::to_string(both.height()) + " px");
                }
            }
        }
    }
    return overlaps;
}

}  // namespace k230r
