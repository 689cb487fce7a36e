// The texts the record manager shows of a record. Kind and call type come in English or Chinese,
// by the window's language (2 Chinese, any other English).
#pragma once

#include <string>

#include "core/model/record.h"

namespace k230r {

struct RecordData;

// 2024-03-05 14:07:09: the year with at least four digits, hours, minutes and seconds modulo 100.
std::string Format_Record_Time(const RecordData& record);
// 3725 -> 1:02:05.
std::string Format_Record_Duration(Long seconds);
std::string Format_Record_Kind(Integer kind, Integer languageId);
std::string Format_Record_CallType(Integer callType, Integer languageId);
// The ID of a digital kind (odd); empty for the others.
std::string Format_Record_CallID(Long callId, Integer kind);

}  // namespace k230r
