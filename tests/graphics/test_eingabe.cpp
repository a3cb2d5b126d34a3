// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Input dialog and value prompts, driven while the modal dialog is open: a timer
// looks at the dialog each time it is shown, records what it shows, and then
// types into it and presses Enter or ends it (Esc, the cancel button, closing).
#include <gtest/gtest.h>

#include "eingabe.h"
#include "fenstergraf.h"
#include "kerngraf.h"
#include "ortdialog.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// What the open dialog showed at one prompt.
struct Seen {
  QRect dialog;                // outer geometry (with the frame), global
  QRect client;                // the dialog's client area, global
  QRect label, edit, ok, esc;  // in the dialog's client area
  QRect reason;                // the reason line, in the client area
  bool reasonVisible = false;
  QString editText, selected, title, prompt, reasonText;
  bool editFocused = false;
  bool mainActive = true;
};

// One answer to one showing of the dialog.
struct Answer {
  // NestedThenKeep: first asks a nested prompt from inside the open dialog (as a
  // re-entered caller would), then presses Enter.
  enum Kind { Type, Keep, Clear, EscKey, CancelButton, CloseWindow, NestedThenKeep };
  Answer(Kind k, const char* t = "") : kind(k), text(QString::fromUtf8(t)) {}
  Kind kind;
  QString text;  // for Type: replaces the selected text
};

// Answers each showing of the dialog with the next answer; when the answers are
// used up (a prompt asked more often than the case expects) it presses the cancel
// button, so that no test can hang in the modal loop.
class DialogDriver {
 public:
  explicit DialogDriver(std::vector<Answer> answers) : answers_(std::move(answers)) {
    timer_.setInterval(2);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  std::vector<Seen> seen;
  bool nestedUntouched = false;

 private:
  void Poll() {
    Eingabe::TEingabeDialog* d = Eingabe::Prompts.EingabeDialog;
    if (d == nullptr || !d->isVisible() || QApplication::activeModalWidget() != d) return;
    Seen s;
    s.dialog = d->frameGeometry();
    s.client = d->geometry();
    s.label = d->Label1->geometry();
    s.edit = d->Edit->geometry();
    s.ok = d->OKBtn->geometry();
    s.esc = d->EscBtn->geometry();
    s.reason = d->Reason->geometry();
    s.reasonVisible = d->Reason->isVisible();
    s.reasonText = d->Reason->text();
    s.editText = d->Edit->text();
    s.selected = d->Edit->selectedText();
    s.title = d->windowTitle();
    s.prompt = d->Label1->text();
    s.editFocused = d->focusWidget() == d->Edit;
    s.mainActive = FensterGraf::MainWindowActive();
    seen.push_back(s);

    // A dialog that survives its answers and a cancel: close it directly and stop
    // the prompt loops, so the test fails on what it saw instead of hanging.
    if (seen.size() > answers_.size() + 1) {
      FensterGraf::Window.Quitting = true;
      d->done(QDialog::Rejected);
      return;
    }
    const Answer a = next_ < answers_.size() ? answers_[next_++] : Answer{Answer::CancelButton};
    switch (a.kind) {
      case Answer::Type:
        QTest::keyClicks(d->Edit, a.text);
        QTest::keyClick(d->Edit, Qt::Key_Return);
        break;
      case Answer::Keep:
        QTest::keyClick(d->Edit, Qt::Key_Return);
        break;
      case Answer::Clear:
        QTest::keyClick(d->Edit, Qt::Key_Backspace);
        QTest::keyClick(d->Edit, Qt::Key_Return);
        break;
      case Answer::EscKey:
        QTest::keyClick(d->Edit, Qt::Key_Escape);
        break;
      case Answer::CancelButton:
        QTest::mouseClick(d->EscBtn, Qt::LeftButton);
        break;
      case Answer::CloseWindow:
        d->close();
        break;
      case Answer::NestedThenKeep: {
        QString text = QStringLiteral("inner");
        long double real = -1.0L;
        int32_t integer = -1;
        Eingabe::AskReal(QStringLiteral("inner"), text, real);
        Eingabe::AskInt(QStringLiteral("inner"), text, integer);
        nestedUntouched = text == QStringLiteral("inner") && real == -1.0L && integer == -1 &&
                          d->isVisible() && d->Label1->text() != QStringLiteral("inner");
        QTest::keyClick(d->Edit, Qt::Key_Return);
        break;
      }
    }
  }
  std::vector<Answer> answers_;
  size_t next_ = 0;
  QTimer timer_;
};

// A shown main window (the dialog is centred on it and takes its activation) and
// a fresh dialog, as the program entry creates them; ending the program only
// counts.
class InputDialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    FensterGraf::Window.Grundfenster = new FensterGraf::TGrundfenster();
    FensterGraf::Window.Grundfenster->show();
  }
  static void TearDownTestSuite() {
    delete Eingabe::Prompts.EingabeDialog;
    Eingabe::Prompts.EingabeDialog = nullptr;
    delete FensterGraf::Window.Grundfenster;
    FensterGraf::Window.Grundfenster = nullptr;
  }
  void SetUp() override {
    delete Eingabe::Prompts.EingabeDialog;
    Eingabe::Prompts.EingabeDialog = new Eingabe::TEingabeDialog(FensterGraf::Window.Grundfenster);
    savedEnd_ = FensterGraf::Window.EndAction;
    FensterGraf::Window.EndAction = [this] { ++ends_; };
    FensterGraf::Window.Quitting = false;
    KernGraf::Kernel.Language = 1;
    FensterGraf::Window.Grundfenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return FensterGraf::MainWindowActive(); }, 2000))
        << "main window never became active";
    KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
    KernGraf::SetTextJustify(0, 0);
    KernGraf::SetTextCursor(0, 2 * KernGraf::Kernel.CharHeight);
  }
  void TearDown() override {
    FensterGraf::Window.EndAction = savedEnd_;
    FensterGraf::Window.Quitting = false;
    KernGraf::Kernel.Language = 1;
  }

  std::function<void()> savedEnd_;
  int ends_ = 0;
};

