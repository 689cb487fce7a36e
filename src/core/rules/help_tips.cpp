/*
 * Loads a tree of help texts from a text file and shows the one that belongs to the current window
 * or control. ParseHelpTipFile reads the fields into a node table whose links are indexes, checks
 * them, and rejects the whole file on any error. InitHelpTip loads the table and switches quick
 * help on or off by the result. After that, SelectHelpTipForm must find the window's node before
 * the look-ups by control, tab or key can work, as they search below CurrentHelpForm. They all end
 * in ShowHelpTip, which passes the text to the pane.
 */
#include "core/rules/help_tips.h"

#include <charconv>

#include "core/platform/atomic_file.h"
#include "core/text/lang_text.h"

namespace k230r {

namespace fs = std::filesystem;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The fields of a sequential text file, one after the other.
class FieldReader {
public:
    // Skipping leading blanks and empty lines puts at_ on the first field; EndField does the same
    // for each later one.
    explicit FieldReader(std::string_view bytes) : bytes_(bytes) { SkipBlanksAndLines(); }

    // A quoted text (line breaks inside it kept, CR LF read as LF) or an unquoted one; nullopt at
    // the end of the file.
    std::optional<std::string> Text() {
        if (at_ >= bytes_.size()) return std::nullopt;
        std::string text;
        if (bytes_[at_] == '"') {
            // The next quote closes the text, as the format read here has no escape for a quote
            // inside it. A text that is never closed counts as damage.
            const std::size_t close = bytes_.find('"', at_ + 1);
            if (close == std::string_view::npos) return std::nullopt;
            const std::string_view inner = bytes_.substr(at_ + 1, close - at_ - 1);
            text.reserve(inner.size());
            for (std::size_t i = 0; i < inner.size(); ++i) {
                // Drops a CR only in front of LF: a lone CR stays in the text.
                if (inner[i] == '\r' && i + 1 < inner.size() && inner[i + 1] == '\n') continue;
                text.push_back(inner[i]);
            }
            at_ = close + 1;
            // Whatever stands between the closing quote and the separator is not part of the text.
            while (at_ < bytes_.size() && bytes_[at_] != ',' && !IsLineEnd(bytes_[at_])) ++at_;
        } else {
            text = std::string(Unquoted());
        }
        EndField();
        return text;
    }

    // A decimal 32-bit number; nullopt at the end of the file or for a field that is no number.
    std::optional<Long> Number() {
        if (at_ >= bytes_.size()) return std::nullopt;
        const std::string_view field = Unquoted();
        Long value = 0;
        std::string_view digits = field;
        // from_chars accepts a minus sign but no plus sign, so "+5" needs its sign removed first.
        if (digits.starts_with('+')) digits.remove_prefix(1);
        if (digits.empty()) return std::nullopt;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The first test catches overflow and fields without digits, the second catches leftovers
        // such as "12x".
        if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        EndField();
        return value;
    }

private:
    // Up to the next separator, blanks at the end removed.
    std::string_view Unquoted() {
        const std::size_t begin = at_;
        while (at_ < bytes_.size() && bytes_[at_] != ',' && !IsLineEnd(bytes_[at_])) ++at_;
        std::string_view field = bytes_.substr(begin, at_ - begin);
        while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
        return field;
    }

    // A comma or a run of line ends (blank lines included) separates two fields.
    void EndField() {
        while (at_ < bytes_.size() && IsBlank(bytes_[at_])) ++at_;
        // A comma at the end of a line and the line break after it count as one separator, so "1,"
        // followed by "2" on the next line gives two fields. Two commas in a row enclose an empty
        // field, which Text returns as "" and Number refuses.
        if (at_ < bytes_.size() && bytes_[at_] == ',') {
            ++at_;
            while (at_ < bytes_.size() && IsBlank(bytes_[at_])) ++at_;
            if (at_ < bytes_.size() && IsLineEnd(bytes_[at_])) SkipBlanksAndLines();
        } else {
            SkipBlanksAndLines();
        }
    }

    void SkipBlanksAndLines() {
        while (at_ < bytes_.size() && (IsBlank(bytes_[at_]) || IsLineEnd(bytes_[at_]))) ++at_;
    }

