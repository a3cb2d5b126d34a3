// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// MeasurementSheet: the worksheet's pages of measurements (see measurementsheet.h).
#include "measurementsheet.h"

#include "kerngraf.h"
#include "measurement.h"
#include "measurementdiagram.h"
#include "textgraf.h"
#include "uhr.h"
#include "zeitzone.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace MeasurementSheet {

namespace {

// The lines of the head that every page repeats: the title, the summary, a
// blank, the two lines of column heads and a blank.
constexpr int32_t HeadLines = 9;

// The line height of the worksheet's tables: the character height and a third.
int32_t LineHeight() { return KernGraf::Kernel.CharHeight + KernGraf::Kernel.CharHeight / 3; }

// A number right-aligned in width characters with decimals places; a value that
// rounds to zero has no sign.
QString Field(double value, int width, int decimals) {
  QString text = QString::number(value, 'f', decimals);
  // Rounding comes first, so -0.04 with one decimal is "-0.0" here; the digits after the sign read
  // as zero and the sign goes. -0.06 gives "-0.1" and keeps it. The padding follows, so the width
  // still holds after the sign is removed.
  if (text.startsWith(u'-') && text.mid(1).toDouble() == 0.0) text.remove(0, 1);
  return text.rightJustified(width, u' ');
}

// Five decimals of an hour resolve 0.036 s of right ascension, about half an arcsecond, near the
// 0.36" that four decimals of a degree give the declination.
QString Hours(long double hours) { return QString::number(static_cast<double>(hours), 'f', 5); }
// The plus sign is written out, so 5.25 becomes "+5.2500" and northern and southern declinations
// take the same number of characters for the same number of digits.
QString Degrees(long double degrees) {
  QString text = QString::number(static_cast<double>(degrees), 'f', 4);
  return text.startsWith(u'-') ? text : u'+' + text;
}

}  // namespace

