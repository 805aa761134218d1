// The Wayland start-up floor: the least a client must do to show imaview's first frame, with
// no toolkit and no framework: connect, make an xdg toplevel (its frame asked of the
// compositor, as imaview asks), open the sans face through fontconfig and FreeType at the
// form's text size, and commit a wl_shm buffer of each size the compositor gives, in the form's
// face colour with "Button1" drawn where imaview draws it, until it is ended.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>

#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

constexpr int FontPixels = 11;  // MS Sans Serif, 8 points at 96 dpi, as the form sets it
constexpr std::uint32_t Face = 0xFFD4D0C8;
constexpr int TextX = 216 + 19;  // Button1's caption in the form's client area
constexpr int TextY = 24 + 17;
constexpr int DefaultWidth = 339;  // the client area of a 347 x 256 form
constexpr int DefaultHeight = 229;

struct Client {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
  zxdg_decoration_manager_v1* decorations = nullptr;
  int width = 0;
  int height = 0;
  bool configured = false;  // a configure waits to be drawn for
};

void OnGlobal(void* Data, wl_registry* Registry, std::uint32_t Name, const char* Interface,
              std::uint32_t) {
  auto* c = static_cast<Client*>(Data);
  if (std::strcmp(Interface, wl_compositor_interface.name) == 0) {
    c->compositor =
        static_cast<wl_compositor*>(wl_registry_bind(Registry, Name, &wl_compositor_interface, 4));
  } else if (std::strcmp(Interface, wl_shm_interface.name) == 0) {
    c->shm = static_cast<wl_shm*>(wl_registry_bind(Registry, Name, &wl_shm_interface, 1));
  } else if (std::strcmp(Interface, xdg_wm_base_interface.name) == 0) {
    c->shell =
        static_cast<xdg_wm_base*>(wl_registry_bind(Registry, Name, &xdg_wm_base_interface, 1));
  } else if (std::strcmp(Interface, zxdg_decoration_manager_v1_interface.name) == 0) {
    c->decorations = static_cast<zxdg_decoration_manager_v1*>(
        wl_registry_bind(Registry, Name, &zxdg_decoration_manager_v1_interface, 1));
  }
}

void DrawText(std::uint32_t* Pixels, int Width, int Height) {
  FcInit();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans"));
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, FontPixels);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FT_Init_FreeType(&library) == 0 &&
      FT_New_Face(library, reinterpret_cast<const char*>(file), 0, &face) == 0) {
    FT_Set_Pixel_Sizes(face, 0, FontPixels);
    int pen = TextX;
    for (const char* c = "Button1"; *c != '\0'; ++c) {
      if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_RENDER) != 0) continue;
      const FT_Bitmap& glyph = face->glyph->bitmap;
      for (unsigned row = 0; row < glyph.rows; ++row) {
        const int y = TextY - face->glyph->bitmap_top + static_cast<int>(row);
        for (unsigned col = 0; col < glyph.width; ++col) {
          const int x = pen + face->glyph->bitmap_left + static_cast<int>(col);
          if (x < 0 || y < 0 || x >= Width || y >= Height) continue;
          const unsigned ink = glyph.buffer[row * static_cast<unsigned>(glyph.pitch) + col];
          const unsigned back = Pixels[y * Width + x] & 0xFF;
          const unsigned grey = back * (255 - ink) / 255;
          Pixels[y * Width + x] = 0xFF000000u | grey << 16 | grey << 8 | grey;
        }
      }
      pen += static_cast<int>(face->glyph->advance.x >> 6);
    }
  }
  if (face != nullptr) FT_Done_Face(face);
  if (library != nullptr) FT_Done_FreeType(library);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return 1;
  Client c;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener registryListener{&OnGlobal,
                                                     [](void*, wl_registry*, std::uint32_t) {}};
  wl_registry_add_listener(registry, &registryListener, &c);
  wl_display_roundtrip(display);
  if (c.compositor == nullptr || c.shm == nullptr || c.shell == nullptr) return 1;
  static const xdg_wm_base_listener shellListener{
      [](void*, xdg_wm_base* Shell, std::uint32_t Serial) { xdg_wm_base_pong(Shell, Serial); }};
  xdg_wm_base_add_listener(c.shell, &shellListener, nullptr);
  wl_surface* surface = wl_compositor_create_surface(c.compositor);
  xdg_surface* xdg = xdg_wm_base_get_xdg_surface(c.shell, surface);
  static const xdg_surface_listener surfaceListener{
      [](void* Data, xdg_surface* Surface, std::uint32_t Serial) {
        xdg_surface_ack_configure(Surface, Serial);
        static_cast<Client*>(Data)->configured = true;
      }};
  xdg_surface_add_listener(xdg, &surfaceListener, &c);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg);
  static const xdg_toplevel_listener toplevelListener{
      [](void* Data, xdg_toplevel*, std::int32_t Width, std::int32_t Height, wl_array*) {
        static_cast<Client*>(Data)->width = Width;
        static_cast<Client*>(Data)->height = Height;
      },
      [](void*, xdg_toplevel*) {}, nullptr, nullptr};
  xdg_toplevel_add_listener(toplevel, &toplevelListener, &c);
  xdg_toplevel_set_title(toplevel, "Form1");
  xdg_toplevel_set_app_id(toplevel, "imaview-startup-floor");
  if (c.decorations != nullptr) {
    zxdg_toplevel_decoration_v1_set_mode(
        zxdg_decoration_manager_v1_get_toplevel_decoration(c.decorations, toplevel),
        ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
  wl_surface_commit(surface);
  // A frame for every configure, in a fresh buffer of its size, as long as the benchmark lets
  // it run: a tiling compositor maps the window at its own size first, then gives it its tile.
  while (wl_display_dispatch(display) >= 0) {
    if (!c.configured) continue;
    c.configured = false;
    const int width = c.width > 0 ? c.width : DefaultWidth;
    const int height = c.height > 0 ? c.height : DefaultHeight;
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    const int fd = memfd_create("floor", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) return 1;
    auto* pixels = static_cast<std::uint32_t*>(
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    if (pixels == MAP_FAILED) return 1;
    for (std::size_t i = 0; i < bytes / 4; ++i) pixels[i] = Face;
    DrawText(pixels, width, height);
    wl_shm_pool* pool = wl_shm_create_pool(c.shm, fd, static_cast<std::int32_t>(bytes));
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage_buffer(surface, 0, 0, width, height);
    wl_surface_commit(surface);
  }
  return 0;
}
