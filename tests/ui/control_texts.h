// What a user sees of a window's controls: the texts cut by their control's edges, the controls
// that cover one another or show only in part, the buttons whose captions touch their frames, the
// controls nearer the window's edge than its margin, the labels that touch the control beside
// them, the grids' titles, and a window too large for its screen. Each text is measured in its
// control's font against the room the style leaves it when it draws the control.
#pragma once

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QStackedWidget>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextDocument>
#include <QTextLayout>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ui/core/prepare_dialog.h"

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

// The width of a push button's caption with the style's button margin on each side within its
// frame (and its icon, menu arrow and default frame).
inline int PaddedCaptionWidth(const QPushButton& button) {
    const QStyle& style = *button.style();
    QStyleOptionButton option;
    option.initFrom(&button);
    if (button.autoDefault() || button.isDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    int width = CaptionWidth(QFontMetrics(button.font()), button.text()) +
                2 * (style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button) +
                     style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button));
    if (!button.icon().isNull()) width += button.iconSize().width() + 4;
    if (button.menu() != nullptr) width += style.pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button);
    if ((option.features & QStyleOptionButton::AutoDefaultButton) != 0) {
        width += 2 * style.pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, &button);
    }
    return width;
}

// A stable name of a control within its window, in any language: the object names (or kinds and
// places among their like) from the window down.
inline std::string Path(const QWidget& w, const QWidget& window) {
    std::string path;
    for (const QWidget* at = &w; at != nullptr && at != &window; at = at->parentWidget()) {
        std::string step = at->objectName().toStdString();
        if (step.empty()) {
            int place = 0;
            if (const QObject* parent = at->parent()) {
                for (const QObject* sibling : parent->children()) {
                    if (sibling == at) break;
                    if (sibling->metaObject() == at->metaObject()) ++place;
                }
            }
            step = std::string(at->metaObject()->className()) + "#" + std::to_string(place);
        }
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

// The parents whose controls are looked at for their margins: shown containers that are not
// compound controls, the pages of a stack or a scroll area's viewport (what the viewport shows
// is: its controls keep their margins within it, wherever it is scrolled to).
inline bool HoldsControls(const QWidget& parent, const QWidget& window) {
    if (&parent == &window) return true;
    if (!parent.isVisibleTo(&window) || PartOfAnother(parent, window)) return false;
    if (qobject_cast<const QAbstractItemView*>(&parent) || qobject_cast<const QComboBox*>(&parent) ||
        qobject_cast<const QAbstractSpinBox*>(&parent) || qobject_cast<const QTabBar*>(&parent) ||
        qobject_cast<const QTabWidget*>(&parent) || qobject_cast<const QStackedWidget*>(&parent)) {
        return false;
    }
    const QWidget* up = parent.parentWidget();
    return up == nullptr || !qobject_cast<const QAbstractScrollArea*>(up);
}

inline bool InLayout(const QLayout& layout, const QWidget& w) {
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item == nullptr) continue;
        if (item->widget() == &w) return true;
        if (item->layout() != nullptr && InLayout(*item->layout(), w)) return true;
    }
    return false;
}

}  // namespace control_texts

namespace control_texts {

// The lines a title wraps into in that room, as the header breaks them.
inline QStringList WrappedLines(const QFont& font, int room, const QString& text) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

inline std::string CutHeaderIn(const QHeaderView& header, const QFont& font, int width, const QString& text, bool wraps) {
    const QFontMetrics metrics(font);
    const int room = width - 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) - 2;
    if (!wraps) return metrics.horizontalAdvance(text) > room ? "\"" + text.toStdString() + "\" is cut" : std::string();
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word) > room) return "the word \"" + word.toStdString() + "\" is cut";
    }
    const int height = metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text).height();
    if (height > 2 * metrics.lineSpacing()) return "more than two lines";
    if (height > header.height()) return "the header is too low";
    // A number and its unit read as one word ("24 h").
    const QStringList lines = WrappedLines(font, room, text);
    static const QRegularExpression endsInNumber(QStringLiteral("\\d$"));
    static const QRegularExpression startsWithWord(QStringLiteral("^\\p{L}"));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].contains(endsInNumber) && lines[i + 1].contains(startsWithWord)) {
            return "\"" + lines[i + 1].toStdString() + "\" parted from its number";
        }
    }
    return {};
}

}  // namespace control_texts

