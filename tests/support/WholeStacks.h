#pragma once
// Under AddressSanitizer, leaks are told apart by whole stacks: libcups and Mesa's driver keep no
// frame pointers, and the leaks they have (see lsan.supp) are known by the function or library
// inside them. Included by one file of each suite whose process loads them.

extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
