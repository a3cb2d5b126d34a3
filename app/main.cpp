// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Program entry: the command line, the runs without a window (table, images) and
// the interactive program.
#include "batch.h"
#include "eingabe.h"
#include "fenstergraf.h"
#include "fittable.h"
#include "parameterfile.h"
#include "planningrun.h"
#include "program.h"
#include "programstate.h"
#include "solvephoto.h"
#include "uhr.h"
#include "zeitzone.h"

#include <QApplication>
#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr int UsageStatus = 2;

// The options of this program by their long names (given with one dash or two,
// "=value" allowed), and its short ones.
constexpr const char* OwnOptions[] = {
    "table",     "track-image", "residual-image", "parallax-image", "size",
    "worksheet", "help",        "help-all",       "version",        "h",
    "v",         "fit",         "stars",          "window",         "chart-image",
    "solve",     "solve-image", "scale"};

// An option word split as the parser reads it: its name without the one or two
// dashes and, after "=", its value (nullptr without "="). False for a word that
// does not begin with a dash.
bool SplitOption(const char* arg, std::string_view& name, const char*& value) {
  if (arg[0] != '-') return false;
  const char* begin = arg + (arg[1] == '-' ? 2 : 1);
  const char* equals = std::strchr(begin, '=');
  name = equals != nullptr ? std::string_view(begin, equals - begin) : std::string_view(begin);
  value = equals != nullptr ? equals + 1 : nullptr;
  return true;
}

bool NamesOwnOption(const char* arg) {
  std::string_view name;
  const char* value = nullptr;
  if (!SplitOption(arg, name, value)) return false;
  // The measurement diagram's image is written without a window too.
  if (name == "measurement-image") return true;
  return std::any_of(std::begin(OwnOptions), std::end(OwnOptions),
                     [&](const char* own) { return name == own; });
}

// Options that set up the run, with the window as without it ("--zone X",
// "--zone=X", or with one dash; --projector takes no value).
bool IsSiteOption(const char* arg, bool& valueFollows) {
  std::string_view name;
  const char* value = nullptr;
  if (!SplitOption(arg, name, value)) return false;
  for (const char* site : {"longitude", "zone", "language", "paper", "measurements"}) {
    if (name == site) {
      valueFollows = value == nullptr;
      return true;
    }
  }
  if ((name == "projector" || name == "no-stars") && value == nullptr) {
    valueFollows = false;
    return true;
  }
  return false;
}

// True when argv holds an option of this program that runs without a window (or
// ends with a usage message), or any other double-dash option (a usage error),
// rather than only a parameter file, the site options and the toolkit's own
// single-dash options. Scanned before the application object
// exists, which is when the platform is chosen.
bool WantsNoDisplay(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0) break;
    bool valueFollows = false;
    if (IsSiteOption(arg, valueFollows)) {
      if (valueFollows) ++i;
      continue;
    }
    if (std::strncmp(arg, "--", 2) == 0 || std::strcmp(arg, "-?") == 0) return true;
    if (arg[0] == '-' && arg[1] != '\0' && NamesOwnOption(arg)) return true;
  }
  return false;
}

