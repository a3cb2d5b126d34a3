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
#include <QStringList>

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

QPoint Pixel(const TProjection& p, long double xi, long double eta) {
  return QPoint(static_cast<int>(std::lround(p.X0 - xi * p.Scale)),
                static_cast<int>(std::lround(p.Y0 - eta * p.Scale)));
}

// A filled disc of radius r pixels (rows of lines).
void Disc(QPoint c, int r, int32_t colour) {
  for (int dy = -r; dy <= r; ++dy) {
    const int w = static_cast<int>(std::floor(std::sqrt(static_cast<double>(r * r - dy * dy))));
    KernGraf::Line(c.x() - w, c.y() + dy, c.x() + w, c.y() + dy, colour);
  }
}

// A circle of radius r pixels (72 chords).
void Circle(QPoint c, int r, int32_t colour) {
  constexpr int Steps = 72;
  QPoint previous(c.x() + r, c.y());
  for (int i = 1; i <= Steps; ++i) {
    const double a = 2.0 * 3.14159265358979323846 * i / Steps;
    const QPoint next(c.x() + static_cast<int>(std::lround(r * std::cos(a))),
                      c.y() - static_cast<int>(std::lround(r * std::sin(a))));
    KernGraf::Line(previous.x(), previous.y(), next.x(), next.y(), colour);
    previous = next;
  }
}

void Frame(const QRect& r, int32_t colour) {
  KernGraf::Line(r.left(), r.top(), r.right(), r.top(), colour);
  KernGraf::Line(r.right(), r.top(), r.right(), r.bottom(), colour);
  KernGraf::Line(r.right(), r.bottom(), r.left(), r.bottom(), colour);
  KernGraf::Line(r.left(), r.bottom(), r.left(), r.top(), colour);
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
int DotRadius(long double mag, long double scale) {
  const long double unit = std::clamp(scale / 250.0L, 0.6L, 2.0L);
  return std::max(1, static_cast<int>(std::lround((8.5L - mag) * unit)));
}

// A label beside a dot where it meets nothing placed before: right, left, above,
// below; left out when none is free.
void PlaceLabel(QPoint dot, int r, const QString& text, std::vector<QRect>& taken,
                QStringList* named) {
  const int w = KernGraf::TextWidth(text), h = KernGraf::CharHeight;
  const QRect tries[4] = {QRect(dot.x() + r + 3, dot.y() - h / 2, w, h),
                          QRect(dot.x() - r - 3 - w, dot.y() - h / 2, w, h),
                          QRect(dot.x() - w / 2, dot.y() - r - 2 - h, w, h),
                          QRect(dot.x() - w / 2, dot.y() + r + 2, w, h)};
  for (const QRect& box : tries) {
    if (std::any_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(box); }))
      continue;
    KernGraf::SetTextJustify(0, 2);
    KernGraf::OutTextXY(box.left(), box.top(), text, KernGraf::Black);
    taken.push_back(box);
    if (named != nullptr) named->append(text);
    return;
  }
}

// Degrees as the header writes them (two decimals).
QString Deg(long double value) {
  return KernGraf::NumToText(value, 1.2L).trimmed() + QString::fromUtf8("°");
}

}  // namespace

