// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Worksheet: a run on paper as one PDF (see worksheet.h).
#include "worksheet.h"

#include "astrrout.h"
#include "diagrams.h"
#include "kerngraf.h"
#include "mathe.h"
#include "measurementsheet.h"
#include "parameterfile.h"
#include "planningpage.h"
#include "plotframe.h"
#include "run.h"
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
// altitudes, two residuals, with two blanks between them.
constexpr int DateWidth = 10, TimeWidth = 5, CoordinateWidth = 10, AltitudeWidth = 9,
              ResidualWidth = 9;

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
              head(QT_TRANSLATE_NOOP("Worksheet", "ddelta"), ResidualWidth)}),
      Joined({QString(DateWidth, u' '), QString(TimeWidth, u' '),
              QStringLiteral("h").rightJustified(CoordinateWidth),
              Degree.rightJustified(CoordinateWidth),
              QStringLiteral("h").rightJustified(CoordinateWidth),
              Degree.rightJustified(CoordinateWidth), Degree.rightJustified(AltitudeWidth),
              Degree.rightJustified(AltitudeWidth + 1), Degree.rightJustified(ResidualWidth),
              Degree.rightJustified(ResidualWidth)}),
  };
}

QString RowLine(const TRow& row) {
  return Joined(
      {row.Date.leftJustified(DateWidth), row.Time.leftJustified(TimeWidth),
       Field(row.RaGeo, CoordinateWidth, 4), Field(row.DecGeo, CoordinateWidth, 3),
       Field(row.RaTopo, CoordinateWidth, 4), Field(row.DecTopo, CoordinateWidth, 3),
       Field(row.MoonAltitude, AltitudeWidth, 1), Field(row.SunAltitude, AltitudeWidth + 1, 1),
       Field(row.ResidualRa, ResidualWidth, 3), Field(row.ResidualDec, ResidualWidth, 3)});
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
  };
}

// Everything the worksheet changes of the kernel's and plot frame's state, kept
// and put back when it is done (also after a failure).
struct TStateGuard {
  QImage* Canvas = KernGraf::GraphCanvas;
  void (*Changed)(const QRect&) = KernGraf::CanvasChanged;
  KernGraf::TFontSpec Font = KernGraf::CurrentFont();
  int32_t CursorX = KernGraf::TextCursorX, CursorY = KernGraf::TextCursorY;
  uint8_t Horizontal = KernGraf::HorizJustify, Vertical = KernGraf::VertJustify;
  int32_t Background = KernGraf::BkColor;
  QRgb Fill = KernGraf::FillColor;
  int32_t Border = KernGraf::BorderColor;
  bool FillBorder = KernGraf::FillBorder;
  int32_t Pen = KernGraf::PenWidth;
  QString Status = KernGraf::StatusText;
  int32_t PlotX = PlotFrame::CurrentX, PlotY = PlotFrame::CurrentY;

