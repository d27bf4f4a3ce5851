// What the harnesses share: the checks that make a finding and the sample rates a host may ask
// for.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>

namespace tovek_fuzz {

// A render with every input in range stays far below this; a runaway passes it within
// milliseconds.
inline constexpr double kOutputBound = 1.0e4;

// With TOVEK_FUZZ_TRACE=1, prints what the harness does (printf-style), to read a finding.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Stops the run as a finding (libFuzzer keeps the input as a crash artifact) unless it holds.
void require(bool condition, const char* what);

// Every sample finite and below kOutputBound.
void requireSound(const float* samples, std::size_t count, const char* where);

// The rates the plug-in takes (kit/samplerates.h), those hosts use; it refuses any other.
bool isHostRate(double rate);

// One of the usual rates hosts use, 8 kHz to 768 kHz.
double pickHostRate(FuzzedDataProvider& in);
// Any rate at all, what a host should never ask for included.
double pickAnyRate(FuzzedDataProvider& in);

}  // namespace tovek_fuzz
