// The error box the core draws on a surface backend, found through the backend the tests run
// on (ObservedBackend): the shown dialog surface, its caption, the text its paint drew, and the
// picture at its top-left, the stop sign.
#include <algorithm>
#include <utility>

#include "ErrorBoxWatch.h"
#include "ObservedBackend.h"
#include "framework/BitmapImage.h"
#include "framework/TApplication.h"
#include "framework/TForm.h"
#include "framework/drawn/FormView.h"

namespace fwtest {
namespace {

TErrorBoxWatcher watcher;
// The last box the watcher has seen.
std::uint64_t seen = 0;

bool IsRed(std::uint32_t Pixel) {
  return (Pixel >> 16) > 150 && ((Pixel >> 8) & 0xFF) < 80 && (Pixel & 0xFF) < 80;
}

// A stop sign: a red disc with a white cross through its centre.
bool ShowsStopSign(const DrawnImage& Picture) {
  const vcl::BitmapImage& image = *Picture.Image;
  const auto at = [&](int X, int Y) {
    return image.Pixels()[static_cast<std::size_t>(Y) * static_cast<std::size_t>(image.Width()) +
                          static_cast<std::size_t>(X)] & 0xFFFFFFu;
  };
  const int middle = image.Width() / 2;
  return at(middle, middle) == 0xFFFFFFu && IsRed(at(middle, image.Height() / 10));
}

// Whether every shown form takes no input now.
bool FormsDisabled() {
  if (vcl::Application == nullptr) return true;
  for (vcl::TForm* form : vcl::Application->Forms()) {
    const auto* drawn = dynamic_cast<const vcl::drawn::FormView*>(&form->FormView());
    if (form->Showing() && drawn != nullptr && drawn->Enabled()) return false;
  }
  return true;
}

TShownErrorBox Describe(const ObservedSurface& Box) {
  TShownErrorBox shown;
  shown.Caption = Box.Caption();
  for (const DrawnText& text : Box.Texts()) {
    if (text.Text == "OK") {
      shown.Buttons.push_back(text.Text);
    } else {
      shown.Text += (shown.Text.empty() ? "" : "\n") + text.Text;
    }
  }
  for (const DrawnImage& picture : Box.Images()) shown.StopIcon = shown.StopIcon || ShowsStopSign(picture);
  shown.Modal = FormsDisabled();
  return shown;
}

}  // namespace

bool WatchForErrorBoxes() {
  ObservedBackend* backend = ObservedBackend::Installed();
  if (backend == nullptr) return false;
  const ObservedSurface* box = backend->Shown(vcl::backend::SurfaceRole::Dialog);
  if (box == nullptr || !box->Painted() || box->Serial() <= seen) return false;
  seen = box->Serial();
  // A copy: the watcher may replace itself. An error that leaves it leaves the wait.
  const TErrorBoxWatcher current = watcher;
  if (current) current(Describe(*box));
  return static_cast<bool>(current);
}

TErrorBoxWatcher SetErrorBoxWatcher(TErrorBoxWatcher Watcher) {
  return std::exchange(watcher, std::move(Watcher));
}

bool CloseShownErrorBox() {
  ObservedBackend* backend = ObservedBackend::Installed();
  ObservedSurface* box = backend != nullptr ? backend->Shown(vcl::backend::SurfaceRole::Dialog)
                                            : nullptr;
  if (box == nullptr) return false;
  box->Core().KeyDown(vcl::TKey::Enter, {});  // as the user's Enter would
  return true;
}

}  // namespace fwtest
