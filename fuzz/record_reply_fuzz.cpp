// Replies of a radio as they come off the line during a voice-record list download, and then a
// play session: any bytes, cut into any reads, with time-outs between them. Every session ends
// with the port closed, the link's previous protocol back and its state reset, and never more
// rows than a radio can hold.
//
// Input: one byte of flags (bit 0: the cable echoes, bit 1: play commands after the list), then
// reads: a length byte followed by that many bytes (0: a read that timed out).
#include <cstddef>
#include <cstdint>

#include "fuzz_link.h"
#include "link/record_session.h"
#include "tools/records/record_list.h"

namespace k230r {
namespace {

void CheckEnded(const LinkSession& link, const CommProtocol* before) {
    if (link.CommHandle != 0 || link.RecordLinkActive || link.CommOperation != 0 || link.CommStep != 0 ||
        link.Protocol() != before) {
        __builtin_trap();
    }
}

}  // namespace
}  // namespace k230r

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace k230r;
    if (size == 0) return 0;
    static FuzzLinkServices services;
    services.Reset(false);
    FuzzSideLink line(services, data, size);
    LinkSession& link = line.link;

    RecordListState list;
    RecordFilterSettings filter;
    filter.StartTime = 0;
    filter.EndTime = INT64_MAX;
    RecordSessionHooks hooks;
    hooks.MakeRecordList = [&](const std::vector<RecordInfoData>& rows, Integer mode, const std::string& probe) {
        if (rows.size() > static_cast<std::size_t>(RecordSession::kMaxRecords)) __builtin_trap();
        Make_Record_List(list, rows, mode, probe, filter);
        return list.RecordCount;
    };
    RecordSession session(link, hooks);
    if (session.OpenList()) session.RunList();
    CheckEnded(link, &line.programming);
    if (list.RecordCount != static_cast<Long>(list.RecordList.size())) __builtin_trap();
    if ((data[0] & 2) != 0) {
        session.SelectedInfoIndex = 3;
        session.AddPlayCommand("Stop");
        session.AddPlayCommand("Play");
        session.AddPlayCommand("End");
        session.RunPlay();
        CheckEnded(link, &line.programming);
    }
    return 0;
}
