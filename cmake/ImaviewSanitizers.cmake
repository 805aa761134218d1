# The asan preset's build: AddressSanitizer (leak checking included) and
# UndefinedBehaviorSanitizer on every target, stopping at the first report.
option(IMAVIEW_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(IMAVIEW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
