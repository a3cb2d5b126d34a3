// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Classroom: the help panels, the readout under the pointer and the program's
// own information text (see classroom.h). Every German text of these is here.
#include "classroom.h"

#include "astrrout.h"
#include "diagrams.h"
#include "fenstergraf.h"
#include "mathe.h"
#include "measurement.h"
#include "measurementdiagram.h"
#include "plotframe.h"
#include "run.h"
#include "tracks.h"
#include "zeitzone.h"

#include <QChar>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLatin1Char>
#include <QString>

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace Classroom {

// Keeps the record of the diagram on show and builds the classroom texts from it: help panels, the
// readout under the pointer and the information text. DiagramShown and MeasurementShown replace
// the record in Screen and drop what was kept for the previous diagram. A pointer move then goes
// through ReadoutLines to NearestSample, which searches pixel positions, and to ReadoutText, which
// formats the sample found. Screen holds plain pointers to the run, tracks, file and fit, so those
// objects have to stay alive until another record replaces them. The German strings double as the
// keys for translation.
TScreen Screen;

namespace {

// ---- Texts ----

// The keys, as every help panel lists them; %1 is the first screenshot's name.
const char* const KeyLines[] = {
    QT_TRANSLATE_NOOP("Classroom", "Tasten:"),
    QT_TRANSLATE_NOOP("Classroom", "  Esc              neue Werte eingeben"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "  e                auf eine Taste warten: ein/aus (aus: ständig neu zeichnen)"),
    QT_TRANSLATE_NOOP("Classroom", "  p                Pause; die nächste Taste setzt fort"),
    QT_TRANSLATE_NOOP("Classroom",
                      "  s                Bildschirmfoto speichern (%1, dann weiter gezählt)"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "  d                drucken: Arbeitsblatt als PDF speichern (%2, dann weiter)"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "  o                Ort: Länge und Zeitzone wählen (bleibt für spätere Starts)"),
    QT_TRANSLATE_NOOP("Classroom",
                      "  F1               diese Hilfe; jede Taste oder ein Mausklick schließt sie"),
    "%2",
    "%3",
    QT_TRANSLATE_NOOP("Classroom", "  Strg+C           Programm beenden"),
    "",
    QT_TRANSLATE_NOOP("Classroom",
                      "Der Mauszeiger auf einer Kurve zeigt Zeitpunkt und Werte dieses Punktes."),
};

// The two page keys' lines of each diagram's panel (%2 and %3 of KeyLines).
const char* const TrackPageLines[] = {
    QT_TRANSLATE_NOOP(
        "Classroom", "  Bild ab, →       weiter zum Schleifendiagramm (so auch jede andere Taste)"),
    QT_TRANSLATE_NOOP("Classroom",
                      "  Bild auf, ←      zeichnet das Bahndiagramm neu (es ist das erste)"),
};
// HelpLines reads exactly two lines from each of these page tables and puts them where KeyLines
// has "%2" and "%3". A third entry would be ignored, and a single one would be read past its end.
const char* const ResidualPageLines[] = {
    QT_TRANSLATE_NOOP("Classroom", "  Bild auf, ←      zurück zum Bahndiagramm"),
    QT_TRANSLATE_NOOP("Classroom",
                      "  Bild ab, →       weiter zum Parallaxendiagramm (jede andere Taste: "
                      "neu zeichnen)"),
};
const char* const ParallaxPageLines[] = {
    QT_TRANSLATE_NOOP("Classroom", "  Bild auf, ←      zurück zum Schleifendiagramm"),
    QT_TRANSLATE_NOOP("Classroom", "  jede andere Taste das Parallaxendiagramm neu zeichnen"),
};

// Each panel begins with its title and ends with an empty string. HelpLines appends the key list
// directly, so that last entry is what leaves a blank line between explanation and keys.
const char* const TrackHelp[] = {
    QT_TRANSLATE_NOOP("Classroom", "Hilfe: Bahndiagramm"),
    "",
    QT_TRANSLATE_NOOP(
        "Classroom",
        "Die Bahn des Mondes am Himmel, alle 15 Minuten berechnet, in Rektaszension alpha"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "(Stunden, nach links wachsend) und Deklination delta (Grad). Blau: vom Erdmittelpunkt"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "aus gesehen (geozentrisch); grau und rot: vom Beobachter aus (topozentrisch), grau bei"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "Tag, rot bei Nacht, gepunktet, solange der Mond unter dem Horizont steht. Die großen"),
    QT_TRANSLATE_NOOP("Classroom", "Punkte markieren die vollen Stunden."),
    "",
};

const char* const ResidualHelp[] = {
    QT_TRANSLATE_NOOP("Classroom", "Hilfe: Schleifendiagramm"),
    "",
    QT_TRANSLATE_NOOP(
        "Classroom",
        "Die topozentrische Bahn weniger ihrer mittleren Bewegung (der gleichförmigen Bewegung"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "vom ersten zum letzten Punkt): übrig bleibt die Schleife, die die tägliche Parallaxe"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "in die Bahn legt, in Grad (dalpha: Rektaszension, ddelta: Deklination). Durchgezogen:"),
    QT_TRANSLATE_NOOP("Classroom", "Mond über dem Horizont; grau bei Tag, rot bei Nacht."),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "Über lange oder kurze Spannen enthält sie auch die gekrümmte Bahn des Mondes selbst;"),
    QT_TRANSLATE_NOOP("Classroom", "die Parallaxe allein zeigt das Parallaxendiagramm (Bild ab)."),
    "",
};

const char* const ParallaxHelp[] = {
    QT_TRANSLATE_NOOP("Classroom", "Hilfe: Parallaxendiagramm"),
    "",
    QT_TRANSLATE_NOOP(
        "Classroom",
        "Die Parallaxe selbst: für jeden Punkt der topozentrische minus der geozentrische Ort,"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "in Grad (dalpha cos delta: Rektaszension, ddelta: Deklination, beide Achsen im gleichen"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "Maßstab, ±1°). Der Beobachter sieht den Mond zum Horizont hin verschoben; mit der"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "Drehung der Erde läuft der Ort täglich fast dieselbe Figur ab, wie lang die Spanne auch"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "ist. Kästchen: Start; Pfeile: Richtung; Uhrzeit an jeder sechsten vollen Stunde."),
    "",
    QT_TRANSLATE_NOOP(
        "Classroom",
        "Entfernung: Verschiebung s und Zenitdistanz z' des Mondes hängen über sin s = (rho/d)"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "sin z' zusammen (rho: Abstand des Beobachters vom Erdmittelpunkt). Für jeden Punkt mit"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "sin z' > 0,5 gibt sin pi = sin s / (rho sin z') die Horizontalparallaxe pi; der Median"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "steht oben, und d = R / sin pi (R: Äquatorradius der Erde, 6378,14 km) die Entfernung."),
    "",
};

// The track diagram's first page line after measurements.
const char* const TrackAfterMeasurementLine =
    QT_TRANSLATE_NOOP("Classroom", "  Bild auf, ←      zurück zum Messdiagramm");

const char* const MeasurementPageLines[] = {
    QT_TRANSLATE_NOOP("Classroom", "  Bild ab, →       weiter zum Bahndiagramm"),
    QT_TRANSLATE_NOOP("Classroom", "  jede andere Taste das Messdiagramm neu zeichnen"),
};

// The measurement diagram's own key, listed before F1.
const char* const PhotoKeyLine = QT_TRANSLATE_NOOP(
    "Classroom", "  f                Foto: Auswertungsbild des Fotos unter dem Mauszeiger");

// The radius 6378,14 km is plain text here and in ParallaxHelp, with no link to a constant in the
// code. A change of the value used for computing has to be repeated in both panels and in their
// translations.
const char* const MeasurementHelp[] = {
    QT_TRANSLATE_NOOP("Classroom", "Hilfe: Messdiagramm"),
    "",
    QT_TRANSLATE_NOOP(
        "Classroom",
        "Die eigenen Messungen der Klasse: jeder gemessene Ort des Mondes weniger der angepassten"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "geozentrischen Bewegung (der Mond vom Erdmittelpunkt aus, nach der Theorie des Programms"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "mit angepasstem Versatz und Drift). Übrig bleibt die Parallaxe: der Beobachter sieht den"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "Mond zum Horizont hin verschoben, und mit der Drehung der Erde biegt sich die Bahn."),
    "",
    QT_TRANSLATE_NOOP(
        "Classroom",
        "Ein Ort: die Horizontalparallaxe pi wird so angepasst, dass die Kurve (blau) am besten"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "durch die Punkte läuft (kleinste Quadrate, mit der genauen topozentrischen Umrechnung);"),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "grau die Kurve der Theorie. Zwei Orte: aus der Verschiebung zwischen den beiden Orten"),
    QT_TRANSLATE_NOOP("Classroom",
                      "je Paar (schwarz) und der Basislinie quer zur Sichtlinie. d = R / sin pi "
                      "(R: 6378,14 km)."),
    QT_TRANSLATE_NOOP(
        "Classroom",
        "Fehlerbalken: 1 sigma je Koordinate; unten die Residuen (gemessen minus angepasst)."),
    "",
};

