// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the error box and of the start-up failure box.
#include "app/error_text.hpp"

#include <cstdio>

namespace app {

std::string applicationTitle(std::string_view path) {
    if (const auto slash = path.find_last_of('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    if (const auto dot = path.find('.'); dot != std::string_view::npos)
        path = path.substr(0, dot);
    std::string title(path);
    for (std::size_t i = 1; i < title.size(); ++i)
        if (title[i] >= 'A' && title[i] <= 'Z')
            title[i] = static_cast<char>(title[i] - 'A' + 'a');
    return title;
}

std::string withFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

std::string startupFailureText(std::string_view kind, std::string_view module,
                               std::uintptr_t address, std::string_view message) {
    char addr[16];
    std::snprintf(addr, sizeof addr, "%08X", static_cast<unsigned>(address & 0xFFFFFFFFu));
    std::string text = "Exception ";
    text += kind;
    text += " in module ";
    text += module;
    text += " at ";
    text += addr;
    text += ".\r\n";
    text += message;
    if (!message.empty() && message.back() != '.')
        text += '.';
    text += "\r\n";
    return text;
}

}  // namespace app
