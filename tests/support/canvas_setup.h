// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The canvas the diagram tests and benchmarks draw on: an image attached to the
// kernel as the program's graphics initialisation leaves it (the kernel's font at
// 10 points, a cleared device, the palette, left and bottom text justification),
// with the pen width the test starts from.
#pragma once

#include "kerngraf.h"
#include "uhr.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace TestCanvas {

inline void Attach(QImage& canvas, int32_t penWidth) {
  KernGraf::AttachCanvas(&canvas);
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  KernGraf::ClearDevice();
  KernGraf::InitPalette();
  KernGraf::SetTextJustify(0, 0);
  Uhr::SetPenWidth(penWidth);
}

}  // namespace TestCanvas