// Builds the whole table as unpaged text: the head, one line for each row of the file, then the
// pairs. Nothing is drawn or computed anew here; the fit must already be in m.
QStringList Lines(const MeasurementDiagram::TMeasurements& m) {
  const Measurement::TFile& file = m.File;
  const Measurement::TFit& fit = m.Fit;
  const Zeitzone::TZone zone = MeasurementDiagram::FileZone(file);
  const bool two = fit.Method == Measurement::TMethod::TwoSite;
  // The number and order of these entries are fixed: Pages cuts the head off after HeadLines
  // entries, and the widening below addresses the two column heads as entries 6 and 7. Adding a
  // summary line means changing all three places.
  QStringList lines{
      QCoreApplication::translate("Worksheet", "Messung der Mondentfernung: %1").arg(file.Path),
      two ? QCoreApplication::translate("Worksheet",
                                        "Methode: zwei Orte zu gleichen Zeiten, %1 Messungen, %2 "
                                        "Paare")
                .arg(fit.Measurements)
                .arg(fit.Pairs.size())
          : QCoreApplication::translate("Worksheet",
                                        "Methode: ein Ort über eine Nacht, %1 Messungen")
                .arg(fit.Measurements),
      QCoreApplication::translate("Worksheet", "Horizontalparallaxe pi = %1° ± %2° (1 sigma)")
          .arg(QString::number(static_cast<double>(fit.ParallaxDeg), 'f', 4),
               MeasurementDiagram::SigmaText(fit.ParallaxSigmaDeg, 4)),
      QCoreApplication::translate(
          "Worksheet",
          "Entfernung d = R / sin pi = %1 ± %2 km (1 sigma); nach der Theorie des Programms %3 km")
          .arg(QString::number(std::llround(fit.DistanceKm)),
               QString::number(std::llround(fit.DistanceSigmaKm)),
               QString::number(std::llround(fit.TheoryDistanceKm))),
      QCoreApplication::translate("Worksheet",
                                  "rms der Residuen %1\" je Koordinate; 1 sigma einer Messung %2\" "
                                  "(%3)")
          .arg(QString::number(static_cast<double>(fit.RmsArcsec), 'f', 1),
               QString::number(static_cast<double>(MeasurementDiagram::RowSigmaArcsec(file, fit)),
                               'f', 1),
               fit.SigmaFromScatter
                   ? QCoreApplication::translate("Worksheet", "aus der Streuung")
                   : QCoreApplication::translate("Worksheet", "aus dem Messfehler der Datei")),
      QString(),
      QCoreApplication::translate("Worksheet",
                                  "Zeile  Datum       Zeit   Ort    alpha gem.  delta gem.  "
                                  "alpha Theorie  delta Theorie  Res. alpha  Res. delta"),
      QCoreApplication::translate("Worksheet",
                                  "                     %1           h           °             h"
                                  "              °           \"           \"")
          .arg(Zeitzone::Abbreviation(zone, file.Rows.empty() ? 0.0L : file.Rows.front().JdUt)
                   .left(5)
                   .leftJustified(5)),
      QString(),
  };
  // The site column as wide as the longest site name (5 to 12 characters), the
  // column heads widened with it after the site's column (they are laid out for 5).
  qsizetype siteWidth = 5;
  // The lower bound of the clamp is the width reached so far, so the column only grows: names of
  // 8, 3 and 20 characters take it from 5 to 8, leave it at 8, then stop it at 12.
  for (const Measurement::TSite& site : file.Sites)
    siteWidth = std::clamp<qsizetype>(site.Name.size(), siteWidth, 12);
  // The site column starts at character 26, below the "Ort" of the head, and is 5 wide there, so
  // 31 is the first character after it.
  constexpr qsizetype AfterSite = 31;
  // The blanks go in only where the head has a space at that position, so a translated head with
  // other spacing is not split inside a word. At the width of 5 the inserted text is empty.
  for (const qsizetype head : {qsizetype{6}, qsizetype{7}})
    if (lines[head].size() > AfterSite && lines[head].at(AfterSite) == u' ')
      lines[head].insert(AfterSite, QString(siteWidth - 5, u' '));
  for (std::size_t i = 0; i < file.Rows.size(); ++i) {
    // The fit refers to rows by their index in the file, so the entry is searched for instead of
    // being taken at the same position. r stays null for a row the fit has no entry for.
    const Measurement::TRow& row = file.Rows[i];
    const Measurement::TRowFit* r = nullptr;
    for (const Measurement::TRowFit& candidate : fit.Rows)
      if (candidate.Row == static_cast<int32_t>(i)) r = &candidate;
    // A site index outside the list leaves the column blank; the padding below keeps the later
    // columns in place.
    const QString site = row.Site >= 0 && row.Site < static_cast<int32_t>(file.Sites.size())
                             ? file.Sites[static_cast<std::size_t>(row.Site)].Name
                             : QString();
    // The widths match the column heads, whose words are 10 and 13 characters long, and the join
    // puts the same two blanks between cells as the heads have. A site name longer than the column
    // is cut.
    QStringList cells{QString::number(row.Line).rightJustified(5),
                      MeasurementDiagram::DateText(zone, row.JdUt),
                      MeasurementDiagram::ClockText(zone, row.JdUt),
                      site.left(siteWidth).leftJustified(siteWidth),
                      Hours(row.Ra).rightJustified(10),
                      Degrees(row.Dec).rightJustified(10)};
    // A row without a fit entry is still listed, but its line ends after the measured position.
    if (r != nullptr)
      cells << Hours(r->TheoryRa).rightJustified(13) << Degrees(r->TheoryDec).rightJustified(13)
            << Field(static_cast<double>(r->ResRa), 10, 1)
            << Field(static_cast<double>(r->ResDec), 10, 1);
    lines.append(cells.join(QStringLiteral("  ")));
  }
  for (const Measurement::TPair& pair : fit.Pairs) {
    // The indices are checked before use because the text below names the rows by their line in
    // the file, which must be looked up. A pair pointing outside the rows is left out.
    if (pair.RowA < 0 || pair.RowB < 0 || pair.RowA >= static_cast<int32_t>(file.Rows.size()) ||
        pair.RowB >= static_cast<int32_t>(file.Rows.size()))
      continue;
    lines.append(QCoreApplication::translate("Worksheet",
                                             "Paar der Zeilen %1 und %2: Verschiebung %3\", "
                                             "Basislinie quer zur Sichtlinie %4 km, Entfernung "
                                             "%5 km")
                     .arg(file.Rows[static_cast<std::size_t>(pair.RowA)].Line)
                     .arg(file.Rows[static_cast<std::size_t>(pair.RowB)].Line)
                     .arg(QString::number(static_cast<double>(pair.ShiftArcsec), 'f', 1),
                          QString::number(std::llround(pair.BaselinePerpKm)),
                          QString::number(std::llround(pair.DistanceKm))));
  }
  return lines;
}

namespace {

// A line in the pieces DrawLinesPage draws it in.
QStringList Pieces(const QString& line) {
  return TextGraf::FittingPieces(line, KernGraf::Kernel.CharWidth);
}

}  // namespace

// Splits the table for the current screen and font, so the kernel's sizes must be set before the
// call, and pages made for one size do not suit another.
std::vector<QStringList> Pages(const MeasurementDiagram::TMeasurements& measurements) {
  const QStringList lines = Lines(measurements);
  const QStringList top = lines.mid(0, HeadLines);
  const QStringList rest = lines.mid(HeadLines);
  // The rows above the foot: the page number in the last row and a line above it.
  const int32_t h = LineHeight();
  // With a character height of 12, h is 16; a screen 480 high then gives (479 - 32) / 16 = 27
  // rows, ending at y = 432 and leaving the foot free.
  return TextGraf::PagedLines(top, rest, (KernGraf::Kernel.ScreenHeight - 1 - 2 * h) / h,
                              KernGraf::Kernel.CharWidth);
}

