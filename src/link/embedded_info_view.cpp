/*
 * Builds the texts of two information windows as plain strings. For the embedded information,
 * ReadRMGDataFromRadio runs the session, GetEmgCaptions supplies the labels and ShowBydata turns
 * the decoded record into box contents. Labels and boxes share one index, and IsEmgBoxShown
 * decides which labels stay blank. GetNormalView needs no embedded record: it works from the model
 * name, band code and version text it is given.
 */
#include "link/embedded_info_view.h"

#include "core/model/bands.h"
#include "core/text/fixed_text.h"

namespace k230r {

namespace {

struct CaptionPair {
    const char* english;
    const char* chinese;
};

constexpr CaptionPair kWindow{"Embedded Message", "嵌入信息"};
constexpr CaptionPair kDescription{"Description", ""};
// The position here is the box number, so the order must match the indexes ShowBydata fills and
// those IsEmgBoxShown rejects.
constexpr std::array<CaptionPair, kEmgBoxes> kLabels = {{
    {"Area Code", "销售区号"},
    {"Serial Number", "序列号"},
    {"Producted Date", "出厂日期"},
    {"Maintained Date", "维修日期"},
    {"Maintained", "维修原因"},
    {"RF FW", "主板固件"},
    {"Manufacture Code", "生产批号"},
    {"User Code", "客户代码"},
    {"Dealer Code", "经销商代码"},
    {"Stock Date", "入库时间"},
    {"Sell Date", "销售时间"},
    {"Seller", "经手人"},
    {"LCD FW", "LCD固件"},
}};
constexpr CaptionPair kRadioType{"Radio Type", "机型"};
constexpr CaptionPair kFrequency{"Frequency", "频段"};
constexpr CaptionPair kDealerFrame{"Dealer Information", "经销商信息"};

}  // namespace

bool IsEmgBoxShown(int box) { return box >= 0 && box < kEmgBoxes && box != 5 && box != 7 && box != 12; }

EmgCaptions GetEmgCaptions(int languageId) {
    // Only Simplified Chinese readers get the Chinese column; English is every other
    // language's fall-back.
    const bool chinese = languageId == 2;
    const auto pick = [chinese](const CaptionPair& pair) { return std::string(chinese ? pair.chinese : pair.english); };
    EmgCaptions captions;
    captions.window = pick(kWindow);
    captions.description = pick(kDescription);
    for (int i = 0; i < kEmgBoxes; ++i) {
        captions.labels[static_cast<std::size_t>(i)] = IsEmgBoxShown(i) ? pick(kLabels[static_cast<std::size_t>(i)]) : "";
    }
    captions.radioType = pick(kRadioType);
    captions.frequency = pick(kFrequency);
    captions.dealerFrame = pick(kDealerFrame);
    return captions;
}

EmgView ShowBydata(const EmbeddedInfoData& info, std::string_view modelName, int bandCode) {
    EmgView view;
    // The four codes are multiples of 32, so their low five bits, which carry the band index, are
    // zero.
    for (const int code : {0, 32, 64, 96}) view.models.push_back(GetModelShowName(kModelText, code));
    const std::string radio = GetModelShowName(modelName, bandCode);
    // The first entry stands unless the radio's own name equals one in the list, so an unlisted
    // model still gets a valid choice.
    view.model = view.models.front();
    for (const std::string& entry : view.models) {
        if (entry == radio) view.model = entry;
    }
    for (int i = 1; i <= 15; ++i) view.bands.push_back("Band " + std::to_string(i));
    // The low five bits pick the entry, counted from zero: code 34 gives 34 & 31 = 2, which is
    // "Band 3". The mask can yield up to 31 but the list holds 15 entries, so 15 and above fall
    // back to "Band 1".
    const int bandIndex = bandCode & 31;
    view.band = bandIndex < static_cast<int>(view.bands.size()) ? view.bands[static_cast<std::size_t>(bandIndex)]
                                                                : view.bands.front();
    view.bandText = GetBandShowText(bandCode);
    // The boxes follow the order of kLabels, not that of the record. Boxes 5, 7 and 12 are not
    // assigned and stay empty.
    view.boxes[0] = FixedTextUtf8(info.AreaCode);
    view.boxes[1] = FixedTextUtf8(info.SerialNumber);
    view.boxes[2] = FixedTextUtf8(info.ProductedDate);
    view.boxes[3] = FixedTextUtf8(info.MaintainedDate);
    view.boxes[4] = FixedTextUtf8(info.MaintainedReason);
    view.boxes[6] = FixedTextUtf8(info.ManufactureCode);
    view.boxes[8] = FixedTextUtf8(info.DealerCode);
    view.boxes[9] = FixedTextUtf8(info.StockDate);
    view.boxes[10] = FixedTextUtf8(info.SellDate);
    view.boxes[11] = FixedTextUtf8(info.Seller);
    return view;
}

bool ReadRMGDataFromRadio(ProgrammingSession& session) { return session.Run(3); }

NormalView GetNormalView(const LanguageTexts& texts, std::string_view modelName, int bandCode,
                         std::string_view radioVersionText) {
    NormalView view;
    view.caption = texts.GetLangText(30000, "OTHER");
    for (int i = 0; i < 3; ++i) view.labels[static_cast<std::size_t>(i)] = texts.GetLangText(30010 + i, "OTHER");
    view.boxes[0] = GetModelShowName(modelName, bandCode);
    view.boxes[1] = GetBandShowText(bandCode);
    view.boxes[2] = GetVersionShowText(radioVersionText);
    return view;
}

}  // namespace k230r
