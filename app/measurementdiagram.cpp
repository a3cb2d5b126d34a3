// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// MeasurementDiagram: the measurements against the fit, as a page (see
// measurementdiagram.h).
#include "measurementdiagram.h"

#include "astrrout.h"
#include "diagramparts.h"
#include "kerngraf.h"
#include "mathe.h"
#include "measurement.h"
#include "page.h"
#include "parallaxdiagram.h"
#include "zeitzone.h"

#include <QCoreApplication>
#include <QLatin1Char>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <vector>

namespace MeasurementDiagram {

namespace {

using Mathe::DegPerHour;
using Mathe::DegToRad;
constexpr long double ArcsecPerDegree = 3600.0L;
constexpr long double MinutesPerDay = 1440.0L;
constexpr long double HalfHourDays = 0.5L / 24.0L;
// The Earth's equatorial radius, metres (the unit of the observer's coordinates).
constexpr long double EquatorialRadiusMetres = ParallaxDiagram::EquatorialRadiusKm * 1000.0L;

// The colour of a site's points and curve: blue, red, then green, magenta,
// brown and cyan for a third site and more (one site: blue).
int32_t SiteColour(int32_t site) {
  const int32_t colours[] = {KernGraf::Blue,    KernGraf::Red,   KernGraf::Green,
                             KernGraf::Magenta, KernGraf::Brown, KernGraf::Cyan};
  return colours[static_cast<std::size_t>(std::max(site, 0)) % std::size(colours)];
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Civil minutes of a zone since the midnight that begins Julian day 0: the
// instant rounded to the minute of UT first, then the offset of that instant.
long double CivilMinutes(const Zeitzone::TZone& zone, long double jdUt) {
  const long double minutes = std::floor((jdUt + 0.5L) * MinutesPerDay + 0.5L);
  const long double rounded = minutes / MinutesPerDay - 0.5L;
  const int32_t offset = zone.Default ? Zeitzone::MezOffset : Zeitzone::OffsetAt(zone, rounded);
  return minutes + std::floor(offset / 60.0L + 0.5L);
}

// The bounds of a set of offsets grown by margin on each side.
struct TBounds {
  long double X0 = 0.0L, X1 = 0.0L, Y0 = 0.0L, Y1 = 0.0L;
  bool Empty = true;
  void Add(long double x, long double y) {
    if (Empty) {
      X0 = X1 = x;
      Y0 = Y1 = y;
      Empty = false;
      return;
    }
    X0 = std::min(X0, x);
    X1 = std::max(X1, x);
    Y0 = std::min(Y0, y);
    Y1 = std::max(Y1, y);
  }
};

// A tick step of 1, 2 or 5 times a power of ten near span / parts, and the
// number format (w.d) of labels on it.
void NiceStep(long double span, int32_t parts, long double& step, long double& format) {
  const long double raw = std::max(span, 1e-9L) / static_cast<long double>(parts);
  const long double power = std::pow(10.0L, std::floor(std::log10(raw)));
  const long double unit = raw / power;
  step = (unit < 1.5L ? 1.0L : unit < 3.5L ? 2.0L : unit < 7.5L ? 5.0L : 10.0L) * power;
  const int32_t decimals =
      std::clamp(static_cast<int32_t>(-std::floor(std::log10(step) + 1e-9L)), 0, 6);
  format = decimals == 0 ? 1.0L : 1.0L + decimals / 10.0L;
}

// An axis from from to to, labelled on the multiples of a nice step.
Page::TAxis Axis(const QString& title, long double at, long double from, long double to,
                 int32_t parts) {
  Page::TAxis axis;
  axis.Shown = true;
  axis.Title = title;
  axis.At = at;
  axis.From = from;
  axis.To = to;
  long double labelStep = 1.0L;
  NiceStep(std::fabs(to - from), parts, labelStep, axis.Format);
  // Ticks at every half label step; PlotFrame walks back from Start to the
  // axis's beginning and labels every second tick: a Start on a label step beyond
  // the axis's end puts the labels on the multiples of the label step.
  axis.Step = labelStep * 0.5L;
  axis.Start = (std::floor(std::max(from, to) / labelStep) + 1.0L) * labelStep;
  return axis;
}

Page::TText Fixed(const QString& text, int32_t x, int32_t y, int32_t colour) {
  return Page::FixedText(text, x, y, 0, 0, colour);
}

Page::TMark Line(int32_t frame, TOffset a, TOffset b, int32_t colour, int32_t width) {
  return Page::MakeMark(Page::TMarkKind::Line, frame, a.X, a.Y, b.X, b.Y, colour, width);
}

// Text cut at blanks into lines of at most columns characters (the font is of
// fixed pitch).
QStringList Wrapped(const QString& text, int32_t columns) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
    if (!line.isEmpty() && line.size() + 1 + word.size() > columns) {
      lines.append(line);
      line.clear();
    }
    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
  }
  if (!line.isEmpty()) lines.append(line);
  return lines;
}

QString Number(long double value, int decimals) {
  return QString::number(static_cast<double>(value), 'f', decimals);
}

}  // namespace

