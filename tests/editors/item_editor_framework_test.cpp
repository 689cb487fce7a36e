// The framework every editor shares, through the editors built on it: the table, the caption,
// Previous and Next, refusals, moves and the upkeep of an entry that stays unused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "core/platform/atomic_file.h"
#include "core/rules/help_tips.h"
#include "editor_fixture.h"
#include "editors/address_book_editor.h"
#include "editors/contact_editor.h"
#include "editors/fm_channel_editor.h"
#include "editors/gps_zone_editor.h"
#include "editors/key_editors.h"
#include "editors/message_editor.h"
#include "editors/radio_id_editor.h"
#include "editors/repeater_offset_editor.h"
#include "editors/roam_channel_editor.h"
#include "editors/roam_zone_editor.h"
#include "editors/rx_group_editor.h"
#include "editors/scan_list_editor.h"
#include "editors/zone_editor.h"

namespace k230r {
namespace {

TEST(ItemEditorTable, OneRowPerListWithAnEditor) {
    const auto table = ItemEditorTable();
    ASSERT_EQ(table.size(), 17u);  // 16 dialogs; the contact editor serves lists 5 and 17
    std::set<int> lists;
    for (const ItemEditorSpec& spec : table) {
        // The insert reports false for a list type already seen, so a second row for the same list
        // fails here.
        EXPECT_TRUE(lists.insert(spec.listType).second) << spec.listType;
        // Compares addresses: the lookup has to return the table's own row and not a copy, so both
        // must refer to the same lasting storage.
        EXPECT_EQ(FindItemEditor(spec.listType), &spec);
    }
    // Lists without an editor yield a null pointer, which a caller has to test before using the
    // result.
    for (int none : {9, 10, 11, 14}) EXPECT_EQ(FindItemEditor(none), nullptr) << none;
    struct Case {
        int listType;
        long title;
        const char* tag;
        // The highest row the editor can reach, counted from 1; Next ends there.
        long lastRow;
        // Names the references elsewhere that are put right after an entry of the list is saved.
        // With FmCurChannel, for example, the current FM channel moves on when its entry is
        // deleted.
        ReferenceUpkeep upkeep;
    };
    // Covers 13 of the 17 rows; the zone, scan list and two roaming lists get only the checks
    // above. Titles are not unique, as 21600 serves two key lists, so a list must be told by its
    // type.
    const Case cases[] = {
        {ListChannels, 20000, "FrmChannelInformation", 4002, ReferenceUpkeep::ChannelRefs},
        {ListRadioIds, 20100, "", 250, ReferenceUpkeep::ChannelRadioIdRefs},
        {ListAddressBook, 20400, "FrmAnalogAddressBook", 128, ReferenceUpkeep::None},
        {ListTalkGroups, 20500, "FrmContact", 10000, ReferenceUpkeep::ContactRefs},
        {ListDigitalContacts, 20599, "FrmContact", 20000, ReferenceUpkeep::None},  // the last row of every page
        {ListPrefabSms, 20903, "FrmPrefabricatedSMS", 100, ReferenceUpkeep::None},
        {ListFmChannels, 21300, "", 101, ReferenceUpkeep::FmCurChannel},
        {ListRxGroups, 21500, "FrmReceiveGroupCallList", 250, ReferenceUpkeep::ChannelRxGroupRefs},
        {ListAutoRepeaterOffsets, 21800, "FrmAutoRepFreq", 250, ReferenceUpkeep::AutoRepOffsetRefs},
        {ListEncryptionCodes, 21600, "", 32, ReferenceUpkeep::None},
        {ListAesKeys, 21600, "", 255, ReferenceUpkeep::None},
        {ListArc4Keys, 12008, "", 255, ReferenceUpkeep::None},
        {ListGpsZones, 22030, "Frm_X_ZONE_BARS", 32, ReferenceUpkeep::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listType);
        const ItemEditorSpec& spec = *FindItemEditor(c.listType);
        EXPECT_EQ(spec.titleTextId, c.title);
        // Compares the characters. EXPECT_EQ would compare the two pointers and depend on how the
        // literals are stored.
        EXPECT_STREQ(spec.helpTag, c.tag);
        EXPECT_EQ(spec.lastRow, c.lastRow);
        EXPECT_EQ(spec.upkeep, c.upkeep);
    }
}

// Every title of the table and every label of the editors built has its text in all five
// language files, and every quick-help tag its node.
TEST(ItemEditorTable, TextsAndTipsAreShipped) {
    // Starts with messages that are neither a title nor a label and so cannot be collected from
    // the table or the models. Being a set, it takes an id from several sources without checking
    // it twice.
    std::set<long> ids{99000, 99001, 99023, 99024, 2001};
    for (const ItemEditorSpec& spec : ItemEditorTable()) ids.insert(spec.titleTextId);
    // This is a plain TEST without the suite's fixture, so it builds its own services. The models
    // below hold on to none of them past their own statement.
    Configuration cfg;
    LanguageTexts texts(ShippedTexts());
    ScriptedNotifier notifier;
    RecordingRedraw redraw;
    const CodePageConverter ansi(kCodePageWestern);
    const EditorServices services{cfg, texts, notifier, ansi, redraw};
    // Asks the model itself for its label numbers, so a control added to one of the editors below
    // is covered without a change here. Each model is a temporary, gone after its line; only the
    // numbers are kept.
    const auto labels = [&](const ItemEditorModel& m) {
        for (int c = 0; c < m.controlCount(); ++c) ids.insert(m.control(c).labelTextId);
    };
    labels(RadioIdEditorModel(services));
    labels(AddressBookEditorModel(services));
    labels(MessageEditorModel(services));
    labels(FmChannelEditorModel(services));
    labels(RepeaterOffsetEditorModel(services));
    labels(AesKeyModel(services));
    labels(Arc4KeyModel(services));
    labels(EncryptionCodeModel(services));
    labels(GpsZoneModel(services));
    // List entries, units and messages carry no label number, so they are added by hand from here
    // on. A new text of that kind is checked only once its number is added too.
    for (long id : {20101L, 20954L, 20955L, 20956L, 21350L, 21351L}) ids.insert(id);
    for (long id : {20050L, 21700L, 22040L, 22041L, 22042L, 22043L, 299978L, 299979L, 2999734L, 2999735L}) ids.insert(id);
    labels(ZoneEditorModel(services));
    labels(ScanListEditorModel(services));
    labels(RoamZoneEditorModel(services));
    labels(RxGroupEditorModel(services));
    labels(RoamChannelEditorModel(services));
    const ExtendedFlagBytes extended{};
    labels(ContactEditorModel(services, ListTalkGroups, extended));
    // The contact editor's choices and message, the friends list's and the one-touch settings'.
    for (long id : {20550L, 20551L, 20552L, 20553L, 20554L, 20557L, 20558L, 99006L, 30900L, 30910L, 30911L, 30920L,
                    10501L, 10503L, 10506L, 99026L, 99126L, 99127L, 99128L, 99129L}) {
        ids.insert(id);
    }
    // These ranges include both ends. The numbers between them are not asked for, so a gap there
    // goes unnoticed.
    for (long id = 30300; id <= 30303; ++id) ids.insert(id);
    for (long id : {30310L, 30311L, 30312L, 30320L, 30321L}) ids.insert(id);
    for (long id = 30330; id <= 30336; ++id) ids.insert(id);
    for (long id = 30350; id <= 30362; ++id) ids.insert(id);
    for (long id = 30370; id <= 30383; ++id) ids.insert(id);
    // The member lists' titles and columns, the scan lists' choices, the move buttons' and the
    // roaming channel's messages.
    for (long id : {20201L, 20202L, 20302L, 20303L, 20601L, 20602L, 21501L, 21502L, 10500L, 10103L, 10101L, 2430L,
                    2432L, 2433L, 2434L, 2435L, 10320L, 11910L, 11911L, 11912L, 12005L, 99002L, 99003L, 99122L,
                    99123L, 99124L}) {
        ids.insert(id);
    }
    // The files are read from the source tree as raw bytes. Going through LanguageTexts would test
    // one language and could answer a missing text with its fallback.
    const std::filesystem::path folder = std::filesystem::path(K230R_SOURCE_DIR) / "language";
    for (const char* file : {"english.ini", "German.ini", "Russian.ini", "chinese.ini", "Tchinese.ini"}) {
        const auto bytes = ReadWholeFile(folder / file);
        // Stops the test, since the loop below dereferences the bytes; a missing text only records
        // a failure, so one run lists them all.
        ASSERT_TRUE(bytes) << file;
        for (long id : ids) {
            // The line feed in front anchors the number to the start of a line: without it, a
            // search for 2001= would also be satisfied by 12001=. An entry on the very first line
            // of a file would not be found, as no line feed precedes it.
            EXPECT_NE(bytes->find("\n" + std::to_string(id) + "="), std::string::npos)
                << "text " << id << " in " << file;
        }
    }
    HelpTips tips;
    ASSERT_TRUE(tips.InitHelpTip(ShippedTexts(), "english.ini"));
    for (const char* tag : {"FrmContact", "FrmFriendsList", "FrmHotKey", "FrmAnalogAddressBook", "FrmPrefabricatedSMS", "FrmAutoRepFreq", "Frm_X_ZONE_BARS", "FrmZone",
                            "FrmScan", "FrmXRomaZone", "Frmxwanderch", "FrmReceiveGroupCallList"}) {
        // Selecting a form leaves its number in CurrentHelpForm, and a value above 0 counts as
        // found.
        tips.SelectHelpTipForm(tag);
        EXPECT_GT(tips.CurrentHelpForm, 0) << tag;
    }
}

class ItemEditors : public EditorSuite {
protected:
    // Each editor built, opened on a row.
    using Opener = std::function<std::unique_ptr<ItemEditorModel>(long row)>;
    // One opener for every list in the table except the channels. Each call stores the row and
    // builds a new editor, so a test can open the same list many times. The openers capture the
    // fixture and must not outlive the test. A list added to the table needs an entry here to be
    // covered by the tests that walk this one.
    std::vector<std::pair<int, Opener>> Editors() {
        return {
            {ListRadioIds, [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<RadioIdEditorModel>(r)); }},
            {ListAddressBook,
             [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<AddressBookEditorModel>(r)); }},
            {ListPrefabSms, [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<MessageEditorModel>(r)); }},
            {ListFmChannels,
             [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<FmChannelEditorModel>(r)); }},
            {ListAutoRepeaterOffsets,
             [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<RepeaterOffsetEditorModel>(r)); }},
            {ListAesKeys, [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<AesKeyModel>(r)); }},
            {ListArc4Keys, [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<Arc4KeyModel>(r)); }},
            {ListEncryptionCodes,
             [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<EncryptionCodeModel>(r)); }},
            {ListGpsZones, [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<GpsZoneModel>(r)); }},
            {ListZones, [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<ZoneEditorModel>(r)); }},
            {ListScanLists, [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<ScanListEditorModel>(r)); }},
            {ListRoamingZones,
             [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<RoamZoneEditorModel>(r)); }},
            {ListRxGroups, [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<RxGroupEditorModel>(r)); }},
            {ListRoamingChannels,
             [this](long r) { return std::unique_ptr<ItemEditorModel>(Open<RoamChannelEditorModel>(r)); }},
            {ListTalkGroups, [this](long r) { return OpenContact(ListTalkGroups, r); }},
            {ListDigitalContacts, [this](long r) { return OpenContact(ListDigitalContacts, r); }},
        };
    }
    // Open takes the list type from the editor class, but the contact editor serves two lists and
    // is told its list when built, so it needs this way in.
    std::unique_ptr<ItemEditorModel> OpenContact(int listType, long row) {
        // Static, so it is still there if the returned editor refers to it after this function has
        // ended.
        static const ExtendedFlagBytes kExtended{};
        // Stored before the editor is built, because the constructor takes its row from here.
        cfg_->CurListRow[static_cast<std::size_t>(listType)] = row;
        return std::make_unique<ContactEditorModel>(Services(), listType, kExtended);
    }
};

