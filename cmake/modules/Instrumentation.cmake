# What the sanitizer, fuzz and coverage builds add, so each preset only
# switches it on: the options of lifespan_instrumentation, which each of
# the program's libraries links publicly. Their code is instrumented, and
# so is every target that links them (the program, the tests, the fuzzer),
# whose links then take the run-time libraries that the code calls.
add_library(lifespan_instrumentation INTERFACE)
if(LIFESPAN_SANITIZE)
  target_compile_options(lifespan_instrumentation INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  target_link_options(lifespan_instrumentation INTERFACE
    -fsanitize=address,undefined)
endif()
if(LIFESPAN_FUZZ)
  target_compile_options(lifespan_instrumentation INTERFACE
    -fsanitize=fuzzer-no-link)
endif()
if(LIFESPAN_COVERAGE)
  target_compile_options(lifespan_instrumentation INTERFACE
    -fprofile-instr-generate -fcoverage-mapping)
  target_link_options(lifespan_instrumentation INTERFACE
    -fprofile-instr-generate)
endif()