QString SigmaText(long double sigma, int decimals) {
  // Two significant digits where the usual decimals would show fewer.
  if (sigma > 0.0L && std::isfinite(sigma))
    decimals = std::max(decimals, static_cast<int>(1.0L - std::floor(std::log10(sigma))));
  return Number(sigma, std::min(decimals, 9));
}

namespace {

QString SiteWords(const Measurement::TSite& site) {
  const QString ns = site.Latitude < 0.0L ? QCoreApplication::translate("MeasurementDiagram", "S")
                                          : QCoreApplication::translate("MeasurementDiagram", "N");
  const QString ew = site.Longitude < 0.0L ? QCoreApplication::translate("MeasurementDiagram", "W")
                                           : QCoreApplication::translate("MeasurementDiagram", "O");
  const QString place =
      QStringLiteral("%1° %2, %3° %4")
          .arg(Number(std::fabs(site.Latitude), 2), ns, Number(std::fabs(site.Longitude), 2), ew);
  return site.Name.isEmpty() ? place : site.Name + QStringLiteral(" (") + place + u')';
}

// The header's lines: what is shown, the site or sites and the span, the fitted
// distance with its 1 sigma and the theory's, the parallax, the rms and the error
// bars' 1 sigma.
QStringList HeaderTexts(const Measurement::TFile& file, const Measurement::TFit& fit) {
  const Zeitzone::TZone zone = FileZone(file);
  const bool two = fit.Method == Measurement::TMethod::TwoSite;
  QStringList lines;
  lines.append(two ? QCoreApplication::translate(
                         "MeasurementDiagram",
                         "Messung von zwei Orten: gemessene Orte weniger der angepassten "
                         "geozentrischen Bewegung, Verschiebung je Paar")
                   : QCoreApplication::translate("MeasurementDiagram",
                                                 "Messung: gemessene Orte weniger der angepassten "
                                                 "geozentrischen Bewegung"));
  QStringList sites;
  for (const Measurement::TSite& site : file.Sites) sites.append(SiteWords(site));
  long double first = 0.0L, last = 0.0L;
  for (std::size_t i = 0; i < file.Rows.size(); ++i) {
    const long double jd = file.Rows[i].JdUt;
    if (i == 0 || jd < first) first = jd;
    if (i == 0 || jd > last) last = jd;
  }
  lines.append(
      QCoreApplication::translate("MeasurementDiagram", "%1; %2 Messungen vom %3, %4 bis %5, %6 %7")
          .arg(sites.join(QStringLiteral(", ")))
          .arg(fit.Measurements)
          .arg(DateText(zone, first), ClockText(zone, first), DateText(zone, last),
               ClockText(zone, last), Zeitzone::Abbreviation(zone, first)));
  lines.append(
      QCoreApplication::translate("MeasurementDiagram",
                                  "Entfernung d = %1 ± %2 km (1 sigma), nach der Theorie %3 km; "
                                  "Horizontalparallaxe pi = %4° ± %5°")
          .arg(QString::number(std::llround(fit.DistanceKm)),
               QString::number(std::llround(fit.DistanceSigmaKm)),
               QString::number(std::llround(fit.TheoryDistanceKm)), Number(fit.ParallaxDeg, 4),
               SigmaText(fit.ParallaxSigmaDeg, 4)));
  const QString source =
      fit.SigmaFromScatter
          ? QCoreApplication::translate("MeasurementDiagram", "aus der Streuung der Messungen")
          : QCoreApplication::translate("MeasurementDiagram", "aus dem Messfehler der Datei");
  lines.append(QCoreApplication::translate("MeasurementDiagram",
                                           "Residuen: rms %1\"; Fehlerbalken 1 sigma = %2\" (%3)")
                   .arg(Number(fit.RmsArcsec, 1), Number(RowSigmaArcsec(file, fit), 1), source));
  return lines;
}

// The space the page leaves for the two frames, canvas pixels.
struct TLayout {
  int32_t Cw = 8, Ch = 15;   // character cell
  int32_t HeaderBottom = 0;  // below the header's last line
  int32_t LegendTop = 0;     // above the legend's first line
  int32_t Unit = 1;          // 1 on the screen, 2 on a projector
};

// The plot of the displacements: a viewport between the header and the residual
// strip, and a world window on equal scales that holds every point with its error
// bar and every curve.
Page::TFrame PlotFrameFor(const TDisplacements& d, long double sigmaDeg, const TLayout& l,
                          int32_t top, int32_t bottom, int32_t width) {
  TBounds b;
  for (const TOffset& p : d.Rows) {
    b.Add(p.X - sigmaDeg, p.Y - sigmaDeg);
    b.Add(p.X + sigmaDeg, p.Y + sigmaDeg);
  }
  for (const auto& curve : d.Fitted)
    for (const TOffset& p : curve) b.Add(p.X, p.Y);
  if (b.Empty) b.Add(0.0L, 0.0L);
  const long double margin = std::max({b.X1 - b.X0, b.Y1 - b.Y0, 0.01L}) * 0.08L;
  Page::TFrame f;
  f.Left = 24 * l.Cw;
  f.Right = width - 1 - 4 * l.Cw;
  f.Top = top;
  f.Bottom = std::max(top + 10, bottom);
  f.WorldLeft = b.X0 - margin;
  f.WorldRight = b.X1 + margin;
  f.WorldBottom = b.Y0 - margin;
  f.WorldTop = b.Y1 + margin;
  // Equal scales: the window grows along the axis that would be drawn larger.
  const long double sx = (f.Right - f.Left) / (f.WorldRight - f.WorldLeft);
  const long double sy = (f.Bottom - f.Top) / (f.WorldTop - f.WorldBottom);
  if (sx > sy) {
    const long double grow = ((f.Right - f.Left) / sy - (f.WorldRight - f.WorldLeft)) * 0.5L;
    f.WorldLeft -= grow;
    f.WorldRight += grow;
  } else {
    const long double grow = ((f.Bottom - f.Top) / sx - (f.WorldTop - f.WorldBottom)) * 0.5L;
    f.WorldBottom -= grow;
    f.WorldTop += grow;
  }
  f.Border = true;
  // East (the larger dalpha cos delta) to the left, as on the sky and in the other
  // diagrams; the y axis stands at the left edge, the east end.
  const long double west = f.WorldLeft, east = f.WorldRight;
  f.WorldLeft = east;
  f.WorldRight = west;
  f.X = Axis(QCoreApplication::translate("MeasurementDiagram", "dalpha cos delta in Grad"),
             f.WorldBottom, east, west, 8);
  f.Y = Axis(QCoreApplication::translate("MeasurementDiagram", "ddelta in Grad"), east,
             f.WorldBottom, f.WorldTop, 5);
  return f;
}

// The residual strip: hours after the first row against the residuals, arc
// seconds.
Page::TFrame ResidualFrameFor(const Measurement::TFile& file, const Measurement::TFit& fit,
                              long double sigma, long double first, long double span,
                              const TLayout& l, int32_t top, int32_t bottom, int32_t width) {
  long double most = std::max(sigma * 2.0L, 1.0L);
  for (const Measurement::TRowFit& r : fit.Rows)
    most = std::max({most, std::fabs(r.ResRa) + sigma, std::fabs(r.ResDec) + sigma});
  Page::TFrame f;
  f.Left = 24 * l.Cw;
  f.Right = width - 1 - 4 * l.Cw;
  f.Top = top;
  f.Bottom = std::max(top + 10, bottom);
  const long double pad = std::max(span * 0.04L, 0.1L);
  f.WorldLeft = -pad;
  f.WorldRight = span + pad;
  f.WorldBottom = -most * 1.15L;
  f.WorldTop = most * 1.15L;
  f.Border = true;
  const Zeitzone::TZone zone = FileZone(file);
  f.X = Axis(QCoreApplication::translate("MeasurementDiagram", "Stunden nach %1 %2")
                 .arg(ClockText(zone, first), Zeitzone::Abbreviation(zone, first)),
             f.WorldBottom, f.WorldLeft, f.WorldRight, 10);
  f.Y = Axis(QCoreApplication::translate("MeasurementDiagram", "Residuum in \""), f.WorldLeft,
             f.WorldBottom, f.WorldTop, 4);
  return f;
}

// The curves of every site: the theory's thin and grey, the fit's in the site's
// colour with an arrow along the direction of time in its middle.
void AddCurves(const TDisplacements& d, const TLayout& l, std::vector<Page::TMark>& marks) {
  for (std::size_t s = 0; s < d.Fitted.size(); ++s) {
    const auto& theory = d.Theory[s];
    for (std::size_t k = 1; k < theory.size(); ++k)
      marks.push_back(Line(PlotFrameIndex, theory[k - 1], theory[k], KernGraf::LightGray, l.Unit));
    const auto& fitted = d.Fitted[s];
    const int32_t colour = SiteColour(static_cast<int32_t>(s));
    for (std::size_t k = 1; k < fitted.size(); ++k)
      marks.push_back(Line(PlotFrameIndex, fitted[k - 1], fitted[k], colour, 2 * l.Unit));
    if (fitted.size() >= 3) {
      const std::size_t m = fitted.size() / 2;
      Page::TMark arrow = Line(PlotFrameIndex, fitted[m - 1], fitted[m + 1], colour, 2 * l.Unit);
      arrow.Kind = Page::TMarkKind::Arrow;
      arrow.Size = 14 * l.Unit;
      marks.push_back(arrow);
    }
  }
}

// The points with their error bars, the pairs' shifts, and the residuals in the
// strip (right ascension a little left of the row's instant, declination right).
void AddPoints(const Measurement::TFile& file, const Measurement::TFit& fit,
               const TDisplacements& d, long double sigma, long double first,
               const Page::TFrame& strip, const TLayout& l, std::vector<Page::TMark>& marks) {
  const long double sigmaDeg = sigma / ArcsecPerDegree;
  for (const Measurement::TPair& pair : fit.Pairs) {
    if (pair.RowA < 0 || pair.RowB < 0 || pair.RowA >= static_cast<int32_t>(d.Rows.size()) ||
        pair.RowB >= static_cast<int32_t>(d.Rows.size()))
      continue;
    marks.push_back(Line(PlotFrameIndex, d.Rows[static_cast<std::size_t>(pair.RowA)],
                         d.Rows[static_cast<std::size_t>(pair.RowB)], KernGraf::Black, l.Unit));
  }
  const long double nudge =
      3.0L * l.Unit * (strip.WorldRight - strip.WorldLeft) / (strip.Right - strip.Left);
  for (std::size_t i = 0; i < d.Rows.size() && i < file.Rows.size(); ++i) {
    const int32_t colour = file.Sites.size() > 1 ? SiteColour(file.Rows[i].Site) : KernGraf::Black;
    Page::TMark bar;
    bar.Kind = Page::TMarkKind::ErrorBar;
    bar.Frame = PlotFrameIndex;
    bar.X1 = d.Rows[i].X;
    bar.Y1 = d.Rows[i].Y;
    bar.X2 = bar.Y2 = sigmaDeg;
    bar.Colour = colour;
    bar.Width = l.Unit;
    bar.Size = 6 * l.Unit;
    marks.push_back(bar);
    Page::TMark dot = bar;
    dot.Kind = Page::TMarkKind::Dot;
    dot.Size = 7 * l.Unit;
    marks.push_back(dot);
  }
  // Two sites: the first site's pair of residuals left of the instant, the
  // second's right of it, each in its site's colour (right ascension left of
  // declination); one site: right ascension blue, declination red.
  const bool two = file.Sites.size() > 1;
  for (const Measurement::TRowFit& r : fit.Rows) {
    if (r.Row < 0 || r.Row >= static_cast<int32_t>(file.Rows.size())) continue;
    const Measurement::TRow& row = file.Rows[static_cast<std::size_t>(r.Row)];
    const long double t = (row.JdUt - first) * 24.0L;
    const long double base = two ? (row.Site == 0 ? -2.0L : 2.0L) * nudge : 0.0L;
    const int32_t raColour = two ? SiteColour(row.Site) : KernGraf::Blue;
    const int32_t decColour = two ? SiteColour(row.Site) : KernGraf::Red;
    for (const auto& [res, shift, colour] : {std::tuple{r.ResRa, base - nudge, raColour},
                                             std::tuple{r.ResDec, base + nudge, decColour}}) {
      Page::TMark bar;
      bar.Kind = Page::TMarkKind::ErrorBar;
      bar.Frame = ResidualFrameIndex;
      bar.X1 = t + shift;
      bar.Y1 = res;
      bar.Y2 = sigma;
      bar.Colour = colour;
      bar.Width = l.Unit;
      bar.Size = 6 * l.Unit;
      marks.push_back(bar);
      Page::TMark dot = bar;
      dot.Kind = Page::TMarkKind::Dot;
      dot.Size = 5 * l.Unit;
      marks.push_back(dot);
    }
  }
}

// The clock time beside the points (every one up to 16 rows, else about 12 of
// them; two sites: the first site's point of each pair).
void AddPointLabels(const Measurement::TFile& file, const Measurement::TFit& fit,
                    const TDisplacements& d, const TLayout& l, std::vector<Page::TText>& texts) {
  const Zeitzone::TZone zone = FileZone(file);
  const std::size_t n = std::min(d.Rows.size(), file.Rows.size());
  const std::size_t every = n <= 16 ? 1 : (n + 11) / 12;
  std::size_t counted = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (fit.Method == Measurement::TMethod::TwoSite && file.Rows[i].Site != 0) continue;
    if (counted++ % every != 0) continue;
    Page::TText t;
    t.Text = ClockText(zone, file.Rows[i].JdUt);
    t.Frame = PlotFrameIndex;
    t.X = d.Rows[i].X;
    t.Y = d.Rows[i].Y;
    t.Rule = Page::TTextRule::PointLabel;
    t.Gap = 6 * l.Unit;
    t.Reach = 3 * l.Ch;
    texts.push_back(t);
  }
}

