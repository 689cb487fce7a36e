/*
 * Gives a table view the rows of a member list and carries the user's selection and current row
 * back into it. The model observes the list: a change begins a reset, MembersChanged ends it, and
 * the binding then copies the list's selection into the view. User actions travel the other way
 * through the selection model's signals. List items count from 1 and model rows from 0, so each
 * crossing shifts by one.
 */
#include "ui/core/member_list_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include "ui/core/ui_services.h"

namespace k230r {

MemberListModel::MemberListModel(MemberList& list, QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), list_(list), headers_(std::move(headers)) {
    list_.SetObserver(this);
}

// The list keeps a plain pointer to its observer, so it must outlive the model.
MemberListModel::~MemberListModel() { list_.SetObserver(nullptr); }

int MemberListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.Count(); }

int MemberListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant MemberListModel::data(const QModelIndex& index, int role) const {
    // Rows past the end give an empty value instead of reaching the list.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= list_.Count()) return {};
    return Q(list_.ColumnText(index.row() + 1, index.column()));
}

QVariant MemberListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return headers_[section];
}

void MemberListModel::MembersChanged() {
    // Closes the reset that MembersAboutToChange began; the two must come in pairs. The reset
    // drops the view's selection, which the callback after it puts back.
    endResetModel();
    if (afterChange_) afterChange_();
}

MemberListBinding::MemberListBinding(QTableView& view, MemberList& list, QStringList headers)
    : view_(view), model_(std::make_unique<MemberListModel>(list, std::move(headers))) {
    view_.setModel(model_.get());
    view_.setSelectionBehavior(QAbstractItemView::SelectRows);
    view_.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_.verticalHeader()->hide();
    view_.horizontalHeader()->setStretchLastSection(true);
    // The view makes its selection model in setModel, so it can only be fetched after that call.
    QItemSelectionModel* selection = view_.selectionModel();
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, model_.get(), [this, selection] {
        // Changes made by ShowSelection come from the list and must not be written back half done.
        if (showing_) return;
        MemberList& members = model_->list();
        for (int n = 1; n <= members.Count(); ++n) members.SetSelected(n, selection->isRowSelected(n - 1));
    });
    QObject::connect(selection, &QItemSelectionModel::currentRowChanged, model_.get(), [this](const QModelIndex& now) {
        // 0 stands for no current item; row 4 becomes item 5.
        if (!showing_) model_->list().SetCurrentItem(now.isValid() ? now.row() + 1 : 0);
    });
    model_->setAfterChange([this] { ShowSelection(); });
    ShowSelection();
}

MemberListBinding::~MemberListBinding() {
    // The selection model goes with the view's model; nothing may call back into this binding.
    QItemSelectionModel* selection = view_.selectionModel();
    // setModel leaves the old selection model alive, which is why its pointer was taken first.
    view_.setModel(nullptr);
    delete selection;
}

void MemberListBinding::ShowSelection() {
    showing_ = true;
    const MemberList& members = model_->list();
    QItemSelectionModel* selection = view_.selectionModel();
    QItemSelection rows;
    for (int n = 1; n <= members.Count(); ++n) {
        // The range spans all columns, as isRowSelected holds only for a row selected whole.
        if (members.Item(n).Selected) rows.select(model_->index(n - 1, 0), model_->index(n - 1, model_->columnCount() - 1));
    }
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
    const int current = members.CurrentItem();
    // NoUpdate moves the current row without touching the selection just set.
    selection->setCurrentIndex(current > 0 ? model_->index(current - 1, 0) : QModelIndex(), QItemSelectionModel::NoUpdate);
    showing_ = false;
}

}  // namespace k230r