// True when the window would need a display that the environment does not name
// (no X display, no Wayland display, no platform chosen, no -platform option):
// the toolkit would abort, so the program says why and what works without one.
bool DisplayMissing(int argc, char** argv) {
  const bool platformOption = std::any_of(
      argv + 1, argv + argc, [](const char* arg) { return std::strcmp(arg, "-platform") == 0; });
  return !platformOption && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
         qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The private runtime directory this run made: its path (empty when it made none),
// and the same path for the signal handler, which may only call async-signal-safe
// functions (rmdir, sigaction, raise) and reads no std::string.
struct TOwnRuntimeDir {
  std::string Path;
  char ForSignals[4096] = {};
};
TOwnRuntimeDir OwnRuntimeDir;

// Removes the own runtime directory when the process ends normally: a return from main, or
// exit() after --help and --version. (The string itself is destroyed after this
// handler: it was constructed before the handler was registered.)
void RemoveOwnRuntimeDir() {
  if (OwnRuntimeDir.Path.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(OwnRuntimeDir.Path, ignored);
}

// A session's end (SIGHUP), kill (SIGTERM) and Ctrl+C in the terminal (SIGINT)
// end the process without exit(): the handler removes the directory (Qt keeps
// nothing in it, so rmdir suffices) and then ends the process by the same signal
// with its default action, so the status the caller sees does not change.
extern "C" void RemoveOwnRuntimeDirOnSignal(int signalNumber) {
  if (OwnRuntimeDir.ForSignals[0] != '\0') rmdir(OwnRuntimeDir.ForSignals);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signalNumber, &standard, nullptr);
  raise(signalNumber);
}

void RemoveOwnRuntimeDirOnSignals() {
  if (OwnRuntimeDir.Path.size() >= sizeof OwnRuntimeDir.ForSignals) return;
  std::memcpy(OwnRuntimeDir.ForSignals, OwnRuntimeDir.Path.c_str(), OwnRuntimeDir.Path.size() + 1);
  for (int signalNumber : {SIGHUP, SIGINT, SIGTERM}) {
    struct sigaction previous {};
    sigaction(signalNumber, nullptr, &previous);
    // A signal the caller ignores (nohup) stays ignored.
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction removing {};
    removing.sa_handler = RemoveOwnRuntimeDirOnSignal;
    sigemptyset(&removing.sa_mask);
    sigaction(signalNumber, &removing, nullptr);
  }
}

// A private runtime directory when none is set, removed again at exit and when a
// signal ends the program: without one Qt warns and makes a shared one in the
// temporary directory that stays there (with a display as well as without).
void UsePrivateRuntimeDir() {
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    std::string dir = QDir::tempPath().toStdString() + "/moonparallax-runtime-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) return;
    OwnRuntimeDir.Path = dir;
    std::atexit(RemoveOwnRuntimeDir);
    RemoveOwnRuntimeDirOnSignals();
    qputenv("XDG_RUNTIME_DIR", QByteArray(dir.c_str()));
  }
}

int UsageError(const QString& message) {
  std::fprintf(
      stderr, "%s\n",
      QCoreApplication::translate("Main", "moonparallax: %1 (--help zeigt die Aufrufformen)")
          .arg(message)
          .toLocal8Bit()
          .constData());
  return UsageStatus;
}

// "WxH" with both sides 1..Batch::MaxImageSide pixels and at most 8192 x 8192
// pixels in all (a canvas of 256 MB).
bool ParseSize(const QString& text, QSize& size) {
  static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) return false;
  const int width = match.captured(1).toInt();
  const int height = match.captured(2).toInt();
  constexpr qint64 MaxPixels = qint64{8192} * 8192;
  if (width < 1 || height < 1 || width > Batch::MaxImageSide || height > Batch::MaxImageSide)
    return false;
  if (qint64{width} * height > MaxPixels) return false;
  size = QSize(width, height);
  return true;
}

// The value of --language ("--language en" or "--language=en") in argv, before the
// parser exists: the parser's own texts must already come in that language. Empty
// when not given.
QString LanguageArgument(int argc, char** argv) {
  QString value;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    std::string_view name;
    const char* given = nullptr;
    if (!SplitOption(argv[i], name, given) || name != "language") continue;
    if (given != nullptr)
      value = QString::fromLocal8Bit(given);
    else if (i + 1 < argc)
      value = QString::fromLocal8Bit(argv[++i]);
  }
  return value;
}

// German when the first of the user's interface languages is German or none is set
// (LANG=C, POSIX); English for any other.
bool SystemWantsEnglish() {
  const QStringList languages = QLocale::system().uiLanguages();
  if (languages.isEmpty()) return false;
  const QString first = languages.first();
  if (first == QStringLiteral("C") || first == QStringLiteral("POSIX") || first.isEmpty())
    return false;
  return !(first == QStringLiteral("de") || first.startsWith(QStringLiteral("de-")) ||
           first.startsWith(QStringLiteral("de_")));
}