TEST_F(InputDialog, ControlsAndFonts) {
  Eingabe::TEingabeDialog& d = *Eingabe::Prompts.EingabeDialog;
  EXPECT_EQ(d.size(), QSize(336, 167));
  EXPECT_EQ(d.OKBtn->text(), QStringLiteral("OK"));
  EXPECT_TRUE(d.OKBtn->isDefault());
  EXPECT_EQ(d.EscBtn->text(), QStringLiteral("Abbruch"));
  EXPECT_EQ(d.EscBtn->toolTip(), QStringLiteral("Abbruch des Programmes"));
  EXPECT_EQ(d.Edit->geometry(), QRect(108, 65, 121, 21));
  EXPECT_EQ(d.Label1->geometry(), QRect(0, 24, 104, 16));
  // The prompt is measured in the label's font: it must be the installed sans
  // family at 15 px bold, or the dialog sizes change from machine to machine.
  const QFont f = d.Label1->font();
  EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(f.pixelSize(), 15);
  EXPECT_TRUE(f.bold());
  EXPECT_EQ(d.font().pixelSize(), 11);
}

TEST_F(InputDialog, SizingAndCentringCarryFromPromptToPrompt) {
  const QFontMetrics fm(Eingabe::Prompts.EingabeDialog->Label1->font());
  const QString wide = QStringLiteral(" Uhrzeit (Mez in h.min), bitte auf die Minute genau: ");
  const int pwWide = fm.horizontalAdvance(wide);
  ASSERT_GT(pwWide, 274) << "the wide prompt must be wider than 344 - 70";

  // Each row starts from the edit width the row before left (121 at first).
  // Dialog width 344, widened to pw + 70 and to provisional edit width + 70; the
  // provisional width is ew + 70 when that exceeds the current width, else 3 ew
  // when that is below it; final edit width max(ew, 150); ew = 15 x characters.
  struct Case {
    const char* name;
    QString prompt, text;
    int dialogWidth, editWidth;
  } cases[] = {
      // ew 15: 85 <= 121, 3 x 15 = 45 < 121 gives 45; dialog stays 344.
      {"one character after 121", QStringLiteral("   Tag: "), QStringLiteral("5"), 344, 150},
      // ew 300: 370 > 150 gives 370, dialog 440, final 300.
      {"20 characters after 150", QStringLiteral(" Monat: "),
       QStringLiteral("12345678901234567890"), 440, 300},
      // ew 45: 115 <= 300, 135 < 300 gives 135; final 150 centred.
      {"3 characters after 300", QStringLiteral("  Jahr: "), QStringLiteral("abc"), 344, 150},
      // ew 60: 130 <= 150 and 180 >= 150, stays; the prompt sets the width.
      {"prompt wider than 274", wide, QStringLiteral("2015"), pwWide + 70, 150},
      // ew 285: 355 > 150 gives 355, dialog 425, final 285.
      {"19 characters after 150", QStringLiteral(" Hours: "), QStringLiteral("1234567890123456789"),
       425, 285},
  };
  std::vector<Answer> answers(std::size(cases), Answer{Answer::Keep});
  DialogDriver driver(answers);
  for (const Case& c : cases) {
    QString text = c.text;
    Eingabe::InputString(c.prompt, text);
    EXPECT_EQ(text, c.text) << c.name << ": Enter keeps the text";
  }
  ASSERT_EQ(driver.seen.size(), std::size(cases));

  const QRect client(FensterGraf::Window.Grundfenster->mapToGlobal(QPoint(0, 0)),
                     FensterGraf::Window.Grundfenster->size());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Seen& s = driver.seen[i];
    SCOPED_TRACE(c.name);
    const int dw = c.dialogWidth;
    const int pw = fm.horizontalAdvance(c.prompt);
    EXPECT_EQ(s.dialog.width(), dw);
    EXPECT_EQ(s.client.height(), 167) << "height never changes";
    const int dh = s.dialog.height();  // the client's 167 and the frame
    EXPECT_EQ(s.edit.width(), c.editWidth);
    EXPECT_EQ(s.edit.x(), (dw - c.editWidth) / 2);
    EXPECT_EQ(s.edit.y(), 65);
    // Three equal gaps: (dw - 81 - 89) / 3, then 2 x that + 81.
    const int okLeft = (dw - 81 - 89) / 3;
    EXPECT_EQ(s.ok.x(), okLeft);
    EXPECT_EQ(s.esc.x(), 2 * okLeft + 81);
    EXPECT_EQ(s.label.width(), pw);
    EXPECT_EQ(s.label.x(), (dw - pw) / 2);
    EXPECT_EQ(s.prompt, c.prompt);
    EXPECT_EQ(s.dialog.x(), client.x() + (client.width() - dw) / 2);
    EXPECT_EQ(s.dialog.y(), client.y() + (client.height() - dh) / 2);
    // Focus in the edit field with the proposal selected; the main window is not
    // the active window while the dialog is open.
    EXPECT_EQ(s.editText, c.text);
    EXPECT_EQ(s.selected, c.text);
    EXPECT_TRUE(s.editFocused);
    EXPECT_FALSE(s.mainActive);
    EXPECT_EQ(s.title, QStringLiteral("Eingabe"));
    EXPECT_FALSE(s.reasonVisible) << "no reason line without a refusal";
  }
  // Afterwards the main window is active again.
  EXPECT_TRUE(QTest::qWaitFor([] { return FensterGraf::MainWindowActive(); }, 2000));
  EXPECT_EQ(ends_, 0);
}

