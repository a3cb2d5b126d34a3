// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SolvePicture: a photo's solve picture on the canvas (see solvepicture.h).
#include "solvepicture.h"

#include "kerngraf.h"
#include "solvephoto.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace SolvePicture {

namespace {

// The program's own directory for the pictures (mode 0700), made at the first
// picture and removed with its pictures when the program ends.
QTemporaryDir* PictureDirectory() {
  // The static pointer makes the directory on the first call and hands out the same one later; its
  // destructor at program end removes the contents.
  static std::unique_ptr<QTemporaryDir> directory;
  if (!directory)
    directory = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                QStringLiteral("/moonparallax-picture-XXXXXX"));
  // A directory that could not be made is kept as invalid, so later calls return null too and do
  // not try again.
  return directory->isValid() ? directory.get() : nullptr;
}

// The picture over the whole canvas (logical pixels): black, the picture scaled
// to fit above a line of text, which names the photo and the colours.
void DrawOnCanvas(const QImage& picture, const QString& caption) {
  // The canvas must exist; Show checks this before it calls.
  QImage& canvas = *KernGraf::Kernel.GraphCanvas;
  // GetMaxX and GetMaxY give the highest coordinate, so the size is one more.
  const int width = KernGraf::GetMaxX() + 1, height = KernGraf::GetMaxY() + 1;
  QPainter painter(&canvas);
  painter.fillRect(QRect(0, 0, width, height), Qt::black);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(std::max(12, height / 60));
  painter.setFont(font);
  const int line = QFontMetrics(font, &canvas).height();
  // Two text heights are kept free at the bottom, and the caption is centred in them.
  const QRect room(0, 0, width, height - 2 * line);
  // The smaller ratio decides: a picture of 3000 by 2000 in a room of 1200 by 700 becomes 1050 by
  // 700, with 75 pixels free on either side.
  const QSize size = picture.size().scaled(room.size(), Qt::KeepAspectRatio);
  const QRect target(room.x() + (room.width() - size.width()) / 2,
                     room.y() + (room.height() - size.height()) / 2, size.width(), size.height());
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(target, picture);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, height - 2 * line, width, 2 * line), Qt::AlignCenter, caption);
  // Painting must be finished before the callback below, which may use the canvas at once.
  painter.end();
  if (KernGraf::Kernel.CanvasChanged != nullptr)
    KernGraf::Kernel.CanvasChanged(QRect(0, 0, width, height));
}

}  // namespace

QString PhotoPath(const Measurement::TFile& file, const Measurement::TRow& row) {
  if (row.Photo.isEmpty()) return {};
  // A photo given with an absolute path is returned unchanged by filePath.
  return QFileInfo(file.Path).dir().filePath(row.Photo);
}

// Goes through files on disk: the photo is solved, its picture written and read back, and only
// then drawn.
bool Show(const Measurement::TFile& file, int32_t row, QString& error) {
  // The range is checked while row is still signed, so a negative one cannot become a huge index.
  // These early returns, like the one for a row without a photo, leave error as it was.
  if (row < 0 || row >= static_cast<int32_t>(file.Rows.size()) ||
      KernGraf::Kernel.GraphCanvas == nullptr)
    return false;
  const QString path = PhotoPath(file, file.Rows[static_cast<std::size_t>(row)]);
  if (path.isEmpty()) return false;
  SolvePhoto::TOptions options;
  options.HasScale = file.HasScale;
  options.ScaleArcsecPerPx = file.ScaleArcsecPerPx;
  SolvePhoto::TResult result;
  if (!SolvePhoto::Solve(path, options, result, error)) return false;
  QTemporaryDir* directory = PictureDirectory();
  if (directory == nullptr) {
    error = QCoreApplication::translate("SolvePhoto",
                                        "kein temporäres Verzeichnis für das Auswertungsbild");
    return false;
  }
  // The name is fixed, so each picture replaces the one before and the directory holds one at
  // most.
  const QString picturePath = directory->filePath(QStringLiteral("solve.png"));
  if (!SolvePhoto::WriteSolveImage(path, result, picturePath, error)) return false;
  const QImage picture(picturePath);
  if (picture.isNull()) {
    error = QStringLiteral("%1: %2").arg(
        picturePath, QCoreApplication::translate("SolvePhoto", "lässt sich nicht lesen"));
    return false;
  }
  // Reached only after each step that can fail has succeeded, which is why a refusal does not
  // disturb the canvas.
  DrawOnCanvas(picture,
               QCoreApplication::translate(
                   "SolvePicture",
                   "%1: gelb die erkannten Sterne, blau der angepasste Mondrand mit Mittelpunkt, "
                   "grün und rot die verwendeten und verworfenen Randpunkte")
                   .arg(QFileInfo(path).fileName()));
  return true;
}

}  // namespace SolvePicture
