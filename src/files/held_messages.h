// What a loader says while it reads is kept until the load is known to succeed, so that a load
// that fails shows its one failure and nothing before it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/import_notes.h"
#include "core/platform/notifier.h"

namespace k230r {

class HeldMessages final : public Notifier {
public:
    MsgAnswer Show(std::string_view text, MsgButtons buttons, MsgIcon icon) override {
        held_.push_back({std::string(text), buttons, icon});
        return MsgAnswer::Ok;
    }
    // The last message alone: the failure.
    void ShowLast(Notifier& to) const {
        if (!held_.empty()) to.Show(held_.back().text, held_.back().buttons, held_.back().icon);
    }
    void ShowAll(Notifier& to) const {
        for (const auto& m : held_) to.Show(m.text, m.buttons, m.icon);
    }
    // Every message as a line of what an import tells when it is done.
    void NoteAll(ImportNotes& notes) const {
        for (const auto& m : held_) notes.AddLine(m.text);
    }

private:
    struct Held {
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
    };
    std::vector<Held> held_;
};

}  // namespace k230r
