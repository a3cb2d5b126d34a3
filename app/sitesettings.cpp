// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SiteSettings: the site chosen in the dialog, kept between runs (see sitesettings.h).
#include "sitesettings.h"

#include "fenstergraf.h"
#include "ortdialog.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QSettings>
#include <QTimeZone>
#include <QVariant>

namespace SiteSettings {

namespace {

// Keeps the observer's longitude and clock zone between runs as two texts in the user's settings.
// Choose runs the dialog on the current site, with Refusal as the check of its texts, and hands an
// accepted site to Store; Stored parses the same texts back on a later start. Both directions use
// the text forms of LongitudeText and ZoneText, so these must stay readable by ParseLongitude and
// ParseZone. Over fills the gaps of one site from another.
const QString LongitudeKey = QStringLiteral("site/longitude");
const QString ZoneKey = QStringLiteral("site/zone");

// The program's settings: NativeFormat is an INI file under the XDG config
// directory on Linux.
QSettings& Settings() {
  static QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                            QStringLiteral("moonparallax"), QStringLiteral("moonparallax"));
  return settings;
}

QString LongitudeText(long double degrees) {
  // 15 significant digits bring a typed decimal back as it was: 8.1 gives "8.1", where 17 digits
  // would give "8.0999999999999996".
  return QString::number(static_cast<double>(degrees), 'g', 15);
}

// Why the dialog's texts are not a site (empty: they are).
QString Refusal(const OrtDialog::TSiteTexts& texts) {
  long double degrees = 0.0L;
  if (!Parameter::ParseLongitude(texts.Longitude, degrees))
    return QCoreApplication::translate("SiteSettings",
                                       "Die Länge \"%1\" ist keine Zahl von -180 bis 180 Grad "
                                       "(Ost positiv, Dezimalpunkt verwenden).")
        .arg(texts.Longitude);
  Zeitzone::TZone zone;
  QString error;
  if (!Zeitzone::ParseZone(texts.Zone, zone, error)) return error;
  return QString();
}

}  // namespace

Parameter::TSite Stored() {
  Parameter::TSite site;
  QSettings& settings = Settings();
  // Picks up what another process has written to the settings since they were last read.
  settings.sync();
  if (settings.contains(LongitudeKey))
    site.HasLongitude =
        Parameter::ParseLongitude(settings.value(LongitudeKey).toString(), site.Longitude);
  // Covers a missing key and an unreadable text alike: HasLongitude stays false and the default
  // replaces whatever the parse left.
  if (!site.HasLongitude) site.Longitude = Parameter::DefaultLongitude;
  if (settings.contains(ZoneKey)) {
    QString error;
    Zeitzone::TZone zone;
    if (Zeitzone::ParseZone(settings.value(ZoneKey).toString(), zone, error)) {
      site.HasZone = true;
      site.Zone = zone;
    }
  }
  return site;
}

bool Store(const Parameter::TSite& site) {
  QSettings& settings = Settings();
  settings.setValue(LongitudeKey, LongitudeText(site.Longitude));
  settings.setValue(ZoneKey, ZoneText(site.Zone));
  // setValue alone only changes the values in memory; writing them out here lets status() report a
  // failed write.
  settings.sync();
  if (settings.status() == QSettings::NoError) return true;
  FensterGraf::ShowError(
      QCoreApplication::translate("SiteSettings",
                                  "Der Ort konnte nicht in den Einstellungen gespeichert werden "
                                  "(%1); er gilt nur bis zum Ende des Programms.")
          .arg(settings.fileName()));
  return false;
}

// Longitude and zone are decided separately: a site with only a zone keeps it and takes the
// longitude of under.
Parameter::TSite Over(const Parameter::TSite& site, const Parameter::TSite& under) {
  Parameter::TSite result = site;
  if (!site.HasLongitude && under.HasLongitude) {
    result.HasLongitude = true;
    result.Longitude = under.Longitude;
  }
  if (!site.HasZone && under.HasZone) {
    result.HasZone = true;
    result.Zone = under.Zone;
  }
  return result;
}

QString ZoneText(const Zeitzone::TZone& zone) {
  if (zone.Default) return QStringLiteral("MEZ");
  return zone.Id.isEmpty() ? zone.Name : QString::fromLatin1(zone.Id);
}

QStringList ZoneNames() {
  QStringList names{QStringLiteral("MEZ")};
  for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) names += QString::fromLatin1(id);
  return names;
}

// Cancelling returns false and leaves site untouched. Accepting sets and stores site even when
// nothing differs, and the result then tells only whether longitude or zone text changed.
bool Choose(Parameter::TSite& site) {
  OrtDialog::TSiteTexts texts{LongitudeText(site.Longitude), ZoneText(site.Zone)};
  if (!OrtDialog::AskSite(texts, ZoneNames(), Refusal)) return false;
  Parameter::TSite chosen = site;
  chosen.HasLongitude = true;
  Parameter::ParseLongitude(texts.Longitude, chosen.Longitude);
  QString error;
  chosen.HasZone = Zeitzone::ParseZone(texts.Zone, chosen.Zone, error);
  const bool changed =
      chosen.Longitude != site.Longitude || ZoneText(chosen.Zone) != ZoneText(site.Zone);
  site = chosen;
  Store(site);
  return changed;
}

}  // namespace SiteSettings
