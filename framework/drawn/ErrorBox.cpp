/*
 * Runs a modal message box drawn by the core. Show builds the box on its own stack, lays it out,
 * creates a surface that reports events to it, and pumps platform events until a handler clears
 * open_. The handlers only update state and invalidate; Paint reads that state together with the
 * geometry Measure worked out. A change of scale repeats the layout and keeps the box's centre
 * where it was.
 */
#include "framework/drawn/ErrorBox.h"

#include <algorithm>
#include <exception>

#include "framework/BitmapImage.h"
#include "framework/TApplication.h"
#include "framework/backend/Backend.h"
#include "framework/backend/FormView.h"
#include "framework/backend/GraphicsDriver.h"
#include "framework/backend/SurfaceWindow.h"
#include "framework/drawn/ClassicLook.h"
#include "framework/drawn/ClassicMetrics.h"
#include "framework/drawn/FormView.h"
#include "framework/drawn/StopIcon.h"

namespace vcl::drawn {
namespace {

// The box's layout at 96 dpi, in pixels.
constexpr int Margin = 12;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int MaxTextWidth = 480;
// The system's message font: 8-point sans at 96 dpi, as the form's own font.
constexpr int FontSize = 11;
constexpr int ButtonBevel = 2;  // the caption and the focus rectangle lie inside the bevel

}  // namespace

// Greedy wrapping: a word joins the current line unless the joined text measures wider than Width.
// Leading spaces of a paragraph vanish because the line is still empty, while double spaces inside
// a line survive as empty words. An empty Text gives no lines at all.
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
      // The test for an empty line lets a word wider than Width through; without it an empty line
      // would be pushed ahead of that word.
      if (!line.empty() && platform.MeasureText(Font, longer).Width > Width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      if (space == std::string::npos) break;
      at = space + 1;
    }
    // Runs for an empty paragraph too, so blank lines keep their height: "A\n\nB" gives three
    // lines, and "A\n" gives two.
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

ErrorBox::ErrorBox(const std::string& Text) : message_(Text) {}

ErrorBox::~ErrorBox() = default;

// Assigns every layout field afresh, so LayOut can call it again after a failed attempt without
// resetting anything. Lengths follow PixelsPerInch; only the bevel's line width px_ follows
// DeviceScale.
void ErrorBox::Measure(int PixelsPerInch, double DeviceScale) {
  backend::Backend& platform = backend::Current();
  px_ = LinePixels(DeviceScale);
  margin_ = AtResolution(Margin, PixelsPerInch);
  font_ = {"", AtResolution(FontSize, PixelsPerInch), false, false};
  line_ = platform.MeasureText(font_, "");
  const int widest = AtResolution(MaxTextWidth, PixelsPerInch);
  int textWidth = platform.MeasureText(font_, message_).Width;
  lines_ = Wrap(message_, font_, textWidth > widest ? widest : textWidth + 1);
  // The box is sized by the widest line that wrapping produced, not by the wrapping limit, so
  // early breaks leave no empty strip on the right.
  textWidth = 0;
  for (const std::string& line : lines_) {
    textWidth = std::max(textWidth, platform.MeasureText(font_, line).Width);
  }
  const int textHeight = static_cast<int>(lines_.size()) * line_.Height();
  const int icon = AtResolution(StopIconSize, PixelsPerInch);
  const int buttonWidth = AtResolution(ButtonWidth, PixelsPerInch);
  const int buttonHeight = AtResolution(ButtonHeight, PixelsPerInch);
  // Text lower than the icon is centred beside it: an icon 32 high and text 14 high put the text 9
  // pixels below the margin. Taller text starts at the margin itself.
  text_ = {margin_ + icon + margin_, margin_ + std::max(0, (icon - textHeight) / 2)};
  // A very short text still leaves room for the button and its margins: at 96 dpi at least 75 + 2
  // * 12 = 99 pixels.
  width_ = std::max(text_.x + textWidth + margin_, buttonWidth + 2 * margin_);
  const int buttonTop = margin_ + std::max(icon, textHeight) + margin_;
  height_ = buttonTop + buttonHeight + margin_;
  button_ = {(width_ - buttonWidth) / 2, buttonTop, buttonWidth, buttonHeight};
  icon_ = StopIcon(icon, ToRgb(clBtnFace));
}

// An exception from the second attempt, at the design resolution, is not caught and reaches the
// caller.
void ErrorBox::LayOut(int PixelsPerInch, double DeviceScale) {
  try {
    Measure(PixelsPerInch, DeviceScale);
  } catch (const std::exception&) {
    // The box still says what went wrong: the error may be this very resolution's.
    Measure(DesignPixelsPerInch, 1.0);
  }
}

// Keeps the centre when the size changes: a box at (100, 100) sized 300 by 100 that becomes 400 by
// 120 moves to (50, 90).
backend::Rect ErrorBox::Placement() const {
  backend::Backend& platform = backend::Current();
  if (!client_.Empty()) {
    return {client_.x + (client_.w - width_) / 2, client_.y + (client_.h - height_) / 2, width_,
            height_};
  }
  // In the middle of the screen, where the platform places windows.
  const backend::Rect screen = platform.ScreenArea();
  if (!platform.CanPlaceWindows() || screen.Empty()) return {0, 0, width_, height_};
  return {screen.x + (screen.w - width_) / 2, screen.y + (screen.h - height_) / 2, width_, height_};
}

void ErrorBox::Show(const std::string& Caption, const std::string& Text, backend::FormView* Owner) {
  // Null both without an owner and for an owner that is not a drawn form; either way the box
  // starts at the design resolution with no parent surface.
  auto* owner = dynamic_cast<FormView*>(Owner);
  ErrorBox box(Text);
  // Laid out for the owner's screen, then for the box's own window's.
  box.LayOut(owner != nullptr ? owner->PixelsPerInch() : DesignPixelsPerInch,
             owner != nullptr ? owner->DeviceScale() : 1.0);
  backend::Backend& platform = backend::Current();
  backend::SurfaceSpec spec;
  spec.Role = backend::SurfaceRole::Dialog;
  spec.Parent = owner != nullptr ? &owner->Surface() : nullptr;
  spec.Caption = Caption;
  spec.Client = box.Placement();
  spec.MinWidth = box.width_;
  spec.MinHeight = box.height_;
  box.surface_ = platform.CreateSurface(spec, box);
  box.client_ = spec.Client;
  // Needs surface_ and client_ set first: it places and invalidates through the surface, and a
  // filled client_ makes Placement recentre on the box instead of on the screen.
  box.ScaleChanged(box.surface_->PixelsPerInch(), box.surface_->DeviceScale());
  if (Application != nullptr) {
    box.surface_->SetApplicationIdentity(Application->Title(), Application->Id());
  }
  box.surface_->Show(ShowState::Normal);
  box.surface_->Activate();
  // Only the user closes it; a lost display ends the program instead.
  while (box.open_) platform.WaitForEvents();
  box.surface_->Hide();
}

// Takes over only the origin, as the size comes from the layout. A later change of scale then
// centres on where the user dragged the box.
void ErrorBox::Moved(backend::Point ClientOrigin) {
  client_.x = ClientOrigin.x;
  client_.y = ClientOrigin.y;
}

void ErrorBox::ScaleChanged(int PixelsPerInch, double DeviceScale) {
  LayOut(PixelsPerInch, DeviceScale);
  client_ = Placement();
  surface_->Place(client_);
  surface_->Invalidate({0, 0, width_, height_});
}

void ErrorBox::Paint(backend::GraphicsDriver& G, const backend::Rect&) {
  const backend::Rgb face = ToRgb(clBtnFace);
  G.FillRect({0, 0, width_, height_}, face);
  G.DrawImage(*icon_, {0, 0, icon_->Width(), icon_->Height()}, {margin_, margin_});
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Text is drawn from its baseline, not its top: with text_.y 12, an ascent of 11 and a line
    // height of 14, the baselines are 23, 37, 51.
    const int baseline = text_.y + line_.Ascent + static_cast<int>(i) * line_.Height();
    G.DrawTextRun(font_, {text_.x, baseline}, lines_[i], ToRgb(clWindowText));
  }
  const bool down = (pressed_ && held_) || spacePushed_;
  if (down) {
    DrawPushedBox(G, button_, face, px_);
  } else {
    DrawRaisedBox(G, button_, face, px_);
  }
  const int bevel = ButtonBevel * px_;
  // The caption moves right and down by one bevel line while the button is pushed; the focus
  // rectangle stays put.
  const int shift = down ? px_ : 0;
  const backend::Rect label = button_.Inset(bevel).Moved(shift, shift);
  const backend::Point baseline = CentredBaseline(G.MeasureText(font_, "OK"), label);
  G.DrawTextRun(font_, baseline, "OK", ToRgb(clWindowText));
  // The focus rectangle reaches one pixel less far right and down than the bevel's inside.
  const backend::Rect focus = button_.Inset(bevel);
  G.FocusRect({focus.x, focus.y, focus.w - 1, focus.h - 1});
}

