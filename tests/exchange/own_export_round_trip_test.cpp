// The program's own export of every kind comes back unchanged: in every edition, each number
// column at the smallest and largest number it takes, at none, in each unit and at random numbers
// of its steps is imported into a new configuration untold, exported, imported into another new
// configuration and exported again, byte for byte; and so through a decimal-comma desktop's
// spreadsheet, which saves each number it read with a comma ("438,725"). What each column takes
// comes from its kind's statement (ListKindCodec::ColumnNumbers).
#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "core/text/numbers.h"
#include "exchange/kinds/kind_table.h"
#include "kinds_fixture.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

// The kinds whose number columns need no other list (zones and scan lists: below).
constexpr int kPlainKinds[] = {list_kind::Channels,       list_kind::RadioIds,        list_kind::TalkGroups,
                               list_kind::FmChannels,     list_kind::FiveToneIds,     list_kind::TwoToneEncodes,
                               list_kind::QuickCalls,     list_kind::OneTouchKeys,    list_kind::DigitalContacts,
                               list_kind::RepeaterOffsets, list_kind::RoamingChannels, list_kind::AprsSettings,
                               list_kind::GpsZones};

// What a row of a kind needs beside its numbers to be an entry in use that no check refuses or asks
// about: a name of its own (names are checked for duplicates), a code.
std::vector<std::pair<int, std::string>> CellsBesideNumbers(int kind, int row) {
    const std::string n = std::to_string(row);
    switch (kind) {
        case list_kind::Channels: return {{1, "C" + n}};
        case list_kind::RadioIds: return {{2, "R" + n}};
        case list_kind::TalkGroups:
        case list_kind::DigitalContacts: return {{3, "T" + n}};
        case list_kind::FiveToneIds: return {{1, "12345"}};
        case list_kind::TwoToneEncodes: return {{3, "2T" + n}};
        case list_kind::RoamingChannels: return {{5, "RC" + n}};
        case list_kind::Zones: return {{1, "Z" + n}, {2, "A|B|C"}, {3, "A"}, {4, "B"}};
        case list_kind::ScanLists: return {{1, "S" + n}, {2, "A|B|C"}, {5, "A"}, {6, "B"}};
        default: return {};
    }
}

// The rows of a file of the kind: the numbers of each variant, one variant a row.
enum class Variant { Lowest, Highest, None, Random };

class OwnExportRoundTrip : public KindFiles {
protected:
    struct Edition {
        int language;
        const char* name;
    };
    static constexpr Edition kEditions[] = {
        {1, "English"}, {2, "Simplified Chinese"}, {3, "Traditional Chinese"}, {4, "German"}, {5, "Russian"}};

    // A configuration as new, its channels' DMR mode that of their through mode and TDMA, as the
    // channel window keeps them (a new configuration's VFOs hold through mode off with DMR mode 0,
    // which a list file reads as on: told). For zones and scan lists, with three channels they
    // take as members, each at the edges of what a member's frequency is (above 0, at most
    // 999.99999 MHz).
    void NewConfiguration() {
        BackToNew();
        cfg_->SameNameMode = sameName_ ? 1 : 0;
        for (ChannelData& c : cfg_->work.ChannelList) c.DmrMode = DmrModeFromPair(c.simplex, c.TDMA);
        if (!withMembers_) return;
        const struct {
            const char16_t* name;
            double rx, tx;
        } members[] = {{u"A", 0.00001, 999.99999}, {u"B", 999.99999, 0.00001}, {u"C", 438.5125, 430.9125}};
        for (std::size_t i = 0; i < 3; ++i) {
            ChannelData& c = cfg_->work.ChannelList[i];
            c = store_->ChannelTemplate;
            c.ID = static_cast<Integer>(i + 1);
            c.Valid = 1;
            SetFixedText(c.Name, std::u16string_view(members[i].name));
            c.RX_Fre = members[i].rx;
            c.Dup = members[i].tx > members[i].rx ? 1 : 2;
            c.Offset_Fre = std::fabs(members[i].tx - members[i].rx);
            c.DmrMode = DmrModeFromPair(c.simplex, c.TDMA);  // as the channel window keeps them
        }
    }

