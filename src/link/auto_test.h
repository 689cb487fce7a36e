// The production-frequency export's rules: which categories it marks, the marking mode while its
// dialog is open, and the export itself (the data set encoded into a cleared image, then the
// .EPM file written in one pass).
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

#include "core/text/code_page.h"
#include "core/model/configuration.h"
#include "core/rules/two_level_progress.h"
#include "image/radio_image.h"
#include "link/link_session.h"

namespace k230r {

inline constexpr int kAutoTestBoxes = 18;

// One category box of the dialog. No box can be changed; only the channels are exported.
struct AutoTestBox {
    const char* caption;
    bool ticked;
    bool shown;
};
extern const std::array<AutoTestBox, kAutoTestBoxes> kAutoTestBoxList;

inline constexpr const char* kAutoTestCaption = "电调生产频设置";
inline constexpr const char* kAutoTestExportCaption = "导出";
inline constexpr const char* kAutoTestCancelCaption = "取消";
inline constexpr const char* kAutoTestFileFilter = "电调生产频 (*.EPM)|*.EPM";
inline constexpr const char* kAutoTestFileFailed = "错误！文件无法操作！";

struct AutoTestServices {
    Configuration& cfg;
    RadioImage& image;
    const ImageContext& ctx;
    LinkSession& link;                  // its object choice becomes everything but the database
    const CodePageConverter& codePage;  // the system's, for the cells
    Notifier& notifier;
    TwoLevelProgress* progress = nullptr;
};

// Marking mode lasts as long as this object: the encoders mark the chosen categories' blocks in
// the export's block map instead of the write plan.
class AutoTestExport {
public:
    explicit AutoTestExport(AutoTestServices services);
    ~AutoTestExport();
    AutoTestExport(const AutoTestExport&) = delete;
    AutoTestExport& operator=(const AutoTestExport&) = delete;

    // Error: something failed on the way that told nobody; the dialog stays open.
    enum class Result { Written, NoFileName, EncoderFailed, WriteFailed, Error };

    // The export to `path` (empty when the user cancelled the file dialog): the category flags
    // from the boxes (entry 18 kept), the object choice, the image cleared and filled, the file
    // written. Nothing is written after an encoder failed (it told the user); a file that cannot
    // be written keeps the old one and shows "错误！文件无法操作！", and so does an empty name.
    Result Export(const std::filesystem::path& path, const std::array<bool, kAutoTestBoxes>& ticked);

private:
    AutoTestServices s_;
};

}  // namespace k230r
