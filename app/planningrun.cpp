// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// PlanningRun: the planning options and their runs without a window (see
// planningrun.h).
#include "planningrun.h"

#include "diagramparts.h"
#include "finderchart.h"
#include "kerngraf.h"
#include "mathe.h"
#include "planning.h"
#include "run.h"
#include "secondsite.h"
#include "starcatalogue.h"
#include "starsnear.h"
#include "trackplanning.h"
#include "tracks.h"
#include "zeitzone.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

namespace PlanningRun {

namespace {

// Runs the command line's planning jobs without a window and prints either a CSV table or the
// finder chart. Run checks the combination of options first, then hands the parameter file to
// PrintStars or PrintWindow, or renders the chart itself. All three paths go through SetUp, which
// reads the file and computes the run, its plan and the tracks into one TPlannedRun. Tables go to
// the given stream and messages to standard error, and Finish turns a failed write into the exit
// status. ReadNoStars stands apart: it sets a flag in the shared Diagrams::Look.
constexpr int StatusOk = 0;
constexpr int StatusFailed = 2;

// The text goes out through %s, so a percent sign in a file name or message is not taken as a
// format.
void PrintError(const QString& message) {
  std::fprintf(stderr, "%s\n", message.toUtf8().constData());
  std::fflush(stderr);
}

// Returns the failure status so that a caller can report and leave in one return statement.
int UsageError(const QString& message) {
  PrintError(QCoreApplication::translate("Main", "moonparallax: %1 (--help zeigt die Aufrufformen)")
                 .arg(message));
  return StatusFailed;
}

// The run of a parameter file with its planning lines and tables; false with the
// reason printed.
struct TPlannedRun {
  // SetUp fills these in order, each from the ones before. After a failed SetUp some may be filled
  // and others not, so the callers return without using them.
  Run::TRun Run;
  Planning::TPlan Plan;
  Tracks::TTracks Tracks;
  std::unique_ptr<Tracks::TTracks> TracksB;  // the second site's, when given
};

// Reads the values, then the plan, and computes the tracks last, since they need the prepared run.
// A failure at any step prints its own reason and gives false.
bool SetUp(const QString& parameterFile, const Parameter::TSite& commandLine,
           TPlannedRun& planned) {
  Parameter::TRunValues values;
  QString error;
  // The || stops at the first reader that fails, so error holds that reader's reason and the plan
  // is not read after bad values.
  if (!Parameter::ReadParameterValues(parameterFile, values, error, commandLine) ||
      !Planning::ReadPlan(parameterFile, planned.Plan, error)) {
    PrintError(error);
    return false;
  }
  try {
    planned.Run = Run::PrepareRun(Run::InputOf(values, commandLine));
    planned.Tracks = Tracks::ComputeTracks(planned.Run);
    // TracksB stays null for a single site, and PrintWindow passes that null on. With a second
    // site its run is derived from the first one, so both sites share the same base run.
    if (planned.Plan.SiteB.Given)
      planned.TracksB = std::make_unique<Tracks::TTracks>(
          Tracks::ComputeTracks(SecondSite::RunOfSite(planned.Run, planned.Plan.SiteB)));
  } catch (const KernGraf::TPlatformError& e) {
    PrintError(QString::fromUtf8(e.what()));
    return false;
  }
  return true;
}

// A table that did not reach its reader (closed pipe, full disk) is a failure.
int Finish(std::FILE* out, const QString& parameterFile) {
  // The flush pushes out what stdio still buffers, so a full disk shows here and not after the
  // status is returned; ferror also catches an fprintf that failed earlier in the table.
  if (std::fflush(out) == 0 && std::ferror(out) == 0) return StatusOk;
  // Saved at once, because the translation and string calls below may change errno before strerror
  // reads it.
  const int reason = errno;
  PrintError(QCoreApplication::translate(
                 "Batch", "Die Tabelle zu %1 konnte nicht vollständig ausgegeben werden: %2.")
                 .arg(parameterFile, QString::fromLocal8Bit(std::strerror(reason))));
  return StatusFailed;
}

// A CSV field: quoted when it holds a comma or a quote.
QByteArray CsvField(const QString& text) {
  QByteArray bytes = text.toUtf8();
  if (!bytes.contains(',') && !bytes.contains('"')) return bytes;
  // Inner quotes are doubled before the outer pair is added, so a\"b becomes \"a\"\"b\". Doing it
  // the other way round would double the enclosing quotes too.
  bytes.replace("\"", "\"\"");
  return '"' + bytes + '"';
}

// --size as the image options read it: WxH, 1..16384 a side, at most 8192x8192.
bool ParseSize(const QString& text, QSize& size) {
  // At most five digits a side keeps toInt within range, and the anchors refuse signs, blanks and
  // trailing text. Both x and X separate the sides.
  static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) return false;
  const int width = match.captured(1).toInt(), height = match.captured(2).toInt();
  if (width < 1 || height < 1 || width > 16384 || height > 16384) return false;
  // The area limit is apart from the side limit: 16384x4096 has exactly 8192 * 8192 = 67108864
  // pixels and passes, while 16384x4097 is refused although each side is allowed.
  if (qint64{width} * height > qint64{8192} * 8192) return false;
  size = QSize(width, height);
  return true;
}

}  // namespace

