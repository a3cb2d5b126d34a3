// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Worksheet: a run on paper as one PDF (see worksheet.h).
#include "worksheet.h"

#include "astrrout.h"
#include "diagramparts.h"
#include "diagrams.h"
#include "kerngraf.h"
#include "mathe.h"
#include "measurementsheet.h"
#include "page.h"
#include "parallaxdiagram.h"
#include "parameterfile.h"
#include "planningpage.h"
#include "plotframe.h"
#include "run.h"
#include "textgraf.h"
#include "tracks.h"
#include "uhr.h"
#include "zeitzone.h"

#include <QCoreApplication>
#include <QImage>
#include <QLatin1Char>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Worksheet {

namespace {

const QString Degree = QString::fromUtf8("°");

QString NoWorksheet() {
  return QCoreApplication::translate("Worksheet", "das Arbeitsblatt wird nicht geschrieben.");
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The civil date and clock time of a Julian date (UT) in the zone, to the
// nearest minute, as every clock of the program reads it (Zeitzone::ReadClock).
void CivilReading(const Zeitzone::TZone& zone, long double jd, QString& date, QString& time) {
  const Zeitzone::TClockReading clock = Zeitzone::ReadClock(zone, jd);
  //: The date of a row of the hourly table, ten characters: %1 day, %2 month (two
  //: digits each), %3 year ("05.03.2015"; English in ISO 8601, "2015-03-05").
  date = QCoreApplication::translate("Worksheet", "%1.%2.%3")
             .arg(TwoDigits(clock.Date.Day), TwoDigits(clock.Date.Month),
                  QString::number(clock.Date.Year));
  time = Zeitzone::ClockText(clock);
}

// A number right-aligned in a field of width characters with decimals places.
QString Field(double value, int width, int decimals) {
  QString text = QString::number(value, 'f', decimals);
  // No "-0.000": a value that rounds to zero has no sign.
  if (text.startsWith(u'-') && text.mid(1).count(u'0') + text.mid(1).count(u'.') == text.size() - 1)
    text.remove(0, 1);
  return text.rightJustified(width, u' ');
}

// The columns of the table, characters: date, time, four coordinates, two
// altitudes, two residuals, the displacement s and the zenith distance z', with
// two blanks between them: 121 characters, 726 pt at 10 pt, within the 735 pt
// that the letter page has inside its margins.
constexpr int DateWidth = 10, TimeWidth = 5, CoordinateWidth = 10, AltitudeWidth = 9,
              ResidualWidth = 7, SeparationWidth = 6, ZenithWidth = 5;

QString Joined(const QStringList& cells) { return cells.join(QStringLiteral("  ")); }

QStringList ColumnHeads() {
  const auto head = [](const char* text, int width) {
    return QCoreApplication::translate("Worksheet", text).rightJustified(width, u' ');
  };
  const auto left = [](const char* text, int width) {
    return QCoreApplication::translate("Worksheet", text).leftJustified(width, u' ');
  };
  return {
      Joined({left(QT_TRANSLATE_NOOP("Worksheet", "Datum"), DateWidth),
              left(QT_TRANSLATE_NOOP("Worksheet", "Zeit"), TimeWidth),
              head(QT_TRANSLATE_NOOP("Worksheet", "alpha geo"), CoordinateWidth),
              head(QT_TRANSLATE_NOOP("Worksheet", "delta geo"), CoordinateWidth),
              head(QT_TRANSLATE_NOOP("Worksheet", "alpha topo"), CoordinateWidth),
              head(QT_TRANSLATE_NOOP("Worksheet", "delta topo"), CoordinateWidth),
              head(QT_TRANSLATE_NOOP("Worksheet", "Höhe Mond"), AltitudeWidth),
              head(QT_TRANSLATE_NOOP("Worksheet", "Höhe Sonne"), AltitudeWidth + 1),
              head(QT_TRANSLATE_NOOP("Worksheet", "dalpha"), ResidualWidth),
              head(QT_TRANSLATE_NOOP("Worksheet", "ddelta"), ResidualWidth),
              head(QT_TRANSLATE_NOOP("Worksheet", "s"), SeparationWidth),
              head(QT_TRANSLATE_NOOP("Worksheet", "z'"), ZenithWidth)}),
      Joined({QString(DateWidth, u' '), QString(TimeWidth, u' '),
              QStringLiteral("h").rightJustified(CoordinateWidth),
              Degree.rightJustified(CoordinateWidth),
              QStringLiteral("h").rightJustified(CoordinateWidth),
              Degree.rightJustified(CoordinateWidth), Degree.rightJustified(AltitudeWidth),
              Degree.rightJustified(AltitudeWidth + 1), Degree.rightJustified(ResidualWidth),
              Degree.rightJustified(ResidualWidth), Degree.rightJustified(SeparationWidth),
              Degree.rightJustified(ZenithWidth)}),
  };
}

QString RowLine(const TRow& row) {
  return Joined({row.Date.leftJustified(DateWidth), row.Time.leftJustified(TimeWidth),
                 Field(row.RaGeo, CoordinateWidth, 4), Field(row.DecGeo, CoordinateWidth, 3),
                 Field(row.RaTopo, CoordinateWidth, 4), Field(row.DecTopo, CoordinateWidth, 3),
                 Field(row.MoonAltitude, AltitudeWidth, 1),
                 Field(row.SunAltitude, AltitudeWidth + 1, 1),
                 Field(row.ResidualRa, ResidualWidth, 3), Field(row.ResidualDec, ResidualWidth, 3),
                 Field(row.Separation, SeparationWidth, 4), Field(row.Zenith, ZenithWidth, 1)});
}

QString PageText(int32_t page, int32_t pages) {
  return QCoreApplication::translate("Worksheet", "Seite %1 von %2").arg(page).arg(pages);
}

// Lines of the head of a table page: the title, the site's parameters, what the
// columns hold.
QStringList HeadLines(const Run::TRun& run) {
  return {
      RunTitle(run),
      QCoreApplication::translate(
          "Worksheet",
          "Stündliche Werte: Rektaszension alpha und Deklination delta vom Erdmittelpunkt "
          "(geo) und vom Beobachter (topo),"),
      QCoreApplication::translate(
          "Worksheet",
          "Höhe von Mond und Sonne über dem Horizont, dalpha und ddelta wie im "
          "Schleifendiagramm gezeichnet."),
      QCoreApplication::translate(
          "Worksheet",
          "s: Winkel zwischen topozentrischem und geozentrischem Ort, z': Zenitdistanz des "
          "Mondes vom Erdmittelpunkt aus; rho = %1 Erdradien; sin pi = sin s / (rho sin z'), "
          "d = R / sin pi, R = 6378.14 km.")
          .arg(QString::number(static_cast<double>(std::hypot(run.RhoSinPhi, run.RhoCosPhi)), 'f',
                               5)),
  };
}

// Everything the worksheet changes of the kernel's and plot frame's state, kept
// and put back when it is done (also after a failure).
struct TStateGuard {
  QImage* Canvas = KernGraf::Kernel.GraphCanvas;
  void (*Changed)(const QRect&) = KernGraf::Kernel.CanvasChanged;
  // The font with the character cell measured for it, pen, justification,
  // background and fill.
  KernGraf::TDrawState Drawing = KernGraf::DrawState();
  int32_t CursorX = KernGraf::Kernel.TextCursorX, CursorY = KernGraf::Kernel.TextCursorY;
  QString Status = KernGraf::Kernel.StatusText;
  int32_t PlotX = PlotFrame::Mapping.CurrentX, PlotY = PlotFrame::Mapping.CurrentY;

  TStateGuard() = default;
  TStateGuard(const TStateGuard&) = delete;
  TStateGuard& operator=(const TStateGuard&) = delete;
  ~TStateGuard() {
    Uhr::AbandonVectorImage();
    KernGraf::Kernel.CanvasChanged = nullptr;
    KernGraf::AttachCanvas(Canvas);
    KernGraf::UseDrawState(Drawing);
    KernGraf::Kernel.CanvasChanged = Changed;
    KernGraf::Kernel.TextCursorX = CursorX;
    KernGraf::Kernel.TextCursorY = CursorY;
    KernGraf::Kernel.StatusText = Status;
    PlotFrame::Mapping.CurrentX = PlotX;
    PlotFrame::Mapping.CurrentY = PlotY;
  }
};

// The page number at the foot of a diagram's page, right-aligned in the last row.
void DrawPageNumber(int32_t page, int32_t pages) {
  KernGraf::SetTextJustify(2, 0);
  KernGraf::SetBkColor(-1);
  KernGraf::OutTextXY(KernGraf::GetMaxX(), KernGraf::GetMaxY(), PageText(page, pages),
                      KernGraf::Black);
  KernGraf::SetTextJustify(0, 2);
}

// Height of a table line, canvas pixels: the font's character height and a
// third as much again.
int32_t LineHeight() { return KernGraf::Kernel.CharHeight + KernGraf::Kernel.CharHeight / 3; }

// The head lines as drawn from the left margin: each cut at blanks into pieces
// that end within the canvas.
QStringList WrappedHead(const QStringList& head) {
  QStringList pieces;
  for (const QString& line : head)
    pieces += TextGraf::FittingPieces(line, KernGraf::Kernel.CharWidth);
  return pieces;
}

// How many rows of the table one page holds: the canvas height less the head (its
// wrapped lines, a blank, two column heads, the rule's half line) and the foot
// (the page number and a line above it).
int32_t RowsPerPage(const Run::TRun& run) {
  const int32_t h = LineHeight();
  const auto headLines = static_cast<int32_t>(WrappedHead(HeadLines(run)).size());
  return std::max<int32_t>(
      1, (KernGraf::Kernel.ScreenHeight - 1 - (headLines + 3) * h - h / 2 - 2 * h) / h);
}

// A clear white page for text, left and top justified, pen width 1.
void ClearTextPage() {
  KernGraf::SetFillStyle(255, KernGraf::White, KernGraf::White);
  KernGraf::Bar(0, 0, KernGraf::Kernel.ScreenWidth, KernGraf::Kernel.ScreenHeight);
  KernGraf::SetBkColor(-1);
  KernGraf::SetTextJustify(0, 2);
  Uhr::SetPenWidth(1);
}

// The page number right-aligned in the last row of a text page.
void TextPageNumber(const QString& text) {
  KernGraf::SetTextJustify(2, 0);
  KernGraf::OutTextXY(KernGraf::GetMaxX(), KernGraf::GetMaxY(), text, KernGraf::Black);
  KernGraf::SetTextJustify(0, 2);
}

// One table page on a clear canvas: head (wrapped within the page), column heads,
// rule, rows, page number.
void DrawTablePage(const QStringList& lines) {
  using KernGraf::Black;
  ClearTextPage();
  const int32_t h = LineHeight();
  const int32_t left = KernGraf::Kernel.CharWidth;
  int32_t y = 0;
  for (const QString& piece : WrappedHead(lines.mid(0, HeadLineCount))) {
    KernGraf::OutTextXY(left, y, piece, Black);
    y += h;
  }
  // A blank line between the head and the column heads, a rule under them.
  y += h;
  constexpr int32_t columnHeads = 2;
  for (qsizetype i = HeadLineCount; i + 1 < lines.size(); ++i) {
    KernGraf::OutTextXY(left, y, lines.at(i), Black);
    y += h;
    if (i == HeadLineCount + columnHeads - 1) {
      KernGraf::Line(left, y - h / 4, KernGraf::GetMaxX() - left, y - h / 4, Black);
      y += h / 2;
    }
  }
  TextPageNumber(lines.last());
}

// A page of text lines from the left margin, each wrapped within the page, an
// empty line a blank line; the run's title at its head; the page number.
void DrawTextPage(const Run::TRun& run, const QStringList& lines, const QString& pageText) {
  ClearTextPage();
  const int32_t h = LineHeight();
  const int32_t left = KernGraf::Kernel.CharWidth;
  int32_t y = 0;
  for (const QString& line : QStringList{RunTitle(run), QString()} + lines) {
    const QStringList pieces = TextGraf::FittingPieces(line, left);
    for (const QString& piece : pieces) {
      KernGraf::OutTextXY(left, y, piece, KernGraf::Black);
      y += h;
    }
  }
  TextPageNumber(pageText);
}

// The zone of the run's clock times: "MEZ", or the abbreviation at the start
// and the zone's name ("EST, America/New_York"; a fixed offset by its name).
QString ZoneText(const Run::TRun& run) {
  const Zeitzone::TZone& zone = run.Input.Site.Zone;
  // The default zone in the language of the texts ("MEZ", English "CET").
  if (zone.Default) return QCoreApplication::translate("Worksheet", "MEZ");
  const QString abbreviation = Zeitzone::ReadClock(zone, run.StartJD).Abbreviation;
  return abbreviation == zone.Name ? zone.Name : abbreviation + QStringLiteral(", ") + zone.Name;
}

// The observer's distance from the Earth's centre as the table's head prints it.
long double PrintedRho(const Run::TRun& run) {
  return std::round(std::hypot(run.RhoSinPhi, run.RhoCosPhi) * 100000.0L) / 100000.0L;
}

// sin pi from a row's printed s (4 decimals) and z' (1 decimal) and the printed
// rho: what a student computes from the table.
long double RowSinParallax(const Run::TRun& run, const TRow& row) {
  const long double s = std::round(row.Separation * 10000.0L) / 10000.0L;
  const long double z = std::round(row.Zenith * 10.0L) / 10.0L;
  return std::sin(s * Mathe::DegToRad) / (PrintedRho(run) * std::sin(z * Mathe::DegToRad));
}

// The row the exercise asks about: of the full hours with the Moon above the
// horizon and sin z' above ParallaxDiagram::MinSinZenith, the one whose sin pi
// lies nearest the run's median (the first of equals); nullptr when there is none.
const TRow* ExerciseRow(const Run::TRun& run, const Tracks::TTracks& tracks,
                        const std::vector<TRow>& rows) {
  const ParallaxDiagram::TParallax parallax = ParallaxDiagram::ComputeParallax(run, tracks);
  const TRow* best = nullptr;
  long double nearest = 0.0L;
  for (const TRow& row : rows) {
    if (!ParallaxDiagram::UsedForMedian(parallax, tracks, row.Sample)) continue;
    const long double off = std::fabs(RowSinParallax(run, row) - parallax.SinParallax);
    if (best == nullptr || off < nearest) {
      best = &row;
      nearest = off;
    }
  }
  return best;
}

// The hour of a row as the questions name it: "14.01.2026, 22:00".
QString RowName(const TRow& row) { return row.Date + QStringLiteral(", ") + row.Time; }

QString Fixed(long double value, int decimals) {
  return QString::number(static_cast<double>(value), 'f', decimals);
}

}  // namespace

QStringList ExerciseLines(const Run::TRun& run, const Tracks::TTracks& tracks,
                          const std::vector<TRow>& rows) {
  const TRow* row = ExerciseRow(run, tracks, rows);
  const QString gap;
  QStringList lines{
      QCoreApplication::translate("Worksheet", "Aufgaben"),
      gap,
      QCoreApplication::translate(
          "Worksheet",
          "1. Der Mond steht etwa 60 Erdradien entfernt. Warum sieht ein Beobachter auf der "
          "Erdoberfläche ihn an einem anderen Ort als vom Erdmittelpunkt aus? In welche "
          "Richtung ist er verschoben (Parallaxendiagramm)?"),
      gap,
      gap,
      gap,
      gap};
  if (row != nullptr)
    lines << QCoreApplication::translate(
                 "Worksheet",
                 "2. Lies in der Tabelle die Zeile von %1 ab: s und z'. Berechne die "
                 "Horizontalparallaxe aus sin pi = sin s / (rho sin z') mit rho aus dem Kopf "
                 "der Tabelle.")
                 .arg(RowName(*row))
          << gap << gap << gap << gap
          << QCoreApplication::translate(
                 "Worksheet",
                 "3. Berechne daraus die Entfernung des Mondes d = R / sin pi in Erdradien und in "
                 "km (R = 6378.14 km).")
          << gap << gap << gap << gap;
  lines << QCoreApplication::translate(
               "Worksheet",
               "4. Warum ist s am größten, wenn der Mond nahe am Horizont steht, und fast null, "
               "wenn er hoch steht?")
        << gap << gap << gap << gap
        << QCoreApplication::translate(
               "Worksheet",
               "5. Wie lange braucht die Parallaxenschleife für einen Umlauf, und warum?");
  return lines;
}

QStringList AnswerLines(const Run::TRun& run, const Tracks::TTracks& tracks,
                        const std::vector<TRow>& rows) {
  const ParallaxDiagram::TParallax parallax = ParallaxDiagram::ComputeParallax(run, tracks);
  const TRow* row = ExerciseRow(run, tracks, rows);
  const QString gap;
  QStringList lines{
      QCoreApplication::translate("Worksheet", "Lösungen (für die Lehrkraft)"), gap,
      QCoreApplication::translate(
          "Worksheet",
          "1. Der Beobachter steht bis zu einen Erdradius neben dem Erdmittelpunkt; aus "
          "60 Erdradien gesehen ist das bis zu 1°. Der Mond erscheint zum Horizont hin "
          "verschoben, auf der Nordhalbkugel also nach Süden, auf der Südhalbkugel nach "
          "Norden."),
      gap};
  if (row != nullptr) {
    const long double sinPi = RowSinParallax(run, *row);
    const long double pi = std::asin(std::clamp(sinPi, 0.0L, 1.0L)) / Mathe::DegToRad;
    lines << QCoreApplication::translate(
                 "Worksheet", "2. %1: s = %2°, z' = %3°, rho = %4: sin pi = %5, pi = %6° = %7'.")
                 .arg(RowName(*row), Fixed(row->Separation, 4), Fixed(row->Zenith, 1),
                      Fixed(PrintedRho(run), 5), Fixed(sinPi, 6), Fixed(pi, 4),
                      Fixed(pi * 60.0L, 2))
          << gap
          << QCoreApplication::translate("Worksheet", "3. d = 1 / sin pi = %1 Erdradien = %2 km.")
                 .arg(Fixed(1.0L / sinPi, 2), QString::number(std::llround(6378.14L / sinPi)))
          << gap;
  }
  if (parallax.Used > 0)
    lines << QCoreApplication::translate(
                 "Worksheet",
                 "Der Median aus %1 Punkten über dem Horizont (Parallaxendiagramm): pi = %2°, "
                 "d = %3 km.")
                 .arg(parallax.Used)
                 .arg(Fixed(parallax.ParallaxDegrees, 4),
                      QString::number(std::llround(parallax.DistanceKm)))
          << gap;
  lines << QCoreApplication::translate(
               "Worksheet",
               "4. Die Verschiebung ist rho sin z' / d: null im Zenit (z' = 0), am größten am "
               "Horizont (z' = 90°).")
        << gap
        << QCoreApplication::translate(
               "Worksheet",
               "5. Einen Tag (genauer etwa 24 h 50 min, einen Mondtag): die Erde dreht den "
               "Beobachter einmal um ihre Achse, während der Mond weiterzieht.");
  return lines;
}

namespace {}  // namespace

Uhr::TPageLayout LandscapePage(Uhr::TPaper paper) {
  Uhr::TPageLayout page;
  page.Paper = paper;
  page.Landscape = true;
  return page;
}

QString RunTitle(const Run::TRun& run) {
  const Run::TRunInput& in = run.Input;
  QString site =
      QCoreApplication::translate("Worksheet", "geogr. Breite %1°").arg(in.LatitudeText.trimmed());
  if (in.Site.Longitude != Parameter::DefaultLongitude)
    site += QCoreApplication::translate("Worksheet", ", geogr. Länge %1°")
                .arg(QString::number(static_cast<double>(in.Site.Longitude), 'g', 15));
  // The date in the convention of the language ("05.03.2015", "5 Mar 2015"); one
  // hour is "1 Stunde", any other span "Stunden".
  const QString date =
      Parameter::DateText(in.StartDate, TwoDigits(in.StartDate.Day), TwoDigits(in.StartDate.Month),
                          QString::number(in.StartDate.Year));
  const QString title =
      in.Hours == 1
          ? QCoreApplication::translate("Worksheet",
                                        "Mondbahn und tägliche Parallaxe: %1, ab %2, %3 Uhr %4, "
                                        "%5 Stunde")
          : QCoreApplication::translate("Worksheet",
                                        "Mondbahn und tägliche Parallaxe: %1, ab %2, %3 Uhr %4, "
                                        "%5 Stunden");
  return title.arg(site, date, in.TimeText.trimmed(), ZoneText(run), in.HoursText.trimmed());
}

std::vector<TRow> HourlyRows(const Run::TRun& run, const Tracks::TTracks& tracks,
                             const Diagrams::TResiduals& residuals) {
  Tracks::RequireSpan(run.Input.Hours, NoWorksheet());
  const int32_t last = Tracks::LastSample(run.Input.Hours);
  if (residuals.Last != last)
    throw KernGraf::TPlatformError(
        QCoreApplication::translate("Worksheet",
                                    "Die Residuen gehören nicht zu diesem Lauf von %1 Stunden.")
            .arg(run.Input.Hours)
            .toStdString());
  const ParallaxDiagram::TParallax parallax = ParallaxDiagram::ComputeParallax(run, tracks);
  std::vector<TRow> rows;
  rows.reserve(static_cast<std::size_t>(run.Input.Hours) + 1);
  const auto degrees = [](double radians) {
    return static_cast<double>(static_cast<long double>(radians) / Mathe::DegToRad);
  };
  for (int32_t j = 0; j <= last; ++j) {
    if (!Tracks::OnFullHour(j)) continue;
    TRow row;
    row.Sample = j;
    CivilReading(run.Input.Site.Zone, tracks.SampleJD[j], row.Date, row.Time);
    row.RaGeo = tracks.TrackRa[0][j];
    row.DecGeo = tracks.TrackDec[0][j];
    row.RaTopo = tracks.TrackRa[1][j];
    row.DecTopo = tracks.TrackDec[1][j];
    row.MoonAltitude = degrees(tracks.MoonAltitude[j]);
    row.SunAltitude = degrees(tracks.SunAltitude[j]);
    row.ResidualRa = static_cast<double>(residuals.Ra[j] - residuals.CentreRa);
    row.ResidualDec = static_cast<double>(residuals.Dec[j] - residuals.CentreDec);
    row.Separation = parallax.Separation[j];
    row.Zenith = parallax.Zenith[j];
    rows.push_back(row);
  }
  return rows;
}

std::vector<QStringList> TablePages(const Run::TRun& run, const std::vector<TRow>& rows,
                                    int32_t rowsPerPage, int32_t firstPage, int32_t extra) {
  rowsPerPage = std::max<int32_t>(1, rowsPerPage);
  const int32_t count =
      std::max<int32_t>(1, static_cast<int32_t>((rows.size() + rowsPerPage - 1) / rowsPerPage));
  const int32_t pages = firstPage - 1 + count + extra;
  const QStringList head = HeadLines(run);
  const QStringList columns = ColumnHeads();
  std::vector<QStringList> result;
  for (int32_t p = 0; p < count; ++p) {
    QStringList lines = head + columns;
    const std::size_t from = static_cast<std::size_t>(p) * rowsPerPage;
    const std::size_t to = std::min(rows.size(), from + rowsPerPage);
    for (std::size_t i = from; i < to; ++i) lines.append(RowLine(rows[i]));
    lines.append(PageText(firstPage + p, pages));
    result.push_back(lines);
  }
  return result;
}

void Write(const QString& fileName, const Run::TRun& run, const Tracks::TTracks& tracks,
           Uhr::TPageLayout page, const TExtraPages& extra) {
  Tracks::RequireSpan(run.Input.Hours, NoWorksheet());
  const QSize size = Uhr::PageCanvasSize(page);
  QImage canvas(size, QImage::Format_RGB32);
  if (canvas.isNull())
    throw KernGraf::TPlatformError(
        QCoreApplication::translate("Worksheet", "Für die Seiten von %1 reicht der Speicher nicht.")
            .arg(fileName)
            .toStdString());
  page.Title = RunTitle(run);
  page.FitCanvas = false;
  const TStateGuard guard;
  // Only this canvas changes; the window is not asked to repaint for it.
  KernGraf::Kernel.CanvasChanged = nullptr;
  KernGraf::AttachCanvas(&canvas);
  // The graphics initialisation of the program on the page's canvas.
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  KernGraf::ClearDevice();
  const Diagrams::TPaperScope paper;
  const Diagrams::TResiduals residuals = Diagrams::Residuals(run, tracks);
  const ParallaxDiagram::TParallax parallax = ParallaxDiagram::ComputeParallax(run, tracks);
  const std::vector<TRow> rows = HourlyRows(run, tracks, residuals);
  // The three diagrams and the table; the planning pages of a planning run; the
  // measurements' pages or the empty observation log; the exercises and the
  // answers.
  constexpr int32_t diagramPages = 3, pagesAfter = 2;
  std::vector<QStringList> measurementPages;
  if (extra.Measurements != nullptr)
    measurementPages = MeasurementSheet::Pages(*extra.Measurements);
  const int32_t planningPages = PlanningPage::PageCount(run, tracks);  // 0 unless a planning run
  const int32_t extraPages = planningPages + (extra.Measurements != nullptr ? 1 : 0) +
                             static_cast<int32_t>(measurementPages.size()) +
                             (extra.ObservationLog ? 1 : 0);
  const std::vector<QStringList> tables =
      TablePages(run, rows, RowsPerPage(run), diagramPages + 1, pagesAfter + extraPages);
  const int32_t pages =
      diagramPages + static_cast<int32_t>(tables.size()) + pagesAfter + extraPages;

  Uhr::StartVectorImage("PDF", page);
  Page::Render(Diagrams::TrackPage(run, tracks));
  DrawPageNumber(1, pages);
  Uhr::NewVectorPage();
  Page::Render(Diagrams::ResidualPage(run, tracks, residuals));
  DrawPageNumber(2, pages);
  Uhr::NewVectorPage();
  Page::Render(ParallaxDiagram::ParallaxPage(run, tracks, parallax));
  DrawPageNumber(3, pages);
  for (const QStringList& lines : tables) {
    Uhr::NewVectorPage();
    DrawTablePage(lines);
  }
  int32_t number = diagramPages + static_cast<int32_t>(tables.size());
  PlanningPage::DrawPages(run, tracks, number + 1, pages);
  number += planningPages;
  if (extra.Measurements != nullptr) {
    Uhr::NewVectorPage();
    MeasurementDiagram::Draw(*extra.Measurements, run.Input.Site.Projector);
    DrawPageNumber(++number, pages);
    for (const QStringList& lines : measurementPages) {
      Uhr::NewVectorPage();
      MeasurementSheet::DrawLinesPage(lines, PageText(++number, pages));
    }
  }
  if (extra.ObservationLog) {
    Uhr::NewVectorPage();
    MeasurementSheet::DrawObservationLog(PageText(++number, pages));
  }
  // The answers last, so that the teacher can keep them back.
  Uhr::NewVectorPage();
  DrawTextPage(run, ExerciseLines(run, tracks, rows), PageText(++number, pages));
  Uhr::NewVectorPage();
  DrawTextPage(run, AnswerLines(run, tracks, rows), PageText(++number, pages));
  Uhr::FinishVectorImage(fileName);
}

}  // namespace Worksheet
