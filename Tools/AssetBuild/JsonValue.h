#pragma once
// A parsed JSON value that remembers the line it started on, so that a converter can say
// "sfx_door_shut.sfx.json:12: ..." about a value that parsed fine but makes no sense.
// Strict JSON (RFC 8259, read by nlohmann-json); members keep their file order and a member
// given twice is an error.
#include <string>
#include <utility>
#include <vector>

namespace tools {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    /// Parses a whole document; throws AssetError naming `file` and the line on a syntax error.
    static JsonValue Parse(const std::string& text, const std::string& file);

    Kind GetKind() const { return m_kind; }
    int Line() const { return m_line; }
    bool IsObject() const { return m_kind == Kind::Object; }
    bool IsArray() const { return m_kind == Kind::Array; }
    bool IsString() const { return m_kind == Kind::String; }
    bool IsNumber() const { return m_kind == Kind::Number; }

    double Number() const { return m_number; }
    bool Bool() const { return m_bool; }
    const std::string& String() const { return m_string; }
    const std::vector<JsonValue>& Items() const { return m_items; }
    const std::vector<std::pair<std::string, JsonValue>>& Members() const { return m_members; }
    /// Member by key, or nullptr.
    const JsonValue* Find(const std::string& key) const;

    static const char* KindName(Kind kind);

private:
    friend class JsonParser;
    Kind m_kind = Kind::Null;
    int m_line = 0;
    double m_number = 0.0;
    bool m_bool = false;
    std::string m_string;
    std::vector<JsonValue> m_items;
    std::vector<std::pair<std::string, JsonValue>> m_members;
};

}  // namespace tools