// InfoText searches these lines for the phrases "8° östlicher" and "in MEZ" and replaces them for
// another site. Each phrase therefore has to stay whole within one line; broken across two lines
// it would no longer be found. The same holds for the translated lines and phrases.
const char* const InfoLines[] = {
    QT_TRANSLATE_NOOP("Classroom", "Mondbahn und tägliche Parallaxe"),
    QT_TRANSLATE_NOOP("Classroom",
                      "Der Mond, vom Erdmittelpunkt und von einem Beobachter aus gesehen"),
    "",
    QT_TRANSLATE_NOOP("Classroom",
                      "Nach den Eingaben zeichnet das Programm die Bahn des Mondes am Himmel in "
                      "Rektaszension und"),
    QT_TRANSLATE_NOOP("Classroom",
                      "Deklination: vom Erdmittelpunkt aus (geozentrisch) und von einem Beobachter "
                      "auf 8° östlicher"),
    QT_TRANSLATE_NOOP("Classroom",
                      "Länge aus (topozentrisch). Danach zeigt es die Schleife, die die tägliche "
                      "Parallaxe in die"),
    QT_TRANSLATE_NOOP("Classroom",
                      "Bahn legt, und die Parallaxe selbst mit der Entfernung des Mondes."),
    "",
    QT_TRANSLATE_NOOP("Classroom",
                      "Gefragt werden die geographische Breite in Grad (Norden positiv), Tag, "
                      "Monat und Jahr, die"),
    QT_TRANSLATE_NOOP("Classroom",
                      "Uhrzeit des Beginns in MEZ (h.min: 20.07 ist 20 Uhr 7) und die Anzahl der "
                      "Stunden (1 bis 120)."),
    QT_TRANSLATE_NOOP("Classroom",
                      "Die Eingabetaste übernimmt den angezeigten Wert, o wählt den Ort."),
    "",
    QT_TRANSLATE_NOOP("Classroom",
                      "In den Diagrammen: F1 Hilfe, Bild auf/ab blättern, e Warten ein/aus, p "
                      "Pause,"),
    QT_TRANSLATE_NOOP("Classroom",
                      "s Bildschirmfoto, d Arbeitsblatt, o Ort, Esc neue Werte, Strg+C beendet das "
                      "Programm."),
};

