// Parameter: the setup routine (information text and the six prompts, or once
// the parameter file) and the per-run preparation. The reader of parameter
// files is in parameterfile.h.
#pragma once

#include "parameterfile.h"

#include <QString>

#include <cstdint>

namespace Parameter {

// The site of the run: each part the command line gives (Program::CommandLineSite),
// else the part fileSite gives, else the default (8 deg east, MEZ); sets
// Program::Site and ObserverLongitude.
void ApplySite(const TSite& fileSite);

// Sets the run parameters, the six parameter texts (formatted as the prompts'
// defaults show them) and the site (ApplySite) from values.
void ApplyRunValues(const TRunValues& values);

// The clock-time prompt: " Uhrzeit (Mez in h.min): " for MEZ, else naming the
// zone's abbreviation at noon of the date (" Uhrzeit in EDT (h.min): ").
QString ClockTimePrompt(const AstrRout::TCalDate& date);

// Where the parameter file named on the command line is looked for: beside the
// executable, else in the current directory; an absolute name as it is.
QString ParameterFilePath(const QString& argument);

// The setup routine registered in SetupProc.
void SetupRoutine();

// Reads the parameter file named by the first argument; on success sets
// ParamFileRead, on failure raises KernGraf::TPlatformError with the message. A
// name found neither beside the executable nor in the current directory is such a
// failure, and its message names both places.
void ReadParameterFile();

// A run without the prompts (the windowless runs): the J2000 obliquity as the
// first setup takes it, ApplyRunValues, then PrepareRun.
void StartRun(const TRunValues& values);

// Start Julian date (the civil start time of the site's zone in UT) with the zone's
// offset then, latitude in radians with sine and cosine, observer coordinates,
// extremes reset, SecondDiagram false.
void PrepareRun();

}  // namespace Parameter