TEST_F(ItemEditors, PreviousAndNextFollowTheRow) {
    for (const auto& [listType, open] : Editors()) {
        // Taken from the table so that the edge cases follow each list: for the GPS zones, with 32
        // rows, they are 1, 2, 31 and 32. Both neighbours of the ends are tried because a limit
        // off by one would show there.
        const long last = FindItemEditor(listType)->lastRow;
        SCOPED_TRACE(listType);
        struct Case {
            long row;
            bool prev, next;
        };
        for (const Case& c :
             {Case{1, false, true}, Case{2, true, true}, Case{last - 1, true, true}, Case{last, true, false}}) {
            const auto editor = open(c.row);
            EXPECT_EQ(editor->row(), c.row);
            EXPECT_EQ(editor->canPrev(), c.prev) << c.row;
            EXPECT_EQ(editor->canNext(), c.next) << c.row;
        }
        // A row the main window left outside the table opens on the nearest entry.
        EXPECT_EQ(open(0)->row(), 1);
        EXPECT_EQ(open(last + 5)->row(), last);
    }
}

TEST_F(ItemEditors, CaptionIsTitleAndItemNumber) {
    EXPECT_EQ(Open<RadioIdEditorModel>(7)->caption(), Text(20100) + "---7");
    EXPECT_EQ(Open<MessageEditorModel>(12)->caption(), Text(20903) + "---12");
    // Next from FM channel 100 reaches the FM VFO, and ends there.
    Data().FMChannelList[99].Valid = 1;
    // The entry is valid and its frequency lies in the band, so Next stores it and moves on
    // without a message.
    Data().FMChannelList[99].RxFre = 88.0;
    auto fm = Open<FmChannelEditorModel>(100);
    EXPECT_FALSE(fm->save(SaveMode::Next).refused());
    EXPECT_EQ(fm->row(), 101);
    // The number in a caption is that of the item, not of the row: row 101 reads VFO1.
    EXPECT_EQ(fm->caption(), Text(21300) + "---VFO1");
    EXPECT_FALSE(fm->canNext());
    EXPECT_TRUE(fm->canPrev());
}

