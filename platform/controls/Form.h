#pragma once

// TForm: a window with a caption, an optional menu bar and controls. A form is shown
// modelessly (Show) or modally (ShowModal, which returns how it ended); Close asks
// OnCloseQuery first, and closing the application's main form ends its message loop.

#include <functional>

#include "platform/classes/Event.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/WinControl.h"

namespace vessa {

class TMainMenu;

// Asked before a form closes; a handler that clears CanClose keeps the form open.
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
  VESSA_PUBLISHED_CLASS(TForm, TWinControl)

 public:
  // The model's window frame, the same for every backend, so that the outer size and the
  // client size convert alike everywhere: a border on each side and a caption bar (none
  // for bsNone), and a menu bar while the form has a menu.
  static constexpr int kBorderWidth = 4;
  static constexpr int kCaptionHeight = 23;
  static constexpr int kMenuBarHeight = 20;

  static constexpr TBorderIcons kDefaultBorderIcons{
      TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};

  // Hidden, sizeable, with all caption buttons, placed where designed. A form has no
  // parent: its font is always its own, and ParentFont is not stored.
  explicit TForm(TComponent* owner);

  const std::string& Caption() const { return GetText(); }
  void SetCaption(std::string caption) { SetText(std::move(caption)); }

  // The client area: the outer size (Width, Height) less the frame. Setting it sets the
  // outer size.
  int ClientWidth() const;
  void SetClientWidth(int value);
  int ClientHeight() const;
  void SetClientHeight(int value);

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons icons);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition position);

  // The menu bar, a main menu that the form's owner or the form owns; null for none.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* menu);

  const TNotifyEvent& OnCreate() const { return FOnCreate; }
  void SetOnCreate(TNotifyEvent event) { FOnCreate = std::move(event); }
  const TCloseQueryEvent& OnCloseQuery() const { return FOnCloseQuery; }
  void SetOnCloseQuery(TCloseQueryEvent event) { FOnCloseQuery = std::move(event); }

  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Shows the form modally and runs a modal loop through the backend until ModalResult is
  // set; a result other than the close box's asks OnCloseQuery, and a refusal goes on with
  // the loop. Hides the form and returns the result. A form that is already visible raises
  // EInvalidOperation. With no backend, or when the backend runs out of input, the form
  // ends at once as mrCancel.
  TModalResult ShowModal();
  // A modal form ends as mrCancel (ShowModal then asks OnCloseQuery). Any other form asks
  // OnCloseQuery and, when allowed, hides; when it is the application's main form the
  // application's message loop ends.
  void Close();
  // Whether the form may close: runs OnCloseQuery, true when there is no handler.
  bool CloseQuery();
  bool IsModal() const { return FModal; }

  TModalResult ModalResult() const { return FModalResult; }
  // Setting a result other than mrNone on a modal form ends its modal loop.
  void SetModalResult(TModalResult result);

  // Runs OnCreate; the application calls it once the form is built from its description.
  void DoCreate();

  // The form's controls owned by `root`, then, when the form itself is written, the
  // components it owns that have no parent (menus, non-visual components), in order.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;
  // Forgets its menu when the menu is removed.
  void Notification(TComponent* component, TOperation operation) override;

 private:
  int FrameWidth() const;
  int FrameHeight() const;

  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
  TBorderIcons FBorderIcons = kDefaultBorderIcons;
  TPosition FPosition = TPosition::poDesigned;
  TMainMenu* FMenu = nullptr;
  TNotifyEvent FOnCreate;
  TCloseQueryEvent FOnCloseQuery;
  TModalResult FModalResult = TModalResult::mrNone;
  bool FModal = false;
};

}  // namespace vessa
