// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Tests of the measurement diagram and of the page it is built as: the
// displacement against the tables' topocentric minus geocentric places, the
// points as the fitted displacement plus the residual, the page's frames, marks
// and texts for one site and for two, and the renderer (the pixels of the points,
// the SVG's texts, the kernel's state left as it was); the readout of a row and
// the help panel; the run made from the measurements; the worksheet's page of
// the measurements.
#include "canvas_setup.h"
#include "classroom.h"
#include "kerngraf.h"
#include "marks_oracle.h"
#include "measurement.h"
#include "measurement_fixture.h"
#include "measurementdiagram.h"
#include "measurementrun.h"
#include "measurementsheet.h"
#include "page.h"
#include "plotframe.h"
#include "programstate.h"
#include "run.h"
#include "tracks.h"
#include "uhr.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using MeasurementDiagram::TDisplacements;
using Page::TMarkKind;

constexpr long double Pi = 3.14159265358979323846L;

int32_t CountMarks(const Page::TPage& page, TMarkKind kind, int32_t frame, int32_t colour = -1) {
  return static_cast<int32_t>(
      std::count_if(page.Marks.cbegin(), page.Marks.cend(), [&](const Page::TMark& m) {
        return m.Kind == kind && m.Frame == frame && (colour < 0 || m.Colour == colour);
      }));
}

bool HasTextContaining(const Page::TPage& page, const QString& part) {
  return std::any_of(page.Texts.cbegin(), page.Texts.cend(),
                     [&](const Page::TText& t) { return t.Text.contains(part); });
}

// With the fit of examples/mond-nacht.txt: each point lies on the fitted curve
// but for its residual (the curve at the row's instant plus the fit's residual,
// to 0.05": the diagram's right ascension is taken as arc at the mean of the two
// declinations, the fit's at the measured one), the curves run half an hour beyond the first
// and the last row, and the fitted curve is the parallax: the tables'
// topocentric minus geocentric place of the run made from the measurements, to
// 30" of some 2000" (the fitted against the theory's distance, 0.3 %, the
// file's J2000 frame against the program's, the site's height).
TEST(MeasurementDisplacement, PointsLieOnTheFittedParallaxButForTheirResiduals) {
  const MeasurementDiagram::TMeasurements m =
      MeasurementRun::Load(QStringLiteral(MP_SOURCE_DIR "/examples/mond-nacht.txt"));
  const TDisplacements& d = m.Displacements;
  ASSERT_EQ(d.Rows.size(), m.File.Rows.size());
  ASSERT_EQ(d.Fitted.size(), 1u);
  const std::vector<long double>& jd = d.CurveJd[0];
  ASSERT_FALSE(jd.empty());
  EXPECT_NEAR(static_cast<double>(jd.front()),
              static_cast<double>(m.File.Rows.front().JdUt - 0.5L / 24.0L), 1e-9);
  EXPECT_NEAR(static_cast<double>(jd.back()),
              static_cast<double>(m.File.Rows.back().JdUt + 0.5L / 24.0L), 1e-9);
  for (const Measurement::TRowFit& r : m.Fit.Rows) {
    const long double t = m.File.Rows[static_cast<std::size_t>(r.Row)].JdUt;
    const auto k =
        static_cast<std::size_t>(std::min_element(jd.cbegin(), jd.cend(),
                                                  [t](long double a, long double b) {
                                                    return std::fabs(a - t) < std::fabs(b - t);
                                                  }) -
                                 jd.cbegin());
    ASSERT_LT(std::fabs(jd[k] - t), 1e-8L) << "a curve sample at each full-hour row";
    const MeasurementDiagram::TOffset p = d.Rows[static_cast<std::size_t>(r.Row)];
    EXPECT_NEAR(static_cast<double>((p.X - d.Fitted[0][k].X) * 3600.0L),
                static_cast<double>(r.ResRa), 0.05)
        << r.Row;
    EXPECT_NEAR(static_cast<double>((p.Y - d.Fitted[0][k].Y) * 3600.0L),
                static_cast<double>(r.ResDec), 0.05)
        << r.Row;
  }
  const Run::TRun run = Run::PrepareRun(MeasurementRun::RunInputOf(m, Parameter::TSite()));
  const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
  int32_t compared = 0;
  for (int32_t j = 0; j <= tracks.Last; ++j) {
    const long double t = tracks.SampleJD[j];
    for (std::size_t k = 0; k < jd.size(); ++k) {
      if (std::fabs(jd[k] - t) > 1e-6L) continue;
      const long double dec = (tracks.TrackDec[0][j] + tracks.TrackDec[1][j]) * 0.5L;
      const long double x =
          (tracks.TrackRa[1][j] - tracks.TrackRa[0][j]) * 15.0L * std::cos(dec * Pi / 180.0L);
      const long double y = tracks.TrackDec[1][j] - tracks.TrackDec[0][j];
      EXPECT_NEAR(static_cast<double>(d.Fitted[0][k].X * 3600.0L), static_cast<double>(x * 3600.0L),
                  30.0)
          << j;
      EXPECT_NEAR(static_cast<double>(d.Fitted[0][k].Y * 3600.0L), static_cast<double>(y * 3600.0L),
                  30.0)
          << j;
      ++compared;
    }
  }
  EXPECT_GE(compared, 40);
  // The theory's curve: the fitted one for the theory's distance.
  const long double scale = m.Fit.DistanceKm / m.Fit.TheoryDistanceKm;
  EXPECT_NEAR(static_cast<double>(d.Theory[0][10].X),
              static_cast<double>(d.Fitted[0][10].X * scale), 1e-12);
}

