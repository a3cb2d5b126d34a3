// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// PlanningPage: the worksheet's planning pages (see planningpage.h).
#include "planningpage.h"

#include "astrrout.h"
#include "diagramparts.h"
#include "finderchart.h"
#include "kerngraf.h"
#include "mathe.h"
#include "planning.h"
#include "secondsite.h"
#include "starcatalogue.h"
#include "starsnear.h"
#include "textgraf.h"
#include "trackplanning.h"
#include "uhr.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>

namespace PlanningPage {

namespace {

using Mathe::DegToRad;
// The tracks hold right ascension in hours and declination in degrees, while AngularDistance takes
// radians; 24 hours make a full circle.
constexpr long double RadPerHour = 15.0L * DegToRad;
constexpr long double ArcsecPerDeg = 3600.0L;
constexpr long double SecondsPerSample = 900.0L;  // 15 minutes

// The radius of the field searched for its stars, degrees: half the camera field's
// diagonal, else 2.5 degrees.
long double FieldRadius(const Planning::TPlan& plan) {
  long double w = 0.0L, h = 0.0L;
  if (!Planning::FieldOfView(plan, w, h)) return 2.5L;
  // The circle through the field's corners, so a star in a corner counts however the camera is
  // turned. A field of 4.5 x 3 degrees gives 2.70.
  return std::hypot(w, h) / 2.0L;
}

// The stars brighter than magnitude 6 within radius degrees of the Moon at sample
// j: the three brightest named, the count of the rest.
QString FieldStars(const std::vector<StarCatalogue::TStarPlace>& places,
                   const Tracks::TTracks& tracks, int32_t j, long double radius) {
  QStringList names;
  int others = 0;
  for (const StarCatalogue::TStarPlace& p : places) {
    const long double d = AstrRout::AngularDistance(tracks.TrackRa[1][j] * RadPerHour,
                                                    tracks.TrackDec[1][j] * DegToRad, p.Ra, p.Dec);
    if (d / DegToRad > radius) continue;
    // The first three stars found are named, so naming the brightest rests on places being sorted
    // by brightness. With five stars in the field the text ends in "(+2)".
    if (names.size() < 3)
      names.append(p.Star->Name);
    else
      ++others;
  }
  QString text = names.join(QStringLiteral(", "));
  if (others > 0) text += QStringLiteral(" (+%1)").arg(others);
  return text.isEmpty() ? QStringLiteral("-") : text;
}

// The Moon's motion against the stars at sample j, arc seconds per second (the
// topocentric track over the neighbouring 15 minutes).
long double MotionPerSecond(const Tracks::TTracks& tracks, int32_t j) {
  // The step runs from j to the next sample. The last sample has no next one and takes the step
  // before it, so the tracks need at least two samples.
  const int32_t a = j < tracks.Last ? j : j - 1;
  // A move of 0.1375 degrees in 15 minutes is 495 arc seconds, and over 900 seconds 0.55 arc
  // seconds per second.
  return AstrRout::AngularDistance(
             tracks.TrackRa[1][a] * RadPerHour, tracks.TrackDec[1][a] * DegToRad,
             tracks.TrackRa[1][a + 1] * RadPerHour, tracks.TrackDec[1][a + 1] * DegToRad) /
         DegToRad * ArcsecPerDeg / SecondsPerSample;
}

// Trimmed because a unit sign is often added straight after the number, and Right does the padding
// afterwards.
QString Num(long double value, long double format) {
  return KernGraf::NumToText(value, format).trimmed();
}

// The last argument cuts text that is too long, here and in Right, so a long translation cannot
// push the later columns out of line.
QString Fixed(const QString& text, int width) { return text.leftJustified(width, u' ', true); }
QString Right(const QString& text, int width) { return text.rightJustified(width, u' ', true); }

// Gives four lines: title, sites, explanation, column heads. DrawLines sets its gaps by these
// positions, so a line added here needs a change there.
QStringList HeadLines(const Run::TRun& run, const Planning::TPlan& plan, bool twoSites) {
  const QString deg = QString::fromUtf8("°");
  QStringList head;
  head << QCoreApplication::translate(
              "PlanningPage",
              "Planung: Beobachtungsfenster Stunde für Stunde (an jedem Ort Mond "
              "mindestens 20%1 hoch, Sonne mindestens 6%1 unter dem Horizont)")
              .arg(deg);
  QString sites = QCoreApplication::translate("PlanningPage", "Ort A: Breite %1%3, Länge %2%3")
                      .arg(Num(run.Input.Latitude, 1.2L), Num(run.Input.Site.Longitude, 1.2L), deg);
  if (twoSites)
    sites += QCoreApplication::translate("PlanningPage", "; Ort B: Breite %1%3, Länge %2%3")
                 .arg(Num(plan.SiteB.Latitude, 1.2L), Num(plan.SiteB.Longitude, 1.2L), deg);
  head << sites;
  head << (twoSites ? QCoreApplication::translate(
                          "PlanningPage",
                          "Verschiebung: Winkel zwischen den Mondorten von A und B; 1 s Uhr: "
                          "Fehler der Entfernung je Sekunde Unterschied der Uhren")
                    : QCoreApplication::translate(
                          "PlanningPage",
                          "Parallaxe: topozentrischer minus geozentrischer Mondort; 1 s Uhr: "
                          "Fehler der Entfernung je Sekunde Fehler der Uhr"));
  // The widths 17, 8, 9, then 8 and 9 again for a second site, 14 and 10 are the ones Row uses;
  // changed in one place alone, heads and numbers no longer stand above each other.
  const QString columns =
      Fixed(QCoreApplication::translate("PlanningPage", "Zeit"), 17) +
      Right(QCoreApplication::translate("PlanningPage", "Mond A"), 8) +
      Right(QCoreApplication::translate("PlanningPage", "Sonne A"), 9) +
      (twoSites ? Right(QCoreApplication::translate("PlanningPage", "Mond B"), 8) +
                      Right(QCoreApplication::translate("PlanningPage", "Sonne B"), 9)
                : QString()) +
      Right(twoSites ? QCoreApplication::translate("PlanningPage", "Verschiebung")
                     : QCoreApplication::translate("PlanningPage", "Parallaxe"),
            14) +
      Right(QCoreApplication::translate("PlanningPage", "1 s Uhr"), 10) + QStringLiteral("  ") +
      QCoreApplication::translate("PlanningPage", "Sterne im Feld");
  head << columns;
  return head;
}

}  // namespace

namespace {

// One row of the table for full-hour sample j.
QString Row(const Run::TRun& run, const Tracks::TTracks& tracks, const SecondSite::TTables* b,
            const std::vector<StarCatalogue::TStarPlace>& places, long double radius, int32_t j) {
  const QString deg = QString::fromUtf8("°");
  const auto alt = [&deg](double radians) {
    return Num(static_cast<long double>(radians) / DegToRad, 1.1L) + deg;
  };
  long double angle = 0.0L;  // arc seconds
  // With a second site the angle is the shift between the Moon as seen from A and from B.
  // Otherwise it is the parallax, from the geocentric track (index 0) to the topocentric one
  // (index 1). The tables of B are read at the same j, so both sites must share one series of
  // samples.
  if (b != nullptr)
    angle = b->ShiftArcsec[j];
  else
    angle = AstrRout::AngularDistance(
                tracks.TrackRa[0][j] * RadPerHour, tracks.TrackDec[0][j] * DegToRad,
                tracks.TrackRa[1][j] * RadPerHour, tracks.TrackDec[1][j] * DegToRad) /
            DegToRad * ArcsecPerDeg;
  // The distance follows from the angle, so an error of the angle in percent is about that of the
  // distance. One second of clock error moves the Moon by MotionPerSecond: 0.55 of 3300 arc
  // seconds is 0.017 percent. An angle of 0 gives 0 instead of a division by zero.
  const long double cost = angle > 0.0L ? 100.0L * MotionPerSecond(tracks, j) / angle : 0.0L;
  QString row = Fixed(Planning::LocalTimeText(run.Input.Site.Zone, tracks.SampleJD[j]), 17) +
                Right(alt(tracks.MoonAltitude[j]), 8) + Right(alt(tracks.SunAltitude[j]), 9);
  if (b != nullptr)
    row += Right(alt(b->Tracks.MoonAltitude[j]), 8) + Right(alt(b->Tracks.SunAltitude[j]), 9);
  row += Right(Num(angle, 1.0L) + u'"', 14) + Right(Num(cost, 1.2L) + u'%', 10) +
         QStringLiteral("  ") + FieldStars(places, tracks, j, radius);
  return row;
}

// Height of a table line, canvas pixels, as the worksheet's tables.
int32_t LineHeight() { return KernGraf::Kernel.CharHeight + KernGraf::Kernel.CharHeight / 3; }

// The page number at the foot of the page, right-aligned in the last row, in the
// words of the worksheet's other pages.
void DrawPageNumber(int32_t page, int32_t pages) {
  // The text alignment is a setting shared by later drawing, so it is put back below to the values
  // DrawLines works with.
  KernGraf::SetTextJustify(2, 0);
  KernGraf::OutTextXY(
      KernGraf::GetMaxX(), KernGraf::GetMaxY(),
      QCoreApplication::translate("Worksheet", "Seite %1 von %2").arg(page).arg(pages),
      KernGraf::Black);
  KernGraf::SetTextJustify(0, 2);
}

// A line of the page in the pieces it is drawn in: cut at blanks where it would
// run beyond the page's last column (a letter page is narrower than A4).
QStringList Pieces(const QString& line) {
  return TextGraf::FittingPieces(line, KernGraf::Kernel.CharWidth);
}

void DrawLines(const QStringList& lines, int32_t page, int32_t pages) {
  // The page is filled with white first, and the settings for text and pen are made anew, so
  // nothing depends on what was drawn before.
  KernGraf::SetFillStyle(255, KernGraf::White, KernGraf::White);
  KernGraf::Bar(0, 0, KernGraf::Kernel.ScreenWidth, KernGraf::Kernel.ScreenHeight);
  KernGraf::SetBkColor(-1);
  KernGraf::SetTextJustify(0, 2);
  Uhr::SetPenWidth(1);
  const int32_t h = LineHeight();
  int32_t y = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // i counts lines, not the pieces they are cut into, so the gaps stay before the column heads
    // and before the first row even when a head line wraps. The two halves add one line's height
    // to the page.
    if (i == 3 || i == 4) y += h / 2;  // apart: the head, the column heads, the rows
    for (const QString& piece : Pieces(lines.at(i))) {
      KernGraf::OutTextXY(KernGraf::Kernel.CharWidth, y, piece, KernGraf::Black);
      y += h;
    }
  }
  DrawPageNumber(page, pages);
}

// Asks the same two questions as the end of DrawPages. They have to agree, or PageCount announces
// a chart page that is not drawn.
bool HasChart(const Run::TRun& run, const Planning::TPlan& plan) {
  long double jd = 0.0L, w = 0.0L, h = 0.0L;
  return FinderChart::ExposureInstant(run, plan, jd) && Planning::FieldOfView(plan, w, h);
}

}  // namespace

