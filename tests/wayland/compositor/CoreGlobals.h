#pragma once

#include <wayland-server.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Recorder.h"
#include "Surface.h"

namespace wltest {

// What the test compositor shows to every client.
struct CompositorOptions {
  int OutputWidth = 1024;  // pixels of the one output's mode
  int OutputHeight = 768;
  int OutputScale = 1;                    // wl_output.scale
  bool FractionalScale = true;            // whether wp_fractional_scale_manager_v1 is announced
  std::uint32_t PreferredScale120 = 180;  // wp_fractional_scale_v1's, in 1/120: 180 = 1.5
  // Whether the preferred scale waits until the surface enters the output, at its first
  // buffer, as sway sends it: the client has configured and drawn at its own guess by then.
  bool PreferredScaleAtEnter = false;
  int ToplevelWidth = 0;  // the first configure's size; 0 x 0 lets the client choose
  int ToplevelHeight = 0;
  // Whether a committed buffer is kept until a later commit replaces it, as real compositors
  // keep the one they show, so that clients draw in turns into two or more buffers; else each
  // is released at once.
  bool HoldBuffers = false;
  // Whether frame callbacks go unanswered (until HoldFrames(false)), as a compositor holds them
  // while it lays windows out anew or shows none of them.
  bool HoldFrames = false;
};

// The core globals (wl_compositor, wl_subcompositor, wl_shm, wl_output) and the scale ones
// (wp_viewporter, wp_fractional_scale_manager_v1), and every client's surfaces.
class CoreGlobals {
 public:
  CoreGlobals(wl_display* Display, Recorder& Records, const CompositorOptions& Options);
  CoreGlobals(const CoreGlobals&) = delete;
  CoreGlobals& operator=(const CoreGlobals&) = delete;
  ~CoreGlobals();

  // The live surface with record Id, or null.
  Surface* Find(std::uint32_t Id) const;
  // Sends every surface's fractional-scale object Scale120 from now on.
  void SetPreferredScale(std::uint32_t Scale120);
  // Tells every client's output its new integer scale.
  void SetOutputScale(int Scale);
  // While held, no frame callback is answered; at the release every one waiting is.
  void HoldFrames(bool Hold);

 private:
  static void BindCompositor(wl_client* Client, void* Data, std::uint32_t Version,
                             std::uint32_t Id);
  static void BindSubcompositor(wl_client* Client, void* Data, std::uint32_t Version,
                                std::uint32_t Id);
  static void BindOutput(wl_client* Client, void* Data, std::uint32_t Version, std::uint32_t Id);
  static void BindViewporter(wl_client* Client, void* Data, std::uint32_t Version,
                             std::uint32_t Id);
  static void BindFractionalScale(wl_client* Client, void* Data, std::uint32_t Version,
                                  std::uint32_t Id);
  void CreateSurface(wl_client* Client, wl_resource* Compositor, std::uint32_t Id);

  Recorder& records_;
  CompositorOptions options_;
  std::vector<wl_global*> globals_;
  std::map<wl_resource*, std::unique_ptr<Surface>> surfaces_;
  std::vector<wl_resource*> outputs_;
};

}  // namespace wltest
