// How the X11 backend puts what it drew on a window: XPutImage through the socket, as it does,
// against MIT-SHM (XShmPutImage from a segment the server maps too), for the first paint of the
// main window (339 x 229, whole and in the backend's 64 kB bands) and the click's picture
// (165 x 125). Each put waits for the server (XSync, which MIT-SHM needs before the memory is
// drawn again). MIT-SHM also costs its set-up once (setup_us: the extension's query, the
// segment, and the server's attaching it), and the segment stays resident.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <benchmark/benchmark.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int WindowWidth = 339;
constexpr int WindowHeight = 229;
constexpr int BandBytes = 64 * 1024;

enum class Method { PutImage, Shm };

struct Closer {
  void operator()(Display* D) const { XCloseDisplay(D); }
};

// A mapped window of the main window's size on its own connection.
class Target {
 public:
  Target() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("needs an X server (make bench starts one)");
    Display* d = display_.get();
    window_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, WindowWidth, WindowHeight, 0, 0, 0);
    XSelectInput(d, window_, ExposureMask);
    XMapWindow(d, window_);
    XEvent event;
    XWindowEvent(d, window_, ExposureMask, &event);
  }
  ~Target() { XDestroyWindow(display_.get(), window_); }
  Display* Get() const { return display_.get(); }
  Window Id() const { return window_; }
  GC Gc() const { return DefaultGC(display_.get(), DefaultScreen(display_.get())); }

 private:
  std::unique_ptr<Display, Closer> display_;
  Window window_ = 0;
};

XImage Image(Display* D, std::uint32_t* Pixels, int W, int H) {
  XImage image{};
  image.width = W;
  image.height = H;
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(Pixels);
  image.byte_order = LSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = LSBFirst;
  image.bitmap_pad = 32;
  image.depth = DefaultDepth(D, DefaultScreen(D));
  image.bytes_per_line = W * 4;
  image.bits_per_pixel = 32;
  XInitImage(&image);
  return image;
}

// A shared segment of Bytes attached by the server; gone with the object.
class Segment {
 public:
  Segment(Display* D, std::size_t Bytes) : display_(D) {
    if (!XShmQueryExtension(D)) throw std::runtime_error("the server has no MIT-SHM");
    info_.shmid = shmget(IPC_PRIVATE, Bytes, IPC_CREAT | 0600);
    if (info_.shmid < 0) throw std::runtime_error("shmget failed");
    info_.shmaddr = static_cast<char*>(shmat(info_.shmid, nullptr, 0));
    info_.readOnly = False;
    XShmAttach(D, &info_);
    XSync(D, False);
    shmctl(info_.shmid, IPC_RMID, nullptr);  // goes once both have detached
  }
  ~Segment() {
    XShmDetach(display_, &info_);
    XSync(display_, False);
    shmdt(info_.shmaddr);
  }
  XShmSegmentInfo* Info() { return &info_; }
  std::uint32_t* Pixels() const { return reinterpret_cast<std::uint32_t*>(info_.shmaddr); }

 private:
  Display* display_;
  XShmSegmentInfo info_{};
};

void BM_Present(benchmark::State& State, Method How, int Width, int Height, bool Banded) {
  try {
    Target target;
    Display* d = target.Get();
    const int bandRows = Banded ? std::max(1, BandBytes / (Width * 4)) : Height;
    const std::size_t bytes = static_cast<std::size_t>(Width) * bandRows * 4;
    std::unique_ptr<Segment> segment;
    const auto start = std::chrono::steady_clock::now();
    if (How == Method::Shm) segment = std::make_unique<Segment>(d, bytes);
    State.counters["setup_us"] =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    std::vector<std::uint32_t> memory(How == Method::PutImage ? bytes / 4 : 0);
    std::uint32_t* pixels = segment ? segment->Pixels() : memory.data();
    std::uint32_t grey = 0;
    for (auto _ : State) {
      for (int top = 0; top < Height; top += bandRows) {
        const int rows = std::min(bandRows, Height - top);
        std::fill(pixels, pixels + static_cast<std::size_t>(Width) * rows, grey += 0x010101);
        XImage image = Image(d, pixels, Width, rows);
        if (segment) {
          image.obdata = reinterpret_cast<char*>(segment->Info());
          XShmPutImage(d, target.Id(), target.Gc(), &image, 0, 0, 0, top, Width, rows, False);
          XSync(d, False);  // the memory is the server's until it has drawn it
        } else {
          XPutImage(d, target.Id(), target.Gc(), &image, 0, 0, 0, top, Width, rows);
        }
      }
      XSync(d, False);
    }
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
  }
}
BENCHMARK_CAPTURE(BM_Present, put_first_paint, Method::PutImage, WindowWidth, WindowHeight, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Present, put_first_paint_banded, Method::PutImage, WindowWidth, WindowHeight,
                  true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Present, shm_first_paint, Method::Shm, WindowWidth, WindowHeight, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Present, shm_first_paint_banded, Method::Shm, WindowWidth, WindowHeight, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Present, put_click_picture, Method::PutImage, 165, 125, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Present, shm_click_picture, Method::Shm, 165, 125, true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