std::vector<QStringList> TableLines(const Run::TRun& run, const Tracks::TTracks& tracks,
                                    int32_t rowsPerPage) {
  // The plan comes from the shared diagram settings, not from a parameter, so it must be set
  // before pages are counted or drawn.
  const Planning::TPlan& plan = Diagrams::Look.Plan;
  if (!Planning::AsksForPlanning(plan)) return {};
  // A null pointer stands for a run with one site; the heads, the windows and the rows take their
  // form from it.
  const SecondSite::TTables* b =
      plan.SiteB.Given ? &SecondSite::TablesOf(run, tracks, plan.SiteB) : nullptr;
  std::vector<StarCatalogue::TStarPlace> places;
  const std::vector<StarCatalogue::TStar>* stars = nullptr;
  QString error;
  // Without a catalogue places stays empty and the star column shows "-"; the table is still made
  // and error goes no further.
  if (StarCatalogue::Stars(stars, error))
    places = StarCatalogue::PlacesOfDate(
        run, (tracks.SampleJD[0] + tracks.SampleJD[tracks.Last]) / 2.0L, *stars, 6.0L);
  const QStringList head = HeadLines(run, plan, b != nullptr);
  QStringList rows;
  // First and Last both belong to the window. With a second site its tables take part, so the
  // windows hold for both places.
  for (const StarsNear::TWindow& w : StarsNear::ObservingWindow(tracks, b ? &b->Tracks : nullptr))
    for (int32_t j = w.First; j <= w.Last; ++j)
      if (Tracks::OnFullHour(j)) rows << Row(run, tracks, b, places, FieldRadius(plan), j);
  // A run without a usable hour still gets a page, with this sentence in place of the rows.
  if (rows.isEmpty())
    rows << QCoreApplication::translate(
        "PlanningPage", "Im Lauf gibt es keine volle Stunde im Beobachtungsfenster.");
  // Pages of rows: as many as the page holds below the head, each line counted in
  // the pieces it is drawn in.
  return TextGraf::PagedLines(head, rows, rowsPerPage + static_cast<int32_t>(head.size()),
                              KernGraf::Kernel.CharWidth);
}

