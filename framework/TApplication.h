#pragma once

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "framework/TComponent.h"
#include "runtime/Exception.h"

namespace vcl {

class TForm;

// The application object: owns the forms, runs the event loop and reports errors.
class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* AOwner = nullptr);
  ~TApplication() override;

  // Gives the platform the program's icon for every window.
  void Initialize();

  // Creates a T owned by the application. Reference holds the object before its constructor
  // runs and is cleared again when construction or AfterConstruction fails. The first form
  // created becomes MainForm.
  template <class T>
  void CreateForm(T*& Reference);

  // The show state the process was launched with (SW_SHOWDEFAULT, 10, unless the program's
  // entry was given another one by the platform).
  int LaunchShowState() const { return launchShowState_; }
  void SetLaunchShowState(int Value) { launchShowState_ = Value; }

  // Shows MainForm in the launch show state and runs the loop until Terminate, or until no
  // form is left on screen.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles the pending events without waiting.
  void ProcessMessages();

  TForm* MainForm() const { return mainForm_; }
  // The forms the application owns, in the order they were made.
  std::vector<TForm*> Forms() const;
  // Whether any of them is on screen.
  bool AnyFormShown() const;
  // The form whose window had the keyboard last, while it is still shown; else null.
  TForm* ActiveForm() const;

  // The executable's file name, without directory and extension, in title case; the box's
  // caption and the task bar's name.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& Title) { title_ = Title; }
  // The desktop entry's name, which docks match to show the program's icon.
  const std::string& Id() const { return id_; }

  // Shows E's message in a modal error box captioned with the title: while it is up the forms
  // take no input; afterwards the focus goes back where it was.
  void ShowException(const runtime::Exception* E);
  // Call inside a catch block: releases any mouse grab, drops EAbort, shows the rest.
  void HandleException(TObject* Sender);

 private:
  friend class TForm;  // tells which form was activated
  void FormCreated(TComponent* Instance);
  void FormActivated(TForm* Form) { activeForm_ = Form; }

  TForm* mainForm_ = nullptr;
  TForm* activeForm_ = nullptr;
  bool terminated_ = false;
  int launchShowState_ = 10;  // SW_SHOWDEFAULT
  std::string title_;
  std::string id_;
};

extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& Reference) {
  // Plain operator new, so the owner's ordinary delete later matches the allocation.
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  void* storage = ::operator new(sizeof(T));
  Reference = static_cast<T*>(storage);
  T* instance = nullptr;
  try {
    instance = new (storage) T(this);
  } catch (...) {
    Reference = nullptr;
    ::operator delete(storage);
    throw;
  }
  try {
    instance->AfterConstruction();
  } catch (...) {
    Reference = nullptr;
    delete instance;
    throw;
  }
  FormCreated(instance);
}

}  // namespace vcl
