// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzz target: key-event translation and the key queue.
//
// The input is a script of operations: key presses and releases (any Qt key, any
// modifier set, any text of up to three UTF-16 units) sent to the real main
// window, direct QueueKey calls with any 32-bit code, and reads of the queue. A
// model of the queue runs alongside:
// - KeyDownCode keeps the rules of the key table for any key and modifiers
//   (navigation keys with any modifiers, F1..F12 alone or with exactly Shift,
//   QuitKey exactly for Control+C, Shift, Control, Alt and Meta compared as a
//   set, else -1; the codes themselves are the unit test's), and the window
//   queues what KeyDownCode gives;
// - CharCode gives the code of a text that is one character 0..255 (carriage
//   return becomes 23), else -1;
// - a press queues its key-down code when it has one, else its character code (a
//   mapped key's character, such as the DEL that X sends with Delete, is not
//   queued); Control+C ends the program (EndAction runs once) instead; a release
//   queues nothing;
// - QueueKey appends codes 0..255 only; nothing is ever appended to a queue of 255;
// - ReadKey returns the oldest code, 0 when empty, and KeyPressed tells them apart.
#include "fuzz_support.h"

#include "fenstergraf.h"
#include "kerngraf.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>

#include <deque>
#include <iterator>

namespace {

// Reads the script byte by byte; past its end every byte reads as 0.
struct TReader {
  const uint8_t* Data;
  size_t Size;
  size_t Pos = 0;

  bool More() const { return Pos < Size; }
  uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
  uint32_t Word32() {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(Byte()) << (8 * k);
    return v;
  }
};

const int kKeys[] = {Qt::Key_PageUp,     Qt::Key_PageDown,
                     Qt::Key_End,        Qt::Key_Home,
                     Qt::Key_Left,       Qt::Key_Up,
                     Qt::Key_Right,      Qt::Key_Down,
                     Qt::Key_Insert,     Qt::Key_Delete,
                     Qt::Key_F1,         Qt::Key_F2,
                     Qt::Key_F5,         Qt::Key_F11,
                     Qt::Key_F12,        Qt::Key_F13,
                     Qt::Key_F35,        Qt::Key_C,
                     Qt::Key_A,          Qt::Key_E,
                     Qt::Key_P,          Qt::Key_S,
                     Qt::Key_Escape,     Qt::Key_Return,
                     Qt::Key_Enter,      Qt::Key_Shift,
                     Qt::Key_Control,    Qt::Key_Alt,
                     Qt::Key_Meta,       Qt::Key_Backspace,
                     Qt::Key_Tab,        Qt::Key_Space,
                     Qt::Key_unknown,    0,
                     Qt::Key_Adiaeresis, Qt::Key_Backtab,
                     Qt::Key_Clear,      Qt::Key_Print};

const Qt::KeyboardModifier kModifierBits[] = {Qt::ShiftModifier,  Qt::ControlModifier,
                                              Qt::AltModifier,    Qt::MetaModifier,
                                              Qt::KeypadModifier, Qt::GroupSwitchModifier};

// The keys of the key table: the navigation keys, whose code ignores the
// modifiers, and F1..F12. Which code each key has is the unit test's; here the
// window is held to KeyDownCode itself, and KeyDownCode to the rules that hold
// for any key and modifier set.
bool NavigationKey(int key) {
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
      return true;
    default:
      return false;
  }
}
bool FunctionKey(int key) { return key >= Qt::Key_F1 && key <= Qt::Key_F12; }

const Qt::KeyboardModifiers kSetBits =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The rules of KeyDownCode for one key and modifier set: a code 1..39, QuitKey
// or -1; QuitKey exactly for C with Control alone; only the set of Shift,
// Control, Alt and Meta counts; a navigation key has one code whatever the set;
// an F-key has its own code alone, that code + 27 with Shift alone, and none
// with any other set; every other key has none.
void CheckKeyDownRules(int key, Qt::KeyboardModifiers modifiers, int32_t down) {
  const auto set = modifiers & kSetBits;
  const unsigned mods = static_cast<unsigned>(modifiers.toInt());
  FUZZ_CHECK(down == -1 || down == FensterGraf::QuitKey || (down >= 1 && down <= 39),
             "KeyDownCode(0x%x, 0x%x) = %d, outside the codes", key, mods, down);
  const bool quits = key == Qt::Key_C && set == Qt::ControlModifier;
  FUZZ_CHECK((down == FensterGraf::QuitKey) == quits, "KeyDownCode(0x%x, 0x%x) = %d: quit", key,
             mods, down);
  FUZZ_CHECK(down == FensterGraf::KeyDownCode(key, set),
             "KeyDownCode(0x%x, 0x%x) = %d depends on more than the modifier set", key, mods, down);
  if (quits) return;
  const int32_t alone = FensterGraf::KeyDownCode(key, Qt::NoModifier);
  if (NavigationKey(key)) {
    FUZZ_CHECK(down >= 1 && down == alone, "navigation key 0x%x with 0x%x: %d, alone %d", key, mods,
               down, alone);
  } else if (FunctionKey(key)) {
    const int32_t want = set == Qt::NoModifier ? alone : set == Qt::ShiftModifier ? alone + 27 : -1;
    FUZZ_CHECK(alone >= 1 && down == want, "F-key 0x%x with 0x%x: %d, alone %d", key, mods, down,
               alone);
  } else {
    FUZZ_CHECK(down == -1, "key 0x%x outside the table with 0x%x has the code %d", key, mods, down);
  }
}

