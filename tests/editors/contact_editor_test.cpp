/*
 * Checks the contact editor against its two tables, the talk groups and the paged contact
 * database. A case fills entries with Use, opens a model on a row with Edit, changes controls as a
 * user would, saves, and then reads the table directly. Both helpers go through Slot, which
 * remembers the database entries touched so that TearDown can clear them. Rows are one-based and
 * table indexes zero-based throughout. The cases cover defaults, the rules for all calls and the
 * last group call, uniqueness, call alerts, hidden texts and stored values out of range.
 */
#include "editors/contact_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor_fixture.h"
#include "lists/name_lookup.h"

namespace k230r {
namespace {

using CT = ContactEditorModel;

class ContactEditor : public EditorSuite {
protected:
    void TearDown() override {
        // The contact database is not emptied between cases: only the entries a case used.
        for (long i : usedDatabase_) Data().DigitalContactList[static_cast<std::size_t>(i)] = {};
        // One note covers the whole list after all the clearing. An index recorded twice is merely
        // cleared twice.
        NoteListEdited(Data(), ListDigitalContacts);
    }
    // Asking for a database entry also books it for clearing in TearDown, so call this even when
    // the reference itself is not needed. Talk group entries are not recorded here.
    ContactData& Slot(int list, long index) {
        if (list == ListTalkGroups) return Data().TalkGroupList[static_cast<std::size_t>(index)];
        usedDatabase_.push_back(index);
        return Data().DigitalContactList[static_cast<std::size_t>(index)];
    }
    // Fields not set here keep what the entry held before. The returned reference is the live
    // table entry, so a case can add further values before it opens the editor.
    ContactData& Use(int list, long index, Long code, int callType, const char* name) {
        ContactData& c = Slot(list, index);
        c.Valid = 1;
        c.Code = code;
        c.Call_Type = static_cast<Integer>(callType);
        SetFixedText(c.Name, name);
        NoteEntryEdited(Data(), list, index);
        return c;
    }
    std::unique_ptr<ContactEditorModel> Edit(int list, long row) {
        cfg_->CurListRow[static_cast<std::size_t>(list)] = row;
        // Booked up front because a save may write this entry. The index combines page and row:
        // page 3, row 5 gives 3 * 20000 + 5 - 1 = 60004.
        if (list == ListDigitalContacts) Slot(list, cfg_->ContactPage * kContactPageSize + row - 1);
        return std::make_unique<ContactEditorModel>(Services(), list, extended_);
    }
    static std::u16string Id(const ContactEditorModel& m) { return m.control(CT::kId).text; }

