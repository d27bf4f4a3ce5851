/*
 * Loads a shared library by path and finds symbols in it, with one branch for Windows and one for
 * systems with dlopen. On failure, open returns null and puts a reason in error. Otherwise the
 * object it returns owns the library handle and releases it in its destructor, so symbols found
 * through it stay usable only while that object lives.
 */
#include "shared_library.hpp"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace test_host {

#if defined(_WIN32)

std::unique_ptr<SharedLibrary> SharedLibrary::open(const std::string& path, std::string& error) {
  // With a length of -1 the conversion counts the terminating null. A failed conversion gives 0,
  // and the buffer is then still given one null character.
  const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), length);
  HMODULE module = LoadLibraryW(wide.c_str());
  if (!module) {
    error = "LoadLibraryW failed with error " + std::to_string(GetLastError());
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(reinterpret_cast<void*>(module)));
}

SharedLibrary::~SharedLibrary() { FreeLibrary(reinterpret_cast<HMODULE>(handle)); }

void* SharedLibrary::symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle), name));
}

#else

std::unique_ptr<SharedLibrary> SharedLibrary::open(const std::string& path, std::string& error) {
  // RTLD_NOW resolves every symbol at load time, so a missing one fails here and not at its first
  // call. RTLD_LOCAL keeps this library's symbols out of libraries loaded later.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    error = reason ? reason : "dlopen failed";
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(library));
}

SharedLibrary::~SharedLibrary() { dlclose(handle); }

void* SharedLibrary::symbol(const char* name) const { return dlsym(handle, name); }

#endif

}  // namespace test_host
