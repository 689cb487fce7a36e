/*
 * Holds the fixed shapes of the list grids and answers questions about their columns. A width goes
 * from the list type to its shape, then through the column range and, for the talk groups, the
 * option byte that can hide the column. Unknown list types get an empty shape, so the functions
 * here need no separate case for them.
 */
#include "lists/grid_layout.h"

#include "core/model/configuration.h"

namespace k230r {

namespace {

// Indexed by list type, so the order of the rows matters. The widths start at column 1 and number
// two fewer than the columns: 5 columns have 3 widths. Places not listed are 0.
constexpr std::array<GridShape, kListTypes> kGridShapes = {{
    {4003, 13, {1200, 1200, 1200, 800, 800, 1200, 1200, 3600, 3600, 1500, 1200}},  // 0 channels
    {251, 5, {1200, 0, 4500}},                                                     // 1 radio IDs
    {251, 8, {0, 0, 3500, 1200, 2000, 2000}},                                      // 2 zones
    {251, 11, {1500, 1000, 0, 2000, 2000, 1200, 1200, 1500, 1200}},                // 3 scan lists
    {129, 4, {1200, 1500}},                                                        // 4 address book
    {10001, 11, {1200, 1800, 3600, 3500, 1200, 2000, 3500, 3500, 3500}},           // 5 talk groups
    {65, 4, {3500, 2000}},                                                         // 6 roaming zones
    {33, 13, {1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200}},  // 7 GPS zones
    {256, 4, {2000, 3500}},                                                        // 8 ARC4 keys
    {101, 6, {1200, 1000, 1000, 5500}},                                            // 9 messages 1
    {101, 6, {1200, 1000, 1000, 5500}},                                            // 10 messages 2
    {101, 6, {1200, 0, 1000, 5500}},                                               // 11 messages 3
    {101, 6, {0, 0, 0, 10500}},                                                    // 12 prefabricated
    {102, 4, {2200, 1000}},                                                        // 13 FM channels
    {2, 10, {1200, 1500, 2500, 1500, 1500, 1000, 1500, 1500}},                     // 14 no list
    {251, 5, {7680, 1200, 16500}},                                                 // 15 receive groups
    {256, 4, {1200, 8000}},                                                        // 16 AES keys
    {20001, 11, {1200, 1800, 3600, 3500, 1200, 2000, 3500, 3500, 3500}},           // 17 contact page
    {251, 3, {2200}},                                                              // 18 repeater offsets
    {251, 7, {1200, 1200, 1200, 1200, 3500}},                                      // 19 roaming channels
    {33, 4, {1200, 8000}},                                                         // 20 encryption codes
}};

constexpr GridShape kNoGrid{};

// Columns of City, CallSign, Prov, Country and Remarks, in the order of their option bytes.
constexpr std::array<int, 5> kExtendedColumns = {4, 6, 7, 8, 9};

}  // namespace

const GridShape& GetGridShape(int listType) {
    if (listType < 0 || listType >= kListTypes) return kNoGrid;
    return kGridShapes[static_cast<std::size_t>(listType)];
}

int GetExtendedColumnFlag(int listType, int column) {
    // The contact page has the same columns but gets -1 here, which is why its optional fields
    // stay visible whatever the options say.
    if (listType != ListTalkGroups) return -1;
    for (std::size_t flag = 0; flag < kExtendedColumns.size(); ++flag) {
        // The place in the array is the option byte: column 6 is found at place 1.
        if (kExtendedColumns[flag] == column) return static_cast<int>(flag);
    }
    return -1;
}

int GetGridColumnWidth(int listType, int column, std::span<const Byte> extendedFlags) {
    const GridShape& shape = GetGridShape(listType);
    // Column 0 has no place in the widths array and is answered first. The test of cols keeps an
    // unknown list type at 0.
    if (column == 0 && shape.cols > 0) return kItemNumberColumnWidth;
    // With 11 columns, 1 to 9 pass and the filler, column 10, gives 0.
    if (column < 1 || column > shape.cols - 2) return 0;
    const int flag = GetExtendedColumnFlag(listType, column);
    if (flag >= 0 && (static_cast<std::size_t>(flag) >= extendedFlags.size() || extendedFlags[static_cast<std::size_t>(flag)] == 0)) {
        return 0;
    }
    return shape.widths[static_cast<std::size_t>(column - 1)];
}

bool IsGridFillerColumn(int listType, int column) {
    const GridShape& shape = GetGridShape(listType);
    return shape.cols > 0 && column == shape.cols - 1;
}

}  // namespace k230r
