// The item editors of the lists, as data: for each list type that has one, its title, its
// quick-help node, the last row Next reaches, its default name and when it is offered, and the
// reference upkeep that follows every save step. The framework (item_editor_model.h) reads its
// row; each editor adds only its own fields and checks.
#pragma once

#include <span>
#include <string>

#include "core/model/configuration.h"
#include "core/text/code_page.h"
#include "lists/reference_upkeep.h"

namespace k230r {

// The upkeep that runs after an editor's save step, whether the entry was stored or made unused.
enum class ReferenceUpkeep {
    None,
    ChannelRefs,          // FixChannelRefs (row, old used flag)
    ChannelRadioIdRefs,   // FixChannelRadioIdRefs (row, old used flag)
    ZoneRefs,             // FixZoneRefs
    ChannelScanListRefs,  // FixChannelScanListRefs
    ContactRefs,          // FixContactRefs (row, old used flag, old call type)
    FmCurChannel,         // FixFmCurChannel
    ChannelRxGroupRefs,   // FixChannelRxGroupRefs, redrawing the channel grid
    AutoRepOffsetRefs,    // FixAutoRepOffsetRefs
};

// When an editor offers its default name (bits).
enum DefaultNameUse : unsigned {
    kDefaultNameOnFocus = 1,  // an empty name box gets it when it gets the focus
    kDefaultNameUnused = 2,   // an unused entry opens with it
    kDefaultNameOnSave = 4,   // an empty name is stored as it
};

// The default name of entry `index` (0-based), made unique in its list.
using DefaultNameRoutine = std::u16string (*)(const DataSet& data, long index, const CodePageConverter& ansi);

struct ItemEditorSpec {
    int listType;
    long titleTextId;                // section OTHER
    const char* helpTag;             // the quick-help node; "" for none
    long lastRow;                    // Next is disabled from this row on (for list 17, in every page)
    DefaultNameRoutine defaultName;  // nullptr: no default name
    unsigned defaultNameUse;
    ReferenceUpkeep upkeep;
};

// One row per list type that has an editor, in list-type order: 16 dialogs, of which the contact
// editor serves two list types (5 and 17).
std::span<const ItemEditorSpec> ItemEditorTable();
// The row of a list type; nullptr for a list without an editor.
const ItemEditorSpec* FindItemEditor(int listType);

// The used flag of entry `index` (0-based) of the list's table as the reference upkeep compares
// it: the record's used flag, for the repeater offsets 1 while the offset is at least 0.001 MHz;
// 0 for an index outside the table or a list without used flags.
int EntryUsedFlag(const DataSet& data, int listType, long index);

// Runs the upkeep for entry number n (1-based) of the list after its save step.
void RunReferenceUpkeep(ReferenceUpkeep upkeep, DataSet& data, long n, int oldValid, int oldCallType,
                        ListRedraw& redraw);

}  // namespace k230r