// Indexed by the track number of a hit, in the same order as the first index of TrackRa and
// TrackDec: 0 geocentric, 1 topocentric. ReadoutText rejects other numbers before it gets here.
const char* const TrackName[2] = {QT_TRANSLATE_NOOP("Classroom", "geozentrisch"),
                                  QT_TRANSLATE_NOOP("Classroom", "topozentrisch")};

// The lines in the language of the texts (an empty line stays empty).
QStringList Lines(const char* const* lines, std::size_t count) {
  QStringList result;
  // The bare "%2" and "%3" of KeyLines go through translate as well. They are not marked for
  // translation, and Qt returns the source text when it finds no entry, so HelpLines can still
  // recognise them.
  for (std::size_t i = 0; i < count; ++i)
    result.append(*lines[i] == '\0' ? QString()
                                    : QCoreApplication::translate("Classroom", lines[i]));
  return result;
}

// ---- Numbers of the readout ----

const QString Degree = QString::fromUtf8("°");
const QString ArcMinute = QString::fromUtf8("\u2032");

// Hours as "11 h 23 min", rounded to the minute, within 0..24 h.
QString HoursMinutes(double hours) {
  // Rounding comes before the split into hours and minutes, so 11.9999 h becomes 720 minutes and
  // "12 h 00 min", not 11 h with 60 minutes.
  long minutes = std::lround(static_cast<long double>(hours) * 60.0L);
  // The remainder in C++ keeps the sign of its left side, hence the added day and the second
  // remainder: -30 minutes becomes 1410, "23 h 30 min". A value rounded up to 1440 wraps to "0 h
  // 00 min".
  minutes = ((minutes % 1440) + 1440) % 1440;
  return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Degrees as "+1° 23′", rounded to the arc minute.
QString DegreesMinutes(double degrees) {
  // The magnitude is rounded without its sign, because integer division would lose the sign below
  // one degree: -0.5° gives 30 minutes and "-0° 30′". The minus is dropped when nothing is left
  // after rounding, so -0.005° reads "+0° 00′".
  const long minutes = std::lround(std::fabs(static_cast<long double>(degrees)) * 60.0L);
  const QString sign = degrees < 0.0 && minutes > 0 ? QStringLiteral("-") : QStringLiteral("+");
  return QStringLiteral("%1%2%3 %4%5")
      .arg(sign)
      .arg(minutes / 60)
      .arg(Degree)
      .arg(minutes % 60, 2, 10, QLatin1Char('0'))
      .arg(ArcMinute);
}

QString Altitude(double radians) {
  // Dividing by DegToRad turns radians into degrees: 0.5236 becomes "30.0°".
  return QString::number(static_cast<double>(radians / Mathe::DegToRad), 'f', 1) + Degree;
}

// "05.03.2015, 20:15 Uhr MEZ" (English "5 Mar 2015, 20:15 CET") for a Julian date
// (UT): the zone's clock as Zeitzone::ReadClock reads it (the instant to the
// nearest minute, the offset and name of that minute) and the zone's name
// ("05.03.2015, 14:15 Uhr EST" in America/New_York).
QString DateAndTime(const Zeitzone::TZone& zone, long double jd) {
  // The clock is read once, and date, hour, minute and zone name are all taken from that reading.
  // Separate readings could disagree where rounding to the minute crosses midnight or a change of
  // the offset.
  const Zeitzone::TClockReading clock = Zeitzone::ReadClock(zone, jd);
  //: The name of the default clock zone, UT + 1 h, in the readout.
  const QString zoneName =
      zone.Default ? QCoreApplication::translate("Classroom", "MEZ") : clock.Abbreviation;
  const AstrRout::TCalDate& date = clock.Date;
  const auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  // All four texts go in with one arg call, which substitutes them in a single pass. In a chain of
  // calls a "%" followed by a digit inside an earlier text would be taken for a placeholder.
  return QCoreApplication::translate("Classroom", "%1, %2:%3 Uhr %4")
      .arg(Parameter::DateText(date, twoDigits(date.Day), twoDigits(date.Month),
                               QString::number(date.Year)),
           twoDigits(clock.Hour), twoDigits(clock.Minute), zoneName);
}

// A residual as the readout shows it: degrees to three decimals, no "-0.000".
QString ResidualText(long double degrees) {
  // Rounding first makes the test for zero catch small negative values: -0.0004 rounds to a
  // negative zero, which equals 0 and is replaced by a plain 0.0. -0.0006 rounds to -0.001 and
  // keeps its sign.
  const long double rounded = std::round(degrees * 1000.0L) / 1000.0L;
  return QString::number(static_cast<double>(rounded == 0.0L ? 0.0L : rounded), 'f', 3) + Degree;
}

// ---- The samples of the diagram shown ----

bool SampleReady(int32_t last) { return last >= 0 && last < Tracks::MaxSamples; }

// Converts samples 0 to last into pixels with the plot frame in force at the time of the call, so
// it has to run while that frame belongs to the diagram shown. The value of last must come from
// ShownLast, which has checked the records used here without further tests. The final branch takes
// whatever is neither track nor parallax diagram for the residual diagram.
void TakePositions(int32_t last) {
  if (Screen.Display.Shown == TShown::Track) {
    for (int32_t track = 0; track <= 1; ++track)
      for (int32_t j = 0; j <= last; ++j) {
        Screen.PositionX[track][j] =
            PlotFrame::WorldToScreenX(Screen.Display.Tracks->TrackRa[track][j]);
        Screen.PositionY[track][j] =
            PlotFrame::WorldToScreenY(Screen.Display.Tracks->TrackDec[track][j]);
      }
  } else if (Screen.Display.Shown == TShown::Parallax) {
    const ParallaxDiagram::TParallax& p = *Screen.Display.Parallax;
    // Only index 1 is filled for the parallax and residual diagrams. Index 0 may still hold pixels
    // of an earlier track diagram, which is why NearestSample starts its search at 1 for these
    // two.
    for (int32_t j = 0; j <= last; ++j) {
      Screen.PositionX[1][j] = PlotFrame::WorldToScreenX(p.Ra[j]);
      Screen.PositionY[1][j] = PlotFrame::WorldToScreenY(p.Dec[j]);
    }
  } else {
    const Diagrams::TResiduals& r = *Screen.Display.Residuals;
    for (int32_t j = 0; j <= last; ++j) {
      // The loop is plotted about its centre, so the centre is subtracted here too. ReadoutText
      // subtracts it again for the values it prints; the two places have to agree.
      Screen.PositionX[1][j] = PlotFrame::WorldToScreenX(r.Ra[j] - r.CentreRa);
      Screen.PositionY[1][j] = PlotFrame::WorldToScreenY(r.Dec[j] - r.CentreDec);
    }
  }
  // Marks the positions as valid for this span. NearestSample compares the mark with the current
  // last sample, and -1 stands for none taken.
  Screen.PositionsLast = last;
}

// The last sample of the diagram shown, or -1 when its records cannot give one
// (none shown, a span the tables cannot hold, residuals of another span).
int32_t ShownLast() {
  // The order of the tests matters: the run pointer is checked before its hours are read, and the
  // hours are checked before LastSample turns them into an index for the tables. A measurement
  // diagram also ends here with -1, because MeasurementShown leaves the run and the tracks null.
  if (Screen.Display.Shown == TShown::None || Screen.Display.Run == nullptr ||
      Screen.Display.Tracks == nullptr || !Parameter::HoursAllowed(Screen.Display.Run->Input.Hours))
    return -1;
  const int32_t last = Tracks::LastSample(Screen.Display.Run->Input.Hours);
  // A record computed for another span is refused, since loops up to last would read entries that
  // do not belong to this run. The parallax record below gets the same test.
  if (Screen.Display.Shown == TShown::Residual &&
      (Screen.Display.Residuals == nullptr || Screen.Display.Residuals->Last != last))
    return -1;
  if (Screen.Display.Shown == TShown::Parallax &&
      (Screen.Display.Parallax == nullptr || Screen.Display.Parallax->Last != last))
    return -1;
  return last;
}

}  // namespace

