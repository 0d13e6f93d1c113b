// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's error kinds. Every error our code raises is an Exception (or a
// descendant) carrying the message text that the error box shows; kindName() is
// what the start-up failure box prints as the error's kind.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    const std::string message() const { return what(); }
    virtual const char* kindName() const noexcept { return "Exception"; }
};

// A date that does not exist.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* kindName() const noexcept override { return "EConvertError"; }
};

// A grid cell outside the 7 x 7 grid.
class EInvalidGridOperation : public Exception {
public:
    using Exception::Exception;
    const char* kindName() const noexcept override { return "EInvalidGridOperation"; }
};

// A window description that cannot be read or applied.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
    const char* kindName() const noexcept override { return "EResNotFound"; }
};

class EReadError : public Exception {
public:
    using Exception::Exception;
    const char* kindName() const noexcept override { return "EReadError"; }
};

inline constexpr const char* kDateEncodeError = "Invalid argument to date encode";
inline constexpr const char* kGridIndexError = "Grid index out of range";
