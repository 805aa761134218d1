/*
 * Plays the compositor's side of one wl_surface and writes what the client commits into its
 * SurfaceRecord. Attach, damage, frame and scale requests only gather state; Commit then copies it
 * to the record, releases buffers, enters the outputs at the first buffer and answers the frame
 * callbacks. Role and scale objects carry the Surface as user data, and the two sides can die in
 * either order: the object's destroy callback clears the Surface's pointer, and the Surface's
 * destructor clears the object's user data. Handlers of those objects therefore go through Owner
 * and check for null.
 */
#include "Surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "CoreGlobals.h"

#include "fractional-scale-v1-server-protocol.h"
#include "viewporter-server-protocol.h"

namespace wltest {

namespace {
// The size of a pixel in ARGB8888 and XRGB8888, the two formats that wl_shm always offers.
constexpr std::size_t kBytesPerPixel = 4;

void DestroyResource(wl_client*, wl_resource* Resource) {
  wl_resource_destroy(Resource);
}

std::uint32_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The surface a role object belongs to, or null once the surface is gone.
Surface* Owner(wl_resource* Resource) {
  return static_cast<Surface*>(wl_resource_get_user_data(Resource));
}

}  // namespace

// Adds a new record at once, so a test can see the surface before its first commit.
Surface::Surface(wl_resource* Resource, Recorder& Records, const std::vector<wl_resource*>& Outputs,
                 const CompositorOptions& Options)
    : resource_(Resource),
      records_(Records),
      outputs_(Outputs),
      id_(Records.Add()),
      options_(Options) {
  // The entries follow the order of wl_surface's requests. Damage in surface coordinates, regions,
  // buffer transform and offset are accepted without effect; damage_buffer is the one that gets
  // checked.
  static const struct wl_surface_interface kSurfaceImpl = {
      DestroyResource,
      [](wl_client*, wl_resource* Resource, wl_resource* Buffer, std::int32_t, std::int32_t) {
        From(Resource)->Attach(Buffer);
      },
      [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
      [](wl_client* Client, wl_resource* Resource, std::uint32_t Callback) {
        From(Resource)->Frame(Client, Callback);
      },
      [](wl_client*, wl_resource*, wl_resource*) {},
      [](wl_client*, wl_resource*, wl_resource*) {},
      [](wl_client*, wl_resource* Resource) { From(Resource)->Commit(); },
      [](wl_client*, wl_resource*, std::int32_t) {},
      [](wl_client*, wl_resource* Resource, std::int32_t Scale) { From(Resource)->scale_ = Scale; },
      [](wl_client*, wl_resource* Resource, std::int32_t X, std::int32_t Y, std::int32_t Width,
         std::int32_t Height) { From(Resource)->DamageBuffer(X, Y, Width, Height); },
      [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {}};
  // Runs both for the destroy request and when the client disconnects.
  wl_resource_set_implementation(Resource, &kSurfaceImpl, this, [](wl_resource* Resource) {
    // Out of the object first: calling it may destroy the surface.
    const std::function<void()> destroyed = std::move(From(Resource)->OnDestroyed);
    if (destroyed) destroyed();
  });
}

// Viewport, scale, subsurface and callback objects can outlive the surface. With null user data
// their handlers find no owner and leave the freed object alone. The record stays and is only
// marked, so a test can still read it.
Surface::~Surface() {
  for (wl_resource* owned : {viewport_, fractional_, subsurface_}) {
    if (owned != nullptr) wl_resource_set_user_data(owned, nullptr);
  }
  for (wl_resource* frame : frames_) wl_resource_set_user_data(frame, nullptr);
  for (wl_resource* frame : held_frames_) wl_resource_set_user_data(frame, nullptr);
  Record([](SurfaceRecord& Record) { Record.Destroyed = true; });
}

Surface* Surface::From(wl_resource* Resource) {
  return static_cast<Surface*>(wl_resource_get_user_data(Resource));
}

// A role is kept for life: nothing here sets it back to None. Taking the same role again succeeds,
// while a cursor surface that asks to become a subsurface gets the error Code on the Error
// resource.
bool Surface::TakeRole(SurfaceRole Role, wl_resource* Error, std::uint32_t Code) {
  if (role_ != SurfaceRole::None && role_ != Role) {
    wl_resource_post_error(Error, Code, "surface %u already has another role", id_);
    return false;
  }
  role_ = Role;
  Record([Role](SurfaceRecord& Record) { Record.Role = Role; });
  return true;
}

void Surface::AttachViewport(wl_resource* Viewport) {
  static const struct wp_viewport_interface kImpl = {
      DestroyResource,
      [](wl_client*, wl_resource*, wl_fixed_t, wl_fixed_t, wl_fixed_t, wl_fixed_t) {},
      [](wl_client*, wl_resource* Resource, std::int32_t Width, std::int32_t Height) {
        // Only stored here; the size reaches the record with the next Commit, as viewport state is
        // applied by a commit.
        if (Surface* self = Owner(Resource)) {
          self->viewport_width_ = Width;
          self->viewport_height_ = Height;
        }
      }};
  viewport_ = Viewport;
  wl_resource_set_implementation(Viewport, &kImpl, this, [](wl_resource* Resource) {
    if (Surface* self = Owner(Resource)) {
      self->viewport_ = nullptr;
      // Width and height of -1 mean that no destination size is set, so the next Commit records
      // the viewport as gone.
      self->viewport_width_ = self->viewport_height_ = -1;
    }
  });
}

void Surface::AttachFractionalScale(wl_resource* FractionalScale, std::uint32_t Scale120,
                                    bool AtEnter) {
  static const struct wp_fractional_scale_v1_interface kImpl = {DestroyResource};
  fractional_ = FractionalScale;
  wl_resource_set_implementation(FractionalScale, &kImpl, this, [](wl_resource* Resource) {
    if (Surface* self = Owner(Resource)) self->fractional_ = nullptr;
  });
  // Waits only if the surface has not entered yet. With AtEnter set and no buffer committed,
  // nothing is sent now and EnterOutputs sends the scale later; after the enter it goes out at
  // once.
  scale_at_enter_ = AtEnter && !entered_;
  if (!scale_at_enter_) SendPreferredScale(Scale120);
}

void Surface::HoldFrames(bool Hold) {
  // The list is emptied before the answers go out, because destroying each callback also erases it
  // from the member lists.
  if (!Hold) AnswerFrames(std::exchange(held_frames_, {}));
}

// Takes the list by value: wl_resource_destroy runs the callback set in Frame, which erases from
// frames_ and held_frames_ and would upset a loop over either. A wl_callback has no destroy
// request, so it is destroyed here after its done event.
void Surface::AnswerFrames(std::vector<wl_resource*> Frames) {
  const std::uint32_t now = NowMs();
  for (wl_resource* frame : Frames) {
    wl_callback_send_done(frame, now);
    wl_resource_destroy(frame);
  }
}

void Surface::SendPreferredScale(std::uint32_t Scale120) {
  if (fractional_ != nullptr) wp_fractional_scale_v1_send_preferred_scale(fractional_, Scale120);
}

// Records the position as soon as the client sets it, without waiting for the parent's commit.
// Stacking and sync requests have no effect.
void Surface::MakeSubsurface(wl_resource* Subsurface, Surface& Parent) {
  static const struct wl_subsurface_interface kImpl = {
      DestroyResource,
      [](wl_client*, wl_resource* Resource, std::int32_t X, std::int32_t Y) {
        if (Surface* self = Owner(Resource)) {
          self->Record([X, Y](SurfaceRecord& Record) {
            Record.X = X;
            Record.Y = Y;
          });
        }
      },
      [](wl_client*, wl_resource*, wl_resource*) {},
      [](wl_client*, wl_resource*, wl_resource*) {},
      [](wl_client*, wl_resource*) {},
      [](wl_client*, wl_resource*) {}};
  subsurface_ = Subsurface;
  wl_resource_set_implementation(Subsurface, &kImpl, this, [](wl_resource* Resource) {
    if (Surface* self = Owner(Resource)) self->subsurface_ = nullptr;
  });
  // Only the parent's Id is kept, so no pointer is left over when the parent goes first.
  const std::uint32_t parent = Parent.Id();
  Record([parent](SurfaceRecord& Record) { Record.ParentId = parent; });
}

// Watches a client's buffer and forgets it when the client destroys it, so that no release is sent
// to a dead resource. The link starts as a list of its own, which makes wl_list_remove valid even
// when nothing is watched.
Surface::WatchedBuffer::WatchedBuffer() {
  wl_list_init(&Listener.link);
  Listener.notify = [](wl_listener* Destroyed, void*) {
    WatchedBuffer* self = wl_container_of(Destroyed, self, Listener);
    self->Set(nullptr);
  };
}

Surface::WatchedBuffer::~WatchedBuffer() {
  wl_list_remove(&Listener.link);
}

void Surface::WatchedBuffer::Set(wl_resource* Resource) {
  wl_list_remove(&Listener.link);
  // Makes the link removable again, since a removed one must not be removed twice and the next Set
  // or the destructor will do so.
  wl_list_init(&Listener.link);
  Buffer = Resource;
  if (Resource != nullptr) wl_resource_add_destroy_listener(Resource, &Listener);
}

void Surface::Attach(wl_resource* Buffer) {
  pending_.Set(Buffer);
  // Tells a commit after attaching a null buffer, which removes the content, from a commit with no
  // attach, which keeps it.
  attached_ = true;
}

// Grows one box around all damage since the last commit. The sums are 64-bit because clients may
// send the largest int as a width, and 10 + 2147483647 would overflow 32 bits.
void Surface::DamageBuffer(std::int32_t X, std::int32_t Y, std::int32_t Width,
                           std::int32_t Height) {
  damage_left_ = std::min<std::int64_t>(damage_left_, X);
  damage_top_ = std::min<std::int64_t>(damage_top_, Y);
  damage_right_ = std::max<std::int64_t>(damage_right_, std::int64_t{X} + Width);
  damage_bottom_ = std::max<std::int64_t>(damage_bottom_, std::int64_t{Y} + Height);
}

void Surface::Frame(wl_client* Client, std::uint32_t Callback) {
  wl_resource* frame = wl_resource_create(Client, &wl_callback_interface, 1, Callback);
  if (frame == nullptr) {
    wl_resource_post_no_memory(resource_);
    return;
  }
  // The callback takes no requests, so it has no handler table, only the cleanup that keeps both
  // lists free of dead resources.
  wl_resource_set_implementation(frame, nullptr, this, [](wl_resource* Frame) {
    if (Surface* self = Owner(Frame)) {
      std::erase(self->frames_, Frame);
      std::erase(self->held_frames_, Frame);
    }
  });
  frames_.push_back(frame);
}

// Applies the gathered state in a fixed order. The pixels are copied before any release, because
// the client may draw into a released buffer at once.
void Surface::Commit() {
  const bool first = !committed_;
  committed_ = true;
  const bool new_buffer = attached_;
  Record([&](SurfaceRecord& Record) {
    ++Record.Commits;
    Record.BufferScale = scale_;
    Record.ViewportWidth = viewport_width_;
    Record.ViewportHeight = viewport_height_;
    if (new_buffer) CopyBuffer(Record);
    // Without a new buffer the size of the last one still counts. Damage at x = 10 with width 100
    // in a buffer 100 wide reaches 110 and is counted, once per commit however many rectangles
    // stick out.
    if (damage_left_ < 0 || damage_top_ < 0 || damage_right_ > Record.BufferWidth ||
        damage_bottom_ > Record.BufferHeight) {
      ++Record.DamageOutsideBuffer;
    }
  });
  // The box starts again at the origin, which lies in any buffer, so it cannot cause a count by
  // itself.
  damage_left_ = damage_top_ = damage_right_ = damage_bottom_ = 0;
  if (new_buffer && !options_.HoldBuffers) {
    if (pending_.Buffer != nullptr) wl_buffer_send_release(pending_.Buffer);
  } else if (new_buffer && pending_.Buffer != held_.Buffer) {
    // The one shown until now is free once another (or none) takes its place.
    if (held_.Buffer != nullptr) wl_buffer_send_release(held_.Buffer);
    // Attaching the held buffer again skips this branch, so it is neither released nor replaced.
    held_.Set(pending_.Buffer);
  }
  if (new_buffer && pending_.Buffer != nullptr && !entered_) EnterOutputs();
  pending_.Set(nullptr);
  attached_ = false;
  // Drawn at once, as far as the client can tell, unless frames are held.
  if (options_.HoldFrames) {
    // Appended, so callbacks from several commits wait in order until HoldFrames(false).
    held_frames_.insert(held_frames_.end(), frames_.begin(), frames_.end());
    frames_.clear();
  } else {
    AnswerFrames(std::exchange(frames_, {}));
  }
  // Last, so the handler finds the record already up to date. The argument is true only for the
  // surface's first commit.
  if (OnCommit) OnCommit(first);
}

void Surface::CopyBuffer(SurfaceRecord& Record) const {
  wl_shm_buffer* shm = pending_.Buffer != nullptr ? wl_shm_buffer_get(pending_.Buffer) : nullptr;
  // Covers a null attach and any buffer that is not from wl_shm; both are recorded as empty.
  if (shm == nullptr) {
    Record.BufferWidth = Record.BufferHeight = 0;
    Record.BufferFormat = 0;
    Record.Pixels.clear();
    return;
  }
  const auto width = static_cast<std::size_t>(wl_shm_buffer_get_width(shm));
  const auto height = static_cast<std::size_t>(wl_shm_buffer_get_height(shm));
  const auto stride = static_cast<std::size_t>(wl_shm_buffer_get_stride(shm));
  Record.BufferWidth = static_cast<int>(width);
  Record.BufferHeight = static_cast<int>(height);
  Record.BufferFormat = wl_shm_buffer_get_format(shm);
  Record.Pixels.resize(width * height);
  // begin/end_access turn a client's truncated file into an error instead of SIGBUS.
  wl_shm_buffer_begin_access(shm);
  const auto* bytes = static_cast<const unsigned char*>(wl_shm_buffer_get_data(shm));
  for (std::size_t y = 0; y < height; ++y) {
    // Copied row by row because the stride may be larger than the row: with width 3 and stride 16,
    // 12 bytes are taken and 4 skipped.
    std::memcpy(Record.Pixels.data() + y * width, bytes + y * stride, width * kBytesPerPixel);
  }
  wl_shm_buffer_end_access(shm);
}

// Called from Commit for the first non-null buffer only, guarded by entered_.
void Surface::EnterOutputs() {
  entered_ = true;
  for (wl_resource* output : outputs_) {
    // An event can name only objects of the client it goes to, so other clients' outputs are
    // passed over.
    if (wl_resource_get_client(output) == Client()) wl_surface_send_enter(resource_, output);
  }
  if (scale_at_enter_) {
    scale_at_enter_ = false;
    SendPreferredScale(options_.PreferredScale120);
  }
}

}  // namespace wltest
