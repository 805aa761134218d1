/*
 * Compiles keymaps with xkbcommon and translates keycodes against the current keymap and modifier
 * state. The loaders each compile a keymap from their own source and hand it to SetKeymap, which
 * builds a fresh state before it replaces the old pair. UpdateModifiers then feeds that state, and
 * Translate and ActiveLayoutName read it. Until a keymap has loaded, updates are dropped and the
 * readers return default results.
 */
#include "backends/linux/Keyboard.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-names.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace vcl::linuxui {
namespace {

// wl_keyboard's keymap_format enum: only xkb_v1 carries a keymap.
constexpr std::uint32_t CompositorKeymapFormatXkbV1 = 1;

struct KeySym {
  xkb_keysym_t Sym;
  TKey Key;
};

// Shift+Tab arrives as ISO_Left_Tab; the keypad's arrows (without Num Lock) and Enter count as
// the main ones, as they did before xkbcommon.
constexpr KeySym Keys[] = {
    {XKB_KEY_Tab, TKey::Tab},      {XKB_KEY_ISO_Left_Tab, TKey::Tab},
    {XKB_KEY_Return, TKey::Enter}, {XKB_KEY_KP_Enter, TKey::Enter},
    {XKB_KEY_space, TKey::Space},  {XKB_KEY_Escape, TKey::Escape},
    {XKB_KEY_Left, TKey::Left},    {XKB_KEY_KP_Left, TKey::Left},
    {XKB_KEY_Right, TKey::Right},  {XKB_KEY_KP_Right, TKey::Right},
    {XKB_KEY_Up, TKey::Up},        {XKB_KEY_KP_Up, TKey::Up},
    {XKB_KEY_Down, TKey::Down},    {XKB_KEY_KP_Down, TKey::Down},
};

// Alt, and Meta and Super with it: Mod1 and Mod4 hold them in every usual keymap; the virtual
// names count where xkbcommon resolves them.
constexpr const char* AltModifiers[] = {XKB_MOD_NAME_ALT, XKB_MOD_NAME_LOGO, "Alt", "Meta",
                                        "Super"};

// xkbcommon answers -1 for a name the keymap does not have, so only a value above 0 counts as
// held.
bool ModifierActive(xkb_state* State, const char* Name) {
  return xkb_state_mod_name_is_active(State, Name, XKB_STATE_MODS_EFFECTIVE) > 0;
}

// Closes the descriptor at the end of the scope, also when an exception leaves it; copying is off
// because a second owner would close it again.
class OwnedFd {
 public:
  explicit OwnedFd(int Fd) : Fd_(Fd) {}
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  ~OwnedFd() {
    if (Fd_ >= 0) close(Fd_);
  }
  int Get() const { return Fd_; }

 private:
  int Fd_;
};

class Mapping {
 public:
  // A failed mmap does not throw here: the caller has to ask Failed() before it reads Text().
  Mapping(int Fd, std::size_t Size)
      : Data_(mmap(nullptr, Size, PROT_READ, MAP_PRIVATE, Fd, 0)), Size_(Size) {}
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  ~Mapping() {
    if (Data_ != MAP_FAILED) munmap(Data_, Size_);
  }
  bool Failed() const { return Data_ == MAP_FAILED; }
  // The view points into the mapping and is valid only as long as this object lives.
  std::string_view Text() const {
    // The compositor's size counts the closing NUL.
    std::string_view text(static_cast<const char*>(Data_), Size_);
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    return text;
  }

 private:
  void* Data_;
  std::size_t Size_;
};

}  // namespace

Keyboard::Keyboard() : Context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
  if (!Context_) throw std::runtime_error("Cannot start xkbcommon for the keyboard map.");
}

