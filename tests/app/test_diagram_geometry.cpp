// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The geometry of the three diagrams, read back from their SVG export as the
// program writes it (Batch::RenderImages): no text box (from the font's metrics)
// meets a track, the loop, the parallax, an hour dot, an arrow or the start's
// square; no text leaves the canvas; no track segment runs across the plot, and the
// tracks fill it; the parallax diagram's clock-time labels stand by their samples.
// Runs across 0 h at 24 to 120 hours, short and long runs, southern and polar
// sites, other zones, English, on screens from 480x640 to 2560x1440, for the
// screen and for a projector, and laid out for A4 and letter pages.
#include "batch.h"
#include "diagramparts.h"
#include "diagrams.h"
#include "kerngraf.h"
#include "parallaxdiagram.h"
#include "parameterfile.h"
#include "planning.h"
#include "plotframe.h"
#include "programstate.h"
#include "run_setup.h"
#include "trackplanning.h"
#include "tracks.h"
#include "uhr.h"
#include "worksheet.h"
#include "zeitzone.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTranslator>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

struct TCase {
  const char* Name;
  double Latitude;
  int Day, Month, Year;
  const char* Clock;
  int Hours;
  bool English = false;
  const char* Zone = nullptr;  // a zone of the time zone database, or none
  double Longitude = 8.0;      // degrees east
  bool CrossesZero = false;    // right ascension crosses 0 h during the run
  const char* Plan = nullptr;  // planning lines of the parameter file, or none
};

const TCase Cases[] = {
    {"across 0 h, 72 h", 50, 10, 6, 2015, "0.00", 72, false, nullptr, 8.0, true},
    {"across 0 h, 24 h", 50, 7, 7, 2015, "12.00", 24, false, nullptr, 8.0, true},
    {"across 0 h, 120 h, pole", 90, 8, 6, 2015, "0.00", 120, false, nullptr, 8.0, true},
    {"across 0 h, 96 h, south", -35, 7, 7, 2015, "12.00", 96, false, nullptr, 8.0, true},
    {"across 0 h, 48 h, Sydney", -33.87, 7, 7, 2015, "20.00", 48, false, "Australia/Sydney", 151.21,
     true},
    {"across 0 h, 72 h, English", 50, 10, 6, 2015, "0.00", 72, true, nullptr, 8.0, true},
    {"one hour", 50, 1, 3, 2015, "20.00", 1},
    {"three hours", 40, 16, 4, 2015, "8.00", 3},
    {"120 h", 50, 5, 3, 2015, "20.00", 120},
    {"120 h, high north", 50, 7, 2, 2025, "20.00", 120},
    {"120 h, south", -45, 20, 2, 2025, "20.00", 120},
    {"top label -16.00", 50, 15, 6, -500, "9.30", 24},
    {"south pole", -90, 1, 1, 1900, "0.00", 24},
    {"equator", 0, 21, 3, 2000, "12.00", 24},
    {"Sydney", -33.87, 15, 1, 2025, "20.00", 24, false, "Australia/Sydney", 151.21},
    {"long zone name", 50, 5, 3, 2015, "20.00", 24, false, "America/Argentina/ComodRivadavia"},
    {"long zone name, English", 50, 5, 3, 2015, "20.00", 24, true,
     "America/Argentina/ComodRivadavia"},
    {"English, 24 h", 50, 5, 3, 2015, "20.00", 24, true},
    // A campaign of two schools: the stars, the observing window's band, the
    // second site's track and their lines in the legend.
    {"planning, two sites", 53.59, 24, 3, 2026, "19.00", 8, false, "Europe/Berlin", 10.0, false,
     "Ort B: 47.77 9.28 Europe/Berlin\n"},
    {"planning, two sites, English", 53.59, 24, 3, 2026, "19.00", 8, true, "Europe/Berlin", 10.0,
     false, "Ort B: 47.77 9.28 Europe/Berlin\n"},
};

// A screen and the font of the diagrams: 10 points as the runs without a window
// draw them (Batch::RenderImages), 12 points as the window does after the
// information text (drawn here with the same routines onto an SVG); the screen's
// look or a projector's (--projector); or no screen at all but a landscape page
// of A4 or letter (the vector images without --size, 10 points).
enum class TPage { None, A4, Letter };
struct TScreen {
  QSize Size;
  int32_t FontSize;
  bool Projector = false;
  TPage Page = TPage::None;
};
const TScreen Screens[] = {
    {{480, 640}, 10},
    {{640, 480}, 10},
    {{600, 800}, 10},
    {{800, 600}, 10},
    {{1024, 768}, 10},
    {{1280, 720}, 10},
    {{1920, 1080}, 10},
    {{2560, 1440}, 10},
    {{480, 640}, 12},
    {{640, 480}, 12},
    {{800, 600}, 12},
    {{1024, 768}, 12},
    {{1920, 1080}, 12},
    {{2560, 1440}, 12},
    {{480, 640}, 10, true},
    {{640, 480}, 10, true},
    {{600, 800}, 10, true},
    {{800, 600}, 10, true},
    {{1024, 768}, 10, true},
    {{1280, 720}, 10, true},
    {{1920, 1080}, 10, true},
    {{2560, 1440}, 10, true},
    {{640, 480}, 12, true},
    {{1024, 768}, 12, true},
    {{1920, 1080}, 12, true},
    {{}, 10, false, TPage::A4},
    {{}, 10, false, TPage::Letter},
    {{}, 10, true, TPage::A4},
    {{}, 10, true, TPage::Letter},
};