// To be called once the diagram is drawn and before the plot frame changes, because the pixel
// positions are computed here. The pointers are stored, not the objects, and residuals or parallax
// may be null when the diagram shown does not need them.
void DiagramShown(TShown shown, const Run::TRun* run, const Tracks::TTracks* tracks,
                  const Diagrams::TResiduals* residuals,
                  const ParallaxDiagram::TParallax* parallax) {
  Screen.Display = TDisplay{shown, run, tracks, residuals, parallax};
  // A null run switches the flag off, so that the projector setting of an earlier diagram does not
  // linger.
  FensterGraf::Window.ProjectorOverlays = run != nullptr && run->Input.Site.Projector;
  // The mark compares only the number of the last sample, so two diagrams of equal span would look
  // alike to it. Without this reset the pointer would be matched against the previous diagram's
  // pixels.
  Screen.PositionsLast = -1;
  // The kept readout is recognised by track and sample alone. The same pair in the new diagram
  // would otherwise bring back the old diagram's text.
  Screen.KeptHit = THit{};
  // The pixel positions of the samples are taken now, while the plot frame is the
  // diagram's, so that every pointer move only searches them.
  const int32_t last = ShownLast();
  // With unusable records the mark stays at -1, and NearestSample finds nothing either, as it asks
  // ShownLast again.
  if (last >= 0) TakePositions(last);
  FensterGraf::RefreshOverlays();
}

