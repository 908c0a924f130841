# The Windows program's resources: a version built from the project's one
# version number, a manifest (asInvoker, Windows 10 and 11) and the icon that
# packaging/windows/make_icon.py draws. Adds them to the target lifespan.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(LIFESPAN_VERSION_QUAD ${PROJECT_VERSION}.0)
string(REPLACE "." "," LIFESPAN_VERSION_COMMAS ${LIFESPAN_VERSION_QUAD})
set(resources ${PROJECT_BINARY_DIR}/resources)
set(LIFESPAN_ICON ${resources}/lifespan.ico)
set(LIFESPAN_MANIFEST ${resources}/lifespan.exe.manifest)
set(packaging ${PROJECT_SOURCE_DIR}/packaging/windows)

add_custom_command(
  OUTPUT ${LIFESPAN_ICON}
  COMMAND ${Python3_EXECUTABLE} ${packaging}/make_icon.py ${LIFESPAN_ICON}
  DEPENDS ${packaging}/make_icon.py
  COMMENT "Drawing the icon"
  VERBATIM)
configure_file(${packaging}/lifespan.exe.manifest.in ${LIFESPAN_MANIFEST}
  @ONLY)
configure_file(${packaging}/lifespan.rc.in ${resources}/lifespan.rc @ONLY)
# The icon is drawn here, where the program's own folder cannot see the
# command that makes it: a target of its own draws it first.
add_custom_target(lifespan_icon DEPENDS ${LIFESPAN_ICON})
add_dependencies(lifespan lifespan_icon)
set_source_files_properties(${resources}/lifespan.rc PROPERTIES
  OBJECT_DEPENDS "${LIFESPAN_ICON};${LIFESPAN_MANIFEST}")
target_sources(lifespan PRIVATE ${resources}/lifespan.rc)