// The paper of a page layout, and the canvas it is drawn on (the printable area
// at 96 dpi).
Uhr::TPaper PaperOf(TPage page) {
  return page == TPage::Letter ? Uhr::TPaper::Letter : Uhr::TPaper::A4;
}
QSize CanvasOf(const TScreen& screen) {
  if (screen.Page == TPage::None) return screen.Size;
  return Uhr::PageCanvasSize(Worksheet::LandscapePage(PaperOf(screen.Page)));
}

// What one SVG holds: the canvas size, coloured strokes (with their width),
// filled rectangles in colour, and texts with their boxes.
struct TStroke {
  QPointF A, B;
  double Width;
};
struct TText {
  QString Text;
  QRectF Box;
};
struct TPicture {
  double Width = 0, Height = 0;  // the view box: the canvas, or the whole page
  // Not black, not white; and the closed black outlines (the parallax diagram's
  // start square), which are no axis.
  std::vector<TStroke> Strokes;
  std::vector<QRectF> Blocks;  // not black, not white
  std::vector<TText> Texts;
  double TextHeight = 0;  // pixels, of the texts' font
  // Every stroke and every coloured or black block with its place in the drawing
  // order, and the white rectangles after the first (the texts' backgrounds):
  // a background drawn after a mark must not cover it.
  struct TOrdered {
    int Order;
    TStroke Stroke;
    QRectF Block;  // empty for a stroke
  };
  std::vector<TOrdered> Inks;
  std::vector<std::pair<int, QRectF>> Backgrounds;
  // The transforms of the groups that hold the strokes, blocks and texts: one, the
  // canvas's place (on a page the printable area's corner), if all share the
  // canvas's pixels.
  std::set<QString> Transforms;
};

bool IsCurveColour(const QString& colour) {
  const QString c = colour.toLower();
  return !c.isEmpty() && c != QLatin1String("none") && c != QLatin1String("#000000") &&
         c != QLatin1String("#ffffff");
}

// The box of a text element (x, baseline y, font size in pixels) by the metrics
// of the font the diagrams use (Liberation Mono, fully hinted, 96 dpi).
QRectF TextBox(double x, double baseline, double pixelSize, const QString& text, double& height) {
  static const QImage device(1, 1, QImage::Format_RGB32);
  QFont font(QStringLiteral("Liberation Mono"));
  font.setPointSizeF(pixelSize * 72.0 / 96.0);
  font.setHintingPreference(QFont::PreferFullHinting);
  const QFontMetrics metrics(font, &device);
  height = metrics.height();
  return QRectF(x, baseline - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
}

TPicture ReadSvg(const QString& path) {
  TPicture picture;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  // The stroke, its width, the fill and the transform of the enclosing groups.
  std::vector<QString> strokes{QString()}, fills{QString()}, transforms{QString()};
  std::vector<double> widths{1.0};
  int order = 0;
  bool cleared = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
      strokes.pop_back();
      fills.pop_back();
      widths.pop_back();
      transforms.pop_back();
      continue;
    }
    if (!xml.isStartElement()) continue;
    const auto a = xml.attributes();
    const auto name = xml.name();
    if (name == QLatin1String("svg")) {
      const QStringList box = a.value(QLatin1String("viewBox")).toString().split(u' ');
      picture.Width = box.value(2).toDouble();
      picture.Height = box.value(3).toDouble();
    } else if (name == QLatin1String("g")) {
      strokes.push_back(a.hasAttribute(QLatin1String("stroke"))
                            ? a.value(QLatin1String("stroke")).toString()
                            : strokes.back());
      fills.push_back(a.hasAttribute(QLatin1String("fill"))
                          ? a.value(QLatin1String("fill")).toString()
                          : fills.back());
      widths.push_back(a.hasAttribute(QLatin1String("stroke-width"))
                           ? a.value(QLatin1String("stroke-width")).toDouble()
                           : widths.back());
      transforms.push_back(a.hasAttribute(QLatin1String("transform"))
                               ? a.value(QLatin1String("transform")).toString()
                               : transforms.back());
    } else if (name == QLatin1String("polyline")) {
      std::vector<QPointF> points;
      for (const QString& pair :
           a.value(QLatin1String("points")).toString().split(u' ', Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(u',');
        points.emplace_back(xy.value(0).toDouble(), xy.value(1).toDouble());
      }
      const bool closed = points.size() >= 5 && points.front() == points.back();
      const bool black = strokes.back().toLower() == QLatin1String("#000000");
      if (IsCurveColour(strokes.back()) || black)
        for (size_t i = 1; i < points.size(); ++i)
          picture.Inks.push_back({++order, {points[i - 1], points[i], widths.back()}, QRectF()});
      if (!IsCurveColour(strokes.back()) && !(black && closed)) continue;
      picture.Transforms.insert(transforms.back());
      for (size_t i = 1; i < points.size(); ++i)
        picture.Strokes.push_back({points[i - 1], points[i], widths.back()});
    } else if (name == QLatin1String("rect")) {
      const QRectF rect(
          a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble(),
          a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble());
      if (fills.back().toLower() == QLatin1String("#ffffff")) {
        if (cleared) picture.Backgrounds.emplace_back(++order, rect);
        cleared = true;
      } else if (fills.back().toLower() == QLatin1String("#000000")) {
        picture.Inks.push_back({++order, {}, rect});
      }
      if (!IsCurveColour(fills.back())) continue;
      picture.Inks.push_back({++order, {}, rect});
      picture.Transforms.insert(transforms.back());
      picture.Blocks.emplace_back(
          a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble(),
          a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble());
    } else if (name == QLatin1String("text")) {
      const double x = a.value(QLatin1String("x")).toDouble();
      const double y = a.value(QLatin1String("y")).toDouble();
      const double size = a.value(QLatin1String("font-size")).toDouble();
      const QString text = xml.readElementText();
      picture.Transforms.insert(transforms.back());
      TText t{text, TextBox(x, y, size, text, picture.TextHeight)};
      picture.Texts.push_back(t);
    }
  }
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return picture;
}

