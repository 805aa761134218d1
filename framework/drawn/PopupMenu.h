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

class Node;

// A pop-up menu drawn by the core in a popup surface of the backend: raised, grey, its items
// in a column with grooves between the groups, the one under the pointer (or chosen with the
// arrow keys) in the selection colour. Releasing the left button on an item, or Enter, chooses
// it; Escape, or a press outside, dismisses the menu.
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
  void Dismissed() override;
  void FocusChanged(bool Focused) override;

 private:
  PopupMenu(const std::vector<Item>& Items, int Px);

  int ItemAt(backend::Point At) const;
  void Select(int Index);
  void Finish(int Chosen);
  backend::Rect ItemBox(int Index) const;

  const std::vector<Item>& items_;
  int px_;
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
