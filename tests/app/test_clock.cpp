// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every clock time the program prints at the changes of summer time, against the
// time zone database (QTimeZone): the zone's clock (Zeitzone::ReadClock), the
// readout, the worksheet's rows, the parallax diagram's clock labels and the zone
// named in the titles. A sample at a change lies a fraction of a second to either
// side of it as a stored double; each place must read the minute it rounds to,
// with that minute's offset and name.
#include "batch.h"
#include "classroom.h"
#include "diagramparts.h"
#include "diagrams.h"
#include "parameterfile.h"
#include "run.h"
#include "tracks.h"
#include "worksheet.h"
#include "zeitzone.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

// Texts in failure messages as text.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

constexpr qint64 MsPerMinute = 60000;
constexpr long double UnixEpochJD = 2440587.5L;
constexpr long double MsPerDay = 86400000.0L;

// A change of a zone's offset: the first one the database gives after the first
// of the month (UT).
struct TChange {
  const char* Name;
  const char* Zone;
  int Year, Month;
};

// Both changes of the year in each zone; Lord Howe changes by 30 minutes at a
// half-hour offset (+10:30 / +11).
const TChange Changes[] = {
    {"Berlin, into summer time", "Europe/Berlin", 2025, 3},
    {"Berlin, out of summer time", "Europe/Berlin", 2025, 10},
    {"New York, into summer time", "America/New_York", 2025, 3},
    {"New York, out of summer time", "America/New_York", 2025, 11},
    {"Sydney, out of summer time", "Australia/Sydney", 2025, 4},
    {"Sydney, into summer time", "Australia/Sydney", 2025, 10},
    {"Lord Howe, out of summer time", "Australia/Lord_Howe", 2025, 4},
    {"Lord Howe, into summer time", "Australia/Lord_Howe", 2025, 10},
};

// The instant of the change, milliseconds since 1970 (UT).
qint64 ChangeInstant(const TChange& c) {
  const QTimeZone zone(c.Zone);
  const QDateTime from(QDate(c.Year, c.Month, 1), QTime(0, 0), QTimeZone::utc());
  return zone.nextTransition(from).atUtc.toMSecsSinceEpoch();
}

long double JulianDateOf(qint64 ms) {
  return UnixEpochJD + static_cast<long double>(ms) / MsPerDay;
}

// What the database reads at the minute nearest to a Julian date (UT).
struct TExpected {
  QString Date;  // "30.03.2025"
  QString Time;  // "03:00"
  QString Abbreviation;
  int Offset = 0;
  QDate Civil;
};

TExpected Expected(const QTimeZone& zone, long double jd) {
  const auto minutes = static_cast<qint64>(std::floor((jd - UnixEpochJD) * 1440.0L + 0.5L));
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(minutes * MsPerMinute, zone);
  return {at.toString(QStringLiteral("dd.MM.yyyy")), at.toString(QStringLiteral("hh:mm")),
          zone.abbreviation(at), zone.offsetFromUtc(at), at.date()};
}

Zeitzone::TZone ZoneOf(const char* name) {
  Zeitzone::TZone zone;
  QString error;
  EXPECT_TRUE(Zeitzone::ParseZone(QString::fromLatin1(name), zone, error)) << error.toStdString();
  return zone;
}

// The run of hours from the zone's civil reading of the instant start (ms, UT).
Run::TRun RunFrom(const Zeitzone::TZone& zone, qint64 start, int32_t hours) {
  const QDateTime civil = QDateTime::fromMSecsSinceEpoch(start, QTimeZone(zone.Id));
  Parameter::TRunValues values;
  values.Latitude = 50.0L;
  values.Date = {civil.date().day(), civil.date().month(), civil.date().year()};
  values.ClockTime = civil.time().hour() + civil.time().minute() / 100.0L;
  values.Hours = hours;
  values.Site.Zone = zone;
  values.Site.HasZone = true;
  return Run::PrepareRun(Run::InputOf(values, {}));
}

