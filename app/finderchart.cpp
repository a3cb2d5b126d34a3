// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// FinderChart: the field around the Moon at an exposure (see finderchart.h).
#include "finderchart.h"

#include "kerngraf.h"
#include "mathe.h"
#include "parameterfile.h"
#include "secondsite.h"
#include "starcatalogue.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace FinderChart {

namespace {

using Mathe::DegToRad;

// The Moon's radius in Earth equatorial radii (1737.4 km / 6378.14 km).
constexpr long double MoonRadius = 0.27240L;

// The chart's projection: the tangent plane at Centre, Scale pixels per degree of
// the plane, the plane's origin at pixel (X0, Y0); east to the left, north up.
struct TProjection {
  long double CentreRa = 0.0L, CentreDec = 0.0L;  // radians
  long double Scale = 1.0L;                       // pixels per degree
  long double X0 = 0.0L, Y0 = 0.0L;
};

// Degrees on the tangent plane (xi to the east, eta to the north) of a place;
// false for one more than 60 degrees from the centre.
bool Plane(const TProjection& p, long double ra, long double dec, long double& xi,
           long double& eta) {
  const long double d = ra - p.CentreRa;
  const long double cosc =
      std::sin(p.CentreDec) * std::sin(dec) + std::cos(p.CentreDec) * std::cos(dec) * std::cos(d);
  if (cosc < 0.5L) return false;
  xi = std::cos(dec) * std::sin(d) / cosc / DegToRad;
  eta = (std::cos(p.CentreDec) * std::sin(dec) -
         std::sin(p.CentreDec) * std::cos(dec) * std::cos(d)) /
        cosc / DegToRad;
  return true;
}

// The chart's frame: the area's viewport with the tangent plane as its world, the
// plane's origin at the projection's (X0, Y0), Scale pixels per degree both ways,
// east (xi) to the left.
Page::TFrame ChartFrame(const TProjection& p, const QRect& area) {
  Page::TFrame f;
  f.Left = area.left();
  f.Right = area.right();
  f.Top = area.top();
  f.Bottom = area.bottom();
  f.WorldLeft = (p.X0 - static_cast<long double>(f.Left)) / p.Scale;
  f.WorldRight = (p.X0 - static_cast<long double>(f.Right)) / p.Scale;
  f.WorldTop = (p.Y0 - static_cast<long double>(f.Top)) / p.Scale;
  f.WorldBottom = (p.Y0 - static_cast<long double>(f.Bottom)) / p.Scale;
  f.Border = true;
  f.Colour = KernGraf::DarkGray;
  return f;
}

// One site's Moon on the chart: its place and apparent radius.
struct TMoonMark {
  long double Ra = 0.0L, Dec = 0.0L;  // radians
  long double RadiusDegrees = 0.0L;
  long double Altitude = 0.0L;  // degrees
};

TMoonMark MoonMark(const Run::TRun& run, long double jd) {
  TMoonMark m;
  long double distance = 0.0L;
  SecondSite::TopocentricMoon(run, jd, m.Ra, m.Dec, distance);
  m.RadiusDegrees = std::asin(MoonRadius / distance) / DegToRad;
  AstrRout::TCalDate date;
  long double clock = 0.0L;
  AstrRout::CalendarDate(date, clock, jd);
  long double a = m.Ra, h = m.Dec;
  AstrRout::HorizonCoordinates(a, h, run.SinLatitude, run.CosLatitude,
                               AstrRout::LocalSiderealTime(date, clock, run.ObserverLongitude));
  m.Altitude = h / DegToRad;
  return m;
}

// The dot radius of a star of magnitude mag, for a chart of scale pixels per
// degree (brighter: larger).
int32_t DotRadius(long double mag, long double scale) {
  const long double unit = std::clamp(scale / 250.0L, 0.6L, 2.0L);
  return std::max<int32_t>(1, static_cast<int32_t>(std::lround((8.5L - mag) * unit)));
}

// Degrees as the header writes them (two decimals).
QString Deg(long double value) {
  return KernGraf::NumToText(value, 1.2L).trimmed() + QString::fromUtf8("°");
}

// What the page is built from.
struct TChart {
  TProjection Projection;
  QRect Area;  // the chart's part of the canvas
  TMoonMark MoonA, MoonB;
  bool HasB = false;
  TField Field;
  int32_t Cw = 1, Ch = 1;  // the character cell, pixels
  int32_t Width = 0, Height = 0;
};

TChart LayOut(const Run::TRun& run, const Planning::TPlan& plan, long double jd,
              const TField& field, const TLook& look) {
  TChart c;
  c.Field = field;
  c.Width = look.Width;
  c.Height = look.Height;
  const QSize cell = Page::CharCell(look.FontName, look.FontSize, look.FontStyle);
  c.Cw = std::max(1, cell.width());
  c.Ch = std::max(1, cell.height());
  c.MoonA = MoonMark(run, jd);
  c.HasB = plan.SiteB.Given;
  if (c.HasB) c.MoonB = MoonMark(SecondSite::RunOfSite(run, plan.SiteB), jd);
  const int32_t top = 4 * c.Ch, bottom = 3 * c.Ch;
  c.Area = QRect(c.Cw, top, look.Width - 2 * c.Cw, look.Height - top - bottom);
  // The centre between the two Moons; the field of each and a margin must fit.
  TProjection& p = c.Projection;
  p.CentreRa = c.MoonA.Ra;
  p.CentreDec = c.MoonA.Dec;
  long double xiB = 0.0L, etaB = 0.0L;
  if (c.HasB && Plane(p, c.MoonB.Ra, c.MoonB.Dec, xiB, etaB)) {
    p.CentreRa = std::atan2(std::sin(c.MoonA.Ra) + std::sin(c.MoonB.Ra),
                            std::cos(c.MoonA.Ra) + std::cos(c.MoonB.Ra));
    p.CentreDec = (c.MoonA.Dec + c.MoonB.Dec) / 2.0L;
  }
  const long double needW = 1.25L * field.Width + std::fabs(xiB);
  const long double needH = 1.25L * field.Height + std::fabs(etaB);
  p.Scale = std::max(1e-6L, std::min(c.Area.width() / needW, c.Area.height() / needH));
  p.X0 = c.Area.center().x();
  p.Y0 = c.Area.center().y();
  return c;
}

// The stars inside the frame as discs, the brightest with a common name labelled.
void AddStars(const TChart& c, const Page::TFrame& frame, const Run::TRun& run, long double jd,
              const std::vector<StarCatalogue::TStar>& stars, Page::TPage& page) {
  int32_t named = 0;
  for (const StarCatalogue::TStarPlace& place :
       StarCatalogue::PlacesOfDate(run, jd, stars, StarCatalogue::CatalogueLimit)) {
    long double xi = 0.0L, eta = 0.0L;
    if (!Plane(c.Projection, place.Ra, place.Dec, xi, eta)) continue;
    const QPoint at = Page::ToCanvas(frame, xi, eta);
    if (!c.Area.contains(at)) continue;
    const int32_t r = DotRadius(place.Star->Magnitude, c.Projection.Scale);
    Page::TMark dot = Page::MakeMark(Page::TMarkKind::Disc, ChartFrameIndex, xi, eta, 0.0L, 0.0L,
                                     KernGraf::Black, 1);
    dot.Size = r;
    page.Marks.push_back(dot);
    // The table is ordered brightest first: the first named ones are the brightest.
    if (named >= NamedStars || !StarCatalogue::HasCommonName(*place.Star)) continue;
    ++named;
    Page::TText label;
    label.Text = place.Star->Name;
    label.Frame = ChartFrameIndex;
    label.X = xi;
    label.Y = eta;
    label.Rule = Page::TTextRule::PointLabel;
    label.Gap = r + 2;
    label.Reach = r + 2 + 2 * c.Ch;
    label.Colour = KernGraf::Black;
    page.Texts.push_back(label);
  }
}

// One site's Moon and the field's box around it, with its letter below it when
// there are two sites.
void AddSite(const TChart& c, const Page::TFrame& frame, const TMoonMark& moon, int32_t colour,
             const QString& letter, Page::TPage& page) {
  long double xi = 0.0L, eta = 0.0L;
  if (!Plane(c.Projection, moon.Ra, moon.Dec, xi, eta)) return;
  const int32_t r = std::max<int32_t>(
      2, static_cast<int32_t>(std::lround(moon.RadiusDegrees * c.Projection.Scale)));
  Page::TMark disc =
      Page::MakeMark(Page::TMarkKind::Circle, ChartFrameIndex, xi, eta, 0.0L, 0.0L, colour, 2);
  disc.Size = r;
  page.Marks.push_back(disc);
  const long double w = c.Field.Width / 2.0L, h = c.Field.Height / 2.0L;
  page.Marks.push_back(Page::MakeMark(Page::TMarkKind::Box, ChartFrameIndex, xi - w, eta - h,
                                      xi + w, eta + h, colour, 2));
  if (letter.isEmpty()) return;
  const QPoint centre = Page::ToCanvas(frame, xi, eta);
  page.Texts.push_back(Page::FixedText(letter, centre.x(), centre.y() + r + 3, 1, 2, colour));
}

// The scale bar of 1 degree at the lower left and the directions at the upper
// right.
void AddScaleAndCompass(const TChart& c, Page::TPage& page) {
  using Page::TMarkKind;
  const auto length = static_cast<int32_t>(std::lround(c.Projection.Scale));
  const int32_t x = c.Area.left() + 2 * c.Cw, y = c.Area.bottom() - c.Ch;
  const int32_t k = KernGraf::Black, canvas = Page::Canvas;
  page.Marks.push_back(Page::MakeMark(TMarkKind::Line, canvas, x, y, x + length, y, k, 2));
  page.Marks.push_back(Page::MakeMark(TMarkKind::Line, canvas, x, y - 5, x, y + 5, k, 2));
  page.Marks.push_back(
      Page::MakeMark(TMarkKind::Line, canvas, x + length, y - 5, x + length, y + 5, k, 2));
  page.Texts.push_back(Page::FixedText(QString::fromUtf8("1°"), x + length / 2, y - 6, 1, 0, k));
  const int32_t arm = 4 * c.Ch;
  const int32_t cx = c.Area.right() - 2 * c.Cw, cy = c.Area.top() + arm + 4;
  page.Marks.push_back(Page::MakeMark(TMarkKind::Line, canvas, cx, cy, cx, cy - arm, k, 2));
  page.Marks.push_back(Page::MakeMark(TMarkKind::Line, canvas, cx, cy, cx - arm, cy, k, 2));
  page.Texts.push_back(
      Page::FixedText(QCoreApplication::translate("FinderChart", "N"), cx, cy - arm - 2, 1, 0, k));
  page.Texts.push_back(
      Page::FixedText(QCoreApplication::translate("FinderChart", "O"), cx - arm - 4, cy, 2, 1, k));
}

// The header's lines (the exposure and field, site A, site B with the shift) and
// the legend below the chart.
void AddHeaderAndLegend(const TChart& c, const Run::TRun& run, const Planning::TPlan& plan,
                        Page::TPage& page) {
  const QString when = Parameter::StartText(
      plan.ExposureDate, QString::number(plan.ExposureDate.Day),
      QString::number(plan.ExposureDate.Month), QString::number(plan.ExposureDate.Year),
      KernGraf::NumToText(plan.ExposureClock, 2.2L).trimmed());
  page.Texts.push_back(
      Page::FixedText(QCoreApplication::translate(
                          "FinderChart", "Aufsuchkarte der Aufnahme am %1, Bildfeld %2 x %3")
                          .arg(when, Deg(c.Field.Width), Deg(c.Field.Height)),
                      c.Cw, c.Ch + 2, 0, 0, KernGraf::Black));
  page.Texts.push_back(Page::FixedText(
      QCoreApplication::translate("FinderChart", "Ort A: Breite %1, Länge %2, Mondhöhe %3")
          .arg(Deg(run.Input.Latitude), Deg(run.Input.Site.Longitude), Deg(c.MoonA.Altitude)),
      c.Cw, 2 * c.Ch + 4, 0, 0, KernGraf::Red));
  if (c.HasB) {
    const long double shift =
        AstrRout::AngularDistance(c.MoonA.Ra, c.MoonA.Dec, c.MoonB.Ra, c.MoonB.Dec) / DegToRad;
    page.Texts.push_back(Page::FixedText(
        QCoreApplication::translate(
            "FinderChart", "Ort B: Breite %1, Länge %2, Mondhöhe %3; Verschiebung A - B %4")
            .arg(Deg(plan.SiteB.Latitude), Deg(plan.SiteB.Longitude), Deg(c.MoonB.Altitude),
                 Deg(shift)),
        c.Cw, 3 * c.Ch + 6, 0, 0, KernGraf::Blue));
  }
  page.Texts.push_back(Page::FixedText(
      QCoreApplication::translate(
          "FinderChart",
          "Norden oben, Osten links. Sterne bis %1 mag (Yale Bright Star Catalogue), die "
          "hellsten benannt; Rahmen: das Bildfeld um den Mond.")
          .arg(KernGraf::NumToText(StarCatalogue::CatalogueLimit, 1.0L).trimmed()),
      c.Cw, c.Height - 1 - c.Ch, 0, 0, KernGraf::Black));
}

}  // namespace

