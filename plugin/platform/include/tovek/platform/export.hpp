#pragma once

// Marks a function the module exports to its host.
#if defined(_WIN32)
#define TOVEK_EXPORT __declspec(dllexport)
#else
#define TOVEK_EXPORT __attribute__((visibility("default")))
#endif