// The language of every text: "de" or "en" as --language gave it, else the
// user's interface languages. The program's English comes from its own
// translation, built into the executable; Qt's own texts (the frame of --help,
// standard buttons) from Qt's translations in the same language. True for English.
bool InstallLanguage(const QString& language, QTranslator& ownTexts, QTranslator& qtTexts) {
  const bool english = language.isEmpty() ? SystemWantsEnglish() : language == QStringLiteral("en");
  if (english && ownTexts.load(QStringLiteral(":/i18n/moonparallax_en.qm")))
    QApplication::installTranslator(&ownTexts);
  if (qtTexts.load(english ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_de"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
  return english;
}

// The program's options beside --help and --version.
struct TOptions {
  QCommandLineOption Table, Track, Residual, Parallax, Size, Worksheet, Paper, Longitude, Zone,
      Language, Projector, Measurements, MeasurementImage, Fit, Solve, SolveImage, Scale;
};

// The options of the run (its table, images and worksheet, its site and look), in
// the order of TOptions.
std::vector<QCommandLineOption> RunOptions() {
  return {
      QCommandLineOption(
          QStringLiteral("table"),
          QCoreApplication::translate(
              "Main", "Gibt die Werte des Laufs der Parameterdatei als Tabelle aus.")),
      QCommandLineOption(
          QStringLiteral("track-image"),
          QCoreApplication::translate(
              "Main",
              "Schreibt das Bahndiagramm als Bild (BMP, PNG, SVG oder PDF nach der Endung)."),
          QCoreApplication::translate("Main", "DATEI")),
      QCommandLineOption(
          QStringLiteral("residual-image"),
          QCoreApplication::translate(
              "Main",
              "Schreibt das Schleifendiagramm als Bild (BMP, PNG, SVG oder PDF nach der Endung)."),
          QCoreApplication::translate("Main", "DATEI")),
      QCommandLineOption(
          QStringLiteral("parallax-image"),
          QCoreApplication::translate(
              "Main",
              "Schreibt das Parallaxendiagramm als Bild (BMP, PNG, SVG oder PDF nach der Endung)."),
          QCoreApplication::translate("Main", "DATEI")),
      QCommandLineOption(
          QStringLiteral("size"),
          QCoreApplication::translate("Main", "Bildgröße in Pixeln (Standard 1920x1080)."),
          QCoreApplication::translate("Main", "BxH"), QStringLiteral("1920x1080")),
      QCommandLineOption(
          QStringLiteral("worksheet"),
          QCoreApplication::translate(
              "Main",
              "Schreibt das Arbeitsblatt des Laufs als PDF: die drei Diagramme, die stündliche "
              "Tabelle, ein Beobachtungsprotokoll, Aufgaben und Lösungen (ohne Parameterdatei "
              "der Lauf, den das Programm vorschlägt)."),
          QCoreApplication::translate("Main", "DATEI")),
      QCommandLineOption(
          QStringLiteral("paper"),
          QCoreApplication::translate(
              "Main",
              "Papierformat der Arbeitsblätter (auch der Taste d) und der SVG- und PDF-Bilder, "
              "quer: a4 oder letter (Standard a4)."),
          QStringLiteral("a4|letter"), QStringLiteral("a4")),
      QCommandLineOption(
          QStringLiteral("longitude"),
          QCoreApplication::translate(
              "Main",
              "Geographische Länge des Beobachters in Grad, Ost positiv, -180 bis 180 "
              "(Standard 8)."),
          QCoreApplication::translate("Main", "GRAD")),
      QCommandLineOption(QStringLiteral("zone"),
                         QCoreApplication::translate(
                             "Main",
                             "Zeitzone der Uhrzeiten: ein Name wie Europe/Berlin oder "
                             "America/New_York (mit Sommerzeit) oder ein fester Abstand von UT wie "
                             "UTC+1 oder UTC-03:30 (Standard MEZ, UT + 1 Stunde)."),
                         QCoreApplication::translate("Main", "ZONE")),
      QCommandLineOption(QStringLiteral("language"),
                         QCoreApplication::translate("Main",
                                                     "Sprache der Texte: de oder en (Standard: "
                                                     "nach der Spracheinstellung, Deutsch ohne "
                                                     "eine)."),
                         QStringLiteral("de|en")),
      QCommandLineOption(QStringLiteral("projector"),
                         QCoreApplication::translate(
                             "Main",
                             "Zeichnet die Diagramme für einen Projektor: Linien und Punkte "
                             "doppelt so dick, die Tagfarbe dunkler, die Texte größer (1,5-mal ab "
                             "1280x720).")),
  };
}

// The options of the class's own measurements and photos, in the order of TOptions.
std::vector<QCommandLineOption> MeasurementOptions() {
  return {
      QCommandLineOption(
          QStringLiteral("measurements"),
          QCoreApplication::translate(
              "Main",
              "Liest eigene Messungen des Mondes (Messdatei), passt die Entfernung an und "
              "beginnt mit dem Messdiagramm; mit --worksheet kommen Messdiagramm und "
              "Messwerte ins Arbeitsblatt."),
          QCoreApplication::translate("Main", "DATEI")),
      QCommandLineOption(
          QStringLiteral("measurement-image"),
          QCoreApplication::translate(
              "Main",
              "Schreibt das Messdiagramm der Messdatei (--measurements oder als Argument) als "
              "Bild (BMP, PNG, SVG oder PDF nach der Endung)."),
          QCoreApplication::translate("Main", "DATEI")),
      QCommandLineOption(QStringLiteral("fit"),
                         QCoreApplication::translate(
                             "Main",
                             "Passt die Entfernung des Mondes an die Messungen der Messdatei an "
                             "und gibt sie mit ihrem Fehler und die Messungen als Tabelle aus."),
                         QCoreApplication::translate("Main", "DATEI")),
      QCommandLineOption(
          QStringLiteral("solve"),
          QCoreApplication::translate(
              "Main",
              "Findet in einem Foto (JPEG, PNG oder FITS) die Sterne (mit solve-field von "
              "astrometry.net) und den Mittelpunkt des Mondes und gibt seine Rektaszension und "
              "Deklination (J2000) als Zeilen \"# Name=Wert\" aus."),
          QCoreApplication::translate("Main", "FOTO")),
      QCommandLineOption(
          QStringLiteral("solve-image"),
          QCoreApplication::translate(
              "Main",
              "Mit --solve: schreibt das Foto mit den erkannten Sternen, dem Mondrand und "
              "seinem Mittelpunkt als PNG."),
          QCoreApplication::translate("Main", "DATEI")),
      QCommandLineOption(
          QStringLiteral("scale"),
          QCoreApplication::translate(
              "Main",
              "Mit --solve: der Bildmaßstab in Bogensekunden je Pixel (ungefähr; ohne ihn aus "
              "den EXIF-Daten oder blind gesucht)."),
          QCoreApplication::translate("Main", "BOGENSEKUNDEN")),
  };
}

TOptions MakeOptions() {
  const std::vector<QCommandLineOption> r = RunOptions(), m = MeasurementOptions();
  return {r[0], r[1],  r[2], r[3], r[4], r[5], r[6], r[7], r[8],
          r[9], r[10], m[0], m[1], m[2], m[3], m[4], m[5]};
}

// The installed HTML manual: beside an installed program the one of its own
// prefix (bin/../share/doc/moonparallax), so that an installation under any
// prefix names its own; else the one the build installs.
QString ManualPath() {
  const QString beside = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/../" MP_DOCDIR "/manual.html"));
  if (QFileInfo::exists(beside)) return beside;
  return QStringLiteral(MP_FULL_DOCDIR "/manual.html");
}

// The parser of the command line with the program's options, in the order --help
// lists them, and the parameter file.
void SetUpParser(QCommandLineParser& parser, const TOptions& options) {
  // "-frobnicate" is one unknown option, not ten letters; the toolkit's own
  // single-dash options (-platform, -style, ...) are taken out by the application
  // object before the parser sees the arguments.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QCoreApplication::translate(
          "Main",
          "Zeigt die Bahn des Mondes am Himmel, vom Erdmittelpunkt und von einem Beobachter "
          "aus gesehen, und die Schleife der täglichen Parallaxe.") +
      u'\n' + QCoreApplication::translate("Main", "Handbuch: %1").arg(ManualPath()));
  parser.addHelpOption();
  parser.addVersionOption();
  for (const QCommandLineOption* option :
       {&options.Language, &options.Longitude, &options.Zone, &options.Projector, &options.Table,
        &options.Track, &options.Residual, &options.Parallax, &options.Size, &options.Worksheet,
        &options.Paper, &options.Measurements, &options.MeasurementImage, &options.Fit,
        &options.Solve, &options.SolveImage, &options.Scale})
    parser.addOption(*option);
  parser.addPositionalArgument(
      QCoreApplication::translate("Main", "parameterdatei"),
      QCoreApplication::translate("Main",
                                  "Sechs Werte, einer je Zeile: Breite in Grad, Tag, Monat, Jahr, "
                                  "Uhrzeit (MEZ, h.min), Anzahl der Stunden."),
      QCoreApplication::translate("Main", "[parameterdatei]"));
}

