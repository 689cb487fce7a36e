/*
 * Turns the raw fields of a decoded record into the texts of a grid row. The functions keep no
 * state, and codes outside the known range fall to an "Unknown" entry rather than index past a
 * table.
 */
#include "tools/records/record_format.h"

#include <array>
#include <cstdio>

#include "tools/records/record_list.h"

namespace k230r {

std::string Format_Record_Time(const RecordData& r) {
    char text[64];
    // Modulo 100 holds the last three fields to two digits, since a Byte can reach 255; the record
    // filter uses the same reduction.
    std::snprintf(text, sizeof text, "%04ld-%02d-%02d %02d:%02d:%02d", static_cast<long>(r.Year), r.Month, r.Day,
                  r.Hour % 100, r.Minute % 100, r.Second % 100);
    return text;
}

std::string Format_Record_Duration(Long seconds) {
    char text[48];
    // Hours are not wrapped into days: 90061 seconds give 25:01:01.
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", static_cast<long>(seconds / 3600), static_cast<long>(seconds / 60 % 60),
                  static_cast<long>(seconds % 60));
    return text;
}

std::string Format_Record_Kind(Integer kind, Integer languageId) {
    static const std::array<const char*, 6> kEnglish = {"ANA RX", "Digi RX", "ANA TX", "Digi TX", "Local", "Unknown"};
    static const std::array<const char*, 6> kChinese = {"模拟接收", "数字接收", "模拟发射", "数字发射", "本机", "未知"};
    // Index 5 is the "Unknown" entry, used for a negative kind or one above 4.
    const std::size_t i = kind >= 0 && kind <= 4 ? static_cast<std::size_t>(kind) : 5;
    return languageId == 2 ? kChinese[i] : kEnglish[i];
}

std::string Format_Record_CallType(Integer callType, Integer languageId) {
    static const std::array<const char*, 3> kEnglish = {"Private", "Group", "Unknown"};
    static const std::array<const char*, 3> kChinese = {"个呼", "组呼", "未知"};
    const std::size_t i = callType == 0 || callType == 1 ? static_cast<std::size_t>(callType) : 2;
    return languageId == 2 ? kChinese[i] : kEnglish[i];
}

std::string Format_Record_CallID(Long callId, Integer kind) { return kind % 2 == 1 ? std::to_string(callId) : std::string(); }

}  // namespace k230r