    // One command importing the bytes of a file of the kind in the edition; what it showed, and
    // what it reported of the file's values and of members it left out. (References of other lists
    // to entries the file replaced are not the file's values: a new configuration's alarm names
    // its channels, its channels a talk group of the edition's language.)
    std::string Import(const LanguagePage& page, int kind, const std::string& bytes) {
        notifier.clear();
        // One command object an edition, each command started afresh, as SharedImport.
        std::unique_ptr<ListImport>& shared = imports_[&page];
        if (!shared) {
            shared = std::make_unique<ListImport>(
                ListImportContext{*cfg_, store_->ChannelTemplate, page.texts, page.ansi, notifier, nullptr, Codecs()});
        }
        ListImport& im = *shared;
        im.ResetListImport();
        std::string shown;
        if (!im.ImportFromBytes(kind, bytes, Path("own.csv"))) shown += "[stopped] ";
        if (!im.CommitListImport()) shown += "[not committed] ";
        for (const std::string& t : notifier.texts()) shown += "[message] " + t + "\n";
        const auto text = [&](long id) { return page.language.GetLangText(id, "OTHER") + ","; };
        const std::string ofThisKind = "," + page.language.GetLangText(ListKindNameId(kind), "OTHER") + ":";
        for (const std::string& line : im.Conflicts.ImportConflictLines) {
            const bool otherList = line.find(ofThisKind) == std::string::npos &&
                                   (line.starts_with(text(99016)) || line.starts_with(text(99018)));
            if (!line.starts_with(text(99019)) && !otherList) shown += "[report] " + line + "\n";
        }
        return shown;
    }
    std::string Export(const LanguagePage& page, int kind) {
        const std::filesystem::path path = Path("own_export.csv");
        EXPECT_TRUE(ExportToFile(ListExportContext{*cfg_, page.texts, page.ansi, notifier, Codecs()}, kind, path));
        return *ReadWholeFile(path);
    }

    // A file of the kind whose rows hold each variant of every number column the export writes, as
    // a user or another program may write it (the shortest decimal, each unit in turn). The
    // frequencies by which a zone or scan list names its members in same-name mode are those of the
    // members (NewConfiguration).
    std::string Written(const LanguagePage& page, int kind, const std::vector<Variant>& variants, std::mt19937& random) {
        const ListKindCodec& codec = *Codecs()[static_cast<std::size_t>(kind)];
        const std::vector<std::u16string> written = Split(GetListFileHeader(Codecs(), page.texts, *cfg_, kind));
        // The title the export writes for the column (empty where it writes none), else its first.
        const auto titled = [&](int column, bool writtenOnly) {
            std::u16string first;
            for (const NamedValue& named : codec.Titles()) {
                if (named.value != column) continue;
                std::u16string t(TrimFixedViewBoth(JoinPieces(page.texts, named.word)));
                if (std::find(written.begin(), written.end(), t) != written.end()) return t;
                if (first.empty()) first = t;
            }
            return writtenOnly ? std::u16string() : first;
        };
        const auto title = [&](int column) { return titled(column, false); };
        std::vector<int> columns;
        for (const NamedValue& named : codec.Titles()) {
            const int column = named.value;
            const bool isWritten = !titled(column, true).empty();
            if (column > 0 && isWritten && codec.ColumnNumbers(column) &&
                std::find(columns.begin(), columns.end(), column) == columns.end()) {
                columns.push_back(column);
            }
        }
        const bool numbered = kind != list_kind::AprsSettings && kind != list_kind::GpsZones;
        std::vector<int> all = numbered ? std::vector<int>{0} : std::vector<int>{};
        for (const auto& [column, value] : CellsBesideNumbers(kind, 0)) all.push_back(column);
        all.insert(all.end(), columns.begin(), columns.end());
        std::vector<std::string> header;
        for (const int column : all) header.push_back(Utf16ToUtf8(title(column)));
        std::string file = Line(header);
        int row = 0;
        for (const Variant v : variants) {
            ++row;
            std::vector<std::string> values;
            if (numbered) values.push_back(std::to_string(row));
            for (const auto& [column, value] : CellsBesideNumbers(kind, row)) values.push_back(value);
            // A channel's own CTCSS tone is one, whichever of its three cells gives it.
            std::optional<std::string> userTone;
            for (const int column : columns) {
                if (const char* member = MemberFrequencies(kind, column)) {
                    values.push_back(member);
                    continue;
                }
                const NumberColumn& n = *codec.ColumnNumbers(column);
                std::uniform_real_distribution<double> any(n.low, n.high);
                const double anyValue = std::clamp(NearestStep(n, any(random)), n.low, n.high);
                double value = anyValue;
                if (v == Variant::Lowest) value = n.low;
                if (v == Variant::Highest) value = n.high;
                if (v == Variant::None && n.none) value = n.noneWritten;
                std::string text = list_columns::FormatShortDouble(value);
                if (!n.units.empty()) {
                    const NumberUnit& unit = n.units[static_cast<std::size_t>(row) % n.units.size()];
                    text = list_columns::FormatShortDouble(value / std::pow(10.0, unit.powerOfTen)) + " " +
                           Utf16ToUtf8(unit.name);
                }
                if (kind == list_kind::Channels && (column == 7 || column == 8 || column == 31)) {
                    if (!userTone) userTone = text;
                    text = *userTone;
                }
                values.push_back(text);
            }
            file += Line(values);
        }
        return page.ansi.Encode(Utf8ToUtf16(file));
    }
    // The frequencies of channels A, B and C (NewConfiguration) in a zone's or scan list's column
    // of its members' frequencies, or its A and B (priority) channels'; nullptr for another column.
    static const char* MemberFrequencies(int kind, int column) {
        const int first = kind == list_kind::Zones ? 5 : kind == list_kind::ScanLists ? 12 : -1;
        const int sides = kind == list_kind::Zones ? 7 : 14;
        if (first < 0) return nullptr;
        if (column == first) return "0.00001|999.99999|438.5125";
        if (column == first + 1) return "999.99999|0.00001|430.9125";
        constexpr const char* kSides[] = {"0.00001", "999.99999", "999.99999", "0.00001"};
        if (column >= sides && column < sides + 4) return kSides[column - sides];
        return nullptr;
    }
    static std::string Line(const std::vector<std::string>& values) {
        std::string line;
        for (const std::string& v : values) line += (line.empty() ? "\"" : ",\"") + v + "\"";
        return line + "\r\n";
    }

