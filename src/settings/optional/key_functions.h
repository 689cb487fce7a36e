// The functions a programmable key of the radio can take: 55 codes, the same code on every key.
// Which codes a key offers depends on its class (short press of PF1..PF3, short press of P1, P2,
// any long press) and on the GPS and APRS accessories. Each code has its name (a text by id whose
// English text is the name below) and a fixed English help text for the quick-help pane.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/record.h"
#include "core/rules/two_column_combo.h"
#include "core/text/lang_text.h"

namespace k230r {

inline constexpr int kKeyFunctionCodes = 55;

struct KeyFunction {
    int code;
    const char* englishName;  // the English language file's text of its id
    const char* help;         // shown in the quick-help pane
};

// All 55, by code.
std::span<const KeyFunction> KeyFunctions();

// The text id of a code's name: 39006 (off) for 0, 30049 + code up to 30, else 39169 + code.
long GetKeyFunctionTextId(int code);

enum class KeyClass { PfShort, PShort, Long };

// The key a list of the keys tab stands for (lists 14..23): PF1..PF3 and P1, P2 short, then long.
KeyClass KeyClassOfList(int list);

// Whether a key of the class can take the code at all: P keys never take 6 or 9, a long press
// never 9, 12, 18, 46 or 54; nothing takes a code past 54.
bool KeyClassOffers(KeyClass keyClass, int code);
// Whether the accessories let a code show: 17, 35, 37 need GPS, 40 and 43 APRS.
bool AccessoriesOffer(std::span<const Byte> extendedFlags, int code);

// The items of a key's list in code order, each carrying its code. `keep` (when 0..54 and the key
// class offers it) joins the list even when the accessories hide it, so that a stored function
// survives until the user picks another.
std::vector<ComboEntry> KeyFunctionItems(const LanguageTexts& texts, std::span<const Byte> extendedFlags,
                                         KeyClass keyClass, int keep = -1);
// The same from the 55 names looked up once (KeyFunctionNames), for filling several keys.
using KeyFunctionNameTable = std::array<std::string, kKeyFunctionCodes>;
KeyFunctionNameTable KeyFunctionNames(const LanguageTexts& texts);
std::vector<ComboEntry> KeyFunctionItems(const KeyFunctionNameTable& names, std::span<const Byte> extendedFlags,
                                         KeyClass keyClass, int keep = -1);

// The help text of an item: the code's help when the item's text is the code's English name
// (so only in English); nullptr otherwise.
const char* KeyFunctionHelp(int code, std::string_view itemText);

}  // namespace k230r
