#pragma once

#include <memory>

namespace vcl {

class TComponent;

// Creates a form (or any component) and runs its AfterConstruction, which streams a form's
// description; the object is deleted again when that throws.
template <class T>
T* CreateForm(TComponent* Owner) {
  auto form = std::make_unique<T>(Owner);
  form->AfterConstruction();
  return form.release();
}

}  // namespace vcl
