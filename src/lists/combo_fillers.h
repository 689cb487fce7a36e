// Filling the editors' choices from the lists: combo boxes of names and numbers, and the two
// member lists (candidates and members) of the zone, scan-list and roaming-zone editors.
//
// Only used records are offered, in table order unless said otherwise, each under its trimmed
// name. Member indexes come from files and the radio: a member outside its table, or naming an
// unused record, is left out. An entry without a number behind it carries -1.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "core/rules/member_list.h"
#include "core/rules/two_column_combo.h"

namespace k230r {

// ---- Member lists ------------------------------------------------------------------------------
// Every item of a record with the 1-based number n: key "N<n>", text n; sub-item 1 the name
// (key "C<n>"), sub-item 2 n in four digits (key "S<n>").

ListViewItem MakeNumberedItem(long n, std::string name);

// False when some item shows that number text with that name.
bool IsListItemAbsent(const MemberList& list, std::string_view name, std::string_view numberText);

// Every used channel 1 to 4000 / roaming channel 1 to 250.
void FillChannelList(const DataSet& data, MemberList& list);
void FillRoamChannelList(const DataSet& data, MemberList& list);

// The available list gets every used channel 1 to 4000 that the member list does not show.
void FillAvailChannelList(const DataSet& data, MemberList& available, const MemberList& members);

// A scan list's members (the first `count` of `channels`) in member order, each shown once,
// then the available channels as FillAvailChannelList.
void FillScanMemberLists(const DataSet& data, MemberList& available, MemberList& members, Integer count,
                         std::span<const Integer> channels);

// A zone's members in member order (a repeated member shows twice); the available list every
// used channel 1 to 4000 that is not a member.
void FillZoneMemberLists(const DataSet& data, MemberList& available, MemberList& members, Integer count,
                         std::span<const Integer> channels);

// The same for a roaming zone over roaming channels 1 to 250.
void FillRoamZoneMemberLists(const DataSet& data, MemberList& available, MemberList& members, Integer count,
                             std::span<const Integer> channels);

// ---- Combo boxes -------------------------------------------------------------------------------
// Each clears the combo first, except the Add...Items routines, which add after what is there.

void FillRadioIdCombo(const DataSet& data, TwoColumnCombo& combo);
void FillZoneCombo(const DataSet& data, TwoColumnCombo& combo);
// Text 20089 (none) first.
void FillScanListCombo(const DataSet& data, const LanguageTexts& texts, TwoColumnCombo& combo);
// Text 20089 (none) first; only lists with at least one member.
void FillRxGroupListCombo(const DataSet& data, const LanguageTexts& texts, TwoColumnCombo& combo);
// The first text first, when it is not empty.
void FillRoamZoneCombo(const DataSet& data, TwoColumnCombo& combo, std::string_view firstText);
// The numbers of the used FM channels 1 to 100 (never the FM VFO).
void FillFmChannelCombo(const DataSet& data, TwoColumnCombo& combo);
// The numbers of the DTMF codes 1 to 16 that hold digits, of the used 2-tone encode entries 1 to
// 24 and of the used 5-tone encode IDs 1 to 100.
void FillDtmfIdCombo(const DataSet& data, TwoColumnCombo& combo);
void Fill2ToneIdCombo(const DataSet& data, TwoColumnCombo& combo);
void Fill5ToneIdCombo(const DataSet& data, TwoColumnCombo& combo);
void AddDtmfIdItems(const DataSet& data, TwoColumnCombo& combo);
void Add2ToneIdItems(const DataSet& data, TwoColumnCombo& combo);
void Add5ToneIdItems(const DataSet& data, TwoColumnCombo& combo);

// "VFO" (0), then the used channels of the first used zone whose trimmed name is exactly
// zoneName (UTF-8, not trimmed: a combo's text), each
// carrying its 1-based position among the zone's members (a member on an unused channel adds no
// entry but keeps its position). Only "VFO" when no zone has that name.
void FillZoneChannelCombo(const DataSet& data, TwoColumnCombo& combo, std::string_view zoneName);

// The first text carrying 0 when it is not empty, then the used memory channels (and the VFOs
// when withVfos > 0) of the kind (bit 0 of Type; a negative kind takes any), each carrying its
// record number, in the order of the record numbers. Record numbers that repeat (only a damaged
// file has them) keep the order the combo's exchange sort gives.
void FillChannelComboByType(const DataSet& data, TwoColumnCombo& combo, int kind, std::string_view firstText,
                            int withVfos);

}  // namespace k230r
