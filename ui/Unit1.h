#pragma once

#include "framework/TButton.h"
#include "framework/TComponent.h"
#include "framework/TForm.h"
#include "framework/TImage.h"
#include "framework/TObject.h"
#include "framework/TScrollBox.h"

namespace ui {

// The viewer's one window. Its layout lives in Unit1.dfm, streamed in when the form is created;
// the fields below are filled by name from that description.
class TForm1 : public vcl::TForm {
 public:
  vcl::TScrollBox* ScrollBox1 = nullptr;
  vcl::TImage* Image1 = nullptr;
  vcl::TButton* Button1 = nullptr;

  // Loads the sample file and shows it as a picture in Image1.
  void Button1Click(vcl::TObject* Sender);

  explicit TForm1(vcl::TComponent* Owner) : TForm(Owner) {}
};

// The main window, filled by start-up (Application->CreateForm).
extern TForm1* Form1;

}  // namespace ui
