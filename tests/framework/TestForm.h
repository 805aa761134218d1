#pragma once

#include <functional>

#include "framework/TButton.h"
#include "framework/TForm.h"
#include "framework/TImage.h"
#include "framework/TScrollBox.h"

// A form laid out like the viewer's window, streamed from TestForm.dfm.
class TTestForm : public vcl::TForm {
 public:
  vcl::TScrollBox* ScrollBox1;
  vcl::TImage* Image1;
  vcl::TButton* Button1;
  void Button1Click(vcl::TObject* Sender);

  explicit TTestForm(vcl::TComponent* Owner) : vcl::TForm(Owner) {}

  // What Button1Click saw, and what it should do.
  int clicks = 0;
  vcl::TObject* lastSender = nullptr;
  std::function<void()> onClick;
};
