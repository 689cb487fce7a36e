// The data-file world with the sibling importers registered as the program registers them, and
// LP-QT7 files written from test content.
#pragma once

#include <memory>
#include <string>

#include "siblings/lp_qt7/lp_qt7.h"
#include "siblings/support/k215ax_world.h"
#include "siblings/support/lp_qt7_model.h"

namespace k230r::testing {

using LPQT7Read = SiblingRead<LPQT7Import>;
inline auto ReadLPQT7Body(std::span<const Byte> body, int version, const Configuration& cfg,
                          const CodePageConverter& ansi) {
    return ReadSiblingBody<LPQT7Import>(body, version, cfg, ansi);
}

struct LPQT7World : K215AXWorld {
    std::vector<Byte> Body(const LPQT7Content& content, int version) { return LPQT7Body(content, version, ansi); }
    using K215AXWorld::Write;
    std::filesystem::path Write(const LPQT7Content& content, int version, const std::string& name = "lpqt7.rdt") {
        return Write(Body(content, version), version, name);
    }
};

}  // namespace k230r::testing