// The legend under the strip: what the points, curves and colours are, in pieces
// of their colours.
struct TLegendPiece {
  QString Text;
  int32_t Colour;
};
std::vector<TLegendPiece> LegendPieces(const Measurement::TFile& file,
                                       const Measurement::TFit& fit) {
  std::vector<TLegendPiece> pieces;
  const auto piece = [&pieces](const QString& text, int32_t colour) {
    pieces.push_back({text, colour});
  };
  if (fit.Method == Measurement::TMethod::TwoSite) {
    const auto sites = static_cast<int32_t>(file.Sites.size());
    for (int32_t s = 0; s < sites; ++s) {
      if (s > 0)
        piece(s + 1 == sites ? QCoreApplication::translate("MeasurementDiagram", " und ")
                             : QStringLiteral(", "),
              KernGraf::Black);
      piece(QCoreApplication::translate("MeasurementDiagram", "Ort %1")
                .arg(file.Sites[static_cast<std::size_t>(s)].Name),
            SiteColour(s));
    }
    piece(QCoreApplication::translate("MeasurementDiagram",
                                      " mit Fehlerbalken (1 sigma) und Parallaxe der Anpassung, "
                                      "schwarz: Verschiebung je Paar, "),
          KernGraf::Black);
  } else {
    piece(QCoreApplication::translate(
              "MeasurementDiagram",
              "Punkte: Messungen mit Fehlerbalken (1 sigma); blau: Parallaxe der Anpassung; "),
          KernGraf::Black);
  }
  piece(QCoreApplication::translate("MeasurementDiagram", "grau: der Theorie. "),
        KernGraf::DarkGray);
  if (fit.Method == Measurement::TMethod::TwoSite) {
    piece(QCoreApplication::translate("MeasurementDiagram",
                                      "Residuen je Ort: links alpha cos delta, rechts delta"),
          KernGraf::Black);
    return pieces;
  }
  piece(QCoreApplication::translate("MeasurementDiagram", "Residuen: "), KernGraf::Black);
  piece(QCoreApplication::translate("MeasurementDiagram", "alpha cos delta "), KernGraf::Blue);
  piece(QCoreApplication::translate("MeasurementDiagram", "und "), KernGraf::Black);
  piece(QCoreApplication::translate("MeasurementDiagram", "delta"), KernGraf::Red);
  return pieces;
}

