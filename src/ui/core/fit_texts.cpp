#include "ui/core/fit_texts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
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
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ui/core/prepare_dialog.h"

namespace k230r {

namespace {

// Lists longer than this are not measured entry by entry: their entries' characters are, and of
// the entries only those that may be the widest (at most kWidestMeasured of them).
constexpr int kMeasuredEntryByEntry = 64;
constexpr int kWidestMeasured = 16;

// The advances of a font's characters, each measured once, for the width of many entries at a
// time. Shaping a text may move its letters closer (kerning) and, rarely, apart: in the fonts the
// program offers, at every size, no text is wider than the sum of its characters' advances by a
// pixel and 1/64 of the font's height per character. A character that shaping may change beyond
// that (marks, controls, scripts that join or reorder their letters, halves of surrogate pairs)
// has no advance here: a text holding one is measured whole.
class CharAdvances {
public:
    explicit CharAdvances(const QFont& font) : metrics_(font), perCharacter_(static_cast<float>(metrics_.height()) / 64) {}

    // A width no text of the characters is wider than; false when the text is to be measured whole.
    bool Bound(const QString& text, float& bound) {
        const auto* characters = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype length = text.size();
        float sum = 0;
        for (qsizetype i = 0; i < length; ++i) {
            const char16_t c = characters[i];
            const Page* page = pages_[c >> 8].get();
            float advance = page != nullptr ? (*page)[c & 0xFF] : kUnknown;
            if (advance < 0) {
                if (advance == kWhole) return false;
                advance = Measure(c);
                if (advance < 0) return false;
            }
            sum += advance;
        }
        bound = sum + 1 + static_cast<float>(length) * perCharacter_;
        return true;
    }

private:
    static constexpr float kUnknown = -2;
    static constexpr float kWhole = -1;
    using Page = std::array<float, 256>;

    static bool Plain(QChar c) {
        if (c.isSurrogate()) return false;
        switch (c.category()) {
            case QChar::Mark_NonSpacing:
            case QChar::Mark_SpacingCombining:
            case QChar::Mark_Enclosing:
            case QChar::Other_Control:
            case QChar::Other_Format:
            case QChar::Other_NotAssigned: return false;
            default: break;
        }
        switch (c.script()) {
            case QChar::Script_Common:
            case QChar::Script_Latin:
            case QChar::Script_Greek:
            case QChar::Script_Cyrillic:
            case QChar::Script_Han:
            case QChar::Script_Hiragana:
            case QChar::Script_Katakana:
            case QChar::Script_Bopomofo: return true;
            default: return false;
        }
    }

    float Measure(char16_t c) {
        std::unique_ptr<Page>& page = pages_[c >> 8];
        if (page == nullptr) {
            page = std::make_unique<Page>();
            page->fill(kUnknown);
        }
        float& advance = (*page)[c & 0xFF];
        if (advance == kUnknown) advance = Plain(QChar(c)) ? static_cast<float>(metrics_.horizontalAdvance(QChar(c))) : kWhole;
        return advance;
    }

    QFontMetricsF metrics_;
    float perCharacter_;
    std::array<std::unique_ptr<Page>, 256> pages_;
};

// A combo box's entries as its model holds them.
class Entries {
public:
    explicit Entries(const QComboBox& box)
        : model_(*box.model()), root_(box.rootModelIndex()), column_(box.modelColumn()), iconRoom_(box.iconSize().width() + 4) {}

