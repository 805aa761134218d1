/*
 * Announces the compositor's globals on a wl_display and answers the clients that bind them.
 * libwayland calls a Bind function with the CoreGlobals as Data; that pointer becomes the new
 * resource's user data, from which the request handlers get the object back. Surfaces live in a
 * map keyed by their wl_resource and leave it when that resource is destroyed, while bound outputs
 * sit in a list that the surfaces also read. The setters store an option for later binds and
 * objects first, then tell the ones that exist. Nothing here takes a lock, so calls belong on the
 * thread that dispatches the display.
 */
#include "CoreGlobals.h"

#include <algorithm>
#include <stdexcept>

#include "fractional-scale-v1-server-protocol.h"
#include "viewporter-server-protocol.h"

namespace wltest {

namespace {
// Version 4 brings wl_surface.damage_buffer, the damage request that Surface checks against the
// buffer's size.
constexpr int kCompositorVersion = 4;
// Version 4 is the first with the name event that BindOutput sends.
constexpr int kOutputVersion = 4;
constexpr int kOutputRefreshMilliHz = 60000;
constexpr int kOutputWidthMm = 270;  // about 96 dpi at 1024 pixels
// With the default mode, 768 pixels over 203 mm also come to about 96 dpi.
constexpr int kOutputHeightMm = 203;

// Serves the destructor requests. Any bookkeeping is left to the resource's own destroy callback,
// which also runs when a client disconnects without sending the request.
void DestroyResource(wl_client*, wl_resource* Resource) {
  wl_resource_destroy(Resource);
}

// Valid only for resources whose user data is the CoreGlobals. A region's is null and a
// wl_surface's is its Surface.
CoreGlobals* Self(wl_resource* Resource) {
  return static_cast<CoreGlobals*>(wl_resource_get_user_data(Resource));
}

// A resource for a bind or a new_id request, or null after telling the client it ran out.
wl_resource* Create(wl_client* Client, const wl_interface& Interface, std::uint32_t Version,
                    std::uint32_t Id) {
  wl_resource* resource = wl_resource_create(Client, &Interface, static_cast<int>(Version), Id);
  if (resource == nullptr) wl_client_post_no_memory(Client);
  return resource;
}

// Regions can be created and destroyed, but add and subtract store nothing, since Surface ignores
// the opaque and input regions set with them.
const struct wl_region_interface kRegionImpl = {
    DestroyResource,
    [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
    [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}};
}  // namespace

// Records is kept by reference and must outlive this object. Options is copied, so the setters
// change this object's copy and not the caller's.
CoreGlobals::CoreGlobals(wl_display* Display, Recorder& Records, const CompositorOptions& Options)
    : records_(Records), options_(Options) {
  if (wl_display_init_shm(Display) != 0) throw std::runtime_error("cannot set up wl_shm");
  globals_ = {
      wl_global_create(Display, &wl_compositor_interface, kCompositorVersion, this,
                       &CoreGlobals::BindCompositor),
      wl_global_create(Display, &wl_subcompositor_interface, 1, this,
                       &CoreGlobals::BindSubcompositor),
      wl_global_create(Display, &wl_output_interface, kOutputVersion, this,
                       &CoreGlobals::BindOutput),
      wl_global_create(Display, &wp_viewporter_interface, 1, this, &CoreGlobals::BindViewporter)};
  // Without the option the manager is not in the registry at all, so a client has to do with
  // wl_output's integer scale.
  if (Options.FractionalScale) {
    globals_.push_back(wl_global_create(Display, &wp_fractional_scale_manager_v1_interface, 1, this,
                                        &CoreGlobals::BindFractionalScale));
  }
  // Checked once for the whole list. After this, globals_ holds no null, which the destructor
  // relies on.
  if (std::find(globals_.begin(), globals_.end(), nullptr) != globals_.end()) {
    throw std::runtime_error("cannot create the compositor's globals");
  }
}

CoreGlobals::~CoreGlobals() {
  for (wl_global* global : globals_) wl_global_destroy(global);
}

// A linear search, because the map is keyed by resource and not by record Id. Recorder numbers
// from 1, so 0 finds nothing. The pointer is owned by surfaces_ and dies when the client destroys
// the surface.
Surface* CoreGlobals::Find(std::uint32_t Id) const {
  for (const auto& [resource, surface] : surfaces_) {
    if (surface->Id() == Id) return surface.get();
  }
  return nullptr;
}

// Stored first, so that a fractional-scale object made later starts with it too. A value of 240
// means 240 / 120 = 2.0. Surfaces without such an object are skipped by SendPreferredScale.
void CoreGlobals::SetPreferredScale(std::uint32_t Scale120) {
  options_.PreferredScale120 = Scale120;
  for (const auto& [resource, surface] : surfaces_) surface->SendPreferredScale(Scale120);
}

void CoreGlobals::SetOutputScale(int Scale) {
  options_.OutputScale = Scale;
  for (wl_resource* output : outputs_) {
    // The scale and done events both came with version 2, so this one check covers the two sends
    // below.
    if (wl_resource_get_version(output) < WL_OUTPUT_SCALE_SINCE_VERSION) continue;
    wl_output_send_scale(output, Scale);
    wl_output_send_done(output);
  }
}

void CoreGlobals::HoldFrames(bool Hold) {
  options_.HoldFrames = Hold;
  for (const auto& [resource, surface] : surfaces_) surface->HoldFrames(Hold);
}

// Runs once for each bind. The handler tables in these functions are static because libwayland
// keeps the pointer to them for as long as the resource lives.
void CoreGlobals::BindCompositor(wl_client* Client, void* Data, std::uint32_t Version,
                                 std::uint32_t Id) {
  static const struct wl_compositor_interface kImpl = {
      [](wl_client* Client, wl_resource* Resource, std::uint32_t Id) {
        Self(Resource)->CreateSurface(Client, Resource, Id);
      },
      [](wl_client* Client, wl_resource* Resource, std::uint32_t Id) {
        if (wl_resource* region =
                Create(Client, wl_region_interface, wl_resource_get_version(Resource), Id)) {
          wl_resource_set_implementation(region, &kRegionImpl, nullptr, nullptr);
        }
      }};
  if (wl_resource* resource = Create(Client, wl_compositor_interface, Version, Id)) {
    wl_resource_set_implementation(resource, &kImpl, Data, nullptr);
  }
}

// The surface gets the version of the compositor object it came from, so a client that bound an
// older wl_compositor cannot send newer surface requests.
void CoreGlobals::CreateSurface(wl_client* Client, wl_resource* Compositor, std::uint32_t Id) {
  wl_resource* resource =
      Create(Client, wl_surface_interface, wl_resource_get_version(Compositor), Id);
  if (resource == nullptr) return;
  // The constructor stores the Surface's address in the resource, so the object must not move; the
  // unique_ptr keeps it in place on the heap.
  auto surface = std::make_unique<Surface>(resource, records_, outputs_, options_);
  // Called from the resource's destroy callback. Erasing the entry deletes the Surface, so nothing
  // may use it after this call.
  surface->OnDestroyed = [this, resource] { surfaces_.erase(resource); };
  surfaces_.emplace(resource, std::move(surface));
}

// The checks run before the wl_subsurface is created, so a refused request leaves no object behind
// and no parent recorded.
void CoreGlobals::BindSubcompositor(wl_client* Client, void* Data, std::uint32_t Version,
                                    std::uint32_t Id) {
  static const struct wl_subcompositor_interface kImpl = {
      DestroyResource, [](wl_client* Client, wl_resource* Resource, std::uint32_t Id,
                          wl_resource* SurfaceResource, wl_resource* ParentResource) {
        Surface* surface = Surface::From(SurfaceResource);
        Surface* parent = Surface::From(ParentResource);
        if (surface == parent) {
          wl_resource_post_error(Resource, WL_SUBCOMPOSITOR_ERROR_BAD_SURFACE,
                                 "a surface cannot be its own parent");
          return;
        }
        // TakeRole has already posted the error when it returns false. A surface that was a
        // subsurface before passes again, since the role is the same.
        if (!surface->TakeRole(SurfaceRole::Subsurface, Resource,
                               WL_SUBCOMPOSITOR_ERROR_BAD_SURFACE)) {
          return;
        }
        if (wl_resource* subsurface = Create(Client, wl_subsurface_interface, 1, Id)) {
          surface->MakeSubsurface(subsurface, *parent);
        }
      }};
  if (wl_resource* resource = Create(Client, wl_subcompositor_interface, Version, Id)) {
    wl_resource_set_implementation(resource, &kImpl, Data, nullptr);
  }
}

// Sends the output's whole state at the bind. A version 1 client gets only geometry and mode,
// versions 2 and 3 add scale and done, and version 4 adds the name.
void CoreGlobals::BindOutput(wl_client* Client, void* Data, std::uint32_t Version,
                             std::uint32_t Id) {
  static const struct wl_output_interface kImpl = {DestroyResource};
  wl_resource* resource = Create(Client, wl_output_interface, Version, Id);
  if (resource == nullptr) return;
  auto* self = static_cast<CoreGlobals*>(Data);
  // Also runs at a disconnect. Without it, SetOutputScale and the surfaces' enter events would use
  // a destroyed resource.
  wl_resource_set_implementation(resource, &kImpl, self, [](wl_resource* Resource) {
    std::erase(Self(Resource)->outputs_, Resource);
  });
  self->outputs_.push_back(resource);
  const CompositorOptions& options = self->options_;
  wl_output_send_geometry(resource, 0, 0, kOutputWidthMm, kOutputHeightMm,
                          WL_OUTPUT_SUBPIXEL_UNKNOWN, "imaview", "test output",
                          WL_OUTPUT_TRANSFORM_NORMAL);
  wl_output_send_mode(resource, WL_OUTPUT_MODE_CURRENT | WL_OUTPUT_MODE_PREFERRED,
                      options.OutputWidth, options.OutputHeight, kOutputRefreshMilliHz);
  if (Version >= WL_OUTPUT_SCALE_SINCE_VERSION) wl_output_send_scale(resource, options.OutputScale);
  if (Version >= WL_OUTPUT_NAME_SINCE_VERSION) wl_output_send_name(resource, "TEST-1");
  // Last, because done tells the client that the events before it form one complete state.
  if (Version >= WL_OUTPUT_DONE_SINCE_VERSION) wl_output_send_done(resource);
}

// The handler needs nothing from CoreGlobals: the viewport goes straight to the Surface behind the
// wl_surface argument.
void CoreGlobals::BindViewporter(wl_client* Client, void* Data, std::uint32_t Version,
                                 std::uint32_t Id) {
  static const struct wp_viewporter_interface kImpl = {
      DestroyResource,
      [](wl_client* Client, wl_resource*, std::uint32_t Id, wl_resource* SurfaceResource) {
        if (wl_resource* viewport = Create(Client, wp_viewport_interface, 1, Id)) {
          Surface::From(SurfaceResource)->AttachViewport(viewport);
        }
      }};
  if (wl_resource* resource = Create(Client, wp_viewporter_interface, Version, Id)) {
    wl_resource_set_implementation(resource, &kImpl, Data, nullptr);
  }
}

void CoreGlobals::BindFractionalScale(wl_client* Client, void* Data, std::uint32_t Version,
                                      std::uint32_t Id) {
  static const struct wp_fractional_scale_manager_v1_interface kImpl = {
      DestroyResource,
      [](wl_client* Client, wl_resource* Resource, std::uint32_t Id, wl_resource* SurfaceResource) {
        if (wl_resource* scale = Create(Client, wp_fractional_scale_v1_interface, 1, Id)) {
          // Read at each request, so an object made after SetPreferredScale(240) gets 240 and not
          // the value from the start.
          const CompositorOptions& options = Self(Resource)->options_;
          Surface::From(SurfaceResource)
              ->AttachFractionalScale(scale, options.PreferredScale120,
                                      options.PreferredScaleAtEnter);
        }
      }};
  if (wl_resource* resource =
          Create(Client, wp_fractional_scale_manager_v1_interface, Version, Id)) {
    wl_resource_set_implementation(resource, &kImpl, Data, nullptr);
  }
}

}  // namespace wltest