// The list fills TOptions by position: Stars, Window, ChartImage, NoStars. The members have one
// type, so a swapped pair would compile and silently exchange two options. Only chart-image names
// a value; the others are flags, and the parameter file after them stays a positional argument.
TOptions MakeOptions() {
  const QString file = QCoreApplication::translate("Main", "DATEI");
  return {
      QCommandLineOption(
          QStringLiteral("stars"),
          QCoreApplication::translate("PlanningRun",
                                      "Gibt die Sterne heller als 6,5 mag, die der Mond des Laufs "
                                      "auf 5 Grad passiert, als Tabelle aus.")),
      QCommandLineOption(
          QStringLiteral("window"),
          QCoreApplication::translate("PlanningRun",
                                      "Gibt die Beobachtungsfenster des Laufs als Tabelle aus: "
                                      "Mond mindestens 20 Grad hoch, Sonne mindestens 6 Grad unter "
                                      "dem Horizont, an jedem Ort.")),
      QCommandLineOption(QStringLiteral("chart-image"),
                         QCoreApplication::translate(
                             "PlanningRun",
                             "Schreibt die Aufsuchkarte der Aufnahme (Aufnahme: und Bildfeld: der "
                             "Parameterdatei) als Bild (BMP, PNG, SVG oder PDF nach der Endung)."),
                         file),
      QCommandLineOption(
          QStringLiteral("no-stars"),
          QCoreApplication::translate("PlanningRun", "Zeichnet keine Sterne ins Bahndiagramm.")),
  };
}

void AddOptions(QCommandLineParser& parser, const TOptions& options) {
  // Goes by pointer so that the option objects are not copied into the list; a new member of
  // TOptions has to be added here as well, or the parser will not know it.
  for (const QCommandLineOption* option :
       {&options.Stars, &options.Window, &options.ChartImage, &options.NoStars})
    parser.addOption(*option);
}

// NoStars is left out because it changes the track diagram and starts no run of its own.
bool Wanted(const QCommandLineParser& parser, const TOptions& options) {
  return parser.isSet(options.Stars) || parser.isSet(options.Window) ||
         parser.isSet(options.ChartImage);
}

void ReadNoStars(const QCommandLineParser& parser, const TOptions& options) {
  // Assigned in both cases, so a command line without the option also clears a flag set earlier.
  Diagrams::Look.NoStars = parser.isSet(options.NoStars);
}

// Checks the cheap things first: conflicting options, the number of files, the image name and its
// size all fail before any track is computed. With none of the three options set it would end at
// the empty image name, so Wanted has to be asked beforehand.
int Run(const QCommandLineParser& parser, const TOptions& options,
        const Parameter::TSite& commandLine, Uhr::TPaper paper) {
  // Each flag counts as 0 or 1; a sum above 1 means that two planning outputs were asked for at
  // once.
  const int asked = int{parser.isSet(options.Stars)} + int{parser.isSet(options.Window)} +
                    int{parser.isSet(options.ChartImage)};
  // These options belong to the main program and are looked up by name, so they must already be in
  // the parser and keep these spellings.
  const bool others =
      parser.isSet(QStringLiteral("table")) || parser.isSet(QStringLiteral("track-image")) ||
      parser.isSet(QStringLiteral("residual-image")) ||
      parser.isSet(QStringLiteral("parallax-image")) || parser.isSet(QStringLiteral("worksheet"));
  if (asked > 1 || others)
    return UsageError(QCoreApplication::translate(
        "PlanningRun",
        "--stars, --window und --chart-image schließen einander und die anderen "
        "Ausgaben aus"));
  if (parser.isSet(QStringLiteral("size")) && !parser.isSet(options.ChartImage))
    return UsageError(QCoreApplication::translate(
        "PlanningRun", "--size gilt mit --stars und --window nicht, nur mit den Bildern"));
  const QStringList positional = parser.positionalArguments();
  // The image name after --chart-image is that option's value and does not count here; only the
  // parameter file does.
  if (positional.size() != 1)
    return UsageError(QCoreApplication::translate("Main", "genau eine Parameterdatei erwartet"));
  if (parser.isSet(options.Stars)) return PrintStars(positional.first(), stdout, commandLine);
  if (parser.isSet(options.Window)) return PrintWindow(positional.first(), stdout, commandLine);
  const QString out = parser.value(options.ChartImage);
  // An option given with an empty value, as in --chart-image=, counts as set, so the name needs
  // its own check.
  if (out.isEmpty())
    return UsageError(QCoreApplication::translate("Main", "leerer Name einer Bilddatei"));
  FinderChart::TLayout layout;
  layout.Paper = paper;
  layout.SizeGiven = parser.isSet(QStringLiteral("size"));
  // Without --size the layout keeps its default Size and SizeGiven stays false, which tells the
  // renderer that the user chose none.
  if (layout.SizeGiven && !ParseSize(parser.value(QStringLiteral("size")), layout.Size))
    return UsageError(
        QCoreApplication::translate("Main",
                                    "--size erwartet BxH mit 1 bis 16384 Pixeln je Seite und "
                                    "höchstens 8192x8192 Pixeln, nicht \"") +
        parser.value(QStringLiteral("size")) + u'"');
  TPlannedRun planned;
  if (!SetUp(positional.first(), commandLine, planned)) return StatusFailed;
  QString error;
  if (!FinderChart::Render(planned.Run, planned.Plan, out, layout, error)) {
    PrintError(error);
    return StatusFailed;
  }
  return StatusOk;
}

