# Checks a Windows module the way a host sees it: a 64-bit DLL with exactly the three VST 3
# entry exports, importing only from the DLLs it is known to need, each shipped with every
# Windows (the C++ run-time is linked in statically).
#   cmake -DOBJDUMP=<objdump> -DMODULE=<dll> -P check_module_exports.cmake
cmake_minimum_required(VERSION 3.25)
set(expected_exports ExitDll GetPluginFactory InitDll)
# kernel32 and msvcrt: the C run-time and the system; ole32: GUIDs; user32: the editor's windows,
# messages and timers; gdi32: its back buffer; gdiplus: its drawing.
set(allowed_dlls gdi32 gdiplus kernel32 msvcrt ole32 user32)

execute_process(COMMAND ${OBJDUMP} -p ${MODULE} RESULT_VARIABLE rc OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump -p ${MODULE} failed: ${err}")
endif()

if(NOT dump MATCHES "file format pei-x86-64")
  message(FATAL_ERROR "${MODULE} is not a 64-bit Windows module")
endif()

set(exports "")
string(FIND "${dump}" "[Ordinal/Name Pointer] Table" at)
if(at GREATER -1)
  string(SUBSTRING "${dump}" ${at} -1 table)
  string(FIND "${table}" "\n\n" end)
  string(SUBSTRING "${table}" 0 ${end} table)
  string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" rows "${table}")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${row}")
    list(APPEND exports "${name}")
  endforeach()
endif()
list(SORT exports)

string(REGEX MATCHALL "DLL Name: [^\n]+" rows "${dump}")
set(imports "")
set(foreign "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^DLL Name: ([^\n]+)$" "\\1" dll "${row}")
  string(STRIP "${dll}" dll)
  list(APPEND imports "${dll}")
  string(TOLOWER "${dll}" lower)
  string(REGEX REPLACE "\\.dll$" "" base "${lower}")
  if(NOT base IN_LIST allowed_dlls AND NOT base MATCHES "^(api|ext)-ms-win-")
    list(APPEND foreign "${dll}")
  endif()
endforeach()

message(STATUS "exports: ${exports}")
message(STATUS "imports: ${imports}")
if(NOT exports STREQUAL expected_exports)
  message(FATAL_ERROR "exports are [${exports}], expected [${expected_exports}]")
endif()
if(foreign)
  message(FATAL_ERROR "imports from DLLs outside the allowed set [${allowed_dlls}]: ${foreign}")
endif()
if(NOT imports)
  message(FATAL_ERROR "no imports found: not a module objdump understood")
endif()
