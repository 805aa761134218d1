#include "framework/drawn/ErrorBox.h"

#include <algorithm>

#include "framework/BitmapImage.h"
#include "framework/TApplication.h"
#include "framework/backend/Backend.h"
#include "framework/backend/FormView.h"
#include "framework/backend/GraphicsDriver.h"
#include "framework/backend/SurfaceWindow.h"
#include "framework/drawn/ClassicLook.h"
#include "framework/drawn/FormView.h"
#include "framework/drawn/StopIcon.h"

namespace vcl::drawn {
namespace {

// The box's layout, in lines (device pixels at scale 1).
constexpr int Margin = 12;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int MaxTextWidth = 480;
// The system's message font: 8-point sans at 96 dpi, as the form's own font.
constexpr int FontSize = 11;
constexpr int ButtonBevel = 2;  // the caption and the focus rectangle lie inside the bevel

}  // namespace

std::vector<std::string> ErrorBox::Wrap(const std::string& Text, const backend::FontSpec& Font,
                                        int Width) {
  backend::Backend& platform = backend::Current();
  std::vector<std::string> lines;
  if (Text.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = Text.find('\n', start);
    const std::string paragraph = Text.substr(start, end == std::string::npos ? end : end - start);
    std::string line;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
      const std::size_t space = paragraph.find(' ', at);
      const std::string word =
          paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
      const std::string longer = line.empty() ? word : line + ' ' + word;
      if (!line.empty() && platform.MeasureText(Font, longer).Width > Width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      if (space == std::string::npos) break;
      at = space + 1;
    }
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

ErrorBox::ErrorBox(const std::string& Text, int Px)
    : px_(Px), font_{"", FontSize * Px, false, false} {
  backend::Backend& platform = backend::Current();
  line_ = platform.MeasureText(font_, "");
  int textWidth = platform.MeasureText(font_, Text).Width;
  lines_ = Wrap(Text, font_, textWidth > MaxTextWidth * px_ ? MaxTextWidth * px_ : textWidth + 1);
  textWidth = 0;
  for (const std::string& line : lines_) {
    textWidth = std::max(textWidth, platform.MeasureText(font_, line).Width);
  }
  const int textHeight = static_cast<int>(lines_.size()) * line_.Height();
  const int margin = Margin * px_;
  const int icon = StopIconSize * px_;
  text_ = {margin + icon + margin, margin + std::max(0, (icon - textHeight) / 2)};
  width_ = std::max(text_.x + textWidth + margin, ButtonWidth * px_ + 2 * margin);
  const int buttonTop = margin + std::max(icon, textHeight) + margin;
  height_ = buttonTop + ButtonHeight * px_ + margin;
  button_ = {(width_ - ButtonWidth * px_) / 2, buttonTop, ButtonWidth * px_, ButtonHeight * px_};
  icon_ = StopIcon(px_, ToRgb(clBtnFace));
}

ErrorBox::~ErrorBox() = default;

void ErrorBox::Show(const std::string& Caption, const std::string& Text, backend::FormView* Owner) {
  auto* owner = dynamic_cast<FormView*>(Owner);
  const double scale = owner != nullptr ? owner->DeviceScale() : 1.0;
  ErrorBox box(Text, LinePixels(scale));
  backend::Backend& platform = backend::Current();
  backend::SurfaceSpec spec;
  spec.Role = backend::SurfaceRole::Dialog;
  spec.Parent = owner != nullptr ? &owner->Surface() : nullptr;
  spec.Caption = Caption;
  spec.Client = {0, 0, box.width_, box.height_};
  // In the middle of the screen, where the platform places windows.
  const backend::Rect screen = platform.ScreenArea();
  if (platform.CanPlaceWindows() && !screen.Empty()) {
    spec.Client.x = screen.x + (screen.w - box.width_) / 2;
    spec.Client.y = screen.y + (screen.h - box.height_) / 2;
  }
  spec.MinWidth = box.width_;
  spec.MinHeight = box.height_;
  box.surface_ = platform.CreateSurface(spec, box);
  if (Application != nullptr) {
    box.surface_->SetApplicationIdentity(Application->Title(), Application->Id());
  }
  box.surface_->Show(ShowState::Normal);
  box.surface_->Activate();
  // Only the user closes it; a lost display ends the program instead.
  while (box.open_) platform.WaitForEvents();
  box.surface_->Hide();
}

void ErrorBox::Paint(backend::GraphicsDriver& G, const backend::Rect&) {
  const backend::Rgb face = ToRgb(clBtnFace);
  G.FillRect({0, 0, width_, height_}, face);
  const int margin = Margin * px_;
  G.DrawImage(*icon_, {0, 0, icon_->Width(), icon_->Height()}, {margin, margin});
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const int baseline = text_.y + line_.Ascent + static_cast<int>(i) * line_.Height();
    G.DrawTextRun(font_, {text_.x, baseline}, lines_[i], ToRgb(clWindowText));
  }
  const bool down = pressed_ && held_;
  if (down) {
    DrawPushedBox(G, button_, face, px_);
  } else {
    DrawRaisedBox(G, button_, face, px_);
  }
  const int bevel = ButtonBevel * px_;
  const int shift = down ? px_ : 0;
  const backend::Rect label = button_.Inset(bevel).Moved(shift, shift);
  const backend::Point baseline = CentredBaseline(G.MeasureText(font_, "OK"), label);
  G.DrawTextRun(font_, baseline, "OK", ToRgb(clWindowText));
  // The focus rectangle reaches one pixel less far right and down than the bevel's inside.
  const backend::Rect focus = button_.Inset(bevel);
  G.FocusRect({focus.x, focus.y, focus.w - 1, focus.h - 1});
}

bool ErrorBox::KeyDown(TKey Key, TShiftState) {
  if (Key == TKey::Enter || Key == TKey::Space || Key == TKey::Escape) open_ = false;
  return true;
}

void ErrorBox::PointerMoved(backend::Point At) {
  if (pressed_) SetHeld(button_.Contains(At));
}

void ErrorBox::PointerPressed(backend::Point At, backend::MouseButton Button) {
  if (Button != backend::MouseButton::Left || !button_.Contains(At)) return;
  pressed_ = true;
  SetHeld(true);
}

void ErrorBox::PointerReleased(backend::Point At, backend::MouseButton Button) {
  if (Button != backend::MouseButton::Left || !pressed_) return;
  pressed_ = false;
  SetHeld(false);
  if (button_.Contains(At)) open_ = false;
}

void ErrorBox::CloseRequested() {
  open_ = false;
}

void ErrorBox::SetHeld(bool Held) {
  if (Held == held_) return;
  held_ = Held;
  surface_->Invalidate(button_);
}

}  // namespace vcl::drawn