// The file of the run for the windowless runs.
QString ParameterFile(const QTemporaryDir& dir, const Run::TRun& run) {
  const QString path = dir.filePath(QStringLiteral("run.txt"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  const Run::TRunInput& in = run.Input;
  file.write(QStringLiteral("50\n%1\n%2\n%3\n%4\n%5\nZeitzone: %6\n")
                 .arg(in.StartDate.Day)
                 .arg(in.StartDate.Month)
                 .arg(in.StartDate.Year)
                 .arg(in.TimeText.trimmed())
                 .arg(in.Hours)
                 .arg(in.Site.Zone.Name)
                 .toUtf8());
  return path;
}

// The texts of an SVG file.
QStringList SvgTexts(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  QStringList texts;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
      texts << xml.readElementText().trimmed();
  return texts;
}

// The zone's clock, the readout and the worksheet's rows of a run whose sample 24
// (six hours on) falls on the change.
TEST(ClockAtSummerTimeChanges, ReadingsReadoutAndWorksheetRowsAgreeWithTheDatabase) {
  for (const TChange& c : Changes) {
    SCOPED_TRACE(c.Name);
    const QTimeZone database(c.Zone);
    const Zeitzone::TZone zone = ZoneOf(c.Zone);
    const qint64 change = ChangeInstant(c);
    ASSERT_GT(change, 0);
    // The instant of the change and its neighbouring doubles, as a stored sample
    // holds it: each reads the new clock.
    const double atChange = static_cast<double>(JulianDateOf(change));
    for (const double jd :
         {atChange, std::nextafter(atChange, 0.0), std::nextafter(atChange, 1e9)}) {
      const Zeitzone::TClockReading r = Zeitzone::ReadClock(zone, jd);
      const TExpected e = Expected(database, jd);
      EXPECT_EQ(e.Offset, database.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(change)));
      EXPECT_EQ(Zeitzone::ClockText(r), e.Time);
      EXPECT_EQ(r.Offset, e.Offset);
      EXPECT_EQ(r.Abbreviation, e.Abbreviation);
      EXPECT_EQ(QDate(r.Date.Year, r.Date.Month, r.Date.Day), e.Civil);
    }

    const Run::TRun run = RunFrom(zone, change - 6 * 3600 * 1000, 12);
    const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
    ASSERT_EQ(tracks.Last, 48);
    ::Classroom::DiagramShown(::Classroom::TShown::Track, &run, &tracks);
    for (int32_t j = 0; j <= tracks.Last; ++j) {
      SCOPED_TRACE("sample " + std::to_string(j));
      const TExpected e = Expected(database, tracks.SampleJD[j]);
      const Zeitzone::TClockReading r = Zeitzone::ReadClock(zone, tracks.SampleJD[j]);
      EXPECT_EQ(Zeitzone::ClockText(r), e.Time);
      EXPECT_EQ(r.Abbreviation, e.Abbreviation);
      for (const int32_t track : {0, 1}) {
        const QStringList lines = ::Classroom::ReadoutText({track, j});
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.at(0), e.Date + QStringLiteral(", ") + e.Time + QStringLiteral(" Uhr ") +
                                   e.Abbreviation);
      }
    }
    ::Classroom::DiagramShown(::Classroom::TShown::None);

    Diagrams::TResiduals residuals;
    Diagrams::ComputeResiduals(run, tracks, residuals);
    const std::vector<Worksheet::TRow> rows = Worksheet::HourlyRows(run, tracks, residuals);
    ASSERT_EQ(rows.size(), 13u);
    for (const Worksheet::TRow& row : rows) {
      SCOPED_TRACE("row of sample " + std::to_string(row.Sample));
      const TExpected e = Expected(database, tracks.SampleJD[row.Sample]);
      EXPECT_EQ(row.Date, e.Date);
      EXPECT_EQ(row.Time, e.Time);
    }
  }
}

// The parallax diagram labels the start and every sixth full hour with the
// zone's clock: here sample 24 lies on the change and sample 48 six hours later.
TEST(ClockAtSummerTimeChanges, ParallaxLabelsAgreeWithTheDatabase) {
  for (const TChange& c : Changes) {
    SCOPED_TRACE(c.Name);
    const QTimeZone database(c.Zone);
    const Zeitzone::TZone zone = ZoneOf(c.Zone);
    const Run::TRun run = RunFrom(zone, ChangeInstant(c) - 6 * 3600 * 1000, 12);
    const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("parallax.svg"));
    ASSERT_EQ(Batch::RenderImages(ParameterFile(dir, run), QString(), QString(), QSize(1920, 1080),
                                  {}, svg),
              0);
    const QSet<QString> hours = {Expected(database, tracks.SampleJD[24]).Time,
                                 Expected(database, tracks.SampleJD[48]).Time};
    const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d$"));
    bool start = false, atChange = false;
    for (const QString& text : SvgTexts(svg)) {
      if (text.startsWith(QStringLiteral("Start "))) {
        EXPECT_EQ(text, QStringLiteral("Start ") + Expected(database, tracks.SampleJD[0]).Time);
        start = true;
      } else if (clock.match(text).hasMatch()) {
        EXPECT_TRUE(hours.contains(text)) << text.toStdString() << " names no sixth full hour";
        atChange = atChange || text == Expected(database, tracks.SampleJD[24]).Time;
      }
    }
    EXPECT_TRUE(start);
    EXPECT_TRUE(atChange) << "the hour of the change is labelled";
  }
}

// The titles name the zone's abbreviation at the start: a run that starts on the
// change (the new clock's first minute, or for a change out of summer time the
// hour read twice, taken in summer time) names the one the database gives then.
TEST(ClockAtSummerTimeChanges, TitlesNameTheZoneAtTheStart) {
  for (const TChange& c : Changes) {
    SCOPED_TRACE(c.Name);
    const QTimeZone database(c.Zone);
    const Zeitzone::TZone zone = ZoneOf(c.Zone);
    const Run::TRun run = RunFrom(zone, ChangeInstant(c), 6);
    const QString abbreviation = Expected(database, run.StartJD).Abbreviation;
    EXPECT_TRUE(Diagrams::SiteText(run).endsWith(QStringLiteral(" (") + abbreviation + u')'))
        << Diagrams::SiteText(run).toStdString();
    EXPECT_TRUE(Worksheet::RunTitle(run).contains(abbreviation + QStringLiteral(", ") +
                                                  QString::fromLatin1(c.Zone)))
        << Worksheet::RunTitle(run).toStdString();
  }
}

}  // namespace
