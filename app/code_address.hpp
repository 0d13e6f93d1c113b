// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a piece of the program's code lies, as an offset from the start of the module
// (executable or library) that holds it: the address the start-up failure box shows.
#include <cstdint>
#include <dlfcn.h>

namespace app {

inline std::uintptr_t moduleOffset(const void* code) {
    Dl_info info{};
    const auto address = reinterpret_cast<std::uintptr_t>(code);
    if (dladdr(code, &info) && info.dli_fbase)
        return address - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    return address;
}

}  // namespace app
