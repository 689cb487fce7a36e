// What the channel editor tests share: one band of 400 to 480 MHz, a channel template kept in a
// folder of the test's own, the accessory flags, the editor's run-long state and a scripted
// contact picker.
#pragma once

#include <functional>
#include <memory>

#include "core/model/channel_template.h"
#include "editor_fixture.h"
#include "editors/channel_editor.h"
#include "support/temp_folder.h"

namespace k230r {

// Answers the contact button from a script.
class ScriptedPicker final : public ContactPicker {
public:
    // Left empty, the picker changes nothing in the selection, so the editor sees its own values
    // come back.
    std::function<void(ContactSelection&)> answer;
    ContactSelection seen;  // what the last call handed over
    int calls = 0;
    void PickContact(ContactSelection& selection) override {
        ++calls;
        // Copied before the script runs, so a test can check what the editor passed in even when
        // the answer overwrites it.
        seen = selection;
        if (answer) answer(selection);
    }
};

// Derived suites write table entries first and open the editor afterwards, because OpenChannel
// constructs the model on the spot.
class ChannelSuite : public EditorSuite {
protected:
    void SetUp() override {
        EditorSuite::SetUp();
        // Slot 0 alone gets limits and the other two stay unset, which leaves one band. Transmit
        // copies receive below, so 438.5 MHz simplex is in range both ways.
        cfg_->RxFreqLow = {400, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
        cfg_->RxFreqHigh = {480, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
        cfg_->TxFreqLow = cfg_->RxFreqLow;
        cfg_->TxFreqHigh = cfg_->RxFreqHigh;
        cfg_->BandCode = 0;
        cfg_->SameNameMode = 0;
        Data().OptionalSettingsEx.EncryptionType = 1;
        // IDs are one-based: ChannelList[0] gets ID 1.
        for (std::size_t i = 0; i < Data().ChannelList.size(); ++i) Data().ChannelList[i].ID = static_cast<Integer>(i + 1);
        // Must follow the lines above, since the template is made from the configuration they fill
        // in.
        store_.MakeFactoryChannel(*cfg_);
        extended_.fill(1);
        session_ = {};
    }
    void TearDown() override {
        // Unsets all three slots of the four limits, undoing the band that SetUp wrote into cfg_.
        cfg_->RxFreqLow = cfg_->RxFreqHigh = cfg_->TxFreqLow = cfg_->TxFreqHigh = {
            Configuration::kUnsetLimit, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
    }

    ChannelEditorServices ChannelServices(bool templateMode = false) {
        return {Services(), session_, extended_, store_, templateMode};
    }
    // The model's constructor takes no row, so the current list row must be set before it is
    // built.
    std::unique_ptr<ChannelEditorModel> OpenChannel(long row) {
        cfg_->CurListRow[ListChannels] = row;
        return std::make_unique<ChannelEditorModel>(ChannelServices());
    }
    // Row 1 is ChannelList[0]. Row 0 would turn into a huge index through the unsigned cast.
    ChannelData& Channel(long row) { return Data().ChannelList[static_cast<std::size_t>(row - 1)]; }
    // A used channel: analog, 438.5 MHz simplex, named.
    ChannelData& UsedChannel(long row, const char16_t* name, int type = 0) {
        // The template overwrites the whole entry, including its ID, so the ID has to be set again
        // after the copy. The edit is noted last, with the zero-based index, once the name is in
        // place.
        ChannelData& c = Channel(row);
        c = store_.ChannelTemplate;
        c.ID = static_cast<Integer>(row);
        c.Valid = 1;
        c.RX_Fre = 438.5;
        c.Dup = 0;
        c.Offset_Fre = 0;
        c.Type = static_cast<Integer>(type);
        SetFixedText(c.Name, std::u16string_view(name));
        NoteEntryEdited(Data(), ListChannels, row - 1);
        return c;
    }
    // Takes a zero-based index, unlike the channel helpers: index 0 is the entry with ID 1.
    ContactData& TalkGroup(long index, const char16_t* name, Long id, int callType = 1) {
        ContactData& c = Data().TalkGroupList[static_cast<std::size_t>(index)];
        c.ID = index + 1;
        c.Valid = 1;
        c.Code = id;
        c.Call_Type = static_cast<Integer>(callType);
        SetFixedText(c.Name, std::u16string_view(name));
        NoteEntryEdited(Data(), ListTalkGroups, index);
        return c;
    }

    TempFolder folder_;
    // Built from folder_.path(), so folder_ must stay declared above it; members are initialised
    // in declaration order.
    ChannelTemplateStore store_{AppPaths{folder_.path(), folder_.path(), folder_.path()}};
    ExtendedFlagBytes extended_{};
    ChannelEditorSession session_;
    ScriptedPicker picker_;
};

}  // namespace k230r
