#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/backend/FontSpec.h"
#include "framework/backend/SurfaceEvents.h"

namespace vcl::backend {
class SurfaceWindow;
}

namespace vcl::drawn {

class FormView;
class Node;

// A pop-up menu drawn by the core in a popup surface of the backend: raised, grey, its items
// in a column with grooves between the groups, the one under the pointer (or chosen with the
// arrow keys) in the selection colour. Releasing the left button on an item, or Enter, chooses
// it; Escape, a press outside, or its form going or cancelling its modes dismisses the menu.
// It is laid out for the form's resolution, again when that changes, and kept on the screen's
// work area as SurfaceSpec says.
class PopupMenu : public backend::SurfaceEvents {
 public:
  struct Item {
    std::string Text;
    bool GroupEnds = false;  // a groove follows it
  };

  // Shows Items with its top-left corner at At (Owner's form's surface coordinates) and
  // returns the index of the item chosen, or -1 when the menu was dismissed.
  static int Run(Node& Owner, backend::Point At, const std::vector<Item>& Items);

  void Paint(backend::GraphicsDriver& G, const backend::Rect& Area) override;
  void Resized(int, int) override {}
  bool KeyDown(TKey Key, TShiftState Shift) override;
  void PointerMoved(backend::Point At) override;
  void PointerPressed(backend::Point At, backend::MouseButton Button) override;
  void PointerReleased(backend::Point At, backend::MouseButton Button) override;
  void ScaleChanged(int PixelsPerInch, double DeviceScale) override;
  void Dismissed() override;
  void FocusChanged(bool Focused) override;

  // Its form is going (hidden, closed, cancelling its modes).
  void Cancel() { Finish(-1); }

 private:
  PopupMenu(FormView& Form, backend::Point At, const std::vector<Item>& Items);

  void LayOut(int PixelsPerInch, double DeviceScale);
  // Where the menu goes for its size, in its form's surface coordinates.
  backend::Rect Placement() const;
  int ItemAt(backend::Point At) const;
  void Select(int Index);
  void Finish(int Chosen);
  backend::Rect ItemBox(int Index) const;

  FormView& form_;
  backend::Point at_;
  const std::vector<Item>& items_;
  int px_ = 1;
  int leading_ = 0;  // between the items' lines of text
  int textLeft_ = 0;
  int selectionInset_ = 0;
  backend::FontSpec font_;
  backend::TextExtent line_;
  int width_ = 0;
  int height_ = 0;
  int selected_ = -1;
  bool open_ = true;
  int chosen_ = -1;
  bool moved_ = false;  // the pointer has been over an item since the menu opened
  std::unique_ptr<backend::SurfaceWindow> surface_;
};

}  // namespace vcl::drawn