// One site: two frames (the plot on equal scales holding every point, the
// residual strip), a point and an error bar per row in the plot, two per row in
// the strip, the fitted curve in blue with an arrow, the theory's in grey, the
// header with the distance and its 1 sigma beside the theory's, a clock-time
// label per row.
TEST(MeasurementPage, OneSiteHasPointsCurvesHeaderAndLabels) {
  Measurement::TFile file;
  Measurement::TFit fit;
  TestMeasurement::OneSite(file, fit);
  const TDisplacements d = TestMeasurement::Displacements(file, fit);
  const Page::TPage page = MeasurementDiagram::MeasurementPage(file, fit, d, {1920, 1080, false});
  ASSERT_EQ(page.Frames.size(), 2u);
  const Page::TFrame& plot = page.Frames[MeasurementDiagram::PlotFrameIndex];
  const long double sx = (plot.Right - plot.Left) / (plot.WorldRight - plot.WorldLeft);
  const long double sy = (plot.Bottom - plot.Top) / (plot.WorldTop - plot.WorldBottom);
  // Equal scales, east (the larger dalpha cos delta) to the left as on the sky.
  EXPECT_NEAR(static_cast<double>(-sx / sy), 1.0, 1e-12) << "equal scales";
  EXPECT_GT(plot.WorldLeft, plot.WorldRight) << "east to the left";
  for (const QPoint& p : MeasurementDiagram::RowPositions(page, d)) {
    EXPECT_GE(p.x(), plot.Left);
    EXPECT_LE(p.x(), plot.Right);
    EXPECT_GE(p.y(), plot.Top);
    EXPECT_LE(p.y(), plot.Bottom);
  }
  const int32_t rows = static_cast<int32_t>(file.Rows.size());
  EXPECT_EQ(CountMarks(page, TMarkKind::Dot, MeasurementDiagram::PlotFrameIndex), rows);
  EXPECT_EQ(CountMarks(page, TMarkKind::ErrorBar, MeasurementDiagram::PlotFrameIndex), rows);
  EXPECT_EQ(CountMarks(page, TMarkKind::ErrorBar, MeasurementDiagram::ResidualFrameIndex),
            2 * rows);
  EXPECT_EQ(CountMarks(page, TMarkKind::Arrow, MeasurementDiagram::PlotFrameIndex), 1);
  EXPECT_GT(CountMarks(page, TMarkKind::Line, MeasurementDiagram::PlotFrameIndex, KernGraf::Blue),
            100);
  EXPECT_GT(
      CountMarks(page, TMarkKind::Line, MeasurementDiagram::PlotFrameIndex, KernGraf::LightGray),
      100);
  // The error bars: 10" of the file's error is not used, the scatter's 7.1" is.
  for (const Page::TMark& m : page.Marks) {
    if (m.Kind == TMarkKind::ErrorBar && m.Frame == MeasurementDiagram::ResidualFrameIndex) {
      EXPECT_DOUBLE_EQ(static_cast<double>(m.Y2), 7.1);
    }
  }
  const QString distance = QString::number(std::llround(fit.DistanceKm)) + QStringLiteral(" ± ") +
                           QString::number(std::llround(fit.DistanceSigmaKm)) +
                           QStringLiteral(" km");
  EXPECT_TRUE(HasTextContaining(page, distance)) << distance.toStdString();
  EXPECT_TRUE(HasTextContaining(page, QString::number(std::llround(fit.TheoryDistanceKm))));
  EXPECT_TRUE(HasTextContaining(page, QStringLiteral("13 Messungen vom 02.01.2026, 17:30")));
  const auto labels = std::count_if(page.Texts.cbegin(), page.Texts.cend(), [](const auto& t) {
    return t.Rule == Page::TTextRule::PointLabel && t.Text != QStringLiteral("Osten");
  });
  EXPECT_EQ(labels, rows);
  // "Osten" at the east end of the right ascension's axis (the left one).
  const auto east = std::find_if(page.Texts.cbegin(), page.Texts.cend(),
                                 [](const auto& t) { return t.Text == QStringLiteral("Osten"); });
  ASSERT_NE(east, page.Texts.cend());
  EXPECT_EQ(east->X, plot.WorldLeft);
  EXPECT_TRUE(HasTextContaining(page, QStringLiteral("05:30")));
}