    // Imported into a new configuration, the file's kind exported; that export imported into
    // another new configuration and exported again: both exports byte for byte, the first import
    // told nothing, the second nothing either. The export.
    std::string ComesBack(const LanguagePage& page, int kind, const std::string& file) {
        NewConfiguration();
        EXPECT_EQ(Import(page, kind, file), "") << file;
        const std::string first = Export(page, kind);
        ExpectTheNumbersWritten(page, kind, file, first);
        NewConfiguration();
        EXPECT_EQ(Import(page, kind, first), "") << first;
        EXPECT_EQ(Export(page, kind), first);
        return first;
    }

    // Each number of the file in the export, as the same number (or none, both): where the export
    // writes a word for it (a channel's key 0 as off), or the commit finds it again as a reference
    // (a channel's DTMF, 2-tone and 5-tone ID, its contact's DMR ID; a quick call's ID; a one-touch
    // key's contact's), it is not compared.
    void ExpectTheNumbersWritten(const LanguagePage& page, int kind, const std::string& file, const std::string& exported) {
        const ListKindCodec& codec = *Codecs()[static_cast<std::size_t>(kind)];
        const auto reference = [&](int column) {
            return (kind == list_kind::Channels && (column == 14 || column == 15 || column == 16 || column == 32)) ||
                   (kind == list_kind::QuickCalls && column == 2) || (kind == list_kind::OneTouchKeys && column == 7);
        };
        // Entry -> column -> value, of a file's rows.
        const auto rows = [&](const std::string& bytes) {
            std::map<long, std::map<int, std::u16string>> byEntry;
            const std::u16string text = page.ansi.Decode(bytes);
            ListLineReader reader(text);
            std::vector<int> columns;
            long line = 0;
            while (!reader.AtEnd()) {
                const std::vector<std::u16string> values = Split(reader.NextLine());
                if (line++ == 0) {
                    for (const std::u16string& title : values) columns.push_back(codec.ColumnByTitle(page.texts, title));
                    continue;
                }
                long entry = line - 1;
                for (std::size_t i = 0; i < values.size() && i < columns.size(); ++i) {
                    if (columns[i] == 0) entry = static_cast<long>(*ParseListNumber(values[i]));
                }
                for (std::size_t i = 0; i < values.size() && i < columns.size(); ++i) byEntry[entry][columns[i]] = values[i];
            }
            return byEntry;
        };
        const auto written = rows(file);
        const auto after = rows(exported);
        for (const auto& [entry, cells] : written) {
            for (const auto& [column, value] : cells) {
                const NumberColumn* numbers = column > 0 ? codec.ColumnNumbers(column) : nullptr;
                if (!numbers || numbers->pieces || reference(column)) continue;
                const std::optional<double> was = ReadColumnNumber(*numbers, value);
                const auto row = after.find(entry);
                // An offset of none leaves its entry unused: the export writes no row for it.
                if (row == after.end() && was && FitOf(*numbers, *was) == NumberFit::None) continue;
                ASSERT_NE(row, after.end()) << "entry " << entry;
                const auto cell = row->second.find(column);
                ASSERT_NE(cell, row->second.end()) << "entry " << entry << ", column " << column;
                const std::optional<double> now = ReadColumnNumber(*numbers, cell->second);
                if (!now) continue;  // a word
                const bool both = was && (FitOf(*numbers, *was) == NumberFit::None
                                              ? FitOf(*numbers, *now) == NumberFit::None
                                              : std::fabs(*now - *was) <= 1e-9 * std::max(1.0, std::fabs(*was)));
                EXPECT_TRUE(both) << "entry " << entry << ", column " << column << ": " << Utf16ToUtf8(value) << " -> "
                                  << Utf16ToUtf8(cell->second);
            }
        }
    }