// For a projector the prompts grow as the overlays and the diagrams do: 1.5 times
// on 1280 x 720 and more, in proportion below, never below the screen's sizes; at
// 640 x 480, and without the projector at any size, the dialog is the screen's to
// the pixel, also after a projector prompt.
TEST_F(InputDialog, ThePromptsGrowForAProjectorAndOnlyThere) {
  const int32_t width = KernGraf::Kernel.ScreenWidth, height = KernGraf::Kernel.ScreenHeight;
  const struct {
    const char* name;
    QSize canvas;
    bool projector;
    int promptPx, dialogPx, height, dialogWidth, editTop, okWidth;
  } cases[] = {
      {"screen 1920", {1920, 1080}, false, 15, 11, 167, 344, 65, 81},
      {"projector 1920", {1920, 1080}, true, 23, 17, 251, 516, 98, 122},
      {"projector 1024", {1024, 768}, true, 18, 13, 200, 413, 78, 97},
      {"projector 640", {640, 480}, true, 15, 11, 167, 344, 65, 81},
      {"screen 1920 after a projector", {1920, 1080}, false, 15, 11, 167, 344, 65, 81},
  };
  DialogDriver driver(std::vector<Answer>(std::size(cases), Answer{Answer::Keep}));
  std::vector<Seen> plain;
  std::vector<int32_t> rows;  // the canvas rows the information text keeps clear of (in canvas
                              // pixels: compared only between canvases of one size)
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KernGraf::Kernel.ScreenWidth = c.canvas.width();
    KernGraf::Kernel.ScreenHeight = c.canvas.height();
    FensterGraf::Window.ProjectorOverlays = c.projector;
    int32_t top = 0, bottom = 0;
    Eingabe::DialogRows(top, bottom);
    QString text = QStringLiteral("5");
    Eingabe::InputString(QStringLiteral(" Monat: "), text,
                         QStringLiteral("Erlaubt sind 1 bis 12."));
    ASSERT_FALSE(driver.seen.empty());
    const Seen& s = driver.seen.back();
    const Eingabe::TEingabeDialog& d = *Eingabe::Prompts.EingabeDialog;
    EXPECT_EQ(d.Label1->font().pixelSize(), c.promptPx);
    EXPECT_EQ(d.font().pixelSize(), c.dialogPx);
    EXPECT_EQ(d.Edit->font().pixelSize(), c.dialogPx);
    EXPECT_EQ(d.Reason->font().pixelSize(), c.dialogPx);
    EXPECT_EQ(d.OKBtn->font().pixelSize(), c.dialogPx);
    EXPECT_EQ(s.client.height(), c.height);
    EXPECT_EQ(s.dialog.width(), c.dialogWidth);
    EXPECT_EQ(s.edit.y(), c.editTop);
    EXPECT_EQ(s.ok.width(), c.okWidth);
    rows.push_back(bottom - top + 1);
    // The prompt, the reason and the buttons' texts are whole in their places.
    EXPECT_GE(s.label.width(), QFontMetrics(d.Label1->font()).horizontalAdvance(s.prompt));
    EXPECT_GE(s.reason.width(), QFontMetrics(d.Reason->font()).horizontalAdvance(s.reasonText));
    EXPECT_GE(s.reason.height(), QFontMetrics(d.Reason->font()).ascent());
    EXPECT_LE(s.reason.bottom(), s.edit.top());
    EXPECT_LE(s.edit.bottom(), s.ok.top());
    EXPECT_LE(s.ok.bottom(), s.client.height());
    EXPECT_GE(s.esc.width(), QFontMetrics(d.EscBtn->font()).horizontalAdvance(d.EscBtn->text()) +
                                 d.EscBtn->iconSize().width());
    if (c.promptPx == 15) plain.push_back(s);
  }
  ASSERT_EQ(plain.size(), 3u);
  for (const Seen* s : {&plain[1], &plain[2]}) {
    EXPECT_EQ(s->dialog, plain[0].dialog);
    EXPECT_EQ(s->label, plain[0].label);
    EXPECT_EQ(s->reason, plain[0].reason);
    EXPECT_EQ(s->edit, plain[0].edit);
    EXPECT_EQ(s->ok, plain[0].ok);
    EXPECT_EQ(s->esc, plain[0].esc);
  }
  EXPECT_EQ(plain[0].edit, QRect((344 - 150) / 2, 65, 150, 21));
  EXPECT_GT(rows[1], rows[0]) << "the information text keeps clear of the larger dialog";
  EXPECT_EQ(rows[4], rows[0]);
  FensterGraf::Window.ProjectorOverlays = false;
  KernGraf::Kernel.ScreenWidth = width;
  KernGraf::Kernel.ScreenHeight = height;
}