// Two sites: each site's points in its colour, one black shift line per pair
// between the pair's two points, labels at the first site's points only; the
// clock times in the file's zone (Europe/Berlin: UT + 1 h in January).
TEST(MeasurementPage, TwoSitesShowBothPlacesAndTheShift) {
  Measurement::TFile file;
  Measurement::TFit fit;
  TestMeasurement::TwoSites(file, fit);
  const TDisplacements d = TestMeasurement::Displacements(file, fit);
  const Page::TPage page = MeasurementDiagram::MeasurementPage(file, fit, d, {1920, 1080, false});
  const int32_t plot = MeasurementDiagram::PlotFrameIndex;
  EXPECT_EQ(CountMarks(page, TMarkKind::Dot, plot, KernGraf::Blue), 4);
  EXPECT_EQ(CountMarks(page, TMarkKind::Dot, plot, KernGraf::Red), 4);
  int32_t shifts = 0;
  for (const Page::TMark& m : page.Marks) {
    if (m.Kind != TMarkKind::Line || m.Frame != plot || m.Colour != KernGraf::Black) continue;
    const auto k = static_cast<std::size_t>(shifts);
    ASSERT_LT(k, fit.Pairs.size());
    const MeasurementDiagram::TOffset a = d.Rows[static_cast<std::size_t>(fit.Pairs[k].RowA)];
    const MeasurementDiagram::TOffset b = d.Rows[static_cast<std::size_t>(fit.Pairs[k].RowB)];
    EXPECT_EQ(m.X1, a.X);
    EXPECT_EQ(m.Y2, b.Y);
    ++shifts;
  }
  EXPECT_EQ(shifts, 4);
  std::vector<QString> labels;
  for (const Page::TText& t : page.Texts)
    if (t.Rule == Page::TTextRule::PointLabel) labels.push_back(t.Text);
  EXPECT_EQ(labels, (std::vector<QString>{"20:00", "23:00", "02:00", "05:00", "Osten"}));
  EXPECT_TRUE(HasTextContaining(page, QStringLiteral("A (50.00° N, 8.00° O), B (40.00° N")));
  // The file's error (5") is the error bars' sigma: the fit did not take it from
  // the scatter.
  EXPECT_EQ(MeasurementDiagram::RowSigmaArcsec(file, fit), 5.0L);
}

// A projector's page: texts 1.5 times as large, lines and dots twice as thick.
TEST(MeasurementPage, ProjectorLookIsLargerAndThicker) {
  Measurement::TFile file;
  Measurement::TFit fit;
  TestMeasurement::OneSite(file, fit);
  const TDisplacements d = TestMeasurement::Displacements(file, fit);
  const Page::TPage screen = MeasurementDiagram::MeasurementPage(file, fit, d, {1920, 1080, false});
  const Page::TPage projected =
      MeasurementDiagram::MeasurementPage(file, fit, d, {1920, 1080, true});
  EXPECT_EQ(projected.FontSize * 2, screen.FontSize * 3);
  ASSERT_EQ(projected.Marks.size(), screen.Marks.size());
  for (std::size_t i = 0; i < screen.Marks.size(); ++i) {
    EXPECT_EQ(projected.Marks[i].Width, 2 * screen.Marks[i].Width) << i;
    EXPECT_EQ(projected.Marks[i].Size, 2 * screen.Marks[i].Size) << i;
  }
}