  TStateGuard() = default;
  TStateGuard(const TStateGuard&) = delete;
  TStateGuard& operator=(const TStateGuard&) = delete;
  ~TStateGuard() {
    Uhr::AbandonVectorImage();
    KernGraf::CanvasChanged = nullptr;
    KernGraf::AttachCanvas(Canvas);
    if (Canvas != nullptr) KernGraf::RestoreFont(Font);
    KernGraf::CanvasChanged = Changed;
    KernGraf::TextCursorX = CursorX;
    KernGraf::TextCursorY = CursorY;
    KernGraf::HorizJustify = Horizontal;
    KernGraf::VertJustify = Vertical;
    KernGraf::BkColor = Background;
    KernGraf::FillColor = Fill;
    KernGraf::BorderColor = Border;
    KernGraf::FillBorder = FillBorder;
    KernGraf::PenWidth = Pen;
    KernGraf::StatusText = Status;
    PlotFrame::CurrentX = PlotX;
    PlotFrame::CurrentY = PlotY;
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
int32_t LineHeight() { return KernGraf::CharHeight + KernGraf::CharHeight / 3; }

// How many rows of the table one page holds: the canvas height less the head
// (three lines, a blank, two column heads, the rule's half line: 6.5 lines) and
// the foot (the page number and a line above it).
int32_t RowsPerPage() {
  const int32_t h = LineHeight();
  return std::max<int32_t>(1, (KernGraf::ScreenHeight - 1 - 6 * h - h / 2 - 2 * h) / h);
}

// One table page on a clear canvas: head, column heads, rule, rows, page number.
void DrawTablePage(const QStringList& lines) {
  using KernGraf::Black;
  KernGraf::SetFillStyle(255, KernGraf::White, KernGraf::White);
  KernGraf::Bar(0, 0, KernGraf::ScreenWidth, KernGraf::ScreenHeight);
  KernGraf::SetBkColor(-1);
  KernGraf::SetTextJustify(0, 2);
  Uhr::SetPenWidth(1);
  const int32_t h = LineHeight();
  const int32_t left = KernGraf::CharWidth;
  const int32_t headCount = 3, columnHeads = 2;
  int32_t y = 0;
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    // A blank line between the head and the column heads, a rule under them.
    if (i == headCount) y += h;
    KernGraf::OutTextXY(left, y, lines.at(i), Black);
    y += h;
    if (i == headCount + columnHeads - 1) {
      KernGraf::Line(left, y - h / 4, KernGraf::GetMaxX() - left, y - h / 4, Black);
      y += h / 2;
    }
  }
  KernGraf::SetTextJustify(2, 0);
  KernGraf::OutTextXY(KernGraf::GetMaxX(), KernGraf::GetMaxY(), lines.last(), Black);
  KernGraf::SetTextJustify(0, 2);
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

}  // namespace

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
    rows.push_back(row);
  }
  return rows;
}

std::vector<QStringList> TablePages(const Run::TRun& run, const std::vector<TRow>& rows,
                                    int32_t rowsPerPage, int32_t firstPage) {
  rowsPerPage = std::max<int32_t>(1, rowsPerPage);
  const int32_t count =
      std::max<int32_t>(1, static_cast<int32_t>((rows.size() + rowsPerPage - 1) / rowsPerPage));
  const int32_t pages = firstPage - 1 + count;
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
  KernGraf::CanvasChanged = nullptr;
  KernGraf::AttachCanvas(&canvas);
  // The graphics initialisation of the program on the page's canvas.
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  KernGraf::ClearDevice();
  Diagrams::TResiduals residuals;
  Diagrams::ComputeResiduals(run, tracks, residuals);
  const std::vector<TRow> rows = HourlyRows(run, tracks, residuals);
  std::vector<QStringList> tables = TablePages(run, rows, RowsPerPage(), 3);
  std::vector<QStringList> measurementPages;
  if (extra.Measurements != nullptr)
    measurementPages = MeasurementSheet::Pages(*extra.Measurements, RowsPerPage() + 2);
  const int32_t pages =
      2 + static_cast<int32_t>(tables.size()) + (extra.Measurements != nullptr ? 1 : 0) +
      static_cast<int32_t>(measurementPages.size()) + (extra.ObservationLog ? 1 : 0) +
      PlanningPage::PageCount(run, tracks);  // 0 unless a planning run
  // The table pages' numbers count the extra pages too.
  for (std::size_t i = 0; i < tables.size(); ++i)
    tables[i].last() = PageText(3 + static_cast<int32_t>(i), pages);

  Uhr::StartVectorImage("PDF", page);
  Diagrams::DrawTrackDiagram(run, tracks);
  DrawPageNumber(1, pages);
  Uhr::NewVectorPage();
  Diagrams::DrawResidualDiagram(run, tracks, residuals);
  DrawPageNumber(2, pages);
  for (const QStringList& lines : tables) {
    Uhr::NewVectorPage();
    DrawTablePage(lines);
  }
  PlanningPage::DrawPages(run, tracks, 3 + static_cast<int32_t>(tables.size()), pages);
  int32_t number = 2 + static_cast<int32_t>(tables.size()) + PlanningPage::PageCount(run, tracks);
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
  Uhr::FinishVectorImage(fileName);
}

}  // namespace Worksheet