// A header's title is cut when it does not show whole in the column, in each font the header
// draws it in (its own, and bold for the sections of the selection where it marks them): a title
// that wraps when a word of it is wider than the column, it needs a third line, the header is
// lower than its lines or a number's unit goes to the next line; any other when it is wider than
// the column.
inline std::string CutHeader(const QHeaderView& header, int width, const QString& text, bool wraps = true) {
    std::string cut = control_texts::CutHeaderIn(header, header.font(), width, text, wraps);
    if (cut.empty() && header.highlightSections()) {
        QFont bold = header.font();
        bold.setBold(true);
        cut = control_texts::CutHeaderIn(header, bold, width, text, wraps);
        if (!cut.empty()) cut += " in bold";
    }
    return cut;
}

// A value's text is cut when it is wider than the cell leaves it: the item delegate's margins and
// the grid line.
inline std::string CutCell(const QTableView& view, int width, const QString& text) {
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    if (QFontMetrics(view.font()).horizontalAdvance(text) > width - 2 * margin - 1) return "cut";
    return {};
}

// An entry of a list or a tree (a file dialog's detail list) is cut when its text is wider than
// the style leaves it beside its icon: the item's text rectangle less the text margins.
inline std::string CutItemText(const QAbstractItemView& view, const QModelIndex& index) {
    const QStyle& style = *view.style();
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.rect = view.visualRect(index);
    option.text = index.data(Qt::DisplayRole).toString();
    option.features |= QStyleOptionViewItem::HasDisplay;
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    option.displayAlignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
    if (const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>(); !icon.isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.icon = icon;
        const int small = style.pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
        option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(small, small);
    }
    const int room = style.subElementRect(QStyle::SE_ItemViewItemText, &option, &view).width() -
                     2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    if (!option.text.isEmpty() && QFontMetrics(option.font).horizontalAdvance(option.text) > room) {
        return "\"" + option.text.toStdString() + "\" in " + std::to_string(room) + " px";
    }
    return {};
}

// The cut titles of the window's shown grids: the columns' and the rows'.
inline std::vector<std::string> CutGridTitles(const QWidget& window) {
    std::vector<std::string> cut;
    for (const QTableView* view : window.findChildren<QTableView*>()) {
        if (!view->isVisibleTo(&window) || control_texts::PartOfAnother(*view, window) || view->model() == nullptr) continue;
        const QAbstractItemModel& model = *view->model();
        const QHeaderView& columns = *view->horizontalHeader();
        if (columns.isVisibleTo(&window)) {
            for (int c = 0; c < model.columnCount(); ++c) {
                if (view->isColumnHidden(c)) continue;
                const QString title = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                const QVariant alignment = model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
                const int flags = alignment.isValid() ? alignment.toInt() : static_cast<int>(columns.defaultAlignment());
                const std::string what = CutHeader(columns, columns.sectionSize(c), title, (flags & Qt::TextWordWrap) != 0);
                if (!what.empty()) cut.push_back(control_texts::Name(*view) + " column " + std::to_string(c + 1) + ": " + what);
            }
        }
        const QHeaderView& rows = *view->verticalHeader();
        if (rows.isVisibleTo(&window)) {
            // Of a long grid its first and last rows: its row titles grow longer down the grid.
            constexpr int kEnds = 100;
            const int count = model.rowCount();
            for (int r = 0; r < count; r = r + 1 == kEnds && count > 3 * kEnds ? count - kEnds : r + 1) {
                const QString title = model.headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
                const std::string what = CutHeader(rows, rows.width(), title, false);
                if (!what.empty()) cut.push_back(control_texts::Name(*view) + " row " + std::to_string(r + 1) + ": " + what);
            }
        }
    }
    return cut;
}