// Distance from point p to the rectangle r (0 inside).
double Distance(const QPointF& p, const QRectF& r) {
  const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
  const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
  return std::hypot(dx, dy);
}

// Distance from point p to the segment a..b.
double Distance(const QPointF& p, const QPointF& a, const QPointF& b) {
  const QPointF v = b - a;
  const double len2 = QPointF::dotProduct(v, v);
  const double u = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, v) / len2, 0.0, 1.0) : 0.0;
  const QPointF q = a + u * v - p;
  return std::hypot(q.x(), q.y());
}

// Whether the ink of a stroke (within half its width of the segment) reaches into
// the box: the segment crosses the box, or comes closer than half its width.
bool StrokeMeets(const TStroke& s, const QRectF& box) {
  const double half = s.Width / 2;
  if (box.contains(s.A) || box.contains(s.B)) return true;
  const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
  for (int i = 0; i < 4; ++i) {
    QPointF crossing;
    if (QLineF(s.A, s.B).intersects(QLineF(corners[i], corners[(i + 1) % 4]), &crossing) ==
        QLineF::BoundedIntersection)
      return true;
  }
  if (Distance(s.A, box) < half || Distance(s.B, box) < half) return true;
  for (const QPointF& c : corners)
    if (Distance(c, s.A, s.B) < half) return true;
  return false;
}

// A tick's label: a number such as " 0.8", "-0.4" or "-16.00".
bool IsTickLabel(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^ *-?[0-9]+\\.[0-9]+$"));
  return number.match(text).hasMatch();
}

// The row of the longest horizontal and the column of the longest vertical black
// stroke: the axes.
void AxesOf(const TPicture& picture, double& row, double& column) {
  double across = 0, up = 0;
  for (const auto& ink : picture.Inks) {
    if (!ink.Block.isEmpty()) continue;
    const TStroke& s = ink.Stroke;
    if (s.A.y() == s.B.y() && std::fabs(s.B.x() - s.A.x()) > across) {
      across = std::fabs(s.B.x() - s.A.x());
      row = s.A.y();
    }
    if (s.A.x() == s.B.x() && std::fabs(s.B.y() - s.A.y()) > up) {
      up = std::fabs(s.B.y() - s.A.y());
      column = s.A.x();
    }
  }
}

// The site of a case as the command line gives it.
Parameter::TSite SiteOf(const TCase& c, bool projector = false) {
  Parameter::TSite site;
  site.Projector = projector;
  if (c.Zone != nullptr) {
    QString error;
    site.HasZone = Zeitzone::ParseZone(QString::fromLatin1(c.Zone), site.Zone, error);
    EXPECT_TRUE(site.HasZone) << error.toStdString();
    site.HasLongitude = true;
    site.Longitude = c.Longitude;
  }
  return site;
}

