// The 5-tone window's rules: a working copy of the 5-tone settings, taken when the window opens and
// copied back only by OK, which then moves the references off entries no longer in use. The twelve
// lists of the general settings go through the form engine; the own ID, the seven decode flags,
// the two side-tone boxes, the PTT ID begin and end codes, the information box and the encode-ID
// grid (encode_grid.h) are here. The decode information entries join through `infoStep`.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "lists/reference_upkeep.h"
#include "settings/fivetone/encode_grid.h"
#include "settings/fivetone/info_codes.h"
#include "settings/form/settings_form.h"

namespace k230r {

// The form's lists by their place in the window (ComboBox1(1) to ComboBox1(12)); 0 is no list.
enum FiveToneList : int {
    k5ToneDecodeStandard = 1,
    k5ToneDecodeResponse,
    k5ToneDecodeToneTime,
    k5TonePretime,
    k5ToneResetTime,
    k5ToneTimeLapse,
    k5TonePauseTime,
    k5ToneFirstDelay,
    k5ToneStopTime,
    k5ToneStopCode,
    k5ToneDecodeTime,
    k5ToneFirstDelayAfterStop,
    kFiveToneLists,
};
std::span<const FormRow> FiveToneFormRows();

// The decoding responses, texts 60057 to 60059 of section OPTION of the current language file.
std::vector<std::string> FiveToneResponses(const LanguageTexts& texts);

struct FiveToneServices {
    DataSet& data;
    const LanguageTexts& texts;
    ListRedraw& redraw = NoListRedraw();
};

// What OK asks of the decode information area, between storing the window and storing the
// settings: store the entry it shows into the working copy, then check all entries (showing its
// own messages). Without it, OK stores the entries as they were loaded.
struct FiveToneInfoStep {
    std::function<void(FiveToneSettingsData& work)> storeShown;
    std::function<bool(const FiveToneSettingsData& work)> check;
};

// What OK did: stored, or refused (the window stays open). `messageId`: a text of section OTHER
// to show, 0 when the refusal showed its own.
struct FiveToneOkResult {
    bool stored = false;
    long messageId = 0;
};

inline constexpr long kSelfIdMissingText = 98004;  // section OTHER
inline constexpr int kDecodeFlags = 7;

class FiveToneModel {
public:
    // Loads: fills the lists, copies the data set in and shows it.
    explicit FiveToneModel(FiveToneServices services);
    FiveToneModel(const FiveToneModel&) = delete;
    FiveToneModel& operator=(const FiveToneModel&) = delete;

    SettingsForm& form() { return form_; }
    const SettingsForm& form() const { return form_; }
    FiveToneSettingsData& work() { return EditFiveToneSettings; }
    const FiveToneSettingsData& work() const { return EditFiveToneSettings; }
    EncodeGridModel& grid() { return grid_; }
    const EncodeGridModel& grid() const { return grid_; }
    // The decode information area; it fills `infoStep`.
    InfoCodesModel& info() { return info_; }
    const InfoCodesModel& info() const { return info_; }

    // A choice of the user in a list of the form.
    void Choose(int index, int position) { form_.SetPosition(index, position); }

    // The information box: the description of the standard chosen last.
    const std::string& InfoText() const { return infoText_; }

    // The own ID box (Text2): digits, typed; leaving it takes the new ID into the codes.
    const std::string& SelfIdText() const { return selfId_; }
    void SetSelfIdText(std::string text) { selfId_ = std::move(text); }
    void LeaveSelfId();

    // CheckBox1(0) to CheckBox1(6), Check1 (side tone) and Check2.
    bool DecodeFlag(int bit) const { return (decodeFlags_ >> bit & 1) != 0; }
    void SetDecodeFlag(int bit, bool ticked);
    bool SideTone() const { return sideTone_; }
    void SetSideTone(bool ticked) { sideTone_ = ticked; }
    bool EncodeFlag() const { return encodeFlag_; }
    void SetEncodeFlag(bool ticked) { encodeFlag_ = ticked; }

    // The PTT ID begin (0) and end (1) code boxes and their standard and tone length lists.
    const std::string& PttCodeText(int i) const { return pttCode_[Slot(i)]; }
    void SetPttCodeText(int i, std::string text) { pttCode_[Slot(i)] = std::move(text); }
    // Leaving a code box: an open grid edit is written back, and the box's code is compressed.
    void LeavePttCode(int i);
    int PttStandard(int i) const { return pttStandard_[Slot(i)]; }
    int PttLength(int i) const { return pttLength_[Slot(i)]; }
    // A standard chosen: its tone length goes into the length list and the box shows it.
    void ChoosePttStandard(int i, int position);
    void ChoosePttLength(int i, int position);
    const std::vector<std::string>& Standards() const { return grid_.Standards(); }
    const std::vector<std::string>& Lengths() const { return grid_.Lengths(); }

    // A Special button: 0 the grid's current row, 1 the PTT ID begin code, 2 the end code. The
    // grid's button first writes back and closes an open code editor. Where the composer writes.
    void PrepareSpecialCall(int target);
    int SpecialCallTarget = 0;

    // Shows the working copy in every list, box and cell (ShowFiveToneData), correcting in it what
    // nothing can show; and stores them all back (SaveFiveToneData).
    void ShowFiveToneData();
    void SaveFiveToneData();

    // OK: writes back the open grid editor, stores the window and the decode information, checks
    // them, then copies the working copy into the data set and repairs the signalling references.
    FiveToneInfoStep infoStep;
    FiveToneOkResult Ok();

private:
    static std::size_t Slot(int i) { return static_cast<std::size_t>(i & 1); }
    void AfterStore(int index);
    void ShowStandard(const std::string& name);
    void ShowPttCode(int i, FiveToneIdData& entry);
    bool SelfIdStillNeeded() const;

    FiveToneServices services_;
    FiveToneSettingsData EditFiveToneSettings{};
    SettingsForm form_;
    EncodeGridModel grid_;
    InfoCodesModel info_;
    std::string infoText_;
    std::string selfId_;
    Integer decodeFlags_ = 0;
    bool sideTone_ = false;
    bool encodeFlag_ = false;
    std::array<std::string, 2> pttCode_;
    std::array<int, 2> pttStandard_{-1, -1};
    std::array<int, 2> pttLength_{40, 40};
    int shownDecodeStandard_ = -1;
};

}  // namespace k230r
