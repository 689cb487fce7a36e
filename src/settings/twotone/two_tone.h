// The 2-tone window's rules: working copies of the 2-tone settings and the decode table, taken
// when the window opens and copied back only by OK, which then moves the channels' references off
// entries no longer in use. The five timing lists and the hidden decode response go through the
// form engine; the side tone, the hidden tab's two tones and the grids are here.
#pragma once

#include <array>
#include <span>
#include <string>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "lists/reference_upkeep.h"
#include "settings/form/settings_form.h"
#include "settings/twotone/two_tone_tables.h"

namespace k230r {

struct TwoToneWork {
    TwoToneSettingsData TwoTone;                               // WorkTwoToneSettings
    Table<TwoToneDecodeData, kTwoToneDecodes> Decode;          // WorkTwoToneDecodeList
};

// The form's lists: ComboBox1(0) to ComboBox1(4) on tab 0, ComboBox2(0) on the hidden tab 1.
enum TwoToneList : int {
    kTone1List = 0,
    kTone2List,
    kLongToneList,
    kIntervalList,
    kResetTimeList,
    kDecodeResponseList,
    kTwoToneLists,
};
std::span<const FormRow> TwoToneFormRows();

// The response list's items, texts 60057 to 60059 of section OPTION of the current language file.
std::vector<std::string> TwoToneResponses(const LanguageTexts& texts);

struct TwoToneServices {
    DataSet& data;
    const LanguageTexts& texts;
    ListRedraw& redraw = NoListRedraw();
};

// The hidden tab's tone boxes: on leaving, clamped to 288 to 3106 (an empty or unreadable text to
// 288); on OK to 280 to 3106, a text that is no number becoming "2000". Written without fixed
// decimals.
std::string LeaveDecodeToneText(std::string_view text);
std::string CheckDecodeToneText(std::string_view text);

class TwoToneModel {
public:
    // Loads: fills the lists, copies the data set in and shows it.
    explicit TwoToneModel(TwoToneServices services);
    TwoToneModel(const TwoToneModel&) = delete;
    TwoToneModel& operator=(const TwoToneModel&) = delete;

    SettingsForm& form() { return form_; }
    const SettingsForm& form() const { return form_; }
    const TwoToneWork& work() const { return work_; }
    TwoToneEncodeTable& encode() { return encode_; }
    TwoToneDecodeTable& decode() { return decode_; }

    void Choose(int index, int position) { form_.SetPosition(index, position); }

    bool SideTone() const { return sideTone_; }
    void SetSideTone(bool ticked) { sideTone_ = ticked; }

    // Text2(0) and Text2(1): the hidden tab's first and second tone.
    const std::string& DecodeToneText(int box) const { return decodeToneText_[static_cast<std::size_t>(box & 1)]; }
    void SetDecodeToneText(int box, std::string text) { decodeToneText_[static_cast<std::size_t>(box & 1)] = std::move(text); }
    void LeaveDecodeToneBox(int box);

    // Stores the lists and boxes, writes back both grids' open editors, copies the working copies
    // into the data set and repairs the signalling references.
    void Ok();

private:
    void SaveTwoToneGeneral();

    TwoToneServices services_;
    TwoToneWork work_{};
    SettingsForm form_;
    TwoToneEncodeTable encode_;
    TwoToneDecodeTable decode_;
    bool sideTone_ = false;
    std::array<std::string, 2> decodeToneText_;
};

}  // namespace k230r