class SvgRuns : public ::testing::Test {
 protected:
  QTemporaryDir Dir;
  QTranslator English;

  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    ASSERT_TRUE(English.load(QStringLiteral(MP_EN_QM_FILE))) << MP_EN_QM_FILE;
  }
  void TearDown() override { QCoreApplication::removeTranslator(&English); }

  // Writes the diagrams of a case as SVG files (those named), screen pictures of
  // size or, for a page, laid out for it, for the screen or a projector; false when
  // the program refused.
  // The parameter file of a case (its six values and its planning lines).
  QString WriteParameters(const TCase& c) {
    const QString params = Dir.filePath(QStringLiteral("run.txt"));
    QFile file(params);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    QTextStream(&file) << c.Latitude << '\n'
                       << c.Day << '\n'
                       << c.Month << '\n'
                       << c.Year << '\n'
                       << c.Clock << '\n'
                       << c.Hours << '\n'
                       << (c.Plan != nullptr ? c.Plan : "");
    file.close();
    return params;
  }

  bool Render(const TCase& c, QSize size, const QString& track, const QString& residual,
              const QString& parallax = QString(), bool projector = false,
              TPage page = TPage::None) {
    const QString params = WriteParameters(c);
    if (params.isEmpty()) return false;
    const Parameter::TSite site = SiteOf(c, projector);
    if (c.English)
      QCoreApplication::installTranslator(&English);
    else
      QCoreApplication::removeTranslator(&English);
    Batch::TImageLayout layout;
    layout.Size = size;
    layout.SizeGiven = page == TPage::None;
    layout.Paper = PaperOf(page);
    const int status = Batch::RenderImages(params, track, residual, layout, site, parallax);
    QCoreApplication::removeTranslator(&English);
    Diagrams::Look.Plan = Planning::TPlan();
    return status == 0;
  }

  // The three diagrams of a case drawn as the window draws them, in the font of
  // fontSize points, onto a canvas of size recorded as SVG files.
  bool RenderInWindowFont(const TCase& c, QSize size, int32_t fontSize, const QString& track,
                          const QString& residual, const QString& parallax, bool projector) {
    if (c.English) QCoreApplication::installTranslator(&English);
    const QString params = WriteParameters(c);
    if (params.isEmpty()) return false;
    TrackPlanning::UsePlanFile(params);
    Program::State.CommandLineSite = SiteOf(c, projector);
    TestRun::Start(TestRun::Values(c.Latitude, c.Day, c.Month, c.Year,
                                   QString::fromLatin1(c.Clock).toDouble(), c.Hours));
    Program::State.CommandLineSite = Parameter::TSite();
    QImage canvas(size, QImage::Format_RGB32);
    KernGraf::AttachCanvas(&canvas);
    KernGraf::SetFont(QStringLiteral("Courier"), fontSize, 0);
    KernGraf::ClearDevice();
    KernGraf::InitPalette();
    KernGraf::SetTextJustify(0, 0);
    bool done = true;
    try {
      Uhr::StartVectorImage("SVG");
      TestRun::DrawTrack();
      Uhr::FinishVectorImage(track);
      Uhr::StartVectorImage("SVG");
      TestRun::DrawResidual();
      Uhr::FinishVectorImage(residual);
      Uhr::StartVectorImage("SVG");
      TestRun::DrawParallaxDiagram(Program::State.CurrentRun, Program::State.CurrentTracks,
                                   Program::State.CurrentParallax);
      Uhr::FinishVectorImage(parallax);
    } catch (const KernGraf::TPlatformError&) {
      Uhr::AbandonVectorImage();
      done = false;
    }
    KernGraf::AttachCanvas(nullptr);
    QCoreApplication::removeTranslator(&English);
    Diagrams::Look.Plan = Planning::TPlan();
    return done;
  }
};

class DiagramGeometry : public SvgRuns, public ::testing::WithParamInterface<TScreen> {};

// The texts of a picture in drawing order, joined by line breaks.
QString JoinedTexts(const TPicture& picture) {
  QStringList texts;
  for (const TText& text : picture.Texts) texts << text.Text;
  return texts.join(u'\n');
}

TEST_F(SvgRuns, OneHourRunShowsTheMotionOfItsHourInTheSingular) {
  // 50N 1.3.2015 20.00, 1 hour: both headers say "1 Stunde" ("1 hour"), and the
  // hourly motion is the one hour's, not the search's start values 6.28 and 0.00.
  const TCase run = {"one hour", 50, 1, 3, 2015, "20.00", 1};
  const QString track = Dir.filePath(QStringLiteral("t.svg"));
  const QString residual = Dir.filePath(QStringLiteral("r.svg"));
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "German");
    TCase c = run;
    c.English = english;
    ASSERT_TRUE(Render(c, QSize(1920, 1080), track, residual));
    const QString t = JoinedTexts(ReadSvg(track));
    const QString r = JoinedTexts(ReadSvg(residual));
    const QString hour = english ? QStringLiteral("for 1 hour,") : QStringLiteral("in 1 Stunde,");
    EXPECT_TRUE(t.contains(hour)) << t.toStdString();
    EXPECT_TRUE(r.contains(english ? QStringLiteral("for 1 hour") : QStringLiteral("in 1 Stunde")))
        << r.toStdString();
    for (const QString& texts : {t, r})
      EXPECT_FALSE(texts.contains(QStringLiteral("1 Stunden")) ||
                   texts.contains(QStringLiteral("1 hours")));
    EXPECT_FALSE(t.contains(QStringLiteral("6.28")));
    EXPECT_FALSE(t.contains(QStringLiteral(": 0.00")));
  }
}