    int Count() const { return model_.rowCount(root_); }
    // An entry's text, and the room its icon takes beside it.
    QString Text(int row, int& iconRoom) const {
        const QModelIndex at = model_.index(row, column_, root_);
        const QVariant decoration = model_.data(at, Qt::DecorationRole);
        iconRoom = 0;
        if (decoration.isValid()) {
            const bool pixmap = decoration.userType() == QMetaType::QPixmap;
            if (pixmap ? !qvariant_cast<QPixmap>(decoration).isNull() : !qvariant_cast<QIcon>(decoration).isNull()) {
                iconRoom = iconRoom_;
            }
        }
        return model_.data(at, Qt::DisplayRole).toString();
    }

private:
    const QAbstractItemModel& model_;
    QModelIndex root_;
    int column_;
    int iconRoom_;
};

// Whether a font's shaping may space its letters beyond their advances.
bool SpacedFont(const QFont& font) {
    return font.letterSpacing() != 0 || font.wordSpacing() != 0 || font.capitalization() != QFont::MixedCase;
}

// The width of a combo box's widest entry, or of a long list a width no entry is wider than.
int MeasureWidest(const QComboBox& box) {
    const QFontMetrics metrics(box.font());
    const Entries entries(box);
    const int count = entries.Count();
    int widest = 0;
    int iconRoom = 0;
    if (count <= kMeasuredEntryByEntry || SpacedFont(box.font())) {
        for (int i = 0; i < count; ++i) {
            const QString text = entries.Text(i, iconRoom);
            widest = std::max(widest, metrics.horizontalAdvance(text) + iconRoom);
        }
        return widest;
    }
    CharAdvances advances(box.font());
    std::vector<std::pair<float, int>> bounds;  // bound, row
    bounds.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QString text = entries.Text(i, iconRoom);
        float bound = 0;
        if (advances.Bound(text, bound)) {
            bounds.emplace_back(bound + static_cast<float>(iconRoom), i);
        } else {
            widest = std::max(widest, metrics.horizontalAdvance(text) + iconRoom);
        }
    }
    // The entries whose bounds are the largest are measured until no bound left can be wider than
    // what was measured; beyond kWidestMeasured of them, the next bound stands for the rest.
    const auto larger = [](const std::pair<float, int>& a, const std::pair<float, int>& b) { return a.first > b.first; };
    const std::size_t candidates = std::min(bounds.size(), static_cast<std::size_t>(kWidestMeasured) + 1);
    std::partial_sort(bounds.begin(), bounds.begin() + static_cast<std::ptrdiff_t>(candidates), bounds.end(), larger);
    for (std::size_t k = 0; k < candidates; ++k) {
        const auto [bound, row] = bounds[k];
        if (bound <= static_cast<float>(widest)) break;
        if (k == static_cast<std::size_t>(kWidestMeasured)) {
            widest = std::max(widest, static_cast<int>(std::ceil(bound)));
            break;
        }
        const QString text = entries.Text(row, iconRoom);
        widest = std::max(widest, metrics.horizontalAdvance(text) + iconRoom);
    }
    return widest;
}

constexpr const char* kEntryWidthsProperty = "fitTextsEntryWidths";

// The widest entries of a model's columns, by font and icon room, kept on the model until its rows
// or their texts change: combo boxes that share a model measure it once, and a window laid out
// again measures nothing of a list that stayed as it was.
class EntryWidthCache final : public QObject {
public:
    static EntryWidthCache& Of(QAbstractItemModel& model) {
        if (auto* kept = static_cast<EntryWidthCache*>(model.property(kEntryWidthsProperty).value<QObject*>())) return *kept;
        auto* made = new EntryWidthCache(model);
        model.setProperty(kEntryWidthsProperty, QVariant::fromValue<QObject*>(made));
        return *made;
    }

    int Widest(const QComboBox& box) {
        const int iconWidth = box.iconSize().width();
        for (const Kept& k : kept_) {
            if (k.column == box.modelColumn() && k.iconWidth == iconWidth && k.font == box.font()) return k.widest;
        }
        const int widest = MeasureWidest(box);
        kept_.push_back({box.modelColumn(), iconWidth, box.font(), widest});
        return widest;
    }

private:
    struct Kept {
        int column;
        int iconWidth;
        QFont font;
        int widest;
    };

    explicit EntryWidthCache(QAbstractItemModel& model) : QObject(&model) {
        const auto forget = [this] { kept_.clear(); };
        connect(&model, &QAbstractItemModel::rowsInserted, this, forget);
        connect(&model, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(&model, &QAbstractItemModel::columnsInserted, this, forget);
        connect(&model, &QAbstractItemModel::columnsRemoved, this, forget);
        connect(&model, &QAbstractItemModel::modelReset, this, forget);
        connect(&model, &QAbstractItemModel::layoutChanged, this, forget);
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                    if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole) ||
                        roles.contains(Qt::DecorationRole)) {
                        kept_.clear();
                    }
                });
    }

    std::vector<Kept> kept_;
};

int WidestEntry(const QComboBox& box) {
    QAbstractItemModel* model = box.model();
    if (model == nullptr || box.count() == 0) return 0;
    // A box showing a branch of a tree model: the branch, as it is now.
    if (box.rootModelIndex().isValid()) return MeasureWidest(box);
    return EntryWidthCache::Of(*model).Widest(box);
}

// What a control's text measured last, kept on the control with what the measure read (its text
// and what else shapes it, and its font): measured again only when one of them changed.
struct MeasuredText {
    QString key;
    QFont font;
    int width = 0;
};

constexpr const char* kMeasuredProperty = "fitTextsMeasured";

