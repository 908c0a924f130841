# The Windows Installer package, made with wixl from
# packaging/windows/lifespan.wxs.in. Its UpgradeCode stands for ever; the
# ProductCode and the component codes are derived from it, the first by the
# version, so a later version upgrades an earlier one in place.
#
# wixl stamps the package with the clock and a random package code, and its
# cabinet with the files' times. With SOURCE_DATE_EPOCH (a release build)
# the files get that time, wixl runs with its clock stopped at it, and
# msibuild then sets the package code to one derived from the version and
# that time, so one commit makes one package, byte for byte.
find_program(LIFESPAN_WIXL wixl REQUIRED)
set(LIFESPAN_UPGRADE_CODE 0F1527FC-4841-4CDC-970A-53291848C28F)

# Sets \p variable to the GUID derived from the upgrade code and \p name,
# the same in every build.
function(lifespan_derived_code variable name)
  string(UUID code NAMESPACE ${LIFESPAN_UPGRADE_CODE} NAME "${name}"
    TYPE SHA1 UPPER)
  set(${variable} ${code} PARENT_SCOPE)
endfunction()

# Adds the target \p target that makes \p msi, the installer of lifespan
# claiming to be of version \p version.
function(lifespan_add_installer target version msi)
  set(LIFESPAN_MSI_VERSION ${version})
  lifespan_derived_code(LIFESPAN_PRODUCT_CODE "product ${version}")
  lifespan_derived_code(LIFESPAN_PROGRAM_COMPONENT "component program")
  lifespan_derived_code(LIFESPAN_TEXTS_COMPONENT "component texts")
  lifespan_derived_code(LIFESPAN_SHORTCUT_COMPONENT "component shortcut")

  set(clock)
  set(fixed_file_times)
  set(fixed_package_code)
  # wixl takes each file by a name relative to where it runs: the stripped
  # program and the rest are gathered in one folder.
  set(folder ${PROJECT_BINARY_DIR}/installer/${target})
  set(gathered ${LIFESPAN_WINDOWS_TEXTS}
    ${PROJECT_BINARY_DIR}/resources/lifespan.ico)
  set(files lifespan.exe)
  foreach(file IN LISTS gathered)
    cmake_path(GET file FILENAME name)
    list(APPEND files ${name})
  endforeach()
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(fixed_file_times COMMAND touch --no-dereference
      --date=@$ENV{SOURCE_DATE_EPOCH} ${files})
    find_program(LIFESPAN_FAKETIME faketime REQUIRED)
    find_program(LIFESPAN_MSIBUILD msibuild REQUIRED)
    string(TIMESTAMP release_time "%Y-%m-%d %H:%M:%S" UTC)
    # faketime reads the time it is given as local time: UTC, as it is.
    set(clock ${CMAKE_COMMAND} -E env TZ=UTC
      ${LIFESPAN_FAKETIME} -f ${release_time})
    lifespan_derived_code(package_code
      "package ${version} $ENV{SOURCE_DATE_EPOCH}")
    set(fixed_package_code COMMAND ${clock} ${LIFESPAN_MSIBUILD} ${msi}
      -s lifespan ${LIFESPAN_VENDOR} "x64\\;1033" "{${package_code}}")
  endif()

  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/lifespan.wxs.in
    ${folder}/lifespan.wxs @ONLY)
  # wixl may fail and still end with status 0: a package that is not there
  # afterwards fails the build.
  cmake_path(GET msi PARENT_PATH msi_folder)
  add_custom_command(
    OUTPUT ${msi}
    COMMAND ${CMAKE_STRIP} -o lifespan.exe $<TARGET_FILE:lifespan>
    COMMAND ${CMAKE_COMMAND} -E copy ${gathered} .
    ${fixed_file_times}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${msi_folder}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${msi}
    COMMAND ${clock} ${LIFESPAN_WIXL} --arch x64 -o ${msi} lifespan.wxs
    COMMAND ${CMAKE_COMMAND} -E sha256sum ${msi}
    ${fixed_package_code}
    WORKING_DIRECTORY ${folder}
    DEPENDS lifespan ${folder}/lifespan.wxs ${gathered}
    COMMENT "Making the installer ${msi}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${msi})
endfunction()

set(LIFESPAN_MSI
  ${PROJECT_BINARY_DIR}/packages/lifespan-${PROJECT_VERSION}-win64.msi)
lifespan_add_installer(msi ${PROJECT_VERSION} ${LIFESPAN_MSI})
