/*
 * Tests that each runtime exception carries its fixed message, through both Message and what. It
 * also checks that EInOutError keeps the errno code it was given. The checked cast As passes null
 * through and raises EInvalidCast for an object of another class.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Streams.h"

namespace vessa {
namespace {

TEST(ExceptionsTest, MessagesAreTheSystemsOwn) {
  // File errors given an errno append the system's text for it. EInOutError has its own text for
  // some codes and otherwise falls back to "I/O error" with the number, as EIO and ENOSPC show.
  const struct {
    std::function<void()> Raise;
    const char* Message;
  } cases[] = {
      {[] { throw EListError(); }, "List index out of bounds"},
      {[] { throw EInvalidCast(); }, "Invalid class typecast"},
      {[] { throw EFCreateError("/x"); }, "Cannot create file /x"},
      {[] { throw EFOpenError("/x", ENOENT); }, "Cannot open file /x: No such file or directory"},
      {[] { throw EFCreateError("/x", EACCES); }, "Cannot create file /x: Permission denied"},
      {[] { throw EWriteError(); }, "Stream write error"},
      {[] { throw EReadError(); }, "Stream read error"},
      {[] { throw EReadError("A", "B", "msg"); }, "Error reading A.B: msg"},
      {[] { throw EInOutError(ENOENT); }, "File not found"},
      {[] { throw EInOutError(ENOTDIR); }, "Invalid filename"},
      {[] { throw EInOutError(EMFILE); }, "Too many open files"},
      {[] { throw EInOutError(EACCES); }, "File access denied"},
      {[] { throw EInOutError(EIO); }, "I/O error 5"},
      {[] { throw EInOutError(ENOSPC); }, "I/O error 28"},
  };
  for (const auto& c : cases) {
    try {
      c.Raise();
      ADD_FAILURE() << "nothing raised for " << c.Message;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
      // what() returns the same text as Message().
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
}

TEST(ExceptionsTest, InOutErrorsKeepTheirCode) {
  EXPECT_EQ(EInOutError(EACCES).ErrorCode(), EACCES);
  EXPECT_EQ(EInOutError(EIO).ErrorCode(), EIO);
}

TEST(ExceptionsTest, CheckedCastRefusesAnotherClass) {
  TMemoryStream stream;
  TObject* object = &stream;
  // A cast to a base class of the object succeeds and returns the same pointer.
  EXPECT_EQ(As<TStream>(object), &stream);
  // Null is returned for null without raising.
  EXPECT_EQ(As<TMemoryStream>(static_cast<TObject*>(nullptr)), nullptr);
  try {
    As<TFileStream>(object);
    ADD_FAILURE() << "a memory stream cast to a file stream";
  } catch (const EInvalidCast& e) {
    EXPECT_EQ(e.Message(), "Invalid class typecast");
  }
}

}  // namespace
}  // namespace vessa
