/*
 * Lets the user search for a contact, add it to the friends list and remove entries again.
 * FriendsModel makes the decisions: its calls return 0 or the id of a text that tells why they
 * refused, and the window shows that text. Search() must come before Add(), since Add() passes no
 * input of its own and relies on what the model kept from the search. FriendRowsModel reads the
 * same FriendsModel directly, so after each successful change the window has to call Reset() to
 * bring the list up to date.
 */
#include "ui/editors/friends_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "lists/name_lookup.h"
#include "ui/core/prepare_dialog.h"

namespace k230r {

// ---- Rows ---------------------------------------------------------------------------------------

int FriendRowsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: only the invisible root has rows, and a row has no children.
    return parent.isValid() ? 0 : static_cast<int>(friends_.rowCount());
}

int FriendRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant FriendRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const FriendEntry& f = friends_.row(static_cast<std::size_t>(index.row()));
    switch (index.column()) {
        // Index counts from zero, so the entry with Index 0 is shown as 1.
        case 0: return QString::number(f.Index + 1);
        case 1: return QString::fromStdU16String(f.Name);
        case 2: return QString::fromStdU16String(IdToText(f.DmrId));
        default: return QString::fromStdU16String(f.CallSign);
    }
}

QVariant FriendRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kTitles[] = {"ChannelID", "ChannelName", "ChannelSort", "ChannelCallSign"};
    return section >= 0 && section < 4 ? QString(kTitles[section]) : QString();
}

// A full reset makes the view read the row count and all cells again. It also clears the current
// row and the selection, which Del() therefore sets anew.
void FriendRowsModel::Reset() {
    beginResetModel();
    endResetModel();
}

// ---- Window -------------------------------------------------------------------------------------

FriendsDialog::FriendsDialog(FriendsModel& model, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model),
      services_(services) {
    setObjectName("Frm_Friend");
    const auto text = [&services](long id) { return Q(services.texts.GetLangText(id, "OTHER")); };
    setWindowTitle(text(30900));
    auto* layout = new QVBoxLayout(this);

    auto* frame = new QGroupBox(text(30910), this);
    frame->setObjectName("Frame1");
    auto* form = new QGridLayout(frame);
    static const char* const kLabels[] = {"DMR ID", "Name", "Call Sign"};
    constexpr int kLengths[] = {8, 16, 16};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(kLabels[i], frame);
        label->setObjectName(QString("Label2(%1)").arg(i));
        auto* box = new QLineEdit(frame);
        box->setObjectName(QString("TextBox1(%1)").arg(i));
        box->setMaxLength(kLengths[i]);
        label->setBuddy(box);
        form->addWidget(label, i, 0);
        form->addWidget(box, i, 1);
        // Search() relies on this order: 0 is the DMR ID, 1 the name and 2 the call sign.
        search_[static_cast<std::size_t>(i)] = box;
    }
    searchButton_ = new QPushButton(text(30920), frame);
    searchButton_->setObjectName("Command_Search");
    // Push buttons in a QDialog are auto-default, so Enter in a search box could press one. That
    // is turned off here, and for Add, Del and OK below.
    searchButton_->setAutoDefault(false);
    form->addWidget(searchButton_, 0, 2);
    found_ = new QPlainTextEdit(frame);
    found_->setObjectName("TextBox2");
    found_->setReadOnly(true);
    // Room for about five lines: with a line spacing of 15 pixels the limit is 5 * 15 + 12 = 87.
    found_->setMaximumHeight(5 * found_->fontMetrics().lineSpacing() + 12);
    form->addWidget(found_, 3, 0, 1, 2);
    add_ = new QPushButton("&Add", frame);
    add_->setObjectName("CommandIn");
    add_->setAutoDefault(false);
    // Add stays disabled until a search gives the model something to add; Search() and Add()
    // refresh it from canAdd().
    add_->setEnabled(false);
    form->addWidget(add_, 3, 2, Qt::AlignBottom);
    layout->addWidget(frame);

    auto* title = new QLabel(text(30911), this);
    title->setObjectName("lblLabel3");
    layout->addWidget(title);
    auto* listRow = new QHBoxLayout;
    rows_ = new FriendRowsModel(model_, this);
    list_ = new QTreeView(this);
    list_->setObjectName("ListView1(0)");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setModel(rows_);
    list_->setMinimumSize(460, 220);
    title->setBuddy(list_);
    listRow->addWidget(list_, 1);
    del_ = new QPushButton("&Del", this);
    del_->setObjectName("CommandOut");
    del_->setAutoDefault(false);
    listRow->addWidget(del_, 0, Qt::AlignTop);
    layout->addLayout(listRow);

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    ok_->setAutoDefault(false);
    ok_->setDefault(false);
    layout->addLayout(buttons.row);
    PrepareDialog(*this, services, "FrmFriendsList");

    connect(searchButton_, &QPushButton::clicked, this, [this] { Search(); });
    connect(add_, &QPushButton::clicked, this, [this] { Add(); });
    connect(del_, &QPushButton::clicked, this, [this] { Del(); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The model finishes its work before accept() closes the window, because the caller acts
        // on Accepted as soon as exec() returns.
        model_.ok();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The widths are fitted once to the rows present at opening; Add() and Del() leave them alone.
    for (int c = 0; c < 4; ++c) list_->resizeColumnToContents(c);
}

void FriendsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The zero timer puts the notice off until control is back in the event loop, so the window
    // can appear before the message.
    if (!told_) QTimer::singleShot(0, this, [this] { TellLoadNotice(); });
}

void FriendsDialog::TellLoadNotice() {
    // Set before the message is shown, so a show event that arrives meanwhile does not queue the
    // notice again.
    told_ = true;
    const std::string notice = model_.takeLoadNotice();
    if (!notice.empty()) services_.notifier.Show(notice);
}

void FriendsDialog::Tell(long textId) { services_.notifier.Show(services_.texts.GetLangText(textId, "OTHER")); }

void FriendsDialog::Search() {
    const long refused = model_.search(search_[0]->text().toStdU16String(), search_[1]->text().toStdU16String(),
                                       search_[2]->text().toStdU16String());
    // The description and the Add button are updated even when the search was refused, so they
    // match the model before the message appears.
    found_->setPlainText(QString::fromStdU16String(model_.description()).replace("\r\n", "\n"));
    add_->setEnabled(model_.canAdd());
    if (refused != 0) Tell(refused);
}

void FriendsDialog::Add() {
    // On a refusal the list, the found text and the button stay as they were.
    const long refused = model_.add();
    if (refused != 0) {
        Tell(refused);
        return;
    }
    rows_->Reset();
    found_->clear();
    add_->setEnabled(model_.canAdd());
    list_->scrollToBottom();
}

void FriendsDialog::Del() {
    const QModelIndex current = list_->selectionModel()->currentIndex();
    // A row can be current without being selected, for example after a Ctrl+click that deselects
    // it. The model then gets -1, as it does when there is no current row, and decides what to
    // answer.
    const bool selected = current.isValid() && list_->selectionModel()->isRowSelected(current.row(), {});
    const long refused = model_.remove(selected ? current.row() : -1);
    if (refused != 0) {
        Tell(refused);
        return;
    }
    rows_->Reset();
    // Asked for after the removal and applied after the reset, which would otherwise wipe it. A
    // negative value leaves nothing selected.
    const long next = model_.selectionAfterRemove();
    if (next >= 0) {
        const QModelIndex at = rows_->index(static_cast<int>(next), 0);
        // Selecting the whole row matters: isRowSelected() above is true only when all its columns
        // are selected, so Del can be pressed repeatedly.
        list_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

}  // namespace k230r
