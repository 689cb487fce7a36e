// Quick-help files are plain text anyone can edit: a damaged one must turn quick help off, never
// crash or hang the lookups every focus change runs.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/rules/help_tips.h"

namespace {

struct CountingPane final : k230r::HelpPane {
    void SetHelpCaption(std::string_view c) override { shown += c.size(); }
    void SetHelpText(std::string_view t) override { shown += t.size(); }
    std::size_t shown = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace k230r;
    static const CodePageConverter western(kCodePageWestern);
    static const CodePageConverter chinese(kCodePageSimplifiedChinese);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    CountingPane pane;
    HelpTips tips(&pane);
    const bool loaded = tips.LoadHelpTipBytes(bytes, size % 2 == 0 ? western : chinese);
    if (loaded != tips.HelpTipLoaded() || (!loaded && tips.HelpTipNodeCount() != 0)) std::abort();
    tips.QuickHelpOn = loaded;

    // Every window of the file, then every key of the file under it, as focus changes would.
    const auto nodes = tips.HelpTipNodes();
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < nodes.size() && i < 64; ++i) keys.push_back(nodes[i].Name);
    for (const std::string& window : keys) {
        tips.SelectHelpTipForm(window);
        for (std::size_t k = 0; k + 1 < keys.size() && k < 16; ++k) {
            const std::vector<std::string> path = {keys[k], keys[k + 1]};
            tips.ShowHelpTipByControl(path);
            tips.ShowHelpTipByKey(keys[k]);
        }
        tips.ShowHelpTipByControl(keys);
        tips.ShowHelpTipByTab(static_cast<int>(keys.size()));
        tips.ShowHelpTip(static_cast<k230r::Long>(keys.size()), window);
    }
    // Whatever the file names, a selection is no window or one of the file's nodes.
    tips.SelectHelpTipForm("no such window");
    const auto form = tips.CurrentHelpForm;
    if (tips.QuickHelpOn && (form < -1 || form >= static_cast<decltype(form)>(nodes.size()))) std::abort();
    return 0;
}