// The site dialog's text and list grow for a projector by the same factor; on the
// screen (and at 640 x 480) it keeps the application's font.
TEST_F(InputDialog, TheSiteDialogGrowsForAProjectorAndOnlyThere) {
  const int32_t width = KernGraf::Kernel.ScreenWidth, height = KernGraf::Kernel.ScreenHeight;
  const double usual = QApplication::font().pointSizeF();
  ASSERT_GT(usual, 0.0) << "the application's font is given in points";
  const struct {
    QSize canvas;
    bool projector;
    double factor;
  } cases[] = {{{1920, 1080}, false, 1.0}, {{1920, 1080}, true, 1.5}, {{640, 480}, true, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.canvas.width() * 10 + c.projector);
    KernGraf::Kernel.ScreenWidth = c.canvas.width();
    KernGraf::Kernel.ScreenHeight = c.canvas.height();
    FensterGraf::Window.ProjectorOverlays = c.projector;
    double pointSize = -1.0, fieldPointSize = -1.0;
    int listHeight = -1;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || dialog->objectName() != QLatin1String(OrtDialog::DialogName)) return;
      pointSize = dialog->font().pointSizeF();
      fieldPointSize =
          dialog->findChild<QLineEdit*>(QLatin1String(OrtDialog::ZoneName))->font().pointSizeF();
      listHeight =
          dialog->findChild<QListWidget*>(QLatin1String(OrtDialog::ZoneListName))->minimumHeight();
      dialog->reject();
    });
    poll.start();
    OrtDialog::TSiteTexts texts{QStringLiteral("8"), QStringLiteral("MEZ")};
    EXPECT_FALSE(OrtDialog::AskSite(texts, {QStringLiteral("MEZ")}, nullptr));
    poll.stop();
    EXPECT_DOUBLE_EQ(pointSize, usual * c.factor);
    EXPECT_DOUBLE_EQ(fieldPointSize, usual * c.factor);
    EXPECT_EQ(listHeight, c.factor == 1.0 ? 160 : 240);
  }
  FensterGraf::Window.ProjectorOverlays = false;
  KernGraf::Kernel.ScreenWidth = width;
  KernGraf::Kernel.ScreenHeight = height;
}