// The renderer: every point drawn where RowPositions says, in its colour; the
// page's texts in an SVG of the same drawing; the kernel's font, pen and text
// state as they were before.
TEST(PageRender, DrawsThePointsAndTextsAndLeavesTheKernelAsItWas) {
  Measurement::TFile file;
  Measurement::TFit fit;
  TestMeasurement::TwoSites(file, fit);
  const TDisplacements d = TestMeasurement::Displacements(file, fit);
  const Page::TPage page = MeasurementDiagram::MeasurementPage(file, fit, d, {1280, 800, false});
  QImage canvas(1280, 800, QImage::Format_RGB32);
  TestCanvas::Attach(canvas, 3);
  KernGraf::SetTextJustify(2, 1);
  KernGraf::SetBkColor(KernGraf::Yellow);
  const int32_t charWidth = KernGraf::Kernel.CharWidth;
  QTemporaryDir dir;
  const QString svg = dir.filePath(QStringLiteral("m.svg"));
  Uhr::StartVectorImage("SVG");
  Page::Render(page);
  Uhr::FinishVectorImage(svg);
  EXPECT_EQ(KernGraf::Kernel.PenWidth, 3);
  EXPECT_EQ(KernGraf::Kernel.HorizJustify, 2);
  EXPECT_EQ(KernGraf::Kernel.VertJustify, 1);
  EXPECT_EQ(KernGraf::Kernel.BkColor, KernGraf::Yellow);
  EXPECT_EQ(KernGraf::Kernel.CharWidth, charWidth);
  const std::vector<QPoint> points = MeasurementDiagram::RowPositions(page, d);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const int32_t colour = file.Rows[i].Site == 0 ? KernGraf::Blue : KernGraf::Red;
    EXPECT_EQ(canvas.pixel(points[i]), KernGraf::Kernel.Palette[colour]) << i;
  }
  EXPECT_EQ(canvas.pixel(2, 2), KernGraf::Kernel.Palette[KernGraf::White]);
  QFile written(svg);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(written.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("Verschiebung je Paar")));
  EXPECT_TRUE(text.contains(QStringLiteral(">23:00<")));
  KernGraf::AttachCanvas(nullptr);
}

