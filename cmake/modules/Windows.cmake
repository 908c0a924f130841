# Everything the Windows build adds to the program: its resources, the texts
# that travel with it, where it installs, its installer, and Wine to run it
# where it was cross-compiled.
if(CMAKE_CROSSCOMPILING)
  include(WineEmulator)
endif()
include(WindowsResources)
include(WindowsNotices)

install(TARGETS lifespan RUNTIME DESTINATION .)
install(FILES ${LIFESPAN_WINDOWS_TEXTS} DESTINATION .)

# The .zip: the stripped program and its texts in one folder of the
# release's name. zip -X leaves out the builder's uid and gid and -D the
# folder entries; the modes are set here, not by the umask; a zip's times
# are local times, so it runs in UTC, and a release (SOURCE_DATE_EPOCH)
# gives every file that time.
find_program(LIFESPAN_ZIP_PROGRAM zip REQUIRED)
set(zip_name lifespan-${PROJECT_VERSION}-win64)
set(zip_work ${PROJECT_BINARY_DIR}/zip)
set(LIFESPAN_ZIP ${PROJECT_BINARY_DIR}/packages/${zip_name}.zip)
set(zip_texts)
foreach(text IN LISTS LIFESPAN_WINDOWS_TEXTS)
  cmake_path(GET text FILENAME name)
  list(APPEND zip_texts ${zip_name}/${name})
endforeach()
set(zip_entries ${zip_name}/lifespan.exe ${zip_texts})
list(SORT zip_entries)
set(zip_times)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(zip_times COMMAND touch --no-dereference
    --date=@$ENV{SOURCE_DATE_EPOCH} ${zip_entries})
endif()
file(MAKE_DIRECTORY ${zip_work})
add_custom_command(
  OUTPUT ${LIFESPAN_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_name} ${LIFESPAN_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_name}
    ${PROJECT_BINARY_DIR}/packages
  COMMAND ${CMAKE_STRIP} -o ${zip_name}/lifespan.exe $<TARGET_FILE:lifespan>
  COMMAND ${CMAKE_COMMAND} -E copy ${LIFESPAN_WINDOWS_TEXTS} ${zip_name}
  COMMAND chmod 0755 ${zip_name}/lifespan.exe
  COMMAND chmod 0644 ${zip_texts}
  ${zip_times}
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
    ${LIFESPAN_ZIP_PROGRAM} -X -D -q ${LIFESPAN_ZIP} ${zip_entries}
  WORKING_DIRECTORY ${zip_work}
  DEPENDS lifespan ${LIFESPAN_WINDOWS_TEXTS}
  COMMENT "Making ${zip_name}.zip"
  VERBATIM)
add_custom_target(zip ALL DEPENDS ${LIFESPAN_ZIP})

include(WindowsInstaller)