TEST_F(SvgRuns, ResidualHeaderWrapsTheSiteOnSmallScreens) {
  // The residual header's latitude line with a zone: on 480x640 (Sydney) and on
  // 640x480 (a long zone name, both languages) it goes on in the next line, cut
  // at blanks: the zone's name stands whole, and every line ends on the canvas.
  struct TScreenCase {
    TCase Run;
    QSize Size;
  };
  const TScreenCase cases[] = {
      {{"Sydney", -33.87, 15, 1, 2025, "20.00", 24, false, "Australia/Sydney", 151.21},
       QSize(480, 640)},
      {{"long zone", 50, 5, 3, 2015, "20.00", 24, false, "America/Argentina/ComodRivadavia"},
       QSize(640, 480)},
      {{"long zone, English", 50, 5, 3, 2015, "20.00", 24, true,
        "America/Argentina/ComodRivadavia"},
       QSize(640, 480)},
  };
  for (const TScreenCase& c : cases) {
    SCOPED_TRACE(c.Run.Name);
    const QString residual = Dir.filePath(QStringLiteral("r.svg"));
    ASSERT_TRUE(Render(c.Run, c.Size, QString(), residual));
    const TPicture picture = ReadSvg(residual);
    bool whole = false;
    for (const TText& text : picture.Texts) {
      EXPECT_LE(text.Box.right(), picture.Width) << text.Text.toStdString();
      whole = whole || text.Text.contains(QString::fromLatin1(c.Run.Zone));
    }
    EXPECT_TRUE(whole) << JoinedTexts(picture).toStdString();
  }
}

