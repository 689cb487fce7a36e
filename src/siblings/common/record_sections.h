// The tree's list sections of this program's own records, for the models whose files keep their
// lists in those records: each call adds one top-level list node and, as its children, an item per
// entry the section carries (valued with the entry's position), the item's children named and
// filled from the tree's vocabulary. The lists whose records the models share with the older
// families (scan lists, address book, messages, FM, receive groups, codes, 2-tone decode, alert
// tones) are standard_sections.h's.
#pragma once

#include <span>

#include "core/model/configuration.h"
#include "siblings/common/node_emit.h"
#include "siblings/common/packed_area.h"

namespace k230r {

// "Channel": "CH" per used channel (positions 4000 and 4001 are VFO A and B), 54 children.
void EmitChannelSection(NodeEmitter& e, std::span<const ChannelData> channels);
// "Person": "PC" per used radio ID.
void EmitRadioIdSection(NodeEmitter& e, std::span<const RadioIDData> ids);
// "Zones": "Zone" per used zone, its members under "CHs".
void EmitZoneSection(NodeEmitter& e, std::span<const ZoneData> zones);
// A contact list ("Contacts" / "Contact", "RX_Contacts" / "RX_Contact"): an item per used entry.
void EmitContactSection(NodeEmitter& e, std::string_view list, std::string_view item,
                        std::span<const ContactData> contacts);
// The same of a contact database decoded into a staging set, each record taken out of its slot as
// its nodes are made (packed_area.h).
void EmitContactSection(NodeEmitter& e, std::string_view list, std::string_view item, StagedDatabase& staged);
// "AutoRepFreqs": one child per offset, named by its position, "0" for none.
void EmitAutoRepeaterOffsetSection(NodeEmitter& e, std::span<const Double> offsets);
// "Wander_CHs": "Wander_CH" per used roaming channel.
void EmitRoamChannelSection(NodeEmitter& e, std::span<const RoamingChannelData> channels);
// "RomaZones": "RomaZone" per used roaming zone, its members under "RomaCH_Count".
void EmitRoamZoneSection(NodeEmitter& e, std::span<const RoamingZoneData> zones);
// "APRS": the settings; the two bytes after the report slots come before them.
void EmitAprsSection(NodeEmitter& e, const AprsSettingsData& aprs);

}  // namespace k230r
