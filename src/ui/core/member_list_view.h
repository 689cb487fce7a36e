// A member list shown in a QTableView: the view follows every change the rules make, and the
// user's selection and current row go back into the list.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>

#include "core/rules/member_list.h"

namespace k230r {

class MemberListModel final : public QAbstractTableModel, public MemberListObserver {
public:
    // headers: one title per shown column (column 0 the item's text, 1 and 2 its sub-items).
    MemberListModel(MemberList& list, QStringList headers, QObject* parent = nullptr);
    ~MemberListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void MembersAboutToChange() override { beginResetModel(); }
    void MembersChanged() override;

    MemberList& list() { return list_; }
    // Called after each change, once the rows are there again.
    void setAfterChange(std::function<void()> afterChange) { afterChange_ = std::move(afterChange); }

private:
    MemberList& list_;
    QStringList headers_;
    std::function<void()> afterChange_;
};

// Binds a member list to a table view: rows are selected whole, several at a time; the view shows
// the list's selection and current item after every change. A member of the window that holds the
// view, so that it ends before the view does.
class MemberListBinding {
public:
    MemberListBinding(QTableView& view, MemberList& list, QStringList headers);
    ~MemberListBinding();
    MemberListBinding(const MemberListBinding&) = delete;
    MemberListBinding& operator=(const MemberListBinding&) = delete;

    MemberListModel& model() { return *model_; }

private:
    void ShowSelection();

    QTableView& view_;
    std::unique_ptr<MemberListModel> model_;
    bool showing_ = false;
};

}  // namespace k230r
