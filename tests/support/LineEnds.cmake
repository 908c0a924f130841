# Reading bytes and checking Windows line ends, for the scripts that check
# what the programs write and what the packages carry.

# Sets result to the bytes of file, each as two hexadecimal digits and a
# blank: file(READ) as text would drop every CR.
function(lifespan_read_bytes file result)
  file(READ ${file} bytes HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
  set(${result} "${bytes}" PARENT_SCOPE)
endfunction()

# Fails, naming what, unless every line feed in bytes (as
# lifespan_read_bytes gives them) comes after a CR.
function(lifespan_require_crlf bytes what)
  string(REPLACE "0d 0a " "" bare "${bytes}")
  string(FIND "${bare}" "0a " bare_line_feed)
  if(NOT bare_line_feed EQUAL -1)
    message(FATAL_ERROR "${what} has a line end that is not CR LF")
  endif()
endfunction()
