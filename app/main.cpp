// Program entry: the command line, the runs without a window (table, images) and
// the interactive program.
#include "batch.h"
#include "eingabe.h"
#include "fenstergraf.h"
#include "program.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QRegularExpression>
#include <QSize>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int UsageStatus = 2;

// True when argv holds an option of this program (all of them run without a
// window, or end with a usage message) rather than only a parameter file and
// the toolkit's own single-dash options. Scanned before the application object
// exists, which is when the platform is chosen.
bool WantsNoDisplay(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0) break;
    if (std::strncmp(arg, "--", 2) == 0 || std::strcmp(arg, "-h") == 0 ||
        std::strcmp(arg, "-v") == 0 || std::strcmp(arg, "-?") == 0)
      return true;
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

// The offscreen platform for runs without a display, and a private runtime
// directory when none is set (Qt warns without one).
void UseOffscreenPlatform() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    std::string dir = QDir::tempPath().toStdString() + "/moonparallax-runtime-XXXXXX";
    if (mkdtemp(dir.data()) != nullptr) qputenv("XDG_RUNTIME_DIR", QByteArray(dir.c_str()));
  }
}

int UsageError(const QString& message) {
  std::fprintf(stderr, "moonparallax: %s (--help zeigt die Aufrufformen)\n",
               message.toLocal8Bit().constData());
  return UsageStatus;
}

// "WxH" with both sides 1..16384 pixels and at most 8192 x 8192 pixels in all
// (a canvas of 256 MB).
bool ParseSize(const QString& text, QSize& size) {
  static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) return false;
  const int width = match.captured(1).toInt();
  const int height = match.captured(2).toInt();
  constexpr int MaxSide = 16384;
  constexpr qint64 MaxPixels = qint64{8192} * 8192;
  if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) return false;
  if (qint64{width} * height > MaxPixels) return false;
  size = QSize(width, height);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (WantsNoDisplay(argc, argv)) {
    UseOffscreenPlatform();
  } else if (DisplayMissing(argc, argv)) {
    std::fprintf(stderr,
                 "moonparallax: kein Bildschirm (weder DISPLAY noch WAYLAND_DISPLAY gesetzt); "
                 "ohne Bildschirm gehen --table, --track-image und --residual-image\n");
    return 1;
  }

  // Whole device pixel ratios on high-DPI screens; only possible before the
  // application object exists.
  FensterGraf::SetScaleRounding();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("moonparallax"));
  QApplication::setApplicationVersion(QStringLiteral(MP_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Zeigt die Bahn des Mondes am Himmel, vom Erdmittelpunkt und von einem Beobachter "
      "aus gesehen, und die Schleife der t\u00E4glichen Parallaxe."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption tableOption(
      QStringLiteral("table"),
      QStringLiteral("Gibt die Werte des Laufs der Parameterdatei als Tabelle aus."));
  const QCommandLineOption trackOption(
      QStringLiteral("track-image"),
      QStringLiteral(
          "Schreibt das Bahndiagramm als Bild (BMP, PNG, SVG oder PDF nach der Endung)."),
      QStringLiteral("DATEI"));
  const QCommandLineOption residualOption(
      QStringLiteral("residual-image"),
      QStringLiteral(
          "Schreibt das Parallaxendiagramm als Bild (BMP, PNG, SVG oder PDF nach der Endung)."),
      QStringLiteral("DATEI"));
  const QCommandLineOption sizeOption(
      QStringLiteral("size"), QStringLiteral("Bildgr\u00F6\u00DFe in Pixeln (Standard 1920x1080)."),
      QStringLiteral("BxH"), QStringLiteral("1920x1080"));
  parser.addOption(tableOption);
  parser.addOption(trackOption);
  parser.addOption(residualOption);
  parser.addOption(sizeOption);
  parser.addPositionalArgument(
      QStringLiteral("parameterdatei"),
      QStringLiteral("Sechs Werte, einer je Zeile: Breite in Grad, Tag, Monat, Jahr, "
                     "Uhrzeit (MEZ, h.min), Anzahl der Stunden."),
      QStringLiteral("[parameterdatei]"));

  // process() would exit with status 1 on an unknown option; usage errors give 2.
  if (!parser.parse(QApplication::arguments())) return UsageError(parser.errorText());
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
    parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();

  const QStringList positional = parser.positionalArguments();
  const bool table = parser.isSet(tableOption);
  const bool images = parser.isSet(trackOption) || parser.isSet(residualOption);
  if (table || images || parser.isSet(sizeOption)) {
    if (table && images)
      return UsageError(QStringLiteral("--table und die Bildausgabe schlie\u00DFen sich aus"));
    if (!table && !images)
      return UsageError(QStringLiteral("--size gilt nur mit --track-image oder --residual-image"));
    if ((parser.isSet(trackOption) && parser.value(trackOption).isEmpty()) ||
        (parser.isSet(residualOption) && parser.value(residualOption).isEmpty()))
      return UsageError(QStringLiteral("leerer Name einer Bilddatei"));
    if (positional.size() != 1)
      return UsageError(QStringLiteral("genau eine Parameterdatei erwartet"));
    if (table) return Batch::PrintTable(positional.first(), stdout);
    QSize size;
    if (!ParseSize(parser.value(sizeOption), size))
      return UsageError(QStringLiteral("--size erwartet BxH mit 1 bis 16384 Pixeln je Seite und "
                                       "h\u00F6chstens 8192x8192 Pixeln, nicht \"") +
                        parser.value(sizeOption) + u'"');
    return Batch::RenderImages(positional.first(), parser.value(trackOption),
                               parser.value(residualOption), size);
  }

  Program::ExecutablePath = QCoreApplication::applicationFilePath();
  Program::Arguments = positional;
  // The installed icon, so task switchers show the program's own picture.
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("moonparallax")));
  Program::Start();
  const int status = QApplication::exec();
  // The dialog is a child of the main window and goes with it.
  delete FensterGraf::Grundfenster;
  FensterGraf::Grundfenster = nullptr;
  Eingabe::EingabeDialog = nullptr;
  return status;
}
