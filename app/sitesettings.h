// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SiteSettings: the observer's site (longitude and clock zone) that the user
// chose in the site dialog (key "o"), kept in the user's settings between runs of
// the window (QSettings: $XDG_CONFIG_HOME/moonparallax/moonparallax.conf, by
// default ~/.config/moonparallax/moonparallax.conf). A parameter file's keyed
// lines and the command line win over it; the runs without a window do not read
// it, so that their tables and pictures depend on their arguments alone.
#pragma once

#include "parameterfile.h"
#include "zeitzone.h"

#include <QString>
#include <QStringList>

namespace SiteSettings {

// The site kept in the settings: HasLongitude and HasZone for the parts kept
// there (a part whose stored text does not read as a longitude or zone is left
// out), the projector off.
Parameter::TSite Stored();

// Keeps the site's longitude and zone in the settings (both, as the dialog took
// them); false when the settings cannot be written (a message says why).
bool Store(const Parameter::TSite& site);

// The site with each part it does not give (HasLongitude, HasZone) taken from
// under, where that gives it.
Parameter::TSite Over(const Parameter::TSite& site, const Parameter::TSite& under);

// The zone as the dialog and the settings write it: "MEZ", the database name, or
// the fixed offset's name ("UTC+05:45"); ParseZone reads it back.
QString ZoneText(const Zeitzone::TZone& zone);

// The names the dialog offers: "MEZ", then the time zone database's names.
QStringList ZoneNames();

// Asks for a site with the site dialog, starting from site; on OK sets site's
// longitude and zone (both given) and keeps them in the settings. True when the
// longitude or the zone changed.
bool Choose(Parameter::TSite& site);

}  // namespace SiteSettings