    // A view, not a copy: the file's bytes must outlive the reader.
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// True when following Next from some node comes back to a node already passed.
bool HasNextLoop(const std::vector<StandardNodeData>& nodes) {
    // kOnPath marks nodes of the walk in progress, kEnds those known to lead to an end. Marking
    // them lets later walks stop early, so each node is passed once and the time stays linear.
    enum : unsigned char { kUnknown, kOnPath, kEnds };
    std::vector<unsigned char> state(nodes.size(), kUnknown);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < nodes.size(); ++start) {
        path.clear();
        Long at = static_cast<Long>(start);
        while (at >= 0 && state[static_cast<std::size_t>(at)] == kUnknown) {
            state[static_cast<std::size_t>(at)] = kOnPath;
            path.push_back(static_cast<std::size_t>(at));
            // Next is used as an index unchecked, so the caller must have verified that every link
            // is below the node count.
            at = nodes[static_cast<std::size_t>(at)].Next;
        }
        // With links 0 to 1 to 2 to 0, the walk from 0 returns to a node still on its path: a
        // loop. A chain that runs into a kEnds node merely joins one already checked.
        if (at >= 0 && state[static_cast<std::size_t>(at)] == kOnPath) return true;
        for (std::size_t i : path) state[i] = kEnds;
    }
    return false;
}

// A key as the lookups compare it: blanks at the end removed, cut before a NUL.
std::string_view TrimKey(std::string_view key) {
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    const std::size_t nul = key.find('\0');
    return nul == std::string_view::npos ? key : key.substr(0, nul);
}

}  // namespace

std::optional<std::vector<StandardNodeData>> ParseHelpTipFile(std::string_view bytes, const CodePageConverter& codePage) {
    FieldReader reader(bytes);
    // The first number is the size of the node table, the second how many records follow.
    const std::optional<Long> count = reader.Number();
    const std::optional<Long> records = reader.Number();
    // No file holds more nodes or records than it has bytes; a bigger count is damage, not a
    // reason to allocate.
    if (!count || !records || *count < 0 || *records < 0 || static_cast<std::size_t>(*count) > bytes.size() ||
        static_cast<std::size_t>(*records) > bytes.size()) {
        return std::nullopt;
    }
    // Records carry their own index and may come in any order. A node without a record keeps its
    // default fields, and a repeated index overwrites the earlier record.
    std::vector<StandardNodeData> nodes(static_cast<std::size_t>(*count));
    // A link is -1 for none or an index into the table; with 5 nodes, -1 to 4 pass.
    const auto isLink = [&](Long link) { return link >= -1 && link < *count; };
    for (Long r = 0; r < *records; ++r) {
        const std::optional<Long> index = reader.Number();
        if (!index || *index < 0 || *index >= *count) return std::nullopt;
        StandardNodeData& node = nodes[static_cast<std::size_t>(*index)];
        node.Self = *index;
        std::optional<std::string> name = reader.Text();
        std::optional<std::string> value = name ? reader.Text() : std::nullopt;
        if (!value) return std::nullopt;
        node.Name = CodePageToUtf8(codePage, *name);
        node.Value = CodePageToUtf8(codePage, *value);
        // This order is the order of the fields in the file; changing it would assign links to the
        // wrong members.
        for (Long* link : {&node.Prev, &node.Next, &node.Parent, &node.FirstChild, &node.LastChild}) {
            const std::optional<Long> read = reader.Number();
            if (!read || !isLink(*read)) return std::nullopt;
            *link = *read;
        }
    }
    // Has to wait until all records are read, because a link may point to a node whose record
    // comes later.
    if (HasNextLoop(nodes)) return std::nullopt;
    return nodes;
}

fs::path HelpTipFileOf(std::string_view languageFileName) {
    std::string name(languageFileName);
    // Replaces the last three characters, so "abc.lng" gives "abc.HPT" in the Help folder. A name
    // shorter than three characters becomes just "HPT".
    name.resize(name.size() >= 3 ? name.size() - 3 : 0);
    return fs::path("Help") / (name + "HPT");
}

bool HelpTips::InitHelpTip(const AppPaths& paths, std::string_view languageFileName) {
    const fs::path file = paths.readPath(HelpTipFileOf(languageFileName));
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        nodes_.clear();
        loaded_ = false;
    } else {
        // The return value is not needed, as the call sets loaded_ on success and on failure.
        LoadHelpTipFile(file, LanguageFileCodePage(languageFileName));
    }
    QuickHelpOn = loaded_;
    return loaded_;
}

