#include "tools/lngtool/PoFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/runtime/Streams.h"
#include "platform/runtime/Text.h"
#include "tools/lngtool/Command.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

// What the libgettextpo callbacks collect during one call into the library. The tool runs
// one thread, and one call at a time.
struct TPoReport {
  std::vector<std::string> Errors;
  std::vector<std::string> Warnings;
  std::jmp_buf* Fatal = nullptr;
  // The file in memory the library reads or writes, and the file the user named, which the
  // messages name instead.
  std::string CopyPath;
  std::string ShownPath;
};

TPoReport* ActiveReport = nullptr;

// `text` with the copy's path, wherever the library wrote it, replaced by the user's.
std::string Shown(std::string text) {
  const std::string& copy = ActiveReport->CopyPath;
  if (copy.empty()) return text;
  for (auto at = text.find(copy); at != std::string::npos;
       at = text.find(copy, at + ActiveReport->ShownPath.size())) {
    text.replace(at, copy.size(), ActiveReport->ShownPath);
  }
  return text;
}

std::string Located(const char* filename, std::size_t lineno, const char* text) {
  std::string where;
  if (filename != nullptr) {
    where = filename;
    if (lineno != static_cast<std::size_t>(-1)) where += ":" + std::to_string(lineno);
    where += ": ";
  }
  std::string message = text;
  while (!message.empty() && message.back() == '\n') message.pop_back();
  return Shown(where + message);
}

void Record(int severity, const char* filename, std::size_t lineno, const char* text) {
  auto& list = severity == PO_SEVERITY_WARNING ? ActiveReport->Warnings : ActiveReport->Errors;
  list.push_back(Located(filename, lineno, text));
}

// libgettextpo requires that a fatal error never returns to it: the callback jumps back to
// the guarded call. Only C frames and this callback lie between, so nothing is skipped that
// would need destroying.
void OnError(int severity, po_message_t, const char* filename, std::size_t lineno, std::size_t, int,
             const char* text) {
  Record(severity, filename, lineno, text);
  if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(*ActiveReport->Fatal, 1);
}

void OnError2(int severity, po_message_t, const char* filename1, std::size_t lineno1, std::size_t,
              int, const char* text1, po_message_t, const char* filename2, std::size_t lineno2,
              std::size_t, int, const char* text2) {
  Record(severity, filename1, lineno1, text1);
  Record(severity, filename2, lineno2, text2);
  if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(*ActiveReport->Fatal, 1);
}

const po_xerror_handler kHandler{OnError, OnError2};

po_file_t GuardedRead(const char* path) {
  std::jmp_buf fatal;
  ActiveReport->Fatal = &fatal;
  if (setjmp(fatal) != 0) return nullptr;
  return po_file_read(path, &kHandler);
}

bool GuardedWrite(po_file_t file, const char* path) {
  std::jmp_buf fatal;
  ActiveReport->Fatal = &fatal;
  if (setjmp(fatal) != 0) return false;
  return po_file_write(file, path, &kHandler) != nullptr;
}

// Installs a report for the calls of its lifetime.
class TReportScope {
 public:
  explicit TReportScope(TPoReport& report) { ActiveReport = &report; }
  ~TReportScope() { ActiveReport = nullptr; }
  TReportScope(const TReportScope&) = delete;
  TReportScope& operator=(const TReportScope&) = delete;
};

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// The charset of a PO header's Content-Type, or an empty text.
std::string Charset(const std::string& contentType) {
  const auto at = contentType.find("charset=");
  if (at == std::string::npos) return "";
  return Trimmed(contentType.substr(at + 8));
}

// A file that lives only in memory, for libgettextpo, which writes to a path.
class TMemoryFile {
 public:
  TMemoryFile() : FHandle(::memfd_create("po", MFD_CLOEXEC)) {
    if (FHandle < 0) {
      throw ELngTool("cannot make a file in memory: " + SystemErrorText(errno), ExitError);
    }
  }
  ~TMemoryFile() { ::close(FHandle); }
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;

  std::string Path() const { return "/proc/self/fd/" + std::to_string(FHandle); }
  // Writes `bytes` at the file's position.
  void Append(std::span<const std::uint8_t> bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(FHandle, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        throw ELngTool("cannot make a file in memory: " + SystemErrorText(n < 0 ? errno : ENOSPC),
                       ExitError);
      }
      done += static_cast<std::size_t>(n);
    }
  }
  std::vector<std::uint8_t> Contents() const {
    return TFileStream(Path(), TFileMode::OpenRead).ReadToEnd();
  }

 private:
  int FHandle;  // owned
};