// Here the pixel positions come from the caller, one for each row of the file and in the same
// order, so TakePositions is not involved. The fit may be null; the readout then stops after the
// measured values.
void MeasurementShown(const Measurement::TFile* file, const Measurement::TFit* fit,
                      const std::vector<QPoint>* positions) {
  // Starting from an empty record clears the run, tracks, residuals and parallax of the diagram
  // before, so no code can mix them with the measurements.
  Screen.Display = TDisplay{};
  Screen.Display.Shown = TShown::Measurement;
  Screen.Display.File = file;
  Screen.Display.Fit = fit;
  Screen.Display.Positions = positions;
  Screen.PositionsLast = -1;
  Screen.KeptHit = THit{};
  FensterGraf::RefreshOverlays();
}

namespace {

// The row of the measurement diagram nearest to (x, y), at most HoverRadius
// pixels away in each direction (ties: the earlier row).
bool NearestRow(int32_t x, int32_t y, THit& hit) {
  if (Screen.Display.Positions == nullptr || Screen.Display.File == nullptr) return false;
  // The search area is a square, whose corner lies at a squared distance of twice the radius
  // squared. Starting one above that lets the corner count: for a radius of 10 the start is 201
  // and the corner gives 200.
  int64_t best = 2 * int64_t{HoverRadius} * HoverRadius + 1;
  const std::vector<QPoint>& positions = *Screen.Display.Positions;
  // The loop stops at the shorter of the two lists, so a hit always names an existing row of the
  // file.
  for (std::size_t i = 0; i < positions.size() && i < Screen.Display.File->Rows.size(); ++i) {
    const int64_t dx = int64_t{positions[i].x()} - x, dy = int64_t{positions[i].y()} - y;
    if (std::llabs(dx) > HoverRadius || std::llabs(dy) > HoverRadius) continue;
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      hit = THit{MeasuredTrack, static_cast<int32_t>(i)};
    }
  }
  // Relies on the caller having reset the hit to THit{}, whose track has to be negative, and on
  // MeasuredTrack not being negative.
  return hit.Track >= 0;
}

