// A failed open of any other model's data file changes nothing: not the working data, their
// baseline, the band or the data-changed answer, even when an earlier open left its data in the
// staging set the opens share; and the next open of a good file gives what it gave the first time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "siblings/support/failed_open_check.h"
#include "siblings/support/k410ax_world.h"
#include "siblings/support/lp_qt7_world.h"
#include "siblings/support/lpqt7z_world.h"
#include "siblings/support/stream_builder.h"
#include "siblings/support/wn600_world.h"

namespace k230r {
namespace {

using testing::K215AXWorld;

// Channel 5 named "Repeater" and, where the model's file has a contact database, contact 3.
template <class Tables>
void Fill(Tables& t) {
    auto& ch = t.ChannelList[4];
    ch.Valid = 1;
    ch.RX_Fre = 438.125;
    ch.Type = 1;
    SetFixedText(ch.Name, "Repeater");
    if constexpr (requires { t.DigitalContactList.push_back(ContactData{}); }) {
        t.DigitalContactList.push_back(testing::PackedContact(3, "Three"));
    }
}

std::unique_ptr<K230AXTables> K230AXFamily(const char* model, std::unique_ptr<K230AXTables> t) {
    SetFixedText(t->Header.Model, model);
    SetFixedText(t->Header.Version, "V102");
    t->Header.ContactsPacked = 1;
    Fill(*t);
    return t;
}

struct ModelFile {
    const char* model;
    int version;
    std::function<std::vector<Byte>(const CodePageConverter&)> body;
    bool bringsContacts = true;  // the model's files bring their contact database
};

std::vector<ModelFile> ModelFiles() {
    return {
        {"K215AX", 1244,
         [](const CodePageConverter& ansi) {
             testing::K215AXContent c;
             SetFixedText(c.t->RadioSettings.Model, "K215AXE");
             SetFixedText(c.t->RadioSettings.Version, "V102");
             Fill(*c.t);
             return testing::K215AXBody(c, 1244, ansi);
         },
         false},
        {"LP-QT7", 1243,
         [](const CodePageConverter& ansi) {
             testing::LPQT7Content c;
             SetFixedText(c.t->RadioSettings.Model, "LP-QT7");
             SetFixedText(c.t->RadioSettings.Version, "V102");
             Fill(*c.t);
             SetFixedText(c.Contact(2).Name, "Three");
             return testing::LPQT7Body(c, 1243, ansi);
         }},
        {"LPQT7Z", 1274,
         [](const CodePageConverter& ansi) {
             return testing::LPQT7ZSettingsStream(*K230AXFamily("LPQT7Z", testing::ResetK230AX()), 1274, ansi).bytes();
         }},
        {"WN600", 1028,
         [](const CodePageConverter& ansi) {
             testing::WN600Content c;
             SetFixedText(c.t->RadioSettings.Header.Model, "WN600");
             SetFixedText(c.t->RadioSettings.Header.Version, "V102");
             Fill(*c.t);
             SetFixedText(c.Contact(2).Name, "Three");
             return testing::WN600Body(c, 1028, ansi);
         }},
        {"K410AX", 1053,
         [](const CodePageConverter& ansi) {
             auto t = K230AXFamily("K410AX", testing::ResetK410AXBody());
             SetFixedText(t->Header.Version, "V110");
             return testing::K410AXStream(*t, 1053, ansi).bytes();
         }},
        {"K230AX", 1298,
         [](const CodePageConverter& ansi) {
             return testing::K230AXSettingsStream(*K230AXFamily("K230AX", testing::ResetK230AX()), 1298, ansi).bytes();
         }},
    };
}

TEST(SiblingFailedOpen, ChangesNothingForEveryModelAfterAnEarlierOpen) {
    for (const ModelFile& m : ModelFiles()) {
        SCOPED_TRACE(m.model);
        K215AXWorld w;
        testing::ExpectFailedOpensChangeNothing(w, m.body(w.ansi), m.version, m.bringsContacts);
    }
}

}  // namespace
}  // namespace k230r
