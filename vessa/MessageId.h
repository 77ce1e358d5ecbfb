#pragma once

// A program message named in code. `lngtool message-header` writes one constant per message
// of the program's catalogue, each of its own type:
//
//   namespace Msg {
//   inline constexpr vessa::TvMessage<21> ConfirmExit{};
//   }
//
// so that GetLangStr(Msg::ConfirmExit) compiles, a misspelt name does not, and a message
// cannot be mistaken for a number.

#include <cstdint>

namespace vessa {

// Any message: its identifier in the language files.
class TvMessageId {
 public:
  constexpr std::uint16_t Ident() const { return FIdent; }

 protected:
  explicit constexpr TvMessageId(std::uint16_t ident) : FIdent(ident) {}

 private:
  std::uint16_t FIdent;
};

// The message with identifier `N`.
template <std::uint16_t N>
class TvMessage : public TvMessageId {
 public:
  constexpr TvMessage() : TvMessageId(N) {}
};

}  // namespace vessa