// The legend's pieces flowed into lines of at most columns characters (a piece
// that would pass the end begins the next line), the last line's bottom at
// bottom; returns the top of its first line.
int32_t AddLegend(const std::vector<TLegendPiece>& given, const TLayout& l, int32_t columns,
                  int32_t bottom, std::vector<Page::TText>& texts) {
  // A piece longer than a whole line (a narrow canvas) is cut at blanks into
  // pieces of lines of their own.
  std::vector<TLegendPiece> pieces;
  for (const TLegendPiece& piece : given) {
    if (static_cast<int32_t>(piece.Text.size()) <= columns) {
      pieces.push_back(piece);
      continue;
    }
    for (const QString& part : Wrapped(piece.Text, columns)) pieces.push_back({part, piece.Colour});
  }
  std::vector<int32_t> lineOf;
  int32_t line = 0, used = 0;
  for (const TLegendPiece& piece : pieces) {
    const auto length = static_cast<int32_t>(piece.Text.size());
    if (used > 0 && used + length > columns) {
      ++line;
      used = 0;
    }
    lineOf.push_back(line);
    used += length;
  }
  const int32_t top = bottom - (line + 1) * l.Ch;
  int32_t x = l.Cw, current = 0;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (lineOf[k] != current) {
      current = lineOf[k];
      x = l.Cw;
    }
    texts.push_back(Fixed(pieces[k].Text, x, top + (current + 1) * l.Ch, pieces[k].Colour));
    x += static_cast<int32_t>(pieces[k].Text.size()) * l.Cw;
  }
  return top;
}

}  // namespace