Page::TPage ChartPage(const Run::TRun& run, const Planning::TPlan& plan, long double jd,
                      const TField& field, const std::vector<StarCatalogue::TStar>& stars,
                      const TLook& look) {
  Page::TPage page;
  page.Width = look.Width;
  page.Height = look.Height;
  page.FontName = look.FontName;
  page.FontSize = look.FontSize;
  page.FontStyle = look.FontStyle;
  page.Background = KernGraf::White;
  page.OwnPenWidths = true;
  const TChart c = LayOut(run, plan, jd, field, look);
  page.Frames.push_back(ChartFrame(c.Projection, c.Area));
  const Page::TFrame& frame = page.Frames[ChartFrameIndex];
  // The Moons and the scale first: the stars' names keep clear of them.
  AddSite(c, frame, c.MoonA, KernGraf::Red, c.HasB ? QStringLiteral("A") : QString(), page);
  if (c.HasB) AddSite(c, frame, c.MoonB, KernGraf::Blue, QStringLiteral("B"), page);
  AddScaleAndCompass(c, page);
  AddStars(c, frame, run, jd, stars, page);
  AddHeaderAndLegend(c, run, plan, page);
  return page;
}

void Draw(const Run::TRun& run, const Planning::TPlan& plan, long double jd, long double fieldWidth,
          long double fieldHeight) {
  const std::vector<StarCatalogue::TStar>* stars = nullptr;
  QString error;
  if (!StarCatalogue::Stars(stars, error)) throw KernGraf::TPlatformError(error.toStdString());
  const KernGraf::TFontSpec font = KernGraf::CurrentFont();
  TLook look;
  look.Width = KernGraf::GetMaxX() + 1;
  look.Height = KernGraf::GetMaxY() + 1;
  look.FontName = font.Name;
  look.FontSize = font.Size;
  look.FontStyle = font.Style;
  Page::Render(ChartPage(run, plan, jd, TField{fieldWidth, fieldHeight}, *stars, look));
}

