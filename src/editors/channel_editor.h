// The channel editor (list 0: channels 1 to 4000, VFO A, VFO B) and, in template mode, the editor
// of the channel template of Default.ini.
//
// It works on a working copy of the whole record: every list, check box and box stores into it at
// once, the save step copies it back whole, so fields the dialog does not show keep their values.
// The field interplay lives here: a change of a list runs that list's rule set at once, nested in
// whatever changed it, as a change from code does in the dialog; while a channel is being loaded
// the lists store nothing, while check boxes and tone lists store what they are shown; the load
// ends with the channel type's rules, whose resets are stored.
//
// Field names are the record's: Type (channel type), Dup (offset direction), Power, WN (bandwidth),
// Invert (reverse), OVIE (transmit prohibit), OacsuSet (call confirmation), TalkAround, TDMA (the
// DMR simplex word), TRUNK (TDMA adaptive), BS_Mode (digital APRS receive), link_measure (ranging),
// simplex (through mode), AprsUpKind (APRS report type), AprsUpDate / DigiAprsUpDate (analog and
// digital APRS PTT mode), DigiAprsUpNum (report channel), Offset_Fre_Ex (correction), CurRoamZone,
// Response (SMS confirmation), roam_forbid (the TDMA item choice), EncryptionCode (privacy code),
// SMSfor, RXONLY, R5toneBot / R5toneEot, AutoScan, AnaAprsMute, SctTxTalkAliasEn, AnaAprsTxPath
// (analog APRS report frequency), Arc4_Key and ex_emg_kind (encryption kind).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/channel_template.h"
#include "editors/channel_lists.h"
#include "editors/contact_picker.h"
#include "editors/item_editor_model.h"
#include "lists/extended_flags.h"

namespace k230r {

struct ChannelChoice {
    std::vector<std::u16string> items;  // empty for the tone lists (ChannelEditorModel::toneItems)
    int index = -1;                     // -1: nothing shown
    bool enabled = true;
    bool visible = true;
};

struct ChannelCheck {
    bool checked = false;
    bool enabled = true;
    bool visible = true;
};

struct ChannelBox {
    std::u16string text;
    bool enabled = true;
};

// What lives for the program's run, across every opening of the editor.
struct ChannelEditorSession {
    bool ContactPicked = false;  // the contact button has been clicked once
    bool SkipHelpTip = false;    // the lists and frequency boxes show no quick-help tip
};

struct ChannelEditorServices {
    EditorServices editor;
    ChannelEditorSession& session;
    const ExtendedFlagBytes& extended;
    // The template new channels are made from; in template mode the record edited, which OK
    // writes to Default.ini.
    ChannelTemplateStore& templates;
    bool templateMode = false;
};

class ChannelEditorModel {
public:
    static constexpr int kListType = ListChannels;

    // Opens on the current row of the channel grid (or on the template).
    explicit ChannelEditorModel(ChannelEditorServices services);

    // The load sequence (again after Previous and Next).
    void load();

    bool templateMode() const { return s_.templateMode; }
    long row() const;
    std::string caption() const;
    bool canPrev() const;
    bool canNext() const;

    const ChannelChoice& combo(int i) const { return combos_.at(static_cast<std::size_t>(i)); }
    const ChannelCheck& check(int i) const { return checks_.at(static_cast<std::size_t>(i)); }
    const ChannelChoice& tone(int i) const { return tones_.at(static_cast<std::size_t>(i)); }
    const ChannelBox& box(int i) const { return boxes_.at(static_cast<std::size_t>(i)); }
    // The entries of a tone list (shared: CTCSS 52, DCS 1024).
    const std::vector<std::u16string>& toneItems(int tone) const;
    // Frame1: every field but the name, enabled while the name is not empty.
    bool fieldsEnabled() const { return fieldsEnabled_; }
    long txPermitLabel() const { return txPermitLabel_; }
    const ContactButton& contact() const { return contact_; }
    bool contactEnabled() const { return contactEnabled_; }
    // The lists and frequency boxes show no quick-help tip.
    bool helpTipsQuiet() const { return s_.session.SkipHelpTip; }
    const ChannelData& record() const { return rec_; }