// The push buttons whose captions lack the style's button margin on either side.
inline std::vector<std::string> UnpaddedButtons(const QWidget& window) {
    std::vector<std::string> unpadded;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window) || control_texts::PartOfAnother(*button, window) || button->text().isEmpty()) continue;
        const int padded = control_texts::PaddedCaptionWidth(*button);
        if (button->width() < padded) {
            unpadded.push_back("\"" + button->text().toStdString() + "\" in " + std::to_string(button->width()) + " of " +
                               std::to_string(padded) + " px");
        }
    }
    return unpadded;
}

// The widths of the window's shown push buttons with captions, by their paths.
inline std::map<std::string, int> ButtonWidths(const QWidget& window) {
    std::map<std::string, int> widths;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window) || control_texts::PartOfAnother(*button, window) || button->text().isEmpty()) continue;
        widths[control_texts::Path(*button, window)] = button->width();
    }
    return widths;
}

// The push buttons wider than their design (`designed`, by path) but narrower than the style makes
// a button of their caption (their size hint).
inline std::vector<std::string> NarrowWidenedButtons(const QWidget& window, const std::map<std::string, int>& designed) {
    std::vector<std::string> narrow;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window) || control_texts::PartOfAnother(*button, window) || button->text().isEmpty()) continue;
        const auto found = designed.find(control_texts::Path(*button, window));
        if (found == designed.end() || button->width() <= found->second) continue;
        if (button->width() < button->sizeHint().width()) {
            narrow.push_back("\"" + button->text().toStdString() + "\" widened to " + std::to_string(button->width()) +
                             " px, below its size hint " + std::to_string(button->sizeHint().width()));
        }
    }
    return narrow;
}

// The room a window's design leaves between the parents that place their controls by their
// geometry and the controls they show (the texts of labels): by each parent's path the least at
// its left and at its right, and by each control's path its own.
struct EdgeRoom {
    int left = 0;
    int right = 0;
};
struct DesignedRoom {
    std::map<std::string, EdgeRoom> parents;
    std::map<std::string, EdgeRoom> controls;

    // Takes what `other` names that this does not name yet.
    void Add(const DesignedRoom& other) {
        parents.insert(other.parents.begin(), other.parents.end());
        controls.insert(other.controls.begin(), other.controls.end());
    }
};

inline DesignedRoom PlacedEdgeRoom(const QWidget& window) {
    DesignedRoom room;
    std::vector<const QWidget*> parents{&window};
    for (const QWidget* w : window.findChildren<QWidget*>()) parents.push_back(w);
    for (const QWidget* parent : parents) {
        if (!control_texts::HoldsControls(*parent, window) || parent->layout() != nullptr) continue;
        bool any = false;
        EdgeRoom least{1 << 20, 1 << 20};
        for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || !child->isVisibleTo(&window) || !control_texts::IsControl(*child)) continue;
            const QRect shown = control_texts::ShownPlace(*child);
            const EdgeRoom own{shown.left(), parent->width() - 1 - shown.right()};
            room.controls[control_texts::Path(*child, window)] = own;
            least.left = std::min(least.left, own.left);
            least.right = std::min(least.right, own.right);
            any = true;
        }
        if (any) room.parents[control_texts::Path(*parent, window)] = least;
    }
    return room;
}