// The readout of the point under the pointer: the row's line, its instant in the
// file's zone, the site (two sites), the measured place and the theory's to the
// tenth of a second and the arc second, the residuals; nothing beyond the
// radius. The help panel explains the method and the page keys.
TEST(MeasurementReadout, ShowsTheRowUnderThePointer) {
  Measurement::TFile file;
  Measurement::TFit fit;
  TestMeasurement::OneSite(file, fit);
  const TDisplacements d = TestMeasurement::Displacements(file, fit);
  const Page::TPage page = MeasurementDiagram::MeasurementPage(file, fit, d, {1920, 1080, false});
  const std::vector<QPoint> positions = MeasurementDiagram::RowPositions(page, d);
  Classroom::MeasurementShown(&file, &fit, &positions);
  Classroom::THit hit;
  ASSERT_TRUE(Classroom::NearestSample(positions[3].x() + 2, positions[3].y() - 1, hit));
  EXPECT_EQ(hit.Track, Classroom::MeasuredTrack);
  EXPECT_EQ(hit.Sample, 3);
  EXPECT_FALSE(Classroom::NearestSample(positions[3].x() + Classroom::HoverRadius + 1,
                                        positions[3].y(), hit));
  // Row 3: line 9, 20:30 UT, 6.95 + 3 x 0.036 = 7.058 h = 7 h 03 min 28.8 s, 27.9 -
  // 3 x 0.05 = 27.75 deg; residuals 8 sin 3.9 = -5.5", 6 cos 5.1 = 2.3".
  const QStringList lines = Classroom::ReadoutText({Classroom::MeasuredTrack, 3});
  ASSERT_EQ(lines.size(), 5) << lines.join(u'|').toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("Zeile 9 der Messdatei"));
  EXPECT_EQ(lines[1], QStringLiteral("02.01.2026, 20:30 Uhr UTC"));
  EXPECT_EQ(lines[2],
            QString::fromUtf8("gemessen: alpha = 7 h 03 min 28.8 s, delta = +27° 45′ 00″"));
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Theorie:  alpha = 7 h 03 min")))
      << lines[3].toStdString();
  EXPECT_EQ(
      lines[4],
      QStringLiteral("Residuum (gemessen - angepasst): dalpha cos delta = -5.5\", ddelta = 2.3\""));
  // A photo's row names the photo, before the measured place its solve gave.
  file.Rows[3].Photo = QStringLiteral("nacht-3.jpg");
  const QStringList photo = Classroom::ReadoutText({Classroom::MeasuredTrack, 3});
  ASSERT_EQ(photo.size(), 6) << photo.join(u'|').toStdString();
  EXPECT_EQ(photo[2], QStringLiteral("Foto: nacht-3.jpg (f zeigt das Auswertungsbild)"));
  EXPECT_EQ(photo[3], lines[2]);
  file.Rows[3].Photo.clear();
  const QStringList help = Classroom::HelpLines();
  ASSERT_FALSE(help.isEmpty());
  EXPECT_EQ(help.first(), QStringLiteral("Hilfe: Messdiagramm"));
  // Its own key "f" stands before F1.
  const qsizetype photoKey = help.indexOf(
      QStringLiteral("  f                Foto: Auswertungsbild des Fotos unter dem Mauszeiger"));
  ASSERT_GE(photoKey, 0);
  EXPECT_TRUE(help[photoKey + 1].startsWith(QStringLiteral("  F1 ")));
  EXPECT_TRUE(help.contains(QString::fromUtf8("  Bild ab, →       weiter zum Bahndiagramm")));
  // The track diagram's panel names the page before it.
  Classroom::DiagramShown(Classroom::TShown::Track);
  const QString back = QString::fromUtf8("  Bild auf, ←      zurück zum Messdiagramm");
  EXPECT_FALSE(Classroom::HelpLines().contains(back));
  EXPECT_FALSE(Classroom::HelpLines().contains(help[photoKey]));
  Classroom::Screen.MeasurementPageFirst = true;
  EXPECT_TRUE(Classroom::HelpLines().contains(back));
  Classroom::Screen.MeasurementPageFirst = false;

  // Two sites: the row's site by its name.
  TestMeasurement::TwoSites(file, fit);
  const TDisplacements d2 = TestMeasurement::Displacements(file, fit);
  const Page::TPage page2 = MeasurementDiagram::MeasurementPage(file, fit, d2, {1920, 1080, false});
  const std::vector<QPoint> positions2 = MeasurementDiagram::RowPositions(page2, d2);
  Classroom::MeasurementShown(&file, &fit, &positions2);
  const QStringList b = Classroom::ReadoutText({Classroom::MeasuredTrack, 1});
  ASSERT_GE(b.size(), 3);
  EXPECT_EQ(b[1], QStringLiteral("02.01.2026, 20:00 Uhr CET"));
  EXPECT_EQ(b[2], QStringLiteral("Ort B"));
  Classroom::DiagramShown(Classroom::TShown::None);
  EXPECT_TRUE(Classroom::ReadoutText({Classroom::MeasuredTrack, 1}).isEmpty());
}

// The run made from the measurements: the first site, the file's zone, from the
// full hour before its first row to the full hour after its last.
TEST(MeasurementRunInput, SpansTheRowsInFullHoursOfTheFilesZone) {
  MeasurementDiagram::TMeasurements m;
  TestMeasurement::OneSite(m.File, m.Fit);
  Parameter::TSite commandLine;
  commandLine.Projector = true;
  commandLine.HasLongitude = true;  // the file's site wins over --longitude
  commandLine.Longitude = -70.0L;
  Run::TRunInput in = MeasurementRun::RunInputOf(m, commandLine);
  EXPECT_EQ(in.Latitude, 50.0L);
  EXPECT_EQ(in.Site.Longitude, 8.0L);
  EXPECT_EQ(in.Site.Zone.Name, QStringLiteral("UTC"));
  EXPECT_TRUE(in.Site.Projector);
  EXPECT_EQ(in.StartDate.Day, 2);
  EXPECT_EQ(in.StartDate.Month, 1);
  EXPECT_EQ(in.StartDate.Year, 2026);
  EXPECT_EQ(in.ClockTime, 17.0L);  // 17:30 UT: from 17:00
  EXPECT_EQ(in.Hours, 13);         // to 06:00, after 05:30
  // Two sites in Europe/Berlin: 20:00 to 06:00 CET, rows on the full hours.
  TestMeasurement::TwoSites(m.File, m.Fit);
  in = MeasurementRun::RunInputOf(m, Parameter::TSite());
  EXPECT_EQ(in.Site.Zone.Name, QStringLiteral("Europe/Berlin"));
  EXPECT_EQ(in.ClockTime, 20.0L);
  EXPECT_EQ(in.Hours, 9);
  EXPECT_FALSE(in.Site.Projector);
  const Run::TRun run = Run::PrepareRun(in);
  EXPECT_NEAR(static_cast<double>(run.StartJD),
              static_cast<double>(TestMeasurement::Jan2 + 19.0L / 24.0L), 1e-9);
}