    // The export as Gnumeric saves it again on a desktop with a decimal comma: every value that is
    // a decimal number bare, in its shortest form, its point a comma (and then quoted, as the
    // comma ends a value otherwise).
    static std::string SavedWithDecimalCommas(const std::string& bytes) {
        static const std::regex decimal("\"(-?[0-9]+)\\.([0-9]+)\"");
        std::string out;
        std::sregex_iterator at(bytes.begin(), bytes.end(), decimal), end;
        std::size_t from = 0;
        for (; at != end; ++at) {
            out += bytes.substr(from, static_cast<std::size_t>(at->position()) - from);
            std::string whole = (*at)[1].str(), fraction = (*at)[2].str();
            const std::string sign = whole.starts_with('-') ? "-" : "";
            whole.erase(0, sign.size());
            whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
            while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
            out += fraction.empty() ? sign + whole : "\"" + sign + whole + "," + fraction + "\"";
            from = static_cast<std::size_t>(at->position() + at->length());
        }
        return out + bytes.substr(from);
    }

    bool sameName_ = false;
    bool withMembers_ = false;
    std::map<const LanguagePage*, std::unique_ptr<ListImport>> imports_;
};

// CI takes each kind in one edition, the editions in turn, one row of random numbers, and zones and
// scan lists in same-name mode; K230R_WHOLE_SWEEPS=1 every kind in every edition, three rows of
// random numbers, and zones and scan lists in both modes.
TEST_F(OwnExportRoundTrip, EveryNumberOfEveryKindComesBackByteForByteInEveryEdition) {
    TakeNew();
    std::mt19937 random(142);
    std::vector<Variant> variants = {Variant::Lowest, Variant::Highest, Variant::None, Variant::Random};
    if (WholeSweeps()) variants.insert(variants.end(), {Variant::Random, Variant::Random});
    const std::size_t editions = std::size(kEditions);
    std::size_t turn = 0;
    const auto inThisRun = [&](std::size_t edition) { return WholeSweeps() || turn++ % editions == edition; };
    for (std::size_t e = 0; e < editions; ++e) {
        const Edition& edition = kEditions[e];
        const LanguagePage& page = ShippedLanguage(edition.language);
        turn = 0;
        for (const int kind : kPlainKinds) {
            if (!inThisRun(e)) continue;
            SCOPED_TRACE(std::string(edition.name) + ", " + Text(ListKindNameId(kind)));
            // As many rows a file as the list holds (the APRS settings: one).
            const auto rows = std::min<std::size_t>(variants.size(), static_cast<std::size_t>(GetListFileCapacity(kind)));
            for (std::size_t from = 0; from < variants.size(); from += rows) {
                const std::vector<Variant> some(variants.begin() + static_cast<long>(from),
                                                variants.begin() + static_cast<long>(std::min(from + rows, variants.size())));
                const std::string exported = ComesBack(page, kind, Written(page, kind, some, random));
                // A spreadsheet that saves the numbers with a decimal comma.
                const std::string resaved = SavedWithDecimalCommas(exported);
                NewConfiguration();
                EXPECT_EQ(Import(page, kind, resaved), "") << resaved;
                EXPECT_EQ(Export(page, kind), exported) << resaved;
            }
        }
        // Zones and scan lists name their members by name, and in same-name mode by frequency too.
        withMembers_ = true;
        for (const bool sameName : {false, true}) {
            if (!sameName && !WholeSweeps()) continue;
            sameName_ = sameName;
            for (const int kind : {list_kind::Zones, list_kind::ScanLists}) {
                if (!inThisRun(e)) continue;
                SCOPED_TRACE(std::string(edition.name) + ", " + Text(ListKindNameId(kind)) + (sameName ? ", same-name" : ""));
                NewConfiguration();
                const std::string exported = ComesBack(page, kind, Written(page, kind, variants, random));
                NewConfiguration();
                EXPECT_EQ(Import(page, kind, SavedWithDecimalCommas(exported)), "");
                EXPECT_EQ(Export(page, kind), exported);
            }
        }
        sameName_ = false;
        withMembers_ = false;
    }
}

}  // namespace
}  // namespace k230r
