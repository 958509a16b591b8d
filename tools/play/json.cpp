/*
 * Builds JSON by appending to one string, with a single flag that says whether the next key or
 * value needs a comma before it. Opening a bracket or writing a key clears the flag, and a value
 * or closing bracket sets it. Nothing checks the nesting, so callers must pair their brackets.
 */
#include "tools/play/json.h"

#include <cstdio>

#include "platform/sjis.h"

void JsonLine::Separate() {
    if (needComma_) out_ += ',';
    needComma_ = true;
}

JsonLine& JsonLine::Open(char bracket) {
    Separate();
    out_ += bracket;
    needComma_ = false;
    return *this;
}

JsonLine& JsonLine::Close(char bracket) {
    out_ += bracket;
    needComma_ = true;
    return *this;
}

JsonLine& JsonLine::Key(const char* key) {
    Separate();
    out_ += '"';
    out_ += key;
    out_ += "\":";
    // The value belongs directly after the colon: Key("a").Int(1).Key("b") gives "a":1,"b": with
    // one comma.
    needComma_ = false;
    return *this;
}

JsonLine& JsonLine::Int(long v) {
    Separate();
    out_ += std::to_string(v);
    return *this;
}

JsonLine& JsonLine::Bool(bool v) {
    Separate();
    out_ += v ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::String(const std::string& utf8) {
    Separate();
    out_ += '"';
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out_ += buf;
        } else {
            out_ += static_cast<char>(c);
        }
    }
    out_ += '"';
    return *this;
}

JsonLine& JsonLine::SjisString(const char* sjis, size_t capacity) {
    size_t n = 0;
    while (n < capacity && sjis[n] != '\0') ++n;
    return String(platform::SjisToUtf8(std::string(sjis, n).c_str()));
}

JsonLine& JsonLine::Ints(const int* values, int count) {
    Open('[');
    for (int i = 0; i < count; ++i) Int(values[i]);
    return Close(']');
}
