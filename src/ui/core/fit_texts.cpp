#include "ui/core/fit_texts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <map>
#include <tuple>

#include "ui/core/prepare_dialog.h"

namespace k230r {

namespace {

// A combo box's widest entry; combo boxes that share their entries are measured once a pass.
class EntryWidths {
public:
    int Widest(const QComboBox& box) {
        const QAbstractItemModel* model = box.model();
        const Key key{model, box.modelColumn(), box.font().key()};
        if (model != nullptr) {
            if (const auto found = widths_.find(key); found != widths_.end()) return found->second;
        }
        const QFontMetrics metrics(box.font());
        int widest = 0;
        for (int i = 0; i < box.count(); ++i) {
            const QString text = box.itemText(i);
            int width = metrics.horizontalAdvance(text);
            if (!box.itemIcon(i).isNull()) width += box.iconSize().width() + 4;
            widest = std::max(widest, width);
        }
        if (model != nullptr) widths_[key] = widest;
        return widest;
    }

private:
    using Key = std::tuple<const QAbstractItemModel*, int, QString>;
    std::map<Key, int> widths_;
};

QStyleOptionComboBox ComboOption(const QComboBox& box) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.iconSize = box.iconSize();
    return option;
}

int ComboFitWidth(const QComboBox& box, EntryWidths& entries) {
    const int widest = entries.Widest(box);
    if (widest == 0) return 0;
    const QStyleOptionComboBox option = ComboOption(box);
    const QSize contents(widest, QFontMetrics(box.font()).height());
    return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &box).width();
}

// Whether every entry shows whole in a combo box of that width: within the field the style
// draws the chosen entry in (less a pixel at each end).
bool EntriesFit(const QComboBox& box, int width, EntryWidths& entries) {
    QStyleOptionComboBox option = ComboOption(box);
    option.rect = QRect(0, 0, width, std::max(box.height(), 1));
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    return entries.Widest(box) <= field.width() - 2;
}

int PushButtonFitWidth(const QPushButton& button) {
    if (button.text().isEmpty()) return 0;
    const QFontMetrics metrics(button.font());
    QSize contents = metrics.size(Qt::TextShowMnemonic, button.text());
    if (!button.icon().isNull()) {
        contents.rwidth() += button.iconSize().width() + 4;
        contents.setHeight(std::max(contents.height(), button.iconSize().height()));
    }
    QStyleOptionButton option;
    option.initFrom(&button);
    if (button.autoDefault() || button.isDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button.menu() != nullptr) {
        option.features |= QStyleOptionButton::HasMenu;
        contents.rwidth() += button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button);
    }
    // The option carries no text: the caption is in the contents, and a style's smallest width of
    // a button is no room its caption needs.
    return button.style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, &button).width();
}

int TabsFitWidth(const QTabWidget& tabs) {
    const QTabBar* bar = tabs.tabBar();
    if (bar == nullptr || bar->count() == 0 || bar->isHidden()) return 0;
    // Tabs that are never shortened show past the bar's ends through its scroll buttons.
    if (bar->usesScrollButtons() && bar->elideMode() == Qt::ElideNone) return 0;
    const QStyle& style = *bar->style();
    const QFontMetrics metrics(bar->font());
    int whole = 0;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        QStyleOptionTab option;
        option.initFrom(bar);
        option.shape = bar->shape();
        option.documentMode = bar->documentMode();
        const QSize contents(metrics.size(Qt::TextShowMnemonic, bar->tabText(i)).width() +
                                 style.pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar) +
                                 (bar->tabIcon(i).isNull() ? 0 : bar->iconSize().width() + 4),
                             metrics.height() + style.pixelMetric(QStyle::PM_TabBarTabVSpace, &option, bar));
        whole += style.sizeFromContents(QStyle::CT_TabBarTab, &option, contents, bar).width();
    }
    // The bar is as wide as the tab widget leaves it beside its corners.
    return whole <= bar->width() ? 0 : tabs.width() - bar->width() + whole;
}

// A control the pass fits: not a part of a grid (its cell editors), of a combo box or of a spin
// box, and shown in the window or on a hidden page of a tab widget or a stack.
bool Fitted(const QWidget& w, const QWidget& window) {
    for (const QWidget* at = &w; at != &window; at = at->parentWidget()) {
        const QWidget* parent = at->parentWidget();
        if (parent == nullptr) return false;
        if (at != &w && (qobject_cast<const QAbstractItemView*>(at) || qobject_cast<const QComboBox*>(at) ||
                         qobject_cast<const QAbstractSpinBox*>(at))) {
            return false;
        }
        if (at->isHidden() && !qobject_cast<const QStackedWidget*>(parent)) return false;
    }
    return true;
}

