#pragma once

#include <fontconfig/fontconfig.h>

namespace vcl::linuxui {

// fontconfig's configuration and font list as FcInit builds them, less the second pass FcInit
// makes over the template folder (conf.avail): that pass only collects the files' descriptions
// for fc-conflist, changes no match, and is a third of the time a program takes to start.

// A new configuration with its fonts, or null when the configuration file cannot be read or
// names no cache folder: fontconfig's own start-up then has the fallback and the warnings.
FcConfig* ReadFontConfiguration();

// Makes that configuration the current one, once per process; fontconfig's own FcInit where it
// cannot be read, or where FC_DEBUG asks fontconfig to tell what it reads. Call before the first
// use of fontconfig's current configuration.
void LoadFontConfiguration();

}  // namespace vcl::linuxui
