// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test main for everything that needs a QApplication: the offscreen platform
// with a 1920x1080 screen at 96 dpi (unless QT_QPA_PLATFORM names another), and a
// private XDG_RUNTIME_DIR so Qt stays quiet, and a private, empty XDG_CONFIG_HOME so
// that no user's kept settings (the site of the site dialog) reach a test.
#include <gtest/gtest.h>

#include "runtime_dir.h"

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    const QByteArray platform = QByteArray("offscreen:configfile=") + MP_TEST_SCREEN_CONFIG;
    qputenv("QT_QPA_PLATFORM", platform);
  }
  TestSupport::UsePrivateRuntimeDir();
  const QTemporaryDir config;
  if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