TEST_F(SvgRuns, ParallaxClockLabelsStandByTheirSamplesAndOnNoOtherText) {
  // Each clock time drawn ("hh:mm") names a sample of a sixth full hour and stands
  // within three lines' height of it; "Start hh:mm" names sample 0 and stands by
  // it; no other text overlaps either. Each clock time stands once, on the first
  // day: later days repeat it, and the start's own a day later is left out. Where
  // the figure leaves room (a large screen) every sixth hour of the first day is
  // labelled. Clock times in MEZ, counted from the start here.
  struct TLabelCase {
    TCase Run;
    QSize Size;
    bool Projector;
    TPage Page;
    int32_t AtLeast;  // clock labels at least (the start's not counted); -1: every one
  };
  const TLabelCase cases[] = {
      {{"north, 24 h", 50, 7, 2, 2025, "20.00", 24}, QSize(1920, 1080), false, TPage::None, -1},
      {{"south, 24 h", -35, 5, 3, 2015, "20.00", 24}, QSize(1920, 1080), false, TPage::None, -1},
      {{"north, 24 h, projector", 50, 7, 2, 2025, "20.00", 24},
       QSize(1920, 1080),
       true,
       TPage::None,
       -1},
      {{"north, 24 h, portrait", 50, 7, 2, 2025, "20.00", 24},
       QSize(480, 640),
       false,
       TPage::None,
       -1},
      {{"north, 24 h, A4", 50, 7, 2, 2025, "20.00", 24}, QSize(), false, TPage::A4, -1},
      {{"120 h", 50, 5, 3, 2015, "20.00", 120}, QSize(1920, 1080), false, TPage::None, -1},
      {{"120 h, projector", 50, 5, 3, 2015, "20.00", 120}, QSize(800, 600), true, TPage::None, 2},
      {{"3 h", 40, 16, 4, 2015, "8.00", 3}, QSize(1024, 768), false, TPage::None, 0},
  };
  const QRegularExpression clock(QStringLiteral("^(\\d\\d):(\\d\\d)$"));
  for (const TLabelCase& c : cases) {
    SCOPED_TRACE(c.Run.Name);
    const QString file = Dir.filePath(QStringLiteral("parallax.svg"));
    ASSERT_TRUE(Render(c.Run, c.Size.isValid() ? c.Size : QSize(1920, 1080), QString(), QString(),
                       file, c.Projector, c.Page));
    // The plot frame as the parallax diagram, drawn last, left it: the samples'
    // canvas places.
    Program::State.CommandLineSite = SiteOf(c.Run);
    TestRun::Start(TestRun::Values(c.Run.Latitude, c.Run.Day, c.Run.Month, c.Run.Year,
                                   QString::fromLatin1(c.Run.Clock).toDouble(), c.Run.Hours));
    TestRun::Compute();
    const ParallaxDiagram::TParallax p =
        ParallaxDiagram::ComputeParallax(Program::State.CurrentRun, Program::State.CurrentTracks);
    const auto point = [&p](int32_t j) {
      return QPointF(PlotFrame::WorldToScreenX(p.Ra[j]) + 0.5,
                     PlotFrame::WorldToScreenY(p.Dec[j]) + 0.5);
    };
    const double clock0 = QString::fromLatin1(c.Run.Clock).toDouble();
    const int32_t startMinutes = static_cast<int32_t>(
        std::lround(std::floor(clock0) * 60 + (clock0 - std::floor(clock0)) * 100));

    const TPicture picture = ReadSvg(file);
    const double reach = 3 * picture.TextHeight + (c.Projector ? 14 : 7) + 2;
    int32_t labels = 0;
    bool start = false;
    std::set<QString> clocks;
    for (const TText& text : picture.Texts) {
      const QString t = text.Text.trimmed();
      std::vector<int32_t> samples;  // the samples it may name
      if (t.startsWith(QStringLiteral("Start "))) {
        EXPECT_EQ(t, QStringLiteral("Start %1:%2")
                         .arg(startMinutes / 60, 2, 10, QLatin1Char('0'))
                         .arg(startMinutes % 60, 2, 10, QLatin1Char('0')));
        samples.push_back(0);
        start = true;
      } else if (const QRegularExpressionMatch m = clock.match(t); m.hasMatch()) {
        const int32_t minutes = m.captured(1).toInt() * 60 + m.captured(2).toInt();
        for (int32_t j = 24; j <= p.Last; j += 24)
          if ((startMinutes + j * 15) % 1440 == minutes) samples.push_back(j);
        EXPECT_FALSE(samples.empty()) << t.toStdString() << " names no sixth full hour";
        EXPECT_TRUE(clocks.insert(t).second) << t.toStdString() << " stands twice";
        EXPECT_NE(minutes, startMinutes) << "the start's clock time again";
        ++labels;
      } else {
        continue;
      }
      double nearest = 1e9;
      for (const int32_t j : samples) nearest = std::min(nearest, Distance(point(j), text.Box));
      EXPECT_GT(nearest, 0.0) << t.toStdString() << " covers its sample";
      EXPECT_LE(nearest, reach) << t.toStdString() << " stands " << nearest << " px off";
      for (const TText& other : picture.Texts) {
        if (&other == &text) continue;
        EXPECT_FALSE(other.Box.intersects(text.Box))
            << t.toStdString() << " overlaps \"" << other.Text.toStdString() << "\"";
      }
    }
    EXPECT_TRUE(start) << "the start is labelled";
    // Every sixth full hour of the first day but the start's own a day later.
    int32_t every = 0;
    for (int32_t j = 24; j <= std::min(p.Last, 96); j += 24) every += j != 96;
    EXPECT_GE(labels, c.AtLeast < 0 ? every : c.AtLeast);
    EXPECT_LE(labels, every);
  }
  Program::State.CommandLineSite = Parameter::TSite();
}

