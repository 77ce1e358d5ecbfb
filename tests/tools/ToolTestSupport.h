#pragma once

// Shared by the lngtool tests: a fixture that runs the built program in a fresh temporary
// directory, and language files made by the writer in several shapes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/runtime/Concat.h"
#include "tests/support/SampleHeader.h"
#include "tests/support/TemporaryDirectory.h"
#include "tools/lngtool/LangDocument.h"

namespace vessa::lngtool::test {

using TBytes = std::vector<std::uint8_t>;
using TFill = std::function<void(TLangDocument&)>;

// What one run of lngtool gave.
struct TRun {
  int Code = -1;  // the exit code; -1 when the program did not exit normally (a crash)
  std::string Out;
  std::string Err;
};

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline TBytes Bytes(const std::string& text) { return TBytes(text.begin(), text.end()); }

// The bytes the writer gives for an object filled by `fill`.
inline TBytes WriterBytes(const TFill& fill) {
  TLangDocument file("unused.lng");
  fill(file);
  return file.SaveToBytes();
}

// Leaves `comp` in the index with an empty path list, as deleting its last path does.
inline void AddEmptyComp(TLangDocument& file, const std::string& comp) {
  file.Props().Add(comp, "Gone", 99);
  ASSERT_TRUE(file.Props().Find(comp, "Gone"));
  file.Props().Delete();
}

// A base language with every part: the sample header, fonts (one with style bits 4 to 7), names,
// an index with an emptied component, a multi-line text, an empty text and a message that no
// index entry names.
inline void FillSample(TLangDocument& f) {
  vessa::test::FillSampleHeader(f.Header());
  f.SetFontSectionByte(0x5A);
  f.AppendFont("Tahoma", 8, 0);
  f.AppendFont("Arial", 10, 0xF1);
  f.NameList().Add("Second");
  f.NameList().Add("First");
  f.Props().Add("Form1", "Caption", 1);
  f.Props().Add("Form1", "Button1.Caption", 2);
  f.Props().Add("Form1", "Memo1.Lines.Text", 3);
  f.Props().Add("AboutBox", "Label1.Caption", 4);
  AddEmptyComp(f, "Gone");
  f.AppendIdent(1, "Main window", 1);
  f.AppendIdent(2, "&Open", 2);
  f.AppendIdent(3, "Line one\r\nLine two", 0);
  f.AppendIdent(4, "", 0);
  f.AppendIdent(21, "Quit?", 0);
}

// A Russian locale block whose names fill their capacities in characters, not in bytes
// ("воскресенье" is 11 characters in 22 bytes; its capacity is 20).
inline void FillRussianLocale(TLangDocument& f) {
  TvLangHeader& h = f.Header();
  h.CurrencyString = "₽";
  h.LongDateFormat = "d mmmm yyyy 'г.'";
  h.ShortMonthNames = {"янв.", "февр.", "март",  "апр.", "май",   "июнь",
                       "июль", "авг.",  "сент.", "окт.", "нояб.", "дек."};
  h.LongMonthNames = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                      "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
  h.ShortDayNames = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};
  h.LongDayNames = {"воскресенье", "понедельник", "вторник", "среда",
                    "четверг",     "пятница",     "суббота"};
}

// Runs the built lngtool in a fresh directory that is removed with everything in it.
class TToolTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return FDir.File(name); }

  // Runs lngtool with `args`; `environment` ("NAME=value") is added to its environment.
  TRun Run(const std::vector<std::string>& args,
           const std::vector<std::string>& environment = {}) const {
    std::vector<std::string> command{"env"};
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(LNGTOOL_PATH);
    command.insert(command.end(), args.begin(), args.end());
    return RunProgram(command);
  }

  // Runs a program, such as gettext's msgfmt, with its arguments.
  TRun RunProgram(const std::vector<std::string>& args) const {
    std::string command;
    for (const std::string& arg : args) {
      if (!command.empty()) command += ' ';
      command += ShellQuote(arg);
    }
    command += Concat({" </dev/null >", ShellQuote(File(".out")), " 2>", ShellQuote(File(".err"))});
    const int status = std::system(command.c_str());
    TRun run;
    run.Code = WIFEXITED(status) && WEXITSTATUS(status) < 126 ? WEXITSTATUS(status) : -1;
    run.Out = ReadText(File(".out"));
    run.Err = ReadText(File(".err"));
    return run;
  }

  void Write(const std::string& name, const TBytes& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  void Write(const std::string& name, const std::string& text) const { Write(name, Bytes(text)); }
  // Writes the writer's file for `fill`; gives its path.
  std::string WriteLang(const std::string& name, const TFill& fill) const {
    Write(name, WriterBytes(fill));
    return File(name);
  }
  TBytes Read(const std::string& name) const { return Bytes(ReadText(File(name))); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

 private:
  vessa::test::TTemporaryDirectory FDir{"lngtool"};
};

}  // namespace vessa::lngtool::test
