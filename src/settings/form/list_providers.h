// The lists of the settings forms that come from the data set. Each item carries the value its
// field stores; names are trimmed, used entries only, in table order.
#pragma once

#include "settings/form/settings_form.h"

namespace k230r {

// The used zones; an item carries the 0-based index of the first used zone of its name, so two
// zones of one name store the first.
void ProvideZones(const FormContext& context, std::vector<ComboEntry>& items);
// The zone a 0-based index stores shows as the item of the first used zone of its name; an
// unused or outside index as the first used zone.
Long ShowZoneIndex(const FormContext& context, Long stored);

// Text 39006 (none) carrying 0, then the used zones, each carrying 1 + the 0-based index of the
// first used zone of its name.
void ProvidePriorityZones(const FormContext& context, std::vector<ComboEntry>& items);
// A 1-based zone number shows as its zone's item; 0, an unused zone or one past the table as none.
Long ShowZoneNumber(const FormContext& context, Long stored);

// The numbers of the used FM channels 1 to 100, each carrying its 0-based index.
void ProvideFmChannels(const FormContext& context, std::vector<ComboEntry>& items);

// Text 39006 (off) carrying 0, then every set auto-repeater offset ("5.00000 MHz", "600.00 KHz"),
// each carrying its 1-based number: an unset entry leaves no item.
void ProvideRepeaterOffsets(const FormContext& context, std::vector<ComboEntry>& items);
// A 1-based offset number shows as the first offset of the same text; 0, an unset entry or a
// number past the list as off.
Long ShowRepeaterOffset(const FormContext& context, Long stored);

// The used roaming zones' names, each carrying the 0-based index of the last used zone of its name.
void ProvideRoamingZones(const FormContext& context, std::vector<ComboEntry>& items);
// A 0-based roaming zone shows as the item of its name; one not in use as the first item.
Long ShowRoamingZone(const FormContext& context, Long stored);

}  // namespace k230r
