// Batch: the program's runs without a window: the numbers as a table on
// standard output and the two diagrams as image files.
#pragma once

#include <QSize>
#include <QString>

#include <cstdio>

namespace Batch {

// Both return the process exit status: 0 on success, 2 with a one-line message on
// standard error for a missing or unreadable parameter file or a value out of range.
int PrintTable(const QString& parameterFile, std::FILE* out);
int RenderImages(const QString& parameterFile, const QString& trackImage,
                 const QString& residualImage, QSize size);

}  // namespace Batch