// The site of the command line into site; it wins over the keyed lines of a
// parameter file. A usage error's status (2), else 0.
int ReadSite(const QCommandLineParser& parser, const TOptions& options, Parameter::TSite& site) {
  if (parser.isSet(options.Longitude)) {
    long double degrees = 0.0L;
    if (!Parameter::ParseLongitude(parser.value(options.Longitude), degrees))
      return UsageError(
          QCoreApplication::translate("Main",
                                      "--longitude erwartet eine Länge in Grad von -180 bis "
                                      "180 (Ost positiv, Dezimalpunkt), nicht \"") +
          parser.value(options.Longitude) + u'"');
    site.HasLongitude = true;
    site.Longitude = degrees;
  }
  if (parser.isSet(options.Zone)) {
    QString error;
    if (!Zeitzone::ParseZone(parser.value(options.Zone), site.Zone, error))
      return UsageError(QCoreApplication::translate("Main", "--zone: ") + error);
    site.HasZone = true;
  }
  site.Projector = parser.isSet(options.Projector);
  return 0;
}

// True when the command line asks for a run without a window (a table, images, a
// size).
bool WantsWindowlessRun(const QCommandLineParser& parser, const TOptions& options) {
  return parser.isSet(options.Table) || parser.isSet(options.Track) ||
         parser.isSet(options.Residual) || parser.isSet(options.Parallax) ||
         parser.isSet(options.Size) || parser.isSet(options.Worksheet) ||
         parser.isSet(options.MeasurementImage) || parser.isSet(options.Fit) ||
         parser.isSet(options.Solve) || parser.isSet(options.SolveImage) ||
         parser.isSet(options.Scale);
}

