#pragma once

// The run time's exception classes. Every failure of the system travels as one of these,
// carrying the message that the default handler shows in an error box.

#include <exception>
#include <string>

namespace vessa {

// The general error: a message and nothing else.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}

  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

// A position outside a list: "List index out of bounds"; also a list's refusal of a
// duplicate ("String list does not allow duplicates").
class EListError : public Exception {
 public:
  EListError();
  explicit EListError(std::string message) : Exception(std::move(message)) {}
};

// A checked cast to a class the object is not: "Invalid class typecast".
class EInvalidCast : public Exception {
 public:
  EInvalidCast();
};

class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

// A file that could not be opened or created. The message is the system's own ("Cannot open
// file <path>", "Cannot create file <path>") with the reason after a colon: the system's
// description of its error, "held open by another program" where another opener's lock
// stands in the way, or what the file is where it is refused for that ("not a regular file").
class EFileAccessError : public EStreamError {
 public:
  // Why the file could not be had; empty where nothing is known.
  const std::string& Reason() const noexcept { return FReason; }
  // The system's error code (errno) behind the reason; 0 where the reason is not the system's.
  int ErrorCode() const noexcept { return FErrorCode; }

 protected:
  EFileAccessError(const std::string& action, const std::string& path, std::string reason,
                   int errorCode);

 private:
  std::string FReason;
  int FErrorCode;
};

// "Cannot create file <path>", with its reason.
class EFCreateError : public EFileAccessError {
 public:
  // Only where nothing says why (a library that reports no reason).
  explicit EFCreateError(const std::string& path);
  EFCreateError(const std::string& path, const std::string& reason);
  EFCreateError(const std::string& path, int errorCode);
};

// "Cannot open file <path>", with its reason.
class EFOpenError : public EFileAccessError {
 public:
  EFOpenError(const std::string& path, const std::string& reason);
  EFOpenError(const std::string& path, int errorCode);
};

// A write that could not transfer all of its bytes: "Stream write error"; for a file, the
// path and the system's reason follow ("Stream write error: <path>: No space left on
// device").
class EWriteError : public EStreamError {
 public:
  EWriteError();
  EWriteError(const std::string& path, int errorCode);
};

// A read that ran out of bytes ("Stream read error"; for a file the system refused to read,
// "Stream read error: <path>: <reason>"), or a property that failed while a stored form was
// read ("Error reading <component>.<property>: <message>").
class EReadError : public EStreamError {
 public:
  EReadError();
  EReadError(const std::string& path, int errorCode);
  EReadError(const std::string& component, const std::string& property, const std::string& message);
};

// The system's description of the error code `errorCode` (errno).
std::string SystemErrorText(int errorCode);

// An operating system input/output failure, carrying the system's error code (errno).
// The message names the kind of failure: "File not found", "Invalid filename",
// "Too many open files", "File access denied", otherwise "I/O error <code>".
class EInOutError : public Exception {
 public:
  explicit EInOutError(int errorCode);

  int ErrorCode() const noexcept { return FErrorCode; }

 private:
  int FErrorCode;
};

// A value that cannot be converted or formatted.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vessa