// libgettextpo knows only gettext's own format flags and drops any other, so the flag of
// ICU MessageFormat messages is added to the written text: on the "#," line of the message
// whose msgctxt is one of `contexts` (plain texts, as "#<identifier>" keys are), or on a line
// of its own before the msgctxt.
std::string WithIcuFlags(const std::string& text, const std::vector<std::string>& contexts) {
  std::string result = text;
  for (const std::string& context : contexts) {
    const std::string line = "msgctxt \"" + context + "\"\n";
    const auto at = result.find("\n" + line);
    if (at == std::string::npos) continue;
    const auto previous = result.rfind('\n', at - 1);
    const std::size_t start = previous == std::string::npos ? 0 : previous + 1;
    if (result.compare(start, 3, "#, ") == 0) {
      result.insert(at, ", icu-message-format");
    } else {
      result.insert(at + 1, "#, icu-message-format\n");
    }
  }
  return result;
}

// A file that gettext's reader would refuse with a syntax error that does not say why.
void RefuseOtherKinds(const std::string& path, std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) {
    throw ELngTool(path +
                       ":1: the file begins with a byte-order mark (EF BB BF), which gettext's "
                       "tools do not read; save it as UTF-8 without one",
                   ExitError);
  }
  if (LooksLikeLanguageFile(text)) {
    throw ELngTool(path + ": a language file, where a PO file was expected", ExitError);
  }
}

}  // namespace

bool FindCommentField(const std::string& comments, const std::string& name, std::string& value) {
  std::istringstream lines(comments);
  for (std::string line; std::getline(lines, line);) {
    const std::string trimmed = Trimmed(line);
    if (trimmed.size() > name.size() && AnsiSameText(trimmed.substr(0, name.size()), name) &&
        trimmed[name.size()] == ':') {
      value = Trimmed(std::string_view(trimmed).substr(name.size() + 1));
      return true;
    }
  }
  return false;
}

TPoFile::TPoFile(po_file_t file) : FFile(file) {}

TPoFile::TPoFile(const std::string& header, bool fuzzyHeader)
    : FFile(po_file_create()), FAppender(po_message_iterator(FFile, nullptr)) {
  po_message_t message = po_message_create();
  po_message_set_msgid(message, "");
  po_message_set_msgstr(message, header.c_str());
  po_message_set_fuzzy(message, fuzzyHeader ? 1 : 0);
  po_message_insert(FAppender, message);
}

TPoFile::TPoFile(TPoFile&& other) noexcept
    : FFile(other.FFile),
      FAppender(other.FAppender),
      FLines(std::move(other.FLines)),
      FIcuContexts(std::move(other.FIcuContexts)) {
  other.FFile = nullptr;
  other.FAppender = nullptr;
}

TPoFile::~TPoFile() {
  if (FAppender != nullptr) po_message_iterator_free(FAppender);
  if (FFile != nullptr) po_file_free(FFile);
}

TPoFile TPoFile::Read(const std::string& path, std::vector<std::string>& warnings) {
  // Read once, as every input is (a missing or locked file fails here with the run time's
  // message, a pipe gives its content once).
  return FromBytes(path, ReadWholeFile(path), warnings);
}

TPoFile TPoFile::FromBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::vector<std::string>& warnings) {
  // The library reads a copy in memory.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  RefuseOtherKinds(path, text);
  const TMemoryFile copy;
  copy.Append(bytes);
  TPoReport report;
  report.CopyPath = copy.Path();
  report.ShownPath = path;
  po_file_t file;
  {
    TReportScope scope(report);
    file = GuardedRead(report.CopyPath.c_str());
  }
  warnings.insert(warnings.end(), report.Warnings.begin(), report.Warnings.end());
  if (file == nullptr && report.Errors.empty()) report.Errors.push_back(path + ": cannot be read");
  // A file that had errors is not taken, even when the reader gave one back.
  TPoFile result(file);
  if (!report.Errors.empty()) throw ELngTool(JoinLines(report.Errors), ExitError);
  result.FLines = ScanPoMessages(text);
  const std::string charset = Charset(result.HeaderField("Content-Type"));
  if (!charset.empty() && !AnsiSameText(charset, "UTF-8") && charset != "CHARSET") {
    throw ELngTool(path + ": the PO file is in " + charset +
                       "; lngtool reads UTF-8 (convert it with msgconv --to-code=UTF-8)",
                   ExitError);
  }
  return result;
}

