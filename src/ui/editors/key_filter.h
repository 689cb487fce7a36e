// The key filter of the editors' number boxes on a Qt box: typed keys pass through FilterKey, Enter
// moves the focus on, and text can reach the box by no other way (no context menu, no Shift+Insert
// or Ctrl+V, no middle-click paste, no drops, no input method).
#pragma once

#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <optional>

#include "core/text/radio_text.h"

namespace k230r {

// Filters the box while it lives; KeyFilterKind::Any installs nothing.
void InstallKeyFilter(QLineEdit& box, KeyFilterKind kind);
// The same with a filter of the caller's; a typed character is refused once the box holds
// maxKeys characters outside the selection (0: no limit). A longer text set by code stays whole.
void InstallKeyFilter(QLineEdit& box, std::function<FilteredKey(char32_t)> filter, int maxKeys = 0);

// Shows in the box the text its model kept of what was typed or pasted into it, signals blocked.
// The text after the cursor stays after it (a paste some of whose characters were dropped leaves
// the cursor right behind what it put in); when the model cut that text, the cursor stays where it
// was, or at the end of a shorter text. With `maxLength` above 0 the box then takes that many
// characters, or the longer text shown.
void ShowKeptText(QLineEdit& box, const QString& kept, int maxLength = 0);

// The character code a key press types, as the filters judge it: 3, 22 and 24 for copy, paste and
// cut (whatever keys the platform binds to them), 13 for Enter, else the first character of its
// text; nullopt for a key that types nothing (arrows, Home, End).
std::optional<char32_t> TypedKeyCode(const QKeyEvent& key);

}  // namespace k230r