template <class Measure>
int Measured(const QWidget& control, const QString& key, Measure measure) {
    const QVariant kept = control.property(kMeasuredProperty);
    if (kept.metaType() == QMetaType::fromType<MeasuredText>()) {
        const MeasuredText last = kept.value<MeasuredText>();
        if (last.key == key && last.font == control.font()) return last.width;
    }
    const int width = measure();
    const_cast<QWidget&>(control).setProperty(kMeasuredProperty, QVariant::fromValue(MeasuredText{key, control.font(), width}));
    return width;
}

QStyleOptionComboBox ComboOption(const QComboBox& box) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.iconSize = box.iconSize();
    return option;
}

int ComboFitWidth(const QComboBox& box) {
    const int widest = WidestEntry(box);
    if (widest == 0) return 0;
    const QStyleOptionComboBox option = ComboOption(box);
    const QSize contents(widest, QFontMetrics(box.font()).height());
    return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &box).width();
}

// Whether every entry shows whole in a combo box of that width: within the field the style
// draws the chosen entry in (less a pixel at each end).
bool EntriesFit(const QComboBox& box, int width) {
    QStyleOptionComboBox option = ComboOption(box);
    option.rect = QRect(0, 0, width, std::max(box.height(), 1));
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    return WidestEntry(box) <= field.width() - 2;
}

QStyleOptionButton ButtonOption(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (button.autoDefault() || button.isDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button.menu() != nullptr) option.features |= QStyleOptionButton::HasMenu;
    return option;
}

// A push button's caption with its icon and menu arrow.
int CaptionWidth(const QPushButton& button, const QStyleOptionButton& option) {
    const QString text = button.text();
    int width = Measured(button, text, [&] { return QFontMetrics(button.font()).size(Qt::TextShowMnemonic, text).width(); });
    if (!button.icon().isNull()) width += button.iconSize().width() + 4;
    if (button.menu() != nullptr) width += button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button);
    return width;
}

// The caption as the style pads it: the style's button margin on each side within the frame. (A
// style's own size for a button shares one margin between both sides, which leaves a long
// caption touching the frame.)
int PaddedCaptionWidth(const QPushButton& button, const QStyleOptionButton& option) {
    const QStyle& style = *button.style();
    int width = CaptionWidth(button, option) + 2 * (style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button) +
                                                     style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button));
    if ((option.features & QStyleOptionButton::AutoDefaultButton) != 0) {
        width += 2 * style.pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, &button);
    }
    return width;
}

// A widened button is at least as wide as the style makes a button of its caption (its size
// hint), and its caption keeps the style's margin on both sides.
int PushButtonFitWidth(const QPushButton& button) {
    if (button.text().isEmpty()) return 0;
    const QStyleOptionButton option = ButtonOption(button);
    const QStyle& style = *button.style();
    // The style adds one margin and the frame to the contents.
    const QSize contents(CaptionWidth(button, option) + style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button),
                         QFontMetrics(button.font()).height());
    return std::max(PaddedCaptionWidth(button, option),
                    style.sizeFromContents(QStyle::CT_PushButton, &option, contents, &button).width());
}

// Whether a button's caption keeps the style's margin on both sides in that width.
bool CaptionPadded(const QPushButton& button, int width) {
    return button.text().isEmpty() || PaddedCaptionWidth(button, ButtonOption(button)) <= width;
}

int TabsFitWidth(const QTabWidget& tabs) {
    const QTabBar* bar = tabs.tabBar();
    if (bar == nullptr || bar->count() == 0 || bar->isHidden()) return 0;
    // Tabs that are never shortened show past the bar's ends through its scroll buttons.
    if (bar->usesScrollButtons() && bar->elideMode() == Qt::ElideNone) return 0;
    QString key = QString::number(bar->shape()) + QLatin1Char(bar->documentMode() ? 'd' : ' ');
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        key += QLatin1Char('\n') + bar->tabText(i) + (bar->tabIcon(i).isNull() ? QString() : QStringLiteral("\ticon"));
    }
    key += QString::number(bar->iconSize().width());
    const int whole = Measured(*bar, key, [bar] {
        const QStyle& style = *bar->style();
        const QFontMetrics metrics(bar->font());
        int sum = 0;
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
            sum += style.sizeFromContents(QStyle::CT_TabBarTab, &option, contents, bar).width();
        }
        return sum;
    });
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

// The widgets a layout places, those of the layouts in it too.
void CollectLaidOut(QLayout& layout, std::unordered_set<const QWidget*>& laidOut) {
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item == nullptr) continue;
        if (const QWidget* w = item->widget()) laidOut.insert(w);
        if (QLayout* inner = item->layout()) CollectLaidOut(*inner, laidOut);
    }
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

// The widths the controls placed by geometry are to get, by their parents.
using Widenings = std::map<QWidget*, std::vector<std::pair<QWidget*, int>>>;

