/*
 * Gives a main menu its hidden root item, marked with FMenu so that items below it can find the
 * menu. The destructor frees the root before telling the backend the menu is gone.
 */
#include "platform/controls/MainMenu.h"

namespace vessa {

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)) {
  FItems->FMenu = this;
}

TMainMenu::~TMainMenu() {
  FItems.reset();
  if (TBackend* backend = CurrentBackend()) backend->Destroyed(*this);
}

void TMainMenu::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  FItems->GetChildren(proc, root);
}

}  // namespace vessa
