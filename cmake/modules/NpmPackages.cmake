# The npm packages that tests/web/package-lock.json pins (what drives the
# page's checks in their browsers) live outside every source and build
# tree, in the user's cache, in a folder named for the lock file's hash:
# scripts/setup fetches them there once, and every clone and build tree of
# the user finds them without fetching. Run as a script (cmake -P), this
# prints that folder, for a script that runs one of them.
get_filename_component(LIFESPAN_NPM_LOCK
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/web/package-lock.json ABSOLUTE)

# Sets ${variable} to the folder that holds the packages of the lock file.
function(lifespan_npm_packages_folder variable)
  if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cache $ENV{XDG_CACHE_HOME})
  elseif(NOT "$ENV{HOME}" STREQUAL "")
    set(cache $ENV{HOME}/.cache)
  else()
    message(FATAL_ERROR "Neither XDG_CACHE_HOME nor HOME is set: "
      "no cache holds the page's npm packages")
  endif()
  file(SHA256 ${LIFESPAN_NPM_LOCK} hash)
  string(SUBSTRING ${hash} 0 16 key)
  set(${variable} ${cache}/lifespan/npm/${key} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  lifespan_npm_packages_folder(folder)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${folder})
  return()
endif()

# Sets ${variable} to the folder, once the packages there are those that
# the lock file pins (scripts/setup puts a copy of it beside them, and the
# folder appears only once they are whole); a change of the lock file
# configures the build again.
function(lifespan_npm_packages variable)
  lifespan_npm_packages_folder(folder)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${LIFESPAN_NPM_LOCK})
  file(SHA256 ${LIFESPAN_NPM_LOCK} pinned)
  set(installed "")
  if(EXISTS ${folder}/package-lock.json)
    file(SHA256 ${folder}/package-lock.json installed)
  endif()
  if(NOT installed STREQUAL pinned)
    message(FATAL_ERROR "The page's checks need the npm packages that "
      "tests/web/package-lock.json pins, in ${folder}: run scripts/setup")
  endif()
  set(${variable} ${folder} PARENT_SCOPE)
endfunction()
