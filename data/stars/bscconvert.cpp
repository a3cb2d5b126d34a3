// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// bscconvert: turns the Yale Bright Star Catalogue as xplanet ships it (stars/BSC:
// declination and right ascension J2000 in decimal degrees and hours, V magnitude,
// the Flamsteed/Bayer name in a quoted field of ten characters, the Harvard
// Revised number) and xplanet's markers/brightStars (proper names by position)
// into the program's own star table (see app/starcatalogue.h for its layout).
//
//   bscconvert BSC brightStars OUT
//
// Runs at build time; exits 1 with a message on any line it cannot read.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TStar {
  double RaHours = 0.0, DecDegrees = 0.0, Magnitude = 0.0;
  int Hr = 0;
  std::string Name;  // UTF-8
};

struct TMarker {
  double RaHours = 0.0, DecDegrees = 0.0;
  std::string Name;
};

// The Greek letters of the Bayer names, by the catalogue's three-letter forms.
const std::map<std::string, std::string> Greek = {
    {"Alp", "α"}, {"Bet", "β"}, {"Gam", "γ"}, {"Del", "δ"}, {"Eps", "ε"}, {"Zet", "ζ"},
    {"Eta", "η"}, {"The", "θ"}, {"Iot", "ι"}, {"Kap", "κ"}, {"Lam", "λ"}, {"Mu", "μ"},
    {"Nu", "ν"},  {"Xi", "ξ"},  {"Omi", "ο"}, {"Pi", "π"},  {"Rho", "ρ"}, {"Sig", "σ"},
    {"Tau", "τ"}, {"Ups", "υ"}, {"Phi", "φ"}, {"Chi", "χ"}, {"Psi", "ψ"}, {"Ome", "ω"}};

// Proper names of bright stars near the ecliptic that the markers file does not
// name, by the catalogue's Bayer letter and constellation.
const std::map<std::string, std::string> EclipticNames = {
    {"Bet Gem", "Pollux"},       {"Alp Gem", "Castor"},         {"Eta Tau", "Alcyone"},
    {"Bet Tau", "Elnath"},       {"Alp Ari", "Hamal"},          {"Bet Leo", "Denebola"},
    {"Gam Vir", "Porrima"},      {"Eps Vir", "Vindemiatrix"},   {"Sig Sgr", "Nunki"},
    {"Del Cap", "Deneb Algedi"}, {"Bet Lib", "Zubeneschamali"}, {"Alp Aqr", "Sadalmelik"},
    {"Bet Aqr", "Sadalsuud"},    {"Alp Sco", "Antares"},        {"Alp Vir", "Spica"},
    {"Alp Leo", "Regulus"},      {"Alp Tau", "Aldebaran"}};

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The name of a star from its ten-character field: a proper name, else the Bayer
// letter (with its index as a superscript) and constellation, else the Flamsteed
// number and constellation, else "HR n".
std::string NameOf(const std::string& field, int hr, const std::vector<TMarker>& markers, double ra,
                   double dec) {
  for (const TMarker& m : markers)
    if (std::fabs(m.DecDegrees - dec) < 0.003 && std::fabs(m.RaHours - ra) * 15.0 < 0.003 &&
        !m.Name.empty() && static_cast<unsigned char>(m.Name[0]) < 0x80)
      return m.Name;
  const std::string flamsteed = Trim(field.substr(0, 3));
  const std::string bayer = Trim(field.substr(3, 3));
  const char index = field[6];
  const std::string constellation = Trim(field.substr(7, 3));
  if (const auto named = EclipticNames.find(bayer + " " + constellation);
      named != EclipticNames.end() && (index == ' ' || index == '1'))
    return named->second;
  if (const auto letter = Greek.find(bayer); letter != Greek.end()) {
    std::string name = letter->second;
    if (index == '1') name += "¹";
    if (index == '2') name += "²";
    if (index == '3') name += "³";
    if (index >= '4' && index <= '9') name += index;
    return name + " " + constellation;
  }
  if (!flamsteed.empty() && !constellation.empty()) return flamsteed + " " + constellation;
  return "HR " + std::to_string(hr);
}

bool ReadMarkers(const char* path, std::vector<TMarker>& markers) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TMarker m;
    if (!(fields >> m.DecDegrees >> m.RaHours)) continue;
    const auto open = line.find('"');
    const auto close = line.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) continue;
    m.Name = Trim(line.substr(open + 1, close - open - 1));
    markers.push_back(m);
  }
  return true;
}

bool ReadCatalogue(const char* path, const std::vector<TMarker>& markers,
                   std::vector<TStar>& stars) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (Trim(line).empty() || Trim(line)[0] == '#') continue;
    TStar s;
    std::istringstream fields(line);
    const auto open = line.find('"');
    const auto close = line.find('"', open + 1);
    if (!(fields >> s.DecDegrees >> s.RaHours >> s.Magnitude) || open == std::string::npos ||
        close != open + 11 || !(std::istringstream(line.substr(close + 1)) >> s.Hr)) {
      std::cerr << path << ":" << lineNumber << ": not a catalogue line\n";
      return false;
    }
    s.Name = NameOf(line.substr(open + 1, 10), s.Hr, markers, s.RaHours, s.DecDegrees);
    stars.push_back(s);
  }
  return true;
}

void PutInt(std::ofstream& out, int64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: bscconvert BSC brightStars OUT\n";
    return 1;
  }
  std::vector<TMarker> markers;
  std::vector<TStar> stars;
  if (!ReadMarkers(argv[2], markers)) {
    std::cerr << argv[2] << ": cannot be read\n";
    return 1;
  }
  if (!ReadCatalogue(argv[1], markers, stars)) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out.write("MPSTARS1", 8);
  PutInt(out, static_cast<int64_t>(stars.size()), 4);
  for (const TStar& s : stars) {
    PutInt(out, std::llround(s.RaHours * 1e6), 4);
    PutInt(out, std::llround(s.DecDegrees * 1e6), 4);
    PutInt(out, std::llround(s.Magnitude * 100.0), 2);
    PutInt(out, s.Hr, 2);
    const std::string name = s.Name.substr(0, 255);
    PutInt(out, static_cast<int64_t>(name.size()), 1);
    out.write(name.data(), static_cast<std::streamsize>(name.size()));
  }
  out.close();
  if (!out) {
    std::cerr << argv[3] << ": cannot be written\n";
    return 1;
  }
  std::printf("bscconvert: %zu stars\n", stars.size());
  return 0;
}
