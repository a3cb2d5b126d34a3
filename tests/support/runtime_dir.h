// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A private XDG_RUNTIME_DIR for a test process (Qt warns without one), made only
// when the environment names none and removed again when the process ends
// normally (return from main or exit()), so that test runs leave nothing in the
// temporary directory.
#pragma once

#include <QByteArray>
#include <QDir>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace TestSupport {

namespace RuntimeDirDetail {
// The directory made, and the process that made it (a forked child that exits
// leaves it to its parent).
struct TMade {
  std::string Dir;
  pid_t Owner = 0;
};
inline TMade& Made() {
  static TMade made;  // first used before the exit handler is registered: outlives it
  return made;
}
inline void Remove() {
  if (Made().Owner != getpid()) return;
  std::error_code ignored;
  std::filesystem::remove_all(Made().Dir, ignored);
}
}  // namespace RuntimeDirDetail

inline void UsePrivateRuntimeDir() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  std::string dir = QDir::tempPath().toStdString() + "/mp-test-runtime-XXXXXX";
  if (mkdtemp(dir.data()) == nullptr) return;
  RuntimeDirDetail::Made() = {dir, getpid()};
  std::atexit(RuntimeDirDetail::Remove);
  qputenv("XDG_RUNTIME_DIR", QByteArray(dir.c_str()));
}

}  // namespace TestSupport
