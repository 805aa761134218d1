/*
 * Serves xdg_wm_base: client requests become changes to surface records, and configures, closes
 * and pings go back. A bound base creates positioners and xdg_surfaces; an xdg_surface then takes
 * the toplevel or popup role, which installs an OnCommit hook that sends the first configure.
 * Track gives each xdg_surface, toplevel and popup resource an XdgObject that links it to its
 * Surface. Either side may be destroyed first, so Target has to be tested for null before use. The
 * maps have no lock, so calls belong on the thread that dispatches the display.
 */
#include "XdgShell.h"

#include <stdexcept>
#include <string>

#include "xdg-shell-server-protocol.h"

namespace wltest {

namespace {
// Version 3 is the one that adds reposition to xdg_popup, so the handler tables below must cover
// the requests up to that version.
constexpr int kWmBaseVersion = 3;

void DestroyResource(wl_client*, wl_resource* Resource) {
  wl_resource_destroy(Resource);
}

// For base and positioner resources only, whose user data is the XdgShell itself. The xdg_surface,
// toplevel and popup resources carry an XdgObject instead and go through Object; mixing the two up
// would be a wrong cast that nothing detects.
XdgShell* Shell(wl_resource* Resource) {
  return static_cast<XdgShell*>(wl_resource_get_user_data(Resource));
}

// The child takes its parent's version, so a client that bound the base at version 2 gets version
// 2 objects throughout. On null the client has already been told it is out of memory, and callers
// just return.
wl_resource* CreateFor(wl_resource* Parent, const wl_interface& Interface, std::uint32_t Id) {
  wl_client* client = wl_resource_get_client(Parent);
  wl_resource* resource =
      wl_resource_create(client, &Interface, wl_resource_get_version(Parent), Id);
  if (resource == nullptr) wl_client_post_no_memory(client);
  return resource;
}
}  // namespace

XdgShell::XdgShell(wl_display* Display, Recorder& Records, CoreGlobals& Core,
                   const CompositorOptions& Options)
    : records_(Records),
      core_(Core),
      options_(Options),
      global_(wl_global_create(Display, &xdg_wm_base_interface, kWmBaseVersion, this,
                               &XdgShell::Bind)) {
  if (global_ == nullptr) throw std::runtime_error("cannot create xdg_wm_base");
}

XdgShell::~XdgShell() {
  wl_global_destroy(global_);
}

XdgShell::XdgObject* XdgShell::Object(wl_resource* Resource) {
  return static_cast<XdgObject*>(wl_resource_get_user_data(Resource));
}

void XdgShell::RecordOf(wl_resource* Resource, const std::function<void(SurfaceRecord&)>& Change) {
  // A request that arrives after the wl_surface is gone is dropped, as there is no surface left to
  // record it for.
  if (Surface* target = Object(Resource)->Target) target->Record(Change);
}

bool XdgShell::Configure(std::uint32_t Id, int Width, int Height) {
  Surface* target = core_.Find(Id);
  // XdgRole is null before the client makes a toplevel or popup, and again once that object is
  // destroyed. A popup passes this test too, but SendConfigure then replaces Width and Height with
  // the positioner's size.
  if (target == nullptr || target->XdgRole == nullptr) return false;
  SendConfigure(*target, Width, Height);
  return true;
}

bool XdgShell::Close(std::uint32_t Id) {
  Surface* target = core_.Find(Id);
  // The role matters because a popup also sets XdgRole, and the close event below belongs to
  // xdg_toplevel's interface.
  if (target == nullptr || target->XdgRole == nullptr || target->Role() != SurfaceRole::Toplevel) {
    return false;
  }
  xdg_toplevel_send_close(target->XdgRole);
  return true;
}

void XdgShell::Ping() {
  // One ping for each bound base, so a client that bound the global twice is pinged twice and owes
  // two pongs.
  for (wl_resource* base : bases_) {
    xdg_wm_base_send_ping(
        base, wl_display_next_serial(wl_client_get_display(wl_resource_get_client(base))));
  }
}

void XdgShell::Bind(wl_client* Client, void* Data, std::uint32_t Version, std::uint32_t Id) {
  // Handlers are matched by position, in the order of the protocol's requests: destroy,
  // create_positioner, get_xdg_surface, pong.
  static const struct xdg_wm_base_interface kImpl = {
      DestroyResource,
      [](wl_client* Client, wl_resource* Resource, std::uint32_t Id) {
        Shell(Resource)->CreatePositioner(Client, Resource, Id);
      },
      [](wl_client* Client, wl_resource* Resource, std::uint32_t Id, wl_resource* Surface) {
        Shell(Resource)->GetXdgSurface(Client, Resource, Id, Surface);
      },
      [](wl_client*, wl_resource* Resource, std::uint32_t) {
        // The serial is not compared with the one sent: a pong simply raises the total that
        // PingAll waits on.
        Shell(Resource)->records_.CountPong();
      }};
  wl_resource* resource =
      wl_resource_create(Client, &xdg_wm_base_interface, static_cast<int>(Version), Id);
  if (resource == nullptr) {
    wl_client_post_no_memory(Client);
    return;
  }
  auto* self = static_cast<XdgShell*>(Data);
  // Also runs when the client disconnects, so Ping does not send to a base that no longer exists.
  wl_resource_set_implementation(resource, &kImpl, self, [](wl_resource* Resource) {
    std::erase(Shell(Resource)->bases_, Resource);
  });
  self->bases_.push_back(resource);
}

void XdgShell::CreatePositioner(wl_client*, wl_resource* Base, std::uint32_t Id) {
  // Only the size, the anchor rectangle's origin and the offset are kept. The other requests are
  // accepted without effect, yet they still need a function, because libwayland aborts on a null
  // entry.
  static const struct xdg_positioner_interface kImpl = {
      DestroyResource,
      [](wl_client*, wl_resource* Resource, std::int32_t Width, std::int32_t Height) {
        Positioner& p = Shell(Resource)->positioners_[Resource];
        p.Width = Width;
        p.Height = Height;
      },
      [](wl_client*, wl_resource* Resource, std::int32_t X, std::int32_t Y, std::int32_t,
         std::int32_t) {
        Positioner& p = Shell(Resource)->positioners_[Resource];
        p.AnchorX = X;
        p.AnchorY = Y;
      },
      [](wl_client*, wl_resource*, std::uint32_t) {},
      [](wl_client*, wl_resource*, std::uint32_t) {},
      [](wl_client*, wl_resource*, std::uint32_t) {},
      [](wl_client*, wl_resource* Resource, std::int32_t X, std::int32_t Y) {
        Positioner& p = Shell(Resource)->positioners_[Resource];
        p.OffsetX = X;
        p.OffsetY = Y;
      },
      [](wl_client*, wl_resource*) {},
      [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {},
      [](wl_client*, wl_resource*, std::uint32_t) {}};
  wl_resource* resource = CreateFor(Base, xdg_positioner_interface, Id);
  if (resource == nullptr) return;
  // Popups are unaffected by this erase, since they work from their own copy of the values.
  wl_resource_set_implementation(resource, &kImpl, this, [](wl_resource* Resource) {
    Shell(Resource)->positioners_.erase(Resource);
  });
  positioners_[resource] = Positioner{};
}

// Ties Resource to Target in both directions. If the surface goes first, the listener clears
// Target; if the resource goes first, its destructor unhooks the listener and clears the surface's
// pointers to it. The object lives on the heap because libwayland keeps the address of the
// listener inside it.
void XdgShell::Track(wl_resource* Resource, const void* Implementation, Surface& Target) {
  auto object = std::make_unique<XdgObject>();
  object->Shell = this;
  object->Target = &Target;
  object->SurfaceGone.notify = [](wl_listener* Listener, void*) {
    XdgObject* gone = wl_container_of(Listener, gone, SurfaceGone);
    gone->Target = nullptr;
    // Removed and then linked to itself, so that the resource's destructor can call wl_list_remove
    // on it again without touching the dead surface's list.
    wl_list_remove(&gone->SurfaceGone.link);
    wl_list_init(&gone->SurfaceGone.link);
  };
  wl_resource_add_destroy_listener(Target.Resource(), &object->SurfaceGone);
  // The user data is a plain pointer; objects_ owns the object and frees it when the resource is
  // destroyed.
  wl_resource_set_implementation(Resource, Implementation, object.get(), [](wl_resource* Resource) {
    XdgObject* object = Object(Resource);
    wl_list_remove(&object->SurfaceGone.link);
    if (Surface* target = object->Target) {
      // Track serves xdg_surfaces and role objects alike, so both pointers are compared:
      // destroying a toplevel clears XdgRole and leaves XdgSurface as it was.
      if (target->XdgSurface == Resource) target->XdgSurface = nullptr;
      if (target->XdgRole == Resource) target->XdgRole = nullptr;
    }
    // Frees the object, so nothing may use it after this line.
    object->Shell->objects_.erase(Resource);
  });
  objects_[Resource] = std::move(object);
}

void XdgShell::GetXdgSurface(wl_client*, wl_resource* Base, std::uint32_t Id,
                             wl_resource* SurfaceResource) {
  static const struct xdg_surface_interface kImpl = {
      DestroyResource,
      [](wl_client* Client, wl_resource* Resource, std::uint32_t Id) {
        Object(Resource)->Shell->GetToplevel(Client, Resource, Id);
      },
      [](wl_client* Client, wl_resource* Resource, std::uint32_t Id, wl_resource* Parent,
         wl_resource* Positioner) {
        Object(Resource)->Shell->GetPopup(Client, Resource, Id, Parent, Positioner);
      },
      [](wl_client*, wl_resource* Resource, std::int32_t, std::int32_t, std::int32_t Width,
         std::int32_t Height) {
        RecordOf(Resource, [=](SurfaceRecord& Record) {
          Record.GeometryWidth = Width;
          Record.GeometryHeight = Height;
        });
      },
      [](wl_client*, wl_resource* Resource, std::uint32_t Serial) {
        // The serial is stored as the client sent it. It equals ConfiguredSerial once the client
        // has acknowledged the latest configure.
        RecordOf(Resource, [=](SurfaceRecord& Record) { Record.AckedSerial = Serial; });
      }};
  wl_resource* resource = CreateFor(Base, xdg_surface_interface, Id);
  if (resource == nullptr) return;
  Surface* surface = Surface::From(SurfaceResource);
  Track(resource, &kImpl, *surface);
  surface->XdgSurface = resource;
}

void XdgShell::GetToplevel(wl_client*, wl_resource* XdgSurface, std::uint32_t Id) {
  static const struct xdg_toplevel_interface kImpl = {
      DestroyResource,
      [](wl_client*, wl_resource* Resource, wl_resource* Parent) {
        // A null parent, or one whose wl_surface is gone, is recorded as 0.
        Surface* parent = Parent != nullptr ? Object(Parent)->Target : nullptr;
        const std::uint32_t id = parent != nullptr ? parent->Id() : 0;
        RecordOf(Resource, [id](SurfaceRecord& Record) { Record.ParentId = id; });
      },
      [](wl_client*, wl_resource* Resource, const char* Title) {
        // The assignment copies the text, which libwayland keeps only for the length of the
        // request.
        RecordOf(Resource, [&](SurfaceRecord& Record) { Record.Title = Title; });
      },
      [](wl_client*, wl_resource* Resource, const char* AppId) {
        RecordOf(Resource, [&](SurfaceRecord& Record) { Record.AppId = AppId; });
      },
      [](wl_client*, wl_resource*, wl_resource*, std::uint32_t, std::int32_t, std::int32_t) {},
      [](wl_client*, wl_resource*, wl_resource*, std::uint32_t) {},
      [](wl_client*, wl_resource*, wl_resource*, std::uint32_t, std::uint32_t) {},
      [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {},
      [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {},
      [](wl_client*, wl_resource*) {},
      [](wl_client*, wl_resource*) {},
      [](wl_client*, wl_resource*, wl_resource*) {},
      [](wl_client*, wl_resource*) {},
      [](wl_client*, wl_resource*) {}};
  // Null if the client destroyed the wl_surface but kept its xdg_surface. The role is taken before
  // the resource is created, so a refused client gets a protocol error and no toplevel.
  Surface* surface = Object(XdgSurface)->Target;
  if (surface == nullptr ||
      !surface->TakeRole(SurfaceRole::Toplevel, XdgSurface, XDG_WM_BASE_ERROR_ROLE)) {
    return;
  }
  wl_resource* resource = CreateFor(XdgSurface, xdg_toplevel_interface, Id);
  if (resource == nullptr) return;
  Track(resource, &kImpl, *surface);
  surface->XdgRole = resource;
  // The initial commit, without a buffer, asks for the first configure.
  surface->OnCommit = [this, surface, sent = false](bool) mutable {
    // The hook keeps its own flag and ignores the argument, which tells whether this was the
    // surface's first commit ever. A surface that had committed before it became a toplevel thus
    // still gets its configure.
    if (sent) return;
    sent = true;
    SendConfigure(*surface, options_.ToplevelWidth, options_.ToplevelHeight);
  };
}

void XdgShell::GetPopup(wl_client*, wl_resource* XdgSurface, std::uint32_t Id, wl_resource* Parent,
                        wl_resource* PositionerResource) {
  static const struct xdg_popup_interface kImpl = {
      DestroyResource, [](wl_client*, wl_resource*, wl_resource*, std::uint32_t) {},
      [](wl_client*, wl_resource* Resource, wl_resource* Positioner, std::uint32_t Token) {
        XdgObject* object = Object(Resource);
        if (object->Target == nullptr) return;
        // The new placement must be stored before SendConfigure, which reads it from popups_.
        object->Shell->popups_[object->Target->Id()] = object->Shell->positioners_[Positioner];
        // Goes ahead of the configure, so that the client can match its token to the position that
        // follows.
        xdg_popup_send_repositioned(Resource, Token);
        // The zeros are placeholders: a popup's size comes from the stored placement.
        object->Shell->SendConfigure(*object->Target, 0, 0);
      }};
  Surface* surface = Object(XdgSurface)->Target;
  if (surface == nullptr ||
      !surface->TakeRole(SurfaceRole::Popup, XdgSurface, XDG_WM_BASE_ERROR_ROLE)) {
    return;
  }
  wl_resource* resource = CreateFor(XdgSurface, xdg_popup_interface, Id);
  if (resource == nullptr) return;
  Track(resource, &kImpl, *surface);
  surface->XdgRole = resource;
  // Copied, because a client may destroy or change its positioner as soon as the popup exists.
  popups_[surface->Id()] = positioners_[PositionerResource];
  Surface* parent = Parent != nullptr ? Object(Parent)->Target : nullptr;
  const std::uint32_t parent_id = parent != nullptr ? parent->Id() : 0;
  surface->Record([parent_id](SurfaceRecord& Record) { Record.ParentId = parent_id; });
  surface->OnCommit = [this, surface, sent = false](bool) mutable {
    if (sent) return;
    sent = true;
    SendConfigure(*surface, 0, 0);
  };
}

// Sends the role's own configure, then the xdg_surface configure that completes it, and records
// what was sent. XdgRole and XdgSurface must both be set. Width and Height count for a toplevel
// only.
void XdgShell::SendConfigure(Surface& Target, int Width, int Height) {
  const std::uint32_t serial = wl_display_next_serial(wl_client_get_display(Target.Client()));
  if (Target.Role() == SurfaceRole::Toplevel) {
    wl_array states;
    wl_array_init(&states);
    auto* activated = static_cast<std::uint32_t*>(wl_array_add(&states, sizeof(std::uint32_t)));
    // If the array could not grow, the configure still goes out, with no states in it.
    if (activated != nullptr) *activated = XDG_TOPLEVEL_STATE_ACTIVATED;
    xdg_toplevel_send_configure(Target.XdgRole, Width, Height, &states);
    wl_array_release(&states);
  } else {
    // Popups stay where the positioner put them: nothing constrains them here.
    const Positioner& placed = popups_[Target.Id()];
    // Overwriting the parameters makes the record below show the size the popup was really given.
    Width = placed.Width;
    Height = placed.Height;
    // The position is the anchor rectangle's origin plus the offset: an anchor at 10, 20 with an
    // offset of 5, -2 puts the popup at 15, 18.
    xdg_popup_send_configure(Target.XdgRole, placed.AnchorX + placed.OffsetX,
                             placed.AnchorY + placed.OffsetY, Width, Height);
  }
  // Has to come after the role's event: it marks the end of the configure sequence, and its serial
  // is the one the client acknowledges.
  xdg_surface_send_configure(Target.XdgSurface, serial);
  Target.Record([=](SurfaceRecord& Record) {
    Record.ConfiguredWidth = Width;
    Record.ConfiguredHeight = Height;
    Record.ConfiguredSerial = serial;
  });
}

}  // namespace wltest
