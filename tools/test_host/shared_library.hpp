// Opens a shared library and finds its symbols, as a host loads a plug-in module.
#pragma once

#include <memory>
#include <string>

namespace test_host {

class SharedLibrary {
 public:
  // Null with a reason in error when the library cannot be loaded.
  static std::unique_ptr<SharedLibrary> open(const std::string& path, std::string& error);
  ~SharedLibrary();

  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  void* symbol(const char* name) const;
  void* nativeHandle() const { return handle; }

 private:
  explicit SharedLibrary(void* library) : handle(library) {}
  void* handle;
};

}  // namespace test_host
