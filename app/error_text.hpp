// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the application's boxes. Plain C++.
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// The application title from the executable's path: the file name after the last "/",
// cut at its first ".", every character after the first lower-cased (ASCII).
std::string applicationTitle(std::string_view executablePath);

// The error box's text: a message whose last byte sorts after "." gets a full stop.
std::string withFullStop(std::string message);

// "Exception <kind> in module <module> at <address>.\r\n<message><.>\r\n"
std::string startupFailureText(std::string_view kind, std::string_view module,
                               std::uintptr_t address, std::string_view message);

}  // namespace app
