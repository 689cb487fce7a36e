/*
 * Shows the available items and the chosen members side by side, with buttons that move items
 * across and, where the layout asks for them, buttons that order them. Each button changes the
 * model first and then runs Step, which shows a message if there is one, brings the current rows
 * up to date and tells the owner through changed_. ShowModel does not call changed_, so the owner
 * can call it from its own refresh without starting a loop.
 */
#include "ui/editors/member_pair_panel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"

namespace k230r {

namespace {

// The number column of numbered items needs little room; the name takes the rest.
void SizeView(QTableView& view, bool numbered) {
    // With numbers the view is at least 260 wide and 70 go to the first column, otherwise 300 and
    // 150.
    view.setMinimumSize(numbered ? 260 : 300, 300);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.horizontalHeader()->resizeSection(0, numbered ? 70 : 150);
}

}  // namespace

MemberPairPanel::MemberPairPanel(MemberListEditorModel& model, UiServices& services, std::function<void()> changed,
                                 QWidget* parent)
    : QWidget(parent), model_(model), services_(services), changed_(std::move(changed)) {
    const MemberPairLayout& layout = model_.layout();
    const auto text = [&](long id) { return Q(services_.texts.GetLangText(id, "OTHER")); };
    QStringList headers;
    for (int c = 0; c < layout.columns; ++c) headers << text(layout.headerTextIds[c]);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* availableTitle = new QLabel(text(layout.availableTitle), this);
    availableTitle->setObjectName("Label3(0)");
    auto* membersTitle = new QLabel(text(layout.membersTitle), this);
    membersTitle->setObjectName("Label3(1)");
    available_ = new QTableView(this);
    available_->setObjectName("ListView1(0)");
    members_ = new QTableView(this);
    members_->setObjectName("ListView1(1)");
    // The bindings come before SizeView, since resizeSection has no effect on a header that has no
    // columns yet.
    availableBinding_ = std::make_unique<MemberListBinding>(*available_, model_.pair().available(), headers);
    memberBinding_ = std::make_unique<MemberListBinding>(*members_, model_.pair().members(), headers);
    members_->setSelectionMode(QAbstractItemView::SingleSelection);
    available_->setProperty(kHelpKeyProperty, QString::fromLatin1(layout.availableHelpKey));
    members_->setProperty(kHelpKeyProperty, QString::fromLatin1(layout.membersHelpKey));
    SizeView(*available_, layout.orderButtons);
    SizeView(*members_, layout.orderButtons);
    availableTitle->setBuddy(available_);
    membersTitle->setBuddy(members_);

    in_ = new QPushButton(QStringLiteral(">>"), this);
    in_->setObjectName("CommandIn");
    out_ = new QPushButton(QStringLiteral("<<"), this);
    out_->setObjectName("CommandOut");
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(in_);
    moves->addWidget(out_);
    moves->addStretch();
    // In() and Out() do the move and return the text id of a message, or 0 when there is nothing
    // to tell; Step takes it from there.
    connect(in_, &QPushButton::clicked, this, [this] { Step(model_.In()); });
    connect(out_, &QPushButton::clicked, this, [this] { Step(model_.Out()); });

    grid->addWidget(availableTitle, 0, 0);
    grid->addWidget(membersTitle, 0, 2);
    grid->addWidget(available_, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(members_, 1, 2);
    if (layout.orderButtons) {
        const char* captions[6] = {"&ID", "&Name", "&Up", "&Down", "&ID", "&Name"};
        for (int i = 0; i < 6; ++i) {
            // The buttons are made only for a layout that asks for them, which is why ShowModel
            // tests the entries of order_ for null. Buttons 0 to 3 act on the members, 4 and 5 on
            // the available items.
            order_[static_cast<std::size_t>(i)] = new QPushButton(QString::fromLatin1(captions[i]), this);
            order_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Command_Order(%1)").arg(i));
            order_[static_cast<std::size_t>(i)]->setAutoDefault(false);
        }
        // Column 2 holds the number in four digits; the name is column 1.
        connect(order_[0], &QPushButton::clicked, this, [this] { model_.SortMembers(2); Step(0); });
        // Sorting yields no message, so Step gets 0 and only refreshes the current rows and tells
        // the owner.
        connect(order_[1], &QPushButton::clicked, this, [this] { model_.SortMembers(1); Step(0); });
        connect(order_[2], &QPushButton::clicked, this, [this] { Step(model_.Up()); });
        connect(order_[3], &QPushButton::clicked, this, [this] { Step(model_.Down()); });
        connect(order_[4], &QPushButton::clicked, this, [this] { model_.SortAvailable(2); Step(0); });
        connect(order_[5], &QPushButton::clicked, this, [this] { model_.SortAvailable(1); Step(0); });
        auto* availableOrder = new QHBoxLayout;
        auto* memberOrder = new QHBoxLayout;
        availableOrder->addWidget(order_[4]);
        availableOrder->addWidget(order_[5]);
        availableOrder->addStretch();
        for (int i = 0; i < 4; ++i) memberOrder->addWidget(order_[static_cast<std::size_t>(i)]);
        memberOrder->addStretch();
        grid->addLayout(availableOrder, 2, 0);
        grid->addLayout(memberOrder, 2, 2);
    }
    // Keeps Enter with the dialog's default button even when one of these has the focus.
    for (QPushButton* b : {in_, out_}) b->setAutoDefault(false);
    ShowModel();
}

MemberPairPanel::~MemberPairPanel() = default;

// Enables or disables both lists and the buttons together, as the model says whether the pair can
// be used at present, then brings the current rows in line.
void MemberPairPanel::ShowModel() {
    const bool on = model_.pairEnabled();
    for (QWidget* w : {static_cast<QWidget*>(available_), static_cast<QWidget*>(members_),
                       static_cast<QWidget*>(in_), static_cast<QWidget*>(out_)}) {
        w->setEnabled(on);
    }
    for (QPushButton* b : order_) {
        if (b) b->setEnabled(on);
    }
    ShowCurrent();
}

// Reordering keeps an item current that the views have not been told of.
void MemberPairPanel::ShowCurrent() {
    const auto show = [](QTableView& view, const MemberList& list, QItemSelectionModel::SelectionFlags flags) {
        // The model counts items from 1 and the view counts rows from 0: item 3 is row 2. At 0 or
        // below there is no current item, and the invalid index clears the view's current row.
        const int current = list.CurrentItem();
        const QModelIndex index = current > 0 ? view.model()->index(current - 1, 0) : QModelIndex();
        // Skipped when the row is already current, so a refresh leaves the selection as the user
        // made it.
        if (view.selectionModel()->currentIndex() != index) view.selectionModel()->setCurrentIndex(index, flags);
    };
    // NoUpdate moves the current row without touching which rows are selected, so a selection of
    // several available items survives.
    show(*available_, model_.pair().available(), QItemSelectionModel::NoUpdate);
    // The members view selects one row at a time, so here the selection follows the current item
    // and covers the whole row.
    show(*members_, model_.pair().members(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Runs after the model has changed. A text id of 0 means no message. The owner is told last, when
// the views already show the new current rows; in the item editor that call refreshes the whole
// window, this panel included. An empty changed_ is allowed.
void MemberPairPanel::Step(long textId) {
    if (textId != 0) services_.notifier.Show(services_.texts.GetLangText(textId, "OTHER"));
    ShowCurrent();
    if (changed_) changed_();
}

}  // namespace k230r