int32_t ExpectedChar(const QString& text) {
  if (text.size() != 1 || text[0].unicode() > 255) return -1;
  return text[0].unicode() == 13 ? 23 : text[0].unicode();
}

std::deque<int32_t> Model;
int EndCalls = 0;
FensterGraf::TGrundfenster* Window = nullptr;
QApplication* App = nullptr;

void ModelQueue(int32_t code) {
  if (code >= 0 && code <= 255 && Model.size() < KernGraf::MaxKeyQueue) Model.push_back(code);
}

void CheckQueue(const char* after) {
  const QByteArray& q = KernGraf::Kernel.KeyQueue;
  FUZZ_CHECK(q.size() <= KernGraf::MaxKeyQueue, "queue of %lld codes after %s",
             static_cast<long long>(q.size()), after);
  FUZZ_CHECK(static_cast<size_t>(q.size()) == Model.size(),
             "queue of %lld codes, model %zu after %s", static_cast<long long>(q.size()),
             Model.size(), after);
  for (size_t k = 0; k < Model.size(); ++k)
    FUZZ_CHECK(static_cast<uint8_t>(q[static_cast<qsizetype>(k)]) == Model[k],
               "queue[%zu] = %d, model %d after %s", k,
               static_cast<uint8_t>(q[static_cast<qsizetype>(k)]), Model[k], after);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: the process ends with libFuzzer's exit, and a static
  // application would be torn down before the window that still refers to it.
  App = new QApplication(*argc, *argv);
  KernGraf::StartModule(QStringLiteral("/nonexistent/fuzz_key_events"));
  FensterGraf::StartModule(QStringLiteral("/nonexistent/fuzz_key_events"));
  FensterGraf::Window.EndAction = [] { ++EndCalls; };
  Window = new FensterGraf::TGrundfenster;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TReader in{data, size};
  KernGraf::Kernel.KeyQueue.clear();
  Model.clear();
  FensterGraf::Window.ClearOnInput = false;
  FensterGraf::Window.Quitting = false;

  while (in.More()) {
    const uint8_t op = in.Byte() % 8;
    if (op <= 5) {
      const uint8_t selector = in.Byte();
      const int key =
          selector < 200 ? kKeys[selector % std::size(kKeys)] : static_cast<int>(in.Word32());
      const uint8_t modByte = in.Byte();
      Qt::KeyboardModifiers modifiers;
      for (size_t b = 0; b < std::size(kModifierBits); ++b)
        if (modByte & (1u << b)) modifiers |= kModifierBits[b];
      QString text;
      const int units = in.Byte() % 4;
      for (int u = 0; u < units; ++u) {
        const uint8_t lo = in.Byte();
        const uint8_t hi = in.Byte();
        // Mostly one-byte characters, now and then any UTF-16 unit.
        text.append(QChar(static_cast<char16_t>(hi < 224 ? lo : (hi << 8) | lo)));
      }

      const int32_t down = FensterGraf::KeyDownCode(key, modifiers);
      CheckKeyDownRules(key, modifiers, down);
      const int32_t character = FensterGraf::CharCode(text);
      FUZZ_CHECK(character == ExpectedChar(text), "CharCode(\"%s\") = %d, expected %d",
                 FuzzSupport::Printable(text).data(), character, ExpectedChar(text));

      const bool release = op == 5;
      QKeyEvent event(release ? QEvent::KeyRelease : QEvent::KeyPress, key, modifiers, text);
      const int endBefore = EndCalls;
      QCoreApplication::sendEvent(Window, &event);
      if (release) {
        FUZZ_CHECK(EndCalls == endBefore, "a key release ended the program");
      } else if (down == FensterGraf::QuitKey) {
        FUZZ_CHECK(EndCalls == endBefore + 1, "Control+C did not end the program");
        FensterGraf::Window.Quitting = false;
        // What a quitting window still queues is its own affair; follow it.
        Model.assign(KernGraf::Kernel.KeyQueue.begin(), KernGraf::Kernel.KeyQueue.end());
        for (auto& c : Model) c = static_cast<uint8_t>(c);
      } else {
        FUZZ_CHECK(EndCalls == endBefore, "key 0x%x with modifiers 0x%x ended the program", key,
                   static_cast<unsigned>(modifiers.toInt()));
        ModelQueue(down > 0 ? down : ExpectedChar(text));
      }
      CheckQueue(release ? "a key release" : "a key press");
    } else if (op == 6) {
      const auto code = static_cast<int32_t>(in.Word32());
      // Mostly codes near the valid range, so that both sides of its ends are tried.
      const int32_t tried = (code & 0x100000) ? code : (code % 300) - 20;
      KernGraf::QueueKey(tried);
      ModelQueue(tried);
      CheckQueue("QueueKey");
    } else {
      const int reads = in.Byte() % 8;
      for (int r = 0; r < reads; ++r) {
        FUZZ_CHECK(KernGraf::KeyPressed() == !Model.empty(), "KeyPressed wrong");
        const int32_t got = KernGraf::ReadKey();
        const int32_t want = Model.empty() ? 0 : Model.front();
        if (!Model.empty()) Model.pop_front();
        FUZZ_CHECK(got == want, "ReadKey = %d, expected %d", got, want);
      }
      CheckQueue("ReadKey");
    }
  }
  return 0;
}
