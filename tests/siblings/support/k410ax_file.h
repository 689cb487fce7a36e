// K410AX data files for tests and benchmarks: whole bodies written from test content, block by
// block in file order with the settings and lists writers, seeded content of every block, and what
// a reader of a version makes of the content.
#pragma once

#include <memory>

#include "siblings/support/k230ax_model.h"
#include "siblings/support/k410ax_lists_model.h"
#include "siblings/support/k410ax_model.h"

namespace k230r::testing {

// The whole body, marked as both writers mark their blocks.
inline StreamBuilder K410AXStream(const K230AXTables& t, int version, const CodePageConverter& ansi) {
    StreamBuilder s(ansi);
    K410AXModel settings(s, version);
    K410AXListsModel lists(s, version);
    settings.Header(t);
    settings.Signalling(t);
    settings.Optional(t);
    settings.AlarmOneKey(t);
    lists.Lists(t);
    lists.Database(t);
    settings.Aprs(t);
    lists.Roaming(t);
    settings.AprsLate(t);
    settings.OptionalTail(t);
    return s;
}

// Every entry of the settings and the lists as the reader presets it before a list's entries come.
inline std::unique_ptr<K230AXTables> ResetK410AXBody() {
    auto t = ResetK230AX();
    ResetK410AXSettings(*t);
    return t;
}

// Seeded content of every block a K410AX file holds, its contacts in slots below 200000.
inline std::unique_ptr<K230AXTables> RichK410AX(std::uint32_t seed) {
    auto t = ResetK410AXBody();
    SeededFiller f(seed);
    FillK410AXSettings(f, *t);
    FillK410AXLists(f, *t);
    return t;
}

// What a reader of `version` makes of the content, settings and lists alike, and the version it
// read.
inline std::unique_ptr<K230AXTables> ExpectedK410AX(const K230AXTables& content, int version) {
    auto t = ExpectedK410AXSettings(content, version);
    ExpectK410AXLists(*t, version);
    t->BodyVersion = version;
    return t;
}

}  // namespace k230r::testing
