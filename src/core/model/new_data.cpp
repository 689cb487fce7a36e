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

void InitNewData(Configuration& cfg, ChannelTemplateStore& channelTemplate) {
    cfg.ClipboardFilled.fill(0);
    cfg.IsUntitled = -1;
    cfg.CurFileName = "new.rdt";
    SetDataHeader(cfg);

    auto& d = cfg.work;
    InitFiveToneData(d);
    InitDtmfData(d);
    InitTwoToneData(d);
    InitGpsZoneData(d);
    InitOptionalData(cfg);
    InitAlarmData(d);
    InitOneKeyData(d);
    InitEmgCode1Data(d);
    InitEmgCodeData(d);
    InitArc4Data(d);
    InitChannelData(cfg, channelTemplate);
    InitRadioIdData(d);
    InitZoneData(d);
    InitScanListData(d);
    InitAddressBookData(d);
    InitContactData(d);
    InitSpareListData(d);
    InitSmsData(d);
    InitFmData(d);
    InitList50000Data(d);
    InitStdList50000Data(cfg);
    InitRxGroupData(d);
    InitAutoRepFreqData(d);

    GetCurAllData(cfg);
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
