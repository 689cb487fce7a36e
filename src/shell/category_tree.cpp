/*
 * Builds the category tree as a flat list of nodes and turns a clicked node's key back into an
 * action. The two halves share only the key format: a letter and a number of up to two digits for
 * lists and settings windows, or a letter, a two-digit list type and a page for contact pages. A
 * key written in one half must therefore stay readable by the other.
 */
#include "shell/category_tree.h"

#include <charconv>
#include <optional>

#include "core/model/bands.h"
#include "core/model/configuration.h"

namespace k230r {

namespace {

constexpr long kNodeTextBase = 12000;

std::string NodeKey(int number) { return "N" + std::to_string(number); }

std::string NodeText(const LanguageTexts& texts, int number) {
    return texts.GetLangText(kNodeTextBase + number, "OTHER");
}

// A decimal number with an optional sign and nothing else.
std::optional<int> Number(std::string_view text) {
    // std::from_chars accepts a minus sign but not a plus, so the plus is dropped first.
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the whole text to be used up refuses input such as "1a".
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string ContactPageText(int page) {
    // Pages count from 0 but entries from 1: with 20000 entries a page, page 2 gives
    // "40001---60000".
    return std::to_string(page * kContactPageSize + 1) + "---" + std::to_string(page * kContactPageSize + kContactPageSize);
}

std::vector<TreeNode> LoadShowTree(const LanguageTexts& texts, bool aprsAccessoryOn) {
    std::vector<TreeNode> nodes;
    nodes.push_back({"NR", "", kModelText, true});
    nodes.push_back({"NP", "NR", texts.GetLangText(13000, "OTHER"), true});
    nodes.push_back({"ND", "NR", texts.GetLangText(13001, "OTHER"), false});
    nodes.push_back({"NA", "NR", texts.GetLangText(13002, "OTHER"), false});
    const auto add = [&](std::string_view parent, int number) {
        nodes.push_back({NodeKey(number), std::string(parent), NodeText(texts, number), false});
    };

    // The list nodes, in list-type order; a list whose grid has no node of its own is skipped.
    for (int i = 0; i <= 19; ++i) {
        switch (i) {
            case 7: case 8: case 9: case 10: case 11: case 14: break;
            case 0: case 2: case 3: case 6: case 13: case 18: case 19: add("NP", i); break;
            case 4: add("NA", i); break;
            case 16:
                // Three nodes take the place of list type 16, in this display order; that is why 8
                // is skipped above and 32 in the settings loop below.
                add("ND", 32);
                add("ND", 16);
                add("ND", 8);
                break;
            case 17:
                add("ND", 17);
                // Has to follow the add directly, while back() is still N17 and not one of its
                // pages.
                nodes.back().expanded = true;
                for (int page = 0; page < kContactPages; ++page) {
                    nodes.push_back({"C17" + std::to_string(page), "N17", ContactPageText(page), false});
                }
                break;
            default: add("ND", i); break;
        }
    }

    // The settings nodes, each only when its text exists.
    for (int j = 20; j <= 39; ++j) {
        if (j == 25 || j == 32) continue;
        if (NodeText(texts, j).empty()) continue;
        switch (j) {
            case 20: case 21: case 26: case 27: case 28: add("NP", j); break;
            case 22: case 23: case 24: add("NA", j); break;
            case 29: case 33:
                if (aprsAccessoryOn) add("NP", j);
                break;
            default: add("ND", j); break;
        }
    }
    return nodes;
}

NodeAction GetNodeAction(std::string_view key) {
    if (key.empty()) return {};
    // The leading letter is not checked. What follows decides: "NP" leaves "P", which is no number
    // and gives no action, "N17" shows grid 17, and "C173" is list type 17, page 3.
    const std::string_view rest = key.substr(1);
    NodeAction action;
    if (rest.size() < 3) {
        const std::optional<int> n = Number(rest);
        if (!n) return {};
        if (*n >= 0 && *n <= 19) {
            action.kind = NodeAction::Grid;
            action.listType = *n;
        } else if (*n == 32) {
            action.kind = NodeAction::Grid;
            action.listType = ListEncryptionCodes;
        } else if (*n == 33) {
            action.kind = NodeAction::Grid;
            action.listType = ListGpsZones;
        } else if (*n >= 20 && *n <= 31 && *n != 25) {
            // Numbers that match no branch, such as 25 or 34, keep the kind None.
            action.kind = NodeAction::Window;
            action.node = *n;
        }
        return action;
    }
    // A contact page: the list type in two digits, then the page.
    const std::optional<int> t = Number(rest.substr(0, 2));
    const std::optional<int> p = Number(rest.substr(2));
    if (!t || !p || *t < 0 || *t >= kListTypes || *p < 0 || *p >= kContactPages) return {};
    action.kind = NodeAction::Page;
    action.listType = *t;
    action.page = *p;
    return action;
}

}  // namespace k230r
