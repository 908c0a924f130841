# Each library's public include folder holds its own headers alone, so that
# a library reaches only the headers of those it links: the dialogue those
# of the console and the estimate, the console and the estimate none but
# their own, and a lower layer that names a higher one's header fails to
# compile. The headers stay where they are, beside their sources.

# Gives \p target, the library of the folder src/NAME being configured, the
# public include folder include/NAME of the build tree, in which
# "NAME/FILE" finds src/NAME/FILE and nothing else finds anything. Each
# header there includes the one in src/ by its full path: the compiler
# reads, reports and records the source's own file.
function(lifespan_public_headers target)
  set(source ${CMAKE_CURRENT_SOURCE_DIR})
  cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/src
    OUTPUT_VARIABLE name)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${source}
    ${source}/*.h ${source}/*.inc)
  # A header gone from the source goes from the folder too.
  file(GLOB_RECURSE forwarded RELATIVE ${root}/${name} ${root}/${name}/*)
  foreach(header IN LISTS forwarded)
    if(NOT header IN_LIST headers)
      file(REMOVE ${root}/${name}/${header})
    endif()
  endforeach()
  # Rewritten only when it changes, so a new configuring rebuilds nothing.
  foreach(header IN LISTS headers)
    file(CONFIGURE OUTPUT ${root}/${name}/${header}
      CONTENT "#include \"${source}/${header}\"\n")
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
