#pragma once
// The one kind of failure every converter reports: a source file, the line in it, and what is
// wrong. Printed as "file:line: message" so editors and build logs can jump to it.
#include <stdexcept>
#include <string>

namespace tools {

class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(Format(file, line, message)), m_file(file), m_line(line), m_message(message) {}

    const std::string& File() const { return m_file; }
    int Line() const { return m_line; }
    const std::string& Message() const { return m_message; }

private:
    static std::string Format(const std::string& file, int line, const std::string& message) {
        return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
    }

    std::string m_file;
    int m_line;
    std::string m_message;
};

}  // namespace tools
