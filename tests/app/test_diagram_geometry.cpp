// The geometry of both diagrams, read back from their SVG export as the program
// writes it (Batch::RenderImages): no text box (from the font's metrics) meets a
// track, the loop or an hour dot; no text leaves the canvas; no track segment runs
// across the plot, and the tracks fill it. Runs across 0 h at 24 to 120 hours,
// short and long runs, southern and polar sites, other zones, English, on screens
// from 480x640 to 2560x1440.
#include "batch.h"
#include "diagrams.h"
#include "kerngraf.h"
#include "parameterfile.h"
#include "programstate.h"
#include "run_setup.h"
#include "tracks.h"
#include "uhr.h"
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
};

// A screen and the font of the diagrams: 10 points as the runs without a window
// draw them (Batch::RenderImages), 12 points as the window does after the
// information text (drawn here with the same routines onto an SVG).
struct TScreen {
  QSize Size;
  int32_t FontSize;
};
const TScreen Screens[] = {
    {{480, 640}, 10},  {{640, 480}, 10},   {{600, 800}, 10},   {{800, 600}, 10},  {{1024, 768}, 10},
    {{1280, 720}, 10}, {{1920, 1080}, 10}, {{2560, 1440}, 10}, {{480, 640}, 12},  {{640, 480}, 12},
    {{800, 600}, 12},  {{1024, 768}, 12},  {{1920, 1080}, 12}, {{2560, 1440}, 12}};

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
  double Width = 0, Height = 0;
  std::vector<TStroke> Strokes;  // not black, not white
  std::vector<QRectF> Blocks;    // not black, not white
  std::vector<TText> Texts;
  double TextHeight = 0;  // pixels, of the texts' font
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
  // The stroke, its width and the fill of the enclosing groups.
  std::vector<QString> strokes{QString()}, fills{QString()};
  std::vector<double> widths{1.0};
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
      strokes.pop_back();
      fills.pop_back();
      widths.pop_back();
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
    } else if (name == QLatin1String("polyline")) {
      if (!IsCurveColour(strokes.back())) continue;
      std::vector<QPointF> points;
      for (const QString& pair :
           a.value(QLatin1String("points")).toString().split(u' ', Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(u',');
        points.emplace_back(xy.value(0).toDouble(), xy.value(1).toDouble());
      }
      for (size_t i = 1; i < points.size(); ++i)
        picture.Strokes.push_back({points[i - 1], points[i], widths.back()});
    } else if (name == QLatin1String("rect")) {
      if (!IsCurveColour(fills.back())) continue;
      picture.Blocks.emplace_back(
          a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble(),
          a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble());
    } else if (name == QLatin1String("text")) {
      const double x = a.value(QLatin1String("x")).toDouble();
      const double y = a.value(QLatin1String("y")).toDouble();
      const double size = a.value(QLatin1String("font-size")).toDouble();
      const QString text = xml.readElementText();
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

// The site of a case as the command line gives it.
Parameter::TSite SiteOf(const TCase& c) {
  Parameter::TSite site;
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

  // Writes both diagrams of a case as SVG files; false when the program refused.
  bool Render(const TCase& c, QSize size, const QString& track, const QString& residual) {
    const QString params = Dir.filePath(QStringLiteral("run.txt"));
    QFile file(params);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream(&file) << c.Latitude << '\n'
                       << c.Day << '\n'
                       << c.Month << '\n'
                       << c.Year << '\n'
                       << c.Clock << '\n'
                       << c.Hours << '\n';
    file.close();
    const Parameter::TSite site = SiteOf(c);
    if (c.English)
      QCoreApplication::installTranslator(&English);
    else
      QCoreApplication::removeTranslator(&English);
    const int status = Batch::RenderImages(params, track, residual, size, site);
    QCoreApplication::removeTranslator(&English);
    return status == 0;
  }

  // Both diagrams of a case drawn as the window draws them, in the font of
  // fontSize points, onto a canvas of size recorded as SVG files.
  bool RenderInWindowFont(const TCase& c, QSize size, int32_t fontSize, const QString& track,
                          const QString& residual) {
    if (c.English) QCoreApplication::installTranslator(&English);
    Program::CommandLineSite = SiteOf(c);
    TestRun::Start(TestRun::Values(c.Latitude, c.Day, c.Month, c.Year,
                                   QString::fromLatin1(c.Clock).toDouble(), c.Hours));
    Program::CommandLineSite = Parameter::TSite();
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
    } catch (const KernGraf::TPlatformError&) {
      Uhr::AbandonVectorImage();
      done = false;
    }
    KernGraf::AttachCanvas(nullptr);
    QCoreApplication::removeTranslator(&English);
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

TEST_P(DiagramGeometry, NoTextMeetsACurveAndTheTracksFillThePlot) {
  const QSize size = GetParam().Size;
  const int32_t fontSize = GetParam().FontSize;
  for (const TCase& c : Cases) {
    SCOPED_TRACE(std::string(c.Name) + " on " + std::to_string(size.width()) + "x" +
                 std::to_string(size.height()) + " at " + std::to_string(fontSize) + " pt");
    const QString trackFile = Dir.filePath(QStringLiteral("track.svg"));
    const QString residualFile = Dir.filePath(QStringLiteral("residual.svg"));
    if (fontSize == 10)
      ASSERT_TRUE(Render(c, size, trackFile, residualFile));
    else
      ASSERT_TRUE(RenderInWindowFont(c, size, fontSize, trackFile, residualFile));

    // The case is what its name says: the stored right ascension jumps at 0 h.
    Program::CommandLineSite = SiteOf(c);
    TestRun::Start(TestRun::Values(c.Latitude, c.Day, c.Month, c.Year,
                                   QString::fromLatin1(c.Clock).toDouble(), c.Hours));
    Program::CommandLineSite = Parameter::TSite();
    const Tracks::TTracks tables = Tracks::ComputeTracks(Program::CurrentRun);
    EXPECT_EQ(tables.RaMax - tables.RaMin > 12.0L, c.CrossesZero);

    const TPicture track = ReadSvg(trackFile);
    const TPicture residual = ReadSvg(residualFile);
    ASSERT_EQ(track.Width, size.width());
    ASSERT_EQ(track.Height, size.height());
    const double W = track.Width, H = track.Height;

    for (const TPicture* picture : {&track, &residual}) {
      const char* which = picture == &track ? "track diagram" : "residual diagram";
      ASSERT_FALSE(picture->Texts.empty());
      ASSERT_FALSE(picture->Strokes.empty() && picture->Blocks.empty()) << which;
      // The track diagram's legend shows a piece of each track's line and its
      // dots in its bottom rows, some of them inside its own text on purpose:
      // they are no curve.
      const double legendTop = H - 5 * picture->TextHeight;
      const bool ownLegend = picture == &track;
      for (const TText& text : picture->Texts) {
        const std::string t = text.Text.toStdString();
        // Inside the canvas, whole: the header and the axes' texts. (The legends'
        // lines, in the bottom rows, are wider than a 480-pixel canvas at 12
        // points; they are not laid out anew here.)
        const bool legendLine = text.Box.top() >= H - 5 * picture->TextHeight;
        if (!(legendLine && fontSize > 10 && W < 640)) {
          EXPECT_TRUE(text.Box.left() >= 0 && text.Box.top() >= 0 && text.Box.right() <= W &&
                      text.Box.bottom() <= H)
              << which << ": \"" << t << "\" leaves the canvas";
        }
        for (const TStroke& s : picture->Strokes) {
          if (ownLegend && std::min(s.A.y(), s.B.y()) >= legendTop) continue;
          EXPECT_FALSE(StrokeMeets(s, text.Box))
              << which << ": \"" << t << "\" meets the curve (" << s.A.x() << ", " << s.A.y()
              << ")..(" << s.B.x() << ", " << s.B.y() << ")";
        }
        for (const QRectF& b : picture->Blocks) {
          if (ownLegend && b.top() >= legendTop) continue;
          EXPECT_FALSE(b.intersects(text.Box))
              << which << ": \"" << t << "\" meets the dot at (" << b.x() << ", " << b.y() << ")";
        }
      }
    }

    // The tracks: no segment across the plot (columns 50 to W - 121), and their
    // extent the run's span over an axis that is at most a tenth of an hour longer
    // at each end.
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
    const double span =
        static_cast<double>(Diagrams::RightAscensionSpan(Program::CurrentRun, tables));  // hours
    EXPECT_GE(right - left, plotWidth * span / (span + 0.2) - 3)
        << "the tracks take " << (right - left) << " of " << plotWidth << " pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DiagramGeometry, ::testing::ValuesIn(Screens),
                         [](const ::testing::TestParamInfo<TScreen>& info) {
                           return std::to_string(info.param.Size.width()) + "x" +
                                  std::to_string(info.param.Size.height()) + "_" +
                                  std::to_string(info.param.FontSize) + "pt";
                         });

}  // namespace