namespace {

// The place (hours, degrees) relative to a reference place: (alpha - alpha0) cos
// delta (across 0 h) and delta - delta0, degrees of arc.
TOffset OffsetFrom(long double ra, long double dec, long double ra0, long double dec0) {
  TOffset offset;
  const long double dRa = std::remainder((ra - ra0) * DegPerHour, 360.0L);
  offset.X = dRa * std::cos((dec + dec0) * 0.5L * DegToRad);
  offset.Y = dec - dec0;
  return offset;
}

// The first and the last instant of a site's rows; false when it has none.
bool SiteSpan(const Measurement::TFile& file, int32_t site, long double& first, long double& last) {
  bool any = false;
  for (const Measurement::TRow& row : file.Rows) {
    if (row.Site != site) continue;
    first = any ? std::min(first, row.JdUt) : row.JdUt;
    last = any ? std::max(last, row.JdUt) : row.JdUt;
    any = true;
  }
  return any;
}

}  // namespace

TDisplacements ComputeDisplacements(const Measurement::TFile& file, const Measurement::TFit& fit) {
  // The fitted geocentric motion is the fitted place seen from the Earth's
  // centre: an observer at the equator 6378.14 km below the ellipsoid.
  Measurement::TFile withCentre = file;
  withCentre.Sites.push_back({QString(), 0.0L, 0.0L, -EquatorialRadiusMetres});
  const auto centre = static_cast<int32_t>(withCentre.Sites.size()) - 1;
  const auto fitted = [&](int32_t site, long double jd) {
    long double ra = 0.0L, dec = 0.0L, ra0 = 0.0L, dec0 = 0.0L;
    Measurement::FittedPlace(withCentre, fit, site, jd, ra, dec);
    Measurement::FittedPlace(withCentre, fit, centre, jd, ra0, dec0);
    return OffsetFrom(ra, dec, ra0, dec0);
  };
  TDisplacements d;
  const std::size_t sites = file.Sites.size();
  d.Fitted.resize(sites);
  d.Theory.resize(sites);
  d.CurveJd.resize(sites);
  d.Rows.resize(file.Rows.size());
  for (std::size_t i = 0; i < file.Rows.size(); ++i) {
    const Measurement::TRow& row = file.Rows[i];
    long double ra0 = 0.0L, dec0 = 0.0L;
    Measurement::FittedPlace(withCentre, fit, centre, row.JdUt, ra0, dec0);
    d.Rows[i] = OffsetFrom(row.Ra, row.Dec, ra0, dec0);
  }
  // The theory's displacement: the fitted one for the theory's distance (the
  // displacement goes as 1 / d to far below an arc second).
  const long double theoryScale =
      fit.TheoryDistanceKm > 0.0L ? fit.DistanceKm / fit.TheoryDistanceKm : 1.0L;
  for (std::size_t s = 0; s < sites; ++s) {
    long double first = 0.0L, last = 0.0L;
    if (!SiteSpan(file, static_cast<int32_t>(s), first, last)) continue;
    const long double step = CurveStepMinutes / MinutesPerDay;
    const long double from = first - HalfHourDays, to = last + HalfHourDays;
    const auto count = static_cast<int32_t>(std::ceil((to - from) / step));
    for (int32_t k = 0; k <= count; ++k) {
      const long double jd = std::min(to, from + k * step);
      const TOffset f = fitted(static_cast<int32_t>(s), jd);
      d.CurveJd[s].push_back(jd);
      d.Fitted[s].push_back(f);
      d.Theory[s].push_back({f.X * theoryScale, f.Y * theoryScale});
    }
  }
  return d;
}