// The controls that stand nearer their parent's edge than the window's margin. In a layout: outside
// the layout's margins. Placed by geometry (by a parent `designed` names): at the left nearer than
// the room the design leaves the parent's controls, the window's margin (its layout's, or the room
// its design leaves at its own edges) or the style's layout margin, whichever is least; at the
// right nearer than the room the design leaves the control itself or the style's layout margin,
// whichever is less. A window as wide as its screen lets it be, which the rule lets grow no
// further, is not held to its right margin.
inline std::vector<std::string> MarginFaults(const QWidget& window, const DesignedRoom& designed) {
    std::vector<std::string> faults;
    int windowLeft = 0;
    if (const QLayout* layout = window.layout()) {
        windowLeft = layout->contentsMargins().left();
    } else if (const auto found = designed.parents.find(""); found != designed.parents.end()) {
        windowLeft = found->second.left;
    }
    const bool screenWide = window.width() >= ScreenRoom(window).width();
    std::vector<const QWidget*> parents{&window};
    for (const QWidget* w : window.findChildren<QWidget*>()) parents.push_back(w);
    for (const QWidget* parent : parents) {
        if (!control_texts::HoldsControls(*parent, window)) continue;
        const QLayout* layout = parent->layout();
        const QStyle& style = *parent->style();
        const int styleLeft = style.pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, parent);
        const int styleRight = style.pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, parent);
        const auto placed = designed.parents.find(control_texts::Path(*parent, window));
        if (layout == nullptr && placed == designed.parents.end()) continue;
        for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || !child->isVisibleTo(&window) || !control_texts::IsControl(*child)) continue;
            if (layout != nullptr && !control_texts::InLayout(*layout, *child)) continue;
            int left = 0;
            int right = parent->width() - 1;
            QRect shown = child->geometry();
            if (layout != nullptr) {
                const QRect inside = parent->contentsRect().marginsRemoved(layout->contentsMargins());
                left = inside.left();
                right = inside.right();
            } else {
                shown = control_texts::ShownPlace(*child);
                left = std::min({placed->second.left, windowLeft, styleLeft});
                const auto own = designed.controls.find(control_texts::Path(*child, window));
                right -= std::min(own != designed.controls.end() ? own->second.right : placed->second.right, styleRight);
            }
            if (screenWide) right = std::numeric_limits<int>::max();
            if (shown.left() < left || shown.right() > right) {
                faults.push_back(control_texts::Name(*child) + " at " + std::to_string(shown.left()) + ".." +
                                 std::to_string(shown.right()) + " within " + std::to_string(left) + ".." + std::to_string(right) +
                                 " of " + control_texts::Path(*parent, window));
            }
        }
    }
    return faults;
}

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

// The controls that show only in part: past an edge of a parent, unless the parent is a scroll
// area's viewport that scrolls that way. (A scroll area whose bar is off cuts what it does not
// show: no user reaches it.)
inline std::vector<std::string> ClippedControls(const QWidget& window) {
    std::vector<std::string> clipped;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(&window) || !control_texts::IsControl(*w) ||
            control_texts::PartOfAnother(*w, window)) {
            continue;
        }
        QRect at = control_texts::ShownPlace(*w);  // in the parent's place
        for (const QWidget* parent = w->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
            bool acrossScrolls = false;
            bool downScrolls = false;
            if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
                area != nullptr && area->viewport() == parent) {
                acrossScrolls = area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
                downScrolls = area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            }
            const QRect inside = parent->rect();
            const bool across = !acrossScrolls && (at.left() < inside.left() || at.right() > inside.right());
            const bool down = !downScrolls && (at.top() < inside.top() || at.bottom() > inside.bottom());
            if (across || down) {
                clipped.push_back(control_texts::Name(*w) + " past the " + (across ? "side" : "foot") + " of " +
                                  (parent == &window ? std::string("the window") : control_texts::Path(*parent, window)) +
                                  " (" + std::to_string(at.left()) + ".." + std::to_string(at.right()) + " x " +
                                  std::to_string(at.top()) + ".." + std::to_string(at.bottom()) + " in " +
                                  std::to_string(inside.width()) + " x " + std::to_string(inside.height()) + ")");
                break;
            }
            if (parent == &window) break;
            at = at.intersected(inside).translated(parent->pos());
        }
    }
    return clipped;
}