    // The user's choice in a list (its rule runs even on the entry already shown) or a tone
    // list; an index outside the list changes nothing.
    void setIndex(int combo, int position);
    void setTone(int tone, int position);
    void setCheck(int check, bool checked);
    // Typing or pasting into a box: the text as the box keeps it (a name without "|").
    const std::u16string& setText(int box, std::u16string_view text);
    // The box got the focus: an empty name box gets the default channel name.
    void focus(int box);
    // The box lost the focus: the frequency boxes (all three) or the custom tone are checked.
    void commit(int box);
    // The contact button.
    void pickContact(ContactPicker& picker);

    // The save step, at once: boxes still being typed in are checked first. Template mode writes
    // the template and Default.ini and closes.
    SaveResult save(SaveMode mode);

private:
    DataSet& data() { return s_.editor.cfg.work; }
    const DataSet& data() const { return s_.editor.cfg.work; }
    std::u16string text(long id) const;
    int encryptionType() const { return data().OptionalSettingsEx.EncryptionType; }
    bool extendedOn(int byte) const { return s_.extended[static_cast<std::size_t>(byte)] != 0; }
    ChannelChoice& c(int i) { return combos_.at(static_cast<std::size_t>(i)); }
    ChannelCheck& k(int i) { return checks_.at(static_cast<std::size_t>(i)); }

    // Load steps.
    void FillChannelCombos();
    void LoadItem();
    void ShowCombo(int combo, int position);
    void ShowByText(int combo, std::u16string_view text);
    void ShowCheck(int check, bool checked);
    void ShowTone(int tone, int value, int size);
    void ShowContact();
    void RebuildColourCodes();
    void SetNameText(std::u16string text);

    // The interplay.
    void Select(int combo, int position);  // a change from code: runs the handler when it changes
    void ComboChanged(int combo);
    void CheckChanged(int check);
    void ApplyChannelTypeRules(int type);
    void FillTxPermitList(int type);
    void ShowToneValueBoxes();
    void EnableSignallingIdCombo(int signalling);
    void FillSquelchModeList();
    void ApplyAprsReportRules();

    // Boxes.
    void ReadFrequencyBoxes();
    void CheckCustomTone();
    void ResolveContact();

    ChannelEditorServices s_;
    ChannelData rec_{};
    bool IsLoading = false;
    bool fieldsEnabled_ = true;
    bool contactEnabled_ = true;
    long txPermitLabel_ = 20027;
    ContactButton contact_;
    std::array<ChannelChoice, channel::kCombos> combos_;
    std::array<ChannelCheck, channel::kChecks> checks_;
    std::array<ChannelChoice, channel::kTones> tones_;
    std::array<ChannelBox, channel::kBoxes> boxes_;
    std::array<bool, channel::kBoxes> typed_{};  // typed into since the box was last checked
    std::vector<std::u16string> ctcss_;
    // The shadow lists, as the stored value each visible entry stands for.
    std::vector<int> squelchModes_;  // behind the squelch list: modes 0..4
    int squelchShadow_ = 0;          // the mode the squelch list mirrors
    std::vector<int> aesSlots_;      // behind the AES key list: 0, then the slot of each entry
    std::vector<int> arc4Slots_;
    std::vector<int> fiveToneIds_;   // behind the 5-tone BOT and EOT lists: 0..99, 100
};

// The custom tone box on leaving it: below kLowestUserTone gives "50.0", above kHighestUserTone
// "260.0", else the number with one decimal; a text that is not a number "251.1". The channel list
// file's tone columns take the same tones.
inline constexpr double kLowestUserTone = 50;
inline constexpr double kHighestUserTone = 260;
std::u16string Check_DefindCTCSS(std::u16string_view text);

}  // namespace k230r
