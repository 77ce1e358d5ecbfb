#pragma once

// The enumerations and sets that controls, forms and message dialogs publish, with the
// value names that form storage writes.

#include <array>
#include <string_view>

#include "platform/classes/Set.h"
#include "platform/classes/TypInfo.h"

namespace vessa {

// How a modal form or a message dialog ended. The ordinals are the framework's classic
// numbers (mrOk = 1 ... mrYesToAll = 10).
enum class TModalResult {
  mrNone,
  mrOk,
  mrCancel,
  mrAbort,
  mrRetry,
  mrIgnore,
  mrYes,
  mrNo,
  mrAll,
  mrNoToAll,
  mrYesToAll,
};

// The edge of a panel: flat, sunk or raised.
enum class TBevelCut { bvNone, bvLowered, bvRaised };

// csDropDown lets the user type any text; csDropDownList lets the user only pick an item.
enum class TComboBoxStyle { csDropDown, csDropDownList };

// Where a form appears when it is shown.
enum class TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter,
};

// A form's frame: bsDialog is a fixed-size dialog frame, bsSizeable a frame the user resizes.
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// The buttons in a form's caption bar.
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;

// The kind of a message dialog; it gives the dialog its caption and its icon.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons a message dialog can carry, in the order the dialog shows them.
enum class TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

template <>
struct TEnumTraits<TModalResult> {
  static constexpr std::array<std::string_view, 11> Names{
      "mrNone", "mrOk", "mrCancel", "mrAbort",   "mrRetry",   "mrIgnore",
      "mrYes",  "mrNo", "mrAll",    "mrNoToAll", "mrYesToAll"};
};

template <>
struct TEnumTraits<TBevelCut> {
  static constexpr std::array<std::string_view, 3> Names{"bvNone", "bvLowered", "bvRaised"};
};

template <>
struct TEnumTraits<TComboBoxStyle> {
  static constexpr std::array<std::string_view, 2> Names{"csDropDown", "csDropDownList"};
};

template <>
struct TEnumTraits<TPosition> {
  static constexpr std::array<std::string_view, 8> Names{
      "poDesigned",     "poDefault",       "poDefaultPosOnly", "poDefaultSizeOnly",
      "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"};
};

template <>
struct TEnumTraits<TFormBorderStyle> {
  static constexpr std::array<std::string_view, 6> Names{
      "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"};
};

template <>
struct TEnumTraits<TBorderIcon> {
  static constexpr std::array<std::string_view, 4> Names{"biSystemMenu", "biMinimize", "biMaximize",
                                                         "biHelp"};
};

template <>
struct TEnumTraits<TMsgDlgType> {
  static constexpr std::array<std::string_view, 5> Names{"mtWarning", "mtError", "mtInformation",
                                                         "mtConfirmation", "mtCustom"};
};

template <>
struct TEnumTraits<TMsgDlgBtn> {
  static constexpr std::array<std::string_view, 10> Names{
      "mbYes",   "mbNo",     "mbOK",  "mbCancel",  "mbAbort",
      "mbRetry", "mbIgnore", "mbAll", "mbNoToAll", "mbYesToAll"};
};

}  // namespace vessa
