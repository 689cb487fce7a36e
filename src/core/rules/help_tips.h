// Quick help: a short explanation, in a pane of the main window, of the window that just opened,
// the control that got the focus, the tab page that was chosen or the command that was used.
//
// The tips come from one file per language, Help/<language file name with "HPT" for its last
// three characters> (english.HPT), written in the language file's code page. Its fields are
// separated by commas or line ends; texts are in double quotes and may span lines. In order: the
// node count N, the record count R, then R records of node index, key, tip text and the five
// links Prev, Next, Parent, FirstChild, LastChild (-1 = none). Top-level nodes are node 0 (the
// main window) and the nodes after it along Next; a node's children are its FirstChild and the
// nodes after that along Next. Windows, controls, tab pages ("TAB0", "TAB1" ...) and commands are
// found by their key.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/app_paths.h"
#include "core/text/code_page.h"
#include "core/model/standard_node.h"

namespace k230r {

// Where the tips are shown: the main window's quick-help pane.
class HelpPane {
public:
    virtual ~HelpPane() = default;
    virtual void SetHelpCaption(std::string_view caption) = 0;
    virtual void SetHelpText(std::string_view text) = 0;
};

// The nodes of a help-tip file, or nullopt when the file is damaged: a missing or malformed
// field, N or R negative or beyond the file's size, a node index outside 0..N-1, a link outside
// -1..N-1, or a Next chain that comes back on itself. Nodes no record describes keep empty texts,
// links 0 and Self -1.
std::optional<std::vector<StandardNodeData>> ParseHelpTipFile(std::string_view bytes, const CodePageConverter& codePage);

// The help-tip file of a language file ("english.ini" gives "Help/english.HPT").
std::filesystem::path HelpTipFileOf(std::string_view languageFileName);

// Keys of controls inside windows are limited to this many levels.
inline constexpr std::size_t kMaxHelpKeys = 6;

class HelpTips {
public:
    explicit HelpTips(HelpPane* pane = nullptr) : pane_(pane) {}

    void SetPane(HelpPane* pane) { pane_ = pane; }

    // True while a tip file is loaded and the pane is in use; every lookup does nothing while it
    // is false.
    bool QuickHelpOn = false;
    // The top-level node of the window the pane describes; -1 = none.
    Long CurrentHelpForm = -1;

    // Loads the tip file of the language (the user's copy first, then the shipped one) and sets
    // QuickHelpOn to the result. A missing file is no error: quick help is off.
    bool InitHelpTip(const AppPaths& paths, std::string_view languageFileName);
    // Reads the file; on any failure the tree is emptied and HelpTipLoaded() is false.
    bool LoadHelpTipFile(const std::filesystem::path& path, int codePage);
    // The same from the file's bytes.
    bool LoadHelpTipBytes(std::string_view bytes, const CodePageConverter& codePage);
    bool HelpTipLoaded() const { return loaded_; }

    Long HelpTipNodeCount() const { return static_cast<Long>(nodes_.size()); }
    std::span<const StandardNodeData> HelpTipNodes() const { return nodes_; }

    // The child of `parent` whose key equals `key` (blanks at the end of either ignored, letter
    // case counts); -1 when none.
    Long FindHelpTipChild(Long parent, std::string_view key) const;
    // Makes the window's top-level node current and shows its tip; an unknown tag makes none
    // current.
    void SelectHelpTipForm(std::string_view windowTag);
    // The tip of a control: `keys` are the keys of the control and of the frames around it,
    // innermost first, without empty ones and without the window's own; only the first six count.
    // No keys show the window's own tip.
    void ShowHelpTipByControl(std::span<const std::string> keys);
    // The tip of tab page n (from 0) of the current window.
    void ShowHelpTipByTab(int tab);
    // The tip of a main-window command.
    void ShowHelpTipByKey(std::string_view key);
    // Sets the pane's caption when `caption` is not empty, then shows the node's tip when the
    // node exists.
    void ShowHelpTip(Long index, std::string_view caption);

private:
    std::vector<StandardNodeData> nodes_;
    bool loaded_ = false;
    HelpPane* pane_;
};

}  // namespace k230r
