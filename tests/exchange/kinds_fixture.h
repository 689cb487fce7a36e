// The list files of the program's own kinds: files imported and exported with the program's
// codecs, and the values of one line split back.
#pragma once

#include "core/platform/atomic_file.h"
#include "exchange_fixture.h"

namespace k230r {

class KindFiles : public ExchangeSuite {
protected:
    const ListKindCodecs& Codecs() const { return DefaultListKindCodecs(); }

    // Imports one file in a command of its own; false when a conflict stopped it.
    bool Import(int kind, const std::string& text, const std::string& name = "f.csv") {
        ListImport im(ImportContext(Codecs()));
        im.ResetListImport();
        if (!im.ImportFromBytes(kind, text, Path(name))) return false;
        return im.CommitListImport();
    }
    std::string ReadErrorOf(int kind, const std::string& name = "f.csv") const {
        return "ImportFromFileErrorr---" + std::to_string(kind) + "--" + Path(name).string();
    }
    // The exported file's lines, each split into its values.
    std::vector<std::vector<std::u16string>> Export(int kind) {
        const auto path = Path("export.csv");
        EXPECT_TRUE(ExportToFile(ExportContext(Codecs()), kind, path));
        const std::u16string text = ansi_->Decode(*ReadWholeFile(path));
        std::vector<std::vector<std::u16string>> lines;
        ListLineReader reader(text);
        while (!reader.AtEnd()) lines.push_back(Split(reader.NextLine()));
        return lines;
    }
    // Imports one file in a command of its own that must commit; the command's report.
    std::vector<std::string> ImportForReport(int kind, const std::string& text, const std::string& name = "f.csv") {
        ListImport im(ImportContext(Codecs()));
        im.ResetListImport();
        EXPECT_TRUE(im.ImportFromBytes(kind, text, Path(name)));
        EXPECT_TRUE(im.CommitListImport());
        return im.Conflicts.ImportConflictLines;
    }
    // Imports the file the last Export wrote.
    bool ImportFromFileOfExport(int kind) {
        ListImport im(ImportContext(Codecs()));
        im.ResetListImport();
        if (!im.ImportFromFile(kind, Path("export.csv"))) return false;
        return im.CommitListImport();
    }
    // Every entry of the lists whose members or references go by name unused, as are the lists
    // that hold them.
    void UnuseNamedLists() {
        DataSet& w = cfg_->work;
        for (ChannelData& c : w.ChannelList) c.Valid = 0;
        for (ZoneData& z : w.ZoneList) z.Valid = 0;
        for (ScanListData& l : w.ScanLists) l.Valid = 0;
        for (ContactData& c : w.TalkGroupList) c.Valid = 0;
        for (RxGroupListData& g : w.RxGroupLists) g.Valid = 0;
        for (RoamingChannelData& c : w.RoamingChannelList) c.Valid = 0;
        for (RoamingZoneData& z : w.RoamingZoneList) z.Valid = 0;
    }
    static std::vector<std::u16string> Split(std::u16string_view line) {
        ListLineSplitter s;
        s.SplitListLine(line);
        return {s.ListLineFields.begin(), s.ListLineFields.begin() + s.ListLineFieldCount};
    }
    static std::string Text(long id, const char* section = "OTHER") { return lang_->GetLangText(id, section); }
    static std::u16string Text16(long id) { return texts_->Get(id); }
    // One file line of the values, each quoted.
    static std::string Line(std::initializer_list<std::string> values) {
        std::string line;
        for (const std::string& v : values) line += (line.empty() ? "\"" : ",\"") + v + "\"";
        return line + "\r\n";
    }
};

}  // namespace k230r
