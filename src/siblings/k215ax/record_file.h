// The K215AX family's record files: no version tag, a header at byte 0, then the lists as records
// in their file forms (tables.h), either every entry of every list (the full layout) or the used
// entries of each behind a table of counts (the compact layout), the talk groups and the contact
// database optionally packed. The record-file loader of data_file_loaders.h hands such a file on
// when its header names the model; it then goes into the tree like a data file.
//
// Two headers: the older one (of files exactly kOlderHeaderFileBytes long) holds a dropped block
// and the alarm in the model's form; the newer one the alarm in this program's form, and the last
// five bytes of its optional settings say how the body is stored (K215AX_OptionalSettingsData).
//
// Compact files come in two forms, taken alike: the model's own (zones of 611 bytes, contacts of
// 109, the late settings right after the four repeater ranges) and the one this program's export
// writes (zones of 612, contacts in this program's form, three repeater offsets after the ranges).
// The form whose walk ends exactly at the end of the file is the file's.
#pragma once

#include <filesystem>
#include <memory>

#include "core/model/record_io.h"
#include "files/data_file_loaders.h"
#include "files/list_counts.h"
#include "files/read_only_file.h"
#include "siblings/common/sibling_loader.h"
#include "siblings/k215ax/k215ax.h"
#include "siblings/k215ax/tables.h"

namespace k230r {

#define K215AX_OLDER_HEADER_FIELDS(F)                \
    F(Model, FixedText<8>)                           \
    F(BandCode, Integer)                             \
    F(Version, FixedText<4>)                         \
    F(DroppedBlock, std::array<Byte, 400>)           \
    F(FiveTone, K215AX_FiveToneSettingsData)         \
    F(Dtmf, DtmfSettingsData)                        \
    F(TwoTone, TwoToneSettingsData)                  \
    F(Optional, K215AX_OptionalSettingsData)         \
    F(Alarm, K215AX_AlarmSettingsData)               \
    F(OneKey, OneKeySettingsData)
K230R_RECORD(K215AX_OlderHeaderData, K215AX_OLDER_HEADER_FIELDS);

#define K215AX_RECORD_FILE_HEADER_FIELDS(F)          \
    F(Model, FixedText<8>)                           \
    F(BandCode, Integer)                             \
    F(Version, FixedText<4>)                         \
    F(FiveTone, K215AX_FiveToneSettingsData)         \
    F(Dtmf, DtmfSettingsData)                        \
    F(TwoTone, TwoToneSettingsData)                  \
    F(Optional, K215AX_OptionalSettingsData)         \
    F(Alarm, AlarmSettingsData)                      \
    F(OneKey, OneKeySettingsData)
K230R_RECORD(K215AX_RecordFileHeader, K215AX_RECORD_FILE_HEADER_FIELDS);

static_assert(FileFormSize<K215AX_OlderHeaderData> == 12979);
static_assert(FileFormSize<K215AX_RecordFileHeader> == 12642);

// Reads a record file into fresh tables. False when the header is not the model's, a count, own
// number, member count, friend or packed area does not fit its list, or the file ends inside its
// layout (a compact file also when neither form ends at its end). A packed area that ends before
// its count is complete leaves the missing entries empty and is noted. `texts`, when given, gets the
// bytes of each text beyond ASCII the file holds (CountingFileTextCodec): only those of the form
// the file reads in, never those a form that did not fit read at other offsets.
bool LoadRecordLayoutFile_K215AX(const ReadOnlyFile& file, const FileTextCodec& codec, K215AXTables& t,
                                 ImportNotes& notes, std::vector<std::string>* texts = nullptr);

// Makes tables that record-file loads filled as they were made, clearing of each list only the
// entries the loads wrote (RecordRowsWritten): far less than making them again.
void ClearK215AXRecordTables(K215AXTables& t);

// Puts the dense entries of a compact file's lists into their own slots (list_counts.h). False,
// with nothing changed, when a count or an own number does not fit its list.
bool RestoreListSlots_K215AX(K215AXTables& t, const ListCountTable& counts);

class K215AXRecordFileLoader final : public OldModelRecordFileLoader {
public:
    explicit K215AXRecordFileLoader(const SiblingServices& s) : s_(s) {}

    int CheckFileHeader(const FixedText<8>& model, const FixedText<4>& version) override;
    // Reads the file into fresh tables and converts them into `staging` as a data file's are;
    // text 99113 and false for a file that cannot be read.
    bool LoadRecordLayoutFile(const std::filesystem::path& path, const Configuration& cfg, DataSet& staging,
                              ImportNotes& notes) override;
    // Later loads go into one staging set over unchanged working data, which `kept` puts back to
    // them (KeptStaging); none (the default): each load copies the working data whole.
    void KeepStaging(KeptStaging* kept) { kept_ = kept; }

private:
    SiblingServices s_;
    KeptStaging* kept_ = nullptr;
    std::unique_ptr<K215AXImport> import_;  // made at the first load
};

}  // namespace k230r
