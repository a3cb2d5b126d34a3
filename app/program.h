// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Program: the step routine that the main window's timer calls on every tick, and
// the program entry after the application object exists. The top of the
// application: it runs the setup routine, computes the current run's tables and
// draws its diagrams, all on the state of programstate.h.
#pragma once

#include <QString>

namespace Program {

// The notes over the diagram for "p" (paused until a key) and "e" (waiting for a
// key switched to waiting), in the language of the texts.
QString PauseNote();
QString WaitNote(bool waiting);

// The step routine registered in StepProc: after the setup, the track diagram of a
// new run (its tables computed first), the residual diagram on the next key,
// PageUp and the left arrow back to the track diagram from the same tables; Esc,
// "e", "p" and "s" as the help panel lists them.
void StepRoutine();

// Program entry after the application object exists: creates the two forms,
// initialises the graphics, registers the routines. The caller runs the event loop.
void Start();

}  // namespace Program