    // All five flags start on, so the extra texts are shown for talk groups unless a case clears a
    // flag before calling Edit.
    ExtendedFlagBytes extended_{1, 1, 1, 1, 1};
    std::vector<long> usedDatabase_;
};

TEST_F(ContactEditor, NewEntriesOpenByTheirList) {
    Use(ListTalkGroups, 0, 100, CT::kGroupCall, "Contact 1");
    // Row 2 is unused, so the model shows defaults: a group call, an empty ID and the name
    // "Contact 2", since "Contact 1" is taken by row 1.
    auto group = Edit(ListTalkGroups, 2);
    EXPECT_EQ(group->caption(), Text(20500) + "---2");
    EXPECT_EQ(group->callType(), CT::kGroupCall);
    EXPECT_EQ(group->control(CT::kName).text, u"Contact 2");
    // A talk group's name swallows "|", which joins the members of a receive group list file.
    EXPECT_EQ(group->control(CT::kName).filter, KeyFilterKind::NoBar);
    EXPECT_EQ(group->setText(CT::kName, u"|TG|2|"), u"TG2");  // pasted as well as typed
    EXPECT_EQ(Id(*group), u"");
    // Group calls offer alert values 0 and 2, private calls 0, 1 and 2. The list index and the
    // stored value therefore differ for group calls.
    EXPECT_EQ(group->alertValues(), (std::vector<int>{0, 2}));
    EXPECT_FALSE(group->canNext() && group->row() == kTalkGroups);

    cfg_->ContactPage = 3;
    auto contact = Edit(ListDigitalContacts, 5);
    EXPECT_EQ(contact->entryIndex(), 60004);
    EXPECT_EQ(contact->callType(), CT::kPrivateCall);
    EXPECT_EQ(contact->alertValues(), (std::vector<int>{0, 1, 2}));
    // Number 1 on row 5 of page 3 shows that the suggested name does not come from the row.
    EXPECT_EQ(contact->control(CT::kName).text, u"Contact 1");
    EXPECT_EQ(contact->control(CT::kName).filter, KeyFilterKind::Any);
    EXPECT_EQ(contact->setText(CT::kName, u"A|B"), u"A|B");  // the contact database joins no names
    // Puts back the name that the bar check above replaced, before the entry is saved.
    contact->setText(CT::kName, u"Contact 1");
    contact->setText(CT::kId, u"4711");
    ASSERT_FALSE(contact->save(SaveMode::Next).refused());
    EXPECT_EQ(Data().DigitalContactList[60004].Code, 4711);
    EXPECT_EQ(Data().DigitalContactList[60004].Valid, 1);
    EXPECT_EQ(contact->entryIndex(), 60005);  // Next stays on the page
    // Next moved the model to an entry that Edit did not book, so it is added by hand for
    // TearDown.
    usedDatabase_.push_back(60005);
    // Jumps to the last row of the page, index 3 * 20000 + 20000 - 1 = 79999. Here Next must be
    // off, because it does not lead from one page to another.
    cfg_->CurListRow[ListDigitalContacts] = kContactPageSize;
    contact->load();
    EXPECT_FALSE(contact->canNext());
    EXPECT_EQ(contact->entryIndex(), 3 * kContactPageSize + kContactPageSize - 1);
}

// Three edits would each take away the only group call: changing it to private, emptying its ID
// and emptying its name. In the talk groups all three are refused with text 99006 and the entry
// stays as it was. In the contact database the same edits go through.
TEST_F(ContactEditor, TheLastGroupCallOfTheTalkGroupsStays) {
    struct Case {
        int callType;
        const char* id;
        const char* name;
    };
    for (int list : {ListTalkGroups, ListDigitalContacts}) {
        for (const Case& c : {Case{CT::kPrivateCall, "5", "Base"}, Case{CT::kGroupCall, "", "Base"},
                              Case{CT::kGroupCall, "5", ""}}) {
            SCOPED_TRACE(testing::Message() << list << " " << c.callType << " '" << c.id << "' '" << c.name << "'");
            // Written again for each case, because in the database the previous save has changed
            // or removed it.
            Use(list, 0, 5, CT::kGroupCall, "Base");
            // A second used talk group that is a private call shows that the rule counts group
            // calls, not used entries.
            Use(ListTalkGroups, 1, 6, CT::kPrivateCall, "Person");
            auto m = Edit(list, 1);
            m->setChoice(CT::kCallType, c.callType);
            m->setText(CT::kId, Utf8ToUtf16(c.id));
            m->setText(CT::kName, Utf8ToUtf16(c.name));
            const SaveResult r = m->save(SaveMode::Ok);
            if (list == ListTalkGroups) {
                ASSERT_TRUE(r.refused());
                EXPECT_EQ(r.textId, 99006);
                EXPECT_EQ(Data().TalkGroupList[0].Call_Type, CT::kGroupCall);
                EXPECT_EQ(Data().TalkGroupList[0].Valid, 1);
            } else {
                EXPECT_FALSE(r.refused());
            }
        }
    }
}

TEST_F(ContactEditor, OneAllCallPerTable) {
    // Chosen while another talk group holds it: back to group call, no message.
    Use(ListTalkGroups, 0, kAllCallId, CT::kAllCall, "All");
    auto m = Edit(ListTalkGroups, 2);
    m->setText(CT::kId, u"77");
    m->setChoice(CT::kCallType, CT::kAllCall);
    EXPECT_EQ(m->callType(), CT::kGroupCall);
    // Falling back to group call keeps the ID already typed, unlike the typed case below, where
    // the box is emptied.
    EXPECT_EQ(Id(*m), u"77");
    EXPECT_TRUE(m->control(CT::kId).enabled);
    EXPECT_TRUE(notifier_.shown().empty());

    // Typed while taken: group call and an empty box; OK then makes the entry unused.
    m->setChoice(CT::kCallType, CT::kPrivateCall);
    m->setText(CT::kId, u"16777215");
    // Committing the box is what applies the all call rule to the typed ID; 16777215 is
    // kAllCallId.
    m->commit(CT::kId);
    EXPECT_EQ(m->callType(), CT::kGroupCall);
    EXPECT_EQ(Id(*m), u"");
    // An empty ID is not an error here: OK succeeds and marks the entry unused.
    EXPECT_EQ(m->save(SaveMode::Ok).outcome, SaveResult::Outcome::MadeUnused);
    EXPECT_EQ(Data().TalkGroupList[1].Valid, 0);

    // The holder itself opens as all call with the box disabled; back to group call frees it.
    auto holder = Edit(ListTalkGroups, 1);
    EXPECT_EQ(holder->callType(), CT::kAllCall);
    EXPECT_EQ(Id(*holder), u"16777215");
    EXPECT_FALSE(holder->control(CT::kId).enabled);
    EXPECT_FALSE(holder->control(CT::kAlert).enabled);
    // The all call offers the same alert values as a group call, although its alert box is
    // disabled.
    EXPECT_EQ(holder->alertValues(), (std::vector<int>{0, 2}));
    holder->setChoice(CT::kCallType, CT::kGroupCall);
    EXPECT_EQ(Id(*holder), u"");
    EXPECT_TRUE(holder->control(CT::kId).enabled);

    // Typed while free: all call; above the ID range first the highest ID, call type unchanged.
    Data().TalkGroupList[0].Valid = 0;
    NoteEntryEdited(Data(), ListTalkGroups, 0);
    auto typed = Edit(ListTalkGroups, 3);
    typed->setText(CT::kId, u"16777215");
    typed->commit(CT::kId);
    EXPECT_EQ(typed->callType(), CT::kAllCall);
    EXPECT_FALSE(typed->control(CT::kId).enabled);
    // The model on row 3 was not saved, so the table still has no all call and this entry can
    // become it. The ID 99999999 is cut to 16777215 on commit, while the call type changes only
    // with the save.
    auto above = Edit(ListTalkGroups, 4);
    above->setText(CT::kId, u"99999999");
    above->commit(CT::kId);
    EXPECT_EQ(Id(*above), u"16777215");
    EXPECT_EQ(above->callType(), CT::kGroupCall);
    ASSERT_FALSE(above->save(SaveMode::Ok).refused());  // the save's normaliser makes it the all call
    EXPECT_EQ(Data().TalkGroupList[3].Call_Type, CT::kAllCall);
    EXPECT_EQ(Data().TalkGroupList[3].Code, kAllCallId);

    // The contact database keeps its own all call: another contact blocks, the edited one not.
    Use(ListDigitalContacts, 10, kAllCallId, CT::kAllCall, "DB all");
    auto own = Edit(ListDigitalContacts, 11);
    EXPECT_EQ(own->callType(), CT::kAllCall);
    EXPECT_FALSE(own->control(CT::kId).enabled);
    auto other = Edit(ListDigitalContacts, 12);
    other->setChoice(CT::kCallType, CT::kAllCall);
    EXPECT_EQ(other->callType(), CT::kGroupCall);
}

// IDs clash only within the same kind of call: private 9 is stored beside group call 9, while a
// second private 8 is refused with 99001. A name already in use is refused with 99000 unless
// SameNameMode is 1.
TEST_F(ContactEditor, IdsAndNamesAreUniqueByTheirRules) {
    Use(ListTalkGroups, 0, 9, CT::kGroupCall, "Group");
    Use(ListTalkGroups, 1, 8, CT::kPrivateCall, "Person");
    struct Case {
        int callType;
        const char* id;
        const char* name;
        bool sameName;
        long refused;  // 0: stored
    };
    for (const Case& c : {Case{CT::kPrivateCall, "9", "New", false, 0}, Case{CT::kPrivateCall, "8", "New", false, 99001},
                          Case{CT::kPrivateCall, "7", "Group", false, 99000},
                          Case{CT::kPrivateCall, "7", "Group", true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.name);
        cfg_->SameNameMode = c.sameName ? 1 : 0;
        auto m = Edit(ListTalkGroups, 3);
        m->setChoice(CT::kCallType, c.callType);
        m->setText(CT::kId, Utf8ToUtf16(c.id));
        m->setText(CT::kName, Utf8ToUtf16(c.name));
        const SaveResult r = m->save(SaveMode::Ok);
        // Folds outcome and text into one number, so 0 stands for a save that was not refused.
        EXPECT_EQ(r.refused() ? r.textId : 0, c.refused);
        // Empties row 3 again, so that the next case opens an unused entry and not the one just
        // stored.
        Data().TalkGroupList[2] = {};
        NoteEntryEdited(Data(), ListTalkGroups, 2);
    }
    cfg_->SameNameMode = 0;
    // ID 0 is an ID; leading zeros go.
    for (const char* typed : {"0", "007"}) {
        auto m = Edit(ListTalkGroups, 4);
        m->setText(CT::kId, Utf8ToUtf16(typed));
        m->setText(CT::kName, u"Zero");
        ASSERT_FALSE(m->save(SaveMode::Ok).refused());
        EXPECT_EQ(Data().TalkGroupList[3].Valid, 1);
        // True just for the one-character text "0"; "007" has a second character and is expected
        // as "7".
        EXPECT_EQ(IdToText(Data().TalkGroupList[3].Code), typed[0] == '0' && typed[1] == 0 ? u"0" : u"7");
        EXPECT_EQ(Edit(ListTalkGroups, 4)->control(CT::kId).text, IdToText(Data().TalkGroupList[3].Code));
    }
}

// Value 2 sits at index 2 for a private call (0, 1, 2) but at index 1 for a group call (0, 2). The
// editor has to carry the value across a change of call type, not the index.
TEST_F(ContactEditor, CallAlertFollowsTheCallTypeAndTheLoadedValue) {
    ContactData& pal = Use(ListDigitalContacts, 0, 1, CT::kPrivateCall, "Pal");
    pal.Ring = 2;
    pal.MyFriend = 1;
    // Gives neighbouring bytes different values (1, 8, 15 and so on), so a lost or shifted byte
    // shows up in the comparison.
    for (std::size_t i = 0; i < pal.Reserve.size(); ++i) pal.Reserve[i] = static_cast<Byte>(i * 7 + 1);
    SetFixedText(pal.CallSign, "DL1ABC");
    for (auto* empty : {&pal.Prov, &pal.Country, &pal.Remarks}) SetFixedText(*empty, "");  // as the editor writes them
    SetFixedText(pal.City, "");
    // A copy is needed because pal refers to the live entry that the save writes to.
    const ContactData before = pal;
    auto m = Edit(ListDigitalContacts, 1);
    ASSERT_EQ(m->control(CT::kAlert).items.size(), 3u);
    // With the friend flag set, value 2 loads under text 20558. After the rebuilds below it
    // carries 20557.
    EXPECT_EQ(m->control(CT::kAlert).items[2], Utf8ToUtf16(Text(20558)));
    EXPECT_EQ(m->control(CT::kAlert).index, 2);
    // Rebuilt by a change of call type: the plain label, the loaded value kept.
    m->setChoice(CT::kCallType, CT::kGroupCall);
    EXPECT_EQ(m->control(CT::kAlert).items, (std::vector<std::u16string>{Utf8ToUtf16(Text(20553)),
                                                                          Utf8ToUtf16(Text(20557))}));
    EXPECT_EQ(m->control(CT::kAlert).index, 1);
    m->setChoice(CT::kCallType, CT::kPrivateCall);
    EXPECT_EQ(m->control(CT::kAlert).items[2], Utf8ToUtf16(Text(20557)));
    // Saved unchanged as private call: every field is as it was.
    ASSERT_FALSE(m->save(SaveMode::Ok).refused());
    EXPECT_TRUE(Data().DigitalContactList[0] == before);
    // Saved as group call: the friend flag goes, the spare bytes stay.
    auto g = Edit(ListDigitalContacts, 1);
    g->setChoice(CT::kCallType, CT::kGroupCall);
    ASSERT_FALSE(g->save(SaveMode::Ok).refused());
    // The alert value 2 survives because group calls offer it as well; only the friend flag is
    // tied to the private call.
    EXPECT_EQ(Data().DigitalContactList[0].MyFriend, 0);
    EXPECT_EQ(Data().DigitalContactList[0].Ring, 2);
    EXPECT_EQ(Data().DigitalContactList[0].Reserve, before.Reserve);

    // A group call stored with alert 1 opens at 0 and saves 0.
    ContactData& tg = Use(ListTalkGroups, 0, 5, CT::kGroupCall, "TG");
    // Value 1 is not among the group call's 0 and 2, so the list falls back to its first entry and
    // the save writes that back.
    tg.Ring = 1;
    auto t = Edit(ListTalkGroups, 1);
    EXPECT_EQ(t->control(CT::kAlert).index, 0);
    ASSERT_FALSE(t->save(SaveMode::Ok).refused());
    EXPECT_EQ(Data().TalkGroupList[0].Ring, 0);
}

TEST_F(ContactEditor, HiddenExtraTextsAreKept) {
    ContactData& tg = Use(ListTalkGroups, 0, 5, CT::kGroupCall, "TG");
    SetFixedText(tg.CallSign, "K1XYZ");
    SetFixedText(tg.City, "Town");
    // Flag 1 governs the call sign row. It is cleared before Edit, which passes the flags to the
    // model.
    extended_[1] = 0;
    auto m = Edit(ListTalkGroups, 1);
    EXPECT_FALSE(m->control(CT::kCallSign).visible);
    EXPECT_TRUE(m->control(CT::kCity).visible);
    m->setText(CT::kName, u"Renamed");
    ASSERT_FALSE(m->save(SaveMode::Ok).refused());
    // The hidden call sign must come through a save that changed only the name, or hiding a row
    // would wipe its data.
    EXPECT_EQ(TrimFixedString(Data().TalkGroupList[0].CallSign), u"K1XYZ");
    EXPECT_EQ(TrimFixedString(Data().TalkGroupList[0].Name), u"Renamed");
    // The contact database shows every row whatever the flags say.
    auto db = Edit(ListDigitalContacts, 1);
    EXPECT_TRUE(db->control(CT::kCallSign).visible);
    // Moving on to an unused entry shows empty extra texts.
    m = Edit(ListTalkGroups, 1);
    ASSERT_FALSE(m->save(SaveMode::Next).refused());
    EXPECT_EQ(m->control(CT::kCity).text, u"");
}

TEST_F(ContactEditor, OutOfRangeValuesLoadAsTheFirstEntries) {
    struct Case {
        Integer callType, ring;
        int shownType, shownAlert;
    };
    // Call types 7 and -1 both open as private call. Alert 1 is valid there and kept, while 9 and
    // -3 are in no list and show index 0.
    for (const Case& c : {Case{7, 1, CT::kPrivateCall, 1}, Case{-1, 9, CT::kPrivateCall, 0},
                          Case{CT::kGroupCall, -3, CT::kGroupCall, 0}}) {
        SCOPED_TRACE(c.callType);
        ContactData& tg = Use(ListTalkGroups, 4, 50, c.callType, "Odd");
        tg.Ring = c.ring;
        auto m = Edit(ListTalkGroups, 5);
        EXPECT_EQ(m->callType(), c.shownType);
        EXPECT_EQ(m->control(CT::kAlert).index, c.shownAlert);
    }
}

}  // namespace
}  // namespace k230r
