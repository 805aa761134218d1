#include "framework/drawn/PopupMenu.h"

#include <algorithm>

#include "framework/backend/Backend.h"
#include "framework/backend/GraphicsDriver.h"
#include "framework/backend/SurfaceWindow.h"
#include "framework/drawn/ClassicLook.h"
#include "framework/drawn/ClassicMetrics.h"
#include "framework/drawn/FormView.h"
#include "framework/drawn/Node.h"

namespace vcl::drawn {
namespace {

// The menu's look at 96 dpi, in pixels; the frame's and the grooves' lines by the device scale.
constexpr int FontSize = 14;
constexpr int Leading = 4;      // between the items' lines of text
constexpr int Bevel = 2;        // the raised frame
constexpr int TextLeft = 5;     // from the menu's left edge to the items' text
constexpr int TextRight = 4;    // from the widest text to the right edge, frame excluded
constexpr int SelectionInset = 3;
constexpr backend::Rgb Background = 0xC0C0C0;
constexpr backend::Rgb Selection = 0x000080;
constexpr backend::Rgb Text = 0x000000;
constexpr backend::Rgb SelectedText = 0xFFFFFF;
constexpr backend::Rgb GrooveDark = 0x555555;
constexpr backend::Rgb GrooveLight = 0xF5F5F5;

// Where a menu Size long along one axis goes from At on a work area from Low to High, as the
// platform's menus go: after the point where it fits, else before it, else slid inside (its
// start kept on the work area when it is longer than that).
int Along(int At, int Size, int Low, int High) {
  if (At + Size <= High) return std::max(At, Low);
  if (At - Size >= Low) return At - Size;
  return std::max(Low, High - Size);
}

// The corner of a menu of Width x Height opened at At, kept on Work (the same coordinates;
// empty where the window system keeps it there instead).
backend::Point KeptOn(const backend::Rect& Work, backend::Point At, int Width, int Height) {
  if (Work.Empty()) return At;
  return {Along(At.x, Width, Work.x, Work.Right()), Along(At.y, Height, Work.y, Work.Bottom())};
}

// The form knows its open menu, so that the menu goes with it, for as long as the menu runs.
class OpenMenu {
 public:
  OpenMenu(FormView& Form, PopupMenu& Menu) : form_(Form) { form_.SetMenu(&Menu); }
  ~OpenMenu() { form_.SetMenu(nullptr); }
  OpenMenu(const OpenMenu&) = delete;
  OpenMenu& operator=(const OpenMenu&) = delete;

 private:
  FormView& form_;
};

}  // namespace

PopupMenu::PopupMenu(FormView& Form, backend::Point At, const std::vector<Item>& Items)
    : form_(Form), at_(At), items_(Items) {}

void PopupMenu::LayOut(int PixelsPerInch, double DeviceScale) {
  backend::Backend& platform = backend::Current();
  px_ = LinePixels(DeviceScale);
  leading_ = AtResolution(Leading, PixelsPerInch);
  textLeft_ = AtResolution(TextLeft, PixelsPerInch);
  selectionInset_ = AtResolution(SelectionInset, PixelsPerInch);
  font_ = {"", AtResolution(FontSize, PixelsPerInch), false, false};
  line_ = platform.MeasureText(font_, "");
  int widest = 0;
  for (const Item& item : items_) widest = std::max(widest, platform.MeasureText(font_, item.Text).Width);
  width_ = widest + textLeft_ + AtResolution(TextRight, PixelsPerInch) + Bevel * px_;
  height_ = static_cast<int>(items_.size()) * (line_.Height() + leading_) + (2 * Bevel - 1) * px_;
}

backend::Rect PopupMenu::Placement() const {
  const backend::Point corner = KeptOn(form_.Surface().WorkArea(), at_, width_, height_);
  return {corner.x, corner.y, width_, height_};
}

int PopupMenu::Run(Node& Owner, backend::Point At, const std::vector<Item>& Items) {
  FormView* form = Owner.Form();
  if (form == nullptr || Items.empty()) return -1;
  PopupMenu menu(*form, At, Items);
  menu.LayOut(form->PixelsPerInch(), form->DeviceScale());
  backend::SurfaceSpec spec;
  spec.Role = backend::SurfaceRole::Popup;
  spec.Parent = &form->Surface();
  spec.Client = menu.Placement();
  menu.surface_ = backend::Current().CreateSurface(spec, menu);
  const OpenMenu open(*form, menu);
  menu.surface_->Show(ShowState::Normal);
  while (menu.open_) backend::Current().WaitForEvents();
  menu.surface_->Hide();
  return menu.chosen_;
}

void PopupMenu::ScaleChanged(int PixelsPerInch, double DeviceScale) {
  LayOut(PixelsPerInch, DeviceScale);
  surface_->Place(Placement());
  surface_->Invalidate({0, 0, width_, height_});
}

backend::Rect PopupMenu::ItemBox(int Index) const {
  const int pitch = line_.Height() + leading_;
  return {0, Bevel * px_ + Index * pitch, width_, pitch};
}

int PopupMenu::ItemAt(backend::Point At) const {
  if (At.x < 0 || At.x >= width_) return -1;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (ItemBox(i).Contains(At)) return i;
  }
  return -1;
}

