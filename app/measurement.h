// Measurement: a class's own measurements of the Moon's position, read from a
// measurement file, and the fit of the Moon's distance to them.
//
// The file (UTF-8 or Latin-1, a byte order mark and CRLF ends allowed, "#"
// comment lines and blank lines ignored) names the site or sites ("Ort:",
// "Ort A:", "Ort B:", English "Site:"), optionally the zone of the rows' clock
// times ("Zeitzone:", UT without it), the frame of the positions ("Aequinoktium:
// J2000", the default, or "Datum") and the error of one measured coordinate
// ("Messfehler: 10\""), then one row per measurement: date, time, right
// ascension, declination and, with two sites, the site's name.
//
// The fit: one site over a night gives the horizontal parallax pi from the bend
// the daily rotation puts into the Moon's path (the program's own geocentric
// theory plus fitted offsets and drifts, the exact topocentric transformation);
// two sites at the same instants give it from the shift between their places and
// the baseline across the line of sight. The distance from the Earth's centre is
// d = R / sin pi, R the equatorial radius.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace Measurement {

// The frame of measured positions: mean equator and equinox of J2000 (as plate
// solvers and star atlases give them) or of the date of each row.
enum class TEquinox { J2000, OfDate };

// One observer.
struct TSite {
  QString Name;                  // "A", "B", a word; empty for the one site of "Ort:"
  long double Latitude = 0.0L;   // degrees, geodetic, north positive, -90..90
  long double Longitude = 0.0L;  // degrees, east positive, -180..180
  long double Height = 0.0L;     // metres above the ellipsoid
};

// One measured position.
struct TRow {
  int32_t Line = 0;         // line number in the file, from 1
  int32_t Site = 0;         // index into TFile::Sites
  long double JdUt = 0.0L;  // instant, Julian date (UT)
  long double Ra = 0.0L;    // right ascension, hours 0..24, in TFile::Equinox
  long double Dec = 0.0L;   // declination, degrees -90..90, in TFile::Equinox
  QString Photo;            // the photo the position was read from, empty when typed
};

// A measurement file as read.
struct TFile {
  QString Path;                // as given
  std::vector<TSite> Sites;    // one, or two and more named sites
  QString ZoneName;            // the rows' zone as the file names it; empty: UT
  TEquinox Equinox = TEquinox::J2000;
  bool HasError = false;       // "Messfehler:" given
  long double ErrorArcsec = 0.0L;  // error of one coordinate, arc seconds
  std::vector<TRow> Rows;      // in the order of the file
};

// Reads a measurement file. Refuses (raises KernGraf::TPlatformError with one
// sentence in the language of the texts naming the file, the line number and
// the reason) a file that is missing or unreadable, a line that cannot be read,
// an unknown site name, a declination outside -90..90, a right ascension without
// a unit. Nothing is guessed.
TFile ReadMeasurementFile(const QString& path);

// The same from the file's text (bytes as read; path only names it in messages).
TFile ParseMeasurementText(const QByteArray& bytes, const QString& path);

enum class TMethod { OneSite, TwoSite };

// One row as the fit sees it.
struct TRowFit {
  int32_t Row = 0;                 // index into TFile::Rows
  long double TheoryRa = 0.0L;     // the program's topocentric place for the row's
  long double TheoryDec = 0.0L;    //   site and instant, hours / degrees, in the file's frame
  long double FittedRa = 0.0L;     // the fitted model's place, hours / degrees, file's frame
  long double FittedDec = 0.0L;
  long double ResRa = 0.0L;        // measured minus fitted, arc seconds (RA as arc, x cos dec)
  long double ResDec = 0.0L;       // arc seconds
  int32_t Pair = -1;               // two sites: index of the pair the row belongs to, else -1
};

// A pair of rows of two sites at the same instant (two-site method).
struct TPair {
  int32_t RowA = 0, RowB = 0;      // indices into TFile::Rows
  long double ShiftArcsec = 0.0L;  // angle between the two measured places
  long double BaselinePerpKm = 0.0L;  // baseline across the line of sight
  long double DistanceKm = 0.0L;   // this pair's distance from the Earth's centre
};

// The result of the fit.
struct TFit {
  TMethod Method = TMethod::OneSite;
  int32_t Measurements = 0;             // rows used
  long double MeanJdUt = 0.0L;          // the rows' mean instant, Julian date (UT)
  long double ParallaxDeg = 0.0L;       // horizontal parallax pi, degrees
  long double ParallaxSigmaDeg = 0.0L;  // its 1 sigma
  long double DistanceKm = 0.0L;        // R / sin pi at MeanJdUt
  long double DistanceSigmaKm = 0.0L;
  long double TheoryDistanceKm = 0.0L;  // the program's own theory at MeanJdUt
  long double RmsArcsec = 0.0L;         // rms of the residuals, arc seconds per coordinate
  bool SigmaFromScatter = false;        // 1 sigma from the rows' scatter (else from ErrorArcsec)
  std::vector<TRowFit> Rows;            // one per row of the file, in its order
  std::vector<TPair> Pairs;             // two-site method only
  // The fitted motion model's parameters (offsets and drifts to the theory's
  // geocentric place, and pi), read by FittedPlace; their meaning is the fit's own.
  std::vector<long double> Model;
};

// Fits the distance to a file's rows: one site needs at least four rows spanning
// at least three hours; two sites at least one pair of rows within a minute of
// each other. Refuses (KernGraf::TPlatformError, one sentence naming the file and,
// where one is to blame, the line) too few rows for the method, a row with the
// Moon below its site's horizon, and a file whose error cannot be told (too few
// rows for the scatter and no "Messfehler:").
TFit FitDistance(const TFile& file);

// The fitted model's place (hours, degrees, in the file's frame) seen from a site
// at an instant: the diagram draws the fitted curve through the points with it.
void FittedPlace(const TFile& file, const TFit& fit, int32_t site, long double jdUt,
                 long double& ra, long double& dec);

}  // namespace Measurement