// The worksheet's page of the measurements: the fit's summary with the 1 sigma,
// a line per row in the file's zone, a line per pair with its distance.
TEST(MeasurementWorksheet, LinesHoldTheFitTheRowsAndThePairs) {
  MeasurementDiagram::TMeasurements m;
  TestMeasurement::TwoSites(m.File, m.Fit);
  const QStringList lines = MeasurementSheet::Lines(m);
  const QString joined = lines.join(u'\n');
  const QString distance = QStringLiteral("Entfernung d = R / sin pi = %1 ± %2 km (1 sigma)")
                               .arg(std::llround(m.Fit.DistanceKm))
                               .arg(std::llround(m.Fit.DistanceSigmaKm));
  EXPECT_TRUE(joined.contains(distance)) << joined.toStdString();
  EXPECT_TRUE(
      joined.contains(QStringLiteral("zwei Orte zu gleichen Zeiten, 8 Messungen, 4 Paare")));
  const auto rowsOf = [&](const QString& start) {
    return std::count_if(lines.cbegin(), lines.cend(),
                         [&](const QString& l) { return l.trimmed().startsWith(start); });
  };
  EXPECT_EQ(rowsOf(QStringLiteral("8  02.01.2026  20:00  A")), 1);
  EXPECT_EQ(rowsOf(QStringLiteral("9  02.01.2026  20:00  B")), 1);
  EXPECT_EQ(rowsOf(QStringLiteral("Paar der Zeilen")), 4);
  EXPECT_TRUE(joined.contains(QStringLiteral("Paar der Zeilen 8 und 9: Verschiebung 1500.0\"")));
  // Site names longer than the column's five characters stand whole, the column
  // heads moved with the columns after them.
  m.File.Sites[0].Name = QStringLiteral("Hamburg");
  m.File.Sites[1].Name = QStringLiteral("Muenchen");
  const QStringList named = MeasurementSheet::Lines(m);
  const auto row = std::find_if(named.cbegin(), named.cend(), [](const QString& l) {
    return l.trimmed().startsWith(QStringLiteral("9  02.01.2026  20:00  Muenchen  "));
  });
  ASSERT_NE(row, named.cend()) << named.join(u'\n').toStdString();
  EXPECT_EQ(row->indexOf(QStringLiteral("Muenchen")), 26);
  EXPECT_EQ(named[6].indexOf(QStringLiteral("Ort")), 26);
  EXPECT_EQ(named[6].indexOf(QStringLiteral("alpha gem.")), 26 + 8 + 2);
}

