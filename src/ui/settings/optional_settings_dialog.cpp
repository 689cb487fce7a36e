#include "ui/settings/optional_settings_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "ui/core/prepare_dialog.h"

namespace k230r {

namespace {

// Fixed notes beside three lists, the same in every language.
const std::map<int, const char*>& Notes() {
    static const std::map<int, const char*> notes = {
        {151, "Recommend setting is 250ms."},
        {31, "Recommend setting is 100mS."},
        {63, " Recommend setting is 5 for normal use."},
    };
    return notes;
}

}  // namespace

OptionalSettingsDialog::OptionalSettingsDialog(OptionalSettingsModel& model, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model),
      services_(services) {
    const LanguageTexts& texts = services.texts;
    setObjectName("Frm_Opt");
    setWindowTitle(Q(texts.GetLangText(30100, "OTHER")));
    view_ = new SettingsFormView(model_.form(), texts, [this](int index, int position) { model_.Choose(index, position); },
                                 this);

    auto* layout = new QVBoxLayout(this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("Frame23");
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    tabs_ = new QTabWidget;
    tabs_->setObjectName("SSTab1");
    for (int tab = 0; tab < kOptionalTabs; ++tab) tabs_->addTab(&BuildTab(tab), Q(texts.GetLangText(39400 + tab, "OTHER")));
    tabs_->setUsesScrollButtons(true);
    scroll_->setWidget(tabs_);
    layout->addWidget(scroll_);

    // The lists on no tab and those hidden by the accessories and the band: filled, shown and
    // stored like the others, never visible.
    auto* holder = new QWidget(this);
    holder->setObjectName("HiddenLists");
    holder->hide();
    for (int i = 0; i < kOptionalCombos; ++i) {
        if (view_->combo(i) != nullptr) continue;
        view_->MakeCombo(i, *holder);
        view_->MakeLabel(i, *holder);
    }

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    layout->addLayout(buttons.row);
    PrepareDialog(*this, services, "FrmOptSetting");

    tabs_->setCurrentIndex(6);
    QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this] { TabChanged(); });
    tabs_->tabBar()->installEventFilter(this);
    for (int i = 0; i < kOptionalCombos; ++i) view_->combo(i)->installEventFilter(this);
    QObject::connect(ok_, &QPushButton::clicked, this, [this] {
        model_.Ok();
        accept();
    });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    view_->Sync();

    // As large as the tabs need, within the screen; the scroll bar takes what does not fit.
    const QSize wanted = tabs_->sizeHint() + QSize(24, ok_->sizeHint().height() + 40);
    QSize size = wanted;
    if (const QScreen* screen = parent != nullptr ? parent->screen() : QApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    }
    setFixedSize(size);
}

QWidget& OptionalSettingsDialog::BuildTab(int tab) {
    auto* page = new QWidget;
    page->setObjectName(QString("Frame3_%1").arg(tab));
    auto* grid = new QGridLayout(page);
    const auto all = CombosOfTab(tab);
    std::vector<int> lists;
    std::vector<int> frame;
    const auto frameLists = BluetoothFrameCombos();
    for (int i : all) {
        // What loading hides stays hidden until the dialog closes: it takes no place on the tab.
        if (!model_.form().Combo(i).visible) continue;
        const bool inFrame = tab == 1 && std::find(frameLists.begin(), frameLists.end(), i) != frameLists.end();
        (inFrame ? frame : lists).push_back(i);
    }
    if (tab != 1) {
        PlaceListsInColumns(*view_, *page, *grid, lists, Notes());
        return *page;
    }
    // Tab 1: the VOX lists, then the Bluetooth frame.
    auto* vox = new QGridLayout;
    PlaceListsInColumns(*view_, *page, *vox, lists, Notes());
    vox->setRowStretch(static_cast<int>((lists.size() + 1) / 2), 0);
    grid->addLayout(vox, 0, 0);
    bluetoothFrame_ = new QGroupBox(Q(model_.BluetoothFrameCaption()), page);
    bluetoothFrame_->setObjectName("FraBT");
    auto* inner = new QGridLayout(bluetoothFrame_);
    PlaceListsInColumns(*view_, *bluetoothFrame_, *inner, frame, Notes());
    bluetoothFrame_->setVisible(model_.BluetoothFrameVisible());
    grid->addWidget(bluetoothFrame_, 1, 0);
    grid->setRowStretch(2, 1);
    return *page;
}

void OptionalSettingsDialog::TabChanged() {
    const int tab = tabs_->currentIndex();
    model_.EnableCurrentTabControls(tab);
    view_->Sync();
    services_.helpTips.ShowHelpTipByTab(tab);
}

void OptionalSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    model_.EnableCurrentTabControls(tabs_->currentIndex());
    view_->Sync();
}

void OptionalSettingsDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Coming back to the window applies the current tab's enabling again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        model_.EnableCurrentTabControls(tabs_->currentIndex());
        view_->Sync();
    }
}

bool OptionalSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    const int tab = tabs_->currentIndex();
    const bool tabKey = event->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
                        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
    if (watched == tabs_->tabBar()) {
        if (event->type() == QEvent::FocusIn) TabChanged();
        // Leaving the tab strip forward goes to the tab's first list.
        const int first = model_.FirstComboOfTab(tab);
        if (tabKey && first >= 0 && view_->combo(first)->isVisible()) {
            view_->combo(first)->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    }
    // Leaving a tab's last list forward goes to OK, past the lists of the other tabs.
    const int last = model_.LastComboOfTab(tab);
    if (tabKey && last >= 0 && watched == view_->combo(last)) {
        ok_->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

}  // namespace k230r