TEST_F(InputDialog, CaptionFollowsLanguage) {
  DialogDriver driver({Answer{Answer::Keep}, Answer{Answer::Keep}});
  QString text = QStringLiteral("1");
  KernGraf::Kernel.Language = 2;
  Eingabe::InputString(QStringLiteral("x"), text);
  KernGraf::Kernel.Language = 1;
  Eingabe::InputString(QStringLiteral("x"), text);
  ASSERT_EQ(driver.seen.size(), 2u);
  EXPECT_EQ(driver.seen[0].title, QStringLiteral("Input"));
  EXPECT_EQ(driver.seen[1].title, QStringLiteral("Eingabe"));
}

// Width of one error mark: one character cell, as WriteText advances the cursor
// for a character.
int32_t MarkWidth() { return KernGraf::Kernel.CharWidth; }

// The error mark is the small filled bullet of the character sets of the time
// (code 7), drawn in the character cell at the text cursor: black pixels only in
// a round dot in the middle of the cell (in rows and columns symmetric about the
// cell's centre, widest in its middle rows, narrower above and below), the cell's
// border rows and columns the text background, nothing outside the cell; one mark
// per refusal, each in the next cell, the cursor wrapping at the right edge as
// for text.
TEST_F(InputDialog, TheErrorMarkIsASmallFilledBulletInOneCharacterCell) {
  QImage& canvas = *KernGraf::Kernel.GraphCanvas;
  const int w = KernGraf::Kernel.CharWidth, h = KernGraf::Kernel.CharHeight;
  ASSERT_GE(w, 6);
  const QRgb black = KernGraf::Kernel.Palette[KernGraf::Black];
  const QRgb white = KernGraf::Kernel.Palette[KernGraf::White];
  struct TCase {
    const char* Name;
    int32_t CursorX;  // where the marks start
    int Refusals;
  } const cases[] = {
      {"two refusals, two cells side by side", 0, 2},
      {"at the right edge the next mark goes to the next line", KernGraf::GetMaxX() - 2 * w + 2, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    KernGraf::SetBkColor(KernGraf::White);
    canvas.fill(white);
    const int32_t y0 = 2 * h;
    KernGraf::SetTextCursor(c.CursorX, y0);
    std::vector<Answer> answers(c.Refusals, Answer{Answer::Type, "x"});
    answers.push_back({Answer::Type, "3"});
    DialogDriver driver(answers);
    QString text = QStringLiteral("5");
    int32_t value = -1;
    Eingabe::AskInt(QStringLiteral("   Tag: "), text, value);
    ASSERT_EQ(value, 3);
    // The cells the marks took, as WriteText places a character of CharWidth.
    std::vector<QPoint> cells;
    int32_t x = c.CursorX, y = y0;
    for (int i = 0; i < c.Refusals; ++i) {
      if (KernGraf::GetMaxX() < x + w) {
        x = KernGraf::Kernel.CharWidth;
        y += h;
      }
      cells.push_back({x, y});
      x += w;
    }
    EXPECT_EQ(KernGraf::Kernel.TextCursorX, x);
    EXPECT_EQ(KernGraf::Kernel.TextCursorY, y);
    int inCells = 0;
    for (const QPoint& cell : cells) {
      std::vector<int> rowWidths;
      for (int dy = 0; dy < h; ++dy) {
        int width = 0, first = -1, last = -1;
        for (int dx = 0; dx < w; ++dx) {
          if (canvas.pixel(cell.x() + dx, cell.y() + dy) != black) continue;
          ++width;
          if (first < 0) first = dx;
          last = dx;
        }
        if (width == 0) continue;
        EXPECT_EQ(last - first + 1, width) << "a row of the dot is solid";
        EXPECT_EQ(first + last + 1, w) << "centred across the cell";
        rowWidths.push_back(width);
        inCells += width;
        EXPECT_GT(dy, 0);
        EXPECT_LT(dy, h - 1);
      }
      // Round: at least three rows, symmetric, widest in the middle, and about
      // half the cell wide.
      ASSERT_GE(rowWidths.size(), 3u);
      EXPECT_TRUE(std::equal(rowWidths.begin(), rowWidths.end(), rowWidths.rbegin()));
      EXPECT_LT(rowWidths.front(), rowWidths[rowWidths.size() / 2]);
      EXPECT_GE(rowWidths[rowWidths.size() / 2] * 3, w) << "not a speck";
      EXPECT_LE(rowWidths[rowWidths.size() / 2] * 3, 2 * w) << "not a box";
      EXPECT_LE(static_cast<int>(rowWidths.size()) * 2, h) << "small within the cell";
    }
    int everywhere = 0;
    for (int py = 0; py < canvas.height(); ++py)
      for (int px = 0; px < canvas.width(); ++px) everywhere += canvas.pixel(px, py) == black;
    EXPECT_EQ(everywhere, inCells) << "nothing drawn outside the marks' cells";
  }
}

TEST_F(InputDialog, PromptsAskAgainWithTheRejectedText) {
  struct Case {
    const char* name;
    bool real;
    QString initial;
    std::vector<Answer> answers;
    long double value;           // real or integer result
    QString text;                // the text variable afterwards
    std::vector<QString> shown;  // what each showing proposed
  } cases[] = {
      {"decimal comma accepted, text keeps it",
       true,
       "50",
       {{Answer::Type, "50,5"}},
       50.5L,
       "50,5",
       {"50"}},
      {"1,2,3 becomes 1.2.3 and is rejected once",
       true,
       "50",
       {{Answer::Type, "1,2,3"}, {Answer::Type, "12.5"}},
       12.5L,
       "12.5",
       {"50", "1,2,3"}},
      {"exponent", true, "0", {{Answer::Type, "1.5e2"}}, 150.0L, "1.5e2", {"0"}},
      {"Enter keeps the proposal", true, "20.00", {{Answer::Keep}}, 20.0L, "20.00", {"20.00"}},
      {"integer: empty text rejected",
       false,
       "5",
       {{Answer::Clear}, {Answer::Type, "7"}},
       7.0L,
       "7",
       {"5", ""}},
      {"integer: trailing blank accepted as a leading one is, text kept",
       false,
       "5",
       {{Answer::Type, "12 "}},
       12.0L,
       "12 ",
       {"5"}},
      {"real: trailing blanks accepted",
       true,
       "0",
       {{Answer::Type, " 20.30  "}},
       20.3L,
       " 20.30  ",
       {"0"}},
      {"integer: blank inside the number still rejected",
       false,
       "5",
       {{Answer::Type, "1 2"}, {Answer::Type, "12"}},
       12.0L,
       "12",
       {"5", "1 2"}},
      {"integer: no comma step",
       false,
       "5",
       {{Answer::Type, "1,5"}, {Answer::Type, "2"}},
       2.0L,
       "2",
       {"5", "1,5"}},
      {"integer: two failures, two marks",
       false,
       "5",
       {{Answer::Type, "x"}, {Answer::Type, "-"}, {Answer::Type, " 3"}},
       3.0L,
       " 3",
       {"5", "x", "-"}},
  };
  ASSERT_GT(MarkWidth(), 0) << "an error mark must move the text cursor";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KernGraf::SetTextCursor(0, 2 * KernGraf::Kernel.CharHeight);
    const int32_t x0 = KernGraf::Kernel.TextCursorX;
    DialogDriver driver(c.answers);
    QString text = c.initial;
    long double result = -1.0L;
    if (c.real) {
      Eingabe::AskReal(QStringLiteral(" geogr. Breite in Grad: "), text, result);
    } else {
      int32_t value = -1;
      Eingabe::AskInt(QStringLiteral("   Tag: "), text, value);
      result = value;
    }
    EXPECT_EQ(result, c.value);
    EXPECT_EQ(text, c.text);
    ASSERT_EQ(driver.seen.size(), c.shown.size());
    for (size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(driver.seen[i].editText, c.shown[i]) << "showing " << i;
      EXPECT_EQ(driver.seen[i].selected, c.shown[i]) << "showing " << i;
    }
    // One mark per rejected text, written at the text cursor.
    const int32_t marks = static_cast<int32_t>(c.shown.size()) - 1;
    EXPECT_EQ(KernGraf::Kernel.TextCursorX, x0 + marks * MarkWidth());
    EXPECT_EQ(ends_, 0);
  }
}

