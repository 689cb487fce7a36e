// The data-file world with the sibling importers registered as the program registers them, and
// WN600 files written from test content.
#pragma once

#include <memory>
#include <string>

#include "siblings/support/k215ax_world.h"
#include "siblings/support/wn600_model.h"
#include "siblings/wn600/wn600.h"

namespace k230r::testing {

using WN600Read = SiblingRead<WN600Import>;
inline auto ReadWN600Body(std::span<const Byte> body, int version, const Configuration& cfg,
                          const CodePageConverter& ansi) {
    return ReadSiblingBody<WN600Import>(body, version, cfg, ansi);
}

struct WN600World : K215AXWorld {
    std::vector<Byte> Body(const WN600Content& content, int version) { return WN600Body(content, version, ansi); }
    using K215AXWorld::Write;
    std::filesystem::path Write(const WN600Content& content, int version, const std::string& name = "wn600.rdt") {
        return Write(Body(content, version), version, name);
    }
};

}  // namespace k230r::testing
