// An open decodes a model's contact database straight into the staging set; what it gives must be
// exactly what the model's tables, holding the database as a list of their own, give through the
// same tree: records in any order, repeated, friends, slots past this radio's table, over working
// data whose every contact slot holds something (also in the fields the tree does not name).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "siblings/common/sibling_order.h"
#include "siblings/support/k230axv2_file.h"
#include "siblings/support/k410ax_world.h"
#include "siblings/support/lp_qt7_world.h"
#include "siblings/support/lpqt7z_world.h"
#include "siblings/support/stream_builder.h"
#include "siblings/support/wn600_world.h"

namespace k230r {
namespace {

using testing::K215AXWorld;
using testing::PackedContact;

// Every contact slot of the working data in use or not, with every field set.
void FillWorkingContacts(DataSet& d) {
    for (std::size_t i = 0; i < d.DigitalContactList.size(); ++i) {
        ContactData& c = d.DigitalContactList[i];
        c.ID = static_cast<Long>(i + 1);
        c.Valid = i % 3 == 0 ? 1 : 0;
        c.Call_Type = 2;
        SetFixedText(c.Name, "Work");
        SetFixedText(c.Name_End, "n");
        SetFixedText(c.City_End, "c");
        SetFixedText(c.Remarks_End, "r");
        c.Code = static_cast<Long>(1000 + i);
        c.Ring = 1;
        c.MyFriend = 1;
        c.Reserve.fill(0x5A);
    }
}

ContactData Friend(ContactData c) {
    c.MyFriend = 1;
    return c;
}

// The K230AX family's database: out of slot order, slot 5 twice (the later record holds), friends,
// the last slot; `other` gives other slots. K410AX and K230AXV2 files number slots past this radio's
// table.
std::vector<ContactData> FamilyDatabase(bool other, bool pastTable) {
    std::vector<ContactData> db;
    if (other) {
        db = {PackedContact(77, "Stray"), Friend(PackedContact(78, "Stray2"))};
    } else {
        db = {Friend(PackedContact(5, "Five")), PackedContact(200000, "Last"), PackedContact(2, "Two"),
              PackedContact(5, "Five again"), Friend(PackedContact(1, "One"))};
    }
    if (pastTable) {
        db.push_back(PackedContact(300001, "Past"));
        db.push_back(Friend(PackedContact(450000, "Past2")));
    }
    return db;
}

std::unique_ptr<K230AXTables> Family(const char* model, std::unique_ptr<K230AXTables> t, bool other, bool pastTable) {
    SetFixedText(t->Header.Model, model);
    SetFixedText(t->Header.Version, "V102");
    t->Header.ContactsPacked = 1;
    t->DigitalContactList = FamilyDatabase(other, pastTable);
    return t;
}

struct ModelFile {
    SiblingModel model;
    int version;
    std::function<std::vector<Byte>(const CodePageConverter&, bool other)> body;
};

std::vector<ModelFile> ModelFiles() {
    return {
        {SiblingModel::K230AX, 1298,
         [](const CodePageConverter& ansi, bool other) {
             return testing::K230AXSettingsStream(*Family("K230AX", testing::ResetK230AX(), other, false), 1298, ansi)
                 .bytes();
         }},
        {SiblingModel::LPQT7Z, 1274,
         [](const CodePageConverter& ansi, bool other) {
             return testing::LPQT7ZSettingsStream(*Family("LPQT7Z", testing::ResetK230AX(), other, false), 1274, ansi)
                 .bytes();
         }},
        {SiblingModel::K410AX, 1053,
         [](const CodePageConverter& ansi, bool other) {
             auto t = Family("K410AX", testing::ResetK410AXBody(), other, true);
             SetFixedText(t->Header.Version, "V110");
             return testing::K410AXStream(*t, 1053, ansi).bytes();
         }},
        // Their fillers write the records shuffled, some twice, over the model's slots (WN600's
        // past this radio's table).
        {SiblingModel::LP_QT7, 1243,
         [](const CodePageConverter& ansi, bool other) {
             return testing::LPQT7Body(testing::RichLPQT7(other ? 7 : 8), 1243, ansi);
         }},
        // Friends come as slots after the stream, one of them unused.
        {SiblingModel::K230AXV2, 1299,
         [](const CodePageConverter& ansi, bool other) {
             auto records = FamilyDatabase(other, true);
             std::vector<long> friends{9};
             for (auto& c : records) {
                 if (std::exchange(c.MyFriend, 0) != 0) friends.push_back(static_cast<long>(c.ID - 1));
             }
             return testing::K230AXV2BodyWithContacts(*testing::EmptyK230AXV2(), 1299, ansi, records, friends);
         }},
        {SiblingModel::WN600, 1028,
         [](const CodePageConverter& ansi, bool other) {
             return testing::WN600Body(testing::RichWN600(other ? 7 : 8), 1028, ansi);
         }},
    };
}

const SiblingOrderRow& RowOf(SiblingModel model) {
    for (const auto& row : SiblingOrder()) {
        if (row.model == model) return row;
    }
    throw std::logic_error("no such model");
}

// What the model's tables give with the database as their own list.
DataSetPtr FromOwnList(K215AXWorld& w, const SiblingOrderRow& row, const std::vector<Byte>& body,
                                     int version, ImportNotes& notes) {
    auto tables = row.newTables();
    BodyStream in(body, "V" + std::to_string(version), w.ansi);
    tables->ReadBody(in, w.cfg, notes);
    EXPECT_EQ(in.remaining(), 0u);
    auto staging = NewDataSet(w.cfg.file);
    EXPECT_TRUE(ConvertSiblingTables(*tables, w.cfg, *staging, notes, w.services));
    return staging;
}

TEST(StagedContactDatabase, AnOpenGivesWhatTheTablesOwnListGivesForEveryModel) {
    for (const ModelFile& m : ModelFiles()) {
        SCOPED_TRACE(RowOf(m.model).modelText);
        K215AXWorld w;
        FillWorkingContacts(w.cfg.work);
        const auto& row = RowOf(m.model);
        const auto good = m.body(w.ansi, false);
        ImportNotes ownNotes;
        const auto own = FromOwnList(w, row, good, m.version, ownNotes);

        const auto path = w.Write(good, m.version, "good.rdt");
        const auto staging = NewDataSet(w.cfg.file);
        ImportNotes notes;
        ASSERT_TRUE(LoadSiblingDataFile(path, *row.newTables(), w.cfg, *staging, notes, w.services));
        EXPECT_EQ(testing::FirstDifference(*staging, *own), "");
        EXPECT_EQ(notes.Message(w.texts), ownNotes.Message(w.texts));

        // A staging set kept from load to load: a body that fails after its database (a byte too
        // many) has written other slots of it, which the next load puts back.
        auto bad = m.body(w.ansi, true);
        bad.push_back(0);
        const auto badPath = w.Write(bad, m.version, "bad.rdt");
        const auto keptStaging = NewDataSet(w.cfg.file);
        KeptStaging kept;
        for (const auto& [file, loads] : {std::pair{path, true}, std::pair{badPath, false}, std::pair{path, true}}) {
            ImportNotes keptNotes;
            EXPECT_EQ(LoadSiblingDataFile(file, *row.newTables(), w.cfg, *keptStaging, keptNotes, w.services, &kept), loads);
        }
        EXPECT_EQ(testing::FirstDifference(*keptStaging, *own), "");
    }
}

}  // namespace
}  // namespace k230r
