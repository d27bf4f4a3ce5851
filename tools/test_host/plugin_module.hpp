// The built bundle, loaded as a host loads it: the module file, its entry call and its factory.
#pragma once

#include "shared_library.hpp"

#include "pluginterfaces/base/ipluginbase.h"

#include <memory>
#include <string>

namespace test_host {

// The module file inside the bundle the build made (a compile definition gives the path).
std::string bundleModulePath();

class PluginModule {
 public:
  // Loads the module (the built bundle's unless a UTF-8 path is given) and calls its entry
  // export; check ok() before use.
  explicit PluginModule(const std::string& path = bundleModulePath());
  ~PluginModule();

  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  bool ok() const { return library != nullptr && entered; }
  const std::string& error() const { return loadError; }
  void* symbol(const char* name) const { return library ? library->symbol(name) : nullptr; }

  // A new reference to the module's factory (the caller releases it).
  Steinberg::IPluginFactory* factory() const;

 private:
  std::unique_ptr<SharedLibrary> library;
  std::string loadError;
  bool entered = false;
};

}  // namespace test_host
