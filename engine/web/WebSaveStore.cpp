/*
 * Keeps one text record in the page's local storage through small pieces of JavaScript, each of
 * which catches the browser's exceptions and turns a failure into a plain result. Strings go in as
 * UTF-8 pointers; Read brings the text back in two steps, the length first and then a copy into a
 * buffer of that size.
 */
#include "engine/web/WebSaveStore.hpp"

#include <emscripten/emscripten.h>

#include <cstring>
#include <string>

namespace eng {

SaveStore::ReadResult WebSaveStore::Read(std::string& text, std::string& error) {
    (void)error;
    // The length first (in UTF-8 bytes, -1 when there is no record), then the text itself.
    // clang-format off
    const int length = EM_ASM_INT({
        try {
            var v = window.localStorage.getItem(UTF8ToString($0));
            // Null means no record, so an empty record gives 0 and still counts as Read.
            return v === null ? -1 : lengthBytesUTF8(v);
        } catch (e) {
            return -1;
        }
    }, key_.c_str());
    if (length < 0) return ReadResult::Missing;
    // One extra byte for the terminator stringToUTF8 writes: a 5-byte text needs 6.
    std::string buffer(size_t(length) + 1, '\0');
    EM_ASM({
        try {
            var v = window.localStorage.getItem(UTF8ToString($0)) || "";
            stringToUTF8(v, $1, $2);
        } catch (e) {
        }
    }, key_.c_str(), buffer.data(), int(buffer.size()));
    // clang-format on
    buffer.resize(std::strlen(buffer.c_str()));
    text = std::move(buffer);
    return ReadResult::Read;
}

bool WebSaveStore::Write(const std::string& text, std::string& error) {
    // clang-format off
    const int ok = EM_ASM_INT({
        try {
            window.localStorage.setItem(UTF8ToString($0), UTF8ToString($1));
            return 1;
        } catch (e) {
            return 0;
        }
    }, key_.c_str(), text.c_str());
    // clang-format on
    if (!ok) error = where() + ": the browser keeps no local storage for this page";
    return ok != 0;
}

bool WebSaveStore::SetAside(std::string& error) {
    // clang-format off
    const int ok = EM_ASM_INT({
        try {
            var k = UTF8ToString($0);
            var v = window.localStorage.getItem(k);
            // Copied before the removal, so a setItem that throws leaves the record under its own
            // key.
            if (v !== null) window.localStorage.setItem(k + ".bad", v);
            window.localStorage.removeItem(k);
            return 1;
        } catch (e) {
            return 0;
        }
    }, key_.c_str());
    // clang-format on
    if (!ok) error = where() + ": cannot be set aside";
    return ok != 0;
}

}  // namespace eng
