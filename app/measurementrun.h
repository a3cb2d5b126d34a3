// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// MeasurementRun: a measurement file as the program shows it: read, fitted and
// its diagram's points computed once (MeasurementDiagram::TMeasurements), and the
// run of the three diagrams made from it.
#pragma once

#include "measurement.h"
#include "measurementdiagram.h"
#include "parameterfile.h"
#include "run.h"
#include "solvephoto.h"

#include <QPoint>
#include <QString>

#include <vector>

namespace MeasurementRun {

using MeasurementDiagram::TMeasurements;

// Reads the file (Measurement::ReadMeasurementFile), solves the photos its rows
// name (SolvePhoto::SolveRows, telling progress before each photo; by default
// the progress lines of --fit on standard error; each solve through runner, see
// SolveRows), fits the distance
// (FitDistance) and computes the diagram's points. Raises KernGraf::TPlatformError
// with the reader's, a photo's or the fit's sentence.
TMeasurements Load(const QString& path,
                   const SolvePhoto::TProgress& progress = SolvePhoto::PrintProgress,
                   const SolvePhoto::TRunner& runner = {});

// The run made from the measurements: the first site (its latitude and
// longitude; the height is left out, as the program's observer stands at sea
// level), in the file's zone (UT without one), from the full hour before the
// first row of that site to the full hour after its last (at least one hour, at
// most Parameter::MaxHours), with the texts the prompts would show; drawn for a
// projector when the command line asks for it.
Run::TRunInput RunInputOf(const TMeasurements& measurements, const Parameter::TSite& commandLine);

}  // namespace MeasurementRun
