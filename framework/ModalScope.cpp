/*
 * Disables the shown forms for a modal box and undoes that afterwards, checking each remembered
 * pointer against the application's current forms before using it.
 */
#include "framework/ModalScope.h"

#include <algorithm>

#include "framework/TApplication.h"
#include "framework/TForm.h"
#include "framework/backend/FormView.h"

namespace vcl {

ModalScope::ModalScope(TApplication& App) : app_(App) {
  owner_ = App.ActiveForm();
  if (owner_ == nullptr && App.MainForm() != nullptr && App.MainForm()->Showing()) {
    owner_ = App.MainForm();
  }
  for (TForm* form : App.Forms()) {
    if (!form->Showing()) continue;
    form->FormView().SetEnabled(false);
    disabled_.push_back(form);
  }
}

ModalScope::~ModalScope() {
  for (TForm* form : disabled_) {
    if (Alive(form)) form->FormView().SetEnabled(true);
  }
  // Runs after the forms are enabled again, so the owner can take input when it is activated.
  // Alive comes before Showing because the pointer may dangle.
  if (owner_ != nullptr && Alive(owner_) && owner_->Showing()) owner_->FormView().Activate();
}

bool ModalScope::Alive(const TForm* Form) const {
  const std::vector<TForm*> forms = app_.Forms();
  return std::find(forms.begin(), forms.end(), Form) != forms.end();
}

}  // namespace vcl