bool ErrorBox::KeyDown(TKey Key, TShiftState) {
  // OK takes Space as a button does: pushed in while it is held, its release clicks.
  if (Key == TKey::Space) SetSpacePushed(true);
  // Enter and Escape close on the press, whereas Space waits for KeyUp.
  if (Key == TKey::Enter || Key == TKey::Escape) open_ = false;
  return true;
}

bool ErrorBox::KeyUp(TKey Key, TShiftState) {
  // A release counts only if the box saw the press, so a Space already held when the box opened
  // does not close it.
  if (Key == TKey::Space && spacePushed_) open_ = false;
  return true;
}

void ErrorBox::FocusChanged(bool Focused) {
  // Dropping the push without closing means that a Space released after the focus has gone does
  // nothing.
  if (!Focused) SetSpacePushed(false);
}

void ErrorBox::PointerMoved(backend::Point At) {
  // Sliding off OK raises it and sliding back pushes it in again; pressed_ stays set meanwhile, so
  // the press is not lost.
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
  // Decided by where the release happens: letting go outside OK cancels the click.
  if (button_.Contains(At)) open_ = false;
}

void ErrorBox::CloseRequested() {
  open_ = false;
}

void ErrorBox::SetSpacePushed(bool Pushed) {
  // Repeated key-down events from a held Space stop here and cause no repainting.
  if (Pushed == spacePushed_) return;
  spacePushed_ = Pushed;
  surface_->Invalidate(button_);
}

void ErrorBox::SetHeld(bool Held) {
  if (Held == held_) return;
  held_ = Held;
  surface_->Invalidate(button_);
}

}  // namespace vcl::drawn