bool InLayout(const QLayout& layout, const QWidget& w) {
    for (int i = 0; i < layout.count(); ++i) {
        const QLayoutItem* item = layout.itemAt(i);
        if (item == nullptr) continue;
        if (item->widget() == &w) return true;
        if (const QLayout* inner = const_cast<QLayoutItem*>(item)->layout(); inner != nullptr && InLayout(*inner, w)) {
            return true;
        }
    }
    return false;
}

bool LaidOut(const QWidget& w) {
    const QWidget* parent = w.parentWidget();
    return parent != nullptr && parent->layout() != nullptr && InLayout(*parent->layout(), w);
}

// The widget a scroll area shows (the area's viewport is its parent), or nullptr.
QScrollArea* ScrollAreaOf(const QWidget& content) {
    const QWidget* viewport = content.parentWidget();
    if (viewport == nullptr) return nullptr;
    auto* area = qobject_cast<QScrollArea*>(viewport->parentWidget());
    return area != nullptr && area->widget() == &content ? area : nullptr;
}

// Whether the widget's own children are placed by their geometry, as a plain container's are:
// the children of compound controls, splitters and scroll areas are theirs to place.
bool PlacesChildrenByGeometry(const QWidget& w) {
    return w.layout() == nullptr && !qobject_cast<const QAbstractScrollArea*>(&w) &&
           !qobject_cast<const QAbstractScrollArea*>(w.parentWidget()) && !qobject_cast<const QTabWidget*>(&w) &&
           !qobject_cast<const QTabBar*>(&w) && !qobject_cast<const QComboBox*>(&w) &&
           !qobject_cast<const QAbstractSpinBox*>(&w) && !w.inherits("QSplitter");
}

// The right end of the shown children.
int ChildrenRight(const QWidget& parent) {
    int right = 0;
    for (const QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->isHidden()) right = std::max(right, child->geometry().right() + 1);
    }
    return right;
}

// The widths the controls placed by geometry are to get, by their parents.
using Widenings = std::map<QWidget*, std::vector<std::pair<QWidget*, int>>>;

class FitPass {
public:
    explicit FitPass(QWidget& window) : window_(window) {}

    bool Run() {
        Widenings placed;
        for (QWidget* w : window_.findChildren<QWidget*>()) {
            if (w->isWindow() || !Fitted(*w, window_)) continue;
            const int need = Need(*w);
            if (need > 0) Grant(*w, need, placed);
        }
        WidenPlaced(placed);
        // The frames around the widened controls, innermost first, those of a depth together.
        while (!around_.empty()) {
            const int depth = std::prev(around_.end())->first.first;
            Widenings frames;
            while (!around_.empty() && std::prev(around_.end())->first.first == depth) {
                QWidget* frame = std::prev(around_.end())->second;
                around_.erase(std::prev(around_.end()));
                if (frame != &window_) FitFrame(*frame, frames);
            }
            WidenPlaced(frames);
        }
        return FitWindow() || changed_;
    }

private:
    int Need(const QWidget& w) {
        if (const auto* box = qobject_cast<const QComboBox*>(&w)) {
            // A box whose entries fit keeps its width, though the style would make a new one wider.
            if (EntriesFit(*box, SureWidth(w), entries_)) return 0;
            return ComboFitWidth(*box, entries_);
        }
        return TextFitWidth(w);
    }

    // The width the control has, or in a layout at least gets.
    static int SureWidth(const QWidget& w) {
        if (!LaidOut(w)) return w.width();
        return std::max(QWidgetItem(const_cast<QWidget*>(&w)).minimumSize().width(), w.isVisible() ? w.width() : 0);
    }

    // Gives a control in a layout the width as its minimum at once; one placed by its geometry is
    // noted in `placed`, to widen with its siblings.
    void Grant(QWidget& w, int need, Widenings& placed) {
        need = std::min(need, ScreenWidth());
        if (LaidOut(w)) {
            if (QWidgetItem(&w).minimumSize().width() >= need) return;
            if (w.maximumWidth() < need) w.setMaximumWidth(need);
            w.setMinimumWidth(need);
            changed_ = true;
            Around(w);
            return;
        }
        QWidget* parent = w.parentWidget();
        if (w.width() >= need || parent == nullptr || !PlacesChildrenByGeometry(*parent)) return;
        placed[parent].emplace_back(&w, need);
    }

