// The DTMF dialog's rules: a working copy of the DTMF settings, its ten lists in the settings form,
// the twenty code boxes (M1 to M16, PTT ID start and end, remote kill and stun), the self ID and
// two check boxes. Loading corrects values outside their lists in the working copy only; OK checks
// the kill and stun codes, stores everything, and puts the references to signalling codes that
// are no longer in use right; Cancel leaves the data set as it was.
//
// Codes the special call composer builds follow the interval character and the self ID (see
// composed_codes.h); the PTT ID pause never exceeds the auto reset time.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "core/text/radio_text.h"
#include "lists/reference_upkeep.h"
#include "settings/form/settings_form.h"

namespace k230r {

// The lists by row, as ComboBox1(index); rows 0, 1, 3, 4 and 13 are no lists.
namespace dtmf {
inline constexpr int kSpeed = 2;
inline constexpr int kInterval = 5;
inline constexpr int kGroup = 6;
inline constexpr int kAck = 7;
inline constexpr int kFirstDigit = 8;
inline constexpr int kPretime = 9;
inline constexpr int kAutoReset = 10;
inline constexpr int kLapse = 11;
inline constexpr int kPause = 12;
inline constexpr int kDCode = 14;
inline constexpr int kRows = 15;
}  // namespace dtmf
inline constexpr std::array<int, 10> kDtmfLists = {dtmf::kSpeed,      dtmf::kInterval,  dtmf::kGroup,
                                                    dtmf::kAck,        dtmf::kFirstDigit, dtmf::kPretime,
                                                    dtmf::kAutoReset,  dtmf::kLapse,      dtmf::kPause,
                                                    dtmf::kDCode};

// The code boxes: 0..15 the codes M1 to M16, then these.
// The label of a DTMF code (0-based) as the window shows it, "M1" to "M16"; the import's report
// names the codes so too.
std::string DtmfCodeLabel(int code);
inline constexpr int kDtmfStartBox = 16;
inline constexpr int kDtmfEndBox = 17;
inline constexpr int kDtmfKillBox = 18;
inline constexpr int kDtmfStunBox = 19;
inline constexpr int kDtmfBoxes = 20;
// Composed codes live in the boxes below the kill box; the composer writes only into them.
inline constexpr int kDtmfComposedBoxes = 18;
// Keys a box takes as they are typed (a loaded longer code stays whole).
inline constexpr int kDtmfCodeKeys = 16;
inline constexpr int kDtmfKillStunKeys = 14;
inline constexpr int kDtmfSelfIdKeys = 3;

std::span<const FormRow> DtmfRows();

// Key filter of the code boxes: the common control keys as the editors' filters take them, then
// "0" to "9", "*" and "#"; "a" to "d" become upper case; every other character is refused.
FilteredKey FilterDtmfKey(char32_t key);

// The most keys a code box takes as it is typed into.
int DtmfBoxKeys(int box);

class DtmfModel {
public:
    DtmfModel(DataSet& data, const LanguageTexts& texts, ListRedraw& redraw = NoListRedraw());
    DtmfModel(const DtmfModel&) = delete;
    DtmfModel& operator=(const DtmfModel&) = delete;

    SettingsForm& form() { return form_; }
    const SettingsForm& form() const { return form_; }
    const DtmfSettingsData& work() const { return work_; }
    void Choose(int index, int position) { form_.SetPosition(index, position); }

    // The code boxes in shown form.
    const std::string& Code(int box) const { return codes_[static_cast<std::size_t>(box)]; }
    void SetCode(int box, std::string text) { codes_[static_cast<std::size_t>(box)] = std::move(text); }

    const std::string& SelfId() const { return selfId_; }
    void SetSelfId(std::string text) { selfId_ = std::move(text); }
    // The self ID box lost the focus: completed to three characters, then the composed codes follow.
    void LeaveSelfId();

    // The interval character as its list shows it.
    std::string IntervalText() const { return form_.Text(dtmf::kInterval); }

    bool SideTone() const { return beep_; }
    void SetSideTone(bool on) { beep_ = on; }
    bool PttId() const { return pttId_; }
    void SetPttId(bool on) { pttId_ = on; }

    // The box that last had the focus (0 until one had): the composer's target.
    int CurDTMFEditID = 0;
    bool CanCompose() const { return CurDTMFEditID >= 0 && CurDTMFEditID < kDtmfComposedBoxes; }
    // The composer's OK: the number, the interval character and the self ID into the target box.
    void ComposeSpecialCall(std::string_view number);

    // OK: refused with text 3001 (focus on the kill box) when the kill code is set and equals the
    // stun code; else stores into the data set.
    struct OkResult {
        bool stored = true;
        long textId = 0;
        int focusBox = -1;
    };
    OkResult Ok();

private:
    void AfterStore(int index);
    void FillPauseList(Long autoReset, Long keep);

    DataSet& data_;
    ListRedraw& redraw_;
    DtmfSettingsData work_;
    SettingsForm form_;
    std::array<std::string, kDtmfBoxes> codes_;
    std::string selfId_;
    bool beep_ = false;
    bool pttId_ = false;
};

}  // namespace k230r
