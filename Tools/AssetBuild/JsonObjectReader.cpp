/*
 * Turns the members of one JSON object into checked C++ values and throws AssetError at the line
 * of the first bad one. Reads pass through Take, which notes the key, then through Optional for
 * the kind and, for numbers, CheckRange for the limits. RejectUnknown compares the noted keys with
 * the object's members, so it has to come after the last read.
 */
#include "AssetBuild/JsonObjectReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "AssetBuild/AssetError.h"

namespace tools {

namespace {
std::string FormatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

// Keeps references to both arguments, so the value and the file name must outlive the reader.
JsonObjectReader::JsonObjectReader(const JsonValue& value, const std::string& file) : m_object(value), m_file(file) {
    if (!value.IsObject())
        Fail(value, std::string("expected an object, found ") + JsonValue::KindName(value.GetKind()));
}

void JsonObjectReader::Fail(const JsonValue& at, const std::string& message) const {
    throw AssetError(m_file, at.Line(), message);
}

const JsonValue* JsonObjectReader::Take(const std::string& key) {
    // A read that bypassed this list would have its key reported by RejectUnknown.
    m_asked.push_back(key);
    return m_object.Find(key);
}

const JsonValue* JsonObjectReader::OptionalAny(const std::string& key) { return Take(key); }

const JsonValue* JsonObjectReader::Optional(const std::string& key, JsonValue::Kind kind) {
    const JsonValue* v = Take(key);
    if (v && v->GetKind() != kind) {
        Fail(*v,
             "\"" + key + "\" must be " + JsonValue::KindName(kind) + ", found " + JsonValue::KindName(v->GetKind()));
    }
    return v;
}

const JsonValue& JsonObjectReader::Required(const std::string& key, JsonValue::Kind kind) {
    const JsonValue* v = Optional(key, kind);
    // With no value to point at, the error carries the line of the enclosing object.
    if (!v) Fail("missing \"" + key + "\"");
    return *v;
}

double JsonObjectReader::CheckRange(const std::string& key, const JsonValue& v, double min, double max) const {
    double n = v.Number();
    // Negated so that NaN, which fails both comparisons, is refused as well.
    if (!(n >= min && n <= max)) {
        Fail(v, "\"" + key + "\" is " + FormatNumber(n) + ", must be between " + FormatNumber(min) + " and " +
                    FormatNumber(max));
    }
    return n;
}

double JsonObjectReader::Number(const std::string& key, double fallback, double min, double max) {
    const JsonValue* v = Optional(key, JsonValue::Kind::Number);
    // The fallback skips the range check, so a caller may pass one outside the limits.
    return v ? CheckRange(key, *v, min, max) : fallback;
}

double JsonObjectReader::RequiredNumber(const std::string& key, double min, double max) {
    return CheckRange(key, Required(key, JsonValue::Kind::Number), min, max);
}

int JsonObjectReader::Integer(const std::string& key, int fallback, int min, int max) {
    const JsonValue* v = Optional(key, JsonValue::Kind::Number);
    if (!v) return fallback;
    double n = CheckRange(key, *v, min, max);
    // 4.0 passes as 4 and 4.5 is refused; the int limits checked above keep the cast in range.
    if (n != std::floor(n)) Fail(*v, "\"" + key + "\" must be a whole number");
    return int(n);
}

bool JsonObjectReader::Bool(const std::string& key, bool fallback) {
    const JsonValue* v = Optional(key, JsonValue::Kind::Bool);
    return v ? v->Bool() : fallback;
}

std::string JsonObjectReader::String(const std::string& key, const std::string& fallback) {
    const JsonValue* v = Optional(key, JsonValue::Kind::String);
    return v ? v->String() : fallback;
}

int JsonObjectReader::Choice(const std::string& key, std::initializer_list<const char*> options, int fallback) {
    // A negative fallback makes the member required, so `v` can be null only in the optional case.
    const JsonValue* v =
        fallback < 0 ? &Required(key, JsonValue::Kind::String) : Optional(key, JsonValue::Kind::String);
    if (!v) return fallback;
    int index = 0;
    std::string list;
    for (const char* option : options) {
        if (v->String() == option) return index;
        list += (index ? ", " : "") + std::string(option);
        ++index;
    }
    Fail(*v, "\"" + key + "\" is \"" + v->String() + "\", must be one of " + list);
}

void JsonObjectReader::RejectUnknown() const {
    for (const auto& [key, value] : m_object.Members()) {
        if (key == "comment") continue;
        // Only this object's own members are compared; a nested object needs its own reader.
        if (std::find(m_asked.begin(), m_asked.end(), key) == m_asked.end()) {
            Fail(value, "unknown member \"" + key + "\"");
        }
    }
}

}  // namespace tools
