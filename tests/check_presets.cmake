# Fails when the compiler's or the linker's flags of the configure preset "normal" are not those
# that `make` gives the normal build: dpkg-buildflags' with hardening=+all (CPPFLAGS and CXXFLAGS
# together, as CMake takes no CPPFLAGS; LDFLAGS), with ${sourceDir} standing for the source folder.
#   cmake -DSOURCE_DIR=... -P check_presets.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<the source folder> -P check_presets.cmake")
endif()

file(READ "${SOURCE_DIR}/CMakePresets.json" presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
set(preset "")
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${index} name)
  if(name STREQUAL "normal")
    string(JSON preset GET "${presets}" configurePresets ${index})
  endif()
endforeach()
if(preset STREQUAL "")
  message(FATAL_ERROR "CMakePresets.json has no configure preset \"normal\"")
endif()

# dpkg-buildflags maps the folder it runs in to ".": it runs in the source folder, as under make.
set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
function(debian_flags variable out)
  execute_process(COMMAND dpkg-buildflags --get ${variable} WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR
      "dpkg-buildflags --get ${variable} failed (${status}): is dpkg-dev installed?")
  endif()
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()
debian_flags(CPPFLAGS cpp_flags)
debian_flags(CXXFLAGS cxx_flags)
debian_flags(LDFLAGS linker_flags)

# check(VARIABLE EXPECTED): the preset's cache variable VARIABLE is EXPECTED.
set(failed FALSE)
function(check variable expected)
  string(JSON value ERROR_VARIABLE missing GET "${preset}" cacheVariables ${variable})
  if(missing)
    message(SEND_ERROR "the preset \"normal\" sets no ${variable}")
    set(failed TRUE PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "\${sourceDir}" "${SOURCE_DIR}" value "${value}")
  if(NOT value STREQUAL expected)
    message(SEND_ERROR "the preset \"normal\" has ${variable}\n  \"${value}\"\n"
      "where dpkg-buildflags gives\n  \"${expected}\"")
    set(failed TRUE PARENT_SCOPE)
  endif()
endfunction()
check(CMAKE_CXX_FLAGS "${cpp_flags} ${cxx_flags}")
check(CMAKE_EXE_LINKER_FLAGS "${linker_flags}")
if(failed)
  message(FATAL_ERROR "CMakePresets.json: give the preset \"normal\" Debian's flags above")
endif()