namespace {

// What one drawing of the chart knows.
struct TChart {
  TProjection Projection;
  QRect Area;  // the chart's part of the canvas
  TMoonMark MoonA, MoonB;
  bool HasB = false;
  long double FieldWidth = 0.0L, FieldHeight = 0.0L;  // degrees
};

TChart LayOut(const Run::TRun& run, const Planning::TPlan& plan, long double jd, long double fw,
              long double fh) {
  TChart c;
  c.FieldWidth = fw;
  c.FieldHeight = fh;
  c.MoonA = MoonMark(run, jd);
  c.HasB = plan.SiteB.Given;
  if (c.HasB) c.MoonB = MoonMark(SecondSite::RunOfSite(run, plan.SiteB), jd);
  const int top = 4 * KernGraf::CharHeight, bottom = 3 * KernGraf::CharHeight;
  c.Area = QRect(KernGraf::CharWidth, top, KernGraf::GetMaxX() + 1 - 2 * KernGraf::CharWidth,
                 KernGraf::GetMaxY() + 1 - top - bottom);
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
  const long double needW = 1.25L * fw + std::fabs(xiB), needH = 1.25L * fh + std::fabs(etaB);
  p.Scale = std::min(c.Area.width() / needW, c.Area.height() / needH);
  p.X0 = c.Area.center().x();
  p.Y0 = c.Area.center().y();
  return c;
}

void DrawStars(const TChart& c, const Run::TRun& run, long double jd, std::vector<QRect>& taken,
               QStringList* named) {
  const std::vector<StarCatalogue::TStar>* stars = nullptr;
  QString error;
  if (!StarCatalogue::Stars(stars, error)) throw KernGraf::TPlatformError(error.toStdString());
  struct TDot {
    QPoint At;
    int Radius;
    const StarCatalogue::TStar* Star;
  };
  std::vector<TDot> dots;
  for (const StarCatalogue::TStarPlace& place :
       StarCatalogue::PlacesOfDate(run, jd, *stars, StarCatalogue::CatalogueLimit)) {
    long double xi = 0.0L, eta = 0.0L;
    if (!Plane(c.Projection, place.Ra, place.Dec, xi, eta)) continue;
    const QPoint at = Pixel(c.Projection, xi, eta);
    if (!c.Area.contains(at)) continue;
    const int r = DotRadius(place.Star->Magnitude, c.Projection.Scale);
    Disc(at, r, KernGraf::Black);
    dots.push_back({at, r, place.Star});
  }
  // The table is ordered brightest first: the first named ones are the brightest.
  int labelled = 0;
  for (const TDot& dot : dots) {
    if (labelled >= NamedStars) break;
    if (!StarCatalogue::HasCommonName(*dot.Star)) continue;
    const qsizetype before = named != nullptr ? named->size() : 0;
    PlaceLabel(dot.At, dot.Radius, dot.Star->Name, taken, named);
    if (named == nullptr || named->size() > before) ++labelled;
  }
}

// One site's Moon and field frame, with its letter when there are two sites.
void DrawSite(const TChart& c, const TMoonMark& moon, int32_t colour, const QString& letter,
              std::vector<QRect>& taken) {
  long double xi = 0.0L, eta = 0.0L;
  if (!Plane(c.Projection, moon.Ra, moon.Dec, xi, eta)) return;
  const QPoint centre = Pixel(c.Projection, xi, eta);
  const int r = std::max(2, static_cast<int>(std::lround(moon.RadiusDegrees * c.Projection.Scale)));
  const int halfW = static_cast<int>(std::lround(c.FieldWidth / 2.0L * c.Projection.Scale));
  const int halfH = static_cast<int>(std::lround(c.FieldHeight / 2.0L * c.Projection.Scale));
  Uhr::SetPenWidth(2);
  Circle(centre, r, colour);
  Frame(QRect(centre.x() - halfW, centre.y() - halfH, 2 * halfW, 2 * halfH), colour);
  Uhr::SetPenWidth(1);
  if (!letter.isEmpty()) {
    KernGraf::SetTextJustify(1, 2);
    KernGraf::OutTextXY(centre.x(), centre.y() + r + 3, letter, colour);
    taken.push_back(QRect(centre.x() - KernGraf::CharWidth, centre.y() + r + 3,
                          2 * KernGraf::CharWidth, KernGraf::CharHeight));
  }
  taken.push_back(QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
}

// The scale bar of 1 degree at the lower left and the directions at the upper
// right.
void DrawScaleAndCompass(const TChart& c, std::vector<QRect>& taken) {
  const int length = static_cast<int>(std::lround(c.Projection.Scale));
  const int x = c.Area.left() + 2 * KernGraf::CharWidth;
  const int y = c.Area.bottom() - KernGraf::CharHeight;
  Uhr::SetPenWidth(2);
  KernGraf::Line(x, y, x + length, y, KernGraf::Black);
  KernGraf::Line(x, y - 5, x, y + 5, KernGraf::Black);
  KernGraf::Line(x + length, y - 5, x + length, y + 5, KernGraf::Black);
  KernGraf::SetTextJustify(1, 0);
  KernGraf::OutTextXY(x + length / 2, y - 6, QString::fromUtf8("1°"), KernGraf::Black);
  taken.push_back(QRect(x, y - 6 - KernGraf::CharHeight, length, KernGraf::CharHeight + 12));
  const int arm = 4 * KernGraf::CharHeight;
  const int cx = c.Area.right() - 2 * KernGraf::CharWidth, cy = c.Area.top() + arm + 4;
  KernGraf::Line(cx, cy, cx, cy - arm, KernGraf::Black);
  KernGraf::Line(cx, cy, cx - arm, cy, KernGraf::Black);
  Uhr::SetPenWidth(1);
  KernGraf::SetTextJustify(1, 0);
  KernGraf::OutTextXY(cx, cy - arm - 2, QCoreApplication::translate("FinderChart", "N"),
                      KernGraf::Black);
  KernGraf::SetTextJustify(2, 1);
  KernGraf::OutTextXY(cx - arm - 4, cy, QCoreApplication::translate("FinderChart", "O"),
                      KernGraf::Black);
  taken.push_back(QRect(cx - arm - 3 * KernGraf::CharWidth, cy - arm - 2 * KernGraf::CharHeight,
                        arm + 4 * KernGraf::CharWidth, arm + 3 * KernGraf::CharHeight));
}

void DrawHeader(const TChart& c, const Run::TRun& run, const Planning::TPlan& plan) {
  KernGraf::SetTextJustify(0, 0);
  const QString when = Parameter::StartText(
      plan.ExposureDate, QString::number(plan.ExposureDate.Day),
      QString::number(plan.ExposureDate.Month), QString::number(plan.ExposureDate.Year),
      KernGraf::NumToText(plan.ExposureClock, 2.2L).trimmed());
  KernGraf::OutTextXY(KernGraf::CharWidth, KernGraf::CharHeight + 2,
                      QCoreApplication::translate(
                          "FinderChart", "Aufsuchkarte der Aufnahme am %1, Bildfeld %2 x %3")
                          .arg(when, Deg(c.FieldWidth), Deg(c.FieldHeight)),
                      KernGraf::Black);
  KernGraf::OutTextXY(
      KernGraf::CharWidth, 2 * KernGraf::CharHeight + 4,
      QCoreApplication::translate("FinderChart", "Ort A: Breite %1, Länge %2, Mondhöhe %3")
          .arg(Deg(run.Input.Latitude), Deg(run.Input.Site.Longitude), Deg(c.MoonA.Altitude)),
      KernGraf::Red);
  if (!c.HasB) return;
  const long double shift =
      AstrRout::AngularDistance(c.MoonA.Ra, c.MoonA.Dec, c.MoonB.Ra, c.MoonB.Dec) / DegToRad;
  KernGraf::OutTextXY(
      KernGraf::CharWidth, 3 * KernGraf::CharHeight + 6,
      QCoreApplication::translate("FinderChart",
                                  "Ort B: Breite %1, Länge %2, Mondhöhe %3; Verschiebung A - B %4")
          .arg(Deg(plan.SiteB.Latitude), Deg(plan.SiteB.Longitude), Deg(c.MoonB.Altitude),
               Deg(shift)),
      KernGraf::Blue);
}

void DrawLegend(const TChart& c) {
  KernGraf::SetTextJustify(0, 0);
  KernGraf::OutTextXY(
      KernGraf::CharWidth, KernGraf::GetMaxY() - KernGraf::CharHeight,
      QCoreApplication::translate(
          "FinderChart",
          "Norden oben, Osten links. Sterne bis %1 mag (Yale Bright Star Catalogue), die "
          "hellsten benannt; Rahmen: das Bildfeld um den Mond.")
          .arg(KernGraf::NumToText(StarCatalogue::CatalogueLimit, 1.0L).trimmed()),
      KernGraf::Black);
  Frame(c.Area, KernGraf::DarkGray);
}

}  // namespace

void Draw(const Run::TRun& run, const Planning::TPlan& plan, long double jd, long double fieldWidth,
          long double fieldHeight, QStringList* named) {
  KernGraf::SetFillStyle(255, KernGraf::White, KernGraf::White);
  KernGraf::Bar(0, 0, KernGraf::GetMaxX() + 1, KernGraf::GetMaxY() + 1);
  const TChart c = LayOut(run, plan, jd, fieldWidth, fieldHeight);
  std::vector<QRect> taken;
  DrawSite(c, c.MoonA, KernGraf::Red, c.HasB ? QStringLiteral("A") : QString(), taken);
  if (c.HasB) DrawSite(c, c.MoonB, KernGraf::Blue, QStringLiteral("B"), taken);
  DrawScaleAndCompass(c, taken);
  DrawStars(c, run, jd, taken, named);
  DrawHeader(c, run, plan);
  DrawLegend(c);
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
  explicit TCanvasScope(QImage* image) : Previous(KernGraf::GraphCanvas) {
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
