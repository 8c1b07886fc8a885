option(GLIMMER_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(GLIMMER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Coverage for libFuzzer in every library the fuzz targets link.
if(GLIMMER_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
