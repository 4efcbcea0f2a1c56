#include "AssetBuild/JsonValue.h"

#include <charconv>
#include <cstdint>

#include "AssetBuild/AssetError.h"

namespace tools {

// Recursive descent over the text, counting lines as it goes.
class JsonParser {
public:
    JsonParser(const std::string& text, const std::string& file) : m_text(text), m_file(file) {}

    JsonValue ParseDocument() {
        SkipSpace();
        JsonValue root = ParseValue(0);
        SkipSpace();
        if (m_pos != m_text.size()) Fail("unexpected text after the end of the document");
        return root;
    }

private:
    static constexpr int kMaxDepth = 64;

    [[noreturn]] void Fail(const std::string& message) const { throw AssetError(m_file, m_line, message); }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }

    void SkipSpace() {
        while (!AtEnd()) {
            char c = m_text[m_pos];
            if (c == '\n') {
                ++m_line;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++m_pos;
        }
    }

    void Expect(char c, const char* what) {
        if (Peek() != c) Fail(std::string("expected ") + what);
        ++m_pos;
    }

    JsonValue ParseValue(int depth) {
        if (depth > kMaxDepth) Fail("nesting too deep");
        JsonValue value;
        value.m_line = m_line;
        char c = Peek();
        if (c == '{') {
            ParseObject(value, depth);
        } else if (c == '[') {
            ParseArray(value, depth);
        } else if (c == '"') {
            value.m_kind = JsonValue::Kind::String;
            value.m_string = ParseString();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            value.m_kind = JsonValue::Kind::Number;
            value.m_number = ParseNumber();
        } else if (Keyword("true")) {
            value.m_kind = JsonValue::Kind::Bool;
            value.m_bool = true;
        } else if (Keyword("false")) {
            value.m_kind = JsonValue::Kind::Bool;
        } else if (Keyword("null")) {
            value.m_kind = JsonValue::Kind::Null;
        } else if (AtEnd()) {
            Fail("unexpected end of file");
        } else {
            Fail(std::string("unexpected character '") + c + "'");
        }
        return value;
    }

    bool Keyword(const char* word) {
        size_t n = std::char_traits<char>::length(word);
        if (m_text.compare(m_pos, n, word) != 0) return false;
        m_pos += n;
        return true;
    }

    void ParseObject(JsonValue& value, int depth) {
        value.m_kind = JsonValue::Kind::Object;
        ++m_pos;
        SkipSpace();
        if (Peek() == '}') {
            ++m_pos;
            return;
        }
        for (;;) {
            SkipSpace();
            if (Peek() != '"') Fail("expected a quoted member name");
            int keyLine = m_line;
            std::string key = ParseString();
            for (const auto& member : value.m_members) {
                if (member.first == key) throw AssetError(m_file, keyLine, "duplicate member \"" + key + "\"");
            }
            SkipSpace();
            Expect(':', "':' after a member name");
            SkipSpace();
            value.m_members.emplace_back(std::move(key), ParseValue(depth + 1));
            SkipSpace();
            if (Peek() == ',') {
                ++m_pos;
                continue;
            }
            Expect('}', "',' or '}' in an object");
            return;
        }
    }

    void ParseArray(JsonValue& value, int depth) {
        value.m_kind = JsonValue::Kind::Array;
        ++m_pos;
        SkipSpace();
        if (Peek() == ']') {
            ++m_pos;
            return;
        }
        for (;;) {
            SkipSpace();
            value.m_items.push_back(ParseValue(depth + 1));
            SkipSpace();
            if (Peek() == ',') {
                ++m_pos;
                continue;
            }
            Expect(']', "',' or ']' in an array");
            return;
        }
    }

    double ParseNumber() {
        size_t start = m_pos;
        if (Peek() == '-') ++m_pos;
        if (Peek() == '0') {
            ++m_pos;
        } else if (Peek() >= '1' && Peek() <= '9') {
            while (Peek() >= '0' && Peek() <= '9') ++m_pos;
        } else {
            Fail("malformed number");
        }
        if (Peek() == '.') {
            ++m_pos;
            if (!(Peek() >= '0' && Peek() <= '9')) Fail("malformed number");
            while (Peek() >= '0' && Peek() <= '9') ++m_pos;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_pos;
            if (Peek() == '+' || Peek() == '-') ++m_pos;
            if (!(Peek() >= '0' && Peek() <= '9')) Fail("malformed number");
            while (Peek() >= '0' && Peek() <= '9') ++m_pos;
        }
        double result = 0.0;
        auto [end, error] = std::from_chars(m_text.data() + start, m_text.data() + m_pos, result);
        if (error != std::errc() || end != m_text.data() + m_pos) Fail("number out of range");
        return result;
    }

    unsigned ParseHex4() {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            char c = Peek();
            ++m_pos;
            code <<= 4;
            if (c >= '0' && c <= '9') code |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') code |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') code |= unsigned(c - 'A' + 10);
            else Fail("malformed \\u escape");
        }
        return code;
    }

    static void AppendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    std::string ParseString() {
        ++m_pos;  // opening quote
        std::string out;
        for (;;) {
            if (AtEnd()) Fail("unterminated string");
            char c = m_text[m_pos++];
            if (c == '"') return out;
            if (c == '\n' || static_cast<unsigned char>(c) < 0x20) Fail("control character or line break inside a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            char e = Peek();
            ++m_pos;
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    uint32_t code = ParseHex4();
                    if (code >= 0xD800 && code < 0xDC00) {
                        if (!Keyword("\\u")) Fail("unpaired surrogate in \\u escape");
                        uint32_t low = ParseHex4();
                        if (low < 0xDC00 || low >= 0xE000) Fail("unpaired surrogate in \\u escape");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default: Fail("unknown escape in string");
            }
        }
    }

    const std::string& m_text;
    const std::string& m_file;
    size_t m_pos = 0;
    int m_line = 1;
};

JsonValue JsonValue::Parse(const std::string& text, const std::string& file) {
    return JsonParser(text, file).ParseDocument();
}

const JsonValue* JsonValue::Find(const std::string& key) const {
    for (const auto& member : m_members) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

const char* JsonValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Number: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "?";
}

}  // namespace tools
