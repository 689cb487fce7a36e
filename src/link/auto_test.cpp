/*
 * Encodes the chosen categories of a data set into a cleared image, then writes that image to a
 * file. The export object holds marking mode from its constructor to its destructor, so Export
 * always runs inside it. A failing step ends the export before the next one starts, and the
 * returned Result tells the caller where it stopped.
 */
#include "link/auto_test.h"

#include "image/auto_test_file.h"
#include "image/comm_masters.h"

namespace k230r {

const std::array<AutoTestBox, kAutoTestBoxes> kAutoTestBoxList = {{
    {"信道", true, true},
    {"个呼", false, true},
    {"区域", false, true},
    {"扫描", false, true},
    {"整机功能", false, true},
    {"联系人", false, true},
    {"DTMF", false, true},
    {"2Tone", false, true},
    {"5Tone", false, true},
    {"紧急报警", false, true},
    {"通讯簿", false, true},
    {"清空通话记录", false, false},
    {"预制短信", false, true},
    {"收音机", false, true},
    {"清空录音,清空其它短信", false, false},
    {"一键通", false, true},
    {"组呼列表", false, true},
    {"加密代码", false, true},
}};

AutoTestExport::AutoTestExport(AutoTestServices services) : s_(services) {
    s_.image.BlockMarkMode = -1;
    s_.image.WriteMapMarking = 0;
}

AutoTestExport::~AutoTestExport() {
    s_.image.WriteMapMarking = -1;
    s_.image.BlockMarkMode = 0;
}

AutoTestExport::Result AutoTestExport::Export(const std::filesystem::path& path,
                                              const std::array<bool, kAutoTestBoxes>& ticked) {
    // The flags and the object choice are set before the name is checked, so a cancelled file
    // dialog changes them too.
    for (int k = 0; k < kAutoTestBoxes; ++k) s_.image.CategoryWriteFlags[static_cast<std::size_t>(k)] = ticked[static_cast<std::size_t>(k)] ? 1 : 0;
    s_.link.CommObjectSelection = {0, 1};
    if (path.empty()) {
        s_.notifier.Show(kAutoTestFileFailed);
        return Result::NoFileName;
    }
    try {
        s_.image.ClearCommImage();
        SetCommDataByAll(s_.image, s_.ctx, s_.cfg.work, s_.link.CommObjectSelection);
    } catch (const std::exception&) {
        return Result::Error;
    }
    if (s_.image.SetCommDataOK == 0) return Result::EncoderFailed;

    AtomicFileWriter file(path);
    // The order of the && chain matters: Commit is reached only when the file opened and the whole
    // image was saved, so a half-written file never replaces the old one.
    const bool written = file.ok() && SaveAutoTestFile(s_.image, file, s_.codePage, s_.progress, kAutoTestCaption) &&
                         file.Commit();
    if (!written) {
        s_.notifier.Show(kAutoTestFileFailed);
        return Result::WriteFailed;
    }
    return Result::Written;
}

}  // namespace k230r
