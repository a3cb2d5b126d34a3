// Numbers that convert but lie far outside what the calendar can hold: a year of
// 2147483647, a day of 2147483647, a clock time of 1e30. Taken as they are, they
// put the start instant billions of days away, where the calendar's 32-bit day
// number overflows (undefined behaviour, and a run of garbage dates). The
// parameter file must refuse them with a message, the prompts must not start a
// run with them; the years the program is made for (-4000..6000) stay accepted.
#include <gtest/gtest.h>

#include "program_harness.h"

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
    // 2^31 days: the calendar's day number is a 32-bit integer.
    EXPECT_TRUE(std::isfinite(Program::StartJD) && Program::StartJD > 0.0L &&
                Program::StartJD < 2147483647.0L)
        << "the run started at JD " << static_cast<double>(Program::StartJD);
  }
}

}  // namespace
