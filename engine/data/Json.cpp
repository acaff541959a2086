#include "engine/data/Json.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace eng {

std::string Problems::Report() const {
    std::string out;
    for (const auto& p : list_)
        out += p + "\n";
    return out;
}

bool Problems::Contains(std::string_view fragment) const {
    for (const auto& p : list_)
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}

JsonFile ParseJson(std::string_view text, const std::string& shownPath, Problems& problems) {
    JsonFile f;
    f.path = shownPath;
    f.root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (f.root.is_discarded()) {
        // Find the place with a second, throwing parse only to read the position.
        std::string where;
        size_t line = 1, col = 1;
#if defined(__cpp_exceptions)
        try {
            auto unused = nlohmann::json::parse(text.begin(), text.end());
            (void)unused;
        } catch (const nlohmann::json::parse_error& e) {
            for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
                if (text[i] == '\n') {
                    ++line;
                    col = 1;
                } else {
                    ++col;
                }
            }
            where = "line " + std::to_string(line) + ", column " + std::to_string(col);
        }
#endif
        problems.Add(shownPath + ": not valid JSON" + (where.empty() ? "" : " at " + where));
        f.root = nullptr;
        return f;
    }
    f.loaded = true;
    return f;
}

JsonFile LoadJsonFile(const std::string& fullPath, const std::string& shownPath,
                      Problems& problems) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        problems.Add(shownPath + ": cannot be read");
        JsonFile f;
        f.path = shownPath;
        return f;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJson(ss.str(), shownPath, problems);
}

void JsonField::Problem(std::string_view what) const {
    if (problems_) problems_->Add(file_ + ": " + path_ + ": " + std::string(what));
}

JsonField JsonField::operator[](std::string_view key) const {
    std::string p = path_ + "." + std::string(key);
    if (!value_ || !value_->is_object()) return JsonField(nullptr, file_, p, problems_);
    auto it = value_->find(key);
    return JsonField(it == value_->end() ? nullptr : &*it, file_, p, problems_);
}

JsonField JsonField::operator[](size_t index) const {
    std::string p = path_ + "[" + std::to_string(index) + "]";
    if (!value_ || !value_->is_array() || index >= value_->size())
        return JsonField(nullptr, file_, p, problems_);
    return JsonField(&(*value_)[index], file_, p, problems_);
}

std::vector<JsonField> JsonField::Elements() const {
    std::vector<JsonField> out;
    if (!value_ || !value_->is_array()) {
        Problem(value_ ? "expected a list" : "missing (a list is required)");
        return out;
    }
    for (size_t i = 0; i < value_->size(); ++i)
        out.push_back((*this)[i]);
    return out;
}

std::vector<std::string> JsonField::Keys() const {
    std::vector<std::string> out;
    if (value_ && value_->is_object())
        for (auto it = value_->begin(); it != value_->end(); ++it)
            out.push_back(it.key());
    return out;
}

std::string JsonField::String(std::string fallback) const {
    if (!value_) {
        Problem("missing (a text is required)");
        return fallback;
    }
    if (!value_->is_string()) {
        Problem("expected a text");
        return fallback;
    }
    return value_->get<std::string>();
}

int JsonField::Int(int fallback) const {
    if (!value_) {
        Problem("missing (a whole number is required)");
        return fallback;
    }
    if (!value_->is_number_integer()) {
        Problem("expected a whole number");
        return fallback;
    }
    auto v = value_->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) {
        Problem("number out of range");
        return fallback;
    }
    return static_cast<int>(v);
}

float JsonField::Float(float fallback) const {
    if (!value_) {
        Problem("missing (a number is required)");
        return fallback;
    }
    if (!value_->is_number()) {
        Problem("expected a number");
        return fallback;
    }
    return value_->get<float>();
}

bool JsonField::Bool(bool fallback) const {
    if (!value_) {
        Problem("missing (true or false is required)");
        return fallback;
    }
    if (!value_->is_boolean()) {
        Problem("expected true or false");
        return fallback;
    }
    return value_->get<bool>();
}

std::string JsonField::OptString(std::string fallback) const {
    return exists() ? String(fallback) : fallback;
}
int JsonField::OptInt(int fallback) const {
    return exists() ? Int(fallback) : fallback;
}
float JsonField::OptFloat(float fallback) const {
    return exists() ? Float(fallback) : fallback;
}
bool JsonField::OptBool(bool fallback) const {
    return exists() ? Bool(fallback) : fallback;
}

int JsonField::Enum(const std::vector<std::string>& names, int fallback) const {
    auto allowed = [&] {
        std::string s;
        for (size_t i = 0; i < names.size(); ++i)
            s += (i ? ", " : "") + names[i];
        return s;
    };
    if (value_ && value_->is_string()) {
        auto v = value_->get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == v) return static_cast<int>(i);
        Problem("unknown value \"" + v + "\" (allowed: " + allowed() + ")");
        return fallback;
    }
    if (value_ && value_->is_number_integer()) {
        auto v = value_->get<int64_t>();
        if (v >= 0 && v < static_cast<int64_t>(names.size())) return static_cast<int>(v);
        Problem("value " + std::to_string(v) + " out of range (allowed: " + allowed() + ")");
        return fallback;
    }
    Problem(value_ ? "expected one of: " + allowed() : "missing (one of: " + allowed() + ")");
    return fallback;
}

std::vector<float> JsonField::Color(std::vector<float> fallback) const {
    if (!value_) {
        Problem("missing (a colour is required)");
        return fallback;
    }
    if (value_->is_string()) {
        auto s = value_->get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            std::vector<float> c{0, 0, 0, 1};
            bool good = true;
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hex(s[i + 1]), lo = i + 2 < s.size() ? hex(s[i + 2]) : -1;
                if (hi < 0 || lo < 0)
                    good = false;
                else
                    c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            if (good) return c;
        }
        Problem("colour \"" + s + "\" is not #RRGGBB or #RRGGBBAA");
        return fallback;
    }
    if (value_->is_array() && (value_->size() == 3 || value_->size() == 4)) {
        std::vector<float> c{0, 0, 0, 1};
        for (size_t i = 0; i < value_->size(); ++i) {
            const auto& v = (*value_)[i];
            if (!v.is_number() || v.get<float>() < 0.f || v.get<float>() > 1.f) {
                Problem("colour components must be numbers from 0 to 1");
                return fallback;
            }
            c[i] = v.get<float>();
        }
        return c;
    }
    Problem("expected a colour (#RRGGBB or [r, g, b, a])");
    return fallback;
}

std::optional<std::string> ContentRelativePath(const JsonField& field, std::string_view rel) {
    std::string p(rel);
    if (p.empty()) {
        field.Problem("empty path");
        return std::nullopt;
    }
    if (p[0] == '/' || p.find('\\') != std::string::npos || p.find(':') != std::string::npos) {
        field.Problem("path \"" + p + "\" must be relative to the content folder");
        return std::nullopt;
    }
    // Walk the segments: ".." may never climb above the content folder.
    int depth = 0;
    size_t start = 0;
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        std::string seg =
            p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (seg == "..") {
            if (--depth < 0) {
                field.Problem("path \"" + p + "\" leaves the content folder");
                return std::nullopt;
            }
        } else if (!seg.empty() && seg != ".") {
            ++depth;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return p;
}

}  // namespace eng