long double RowSigmaArcsec(const Measurement::TFile& file, const Measurement::TFit& fit) {
  if (fit.SigmaFromScatter || !file.HasError) return fit.RmsArcsec;
  return file.ErrorArcsec;
}

Zeitzone::TZone FileZone(const Measurement::TFile& file) {
  Zeitzone::TZone zone;
  QString error;
  if (!file.ZoneName.isEmpty() && Zeitzone::ParseZone(file.ZoneName, zone, error)) return zone;
  Zeitzone::ParseZone(QStringLiteral("UTC"), zone, error);
  return zone;
}

QString ClockText(const Zeitzone::TZone& zone, long double jdUt) {
  const long double minutes = CivilMinutes(zone, jdUt);
  const auto ofDay =
      static_cast<int>(minutes - std::floor(minutes / MinutesPerDay) * MinutesPerDay);
  return TwoDigits(ofDay / 60) + u':' + TwoDigits(ofDay % 60);
}

QString DateText(const Zeitzone::TZone& zone, long double jdUt) {
  const long double day = std::floor(CivilMinutes(zone, jdUt) / MinutesPerDay);
  // The Julian date day is the noon (UT) of that civil day, which the calendar
  // routines (reading a Julian date as MEZ) put on the same date.
  AstrRout::TCalDate date;
  long double t = 0.0L;
  AstrRout::CalendarDate(date, t, day);
  return TwoDigits(date.Day) + u'.' + TwoDigits(date.Month) + u'.' + QString::number(date.Year);
}