// The layout of the images: the size of --size (the default without it) and the
// paper. False, with the usage error's status in status, for a size that cannot be.
bool ImageLayoutOf(const QCommandLineParser& parser, const TOptions& options, Uhr::TPaper paper,
                   Batch::TImageLayout& layout, int& status) {
  QSize size;
  static_assert(Batch::MaxImageSide == 16384, "the size message names the largest side");
  if (!ParseSize(parser.value(options.Size), size)) {
    status = UsageError(
        QCoreApplication::translate("Main",
                                    "--size erwartet BxH mit 1 bis 16384 Pixeln je Seite und "
                                    "höchstens 8192x8192 Pixeln, nicht \"") +
        parser.value(options.Size) + u'"');
    return false;
  }
  layout.Size = size;
  layout.SizeGiven = parser.isSet(options.Size);
  layout.Paper = paper;
  return true;
}

// The runs of a measurement file without a window: its diagram as an image, or
// the worksheet with its pages; the exit status. The file is --measurements or the
// one positional argument.
int RunMeasurementsWithoutWindow(const QCommandLineParser& parser, const TOptions& options,
                                 const Parameter::TSite& site) {
  const QStringList positional = parser.positionalArguments();
  const bool named = parser.isSet(options.Measurements);
  if (parser.isSet(options.Table) || parser.isSet(options.Track) ||
      parser.isSet(options.Residual) || parser.isSet(options.Parallax) ||
      parser.isSet(options.Fit) || parser.isSet(options.Solve))
    return UsageError(QCoreApplication::translate(
        "Main", "die Messdatei gilt mit dem Fenster, --measurement-image und --worksheet"));
  if (positional.size() != (named ? 0 : 1))
    return UsageError(QCoreApplication::translate("Main", "genau eine Messdatei erwartet"));
  const QString file = named ? parser.value(options.Measurements) : positional.first();
  if (parser.isSet(options.Worksheet)) {
    if (parser.isSet(options.MeasurementImage) || parser.isSet(options.Size))
      return UsageError(QCoreApplication::translate(
          "Main", "--worksheet schließt --table und die Bildausgabe aus"));
    if (parser.value(options.Worksheet).isEmpty())
      return UsageError(QCoreApplication::translate("Main", "leerer Name einer Bilddatei"));
    return Batch::WriteMeasurementWorksheet(file, parser.value(options.Worksheet),
                                            Program::State.Paper, site);
  }
  if (!parser.isSet(options.MeasurementImage))
    return UsageError(QCoreApplication::translate(
        "Main",
        "--size gilt nur mit --track-image, --residual-image, --parallax-image oder "
        "--measurement-image"));
  if (parser.value(options.MeasurementImage).isEmpty())
    return UsageError(QCoreApplication::translate("Main", "leerer Name einer Bilddatei"));
  Batch::TImageLayout layout;
  if (int status = 0; !ImageLayoutOf(parser, options, Program::State.Paper, layout, status))
    return status;
  return Batch::RenderMeasurementImage(file, parser.value(options.MeasurementImage), layout, site);
}

