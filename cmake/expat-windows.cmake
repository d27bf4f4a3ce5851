# expat for the Windows build, compiled from Debian's source package (Debian ships no
# MinGW build of it). Afterwards find_package(EXPAT) finds it and EXPAT::EXPAT links it,
# exactly as in the native build.
#
# TOVEK_EXPAT_SOURCE_DIR may name an unpacked expat source tree (the folder with lib/expat.h)
# to skip the download. Otherwise `apt-get source` fetches the package once per build tree;
# it needs a deb-src entry, which tools/deps.sh adds.

set(TOVEK_EXPAT_SOURCE_DIR "" CACHE PATH "Unpacked expat source tree for the Windows build")

function(tovek_fetch_expat_source out_var)
  set(work ${CMAKE_BINARY_DIR}/_deps/expat-debian)
  file(GLOB found LIST_DIRECTORIES true ${work}/expat-*/expat/lib/expat.h)
  if(NOT found)
    file(REMOVE_RECURSE ${work})
    file(MAKE_DIRECTORY ${work})
    # The newest version first; the release suite's when a mirror lacks the update's source.
    foreach(request expat expat/bookworm)
      message(STATUS "Fetching Debian's source package: apt-get source ${request}")
      execute_process(COMMAND apt-get source -q ${request}
        WORKING_DIRECTORY ${work} RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
      file(GLOB found LIST_DIRECTORIES true ${work}/expat-*/expat/lib/expat.h)
      if(rc EQUAL 0 AND found)
        break()
      endif()
      set(found "")
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "Could not fetch expat's source package (run tools/deps.sh to add a "
        "deb-src entry, or set TOVEK_EXPAT_SOURCE_DIR):\n${log}")
    endif()
  endif()
  list(GET found 0 header)
  get_filename_component(lib_dir ${header} DIRECTORY)
  get_filename_component(src_dir ${lib_dir} DIRECTORY)
  set(${out_var} ${src_dir} PARENT_SCOPE)
endfunction()

if(TOVEK_EXPAT_SOURCE_DIR)
  set(tovek_expat_src ${TOVEK_EXPAT_SOURCE_DIR})
else()
  tovek_fetch_expat_source(tovek_expat_src)
endif()

# A static library, without the package's tools, tests and install rules.
set(EXPAT_SHARED_LIBS OFF)
set(EXPAT_BUILD_TOOLS OFF)
set(EXPAT_BUILD_EXAMPLES OFF)
set(EXPAT_BUILD_TESTS OFF)
set(EXPAT_BUILD_DOCS OFF)
set(EXPAT_BUILD_FUZZERS OFF)
set(EXPAT_BUILD_PKGCONFIG OFF)
set(EXPAT_ENABLE_INSTALL OFF)
# Debian's security patches test `#if XML_DTD == 1`, as its autotools build defines it;
# the package's CMake build would define it empty. DTD support stays on, defined here.
set(EXPAT_DTD OFF)
add_subdirectory(${tovek_expat_src} ${CMAKE_BINARY_DIR}/_deps/expat-build)
target_compile_definitions(expat PRIVATE XML_DTD=1)

add_library(EXPAT::EXPAT ALIAS expat)
set(EXPAT_INCLUDE_DIR ${tovek_expat_src}/lib CACHE PATH "" FORCE)
set(EXPAT_LIBRARY expat CACHE STRING "" FORCE)
