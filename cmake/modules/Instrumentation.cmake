# What the sanitizer, fuzz and coverage builds add to every target, the
# test framework's too, so each preset only switches it on.
if(LIFESPAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(LIFESPAN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(LIFESPAN_COVERAGE)
  add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
  add_link_options(-fprofile-instr-generate)
endif()
