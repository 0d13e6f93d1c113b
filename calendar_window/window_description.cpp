// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the stored window description's text form into a tree of objects and settings.
#include "calendar_window/window_description.hpp"

#include <charconv>

namespace calendar_window {
namespace {

[[noreturn]] void fail(int line, const std::string& what) {
    throw EReadError("Line " + std::to_string(line) + ": " + what);
}

// ASCII letters, digits and '_', whatever the C locale: the description's names are ASCII.
constexpr bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isIdentStart(char c) { return isAsciiLetter(c) || c == '_'; }
constexpr bool isIdentChar(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '_'; }

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Object parseRoot() {
        skipBlankLines();
        if (atEnd())
            fail(line_, "the description is empty");
        Object root = parseObject();
        skipBlankLines();
        if (!atEnd())
            fail(line_, "text after the final 'end'");
        return root;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }

    // Moves to the first non-blank character of the next non-empty line.
    void skipBlankLines() {
        while (!atEnd()) {
            const std::size_t eol = text_.find('\n', pos_);
            const std::string_view rest = text_.substr(pos_, eol == std::string_view::npos ? std::string_view::npos : eol - pos_);
            const std::size_t first = rest.find_first_not_of(" \t\r");
            if (first != std::string_view::npos) {
                pos_ += first;
                return;
            }
            if (eol == std::string_view::npos) {
                pos_ = text_.size();
                return;
            }
            pos_ = eol + 1;
            ++line_;
        }
    }

    void skipSpaces() {
        while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }

    void endOfLine() {
        skipSpaces();
        if (!atEnd() && text_[pos_] == '\r')
            ++pos_;
        if (atEnd())
            return;
        if (text_[pos_] != '\n')
            fail(line_, "unexpected '" + std::string(1, text_[pos_]) + "'");
        ++pos_;
        ++line_;
    }

    std::string word() {
        skipSpaces();
        const std::size_t start = pos_;
        if (atEnd() || !isIdentStart(text_[pos_]))
            fail(line_, "a name expected");
        while (!atEnd() && (isIdentChar(text_[pos_]) || text_[pos_] == '.'))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    void expect(char c) {
        skipSpaces();
        if (atEnd() || text_[pos_] != c)
            fail(line_, std::string("'") + c + "' expected");
        ++pos_;
    }

    Object parseObject() {
        Object obj;
        obj.line = line_;
        if (word() != "object")
            fail(line_, "'object' expected");
        obj.name = word();
        expect(':');
        obj.kind = word();
        endOfLine();
        for (;;) {
            skipBlankLines();
            if (atEnd())
                fail(line_, "'end' of " + obj.name + " missing");
            const std::size_t save = pos_;
            const int saveLine = line_;
            const std::string w = word();
            if (w == "end") {
                endOfLine();
                return obj;
            }
            if (w == "object") {
                pos_ = save;
                line_ = saveLine;
                obj.children.push_back(parseObject());
                continue;
            }
            Property p;
            p.name = w;
            p.line = line_;
            expect('=');
            p.value = parseValue();
            endOfLine();
            obj.properties.push_back(std::move(p));
        }
    }

    Value parseValue() {
        skipSpaces();
        if (atEnd() || text_[pos_] == '\n' || text_[pos_] == '\r')
            fail(line_, "a value expected");
        const char c = text_[pos_];
        if (c == '\'')
            return parseString();
        if (c == '[')
            return parseSet();
        if (c == '-' || c == '+' || isAsciiDigit(c))
            return parseInteger();
        if (isIdentStart(c))
            return Identifier{word()};
        fail(line_, "a value expected, found '" + std::string(1, c) + "'");
    }

    Value parseInteger() {
        const std::size_t start = pos_;
        if (text_[pos_] == '-' || text_[pos_] == '+')
            ++pos_;
        while (!atEnd() && isAsciiDigit(text_[pos_]))
            ++pos_;
        std::string_view digits = text_.substr(start, pos_ - start);
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        long long v = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (ec != std::errc() || end != digits.data() + digits.size()
            || (!atEnd() && isIdentChar(text_[pos_])))
            fail(line_, "malformed integer");
        if (v < -2147483648LL || v > 2147483647LL)
            fail(line_, "integer out of range");
        return v;
    }

    Value parseString() {
        std::string s;
        ++pos_;  // opening quote
        for (;;) {
            if (atEnd() || text_[pos_] == '\n' || text_[pos_] == '\r')
                fail(line_, "unterminated string");
            if (text_[pos_] == '\'') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                    s += '\'';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return s;
            }
            s += text_[pos_++];
        }
    }

    Value parseSet() {
        Set set;
        ++pos_;  // [
        skipSpaces();
        if (!atEnd() && text_[pos_] == ']') {
            ++pos_;
            return set;
        }
        for (;;) {
            set.items.push_back(word());
            skipSpaces();
            if (!atEnd() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            expect(']');
            return set;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

Object parse(std::string_view text) { return Parser(text).parseRoot(); }

std::string describe(const Value& value) {
    struct {
        std::string operator()(long long v) const { return std::to_string(v); }
        std::string operator()(const std::string& s) const { return "'" + s + "'"; }
        std::string operator()(const Identifier& id) const { return id.name; }
        std::string operator()(const Set& set) const {
            std::string s = "[";
            for (std::size_t i = 0; i < set.items.size(); ++i)
                s += (i ? ", " : "") + set.items[i];
            return s + "]";
        }
    } visitor;
    return std::visit(visitor, value);
}

}  // namespace calendar_window