// Computes the run, loads the catalogue and finds the approaches before the first byte is printed,
// so a failure up to there leaves the stream empty. When no star comes near, the header alone is
// printed and the run still succeeds.
int PrintStars(const QString& parameterFile, std::FILE* out, const Parameter::TSite& commandLine) {
  TPlannedRun planned;
  if (!SetUp(parameterFile, commandLine, planned)) return StatusFailed;
  const std::vector<StarCatalogue::TStar>* stars = nullptr;
  QString error;
  if (!StarCatalogue::Stars(stars, error)) {
    PrintError(error);
    return StatusFailed;
  }
  const std::vector<StarsNear::TApproach> near = StarsNear::Approaches(
      planned.Run, planned.Tracks, *stars, StarsNear::ListMagnitude, StarsNear::ListDistance);
  std::fprintf(out, "name,ra_h,dec_deg,mag,closest_deg,closest_jd_ut\n");
  // Angles come in radians. Right ascension goes to degrees and then to hours at 15 degrees each,
  // so pi/2 gives 90 degrees and 6 hours. The casts to double match %f, which does not take a long
  // double.
  for (const StarsNear::TApproach& a : near)
    std::fprintf(out, "%s,%.7f,%.6f,%.2f,%.4f,%.6f\n", CsvField(a.Place.Star->Name).constData(),
                 static_cast<double>(a.Place.Ra / Mathe::DegToRad / 15.0L),
                 static_cast<double>(a.Place.Dec / Mathe::DegToRad),
                 static_cast<double>(a.Place.Star->Magnitude),
                 static_cast<double>(a.ClosestDegrees), static_cast<double>(a.ClosestJD));
  return Finish(out, parameterFile);
}

// Follows the order of PrintStars: nothing is printed until the window is known, and no stretch at
// all gives the header alone with status 0.
int PrintWindow(const QString& parameterFile, std::FILE* out, const Parameter::TSite& commandLine) {
  TPlannedRun planned;
  if (!SetUp(parameterFile, commandLine, planned)) return StatusFailed;
  // The second argument is null when the plan names no second site; otherwise the window takes
  // both tracks into account.
  const std::vector<StarsNear::TWindow> window =
      StarsNear::ObservingWindow(planned.Tracks, planned.TracksB.get());
  std::fprintf(out, "start_jd_ut,end_jd_ut,start_local,end_local,hours\n");
  // Both local columns use the first site's zone, also when a second site narrows the window.
  const Zeitzone::TZone& zone = planned.Run.Input.Site.Zone;
  for (const StarsNear::TWindow& w : window) {
    // First and Last are indices into the samples of the first site's track, and Last is itself
    // part of the stretch. A stretch of a single sample would therefore show 0.00 hours.
    const long double start = planned.Tracks.SampleJD[w.First];
    const long double end = planned.Tracks.SampleJD[w.Last];
    // The temporary byte arrays live until the end of the whole fprintf call, so their constData
    // pointers stay valid while it formats. The length comes from Julian days: a difference of
    // 0.25 prints as 6.00 hours.
    std::fprintf(out, "%.6f,%.6f,%s,%s,%.2f\n", static_cast<double>(start),
                 static_cast<double>(end),
                 Planning::LocalTimeText(zone, start).toUtf8().constData(),
                 Planning::LocalTimeText(zone, end).toUtf8().constData(),
                 static_cast<double>((end - start) * 24.0L));
  }
  return Finish(out, parameterFile);
}

}  // namespace PlanningRun