// What every picture of the geometry test must hold, canvas W x H: its texts
// inside the canvas and (but for a tick's labels) clear of the curves and dots,
// no text's background over a mark drawn before it, no text on another.
void CheckTextsOf(const TPicture& picture, const char* which, bool ownLegend, double W, double H) {
  ASSERT_FALSE(picture.Texts.empty());
  ASSERT_FALSE(picture.Strokes.empty() && picture.Blocks.empty()) << which;
  // Every element on the canvas's pixels: one transform for all of them.
  EXPECT_EQ(picture.Transforms.size(), 1u) << which;
  // The track diagram's legend shows a piece of each track's line and its dots
  // in its bottom rows, some of them inside its own text on purpose: they are no
  // curve.
  const double legendTop = H - 5 * picture.TextHeight;
  for (const TText& text : picture.Texts) {
    const std::string t = text.Text.toStdString();
    // Inside the canvas, whole: the header, the axes' texts and the legends
    // (whose font gets smaller where a line would not fit).
    EXPECT_TRUE(text.Box.left() >= 0 && text.Box.top() >= 0 && text.Box.right() <= W &&
                text.Box.bottom() <= H)
        << which << ": \"" << t << "\" leaves the canvas";
    // A tick's label is never left out: where no place beside its tick is free
    // it stands over the curve, which its background leaves visible (below).
    if (IsTickLabel(text.Text)) continue;
    for (const TStroke& s : picture.Strokes) {
      if (ownLegend && std::min(s.A.y(), s.B.y()) >= legendTop) continue;
      EXPECT_FALSE(StrokeMeets(s, text.Box))
          << which << ": \"" << t << "\" meets the curve (" << s.A.x() << ", " << s.A.y() << ")..("
          << s.B.x() << ", " << s.B.y() << ")";
    }
    for (const QRectF& b : picture.Blocks) {
      if (ownLegend && b.top() >= legendTop) continue;
      EXPECT_FALSE(b.intersects(text.Box))
          << which << ": \"" << t << "\" meets the dot at (" << b.x() << ", " << b.y() << ")";
    }
  }
  // No text's background hides an axis, a tick, a curve or a dot drawn before it
  // (the pixel at the rectangle's edge excepted: boxes may touch).
  for (const auto& [at, background] : picture.Backgrounds) {
    const QRectF inner = background.adjusted(1, 1, -1, -1);
    for (const auto& ink : picture.Inks) {
      if (ink.Order > at) break;
      const bool hidden = ink.Block.isEmpty()
                              ? StrokeMeets({ink.Stroke.A, ink.Stroke.B, 0.0}, inner)
                              : ink.Block.intersects(inner);
      EXPECT_FALSE(hidden) << which << ": a text's background at (" << background.x() << ", "
                           << background.y() << ") hides a mark drawn before it";
      if (hidden) break;
    }
  }
  // No text on another (headers, a wrapped site line, the extents under it,
  // labels, titles); boxes by the font's metrics may share a pixel's edge, as the
  // header's rows do. The track diagram's legend line is drawn twice over itself.
  const std::vector<TText>& texts = picture.Texts;
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t k = i + 1; k < texts.size(); ++k) {
      if (texts[i].Text == texts[k].Text && texts[i].Box == texts[k].Box) continue;
      const QRectF a = texts[i].Box.adjusted(1, 1, -1, -1);
      EXPECT_FALSE(a.intersects(texts[k].Box.adjusted(1, 1, -1, -1)))
          << which << ": \"" << texts[i].Text.toStdString() << "\" on \""
          << texts[k].Text.toStdString() << "\"";
    }
}

// Every labelled tick of the parallax diagram has its label once, on its own
// axis's side (an x label below the x axis, a y label left of the y axis) and
// beside its tick: -0.8 r, -0.4 r, 0.4 r and 0.8 r on both axes. The plot frame is
// the parallax diagram's, drawn last.
void CheckParallaxTickLabels(const TPicture& parallax, const Tracks::TTracks& tables) {
  const ParallaxDiagram::TParallax p =
      ParallaxDiagram::ComputeParallax(Program::State.CurrentRun, tables);
  const ParallaxDiagram::TView view = ParallaxDiagram::ParallaxView(p);
  const long double r = view.R;
  const long double format = 1.0L + view.Decimals / 10.0L;
  double row = 0, column = 0;
  AxesOf(parallax, row, column);
  // Half the distance between two labelled ticks.
  const double half =
      std::fabs(PlotFrame::WorldToScreenX(0.4L * r) - PlotFrame::WorldToScreenX(0.0L)) / 2.0;
  const auto along = [](const QRectF& b, const QPointF& t, bool onX) {
    return onX ? std::fabs(b.center().x() - t.x()) : std::fabs(b.center().y() - t.y());
  };
  for (const long double v : {-0.8L, -0.4L, 0.4L, 0.8L}) {
    const long double ra = view.CentreRa + v * r, dec = view.CentreDec + v * r;
    const QString xText = KernGraf::NumToText(ra, format).trimmed();
    const QString yText = KernGraf::NumToText(dec, format).trimmed();
    const QPointF xTick(PlotFrame::WorldToScreenX(ra), row);
    const QPointF yTick(column, PlotFrame::WorldToScreenY(dec));
    std::vector<QRectF> boxes;
    for (const TText& text : parallax.Texts)
      if (text.Text.trimmed() == xText || text.Text.trimmed() == yText) boxes.push_back(text.Box);
    // An enlarged figure's long labels may be thinned out to every fourth tick
    // where they would run together; any that stands is beside its tick.
    if (view.Enlarged && boxes.size() < 2) continue;
    ASSERT_EQ(boxes.size(), 2u) << "parallax diagram: " << xText.toStdString() << ", "
                                << yText.toStdString()
                                << " are not the labels of one tick on each axis";
    // The x axis's label is the box nearer to its tick's column below the row.
    const bool firstIsX = along(boxes[0], xTick, true) + along(boxes[1], yTick, false) <=
                          along(boxes[1], xTick, true) + along(boxes[0], yTick, false);
    const QRectF& xLabel = firstIsX ? boxes[0] : boxes[1];
    const QRectF& yLabel = firstIsX ? boxes[1] : boxes[0];
    EXPECT_TRUE(xLabel.top() > row && along(xLabel, xTick, true) < half)
        << "parallax diagram: the x label " << xText.toStdString()
        << " is not below the x axis beside its tick";
    EXPECT_TRUE(yLabel.right() < column && along(yLabel, yTick, false) < half)
        << "parallax diagram: the y label " << yText.toStdString()
        << " is not left of the y axis beside its tick";
  }
}

