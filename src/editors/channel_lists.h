// The channel editor's controls as data: for each list, check box and box its name, label or
// caption text, quick-help key, frame and fixed entries; the tone lists and the five shadow lists.
#pragma once

#include <string>
#include <vector>

#include "core/text/lang_text.h"

namespace k230r::channel {

// Lists (the dialog's ComboBox1 elements), by element number.
enum Combo : int {
    kType = 0, kPower = 1, kBandwidth = 2, kRxToneType = 3, kTxToneType = 4, kUnused5 = 5, kRadioId = 6,
    kTxPermit = 7, kSquelch = 8, kSignal = 9, kDtmfId = 10, kTwoToneId = 11, kFiveToneId = 12, kPttId = 13,
    kColourCode = 14, kSlot = 15, kScanList = 16, kRxGroup = 17, kPrivacy = 18, kAesKey = 19, kTwoToneDecode = 20,
    kAnaAprsPtt = 21, kDigAprsPtt = 22, kAprsReportType = 23, kReportChannel = 24, kRoamZone = 25, kTdmaItem = 26,
    kDmrMode = 27, kArc4Key = 28, kMultiKey = 29, kRandomKey = 30, kSmsFor = 31, kFiveToneBot = 32,
    kFiveToneEot = 33, kAnaAprsFreq = 34, kEncryptKind = 35,
};
inline constexpr int kCombos = 36;

// Check boxes (CheckBox1 elements).
enum Check : int {
    kTxProhibit = 0, kReverse = 1, kSimplexTdma = 2, kTdmaAdaptive = 3, kDigAprsRx = 4, kUnusedCheck5 = 5,
    kCallConfirm = 6, kTalkAround = 7, kAlone = 8, kRanging = 9, kThroughMode = 10, kSmsConfirm = 11, kRxOnly = 12,
    kAutoScan = 13, kAnaAprsMute = 14, kTxTalkAlias = 15,
};
inline constexpr int kChecks = 16;

// Tone value lists (ComboBox3 elements).
enum Tone : int { kRxCtcss = 0, kTxCtcss = 1, kRxDcs = 2, kTxDcs = 3 };
inline constexpr int kTones = 4;

// Text boxes: Text1(0..2), Text2 (custom tone), Text3 (name).
enum Box : int { kRxFre = 0, kTxFre = 1, kCorrection = 2, kCustomTone = 3, kName = 4 };
inline constexpr int kBoxes = 5;

// Where a control sits: beside the name, the general fields, the digital frame (Frame2(0)), the
// analog frame (Frame2(1)), or nowhere (never shown).
enum class Frame { General, Digital, Analog, Hidden };

struct ControlSpec {
    const char* name;     // "ComboBox1(0)"
    long textId;          // label or caption (section OTHER); 0 none
    const char* helpKey;  // quick-help key (Tag); "" none
    Frame frame;
};

const ControlSpec& ComboSpec(int combo);
const ControlSpec& CheckSpec(int check);
const ControlSpec& ToneSpec(int tone);
const ControlSpec& BoxSpec(int box);

// The fixed entries of a list (texts by id, or numbers); empty for the lists filled from the
// configuration. bandCode 1 offers one bandwidth.
std::vector<std::u16string> FixedComboItems(int combo, const LanguageTexts& texts, int bandCode);

// The transmit-permit list and its label by channel type: odd types texts 20082, 20083, 20084,
// 20088 under label 20081; even types 20050, 20066, 20067 under label 20027.
std::vector<std::u16string> TxPermitItems(const LanguageTexts& texts, int channelType);
long TxPermitLabel(int channelType);

// The 51 tones, then text 20002 (the custom tone) at 51.
std::vector<std::u16string> CtcssItems(const LanguageTexts& texts);
// D000N .. D777N at 0 .. 511, then D000I .. D777I at 512 .. 1023; built once.
const std::vector<std::u16string>& DcsItems();
// The squelch modes 0..4 (texts 20068 .. 20072).
std::vector<std::u16string> SquelchModeItems(const LanguageTexts& texts);

}  // namespace k230r::channel
