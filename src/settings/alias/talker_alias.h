// The talker alias dialog's rules: whether the radio sends a talker alias, which name it prefers on
// reception and the alias data format, as three lists of the settings form; the transmit kind and
// the alias text are carried through by a hidden list and a hidden box. OK writes them into the
// talker alias settings; Cancel changes nothing.
#pragma once

#include <span>
#include <string>

#include "core/model/configuration.h"
#include "core/text/code_page.h"
#include "core/text/lang_text.h"
#include "settings/form/settings_form.h"

namespace k230r {

// The lists by row: ComboBox1(0..3); row 1 (the transmit kind) is never shown.
namespace alias {
inline constexpr int kSend = 0;
inline constexpr int kKind = 1;
inline constexpr int kPriority = 2;
inline constexpr int kFormat = 3;
inline constexpr int kLists = 4;
}  // namespace alias

// The alias text holds at most this many bytes in the system's ANSI code page.
inline constexpr int kTalkerAliasBytes = 27;

std::span<const FormRow> TalkerAliasRows();

class TalkerAliasModel {
public:
    TalkerAliasModel(DataSet& data, const LanguageTexts& texts, const CodePageConverter& ansi);
    TalkerAliasModel(const TalkerAliasModel&) = delete;
    TalkerAliasModel& operator=(const TalkerAliasModel&) = delete;

    SettingsForm& form() { return form_; }
    const SettingsForm& form() const { return form_; }
    void Choose(int index, int position) { form_.SetPosition(index, position); }

    // The alias text as its box shows it. Setting it runs the text rule: a text that, blanks at
    // both ends dropped, takes more than 27 bytes becomes that trimmed text cut after its last
    // whole character within 27 bytes; a text that fits stays as it is.
    const std::u16string& Text() const { return text_; }
    void SetText(std::u16string text);

    void Ok();

private:
    DataSet& data_;
    const CodePageConverter& ansi_;
    TalkerAliasSettingsData work_;
    SettingsForm form_;
    std::u16string loaded_;
    std::u16string text_;
};

}  // namespace k230r