TEST_F(InputDialog, RefusedTextIsAskedAgainWithItsReason) {
  const QString notInteger = QStringLiteral("Bitte eine ganze Zahl eingeben.");
  const QString notReal = QStringLiteral("Bitte eine Zahl eingeben.");
  const QString span = QStringLiteral("Erlaubt sind 1 bis 120 Stunden.");
  struct Case {
    const char* name;
    bool real;
    QString callerReason;  // given by the caller for the first asking
    std::vector<Answer> answers;
    long double value;
    std::vector<QString> reasons;  // shown at each asking ("" = no reason line)
  } cases[] = {
      {"letters, empty field and a fraction in an integer prompt",
       false,
       {},
       {{Answer::Type, "abc"}, {Answer::Clear}, {Answer::Type, "2015.5"}, {Answer::Type, "2015"}},
       2015.0L,
       {"", notInteger, notInteger, notInteger}},
      {"a clock time with a colon",
       true,
       {},
       {{Answer::Type, "20:30"}, {Answer::Type, "20.30"}},
       20.3L,
       {"", notReal}},
      {"the caller's reason at the first asking, then the prompt's own",
       false,
       span,
       {{Answer::Type, "x"}, {Answer::Type, "24"}},
       24.0L,
       {span, notInteger}},
      {"a valid entry at once: no reason at all", true, {}, {{Answer::Keep}}, 50.0L, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KernGraf::SetTextCursor(0, 2 * KernGraf::Kernel.CharHeight);
    const int32_t x0 = KernGraf::Kernel.TextCursorX;
    DialogDriver driver(c.answers);
    QString text = QStringLiteral("50");
    long double result = -1.0L;
    if (c.real) {
      Eingabe::AskReal(QStringLiteral(" Uhrzeit (Mez in h.min): "), text, result, c.callerReason);
    } else {
      int32_t value = -1;
      Eingabe::AskInt(QStringLiteral("  Jahr: "), text, value, c.callerReason);
      result = value;
    }
    EXPECT_EQ(result, c.value);
    ASSERT_EQ(driver.seen.size(), c.reasons.size());
    for (size_t i = 0; i < c.reasons.size(); ++i) {
      SCOPED_TRACE(i);
      const Seen& s = driver.seen[i];
      EXPECT_EQ(s.reasonVisible, !c.reasons[i].isEmpty());
      if (c.reasons[i].isEmpty()) continue;
      EXPECT_EQ(s.reasonText, c.reasons[i]);
      // The reason's own line: centred, between the prompt and the edit field,
      // its whole text inside the dialog.
      const int rw = QFontMetrics(Eingabe::Prompts.EingabeDialog->Reason->font())
                         .horizontalAdvance(c.reasons[i]);
      EXPECT_EQ(s.reason, QRect((s.dialog.width() - rw) / 2, 44, rw, 16));
      EXPECT_GE(s.reason.top(), s.label.bottom() + 1);
      EXPECT_LE(s.reason.bottom() + 1, s.edit.top());
      EXPECT_GE(s.reason.left(), 0);
      EXPECT_LE(s.reason.right(), s.client.width() - 1);
    }
    // Every refusal leaves one error mark, the caller's included.
    const int32_t refusals =
        static_cast<int32_t>(c.reasons.size()) - 1 + (c.callerReason.isEmpty() ? 0 : 1);
    EXPECT_EQ(KernGraf::Kernel.TextCursorX, x0 + refusals * MarkWidth());
    EXPECT_EQ(ends_, 0);
  }
}

TEST_F(InputDialog, ReasonLineLeavesTheLayoutWithoutOneAsItWas) {
  // The same prompt and text shown without a reason, with a short one, with one
  // wider than the dialog, and without one again: the reason changes nothing but
  // its own line and, when it is wider, the dialog's width (everything centred
  // anew); the next prompt without a reason is laid out as before.
  const QString prompt = QStringLiteral(" Anzahl der Stunden (<=120!): ");
  const QString shortReason = QStringLiteral("Erlaubt sind 1 bis 120 Stunden.");
  const QString longReason = QStringLiteral(
      "Den 29.2.2015 gibt es nicht: der Februar 2015 hat 28 Tage, und das ist ein langer Satz.");
  const int rwLong =
      QFontMetrics(Eingabe::Prompts.EingabeDialog->Reason->font()).horizontalAdvance(longReason);
  ASSERT_GT(rwLong,
            QFontMetrics(Eingabe::Prompts.EingabeDialog->Label1->font()).horizontalAdvance(prompt))
      << "the long reason must be wider than the prompt";
  ASSERT_GT(rwLong + 70, 344) << "the long reason must be wider than the dialog";
  DialogDriver driver(std::vector<Answer>(4, Answer{Answer::Keep}));
  QString text = QStringLiteral("121");
  Eingabe::InputString(prompt, text);
  Eingabe::InputString(prompt, text, shortReason);
  Eingabe::InputString(prompt, text, longReason);
  Eingabe::InputString(prompt, text);
  ASSERT_EQ(driver.seen.size(), 4u);
  const Seen& plain = driver.seen[0];
  const Seen& withShort = driver.seen[1];
  const Seen& withLong = driver.seen[2];
  const Seen& after = driver.seen[3];
  for (const Seen* s : {&withShort, &after}) {
    EXPECT_EQ(s->dialog, plain.dialog);
    EXPECT_EQ(s->label, plain.label);
    EXPECT_EQ(s->edit, plain.edit);
    EXPECT_EQ(s->ok, plain.ok);
    EXPECT_EQ(s->esc, plain.esc);
  }
  EXPECT_FALSE(plain.reasonVisible);
  EXPECT_TRUE(withShort.reasonVisible);
  EXPECT_FALSE(after.reasonVisible);

  const int dw = rwLong + 70;
  EXPECT_EQ(withLong.dialog.width(), dw);
  EXPECT_EQ(withLong.client.height(), 167) << "height never changes";
  EXPECT_EQ(withLong.reason, QRect(35, 44, rwLong, 16));
  EXPECT_EQ(withLong.label.x(), (dw - plain.label.width()) / 2);
  EXPECT_EQ(withLong.edit, QRect((dw - 150) / 2, 65, 150, 21));
  const int okLeft = (dw - 81 - 89) / 3;
  EXPECT_EQ(withLong.ok.x(), okLeft);
  EXPECT_EQ(withLong.esc.x(), 2 * okLeft + 81);
  const QRect client(FensterGraf::Window.Grundfenster->mapToGlobal(QPoint(0, 0)),
                     FensterGraf::Window.Grundfenster->size());
  EXPECT_EQ(withLong.dialog.x(), client.x() + (client.width() - dw) / 2);
}

TEST_F(InputDialog, NestedPromptReturnsAtOnce) {
  // The outer prompt stays open and answers normally; the nested ones neither
  // open a second loop nor ask for ever.
  DialogDriver driver({Answer{Answer::NestedThenKeep}});
  QString text = QStringLiteral("7");
  int32_t value = -1;
  Eingabe::AskInt(QStringLiteral(" Monat: "), text, value);
  EXPECT_TRUE(driver.nestedUntouched);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(driver.seen.size(), 1u);
}

TEST_F(InputDialog, CancelEndsTheProgramAndStopsAsking) {
  struct Case {
    const char* name;
    Answer::Kind kind;
    bool real;
  } cases[] = {
      {"Esc key in a real prompt", Answer::EscKey, true},
      {"cancel button in an integer prompt", Answer::CancelButton, false},
      {"closing the dialog", Answer::CloseWindow, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ends_ = 0;
    FensterGraf::Window.Quitting = false;
    DialogDriver driver({Answer{c.kind}});
    QString text = QStringLiteral("abc");  // would be rejected, were it returned
    long double real = -1.0L;
    int32_t integer = -1;
    if (c.real)
      Eingabe::AskReal(QStringLiteral("x"), text, real);
    else
      Eingabe::AskInt(QStringLiteral("x"), text, integer);
    EXPECT_EQ(ends_, 1);
    EXPECT_TRUE(FensterGraf::Window.Quitting);
    EXPECT_EQ(driver.seen.size(), 1u) << "asked again after the end";
    EXPECT_FALSE(Eingabe::Prompts.EingabeDialog->isVisible());
    EXPECT_EQ(text, QStringLiteral("abc"));
    EXPECT_EQ(real, -1.0L);
    EXPECT_EQ(integer, -1);
  }
  // Once the program is ending, no dialog opens at all.
  DialogDriver driver({});
  QString text = QStringLiteral("1");
  Eingabe::InputString(QStringLiteral("x"), text);
  EXPECT_TRUE(driver.seen.empty());
}

}  // namespace
