// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Parameter: the setup routine (information text and the six prompts, or once
// the parameter file's values), which prepares the current run. The reader of
// parameter files is in parameterfile.h.
#pragma once

#include "astrrout.h"

#include <QString>

namespace Parameter {

// The clock-time prompt: " Uhrzeit (Mez in h.min): " for MEZ, else naming the
// abbreviation of the zone of Program::State.Input at noon of the date (" Uhrzeit in EDT
// (h.min): ").
QString ClockTimePrompt(const AstrRout::TCalDate& date);

// The site dialog from a prompt (key "o", Eingabe::Prompts.OrtKeyAction): the chosen site
// becomes Program::State.Input's and is kept in the settings; the information text is
// shown again naming it, the prompt stays open.
void ChooseSiteAtPrompt();

// The setup routine registered in SetupProc: the first setup on its first call,
// then the information text and the prompts into Program::State.Input (or once the
// parameter file's input), then the current run (Run::PrepareRun) and SetupDone.
void SetupRoutine();

}  // namespace Parameter