bool ExposureInstant(const Run::TRun& run, const Planning::TPlan& plan, long double& jd) {
  if (!plan.HasExposure) return false;
  int32_t offset = 0;
  jd = Parameter::StartInstant(plan.ExposureDate, plan.ExposureClock, run.Input.Site.Zone, offset);
  return std::isfinite(jd);
}

namespace {

QByteArray FormatOf(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QStringLiteral("bmp") || suffix == QStringLiteral("png") ||
      suffix == QStringLiteral("svg") || suffix == QStringLiteral("pdf"))
    return suffix.toUpper().toLatin1();
  return {};
}

// The canvas of the chart for the duration of one drawing, the previous one put
// back afterwards.
struct TCanvasScope {
  QImage* Previous;
  explicit TCanvasScope(QImage* image) : Previous(KernGraf::Kernel.GraphCanvas) {
    KernGraf::AttachCanvas(image);
  }
  ~TCanvasScope() { KernGraf::AttachCanvas(Previous); }
  TCanvasScope(const TCanvasScope&) = delete;
  TCanvasScope& operator=(const TCanvasScope&) = delete;
};

}  // namespace

bool Render(const Run::TRun& run, const Planning::TPlan& plan, const QString& fileName,
            const TLayout& layout, QString& error) {
  const QByteArray format = FormatOf(fileName);
  long double jd = 0.0L, width = 0.0L, height = 0.0L;
  if (format.isEmpty()) {
    error = QCoreApplication::translate(
                "Batch", "Das Bild %1 hat keine der Endungen .bmp, .png, .svg oder .pdf.")
                .arg(fileName);
    return false;
  }
  if (!ExposureInstant(run, plan, jd) || !Planning::FieldOfView(plan, width, height)) {
    error = QCoreApplication::translate(
        "FinderChart",
        "Für die Aufsuchkarte braucht die Parameterdatei die Zeilen \"Aufnahme:\" und "
        "\"Bildfeld:\" (oder \"Brennweite:\" und \"Sensor:\").");
    return false;
  }
  const bool vector = Uhr::IsVectorFormat(format.constData());
  Uhr::TPageLayout page;  // a landscape page of the paper, as the worksheet's
  page.Paper = layout.Paper;
  page.Landscape = true;
  page.Title = QCoreApplication::translate("FinderChart", "Aufsuchkarte");
  const bool onPage = vector && !layout.SizeGiven;
  QImage image(onPage ? Uhr::PageCanvasSize(page) : layout.Size, QImage::Format_RGB32);
  try {
    const TCanvasScope canvas(&image);
    KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
    KernGraf::ClearDevice();
    KernGraf::InitPalette();
    if (onPage)
      Uhr::StartVectorImage(format.constData(), page);
    else if (vector)
      Uhr::StartVectorImage(format.constData());
    Draw(run, plan, jd, width, height);
    if (vector)
      Uhr::FinishVectorImage(fileName);
    else
      Uhr::WriteImageFile(image, fileName, format.constData());
  } catch (...) {
    Uhr::AbandonVectorImage();
    error = KernGraf::FailureMessage(std::current_exception());
    return false;
  }
  return true;
}

}  // namespace FinderChart
