#pragma once

// The C library picks its variants of sin, tan, exp, log and the rest by the processor when a
// program loads: on a processor with fused multiply-add they round differently in the last
// place from the variants every x86-64 processor runs. A program that pins output bits runs on
// the baseline variants so that its checksums hold on every processor (with glibc on x86-64;
// elsewhere this does nothing).
namespace tovek::baseline_math {

// The tunable that asks glibc for its baseline variants, as GLIBC_TUNABLES takes it.
inline constexpr const char* kTunable = "glibc.cpu.hwcaps=-AVX,-AVX2,-FMA,-FMA4";

// Whether this process runs on the baseline variants.
bool active();

// Makes the process run on the baseline variants: when it does not, starts the program again
// (the same argv, GLIBC_TUNABLES extended by kTunable). Returns only when it does; stops the
// process with a message when the C library ignores the tunable or the program cannot be
// started again. Under a user-mode emulator such as qemu-x86_64 the new start escapes the
// emulator: set GLIBC_TUNABLES to kTunable before starting it there.
void run_on_baseline(char** argv);

}  // namespace tovek::baseline_math