    void WidenPlaced(const Widenings& placed) {
        for (const auto& [parent, widths] : placed) WidenInPlace(*parent, widths);
    }

    // Controls placed by their geometry widen to the right, and the controls to the right of each
    // move over by as much as it grew (by the most where several are left of them), so that the
    // columns of the design stay in line. Their parent is to leave them the margin it left its
    // rightmost control, up to a layout's.
    void WidenInPlace(QWidget& parent, const std::vector<std::pair<QWidget*, int>>& widths) {
        const int rightBefore = ChildrenRight(parent);
        std::vector<QWidget*> children;
        for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow()) children.push_back(child);
        }
        std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        std::map<const QWidget*, QRect> was;
        std::map<const QWidget*, int> grew;
        for (const QWidget* child : children) was[child] = child->geometry();
        for (const auto& [w, need] : widths) grew[w] = need - w->width();
        std::map<const QWidget*, int> shift;
        for (const QWidget* s : children) {
            int by = 0;
            for (const QWidget* t : children) {
                // (Places in twips rounded to pixels may share their edge's pixel with a neighbour.)
                if (t == s || was[t].x() >= was[s].x() || was[s].x() < was[t].right()) continue;
                const auto g = grew.find(t);
                by = std::max(by, shift[t] + (g != grew.end() ? g->second : 0));
            }
            shift[s] = by;
        }
        for (QWidget* child : children) {
            const QRect at = was[child];
            int width = at.width();
            if (const auto g = grew.find(child); g != grew.end()) {
                width += g->second;
                if (child->maximumWidth() < width) child->setMaximumWidth(width);
                Around(*child);
            }
            if (shift[child] != 0 || width != at.width()) child->setGeometry(at.x() + shift[child], at.y(), width, at.height());
        }
        changed_ = true;
        const int rightAfter = ChildrenRight(parent);
        if (rightAfter > rightBefore) {
            const int margin = std::clamp(parent.width() - rightBefore, 0,
                                          parent.style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &parent));
            int& wanted = wanted_[&parent];
            wanted = std::max(wanted, rightAfter + margin);
        }
    }

    // The frames around a widened control, up to the window, to be fitted after it.
    void Around(QWidget& w) {
        int depth = 0;
        for (QWidget* at = w.parentWidget(); at != nullptr; at = at->parentWidget()) ++depth;
        for (QWidget* at = w.parentWidget(); at != nullptr; at = at->parentWidget()) {
            --depth;
            around_.emplace(std::make_pair(depth, at), at);
            if (at == &window_) break;
        }
    }

    // A frame as wide as its contents need: its layout's minimum (a group frame's title too), or
    // the room its widened children take.
    void FitFrame(QWidget& frame, Widenings& placed) {
        int need = 0;
        if (const auto found = wanted_.find(&frame); found != wanted_.end()) need = found->second;
        if (frame.layout() != nullptr || qobject_cast<const QTabWidget*>(&frame) || qobject_cast<const QGroupBox*>(&frame)) {
            need = std::max({need, frame.minimumSizeHint().width(), frame.minimumWidth()});
        }
        if (QScrollArea* area = ScrollAreaOf(frame)) {
            // The area grows to its contents' width as far as the screen has room for the window
            // and its frame; its scroll bar shows the rest.
            constexpr int kWindowFrame = 16;
            const int room = ScreenWidth() - kWindowFrame - window_.width();
            const int grow = std::min(need - area->viewport()->width(), room);
            if (grow > 0) {
                Widenings alone;
                Grant(*area, area->width() + grow, alone);
                WidenPlaced(alone);
            }
            return;
        }
        if (need > frame.width()) Grant(frame, need, placed);
    }

    // The window as wide as its layout's minimum and its widened children need.
    bool FitWindow() {
        int need = 0;
        if (const auto found = wanted_.find(&window_); found != wanted_.end()) need = found->second;
        if (QLayout* layout = window_.layout()) {
            layout->activate();
            need = std::max(need, layout->totalMinimumSize().width());
        }
        need = std::min(need, ScreenWidth());
        if (window_.width() >= need) return false;
        if (window_.minimumWidth() == window_.maximumWidth()) {
            window_.setFixedWidth(need);
        } else {
            window_.setMinimumWidth(std::max(window_.minimumWidth(), need));
            if (window_.maximumWidth() < need) window_.setMaximumWidth(need);
            window_.resize(need, window_.height());
        }
        return true;
    }

    int ScreenWidth() const {
        const QScreen* screen = window_.screen();
        return screen != nullptr ? screen->availableGeometry().width() : QWIDGETSIZE_MAX;
    }

    QWidget& window_;
    EntryWidths entries_;
    std::map<std::pair<int, QWidget*>, QWidget*> around_;  // by depth, the innermost last
    std::map<const QWidget*, int> wanted_;                   // widths frames placed by geometry need
    bool changed_ = false;
};

