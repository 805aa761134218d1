#pragma once

#include <vector>

namespace vcl {

class TApplication;
class TForm;

// While a modal box is up: every form on screen takes no input and cannot be closed. When the
// scope ends they take input again, and the form that had the keyboard gets it back (with it
// its active control the focus).
class ModalScope {
 public:
  explicit ModalScope(TApplication& App);
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

  // The form the box belongs over: the active one, else the main form while it is shown.
  TForm* Owner() const { return owner_; }

 private:
  // Whether Form is still one of the application's (a box's handler may have destroyed it).
  bool Alive(const TForm* Form) const;

  TApplication& app_;
  TForm* owner_ = nullptr;
  std::vector<TForm*> disabled_;
};

}  // namespace vcl