// "6 h 57 min 12.3 s" for hours of right ascension (0..24), to a tenth of a
// second of time.
QString HoursMinutesSeconds(long double hours) {
  // Counts in tenths of a second, 36000 to the hour and 864000 to the day. 6 h 57 min 12.3 s is
  // 250323 tenths: divided by 36000 it gives 6, by 600 it gives 417 and so 57 minutes, by 10 it
  // gives 25032 and so 12 seconds, with 3 tenths left. The remainder taken twice brings negative
  // values and a full day into range.
  long long tenths = std::llround(hours * 36000.0L);
  tenths = ((tenths % 864000) + 864000) % 864000;
  return QStringLiteral("%1 h %2 min %3.%4 s")
      .arg(tenths / 36000)
      .arg((tenths / 600) % 60, 2, 10, QLatin1Char('0'))
      .arg((tenths / 10) % 60, 2, 10, QLatin1Char('0'))
      .arg(tenths % 10);
}

// "+27° 54′ 05″" for degrees, to the arc second.
QString DegreesMinutesSeconds(long double degrees) {
  // Rounding the whole angle to seconds first lets the carry run through: 0.99999° is 3600 seconds
  // and reads "+1° 00′ 00″". 27° 54′ 05″ is 100445 seconds; the divisions below take it apart
  // again.
  const long long seconds = std::llround(std::fabs(degrees) * 3600.0L);
  const QString sign = degrees < 0.0L && seconds > 0 ? QStringLiteral("-") : QStringLiteral("+");
  return QStringLiteral("%1%2%3 %4%5 %6%7")
      .arg(sign)
      .arg(seconds / 3600)
      .arg(Degree)
      .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(ArcMinute)
      .arg(seconds % 60, 2, 10, QLatin1Char('0'))
      .arg(QString::fromUtf8("\u2033"));
}

// The readout of a row of the measurement diagram.
QStringList RowReadout(int32_t index) {
  // The file pointer is not tested here; ReadoutText does so before calling. The index is tested,
  // as a hit can come from any caller.
  const Measurement::TFile& file = *Screen.Display.File;
  if (index < 0 || index >= static_cast<int32_t>(file.Rows.size())) return {};
  const Measurement::TRow& row = file.Rows[static_cast<std::size_t>(index)];
  // The zone comes from the measurement file, since no run is recorded while measurements are
  // shown.
  const Zeitzone::TZone zone = MeasurementDiagram::FileZone(file);
  QStringList lines{
      QCoreApplication::translate("Classroom", "Zeile %1 der Messdatei").arg(row.Line),
      QCoreApplication::translate("Classroom", "%1, %2 Uhr %3")
          .arg(MeasurementDiagram::DateText(zone, row.JdUt),
               MeasurementDiagram::ClockText(zone, row.JdUt),
               Zeitzone::Abbreviation(zone, row.JdUt)),
  };
  // The site's name is worth a line only when the file has several. The index is checked before it
  // is used.
  if (file.Sites.size() > 1 && row.Site >= 0 && row.Site < static_cast<int32_t>(file.Sites.size()))
    lines.append(QCoreApplication::translate("Classroom", "Ort %1")
                     .arg(file.Sites[static_cast<std::size_t>(row.Site)].Name));
  if (!row.Photo.isEmpty())
    lines.append(QCoreApplication::translate("Classroom", "Foto: %1 (f zeigt das Auswertungsbild)")
                     .arg(row.Photo));
  lines.append(QCoreApplication::translate("Classroom", "gemessen: alpha = %1, delta = %2")
                   .arg(HoursMinutesSeconds(row.Ra), DegreesMinutesSeconds(row.Dec)));
  if (Screen.Display.Fit == nullptr) return lines;
  // Entries of the fit carry the number of their row, and their position in the list is not taken
  // to match it, hence the search. A row without an entry simply gets no theory and residual
  // lines.
  for (const Measurement::TRowFit& r : Screen.Display.Fit->Rows) {
    if (r.Row != index) continue;
    lines.append(QCoreApplication::translate("Classroom", "Theorie:  alpha = %1, delta = %2")
                     .arg(HoursMinutesSeconds(r.TheoryRa), DegreesMinutesSeconds(r.TheoryDec)));
    lines.append(
        QCoreApplication::translate("Classroom",
                                    "Residuum (gemessen - angepasst): dalpha cos delta = %1\", "
                                    "ddelta = %2\"")
            .arg(QString::number(static_cast<double>(r.ResRa), 'f', 1),
                 QString::number(static_cast<double>(r.ResDec), 'f', 1)));
  }
  return lines;
}

}  // namespace

