#pragma once

#include <wayland-server.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "CoreGlobals.h"
#include "Recorder.h"
#include "SurfaceRecord.h"
#include "TempDir.h"

namespace wltest {

class Seat;
class XdgShell;

// A small Wayland compositor for tests, on libwayland-server, running its event loop in a
// thread of its own. It listens on a socket in a fresh folder; a client connects with
// SocketPath() as WAYLAND_DISPLAY. It announces wl_compositor, wl_subcompositor, wl_shm,
// wl_output, wl_seat, xdg_wm_base, wp_viewporter and wp_fractional_scale_manager_v1 (unless the
// options leave it out), and no decoration manager, so clients draw their own frames. It records
// what each surface committed (Surfaces(), WaitFor()) and sends the input and configures a test
// asks for.
class TestCompositor {
 public:
  explicit TestCompositor(const CompositorOptions& Options = {});
  TestCompositor(const TestCompositor&) = delete;
  TestCompositor& operator=(const TestCompositor&) = delete;
  ~TestCompositor();

  std::string SocketPath() const { return socket_path_.string(); }

  std::vector<SurfaceRecord> Surfaces() const { return records_.Surfaces(); }
  // The first surface for which Match holds, once one does; nothing after Timeout.
  std::optional<SurfaceRecord> WaitFor(const std::function<bool(const SurfaceRecord&)>& Match,
                                       std::chrono::milliseconds Timeout) const {
    return records_.WaitFor(Match, Timeout);
  }
  bool WaitUntil(const std::function<bool(const std::vector<SurfaceRecord>&)>& Holds,
                 std::chrono::milliseconds Timeout) const {
    return records_.WaitUntil(Holds, Timeout);
  }

  // Each runs on the compositor's thread and returns its answer: false when the surface is
  // gone or lacks what it needs (a role, a client keyboard or pointer).
  bool Configure(std::uint32_t SurfaceId, int Width, int Height);
  // Configures one after another, sent together so that the client reads them in one go.
  struct Size {
    int Width;
    int Height;
  };
  bool ConfigureInOneGo(std::uint32_t SurfaceId, const std::vector<Size>& Sizes);
  bool Close(std::uint32_t SurfaceId);
  bool KeyboardEnter(std::uint32_t SurfaceId);
  bool Key(std::uint32_t EvdevKey, bool Pressed);
  // A new key repeat rate (per second, 0: none) and delay, sent at once; false with no keyboard.
  bool SetRepeatInfo(std::int32_t Rate, std::int32_t DelayMs);
  bool PointerEnter(std::uint32_t SurfaceId, double X, double Y);
  bool PointerMotion(double X, double Y);
  bool PointerButton(std::uint32_t EvdevButton, bool Pressed);
  void SetPreferredScale(std::uint32_t Scale120);
  void SetOutputScale(int Scale);
  // While held, frame callbacks go unanswered; at the release all waiting are answered.
  void HoldFrames(bool Hold);
  // Pings every client's xdg_wm_base and waits for all their pongs; false after Timeout.
  bool PingAll(std::chrono::milliseconds Timeout);

 private:
  // Runs Task on the compositor's thread, flushes what it sent, and waits for it.
  bool Run(const std::function<bool()>& Task);
  static int OnWake(int Fd, std::uint32_t Mask, void* Data);
  void Loop();

  // The event file through which the test hands the thread tasks; closed last.
  struct WakeFd {
    int Fd = -1;
    WakeFd() = default;
    WakeFd(const WakeFd&) = delete;
    WakeFd& operator=(const WakeFd&) = delete;
    ~WakeFd();
  };
  struct SourceRemover {
    void operator()(wl_event_source* Source) const { wl_event_source_remove(Source); }
  };

  Recorder records_;
  WakeFd wake_fd_;
  testsupport::TempDir folder_;
  std::filesystem::path socket_path_;
  std::unique_ptr<wl_display, void (*)(wl_display*)> display_;
  std::unique_ptr<CoreGlobals> core_;
  std::unique_ptr<XdgShell> shell_;
  std::unique_ptr<Seat> seat_;
  // Removed before the display goes: its loop frees only what is still registered.
  std::unique_ptr<wl_event_source, SourceRemover> wake_source_;
  std::mutex tasks_mutex_;
  std::vector<std::function<void()>> tasks_;
  bool running_ = true;  // only touched on the compositor's thread once it runs
  std::thread thread_;
};

}  // namespace wltest
