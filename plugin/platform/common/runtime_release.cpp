// Gives back, when the module is unloaded, what its own statically linked copy of the C++
// runtime keeps for the module's life: otherwise every load and unload by a host loses it.
#if defined(TOVEK_STATIC_CXX_RUNTIME)

namespace __gnu_cxx {
// The runtime's release of its emergency exception pool (the memory it keeps for throwing
// when the heap is exhausted), there for leak checkers.
void __freeres() noexcept;
}  // namespace __gnu_cxx

namespace {

// At unload, not in the exit export (ModuleExit, ExitDll): a host may enter the module again
// after it, and the runtime cannot make a new pool, while after unload none of the module's
// code runs again. Static objects are destroyed at unload (dlclose; FreeLibrary's
// DLL_PROCESS_DETACH). Built before the module's other statics, so destroyed after them.
struct RuntimeRelease {
  RuntimeRelease() = default;
  RuntimeRelease(const RuntimeRelease&) = delete;
  RuntimeRelease& operator=(const RuntimeRelease&) = delete;
  ~RuntimeRelease() { __gnu_cxx::__freeres(); }
};

[[gnu::init_priority(101)]] RuntimeRelease runtimeRelease;

}  // namespace

#endif