// The run of --solve (with --solve-image and --scale, and nothing else of the
// windowless runs); the exit status.
int RunSolveOption(const QCommandLineParser& parser, const TOptions& options) {
  if (!parser.isSet(options.Solve))
    return UsageError(
        QCoreApplication::translate("Main", "--solve-image und --scale gelten nur mit --solve"));
  if (parser.isSet(options.Table) || parser.isSet(options.Track) ||
      parser.isSet(options.Residual) || parser.isSet(options.Parallax) ||
      parser.isSet(options.Worksheet) || parser.isSet(options.Fit) ||
      parser.isSet(options.Measurements) || parser.isSet(options.MeasurementImage) ||
      !parser.positionalArguments().isEmpty())
    return UsageError(QCoreApplication::translate(
        "Main", "--solve schließt die anderen Ausgaben und eine Parameterdatei aus"));
  SolvePhoto::TOptions solve;
  solve.ImageOut = parser.value(options.SolveImage);
  if (parser.isSet(options.SolveImage) && solve.ImageOut.isEmpty())
    return UsageError(QCoreApplication::translate("Main", "leerer Name einer Bilddatei"));
  if (parser.isSet(options.Scale)) {
    bool ok = false;
    solve.ScaleArcsecPerPx = parser.value(options.Scale).toDouble(&ok);
    solve.HasScale = true;
    if (!ok || !(solve.ScaleArcsecPerPx >= 0.1L && solve.ScaleArcsecPerPx <= 1000.0L))
      return UsageError(
          QCoreApplication::translate(
              "Main", "--scale erwartet Bogensekunden je Pixel von 0.1 bis 1000, nicht \"") +
          parser.value(options.Scale) + u'"');
  }
  if (parser.value(options.Solve).isEmpty())
    return UsageError(QCoreApplication::translate("Main", "leerer Name eines Fotos"));
  return SolvePhoto::RunSolve(parser.value(options.Solve), solve, stdout);
}

