#pragma once

#include <wayland-server.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Recorder.h"

namespace wltest {

struct CompositorOptions;

// One wl_surface on the compositor's thread, with its viewport, fractional scale and
// subsurface objects. Double-buffered state lands at commit, when the buffer is copied into the
// surface's record and the frame callbacks are answered, unless the options hold them. The
// buffer is released then, or, when the surface holds buffers, at the commit that replaces it.
// Subsurfaces commit as if desynchronised: their own commit is what gets recorded.
class Surface {
 public:
  // Options: the compositor's, read as they are at each use.
  Surface(wl_resource* Resource, Recorder& Records, const std::vector<wl_resource*>& Outputs,
          const CompositorOptions& Options);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface();

  static Surface* From(wl_resource* Resource);
  wl_resource* Resource() const { return resource_; }
  wl_client* Client() const { return wl_resource_get_client(resource_); }
  std::uint32_t Id() const { return id_; }
  SurfaceRole Role() const { return role_; }

  // Gives the surface a role; false (and a protocol error on Error) if it has another.
  bool TakeRole(SurfaceRole Role, wl_resource* Error, std::uint32_t Code);
  void Record(const std::function<void(SurfaceRecord&)>& Change) { records_.Update(id_, Change); }

  void AttachViewport(wl_resource* Viewport);
  // The preferred scale goes at once, or at the first buffer when AtEnter.
  void AttachFractionalScale(wl_resource* FractionalScale, std::uint32_t Scale120, bool AtEnter);
  void SendPreferredScale(std::uint32_t Scale120);
  // Answers the frame callbacks held so far once the hold ends.
  void HoldFrames(bool Hold);
  void MakeSubsurface(wl_resource* Subsurface, Surface& Parent);

  // The xdg_surface and its toplevel or popup, while they live.
  wl_resource* XdgSurface = nullptr;
  wl_resource* XdgRole = nullptr;
  // Called after each commit, with whether it was the first.
  std::function<void(bool)> OnCommit;
  // Called once the client destroyed the wl_surface; may destroy this object.
  std::function<void()> OnDestroyed;

 private:
  void Attach(wl_resource* Buffer);
  void DamageBuffer(std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height);
  void Frame(wl_client* Client, std::uint32_t Callback);
  void Commit();
  void CopyBuffer(SurfaceRecord& Record) const;
  void EnterOutputs();
  void AnswerFrames(std::vector<wl_resource*> Frames);

  wl_resource* resource_;
  Recorder& records_;
  const std::vector<wl_resource*>& outputs_;
  std::uint32_t id_;
  SurfaceRole role_ = SurfaceRole::None;
  wl_resource* viewport_ = nullptr;
  wl_resource* fractional_ = nullptr;
  wl_resource* subsurface_ = nullptr;
  // A buffer the surface refers to, forgotten when the client destroys it. Standard layout, so
  // that wl_container_of finds it from its listener.
  struct WatchedBuffer {
    WatchedBuffer();
    ~WatchedBuffer();
    WatchedBuffer(const WatchedBuffer&) = delete;
    WatchedBuffer& operator=(const WatchedBuffer&) = delete;
    void Set(wl_resource* Buffer);

    wl_listener Listener;
    wl_resource* Buffer = nullptr;
  };

  // Pending state.
  WatchedBuffer pending_;
  bool attached_ = false;
  // The box around the buffer damage since the last commit.
  std::int64_t damage_left_ = 0;
  std::int64_t damage_top_ = 0;
  std::int64_t damage_right_ = 0;
  std::int64_t damage_bottom_ = 0;
  const CompositorOptions& options_;
  // The buffer shown, while the surface holds it.
  WatchedBuffer held_;
  std::int32_t scale_ = 1;
  std::int32_t viewport_width_ = -1;
  std::int32_t viewport_height_ = -1;
  std::vector<wl_resource*> frames_;
  std::vector<wl_resource*> held_frames_;  // committed while frames are held
  bool scale_at_enter_ = false;            // the preferred scale waits for the first buffer
  bool committed_ = false;
  bool entered_ = false;
};

}  // namespace wltest
