/*
 * Moves a view between containers, keeping the painter's registration and the child window's
 * parent in step.
 */
#include "backends/win32/NativeView.h"

#include "backends/win32/ApplicationHost.h"
#include "backends/win32/ContainerWindow.h"

namespace vcl::win32 {

void NativeView::AttachTo(ContainerWindow* Container) {
  // The old container must drop the painter before container_ is overwritten.
  if (container_ != nullptr && windowless_ != nullptr) container_->RemoveWindowless(*windowless_);
  container_ = Container;
  if (container_ != nullptr && windowless_ != nullptr) container_->AddWindowless(*windowless_);
  if (window_ != nullptr) {
    SetParent(window_, container_ != nullptr ? container_->Handle() : ApplicationHost::Parking());
  }
}

}  // namespace vcl::win32
