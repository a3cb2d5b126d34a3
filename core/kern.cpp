// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Kern: the error shown to the user and its sentence (see kern.h).
#include "kern.h"

#include <QCoreApplication>

#include <new>

namespace Kern {

// Turns a captured exception into its sentence by rethrowing it and letting the catch clauses sort
// it by type; failure must not be null.
QString FailureMessage(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const TPlatformError& error) {
    // TPlatformError must come before std::exception, its base, or its finished sentence would be
    // wrapped in the general one.
    return QString::fromUtf8(error.what());
  } catch (const std::bad_alloc&) {
    // The context "KernGraf" is part of the translation lookup key.
    return QCoreApplication::translate("KernGraf",
                                       "Der Arbeitsspeicher reicht für diesen Programmschritt "
                                       "nicht aus.");
  } catch (const std::exception& error) {
    return QCoreApplication::translate("KernGraf",
                                       "Ein unerwarteter Fehler hat diesen Programmschritt "
                                       "beendet: %1.")
        .arg(QString::fromUtf8(error.what()));
  } catch (...) {
    // Reached by a throw such as an int, which has no what() to quote.
    return QCoreApplication::translate(
        "KernGraf", "Ein unbekannter Fehler hat diesen Programmschritt beendet.");
  }
}

}  // namespace Kern
