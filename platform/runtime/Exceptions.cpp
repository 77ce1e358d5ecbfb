/*
 * Builds the messages of the run time's exceptions from fixed texts, paths and the system's error
 * descriptions. The file access errors share one constructor that joins action, path and reason.
 * EInOutError maps its errno to one of four kinds of failure through InOutMessage.
 */
#include "platform/runtime/Exceptions.h"

#include <cerrno>
#include <cstring>

namespace vessa {

namespace {

// The run time names four kinds of failure; Linux reports each under a few errno values.
std::string InOutMessage(int code) {
  // Several errno values map to one kind of failure. Any code not listed keeps its number in the
  // message, as "I/O error 5" for 5.
  switch (code) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
      return "Invalid filename";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EACCES:
    case EPERM:
      return "File access denied";
    default:
      return "I/O error " + std::to_string(code);
  }
}

}  // namespace

EListError::EListError() : Exception("List index out of bounds") {}

EInvalidCast::EInvalidCast() : Exception("Invalid class typecast") {}

std::string SystemErrorText(int errorCode) { return std::strerror(errorCode); }

// The reason is read for the base message before it is moved into FReason; this works because the
// base class is initialized before any member. An empty reason leaves out the colon, so
// EFCreateError(path) gives "Cannot create file <path>".
EFileAccessError::EFileAccessError(const std::string& action, const std::string& path,
                                   std::string reason, int errorCode)
    : EStreamError(action + " " + path + (reason.empty() ? "" : ": " + reason)),
      FReason(std::move(reason)),
      FErrorCode(errorCode) {}

EFCreateError::EFCreateError(const std::string& path)
    : EFileAccessError("Cannot create file", path, "", 0) {}

EFCreateError::EFCreateError(const std::string& path, const std::string& reason)
    : EFileAccessError("Cannot create file", path, reason, 0) {}

// The errno overloads keep the code for ErrorCode; the text overloads set it to 0.
EFCreateError::EFCreateError(const std::string& path, int errorCode)
    : EFileAccessError("Cannot create file", path, SystemErrorText(errorCode), errorCode) {}

EFOpenError::EFOpenError(const std::string& path, const std::string& reason)
    : EFileAccessError("Cannot open file", path, reason, 0) {}

EFOpenError::EFOpenError(const std::string& path, int errorCode)
    : EFileAccessError("Cannot open file", path, SystemErrorText(errorCode), errorCode) {}

EWriteError::EWriteError() : EStreamError("Stream write error") {}

EWriteError::EWriteError(const std::string& path, int errorCode)
    : EStreamError("Stream write error: " + path + ": " + SystemErrorText(errorCode)) {}

EReadError::EReadError() : EStreamError("Stream read error") {}

EReadError::EReadError(const std::string& path, int errorCode)
    : EStreamError("Stream read error: " + path + ": " + SystemErrorText(errorCode)) {}

EReadError::EReadError(const std::string& component, const std::string& property,
                       const std::string& message)
    : EStreamError("Error reading " + component + "." + property + ": " + message) {}

EInOutError::EInOutError(int errorCode)
    : Exception(InOutMessage(errorCode)), FErrorCode(errorCode) {}

}  // namespace vessa
