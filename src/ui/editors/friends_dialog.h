// The friends list window: the search (DMR ID, name, callsign), what it found, Add, the list of
// friends with Del, OK and Cancel. A view over FriendsModel, which holds every rule; OK stores the
// list into the friend flags, Cancel and the close box drop it.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

#include <array>

#include "editors/friends_model.h"
#include "ui/core/ui_services.h"

namespace k230r {

// The rows of the list, as the view asks for those on screen.
class FriendRowsModel final : public QAbstractTableModel {
public:
    explicit FriendRowsModel(const FriendsModel& friends, QObject* parent = nullptr)
        : QAbstractTableModel(parent), friends_(friends) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The rows changed.
    void Reset();

private:
    const FriendsModel& friends_;
};

class FriendsDialog final : public QDialog {
public:
    FriendsDialog(FriendsModel& model, UiServices& services, QWidget* parent = nullptr);

    // The search boxes: 0 DMR ID, 1 name, 2 callsign.
    QLineEdit& searchBox(int i) { return *search_[static_cast<std::size_t>(i)]; }
    QPlainTextEdit& found() { return *found_; }
    QTreeView& list() { return *list_; }
    QPushButton& searchButton() { return *searchButton_; }
    QPushButton& addButton() { return *add_; }
    QPushButton& delButton() { return *del_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

    // Shows the message the opening owes the user; the window calls it once it is shown.
    void TellLoadNotice();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Search();
    void Add();
    void Del();
    void Tell(long textId);

    FriendsModel& model_;
    UiServices& services_;
    FriendRowsModel* rows_;
    std::array<QLineEdit*, 3> search_{};
    QPlainTextEdit* found_;
    QTreeView* list_;
    QPushButton* searchButton_;
    QPushButton* add_;
    QPushButton* del_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool told_ = false;
};

}  // namespace k230r