// The tracks: no segment across the plot (columns 50 to W - 121), and their
// extent the run's span over an axis that is at most a tenth of an hour longer at
// each end.
void CheckTracksFillThePlot(const TPicture& track, const Tracks::TTracks& tables, double W,
                            double H) {
  const double plotWidth = W - 1 - 170;
  double left = W, right = 0;
  for (const TStroke& s : track.Strokes) {
    if (std::min(s.A.y(), s.B.y()) >= H - 5 * track.TextHeight) continue;  // the legend
    EXPECT_LT(std::fabs(s.B.x() - s.A.x()), plotWidth / 3)
        << "segment (" << s.A.x() << ", " << s.A.y() << ")..(" << s.B.x() << ", " << s.B.y()
        << ") runs across the plot";
    left = std::min({left, s.A.x(), s.B.x()});
    right = std::max({right, s.A.x(), s.B.x()});
  }
  for (const QRectF& b : track.Blocks) {
    if (b.top() >= H - 5 * track.TextHeight) continue;
    left = std::min(left, b.center().x());
    right = std::max(right, b.center().x());
  }
  EXPECT_GE(left, 50 - 3);
  EXPECT_LE(right, W - 1 - 120 + 3);
  const double span = static_cast<double>(
      Diagrams::RightAscensionSpan(Program::State.CurrentRun, tables));  // hours
  EXPECT_GE(right - left, plotWidth * span / (span + 0.2) - 3)
      << "the tracks take " << (right - left) << " of " << plotWidth << " pixels";
}

TEST_P(DiagramGeometry, NoTextMeetsACurveAndTheTracksFillThePlot) {
  const TScreen& screen = GetParam();
  const QSize size = CanvasOf(screen);
  const int32_t fontSize = screen.FontSize;
  for (const TCase& c : Cases) {
    SCOPED_TRACE(std::string(c.Name) + " on " + std::to_string(size.width()) + "x" +
                 std::to_string(size.height()) + " at " + std::to_string(fontSize) + " pt" +
                 (screen.Projector ? ", projector" : "") +
                 (screen.Page != TPage::None ? ", page" : ""));
    const QString trackFile = Dir.filePath(QStringLiteral("track.svg"));
    const QString residualFile = Dir.filePath(QStringLiteral("residual.svg"));
    const QString parallaxFile = Dir.filePath(QStringLiteral("parallax.svg"));
    if (fontSize == 10)
      ASSERT_TRUE(Render(c, screen.Size.isValid() ? screen.Size : QSize(1920, 1080), trackFile,
                         residualFile, parallaxFile, screen.Projector, screen.Page));
    else
      ASSERT_TRUE(RenderInWindowFont(c, size, fontSize, trackFile, residualFile, parallaxFile,
                                     screen.Projector));

    // The case is what its name says: the stored right ascension jumps at 0 h.
    Program::State.CommandLineSite = SiteOf(c);
    TestRun::Start(TestRun::Values(c.Latitude, c.Day, c.Month, c.Year,
                                   QString::fromLatin1(c.Clock).toDouble(), c.Hours));
    Program::State.CommandLineSite = Parameter::TSite();
    const Tracks::TTracks tables = Tracks::ComputeTracks(Program::State.CurrentRun);
    EXPECT_EQ(tables.RaMax - tables.RaMin > 12.0L, c.CrossesZero);

    const TPicture track = ReadSvg(trackFile);
    const TPicture residual = ReadSvg(residualFile);
    const TPicture parallax = ReadSvg(parallaxFile);
    // A screen picture's view box is its canvas; a page's is the page, which holds
    // the canvas.
    if (screen.Page == TPage::None) {
      ASSERT_EQ(track.Width, size.width());
      ASSERT_EQ(track.Height, size.height());
    } else {
      ASSERT_GT(track.Width, size.width());
      ASSERT_GT(track.Height, size.height());
    }
    const double W = size.width(), H = size.height();

    CheckTextsOf(track, "track diagram", true, W, H);
    CheckTextsOf(residual, "residual diagram", false, W, H);
    CheckTextsOf(parallax, "parallax diagram", false, W, H);
    CheckParallaxTickLabels(parallax, tables);
    CheckTracksFillThePlot(track, tables, W, H);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DiagramGeometry, ::testing::ValuesIn(Screens),
                         [](const ::testing::TestParamInfo<TScreen>& info) {
                           const TScreen& p = info.param;
                           const std::string look = p.Projector ? "_projector" : "";
                           if (p.Page != TPage::None)
                             return std::string(p.Page == TPage::A4 ? "A4" : "Letter") + look;
                           return std::to_string(p.Size.width()) + "x" +
                                  std::to_string(p.Size.height()) + "_" +
                                  std::to_string(p.FontSize) + "pt" + look;
                         });

}  // namespace
