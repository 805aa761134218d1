// The whole click in an X server: from the key press on Button1 to the new picture repainted
// and flushed to the server. Compare with BM_DecodeGreyImage from the same run.
#include <FL/Fl.H>
#include <FL/x.H>
// X.h names mouse button 1 "Button1", which would rewrite the form's field of that name.
#undef Button1
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <exception>

#include "FormDriver.h"
#include "framework/TKey.h"
#include "framework/TPicture.h"
#include "ui/Unit1.h"

namespace {

void BM_ButtonClick(benchmark::State& State) {
  if (std::getenv("DISPLAY") == nullptr) {
    State.SkipWithError("needs an X server (make bench starts one)");
    return;
  }
  try {
    // The main window as start-up makes it, in its own folder with a mid-grey 1.ima.
    uitest::FormDriver form;
    form.WriteSampleFile(uitest::SampleFile([](int, int) { return std::uint16_t{0x0800}; }));
    unsigned long requests = 0;
    for (auto _ : State) {
      const unsigned long before = NextRequest(fl_display);
      form.SendKey(vcl::TKey::Space);
      Fl::flush();
      requests = NextRequest(fl_display) - before;
      XSync(fl_display, False);
    }
    // What one click sends to the X server, the repaint included.
    State.counters["requests"] = static_cast<double>(requests);
    if (ui::Form1->Image1->Picture()->Empty()) State.SkipWithError("the click showed no picture");
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
  }
}
BENCHMARK(BM_ButtonClick)->Unit(benchmark::kMicrosecond);

}  // namespace