class FitPass {
public:
    explicit FitPass(QWidget& window) : window_(window) {}

    bool Run() {
        const QList<QWidget*> all = window_.findChildren<QWidget*>();
        if (QLayout* layout = window_.layout()) CollectLaidOut(*layout, laidOut_);
        for (QWidget* w : all) {
            if (QLayout* layout = w->layout()) CollectLaidOut(*layout, laidOut_);
        }
        Widenings placed;
        for (QWidget* w : all) {
            if (w->isWindow() || !Fitted(*w, window_)) continue;
            const int need = Need(*w);
            if (need > 0) Grant(*w, need, placed);
        }
        WidenPlaced(placed);
        // What a scroll area shows that never scrolls across: as wide as it needs, though nothing in
        // it widened (it may have come to need more since its window was sized, with its font or its
        // style's polish), for what passes the area's edge no user reaches.
        for (QScrollArea* area : window_.findChildren<QScrollArea*>()) {
            QWidget* shown = area->widget();
            if (shown == nullptr || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || !Fitted(*area, window_)) continue;
            Enclose(*shown);
        }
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
        // A box whose entries fit, or a button whose caption has its margins, keeps its width,
        // though the style would make a new one wider.
        if (const auto* box = qobject_cast<const QComboBox*>(&w)) return EntriesFit(*box, SureWidth(w)) ? 0 : ComboFitWidth(*box);
        if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
            return CaptionPadded(*button, SureWidth(w)) ? 0 : PushButtonFitWidth(*button);
        }
        return TextFitWidth(w);
    }

    bool LaidOut(const QWidget& w) const { return laidOut_.count(&w) != 0; }

    // The width the control has, or in a layout at least gets.
    int SureWidth(const QWidget& w) const {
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
    // columns of the design stay in line. Each shown control that moved or grew keeps the room it
    // had to its parent's right edge, up to a layout's margin: the parent is to grow for it.
    void WidenInPlace(QWidget& parent, const std::vector<std::pair<QWidget*, int>>& widths) {
        const int layoutMargin = parent.style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &parent);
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
            // The room as the design left it, before this pass moved anything.
            const int room = rooms_.try_emplace(child, std::clamp(parent.width() - 1 - at.right(), 0, layoutMargin)).first->second;
            int width = at.width();
            if (const auto g = grew.find(child); g != grew.end()) {
                width += g->second;
                if (child->maximumWidth() < width) child->setMaximumWidth(width);
                Around(*child);
            }
            if (shift[child] == 0 && width == at.width()) continue;
            child->setGeometry(at.x() + shift[child], at.y(), width, at.height());
            if (!child->isHidden()) {
                int& wanted = wanted_[&parent];
                wanted = std::max(wanted, child->geometry().right() + 1 + room);
            }
        }
        changed_ = true;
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

    // A frame to be fitted to its contents, and the frames around it.
    void Enclose(QWidget& frame) {
        int depth = 0;
        for (QWidget* at = frame.parentWidget(); at != nullptr; at = at->parentWidget()) ++depth;
        around_.emplace(std::make_pair(depth, &frame), &frame);
        Around(frame);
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
            const int room = ScreenWidth() - window_.width();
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

    int ScreenWidth() const { return ScreenRoom(window_).width(); }

    QWidget& window_;
    std::unordered_set<const QWidget*> laidOut_;
    std::map<std::pair<int, QWidget*>, QWidget*> around_;  // by depth, the innermost last
    std::map<const QWidget*, int> wanted_;                   // widths frames placed by geometry need
    std::map<const QWidget*, int> rooms_;                    // what the controls placed by geometry keep at their right
    bool changed_ = false;
};

constexpr const char* kEntriesWatched = "fitTextsEntriesWatched";

}  // namespace

int TextFitWidth(const QWidget& control) {
    if (const auto* box = qobject_cast<const QComboBox*>(&control)) return ComboFitWidth(*box);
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
        const QString title = frame->title() + QLatin1Char(' ');
        int width = Measured(*frame, title, [&] { return metrics.horizontalAdvance(title); });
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
        QAbstractItemModel* model = box->model();
        if (model == nullptr || box->property(kEntriesWatched).value<QObject*>() == model) continue;
        box->setProperty(kEntriesWatched, QVariant::fromValue<QObject*>(model));
        const auto refit = [guarded, self] {
            if (guarded != nullptr && self != nullptr) self->FitLater(*guarded);
        };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, box, refit);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, box, refit);
        QObject::connect(model, &QAbstractItemModel::modelReset, box, refit);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, box, refit);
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
