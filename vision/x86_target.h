#pragma once
// For the vector kernels: whether this is an x86 build, and what a function
// compiled for an instruction set beyond the build's own needs on entry.
#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define CORVO_X86 1
#if defined(__i386__)
// 32-bit callers may hand over a stack aligned to 4 bytes only; vector spills need 16 or 32.
#define CORVO_ALIGN_STACK __attribute__((force_align_arg_pointer))
#else
#define CORVO_ALIGN_STACK
#endif
#else
#define CORVO_X86 0
#endif