// Resets the hit first, so on false the caller holds an empty one. The coordinates are pixels, in
// the same system as the stored positions.
bool NearestSample(int32_t x, int32_t y, THit& hit) {
  hit = THit{};
  // This has to come before ShownLast, which answers -1 for measurements and would end the search.
  if (Screen.Display.Shown == TShown::Measurement) return NearestRow(x, y, hit);
  const int32_t last = ShownLast();
  if (last < 0) return false;
  // Squared distance of the best sample so far; beyond the square of the radius
  // nothing counts.
  int64_t best = 2 * int64_t{HoverRadius} * HoverRadius + 1;
  const auto consider = [&](int32_t track, int32_t j, int32_t sx, int32_t sy) {
    // Widened to 64 bits before subtracting, so that far-off pixel positions cannot overflow the
    // difference, and the radius test keeps the squares small.
    const int64_t dx = int64_t{sx} - x, dy = int64_t{sy} - y;
    if (std::llabs(dx) > HoverRadius || std::llabs(dy) > HoverRadius) return;
    const int64_t d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      hit = THit{track, j};
    }
  };
  // Normally the positions are those taken by DiagramShown. They are taken again when the span
  // differs or the mark is still -1, and then with the plot frame in force now.
  if (Screen.PositionsLast != last) TakePositions(last);
  // Only a strictly smaller distance replaces the best one, so the order of the loops settles
  // ties: geocentric before topocentric, then the earlier sample.
  for (int32_t track = Screen.Display.Shown == TShown::Track ? 0 : 1; track <= 1; ++track)
    for (int32_t j = 0; j <= last; ++j)
      consider(track, j, Screen.PositionX[track][j], Screen.PositionY[track][j]);
  return hit.Track >= 0;
}

QStringList ReadoutText(const THit& hit) {
  if (hit.Track == MeasuredTrack && Screen.Display.Shown == TShown::Measurement &&
      Screen.Display.File != nullptr)
    return RowReadout(hit.Sample);
  // The sample is checked against the capacity of the tables, not against the run's span;
  // NearestSample delivers only samples within the span.
  if (hit.Track < 0 || hit.Track > 1 || !SampleReady(hit.Sample)) return {};
  if (Screen.Display.Run == nullptr || Screen.Display.Tracks == nullptr) return {};
  const Tracks::TTracks& tracks = *Screen.Display.Tracks;
  const int32_t j = hit.Sample;
  QStringList lines{
      DateAndTime(Screen.Display.Run->Input.Site.Zone, tracks.SampleJD[j]),
      QCoreApplication::translate("Classroom", TrackName[hit.Track]),
      QStringLiteral("alpha = ") + HoursMinutes(tracks.TrackRa[hit.Track][j]),
      QStringLiteral("delta = ") + DegreesMinutes(tracks.TrackDec[hit.Track][j]),
      QCoreApplication::translate("Classroom", "Höhe des Mondes: ") +
          Altitude(tracks.MoonAltitude[j]),
      QCoreApplication::translate("Classroom", "Höhe der Sonne:  ") +
          Altitude(tracks.SunAltitude[j]),
  };
  // The extra lines appear only if the record reaches this sample, which guards a hit that was not
  // found in the present diagram.
  if (Screen.Display.Shown == TShown::Residual && Screen.Display.Residuals != nullptr &&
      j <= Screen.Display.Residuals->Last) {
    // The values the loop plots the sample at: the residuals less the loop's centre.
    const Diagrams::TResiduals& residuals = *Screen.Display.Residuals;
    lines.append(QStringLiteral("dalpha = ") + ResidualText(residuals.Ra[j] - residuals.CentreRa));
    lines.append(QStringLiteral("ddelta = ") +
                 ResidualText(residuals.Dec[j] - residuals.CentreDec));
  }
  if (Screen.Display.Shown == TShown::Parallax && Screen.Display.Parallax != nullptr &&
      j <= Screen.Display.Parallax->Last) {
    const ParallaxDiagram::TParallax& parallax = *Screen.Display.Parallax;
    lines.append(
        QCoreApplication::translate("Classroom", "Parallaxe (topozentrisch - geozentrisch):"));
    lines.append(QStringLiteral("dalpha cos delta = ") + QString::number(parallax.Ra[j], 'f', 3) +
                 Degree);
    lines.append(QStringLiteral("ddelta = ") + QString::number(parallax.Dec[j], 'f', 3) + Degree);
  }
  return lines;
}

