// The two member lists of an item editor side by side (candidates left, members right) with the
// In and Out buttons between them and the sort and move buttons below. Each button goes to the
// model; a message it answers with is shown, then the dialog shows the model again.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <memory>

#include "editors/member_list_editor.h"
#include "ui/core/member_list_view.h"
#include "ui/core/ui_services.h"

namespace k230r {

class MemberPairPanel final : public QWidget {
public:
    // changed: called after every button, once the lists show the model.
    MemberPairPanel(MemberListEditorModel& model, UiServices& services, std::function<void()> changed,
                    QWidget* parent = nullptr);
    ~MemberPairPanel() override;

    QTableView& availableView() { return *available_; }
    QTableView& memberView() { return *members_; }
    QPushButton& inButton() { return *in_; }
    QPushButton& outButton() { return *out_; }
    // "&ID", "&Name", "&Up", "&Down" of the members, then "&ID", "&Name" of the candidates;
    // nullptr where the editor has none.
    QPushButton* orderButton(int i) const { return order_[static_cast<std::size_t>(i)]; }

    // The lists and buttons take input as the model says.
    void ShowModel();

private:
    void Step(long textId);
    void ShowCurrent();

    MemberListEditorModel& model_;
    UiServices& services_;
    std::function<void()> changed_;
    QTableView* available_;
    QTableView* members_;
    QPushButton* in_;
    QPushButton* out_;
    std::array<QPushButton*, 6> order_{};
    std::unique_ptr<MemberListBinding> availableBinding_;
    std::unique_ptr<MemberListBinding> memberBinding_;
};

}  // namespace k230r