Page::TPage MeasurementPage(const Measurement::TFile& file, const Measurement::TFit& fit,
                            const TDisplacements& displacements, const TLook& look) {
  Page::TPage page;
  page.Width = look.Width;
  page.Height = look.Height;
  // On a projector the font grows as the other diagrams' do: 1.5 times from
  // 1280 x 720 up, in proportion below, never below the screen's size.
  page.FontSize = look.Projector ? Diagrams::ProjectorFontSize(10, look.Width, look.Height) : 10;
  page.PenWidth = look.Projector ? 2 : 1;
  TLayout l;
  const QSize cell = Page::CharCell(page.FontName, page.FontSize, page.FontStyle);
  l.Cw = std::max(1, cell.width());
  l.Ch = std::max(1, cell.height());
  l.Unit = look.Projector ? 2 : 1;

  int32_t row = 2;
  const int32_t columns = std::max<int32_t>(20, look.Width / l.Cw - 2);
  for (const QString& line : HeaderTexts(file, fit))
    for (const QString& piece : Wrapped(line, columns))
      page.Texts.push_back(Fixed(piece, l.Cw, (row++) * l.Ch, KernGraf::Black));
  l.HeaderBottom = (row - 1) * l.Ch;
  l.LegendTop = AddLegend(LegendPieces(file, fit), l, columns, look.Height - l.Ch / 2, page.Texts);

  long double first = 0.0L, last = 0.0L;
  for (std::size_t i = 0; i < file.Rows.size(); ++i) {
    first = i == 0 ? file.Rows[i].JdUt : std::min(first, file.Rows[i].JdUt);
    last = i == 0 ? file.Rows[i].JdUt : std::max(last, file.Rows[i].JdUt);
  }
  const long double sigma = RowSigmaArcsec(file, fit);
  // The strip takes a fifth of the height (at least eight lines, at most a third
  // of what both frames share, at least three lines) above the legend, with room
  // for its labels and title below it; the plot the rest.
  const int32_t stripBottom = l.LegendTop - 5 * l.Ch;
  const int32_t plotTop = l.HeaderBottom + 2 * l.Ch;
  const int32_t shared = stripBottom - plotTop - 5 * l.Ch;
  const int32_t stripHeight =
      std::max(3 * l.Ch, std::min(std::max(8 * l.Ch, look.Height / 5), shared / 3));
  const int32_t stripTop = stripBottom - stripHeight;
  const int32_t plotBottom = stripTop - 5 * l.Ch;
  page.Frames.push_back(
      PlotFrameFor(displacements, sigma / ArcsecPerDegree, l, plotTop, plotBottom, look.Width));
  page.Frames.push_back(ResidualFrameFor(file, fit, sigma, first, (last - first) * 24.0L, l,
                                         stripTop, stripBottom, look.Width));
  const Page::TFrame& strip = page.Frames[ResidualFrameIndex];
  // The zero of the residuals, then the curves and the points on top.
  page.Marks.push_back(Line(ResidualFrameIndex, {strip.WorldLeft, 0.0L}, {strip.WorldRight, 0.0L},
                            KernGraf::LightGray, l.Unit));
  AddCurves(displacements, l, page.Marks);
  AddPoints(file, fit, displacements, sigma, first, strip, l, page.Marks);
  AddPointLabels(file, fit, displacements, l, page.Texts);
  // "Osten" at the east end of the right ascension's axis, clear of the rest.
  const Page::TFrame& plot = page.Frames[PlotFrameIndex];
  Page::TText east;
  east.Text = QCoreApplication::translate("MeasurementDiagram", "Osten");
  east.Frame = PlotFrameIndex;
  east.X = plot.WorldLeft;
  east.Y = plot.WorldBottom;
  east.Rule = Page::TTextRule::PointLabel;
  east.Gap = 2 * l.Unit;
  east.Reach = 3 * l.Ch;
  page.Texts.push_back(east);
  return page;
}

std::vector<QPoint> RowPositions(const Page::TPage& page, const TDisplacements& displacements) {
  std::vector<QPoint> positions;
  positions.reserve(displacements.Rows.size());
  for (const TOffset& p : displacements.Rows)
    positions.push_back(Page::AnchorOnCanvas(page, PlotFrameIndex, p.X, p.Y));
  return positions;
}

std::vector<QPoint> Draw(const TMeasurements& measurements, bool projector) {
  TLook look;
  look.Width = KernGraf::Kernel.ScreenWidth;
  look.Height = KernGraf::Kernel.ScreenHeight;
  look.Projector = projector;
  const Page::TPage page =
      MeasurementPage(measurements.File, measurements.Fit, measurements.Displacements, look);
  Page::Render(page);
  return RowPositions(page, measurements.Displacements);
}

}  // namespace MeasurementDiagram