void PopupMenu::Paint(backend::GraphicsDriver& G, const backend::Rect&) {
  DrawRaisedBox(G, {0, 0, width_, height_}, Background, px_);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const backend::Rect cell = ItemBox(i);
    // The selection and the text take the cell less the groove's two lines at its foot.
    const backend::Rect row{0, cell.y, width_, cell.h - 2 * px_};
    if (i == selected_) {
      G.FillRect({selectionInset_, row.y, width_ - 2 * Bevel * px_ - selectionInset_, row.h},
                 Selection);
    }
    const backend::Point baseline = CentredBaseline(line_, row);
    G.DrawTextRun(font_, {textLeft_, baseline.y}, items_[static_cast<std::size_t>(i)].Text,
                  i == selected_ ? SelectedText : Text);
    if (items_[static_cast<std::size_t>(i)].GroupEnds) {
      const int y = cell.Bottom() - 2 * px_;
      G.FillRect({px_, y, width_ - 2 * px_, px_}, GrooveDark);
      G.FillRect({px_, y + px_, width_ - 2 * px_, px_}, GrooveLight);
    }
  }
}

void PopupMenu::Select(int Index) {
  if (Index == selected_) return;
  selected_ = Index;
  surface_->Invalidate({0, 0, width_, height_});
}

void PopupMenu::Finish(int Chosen) {
  chosen_ = Chosen;
  open_ = false;
}

bool PopupMenu::KeyDown(TKey Key, TShiftState) {
  const int count = static_cast<int>(items_.size());
  switch (Key) {
    case TKey::Down:
      Select(selected_ < 0 ? 0 : (selected_ + 1) % count);
      return true;
    case TKey::Up:
      Select(selected_ <= 0 ? count - 1 : selected_ - 1);
      return true;
    case TKey::Enter:
    case TKey::Space:
      if (selected_ >= 0) Finish(selected_);
      return true;
    case TKey::Escape:
      Finish(-1);
      return true;
    default:
      return true;
  }
}

void PopupMenu::PointerMoved(backend::Point At) {
  const int item = ItemAt(At);
  if (item >= 0) moved_ = true;
  Select(item);
}

void PopupMenu::PointerPressed(backend::Point At, backend::MouseButton) {
  if (ItemAt(At) < 0 && !backend::Rect{0, 0, width_, height_}.Contains(At)) Finish(-1);
}

void PopupMenu::PointerReleased(backend::Point At, backend::MouseButton) {
  // The release of the press that opened the menu chooses only after the pointer went onto an
  // item; a click on an item chooses it.
  const int item = ItemAt(At);
  if (item >= 0 && moved_) Finish(item);
}

void PopupMenu::Dismissed() {
  Finish(-1);
}

void PopupMenu::FocusChanged(bool Focused) {
  if (!Focused) Finish(-1);
}

}  // namespace vcl::drawn