// Clears the screen and draws one page from the top, with pageText in the lower right corner. It
// does not check the height, so the caller must pass lines that fit, as Pages prepares them. The
// result counts the rows drawn, not the lines: a line split into three pieces counts as three.
int32_t DrawLinesPage(const QStringList& lines, const QString& pageText) {
  using KernGraf::Black;
  KernGraf::SetFillStyle(255, KernGraf::White, KernGraf::White);
  KernGraf::Bar(0, 0, KernGraf::Kernel.ScreenWidth, KernGraf::Kernel.ScreenHeight);
  KernGraf::SetBkColor(-1);
  KernGraf::SetTextJustify(0, 2);
  Uhr::SetPenWidth(1);
  int32_t y = 0, rows = 0;
  for (const QString& line : lines)
    for (const QString& piece : Pieces(line)) {
      KernGraf::OutTextXY(KernGraf::Kernel.CharWidth, y, piece, Black);
      y += LineHeight();
      ++rows;
    }
  KernGraf::SetTextJustify(2, 0);
  KernGraf::OutTextXY(KernGraf::GetMaxX(), KernGraf::GetMaxY(), pageText, Black);
  // Back to left and top alignment, which DrawObservationLog relies on when it writes its column
  // heads after this call.
  KernGraf::SetTextJustify(0, 2);
  return rows;
}

void DrawObservationLog(const QString& pageText) {
  using KernGraf::Black;
  // This must come before the grid, as it clears the whole screen. The grid's position follows
  // from the rows it returns, so a longer translation that wraps pushes the table down.
  const int32_t headRows = DrawLinesPage(
      {QCoreApplication::translate("Worksheet",
                                   "Beobachtungsprotokoll: die Entfernung des "
                                   "Mondes selbst messen"),
       QCoreApplication::translate("Worksheet",
                                   "Je Foto eine Zeile: Datum und Uhrzeit auf die Sekunde, "
                                   "Rektaszension und Deklination der Mondmitte"),
       QCoreApplication::translate("Worksheet",
                                   "(J2000, aus einer Sternkarte oder einem Plate-Solver)."),
       QString(),
       QCoreApplication::translate("Worksheet",
                                   "Ort: ______________  geogr. Breite: ________°  geogr. Länge: "
                                   "________°  Höhe: ______ m  Zeitzone: ________"),
       QCoreApplication::translate("Worksheet",
                                   "Ort B (zweiter Ort): ______________  geogr. Breite: ________°  "
                                   "geogr. Länge: ________°  Höhe: ______ m")},
      pageText);
  const int32_t h = LineHeight();
  const int32_t left = KernGraf::Kernel.CharWidth,
                right = KernGraf::GetMaxX() - KernGraf::Kernel.CharWidth;
  // One blank row separates the text from the grid, and two rows at the bottom stay free for the
  // page number.
  const int32_t top = (headRows + 1) * h, bottom = KernGraf::GetMaxY() - 2 * h;
  // Columns in characters: date, time, right ascension, declination, site; the
  // remarks take the rest.
  const int32_t widths[] = {12, 12, 18, 18, 8};
  // The macro only marks the texts for translation; they are translated in the drawing loop, in
  // the language set at that moment.
  const char* const heads[] = {QT_TRANSLATE_NOOP("Worksheet", "Datum"),
                               QT_TRANSLATE_NOOP("Worksheet", "Uhrzeit"),
                               QT_TRANSLATE_NOOP("Worksheet", "Rektaszension"),
                               QT_TRANSLATE_NOOP("Worksheet", "Deklination"),
                               QT_TRANSLATE_NOOP("Worksheet", "Ort"),
                               QT_TRANSLATE_NOOP("Worksheet", "Bemerkungen")};
  const int32_t rowHeight = 2 * h;
  // The row of column heads is included. With h = 16, six text rows and a largest y of 479, top is
  // 112 and bottom 447, so 335 / 32 gives 10 rows: the heads and nine to fill in. At least one row
  // is drawn even where the space is too small.
  const int32_t rows = std::max<int32_t>(1, (bottom - top) / rowHeight);
  // The grid ends at a full row, 432 in that example, so the vertical lines meet the last
  // horizontal one.
  const int32_t last = top + rows * rowHeight;
  int32_t x = left;
  // There is one head more than there are widths. The last pass draws the left edge and head of
  // the remarks, 68 characters from the left edge of the grid, and must not read a width for them.
  for (std::size_t c = 0; c <= std::size(widths); ++c) {
    KernGraf::Line(x, top, x, last, Black);
    KernGraf::OutTextXY(x + KernGraf::Kernel.CharWidth / 2, top + h / 2,
                        QCoreApplication::translate("Worksheet", heads[c]), Black);
    if (c < std::size(widths)) x += widths[c] * KernGraf::Kernel.CharWidth;
  }
  KernGraf::Line(right, top, right, last, Black);
  // The bound is inclusive because rows need one line more than their number to be closed at the
  // bottom.
  for (int32_t r = 0; r <= rows; ++r)
    KernGraf::Line(left, top + r * rowHeight, right, top + r * rowHeight, Black);
}

}  // namespace MeasurementSheet