namespace control_texts {

// The room a style leaves between a label and the control beside it.
inline int StyleSpacing(const QWidget& label) {
    const QStyle& style = *label.style();
    const int spacing = style.pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &label);
    return spacing >= 0 ? spacing : style.layoutSpacing(QSizePolicy::Label, QSizePolicy::DefaultType, Qt::Horizontal, nullptr, &label);
}

}  // namespace control_texts

// The labels whose texts end nearer the next control to their right on their line (one that
// shares half its height or the label's) than the style's spacing; nearer than twice that when
// the next control is the label of another control (two texts so close read as one).
inline std::vector<std::string> CrowdedLabels(const QWidget& window) {
    struct Placed {
        const QWidget* control;
        QRect shown;  // in the window
    };
    std::vector<Placed> controls;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(&window) || !control_texts::IsControl(*w) ||
            control_texts::PartOfAnother(*w, window)) {
            continue;
        }
        const QRect shown = control_texts::ShownPlace(*w);
        controls.push_back({w, QRect(w->parentWidget()->mapTo(&window, shown.topLeft()), shown.size())});
    }
    std::vector<std::string> crowded;
    for (const Placed& label : controls) {
        const auto* l = qobject_cast<const QLabel*>(label.control);
        if (l == nullptr || l->text().isEmpty() || l->wordWrap()) continue;
        const Placed* next = nullptr;
        for (const Placed& other : controls) {
            if (other.control == label.control || other.shown.left() <= label.shown.left()) continue;
            if (other.control->isAncestorOf(label.control) || label.control->isAncestorOf(other.control)) continue;
            const int shared = std::min(label.shown.bottom(), other.shown.bottom()) - std::max(label.shown.top(), other.shown.top()) + 1;
            if (2 * shared < std::min(label.shown.height(), other.shown.height())) continue;
            if (next == nullptr || other.shown.left() < next->shown.left()) next = &other;
        }
        if (next == nullptr) continue;
        const int gap = next->shown.left() - label.shown.right() - 1;
        const auto* nextLabel = qobject_cast<const QLabel*>(next->control);
        const int spacing = control_texts::StyleSpacing(*l) * (nextLabel != nullptr && nextLabel->buddy() != nullptr ? 2 : 1);
        if (gap < spacing) {
            crowded.push_back(control_texts::Name(*l) + " ends " + std::to_string(gap) + " px before " +
                              control_texts::Name(*next->control) + " (" + std::to_string(spacing) + ")");
        }
    }
    return crowded;
}

// What a window manager adds around a window as common desktops draw it: its borders and title bar.
inline constexpr QSize kWindowFrame{8, 40};

// A window whose frame is larger than its screen's free area (the window manager places it), and
// the buttons that close it (OK, Cancel, Close) where a user cannot reach them: outside the
// window, or past what a scroll area shows without scrolling.
inline std::vector<std::string> OffScreenFaults(const QWidget& window) {
    std::vector<std::string> faults;
    const QScreen* screen = window.screen();
    if (screen == nullptr) return faults;
    const QSize room = screen->availableGeometry().size();
    const QSize frame = window.size() + kWindowFrame;
    if (frame.width() > room.width() || frame.height() > room.height()) {
        faults.push_back("its frame " + std::to_string(frame.width()) + " x " + std::to_string(frame.height()) +
                         " is larger than the screen's " + std::to_string(room.width()) + " x " + std::to_string(room.height()));
    }
    static const QRegularExpression closing(QStringLiteral("^(cmd|command)_?(ok|cancel|close|quit)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window) || !closing.match(button->objectName()).hasMatch()) continue;
        QRect at = button->geometry();
        bool reached = true;
        for (const QWidget* parent = button->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
            if (!parent->rect().contains(at)) {
                reached = false;
                break;
            }
            if (parent == &window) break;
            at = at.translated(parent->pos());
        }
        if (!reached) faults.push_back(control_texts::Name(*button) + " is out of reach");
    }
    return faults;
}

}  // namespace k230r
