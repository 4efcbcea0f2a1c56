/*
 * Turns JSON values into numbers, colours and object references, and words the error when a value
 * is refused. The readers return false with a one-line message in which DescribeJson quotes a
 * shortened form of the offending value. Colours given as lists or objects go through ReadFloats,
 * which puts each number through CheckNumber. Object references are only checked for form at
 * first; their paths are resolved later through the load context.
 */
#include "Engine/Data/FieldCodec.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace eng {

namespace {
/// Writes at most `budget` characters of `j` into `out` (the dump of a deep or long value would
/// cost as much as the value, and recurse as deep).
void DescribeInto(const Json& j, std::string& out, size_t budget) {
    // The budget is tested between values, not inside one, so a long string can overshoot it and
    // DescribeJson makes the final cut. Each nesting level adds a bracket before recursing, which
    // also bounds the depth by the budget.
    if (out.size() >= budget) return;
    if (j.is_array() || j.is_object()) {
        out += j.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() < budget; ++it) {
            if (!first) out += ", ";
            first = false;
            // The replace handler matters here: by default dump throws on invalid UTF-8, and
            // describing an error must not raise another.
            if (j.is_object()) out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ": ";
            DescribeInto(it.value(), out, budget);
        }
        out += j.is_array() ? ']' : '}';
    } else {
        out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}
}  // namespace

std::string DescribeJson(const Json& j) {
    constexpr size_t kShown = 40;
    std::string s;
    DescribeInto(j, s, kShown);
    // The dots count towards the limit: a 50-letter string dumps as 52 characters with its quotes
    // and is shown as the first 37 plus three dots.
    if (s.size() > kShown) s = s.substr(0, kShown - 3) + "...";
    return s;
}

std::string ListEnumNames(const std::string_view* names, size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) {
        // Three names give "a, b or c"; a single name stands alone.
        if (i > 0) list += i + 1 == count ? " or " : ", ";
        list += names[i];
    }
    return list;
}

std::string DescribeNumber(double v) {
    // Whole numbers print without an exponent. The size bound keeps the cast within long long and
    // also turns away infinity, which equals its own floor.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

bool CheckNumber(double v, std::string& error) {
    if (std::isfinite(v) && std::fabs(v) <= DataLimits::kMaxMagnitude) return true;
    error = "expected a number from -" + DescribeNumber(DataLimits::kMaxMagnitude) + " to " +
            DescribeNumber(DataLimits::kMaxMagnitude) + ", got " +
            (std::isfinite(v) ? DescribeNumber(v) : "a number too large to hold");
    return false;
}

// Entries of out that the input does not give keep their old values, so callers fill in defaults
// first. minCount applies to lists only; an object may name any subset of keys, even none. After a
// failure out may be partly written.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, const char* keys, std::string& error) {
    auto fail = [&] {
        error = "expected a list of " + std::to_string(minCount) +
                (maxCount != minCount ? " to " + std::to_string(maxCount) : std::string()) + " numbers, got " +
                DescribeJson(j);
        return false;
    };
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > maxCount) return fail();
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return fail();
            if (!CheckNumber(j[i].get<double>(), error)) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // A key's position in keys is its index in out: with "rgba", "b" writes out[2]. So
            // keys must not be longer than out. Keys that are not one character long search for
            // the terminator, which strchr does find, hence the test of *k.
            const char* k = std::strchr(keys, it.key().size() == 1 ? it.key()[0] : '\0');
            if (!k || !*k || !it.value().is_number()) return fail();
            if (!CheckNumber(it.value().get<double>(), error)) return false;
            out[k - keys] = it.value().get<float>();
        }
        return true;
    }
    return fail();
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext&, std::string& error) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // sscanf's %x would also take signs, spaces and "0x": only plain hex digits count.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char ch) {
                      return std::isxdigit(static_cast<unsigned char>(ch));
                  });
        // Clearing the text makes both length tests below fail, so sscanf sees only checked
        // digits. "#ff8000" gives 255, 128, 0 and keeps alpha at 255.
        if (!ok) s.clear();
        if (s.size() == 7 && s[0] == '#') ok = std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b) == 3;
        if (s.size() == 9 && s[0] == '#') ok = std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
        if (ok) {
            out = Color::FromRGBA8(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                                   static_cast<uint8_t>(a));
            return true;
        }
    } else {
        // Channels an object leaves out keep the colour's present values, but alpha goes back to 1
        // unless given. Reading into a copy leaves out untouched on failure.
        float v[4] = {out.r, out.g, out.b, 1.0f};
        // Dropped because the message at the end covers the text form as well.
        std::string ignored;
        if (ReadFloats(j, v, 3, 4, "rgba", ignored) &&
            std::all_of(std::begin(v), std::end(v), [](float c) { return c >= 0.0f && c <= 1.0f; })) {
            out = {v[0], v[1], v[2], v[3]};
            return true;
        }
    }
    error = std::string("expected ") + FieldCodec<Color>::Expected() + ", got " + DescribeJson(j);
    return false;
}

// True means only that the form is right; a path that leads nowhere fails later, in the deferred
// step. What assign captures must therefore live until that step runs, though for null it is
// called at once.
bool ReadObjectRef(const Json& j, LoadContext& ctx, std::string& error,
                   std::function<bool(GameObject*, std::string&)> assign) {
    if (j.is_null()) return assign(nullptr, error);
    // The contains test must come before j["ref"], since indexing a const object by a missing key
    // is undefined. The size test refuses extra keys beside "ref".
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string() || j.size() != 1) {
        error = "expected {\"ref\": \"Path/To/Object\"} or null, got " + DescribeJson(j);
        return false;
    }
    std::string path = j["ref"].get<std::string>();
    // The path is captured by value, so the deferred step does not depend on j still existing.
    ctx.Defer([path, assign = std::move(assign)](LoadContext& c, std::string& err) {
        GameObject* o = c.ResolvePath(path);
        if (!o) {
            err = "no object at path '" + path + "' in this file";
            return false;
        }
        return assign(o, err);
    });
    return true;
}

}  // namespace eng