int32_t PageCount(const Run::TRun& run, const Tracks::TTracks& tracks) {
  if (!Planning::AsksForPlanning(Diagrams::Look.Plan)) return 0;
  // Eight line heights are kept free: four for the head, one for the two gaps, the rest for the
  // foot and its page number. On a height of 800 with lines of 16 this leaves 42 rows. DrawPages
  // uses the same formula and must keep to it, or the count and the pages drawn differ.
  const int32_t rowsPerPage = (KernGraf::Kernel.ScreenHeight - 8 * LineHeight()) / LineHeight();
  return static_cast<int32_t>(TableLines(run, tracks, rowsPerPage).size()) +
         (HasChart(run, Diagrams::Look.Plan) ? 1 : 0);
}

// first is the number the first planning page bears, and pages the total printed at the foot, so
// the caller has to know the total before drawing begins.
void DrawPages(const Run::TRun& run, const Tracks::TTracks& tracks, int32_t first, int32_t pages) {
  const Planning::TPlan& plan = Diagrams::Look.Plan;
  if (!Planning::AsksForPlanning(plan)) return;
  const int32_t rowsPerPage = (KernGraf::Kernel.ScreenHeight - 8 * LineHeight()) / LineHeight();
  int32_t page = first;
  for (const QStringList& lines : TableLines(run, tracks, rowsPerPage)) {
    // A new page is begun before each table page and before the chart, never after, so no empty
    // page is left at the end.
    Uhr::NewVectorPage();
    // page is raised after use and so already holds the chart's number when the loop ends.
    DrawLines(lines, page++, pages);
  }
  long double jd = 0.0L, w = 0.0L, h = 0.0L;
  // The tests also fill in jd, w and h for the chart; without an exposure time or a field the
  // tables are the last pages.
  if (!FinderChart::ExposureInstant(run, plan, jd) || !Planning::FieldOfView(plan, w, h)) return;
  Uhr::NewVectorPage();
  FinderChart::Draw(run, plan, jd, w, h);
  // Drawn after the chart, so the number lies on top of it.
  DrawPageNumber(page, pages);
}

}  // namespace PlanningPage
