#include "backends/linux/FontConfiguration.h"

#include <cstdlib>
#include <memory>

namespace vcl::linuxui {
namespace {

struct ConfigDestroy {
  void operator()(FcConfig* Config) const { FcConfigDestroy(Config); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDestroy>;

bool NamesCacheFolders(FcConfig* Config) {
  FcStrList* folders = FcConfigGetCacheDirs(Config);
  if (folders == nullptr) return false;
  const bool any = FcStrListNext(folders) != nullptr;
  FcStrListDone(folders);
  return any;
}

bool Load() {
  // Asked to tell how it reads its configuration, fontconfig does so only in its own start-up.
  const char* debug = std::getenv("FC_DEBUG");
  if (debug == nullptr || *debug == '\0') {
    ConfigPtr config(ReadFontConfiguration());
    // The current configuration from here on, for the rest of the process: whether fontconfig
    // takes a reference of its own differs between its versions, so ours is kept.
    if (config && FcConfigSetCurrent(config.get())) {
      static_cast<void>(config.release());
      return true;
    }
  }
  return FcInit() != FcFalse;
}

}  // namespace

FcConfig* ReadFontConfiguration() {
  ConfigPtr config(FcConfigCreate());
  if (!config) return nullptr;
  // The default file (or FONTCONFIG_FILE's) with everything it includes; quiet, as a failure
  // is fontconfig's own start-up's to tell.
  if (!FcConfigParseAndLoad(config.get(), nullptr, FcFalse)) return nullptr;
  if (!NamesCacheFolders(config.get())) return nullptr;
  if (!FcConfigBuildFonts(config.get())) return nullptr;
  return config.release();
}

void LoadFontConfiguration() {
  // A failure shows again, and is told, at the first match.
  [[maybe_unused]] static const bool loaded = Load();
}

}  // namespace vcl::linuxui
