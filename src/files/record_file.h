// The record files this program saved before it had versioned data files: a header record (the
// radio-wide settings), then the lists as plain records one after the other, in the full layout
// (every slot of every list) or the compact one (the count table, then only the used entries,
// talk groups and contacts optionally packed). Record files whose header names the older sibling
// model are handed on to that model's loader.
//
// The last five bytes of the header's optional settings say how the body was stored:
//   Reserve6   1: the scan lists' priority channels already count as today (else raised by 1)
//   Reserve7   1: receive group lists as today's records (else the older 14-member ones)
//   Reserve8   1: talk groups packed
//   Reserve9   1: the contact database packed
//   Reserve10  1: the compact layout (else the full one)
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/text/code_page.h"
#include "core/text/lang_text.h"
#include "core/rules/two_level_progress.h"
#include "files/data_file_loaders.h"
#include "files/record_forms.h"

namespace k230r {

// The packed contact streams of record files hold at most this many bytes.
inline constexpr std::int32_t kMaxContactStreamBytes = 17800001;

struct RecordFileServices {
    const LanguageTexts& texts;
    const CodePageConverter& ansi;  // the system's ANSI code page, for the records' texts
    TwoLevelProgress& progress;     // shown while a compact file loads
    const DataFileLoaders& loaders;  // the older model's record files go on through it
    Notifier& notifier;              // a failed load's message
};

class RecordLayoutFileLoader final : public RecordFileLoader {
public:
    explicit RecordLayoutFileLoader(RecordFileServices services) : s_(services) {}

    // Reads a record file of this program into `staging`. The header decides: this program's
    // model with data-set version "V100" or "V101" is read here (the older header when the file
    // is exactly kOlderHeaderFileBytes long); a header the older model's loader claims goes on to
    // it; anything else, a count, own number or length that does not fit its list, a receive
    // group of the older form with more than 14 members, or a file that ends inside its layout
    // fails with text 99113 and nothing taken. Contacts a packed stream lost go into `notes`.
    bool LoadRecordLayoutFile(const std::filesystem::path& path, const Configuration& cfg, DataSet& staging,
                              ImportNotes& notes) override;

    // One who loads file after file into one staging set may keep where the contact database's
    // records that are not unused and numbered (Valid 0, ID slot + 1) end: the load of a compact
    // file then puts back in place only the records before it, and every load leaves there the
    // new end (kDigitalContacts: not known). None (the default): every record is put back.
    void KeepDatabaseNumberedFrom(Long* from) { numberedFrom_ = from; }

private:
    RecordFileServices s_;
    Long* numberedFrom_ = nullptr;
};

// The header of the oldest record files into today's: everything but the dropped block.
void SetFileHeaderData(const OlderHeaderData& older, RadioSettingsData& header);

// A receive group list of the older form as today's record: number, used flag and member count
// kept, the name trimmed, the members after the count -1. nullopt when the count is outside 0..14.
std::optional<RxGroupListData> ConvertOldGCallData(const OldRxGroupListData& old);

// Whether the header line of a receive group list file is of the newer layout: it holds text
// 11515 (when that text is empty, every line that is not empty does).
bool IsNewGCallHeader(std::string_view headerLine, const LanguageTexts& texts);

}  // namespace k230r
