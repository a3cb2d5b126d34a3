// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers that convert but lie far outside the years the program is made for: a
// year of 2147483647, a day of 2147483647, a clock time of 1e30. Taken as they
// are, they put the start instant billions of days (or more) away, where the
// calendar's arithmetic loses every digit of the day or overflows and the tracks
// come out as garbage or not finite. The parameter file must refuse them with a
// message, the prompts must not start a run with them; the years -4000..6000 stay
// accepted.
#include <gtest/gtest.h>

#include "program_harness.h"
#include "run_setup.h"

#include "astrrout.h"
#include "parameter.h"

#include <cmath>

namespace {

struct TFileCase {
  const char* Name;
  const char* Contents;
  bool Valid;
};

TEST(InputRange, ParameterFileRefusesInstantsTheCalendarCannotHold) {
  const TFileCase cases[] = {
      {"largest year", "50\n5\n3\n2147483647\n20.00\n24\n", false},
      {"smallest year", "50\n5\n3\n-2147483648\n20.00\n24\n", false},
      {"largest day", "50\n2147483647\n3\n2015\n20.00\n24\n", false},
      {"clock time 1e30", "50\n5\n3\n2015\n1e30\n24\n", false},
      {"clock time -1e30", "50\n5\n3\n2015\n-1e30\n24\n", false},
      {"earliest year of the program", "50\n1\n1\n-4000\n0.00\n120\n", true},
      {"latest year of the program", "50\n31\n12\n6000\n23.59\n120\n", true},
  };
  const QString name = QStringLiteral("lauf.txt");
  for (const TFileCase& c : cases) {
    Parameter::TRunValues values;
    QString error;
    const bool ok = Parameter::ParseParameterText(c.Contents, name, values, error);
    EXPECT_EQ(ok, c.Valid) << c.Name << ": " << error.toStdString();
    if (!ok) {
      EXPECT_TRUE(error.contains(name)) << c.Name << ": " << error.toStdString();
    }
  }
}

TEST(InputRange, PromptsDoNotRunAnInstantTheCalendarCannotHold) {
  struct TPromptCase {
    const char* Name;
    QStringList Answers;  // the six prompts' answers, the bad one among them
  };
  const TPromptCase cases[] = {
      {"largest year", {"50", "5", "3", "2147483647", "20.00", "24"}},
      {"clock time 1e30", {"50", "5", "3", "2015", "1e30", "24"}},
  };
  for (const TPromptCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Harness::TProgram program;
    // After the bad set, good answers for whatever is asked again.
    program.User.Answers = c.Answers;
    for (int k = 0; k < 3; ++k) program.User.Answers += Harness::ExampleAnswers();
    program.Start();
    ASSERT_TRUE(program.WaitForFirstDiagram());
    EXPECT_GT(program.User.Prompts.size(), 6) << "the bad value was not asked again";
    // The run drawn is one of the good answers, somewhere in the years -4000..6000.
    const long double first = AstrRout::JulianDate({1, 1, -4000}, 0.0L);
    const long double last = AstrRout::JulianDate({31, 12, 6000}, 24.0L);
    EXPECT_TRUE(std::isfinite(Program::State.CurrentRun.StartJD) &&
                Program::State.CurrentRun.StartJD >= first &&
                Program::State.CurrentRun.StartJD <= last)
        << "the run started at JD " << static_cast<double>(Program::State.CurrentRun.StartJD);
  }
}

}  // namespace
