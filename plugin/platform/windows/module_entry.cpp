// The module's entry points on Windows: DllMain keeps the module handle, and the host's
// InitDll and ExitDll calls count loads.
#include <windows.h>

#include "module_file.hpp"
#include "tovek/platform/module_load.hpp"

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) tovek::platform::windows::dll_instance = instance;
  return TRUE;
}

__declspec(dllexport) bool InitDll() { return tovek::platform::module_loaded(tovek::platform::windows::dll_instance); }

__declspec(dllexport) bool ExitDll() { return tovek::platform::module_unloaded(); }
}