constexpr const char* kEntriesWatched = "fitTextsEntriesWatched";

}  // namespace

int TextFitWidth(const QWidget& control) {
    if (const auto* box = qobject_cast<const QComboBox*>(&control)) {
        EntryWidths entries;
        return ComboFitWidth(*box, entries);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) return PushButtonFitWidth(*button);
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control)) {
        return static_cast<const QAbstractButton&>(control).text().isEmpty() ? 0 : control.sizeHint().width();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->wordWrap() || label->text().isEmpty() ? 0 : label->minimumSizeHint().width();
    }
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&control)) return TabsFitWidth(*tabs);
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
        if (frame->title().isEmpty()) return 0;
        // The title alone: what a layout inside needs is the frame's to fit after its controls.
        const QFontMetrics metrics(frame->font());
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.lineWidth = 1;
        if (frame->isFlat()) option.features |= QStyleOptionFrame::Flat;
        int width = metrics.horizontalAdvance(frame->title() + QLatin1Char(' '));
        if (frame->isCheckable()) {
            width += frame->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, frame) +
                     frame->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, frame);
        }
        return frame->style()->sizeFromContents(QStyle::CT_GroupBox, &option, QSize(width, metrics.height()), frame).width();
    }
    return 0;
}

bool WidenToFitTexts(QWidget& window) { return FitPass(window).Run(); }

FitTextsOnShow::FitTextsOnShow() {
    later_.setSingleShot(true);
    later_.setInterval(0);
    QObject::connect(&later_, &QTimer::timeout, this, [this] { FitPending(); });
    qApp->installEventFilter(this);
}

FitTextsOnShow::~FitTextsOnShow() {
    if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool FitTextsOnShow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Resize && type != QEvent::WindowTitleChange &&
        type != QEvent::LayoutRequest) {
        return false;
    }
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* dialog = qobject_cast<QDialog*>(widget->window());
    if (dialog == nullptr || !dialog->isVisible()) return false;
    if (type == QEvent::LayoutRequest) {
        // A control's text, entries, font or visibility changed: once the window has settled.
        FitLater(*dialog);
        return false;
    }
    if (widget != dialog) return false;
    if (type == QEvent::Show) {
        Fit(*dialog);
    } else {
        // A layout of a fixed size gives the window its own width again each time it is laid out
        // (a resize), and a title may change while the window is open.
        WidenToFitTitle(*dialog);
    }
    return false;
}

void FitTextsOnShow::Fit(QWidget& window) {
    WidenToFitTexts(window);
    WidenToFitTitle(window);
    // A combo box's entries change without a layout request.
    const QPointer<QWidget> guarded(&window);
    const QPointer<FitTextsOnShow> self(this);
    for (QComboBox* box : window.findChildren<QComboBox*>()) {
        if (box->property(kEntriesWatched).toBool() || box->model() == nullptr) continue;
        box->setProperty(kEntriesWatched, true);
        const auto refit = [guarded, self] {
            if (guarded != nullptr && self != nullptr) self->FitLater(*guarded);
        };
        QAbstractItemModel* model = box->model();
        QObject::connect(model, &QAbstractItemModel::rowsInserted, box, refit);
        QObject::connect(model, &QAbstractItemModel::modelReset, box, refit);
        QObject::connect(model, &QAbstractItemModel::dataChanged, box, refit);
    }
}

void FitTextsOnShow::FitLater(QWidget& window) {
    if (std::find(pending_.begin(), pending_.end(), &window) == pending_.end()) pending_.emplace_back(&window);
    if (!later_.isActive()) later_.start();
}

void FitTextsOnShow::FitPending() {
    std::vector<QPointer<QWidget>> windows;
    windows.swap(pending_);
    for (const QPointer<QWidget>& window : windows) {
        if (window != nullptr && window->isVisible()) Fit(*window);
    }
}

}  // namespace k230r