// Leaves QuickHelpOn alone; InitHelpTip sets it after the load.
bool HelpTips::LoadHelpTipFile(const fs::path& path, int codePage) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        nodes_.clear();
        loaded_ = false;
        return false;
    }
    const CodePageConverter converter(codePage);
    return LoadHelpTipBytes(*bytes, converter);
}

bool HelpTips::LoadHelpTipBytes(std::string_view bytes, const CodePageConverter& codePage) {
    std::optional<std::vector<StandardNodeData>> nodes = ParseHelpTipFile(bytes, codePage);
    // Whatever was loaded before is replaced, even when parsing fails. A well-formed file with
    // zero nodes still counts as loaded.
    loaded_ = nodes.has_value();
    nodes_ = nodes ? std::move(*nodes) : std::vector<StandardNodeData>{};
    return loaded_;
}

// Searches the direct children along their Next chain and returns the index of the first match, or
// -1. Letter case matters.
Long HelpTips::FindHelpTipChild(Long parent, std::string_view key) const {
    const Long count = HelpTipNodeCount();
    if (parent < 0 || parent >= count) return -1;
    const std::string_view wanted = TrimKey(key);
    // The loader refuses looping chains; the step limit keeps any walk finite all the same.
    Long child = nodes_[static_cast<std::size_t>(parent)].FirstChild;
    for (Long steps = 0; child >= 0 && child < count && steps < count; ++steps) {
        const StandardNodeData& node = nodes_[static_cast<std::size_t>(child)];
        if (TrimKey(node.Name) == wanted) return child;
        child = node.Next;
    }
    return -1;
}

void HelpTips::SelectHelpTipForm(std::string_view windowTag) {
    if (!QuickHelpOn) return;
    const std::string_view wanted = TrimKey(windowTag);
    const Long count = HelpTipNodeCount();
    // The windows are the chain that starts at node 0, linked by Next.
    Long at = 0;
    for (Long steps = 0; at >= 0 && at < count && steps < count; ++steps) {
        if (TrimKey(nodes_[static_cast<std::size_t>(at)].Name) == wanted) {
            CurrentHelpForm = at;
            ShowHelpTip(at, {});
            return;
        }
        at = nodes_[static_cast<std::size_t>(at)].Next;
    }
    // An unknown window has no help: the look-ups by control, tab and key return early until
    // another window is selected.
    CurrentHelpForm = -1;
}

void HelpTips::ShowHelpTipByControl(std::span<const std::string> keys) {
    if (!QuickHelpOn || CurrentHelpForm < 0) return;
    const std::size_t used = std::min(keys.size(), kMaxHelpKeys);
    Long node = CurrentHelpForm;
    // The last key is the outermost level: keys {"b", "a"} look for "a" below the window and then
    // "b" below that. If a level is missing, the pane keeps its present text; with no keys at all
    // the window's own text is shown.
    for (std::size_t i = used; i-- > 0;) {
        node = FindHelpTipChild(node, keys[i]);
        if (node < 0) return;
    }
    ShowHelpTip(node, {});
}

void HelpTips::ShowHelpTipByTab(int tab) {
    if (!QuickHelpOn || CurrentHelpForm < 0) return;
    const Long node = FindHelpTipChild(CurrentHelpForm, "TAB" + std::to_string(tab));
    if (node >= 0) ShowHelpTip(node, {});
}

void HelpTips::ShowHelpTipByKey(std::string_view key) {
    if (!QuickHelpOn || CurrentHelpForm < 0) return;
    // A key that is not found gives -1, which ShowHelpTip ignores.
    ShowHelpTip(FindHelpTipChild(CurrentHelpForm, key), {});
}

void HelpTips::ShowHelpTip(Long index, std::string_view caption) {
    if (!QuickHelpOn || index < 0) return;
    // An empty caption leaves the pane's caption as it is. The caption is set before the upper
    // bound is checked, so it does not depend on the index having a node.
    if (!caption.empty() && pane_) pane_->SetHelpCaption(caption);
    if (index >= HelpTipNodeCount()) return;
    if (pane_) pane_->SetHelpText(nodes_[static_cast<std::size_t>(index)].Value);
}

}  // namespace k230r