bool TPoFile::HasHeader() const {
  const std::unique_ptr<char, decltype(&std::free)> header(
      const_cast<char*>(po_file_domain_header(FFile, nullptr)), &std::free);
  return header != nullptr;
}

std::string TPoFile::HeaderField(const std::string& field) const {
  const char* header = po_file_domain_header(FFile, nullptr);
  if (header == nullptr) return "";
  // Both the header and the field are copies the caller frees, whatever the declaration of
  // po_file_domain_header says.
  const std::unique_ptr<char, decltype(&std::free)> headerCopy(const_cast<char*>(header),
                                                               &std::free);
  const std::unique_ptr<char, decltype(&std::free)> value(po_header_field(header, field.c_str()),
                                                          &std::free);
  return value != nullptr ? std::string(value.get()) : std::string();
}

std::vector<TPoMessage> TPoFile::Messages() const {
  std::vector<TPoMessage> messages;
  po_message_iterator_t iterator = po_message_iterator(FFile, nullptr);
  // The scan and the library count the same messages in the same order; should they ever
  // disagree, no line is given rather than a wrong one.
  std::size_t index = 0;
  while (po_message_t message = po_next_message(iterator)) {
    if (po_message_is_obsolete(message)) continue;
    const TPoMessageLines* lines = index < FLines.size() ? &FLines[index] : nullptr;
    ++index;
    const char* context = po_message_msgctxt(message);
    const std::string id = po_message_msgid(message);
    if (context == nullptr && id.empty()) continue;
    TPoMessage item;
    if (lines != nullptr) {
      item.Line = lines->Line;
      item.StrLine = lines->StrLine;
      item.ZeroByteIn = lines->ZeroByteIn;
    }
    item.HasContext = context != nullptr;
    item.Context = context != nullptr ? context : "";
    item.Id = id;
    item.Str = po_message_msgstr(message);
    item.Fuzzy = po_message_is_fuzzy(message) != 0;
    item.CFormat = po_message_is_format(message, "c-format") != 0;
    item.HasPlural = po_message_msgid_plural(message) != nullptr;
    item.ExtractedComments = po_message_extracted_comments(message);
    item.Comments = po_message_comments(message);
    messages.push_back(std::move(item));
  }
  po_message_iterator_free(iterator);
  if (index != FLines.size()) {
    for (TPoMessage& message : messages) message.Line = message.StrLine = 0;
  }
  return messages;
}

void TPoFile::Add(const TPoMessage& item) {
  po_message_t message = po_message_create();
  if (item.HasContext) po_message_set_msgctxt(message, item.Context.c_str());
  po_message_set_msgid(message, item.Id.c_str());
  po_message_set_msgstr(message, item.Str.c_str());
  po_message_set_fuzzy(message, item.Fuzzy ? 1 : 0);
  if (item.CFormat) po_message_set_format(message, "c-format", 1);
  if (item.IcuFormat) FIcuContexts.push_back(item.Context);
  if (!item.Comments.empty()) po_message_set_comments(message, item.Comments.c_str());
  if (!item.ExtractedComments.empty()) {
    po_message_set_extracted_comments(message, item.ExtractedComments.c_str());
  }
  // A file position without a line number is written as the file alone.
  for (const std::string& file : item.References) {
    po_message_add_filepos(message, file.c_str(), static_cast<std::size_t>(-1));
  }
  if (FAppender == nullptr) {
    // A new iterator stands before the first message; inserting at the end appends.
    FAppender = po_message_iterator(FFile, nullptr);
    while (po_next_message(FAppender) != nullptr) {
    }
  }
  po_message_insert(FAppender, message);
}

void TPoFile::Write(const std::string& path) const {
  // libgettextpo neither checks that its text reached the disk nor flushes it: the text is
  // made in memory and saved as every other output is.
  const TMemoryFile text;
  TPoReport report;
  report.CopyPath = text.Path();
  report.ShownPath = path;
  bool written;
  {
    TReportScope scope(report);
    written = GuardedWrite(FFile, report.CopyPath.c_str());
  }
  if (!written || !report.Errors.empty()) {
    throw ELngTool(path + ": cannot be written: " + JoinLines(report.Errors), ExitError);
  }
  const std::vector<std::uint8_t> bytes = text.Contents();
  WriteWholeFile(path, WithIcuFlags(std::string(bytes.begin(), bytes.end()), FIcuContexts));
}

}  // namespace vessa::lngtool
