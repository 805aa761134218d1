// The whole click in an X server: from the key press on Button1 to the new picture repainted
// and flushed to the server. Compare with BM_DecodeGreyImage from the same run.
#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
// X.h names mouse button 1 "Button1", which would rewrite the form's field of that name.
#undef Button1
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bench/SampleFolder.h"
#include "framework/TApplication.h"
#include "framework/TApplicationScope.h"
#include "framework/TPicture.h"
#include "ui/Unit1.h"

namespace {

// The program's main window, created as start-up creates it, in a folder with a sample file.
class ShownForm {
 public:
  ShownForm() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.Path());
    vcl::Application->Initialize();
    vcl::Application->CreateForm(ui::Form1);
    ui::Form1->Show();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ui::Form1->Button1->Focused() && std::chrono::steady_clock::now() < deadline) {
      Fl::wait(0.01);
    }
    for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
      if (w->label() != nullptr && ui::Form1->Caption() == w->label()) window_ = w;
    }
  }
  ~ShownForm() {
    std::filesystem::current_path(previous_);
    ui::Form1 = nullptr;  // app_ destroys the form right after
  }
  ShownForm(const ShownForm&) = delete;
  ShownForm& operator=(const ShownForm&) = delete;

  bool Ready() const { return window_ != nullptr && ui::Form1->Button1->Focused(); }

  // Space on the focused button, through FLTK's event entry as the X event handler delivers it.
  void PressSpace() {
    static char space[] = " ";
    Fl::e_keysym = ' ';
    Fl::e_state = 0;
    Fl::e_text = space;
    Fl::e_length = 1;
    Fl::handle(FL_KEYDOWN, window_);
    Fl::handle(FL_KEYUP, window_);
  }

 private:
  bench::SampleFolder folder_;
  std::filesystem::path previous_;
  vcl::TApplicationScope app_;
  Fl_Window* window_ = nullptr;
};

void BM_ButtonClick(benchmark::State& State) {
  if (std::getenv("DISPLAY") == nullptr) {
    State.SkipWithError("needs an X server (run under xvfb-run)");
    return;
  }
  ShownForm form;
  if (!form.Ready()) {
    State.SkipWithError("the main window did not come up");
    return;
  }
  for (auto _ : State) {
    form.PressSpace();
    Fl::flush();
    XSync(fl_display, False);
  }
  if (ui::Form1->Image1->Picture()->Empty()) State.SkipWithError("the click showed no picture");
}
BENCHMARK(BM_ButtonClick)->Unit(benchmark::kMicrosecond);

}  // namespace
