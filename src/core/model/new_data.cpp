#include "core/model/new_data.h"

#include <cstdio>
#include <ctime>

#include "core/model/bands.h"
#include "core/model/file_side_copy.h"
#include "core/model/init_data.h"

namespace k230r {

void InitSpareListData(DataSet& data) {
    for (auto* list : {&data.Legacy44List1, &data.Legacy44List2, &data.Legacy44List3}) {
        for (int i = 0; i < kLegacy44Entries; ++i) {
            (*list)[i].ID = static_cast<Integer>(i + 1);
            (*list)[i].Valid = 0;
        }
    }
}

void InitList50000Data(DataSet& data) {
    for (int i = 0; i < kLegacy52Entries; ++i) {
        data.Legacy52List[i].ID = i + 1;
        data.Legacy52List[i].Valid = 0;
    }
}

void InitStdList50000Data(Configuration& cfg) {
    for (int i = 0; i < kLegacy52Entries; ++i) {
        cfg.StdCarriedList[i].ID = i + 1;
        cfg.StdCarriedList[i].Valid = 0;
    }
}

namespace {

// What a new data set sets outside the data set: the clipboard, the file state and the sibling
// import's carried list.
void NewDataState(Configuration& cfg) {
    cfg.ClipboardFilled.fill(0);
    cfg.IsUntitled = -1;
    cfg.CurFileName = "new.rdt";
    InitStdList50000Data(cfg);
}

// The tables and settings records of a new data set, built into `d` (the working data or the file
// side); the 200,000 slots of the contact database only when `contactDatabase`. What the set held
// before shows through where a new data set keeps it (the carried-only lists' bytes, a few
// optional settings).
void BuildNewDataSet(const Configuration& cfg, ChannelTemplateStore& channelTemplate, DataSet& d, bool contactDatabase) {
    SetDataHeader(cfg, d);
    InitFiveToneData(d);
    InitDtmfData(d);
    InitTwoToneData(d);
    InitGpsZoneData(d);
    InitOptionalData(cfg, d);
    InitAlarmData(d);
    InitOneKeyData(d);
    InitEmgCode1Data(d);
    InitEmgCodeData(d);
    InitArc4Data(d);
    InitChannelData(cfg, channelTemplate, d);
    InitRadioIdData(d);
    InitZoneData(d);
    InitScanListData(d);
    InitAddressBookData(d);
    InitContactData(d, contactDatabase);
    InitSpareListData(d);
    InitSmsData(d);
    InitFmData(d);
    InitList50000Data(d);
    InitRxGroupData(d);
    InitAutoRepFreqData(d);
}

}  // namespace

void InitNewData(Configuration& cfg, ChannelTemplateStore& channelTemplate) {
    NewDataState(cfg);
    BuildNewDataSet(cfg, channelTemplate, cfg.work, true);
    GetCurAllData(cfg);
}

void InitNewDataSnapshotDue(Configuration& cfg, ChannelTemplateStore& channelTemplate) {
    TakeDueSnapshot(cfg);  // a second one does not leave the first one's part undone
    NewDataState(cfg);
    BuildNewDataSet(cfg, channelTemplate, cfg.work, false);
    SetDataHeader(cfg);
    cfg.FileSideDue = true;
}

void InitNewBaseline(Configuration& cfg, ChannelTemplateStore& channelTemplate) {
    TakeDueSnapshot(cfg);  // what the file side held shows through, as in a copy made at once
    NewDataState(cfg);
    BuildNewDataSet(cfg, channelTemplate, cfg.file, false);
}

void CompleteNewBaseline(Configuration& cfg) {
    TakeDueSnapshot(cfg);
    InitContactDatabase(cfg.file);
}

std::vector<std::span<std::byte>> NewDataSetPages(Configuration& cfg, DataSet& data) {
    auto* set = reinterpret_cast<std::byte*>(&data);
    auto* contacts = reinterpret_cast<std::byte*>(&data.DigitalContactList);
    auto* contactsEnd = contacts + sizeof data.DigitalContactList;
    return {std::span<std::byte>(set, contacts), std::span<std::byte>(contactsEnd, set + sizeof data),
            std::as_writable_bytes(std::span(cfg.StdCarriedList))};
}

void InitEmbeddedInfo(EmbeddedInfoData& info, std::chrono::year_month_day today) {
    const int year = static_cast<int>(today.year());
    const unsigned month = static_cast<unsigned>(today.month());
    const unsigned day = static_cast<unsigned>(today.day());
    char serial[32];
    std::snprintf(serial, sizeof serial, "%04d%02u%02u00000001", year, month, day);
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", year, month, day);
    char maker[16];
    std::snprintf(maker, sizeof maker, "%02u-1-E-1", month);

    info.SerialNumber.assign(Utf8ToUtf16(serial));
    SetFixedText(info.ProductedDate, date);
    info.ManufactureCode.assign(Utf8ToUtf16(maker));
    SetFixedText(info.MaintainedDate, date);
    SetFixedText(info.DealerCode, "");
    SetFixedText(info.StockDate, date);
    SetFixedText(info.SellDate, date);
    SetFixedText(info.Seller, "");
    SetFixedText(info.MaintainedReason, "");
    info.AreaCode.assign(u"");
    SetFixedText(info.RadioType, "K230AX");
}

std::chrono::year_month_day Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

}  // namespace k230r