// The window's first setup with --measurements: a file that is refused leaves the
// prompts (with the proposed run) and no measurements, the reason naming the
// file; a file that serves gives the run and opens on its diagram.
TEST(MeasurementStart, TheFirstSetupTakesTheRunOfTheMeasurementsOrLeavesThePrompts) {
  QTemporaryDir dir;
  const QString bad = dir.filePath(QStringLiteral("bad.txt"));
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Ort: 50 8\n2026-01-02 18:00 16.57 +27.5\n");
  file.close();
  Program::State.ExecutablePath = QStringLiteral("/opt/mp/moonparallax");
  Program::State.Arguments.clear();
  Program::State.MeasurementPath = bad;
  try {
    Program::FirstTimeSetup();
    ADD_FAILURE() << "a right ascension without a unit was taken";
  } catch (const KernGraf::TPlatformError& error) {
    EXPECT_NE(std::string(error.what()).find("bad.txt"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(Program::State.Measurements.Loaded);
  EXPECT_FALSE(Program::State.ParamFileRead);
  EXPECT_FALSE(Program::State.MeasurementsFirst);
  EXPECT_EQ(Program::State.Input.Latitude, 50.0L);  // the proposed run

  Program::State.MeasurementPath = QStringLiteral(MP_SOURCE_DIR "/examples/mond-nacht.txt");
  Program::FirstTimeSetup();
  EXPECT_TRUE(Program::State.Measurements.Loaded);
  EXPECT_TRUE(Program::State.ParamFileRead);
  EXPECT_TRUE(Program::State.MeasurementsFirst);
  EXPECT_TRUE(Classroom::Screen.MeasurementPageFirst);
  // Berlin, 18:00 to 06:00 CET.
  EXPECT_EQ(Program::State.Input.Latitude, 52.52L);
  EXPECT_EQ(Program::State.Input.Site.Zone.Name, QStringLiteral("Europe/Berlin"));
  EXPECT_EQ(Program::State.Input.ClockTime, 18.0L);
  EXPECT_EQ(Program::State.Input.Hours, 12);
  Program::State.MeasurementPath.clear();
  Program::State.Measurements = MeasurementDiagram::TMeasurements();
  Program::State.MeasurementsFirst = false;
  Program::State.ParamFileRead = false;
  Classroom::Screen.MeasurementPageFirst = false;
}

// On the screen's sizes, a projector's and a page's canvas, for one site and for
// two: every text (header, legend, axes, clock times) lies inside the canvas, no
// two texts overlap, and none meets a mark (the curves, points, error bars and
// shifts).
TEST(PageRender, NoTextMeetsAMarkOrAnotherText) {
  struct TCase {
    const char* Name;
    int32_t Width, Height;
    bool Projector, TwoSites;
  };
  const TCase cases[] = {
      {"1920x1080 one site", 1920, 1080, false, false},
      {"1920x1080 two sites", 1920, 1080, false, true},
      {"A4 page two sites", 1046, 718, false, true},
      {"800x600 one site", 800, 600, false, false},
      {"1920x1080 projector two sites", 1920, 1080, true, true},
      {"1280x800 projector one site", 1280, 800, true, false},
      // Small projected screens: the font grows no more than the canvas allows.
      {"1024x768 projector two sites", 1024, 768, true, true},
      {"800x600 projector two sites", 800, 600, true, true},
      {"640x480 projector one site", 640, 480, true, false},
      {"640x480 two sites", 640, 480, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Measurement::TFile file;
    Measurement::TFit fit;
    if (c.TwoSites)
      TestMeasurement::TwoSites(file, fit);
    else
      TestMeasurement::OneSite(file, fit);
    const TDisplacements d = TestMeasurement::Displacements(file, fit);
    const Page::TPage page =
        MeasurementDiagram::MeasurementPage(file, fit, d, {c.Width, c.Height, c.Projector});
    QImage canvas(c.Width, c.Height, QImage::Format_RGB32);
    TestCanvas::Attach(canvas, 1);
    const Page::TRendered drawn = Page::Render(page);
    KernGraf::SetFont(page.FontName, page.FontSize, page.FontStyle);
    const std::size_t labels = static_cast<std::size_t>(
        std::count_if(page.Texts.cbegin(), page.Texts.cend(),
                      [](const Page::TText& t) { return t.Rule == Page::TTextRule::PointLabel; }));
    EXPECT_GE(drawn.TextBoxes.size(), page.Texts.size() - labels + labels / 2)
        << "more than half the clock times were left out";
    const QRect whole(0, 0, c.Width, c.Height);
    for (std::size_t i = 0; i < drawn.TextBoxes.size(); ++i) {
      const QRect& box = drawn.TextBoxes[i];
      EXPECT_TRUE(whole.contains(box)) << i << " leaves the canvas";
      EXPECT_FALSE(MarksOracle::ScanMeets(drawn.Marks, box))
          << i << " at " << box.x() << "," << box.y() << " meets a mark";
      for (std::size_t j = i + 1; j < drawn.TextBoxes.size(); ++j)
        EXPECT_FALSE(box.intersects(drawn.TextBoxes[j])) << i << " and " << j << " overlap";
    }
    KernGraf::AttachCanvas(nullptr);
  }
}

}  // namespace
