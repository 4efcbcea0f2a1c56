#pragma once
// Checked reading of one JSON object: typed members with ranges and defaults, and a final
// check that rejects members nobody asked for (a misspelt key is an error, not a silent
// default). A member named "comment" is always allowed, since JSON has no comments.
#include <initializer_list>
#include <string>
#include <vector>

#include "AssetBuild/JsonValue.h"

namespace tools {

class JsonObjectReader {
public:
    /// Throws AssetError unless `value` is an object.
    JsonObjectReader(const JsonValue& value, const std::string& file);

    double Number(const std::string& key, double fallback, double min, double max);
    double RequiredNumber(const std::string& key, double min, double max);
    int Integer(const std::string& key, int fallback, int min, int max);
    bool Bool(const std::string& key, bool fallback);
    std::string String(const std::string& key, const std::string& fallback);
    /// Index of the member's text among `options`; `fallback` when absent (-1: required).
    int Choice(const std::string& key, std::initializer_list<const char*> options, int fallback);

    /// The member if present (checked to be of `kind`), else nullptr.
    const JsonValue* Optional(const std::string& key, JsonValue::Kind kind);
    const JsonValue* OptionalAny(const std::string& key);
    const JsonValue& Required(const std::string& key, JsonValue::Kind kind);

    /// Throws at the first member that no read above asked for.
    void RejectUnknown() const;

    [[noreturn]] void Fail(const JsonValue& at, const std::string& message) const;
    [[noreturn]] void Fail(const std::string& message) const { Fail(m_object, message); }
    const std::string& File() const { return m_file; }
    const JsonValue& Object() const { return m_object; }

private:
    const JsonValue* Take(const std::string& key);
    double CheckRange(const std::string& key, const JsonValue& v, double min, double max) const;

    const JsonValue& m_object;
    const std::string& m_file;
    std::vector<std::string> m_asked;
};

}  // namespace tools
