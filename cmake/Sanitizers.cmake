option(GLIMMER_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(GLIMMER_SANITIZE)
  # No recovery: every finding ends the process, so it fails its test.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
# Coverage for libFuzzer in every library the fuzz targets link.
if(GLIMMER_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
