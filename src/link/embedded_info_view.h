// What the two information windows show: the radio's embedded information after its read, and
// the basic information of the data set (model, band and the version of the last radio).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/text/lang_text.h"
#include "core/model/records.h"
#include "link/programming_session.h"

namespace k230r {

inline constexpr int kEmgBoxes = 13;
// Boxes and labels 5, 7 and 12 (the radio's firmware and the user code) are never shown.
bool IsEmgBoxShown(int box);
// The box of the maintenance reason. Its label is two: its own ("Maintained") and below it the
// description's, both beside the box.
inline constexpr int kEmgDescriptionBox = 4;

// The embedded-information window's captions: fixed texts in English, or in Chinese for a
// Simplified Chinese user.
struct EmgCaptions {
    std::string window;
    std::string description;  // the second label of the maintenance reason (kEmgDescriptionBox)
    std::array<std::string, kEmgBoxes> labels;
    std::string radioType;    // the model box's label
    std::string frequency;    // the band text's label
    std::string dealerFrame;
};
EmgCaptions GetEmgCaptions(int languageId);

struct EmgView {
    std::vector<std::string> models;  // "K230R-UHF", "-VHF", "-LHF", "-MHF"
    std::string model;                // the radio's entry, or the first
    std::vector<std::string> bands;   // "Band 1" to "Band 15" (never shown)
    std::string band;
    std::string bandText;             // the band's range (two lines for some bands)
    std::array<std::string, kEmgBoxes> boxes;  // UTF-8, empty for the boxes not shown and erased fields
};

// modelName: the model the radio's identify reply named; bandCode its band code.
EmgView ShowBydata(const EmbeddedInfoData& info, std::string_view modelName, int bandCode);

// The embedded-information command (the tree's node and a hidden menu entry): the port opened and
// the session started at once, with no question, no object choice, no progress window and the
// image not cleared; the session shows the result. A port that will not open is told and leaves
// CommOperation at 0. True when the read succeeded.
bool ReadRMGDataFromRadio(ProgrammingSession& session);

// The basic-information window: caption 30000, labels 30010 to 30012, and the data set's model
// with its band, the band's range and the version of the last radio that identified itself.
struct NormalView {
    std::string caption;
    std::array<std::string, 3> labels;
    std::array<std::string, 3> boxes;
};
NormalView GetNormalView(const LanguageTexts& texts, std::string_view modelName, int bandCode,
                         std::string_view radioVersionText);

}  // namespace k230r
