#pragma once

#include <wayland-server.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "CoreGlobals.h"
#include "Recorder.h"

namespace wltest {

// xdg_wm_base with toplevels and popups. A toplevel's first configure has the options' size
// and the activated state; a popup's is its positioner's rectangle, unconstrained.
class XdgShell {
 public:
  XdgShell(wl_display* Display, Recorder& Records, CoreGlobals& Core,
           const CompositorOptions& Options);
  XdgShell(const XdgShell&) = delete;
  XdgShell& operator=(const XdgShell&) = delete;
  ~XdgShell();

  // A configure for surface Id's toplevel at Width x Height; false if it has none.
  bool Configure(std::uint32_t Id, int Width, int Height);
  bool Close(std::uint32_t Id);
  void Ping();
  int Bases() const { return static_cast<int>(bases_.size()); }

 private:
  struct Positioner {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t AnchorX = 0;
    std::int32_t AnchorY = 0;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
  };

  // An xdg_surface, toplevel or popup: its resource's user data. Target goes null when the
  // wl_surface does.
  struct XdgObject {
    XdgShell* Shell = nullptr;
    Surface* Target = nullptr;
    wl_listener SurfaceGone{};
  };

  static void Bind(wl_client* Client, void* Data, std::uint32_t Version, std::uint32_t Id);
  void CreatePositioner(wl_client* Client, wl_resource* Base, std::uint32_t Id);
  void GetXdgSurface(wl_client* Client, wl_resource* Base, std::uint32_t Id,
                     wl_resource* SurfaceResource);
  void GetToplevel(wl_client* Client, wl_resource* XdgSurface, std::uint32_t Id);
  void GetPopup(wl_client* Client, wl_resource* XdgSurface, std::uint32_t Id, wl_resource* Parent,
                wl_resource* PositionerResource);
  static XdgObject* Object(wl_resource* Resource);
  static void RecordOf(wl_resource* Resource, const std::function<void(SurfaceRecord&)>& Change);
  // Makes the XdgObject behind Resource, for Target; its resource destructor drops it.
  void Track(wl_resource* Resource, const void* Implementation, Surface& Target);
  void SendConfigure(Surface& Target, int Width, int Height);

  Recorder& records_;
  CoreGlobals& core_;
  CompositorOptions options_;
  wl_global* global_;
  std::vector<wl_resource*> bases_;
  std::map<wl_resource*, Positioner> positioners_;
  std::map<wl_resource*, std::unique_ptr<XdgObject>> objects_;
  std::map<std::uint32_t, Positioner> popups_;  // by surface Id, as placed
};

}  // namespace wltest
