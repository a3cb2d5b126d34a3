// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the example measurement files (examples/mond-nacht.txt, one site over a
// night; examples/mond-zwei-orte.txt, two sites at the same instants) from ERFA's
// Moon (tests/support/measurement_oracle.h), with 5" of noise in each coordinate
// (fixed seeds), as a class would measure them from its photos.
//   make_measurement_examples DIRECTORY
#include "measurement_oracle.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

using MeasurementOracle::TSite;

constexpr double NoiseArcsec = 5.0;

// Units, minutes and seconds of |value|, the seconds to one decimal.
std::string Sexagesimal(double value, const char* unit, const char* minute, const char* second,
                        bool comma) {
  const long long tenths = std::llround(std::fabs(value) * 36000.0);
  char text[64];
  std::snprintf(text, sizeof text, "%lld%s%02lld%s%02lld%c%lld%s", tenths / 36000, unit,
                tenths / 600 % 60, minute, tenths / 10 % 60, comma ? ',' : '.', tenths % 10,
                second);
  return text;
}

// A row: the date and the clock time (UT + offsetHours), right ascension and
// declination with noise.
std::string Row(const TSite& site, double jd, double offsetHours, std::mt19937_64& random,
                const char* separator, bool comma, bool germanDate) {
  const MeasurementOracle::TPlace place = MeasurementOracle::Observe(site, jd);
  std::normal_distribution<double> gauss(0.0, NoiseArcsec * ERFA_DAS2R);
  const double dec = place.Dec + gauss(random);
  const double ra = eraAnp(place.Ra + gauss(random) / std::cos(place.Dec));
  int y = 0, m = 0, d = 0;
  double fd = 0.0;
  eraJd2cal(jd + offsetHours / 24.0, 0.0, &y, &m, &d, &fd);
  const long long seconds = std::llround(fd * 86400.0);
  char date[32], time[32];
  if (germanDate)
    std::snprintf(date, sizeof date, "%d.%d.%d", d, m, y);
  else
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", y, m, d);
  std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  const double degrees = dec * ERFA_DR2D;
  std::string text = std::string(date) + separator + time + separator +
                     Sexagesimal(ra * ERFA_DR2D / 15.0, "h", "m", "s", comma) + separator +
                     (degrees < 0.0 ? "-" : "+") + Sexagesimal(degrees, "°", "'", "\"", comma);
  if (!site.Name.empty()) text += separator + site.Name;
  return text + "\n";
}

// Writes the file with the licence lines at its head.
bool Write(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = std::fputs(
                           "# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers\n"
                           "# SPDX-License-Identifier: GPL-3.0-or-later\n",
                           file) >= 0 &&
                       std::fputs(text.c_str(), file) >= 0;
  return std::fclose(file) == 0 && written;
}

// Berlin, the night of 2-3 January 2026, every hour from 18 h MEZ while the Moon
// is 15° up, clock times in the zone Europe/Berlin.
std::string OneSite() {
  const TSite berlin{"", 52.52, 13.40, 34.0};
  std::mt19937_64 random(2026);
  std::string text =
      "# Der Mond über Berlin in der Nacht vom 2. auf den 3. Januar 2026, stündlich\n"
      "# fotografiert; Positionen aus den Fotos (J2000, wie ein Plate-Solver sie gibt).\n"
      "#   moonparallax --fit mond-nacht.txt\n"
      "Ort: 52.52 13.40 34\n"
      "Zeitzone: Europe/Berlin\n"
      "Aequinoktium: J2000\n"
      "Messfehler: 5\"\n"
      "# Datum    Uhrzeit   Rektaszension  Deklination\n";
  const double start = 2461042.5 + 17.0 / 24.0;  // 2026-01-02 17 h UT, 18 h MEZ
  for (const double jd : MeasurementOracle::InstantsAbove(berlin, start, 1.0, 14, 15.0))
    text += Row(berlin, jd, 1.0, random, "  ", false, false);
  return text;
}

// Hamburg and München at the same instants (München's clock 12 s late), the
// night of 2-3 January 2026 every half hour, UT, as a spreadsheet exports it
// (semicolons, decimal comma).
std::string TwoSites() {
  const TSite hamburg{"Hamburg", 53.55, 10.00, 10.0};
  const TSite munich{"Muenchen", 48.14, 11.58, 520.0};
  std::mt19937_64 random(1905);
  std::string text =
      "# Zwei Schulen, in Hamburg und in München, fotografieren den Mond zu denselben\n"
      "# Zeiten (UT) in der Nacht vom 2. auf den 3. Januar 2026; aus der Tabellen-\n"
      "# kalkulation mit Semikolon und Dezimalkomma gespeichert.\n"
      "#   moonparallax --fit mond-zwei-orte.txt\n"
      "Ort Hamburg: 53,55; 10,00; 10\n"
      "Ort Muenchen: 48,14; 11,58; 520\n"
      "Messfehler: 5\"\n"
      "# Datum;Uhrzeit;Rektaszension;Deklination;Ort\n";
  const double start = 2461042.5 + 18.0 / 24.0;
  for (const double jd : MeasurementOracle::InstantsAbove(hamburg, start, 0.5, 24, 15.0)) {
    const double late = jd + 12.0 / 86400.0;
    if (MeasurementOracle::Observe(munich, late).Altitude < 15.0 * ERFA_DD2R) continue;
    text += Row(hamburg, jd, 0.0, random, ";", true, true);
    text += Row(munich, late, 0.0, random, ";", true, true);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_measurement_examples DIRECTORY\n");
    return 2;
  }
  const std::string dir = argv[1];
  if (!Write(dir + "/mond-nacht.txt", OneSite()) ||
      !Write(dir + "/mond-zwei-orte.txt", TwoSites())) {
    std::perror("make_measurement_examples");
    return 1;
  }
  return 0;
}
