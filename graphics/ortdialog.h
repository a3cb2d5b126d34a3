// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// OrtDialog: the modal dialog of the observer's site ("Ort"): a longitude and a
// clock zone, the zone picked from a list that shows the names holding what is
// typed. The framework knows nothing of what the texts mean: the caller gives
// the names and the test of a pair of texts.
#pragma once

#include <QString>
#include <QStringList>

namespace OrtDialog {

// The texts of a site as the dialog shows and returns them: the longitude in
// degrees (east positive) and the zone's name, both as the user may type them.
struct TSiteTexts {
  QString Longitude;
  QString Zone;
};

// Object names of the dialog's parts (for tests and accessibility): the dialog,
// the longitude field, the zone field, the list of matching zones, the line that
// says why the texts were refused, the OK and the cancel button.
inline constexpr const char* DialogName = "ortDialog";
inline constexpr const char* LongitudeName = "longitude";
inline constexpr const char* ZoneName = "zone";
inline constexpr const char* ZoneListName = "zones";
inline constexpr const char* ReasonName = "reason";
inline constexpr const char* OkName = "ok";
inline constexpr const char* CancelName = "cancel";

// The names of zones that hold part (compared without regard to case), in the
// order of names; all of them for an empty part.
QStringList MatchingZones(const QStringList& names, const QString& part);

// Shows the dialog over the active window with texts, the zone list filled from
// names, and waits. Typing into the zone field narrows the list to the names
// holding the text (Up and Down there move the list's current entry); the zone taken on OK is the
// list's current entry, or the text as typed when no entry is current (a fixed offset such as
// "UTC+1"). refusal gives why a pair of texts is not taken (empty: taken); a refused pair keeps the
// dialog open with the reason. True with texts set when OK took them; false when
// cancelled (texts unchanged). The window that was active before is activated
// again afterwards.
bool AskSite(TSiteTexts& texts, const QStringList& names,
             QString (*refusal)(const TSiteTexts& texts));

}  // namespace OrtDialog