// The paper of --paper: "a4" (the default) or "letter", any case. False for any
// other word.
bool ParsePaper(const QString& text, Uhr::TPaper& paper) {
  const QString word = text.toLower();
  if (word == QStringLiteral("a4")) {
    paper = Uhr::TPaper::A4;
    return true;
  }
  if (word == QStringLiteral("letter")) {
    paper = Uhr::TPaper::Letter;
    return true;
  }
  return false;
}

// The run without a window: the table or the images of the one parameter file,
// with the command line's site; the exit status.
int RunWithoutWindow(const QCommandLineParser& parser, const TOptions& options,
                     const Parameter::TSite& site) {
  if (parser.isSet(options.MeasurementImage) || parser.isSet(options.Measurements))
    return RunMeasurementsWithoutWindow(parser, options, site);
  if (parser.isSet(options.Solve) || parser.isSet(options.SolveImage) ||
      parser.isSet(options.Scale))
    return RunSolveOption(parser, options);
  const QStringList positional = parser.positionalArguments();
  const bool table = parser.isSet(options.Table);
  const bool images = parser.isSet(options.Track) || parser.isSet(options.Residual) ||
                      parser.isSet(options.Parallax);
  const bool worksheet = parser.isSet(options.Worksheet);
  if (parser.isSet(options.Fit)) {
    if (table || images || worksheet || parser.isSet(options.Size) || !positional.isEmpty())
      return UsageError(QCoreApplication::translate(
          "Main", "--fit nimmt nur die Messdatei, keine Parameterdatei und keine Bildausgabe"));
    if (parser.value(options.Fit).isEmpty())
      return UsageError(QCoreApplication::translate("Main", "leerer Name der Messdatei"));
    return FitTable::PrintFit(parser.value(options.Fit), stdout);
  }
  if (table && images)
    return UsageError(
        QCoreApplication::translate("Main", "--table und die Bildausgabe schließen sich aus"));
  if (worksheet && (table || images))
    return UsageError(QCoreApplication::translate(
        "Main", "--worksheet schließt --table und die Bildausgabe aus"));
  const Uhr::TPaper paper = Program::State.Paper;
  if (parser.isSet(options.Size) && !images)
    return UsageError(QCoreApplication::translate(
        "Main", "--size gilt nur mit --track-image, --residual-image oder --parallax-image"));
  if (worksheet) {
    if (parser.value(options.Worksheet).isEmpty())
      return UsageError(QCoreApplication::translate("Main", "leerer Name einer Bilddatei"));
    if (positional.size() > 1)
      return UsageError(
          QCoreApplication::translate("Main", "höchstens eine Parameterdatei erwartet"));
    if (positional.isEmpty())
      return Batch::WriteWorksheet(Program::ProposedInput(site), parser.value(options.Worksheet),
                                   paper);
    return Batch::WriteWorksheet(positional.first(), parser.value(options.Worksheet), paper, site);
  }
  if ((parser.isSet(options.Track) && parser.value(options.Track).isEmpty()) ||
      (parser.isSet(options.Residual) && parser.value(options.Residual).isEmpty()) ||
      (parser.isSet(options.Parallax) && parser.value(options.Parallax).isEmpty()))
    return UsageError(QCoreApplication::translate("Main", "leerer Name einer Bilddatei"));
  if (positional.size() != 1)
    return UsageError(QCoreApplication::translate("Main", "genau eine Parameterdatei erwartet"));
  if (table) return Batch::PrintTable(positional.first(), stdout, site);
  Batch::TImageLayout layout;
  if (int status = 0; !ImageLayoutOf(parser, options, paper, layout, status)) return status;
  return Batch::RenderImages(positional.first(), parser.value(options.Track),
                             parser.value(options.Residual), layout, site,
                             parser.value(options.Parallax));
}

