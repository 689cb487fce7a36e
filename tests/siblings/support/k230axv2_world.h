// K230AXV2 data files for tests (k230axv2_file.h), a rich data set to write them from, and the
// data-file world with the sibling importers registered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "files/body_fixture.h"
#include "siblings/k230axv2/k230axv2.h"
#include "siblings/support/k230axv2_file.h"
#include "siblings/support/k215ax_world.h"

namespace k230r::testing {

// Header, band and content as a K230AXV2 file holds them.
inline DataSetPtr RichK230AXV2(std::uint32_t seed, int contactsUsed = 300) {
    auto d = k230r::NewDataSet();
    BodyFiller(seed, 0.3, contactsUsed).Fill(*d);
    SetFixedText(d->RadioSettings.Model, u"K230AXV2");
    SetFixedText(d->RadioSettings.Version, u"V102");
    d->RadioSettings.BandCode = static_cast<Integer>(seed % 16);
    return d;
}

using K230AXV2Read = SiblingRead<K230AXV2Import>;
inline auto ReadK230AXV2Body(std::span<const Byte> body, int version, const Configuration& cfg,
                             const CodePageConverter& ansi) {
    return ReadSiblingBody<K230AXV2Import>(body, version, cfg, ansi);
}

struct K230AXV2World : K215AXWorld {
    std::vector<Byte> Body(const DataSet& d, int version) { return K230AXV2Body(d, version, ansi); }
    using K215AXWorld::Write;
    std::filesystem::path Write(const DataSet& d, int version, const std::string& name = "k230axv2.rdt") {
        return Write(Body(d, version), version, name);
    }
};

}  // namespace k230r::testing
