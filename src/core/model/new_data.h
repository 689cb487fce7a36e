// A new, empty data set with every default, and the start-up defaults of the radio's factory
// information.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <vector>

#include "core/model/channel_template.h"
#include "core/model/configuration.h"

namespace k230r {

// Rebuilds every table and settings record of the working data set in a fixed order, marks the
// configuration untitled ("new.rdt"), empties the clipboard and takes the file-side snapshot, so
// the new data set is also the baseline of the data-changed test. The band limits must be parsed
// before: the defaults take their frequencies from them.
void InitNewData(Configuration& cfg, ChannelTemplateStore& channelTemplate);

// InitNewData with the rest of it left due (cfg.FileSideDue): the working header is stamped and
// every table built except the 200,000 slots of the contact database, whose reset (a number in
// each) would write some 40 MB. TakeDueSnapshot, first called before anything reads those slots
// or changes the working data, resets them and takes the file-side snapshot. A start-up takes it
// after the main window's first paint, before any input reaches it.
void InitNewDataSnapshotDue(Configuration& cfg, ChannelTemplateStore& channelTemplate);

// InitNewData for a data set that a data file is about to be read over (the start-up's last
// file): the new data set is built into the file side only, where the file's reader starts from
// it, and the working data are left as they are: the restore of what was read (SetCurAllData)
// makes them, once. The contact database's slots are left as they are too, since this program's
// data-file reader resets every one of them before it reads; any other loader is handed a whole
// new data set by CompleteNewBaseline first. A read that fails is followed by InitNewData.
void InitNewBaseline(Configuration& cfg, ChannelTemplateStore& channelTemplate);
void CompleteNewBaseline(Configuration& cfg);

// The memory a new data set built into `data` writes before its snapshot is due (and a data file's
// restore writes in the working data first): the data set but its contact database, and the sibling
// import's carried list; some 9 MB, for PagesReadiedAhead.
std::vector<std::span<std::byte>> NewDataSetPages(Configuration& cfg, DataSet& data);

// The carried-only lists keep their bytes; only number and used flag are reset.
void InitSpareListData(DataSet& data);
void InitList50000Data(DataSet& data);
void InitStdList50000Data(Configuration& cfg);

// Factory information defaults from a date: serial "YYYYMMDD00000001", dates as "YYYY-MM-DD".
void InitEmbeddedInfo(EmbeddedInfoData& info, std::chrono::year_month_day today);
std::chrono::year_month_day Today();

}  // namespace k230r
