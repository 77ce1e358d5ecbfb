#pragma once

// A string of a language file in memory. A loaded file keeps its bytes in one buffer, and its
// strings view that buffer where they stand, up to their zero byte, rather than each taking a
// heap block of its own: loading then neither copies nor measures them. A string set later
// owns a copy, and View gives a measured view of either kind. Either way it reads as a string: it
// converts to std::string_view and to std::string, and compares with both.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace vessa {

class TvLangText {
 public:
  TvLangText() = default;
  // Copies `text`; the new object owns its bytes.
  TvLangText(std::string_view text);  // NOLINT(google-explicit-constructor): reads as a string
  TvLangText(const std::string& text) : TvLangText(std::string_view(text)) {}  // NOLINT
  TvLangText(const char* text) : TvLangText(std::string_view(text)) {}         // NOLINT
  // A text that views the bytes from `text` up to the first zero byte, without owning them;
  // they must outlive it and every move of it.
  static TvLangText ViewUntilZero(const char* text) {
    TvLangText view;
    view.FData = text;
    return view;
  }
  // A text that views this one's bytes without owning them, measured: a view up to a zero
  // byte is measured here, once. The bytes must outlive it and every move of it.
  TvLangText View() const;

  // A copy owns its bytes, whichever kind the original is, so it may outlive the file.
  TvLangText(const TvLangText& other) : TvLangText(other.Bytes()) {}
  TvLangText(TvLangText&& other) noexcept
      : FData(std::exchange(other.FData, "")),
        FSize(std::exchange(other.FSize, 0)),
        FKind(std::exchange(other.FKind, TKind::UntilZero)) {}
  TvLangText& operator=(const TvLangText& other);
  TvLangText& operator=(TvLangText&& other) noexcept {
    if (this != &other) {
      Release();
      FData = std::exchange(other.FData, "");
      FSize = std::exchange(other.FSize, 0);
      FKind = std::exchange(other.FKind, TKind::UntilZero);
    }
    return *this;
  }
  // Defined here, as the moves are: a file's table holds tens of thousands of texts.
  ~TvLangText() { Release(); }

  const char* data() const { return FData; }
  std::size_t size() const { return Bytes().size(); }
  bool empty() const { return FKind == TKind::UntilZero ? *FData == '\0' : FSize == 0; }
  // The length of a view up to a zero byte is found when asked: most strings of a file are
  // never read.
  std::string_view Bytes() const {
    return FKind == TKind::UntilZero ? FData : std::string_view(FData, FSize);
  }

  operator std::string_view() const { return Bytes(); }          // NOLINT
  operator std::string() const { return std::string(Bytes()); }  // NOLINT

  friend bool operator==(const TvLangText& a, const TvLangText& b) {
    return a.Bytes() == b.Bytes();
  }
  friend bool operator==(const TvLangText& a, std::string_view b) { return a.Bytes() == b; }
  friend bool operator==(const TvLangText& a, const std::string& b) { return a.Bytes() == b; }
  friend bool operator==(const TvLangText& a, const char* b) { return a.Bytes() == b; }
  friend std::ostream& operator<<(std::ostream& out, const TvLangText& text) {
    return out << text.Bytes();
  }

 private:
  enum class TKind : std::uint8_t { UntilZero, Sized, Owned };

  void Release() {
    if (FKind == TKind::Owned && FSize != 0) delete[] FData;
    FData = "";
    FSize = 0;
    FKind = TKind::UntilZero;
  }

  const char* FData = "";
  // Of a sized or owned text, which may hold zero bytes. 32 bits keep an identifier table
  // entry small; a text of a language file is far shorter.
  std::uint32_t FSize = 0;
  TKind FKind = TKind::UntilZero;
};

}  // namespace vessa