TEST_F(ItemEditors, ARefusalStoresNothingAndStays) {
    // Entry 1 of each list holds the value that the edits below try to use a second time, the name
    // "Base" and the number 555.
    SetFixedText(Data().RadioIDList[0].Name, "Base");
    Data().RadioIDList[0].Valid = 1;
    Data().RadioIDList[0].Code = 100;
    SetFixedText(Data().AddressBookList[0].CallID, "555");
    Data().AddressBookList[0].Num = 3;
    Data().AddressBookList[0].Valid = 1;
    for (SaveMode mode : {SaveMode::Ok, SaveMode::Previous, SaveMode::Next}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // A copy of the whole data set, so the comparison at the end of the pass catches a write
        // to any table, not just to the two edited ones. It is taken anew for each mode.
        const DataSetPtr before = NewDataSet(Data());
        auto id = Open<RadioIdEditorModel>(5);
        id->setText(RadioIdEditorModel::kId, u"200");
        id->setText(RadioIdEditorModel::kName, u"Base  ");  // trailing blanks do not make a name
        const SaveResult r = id->save(mode);
        EXPECT_TRUE(r.refused());
        EXPECT_EQ(r.textId, 99000);
        // The result names the box at fault, so the window can put the cursor there.
        EXPECT_EQ(r.focus, RadioIdEditorModel::kName);
        EXPECT_FALSE(r.closes);
        EXPECT_EQ(id->row(), 5);
        // The model and the configuration must agree on the row. Moving either before the store
        // has succeeded would lose the input or leave the grid on another entry.
        EXPECT_EQ(cfg_->CurListRow[ListRadioIds], 5);
        EXPECT_EQ(id->control(RadioIdEditorModel::kName).text, u"Base  ");  // the input stays

        auto book = Open<AddressBookEditorModel>(9);
        book->setText(AddressBookEditorModel::kNumber, u"555");
        const SaveResult b = book->save(mode);
        EXPECT_EQ(b.textId, 99001);
        EXPECT_EQ(b.focus, AddressBookEditorModel::kNumber);
        EXPECT_EQ(cfg_->CurListRow[ListAddressBook], 9);
        EXPECT_TRUE(Data() == *before);
        // Never cleared in this test, so it also shows that no earlier pass asked for a redraw.
        EXPECT_TRUE(redraw_.rows.empty());
    }
}

