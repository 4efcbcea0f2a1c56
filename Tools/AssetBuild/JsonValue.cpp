#include "AssetBuild/JsonValue.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <nlohmann/json.hpp>

#include "AssetBuild/AssetError.h"

namespace tools {

namespace {

/// Where the reader is in the text: the line of the last character that was not blank. When a
/// value's event arrives, the reader has just read that value (a number also the one character
/// after it, which never starts a new line), so this is the line the value is on.
struct ReadPosition {
    int lines = 0;     // line breaks read so far
    int lastLine = 1;  // line of the last character that was not blank
};

/// The text, character by character, keeping ReadPosition up to date as the parser reads.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    CountingIterator(const char* at, ReadPosition* position) : m_at(at), m_position(position) {}
    char operator*() const { return *m_at; }
    CountingIterator& operator++() {
        const char c = *m_at++;
        if (c == '\n') ++m_position->lines;
        else if (c != ' ' && c != '\t' && c != '\r') m_position->lastLine = m_position->lines + 1;
        return *this;
    }
    bool operator==(const CountingIterator& other) const { return m_at == other.m_at; }
    bool operator!=(const CountingIterator& other) const { return m_at != other.m_at; }

private:
    const char* m_at;
    ReadPosition* m_position;
};

}  // namespace

/// Builds the JsonValue tree from nlohmann's parse events, giving each value its line.
class JsonParser : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonParser(const std::string& text, const std::string& file) : m_text(text), m_file(file) {}

    JsonValue ParseDocument() {
        const char* begin = m_text.data();
        nlohmann::json::sax_parse(CountingIterator(begin, &m_position),
                                  CountingIterator(begin + m_text.size(), &m_position), this);
        return std::move(m_root);
    }

    bool null() override {
        Add(JsonValue::Kind::Null);
        return true;
    }
    bool boolean(bool b) override {
        Add(JsonValue::Kind::Bool).m_bool = b;
        return true;
    }
    bool number_integer(number_integer_t n) override { return Number(static_cast<double>(n)); }
    bool number_unsigned(number_unsigned_t n) override { return Number(static_cast<double>(n)); }
    bool number_float(number_float_t n, const string_t&) override { return Number(n); }
    bool string(string_t& s) override {
        Add(JsonValue::Kind::String).m_string = std::move(s);
        return true;
    }
    bool binary(binary_t&) override { return Fail(m_position.lastLine, "binary data is not JSON"); }
    bool start_object(std::size_t) override { return Open(JsonValue::Kind::Object); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::Kind::Array); }
    bool end_array() override { return Close(); }

    bool key(string_t& k) override {
        for (const auto& member : m_open.back()->m_members)
            if (member.first == k) Fail(m_position.lastLine, "duplicate member \"" + k + "\"");
        m_key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        // The line of the character where parsing stopped (the end of the text counts its last line break).
        const size_t end = std::min(position, m_text.size());
        const int line = 1 + static_cast<int>(std::count(m_text.begin(), m_text.begin() + end, '\n'));
        Fail(line, Reason(e.what()));
    }

private:
    static constexpr int kMaxDepth = 64;

    [[noreturn]] bool Fail(int line, const std::string& message) const { throw AssetError(m_file, line, message); }

    /// nlohmann's words without its own "[json.exception...] parse error at line 1, column 2: "
    /// (the file and line come first already); where a list or an object may also go on, say so.
    static std::string Reason(std::string what) {
        if (const size_t at = what.find("syntax error"); at != std::string::npos) what.erase(0, at);
        const auto clarify = [&what](const char* context, const char* closing, const char* either) {
            if (what.find(context) != std::string::npos && what.size() >= std::strlen(closing) &&
                what.compare(what.size() - std::strlen(closing), std::string::npos, closing) == 0)
                what.replace(what.size() - std::strlen(closing), std::string::npos, either);
        };
        clarify("while parsing object -", "expected '}'", "expected ',' or '}' in an object");
        clarify("while parsing array -", "expected ']'", "expected ',' or ']' in an array");
        return what;
    }

    bool Number(double n) {
        Add(JsonValue::Kind::Number).m_number = n;
        return true;
    }

    /// A new value where the parser is: the root, the next item of a list or the member just named.
    JsonValue& Add(JsonValue::Kind kind) {
        if (static_cast<int>(m_open.size()) > kMaxDepth) Fail(m_position.lastLine, "nesting too deep");
        JsonValue* value = &m_root;
        if (!m_open.empty()) {
            JsonValue& parent = *m_open.back();
            if (parent.m_kind == JsonValue::Kind::Array) {
                value = &parent.m_items.emplace_back();
            } else {
                value = &parent.m_members.emplace_back(std::move(m_key), JsonValue()).second;
            }
        }
        value->m_kind = kind;
        value->m_line = m_position.lastLine;
        return *value;
    }
    bool Open(JsonValue::Kind kind) {
        m_open.push_back(&Add(kind));
        return true;
    }
    bool Close() {
        m_open.pop_back();
        return true;
    }

    const std::string& m_text;
    const std::string& m_file;
    ReadPosition m_position;
    JsonValue m_root;
    std::vector<JsonValue*> m_open;  // the lists and objects being filled, innermost last
    std::string m_key;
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