// The window form without a display: says why and what works without one; status 1.
int NoDisplay() {
  std::fprintf(stderr, "%s\n",
               QCoreApplication::translate(
                   "Main",
                   "moonparallax: kein Bildschirm (weder DISPLAY noch WAYLAND_DISPLAY gesetzt); "
                   "ohne Bildschirm gehen --table, --track-image, --residual-image, "
                   "--parallax-image und --worksheet")
                   .toLocal8Bit()
                   .constData());
  return 1;
}

// The program in its window for the parameter file named (if any), until it ends;
// the event loop's status.
int RunWindow(const QStringList& positional) {
  Program::State.ExecutablePath = QCoreApplication::applicationFilePath();
  Program::State.Arguments = positional;
  // The installed icon, so task switchers show the program's own picture.
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("moonparallax")));
  Program::Start();
  const int status = QApplication::exec();
  // The dialog is a child of the main window and goes with it.
  delete FensterGraf::Window.Grundfenster;
  FensterGraf::Window.Grundfenster = nullptr;
  Eingabe::Prompts.EingabeDialog = nullptr;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a display the application object is made on the offscreen platform
  // as well, so that the command line is still read (an unknown option is a usage
  // error, display or not) before the window form says that it needs one.
  const bool displayMissing = DisplayMissing(argc, argv);
  if (WantsNoDisplay(argc, argv) || displayMissing) qputenv("QT_QPA_PLATFORM", "offscreen");
  UsePrivateRuntimeDir();

  // Whole device pixel ratios on high-DPI screens; only possible before the
  // application object exists.
  FensterGraf::SetScaleRounding();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("moonparallax"));
  QApplication::setApplicationVersion(QStringLiteral(MP_VERSION));

  // The language is known before the parser exists: its own texts come in it.
  const QString language = LanguageArgument(argc, argv);
  QTranslator ownTexts;
  QTranslator qtTexts;
  Program::State.English = InstallLanguage(language, ownTexts, qtTexts);

  const TOptions options = MakeOptions();
  QCommandLineParser parser;
  SetUpParser(parser, options);
  const PlanningRun::TOptions planning = PlanningRun::MakeOptions();
  PlanningRun::AddOptions(parser, planning);
  // process() would exit with status 1 on an unknown option; usage errors give 2.
  if (!parser.parse(QApplication::arguments())) return UsageError(parser.errorText());
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
    parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
  if (!(language.isEmpty() || language == QStringLiteral("de") || language == QStringLiteral("en")))
    return UsageError(
        QCoreApplication::translate("Main", "--language erwartet de oder en, nicht \"") + language +
        u'"');
  if (const int status = ReadSite(parser, options, Program::State.CommandLineSite); status != 0)
    return status;
  if (!ParsePaper(parser.value(options.Paper), Program::State.Paper))
    return UsageError(
        QCoreApplication::translate("Main", "--paper erwartet a4 oder letter, nicht \"") +
        parser.value(options.Paper) + u'"');

  PlanningRun::ReadNoStars(parser, planning);
  if (PlanningRun::Wanted(parser, planning))
    return PlanningRun::Run(parser, planning, Program::State.CommandLineSite, Program::State.Paper);
  if (WantsWindowlessRun(parser, options))
    return RunWithoutWindow(parser, options, Program::State.CommandLineSite);
  if (displayMissing) return NoDisplay();
  if (parser.isSet(options.Measurements)) {
    if (!parser.positionalArguments().isEmpty())
      return UsageError(
          QCoreApplication::translate("Main", "--measurements schließt eine Parameterdatei aus"));
    Program::State.MeasurementPath = parser.value(options.Measurements);
  }
  return RunWindow(parser.positionalArguments());
}