void Keyboard::LoadCompositorKeymap(int Fd, std::uint32_t Format, std::size_t Size) {
  // Owned before the first check, so the throws below close it too.
  const OwnedFd fd(Fd);
  if (Format != CompositorKeymapFormatXkbV1) {
    throw std::runtime_error("The compositor sent a keyboard map in an unknown format (" +
                             std::to_string(Format) + ").");
  }
  const Mapping map(fd.Get(), Size);
  // mmap refuses a length of 0, so an empty map fails as well; testing Size first gives it a
  // message of its own.
  if (Size == 0 || map.Failed()) {
    throw std::runtime_error(std::string("Cannot read the compositor's keyboard map: ") +
                             (Size == 0 ? "it is empty" : std::strerror(errno)) + ".");
  }
  // The text is passed with its length, so it needs no closing NUL, and the compiled keymap does
  // not depend on the mapping afterwards.
  KeymapPtr keymap(xkb_keymap_new_from_buffer(Context_.get(), map.Text().data(), map.Text().size(),
                                              XKB_KEYMAP_FORMAT_TEXT_V1,
                                              XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) throw std::runtime_error("The compositor's keyboard map does not compile.");
  SetKeymap(std::move(keymap));
}

void Keyboard::LoadKeymapText(std::string_view Text) {
  KeymapPtr keymap(xkb_keymap_new_from_buffer(Context_.get(), Text.data(), Text.size(),
                                              XKB_KEYMAP_FORMAT_TEXT_V1,
                                              XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) throw std::runtime_error("The keyboard map text does not compile.");
  SetKeymap(std::move(keymap));
}

void Keyboard::LoadKeymapNames(const KeymapNames& Names) {
  const auto field = [](const std::string& Value) {
    // In xkb_rule_names null asks for the default. The pointers borrow from Names, which outlives
    // the call.
    return Value.empty() ? nullptr : Value.c_str();
  };
  const xkb_rule_names names{field(Names.Rules), field(Names.Model), field(Names.Layout),
                             field(Names.Variant), field(Names.Options)};
  KeymapPtr keymap(xkb_keymap_new_from_names(Context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) {
    throw std::runtime_error("No keyboard map for layout \"" + Names.Layout + "\" (variant \"" +
                             Names.Variant + "\").");
  }
  SetKeymap(std::move(keymap));
}

void Keyboard::SetKeymap(KeymapPtr Keymap) {
  // Built before either member changes, so a failure leaves the old keymap and state together. A
  // new state has no modifiers held.
  std::unique_ptr<xkb_state, Unref> state(xkb_state_new(Keymap.get()));
  if (!state) throw std::runtime_error("Cannot keep the keyboard's state for its new map.");
  // The old state holds its own reference to the old keymap, which therefore lives until State_ is
  // replaced.
  Keymap_ = std::move(Keymap);
  State_ = std::move(state);
}

void Keyboard::UpdateModifiers(std::uint32_t Depressed, std::uint32_t Latched, std::uint32_t Locked,
                               std::uint32_t Group) {
  // The whole group goes in as the locked layout, with depressed and latched layouts at 0, so
  // Group 1 selects the keymap's second layout.
  if (State_) xkb_state_update_mask(State_.get(), Depressed, Latched, Locked, 0, 0, Group);
}

KeyTranslation Keyboard::Translate(std::uint32_t Keycode) const {
  KeyTranslation result;
  if (!State_) return result;
  // The keysym already reflects modifiers and layout. A key that yields none, or several at once,
  // gives XKB_KEY_NoSymbol, which is not in the table, so Key stays Other.
  const xkb_keysym_t sym = xkb_state_key_get_one_sym(State_.get(), Keycode);
  for (const KeySym& entry : Keys) {
    if (entry.Sym == sym) result.Key = entry.Key;
  }
  result.Shift.Shift = ModifierActive(State_.get(), XKB_MOD_NAME_SHIFT);
  result.Shift.Ctrl = ModifierActive(State_.get(), XKB_MOD_NAME_CTRL);
  for (const char* name : AltModifiers) {
    // One active name is enough: Super held alone already sets Alt.
    result.Shift.Alt = result.Shift.Alt || ModifierActive(State_.get(), name);
  }
  // Keymap_ needs no check of its own, since SetKeymap sets it together with State_.
  result.Repeats = xkb_keymap_key_repeats(Keymap_.get(), Keycode) != 0;
  return result;
}

std::string Keyboard::ActiveLayoutName() const {
  if (!State_) return {};
  const xkb_layout_index_t layout =
      xkb_state_serialize_layout(State_.get(), XKB_STATE_LAYOUT_EFFECTIVE);
  const char* name = xkb_keymap_layout_get_name(Keymap_.get(), layout);
  // A layout may have no name; the null is turned into an empty string because std::string cannot
  // be built from it.
  return name != nullptr ? name : "";
}

}  // namespace vcl::linuxui