// Formats the text only when the pointer reaches another sample; moves around the same sample
// return the kept lines. Leaving the curve returns nothing but keeps the last text, so coming back
// to the same sample needs no new formatting.
QStringList ReadoutLines(int32_t x, int32_t y) {
  THit hit;
  if (!NearestSample(x, y, hit)) return {};
  if (hit.Track != Screen.KeptHit.Track || hit.Sample != Screen.KeptHit.Sample) {
    Screen.KeptHit = hit;
    Screen.KeptReadout = ReadoutText(hit);
  }
  return Screen.KeptReadout;
}

QStringList HelpLines() {
  QStringList lines;
  const char* const* pageLines = nullptr;
  if (Screen.Display.Shown == TShown::Track) {
    lines = Lines(TrackHelp, std::size(TrackHelp));
    pageLines = TrackPageLines;
  } else if (Screen.Display.Shown == TShown::Residual) {
    lines = Lines(ResidualHelp, std::size(ResidualHelp));
    pageLines = ResidualPageLines;
  } else if (Screen.Display.Shown == TShown::Parallax) {
    lines = Lines(ParallaxHelp, std::size(ParallaxHelp));
    pageLines = ParallaxPageLines;
  } else if (Screen.Display.Shown == TShown::Measurement) {
    lines = Lines(MeasurementHelp, std::size(MeasurementHelp));
    pageLines = MeasurementPageLines;
  } else {
    // With no diagram shown there is no panel, not even the list of keys.
    return {};
  }
  QStringList pages = Lines(pageLines, 2);
  if (Screen.Display.Shown == TShown::Track && Screen.MeasurementPageFirst)
    pages[0] = QCoreApplication::translate("Classroom", TrackAfterMeasurementLine);
  // The first worksheet: the first screenshot's name ending in .pdf.
  const QString firstWorksheet =
      QFileInfo(Screen.FirstScreenshotName).completeBaseName() + QStringLiteral(".pdf");
  // The index 7 is the position of the F1 line in KeyLines; a key inserted above it shifts the
  // index. The comparison below uses the translated text, because Lines returns translated lines.
  const QString helpKey = QCoreApplication::translate("Classroom", KeyLines[7]);  // F1
  // The tests for a line that is exactly "%2" or "%3" have to come before the tests for a line
  // containing a placeholder. Otherwise the page key line "%2" would be replaced by the
  // worksheet's file name.
  for (const QString& line : Lines(KeyLines, std::size(KeyLines))) {
    if (line == helpKey && Screen.Display.Shown == TShown::Measurement)
      lines.append(QCoreApplication::translate("Classroom", PhotoKeyLine));
    // The page keys' two lines stand in the list as "%2" and "%3"; the lines of
    // the screenshot and the worksheet name their first file with %1 and %2.
    if (line == QStringLiteral("%2"))
      lines.append(pages.at(0));
    else if (line == QStringLiteral("%3"))
      lines.append(pages.at(1));
    else if (line.contains(QStringLiteral("%1")))
      lines.append(line.arg(Screen.FirstScreenshotName));
    else if (line.contains(QStringLiteral("%2")))
      lines.append(QString(line).replace(QStringLiteral("%2"), firstWorksheet));
    else
      lines.append(line);
  }
  return lines;
}

QStringList InfoText(const Parameter::TSite& site) {
  QStringList lines = Lines(InfoLines, std::size(InfoLines));
  // The text speaks of the default site, 8 degrees east and MEZ; another site's
  // longitude and zone take their place, so the text agrees with the prompts.
  const QString defaultLongitude = QCoreApplication::translate("Classroom", "8° östlicher");
  // Both search phrases are translated on their own, so the replacement works in another language
  // only if its information text contains them word for word.
  const QString defaultZone = QCoreApplication::translate("Classroom", "in MEZ");
  QString longitude = defaultLongitude;
  if (site.Longitude != Parameter::DefaultLongitude) {
    // The sign is dropped because the words for west and east express it: -74 becomes "74°
    // westlicher". The 'g' format prints no trailing zeros, so 8.5 stays "8.5".
    const QString degrees =
        QString::number(static_cast<double>(std::fabs(site.Longitude)), 'g', 15);
    longitude = site.Longitude < 0.0L
                    ? QCoreApplication::translate("Classroom", "%1° westlicher").arg(degrees)
                    : QCoreApplication::translate("Classroom", "%1° östlicher").arg(degrees);
  }
  const QString zone = site.Zone.Default
                           ? defaultZone
                           : QCoreApplication::translate("Classroom", "in %1").arg(site.Zone.Name);
  // For the default site each phrase is replaced by itself, which leaves the text as it was.
  for (QString& line : lines) line.replace(defaultLongitude, longitude).replace(defaultZone, zone);
  return lines;
}

}  // namespace Classroom