TEST_F(ItemEditors, NamesDifferingInCaseAreDifferent) {
    SetFixedText(Data().RadioIDList[0].Name, "Base");
    Data().RadioIDList[0].Valid = 1;
    auto id = Open<RadioIdEditorModel>(2);
    id->setText(RadioIdEditorModel::kId, u"7");
    // Trailing blanks are ignored when names are compared, but letter case counts, unlike in the
    // friends search.
    id->setText(RadioIdEditorModel::kName, u"BASE");
    EXPECT_FALSE(id->save(SaveMode::Ok).refused());
    EXPECT_EQ(FixedTextUtf8(Data().RadioIDList[1].Name), "BASE");
}

TEST_F(ItemEditors, NextStoresRedrawsAndMoves) {
    auto id = Open<RadioIdEditorModel>(3);
    id->setText(RadioIdEditorModel::kId, u"1234");
    id->setText(RadioIdEditorModel::kName, u"Car");
    const SaveResult r = id->save(SaveMode::Next);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Stored);
    EXPECT_FALSE(r.closes);
    EXPECT_EQ(Data().RadioIDList[2].Code, 1234);
    ASSERT_EQ(redraw_.rows.size(), 1u);
    // The redraw must name row 3, which was stored, and not row 4, to which the editor has moved
    // by the time save returns.
    EXPECT_EQ(redraw_.rows[0], std::make_pair(int{ListRadioIds}, 3L));
    EXPECT_EQ(id->row(), 4);
    EXPECT_EQ(cfg_->CurListRow[ListRadioIds], 4);
    EXPECT_EQ(id->caption(), Text(20100) + "---4");
    EXPECT_EQ(id->control(RadioIdEditorModel::kId).text, u"");  // the next entry, unused
    // Previous stores the page shown (empty: unused) and goes back; Cancel then keeps what Next stored.
    id->setText(RadioIdEditorModel::kId, u"");
    // An entry made unused is not a refusal, so the move to the previous row still takes place.
    EXPECT_EQ(id->save(SaveMode::Previous).outcome, SaveResult::Outcome::MadeUnused);
    EXPECT_EQ(id->row(), 3);
    EXPECT_EQ(id->control(RadioIdEditorModel::kName).text, u"Car");
    // Destroying the model without a save is what Cancel amounts to. Next has already written row
    // 3 to the data set, so there is nothing to take back.
    id.reset();
    EXPECT_EQ(Data().RadioIDList[2].Valid, 1);
    // OK closes.
    EXPECT_TRUE(Open<RadioIdEditorModel>(3)->save(SaveMode::Ok).closes);
}

// An unused entry saved empty changes nothing in its table, and the upkeep still runs.
TEST_F(ItemEditors, AnUnusedEntrySavedEmptyRunsTheUpkeep) {
    Data().FMChannelList[1].Valid = 1;
    Data().FMChannelList[1].RxFre = 90.0;
    // The setting counts from 0, so 7 means row 8, which is unused.
    Data().RadioSettings.Optional.Work_FMCH = 7;  // an unused channel
    // A copy of the list alone, since the save is expected to change the settings but not the
    // table.
    const auto before = Data().FMChannelList;
    auto fm = Open<FmChannelEditorModel>(4);
    EXPECT_EQ(fm->save(SaveMode::Ok).outcome, SaveResult::Outcome::MadeUnused);
    EXPECT_TRUE(Data().FMChannelList == before);
    // The upkeep looks at the whole list and not only at the saved row: neither row 4 nor row 8 is
    // in use, so the setting moves to the only valid channel, row 2, stored as 1.
    EXPECT_EQ(Data().RadioSettings.Optional.Work_FMCH, 1);
}

}  // namespace
}  // namespace k230r
