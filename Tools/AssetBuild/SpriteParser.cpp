/*
 * Reads the sprite text format line by line with a small state machine and returns a SpriteSheet,
 * throwing AssetError at the first problem. Parser::Run trims each line and hands it to Line,
 * which treats it as a directive, a palette entry or a pixel row depending on the state. Rows
 * collect as text until FinishFrame paints them through the palette into an image. Palette keys
 * must be defined before the rows that use them, and frames before the copies and animations that
 * name them. The pivot is checked last, once the frame size is known.
 */
#include "AssetBuild/SpriteParser.h"

#include <array>
#include <charconv>
#include <optional>
#include <sstream>

#include "AssetBuild/AssetError.h"

namespace tools {

namespace {

// The same white space as Words' stream splitting, so a line of only white space is blank, not a
// directive of no words.
constexpr const char* kSpace = " \t\r\v\f";

// Also drops the '\r' that std::getline leaves on files with Windows line endings.
std::string Trim(const std::string& s) {
    size_t begin = s.find_first_not_of(kSpace);
    if (begin == std::string::npos) return {};
    size_t end = s.find_last_not_of(kSpace);
    return s.substr(begin, end - begin + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Spelled-out ASCII ranges keep the result independent of the locale. Neither '#' nor '=' is
// allowed, so a name cannot be taken for a note or for the "=" of a frame copy.
bool IsName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Returns -1 for anything else. ParseColour tests every digit first, so its arithmetic never sees
// the -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rgb", "#rrggbb", "#rrggbbaa", or "none" / "transparent".
std::optional<Rgba> ParseColour(const std::string& token) {
    if (token == "none" || token == "transparent") return Rgba{0, 0, 0, 0};
    if (token.size() < 2 || token[0] != '#') return std::nullopt;
    std::string hex = token.substr(1);
    for (char c : hex) {
        if (HexDigit(c) < 0) return std::nullopt;
    }
    auto byteAt = [&](size_t i) { return uint8_t(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])); };
    if (hex.size() == 3) {
        // Multiplying by 17 doubles the digit: f becomes 15 * 17 = 255 and 8 becomes 136, or 0x88,
        // so "#f80" equals "#ff8800".
        auto nibble = [&](size_t i) { return uint8_t(HexDigit(hex[i]) * 17); };
        return Rgba{nibble(0), nibble(1), nibble(2), 255};
    }
    if (hex.size() == 6) return Rgba{byteAt(0), byteAt(2), byteAt(4), 255};
    if (hex.size() == 8) return Rgba{byteAt(0), byteAt(2), byteAt(4), byteAt(6)};
    return std::nullopt;
}

// std::from_chars ignores the locale, so the decimal mark is a point everywhere. It stops at the
// first character that does not fit, and the test on `end` turns that into a refusal: "12px" is
// not read as 12.
std::optional<double> ParseNumber(const std::string& token) {
    double value = 0.0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

// Good for one run, since Run moves the finished sheet out. Palette, frames and line number build
// up across the lines of a single text.
class Parser {
public:
    Parser(const std::string& file) : m_file(file) {}

    SpriteSheet Run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            ++m_line;
            Line(Trim(raw));
        }
        // The text may end without a blank line after the last row, so the open frame is closed
        // here. This has to precede the check for an empty sheet, or a file with a single frame
        // could be refused.
        if (m_state == State::Frame) FinishFrame();
        if (m_sheet.frames.empty()) throw AssetError(m_file, 0, "no frames (a frame starts with \"frame NAME\")");
        // A pivot directive may come before the first frame, when no size is known, so its range
        // is checked only now and reported at its own line. The edges count as inside: 0 and 16
        // both pass in a frame 16 wide. Without a directive the pivot is the centre, (8, 7.5) for
        // 16x15.
        if (!m_hasPivot) {
            m_sheet.pivotX = m_sheet.frameWidth / 2.0;
            m_sheet.pivotY = m_sheet.frameHeight / 2.0;
        } else if (m_sheet.pivotX < 0 || m_sheet.pivotX > m_sheet.frameWidth || m_sheet.pivotY < 0 ||
                   m_sheet.pivotY > m_sheet.frameHeight) {
            Fail(m_pivotLine, "pivot lies outside the " + Size(m_sheet.frameWidth, m_sheet.frameHeight) + " frame");
        }
        m_sheet.pivotSet = m_hasPivot;
        return std::move(m_sheet);
    }

private:
    enum class State { Top, Palette, Frame };

    // Takes a line of its own for errors that show up only after the line that caused them; the
    // overload below reports the current line.
    [[noreturn]] void Fail(int line, const std::string& message) const { throw AssetError(m_file, line, message); }
    [[noreturn]] void Fail(const std::string& message) const { Fail(m_line, message); }
    static std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

    static bool IsDirectiveLine(const std::string& line) {
        std::vector<std::string> words = Words(line);
        if (words.empty()) return false;
        const std::string& w = words[0];
        return w == "palette" || w == "frame" || w == "pivot" || w == "ppu" || w == "anim";
    }

    // In a palette or frame, a line must contain a blank to count as a directive, so a row spelled
    // "anim" remains four pixels. The open frame is finished before the new directive runs, which
    // lets that directive refer to it by name.
    void Line(const std::string& line) {
        // A directive also ends a palette or a frame without a blank line in between. Rows
        // and palette keys are never a whole directive word followed by more words.
        if (m_state != State::Top && line.find_first_of(" \t") != std::string::npos && IsDirectiveLine(line)) {
            if (m_state == State::Frame) FinishFrame();
            m_state = State::Top;
        }
        switch (m_state) {
            case State::Palette:
                // Lines starting with '#' are skipped in all three states, so '#' can never become
                // a palette key even though PaletteEntry's range includes it.
                if (line.empty()) {
                    m_state = State::Top;
                } else if (line[0] != '#') {
                    PaletteEntry(line);
                }
                return;
            case State::Frame:
                if (line.empty()) {
                    FinishFrame();
                    m_state = State::Top;
                } else if (line[0] != '#') {
                    Row(line);
                }
                return;
            case State::Top:
                if (!line.empty() && line[0] != '#') Directive(line);
                return;
        }
    }

    void PaletteEntry(const std::string& line) {
        // The unsigned type matters: a byte above 127 in a signed char would be negative and index
        // before the start of the arrays.
        unsigned char key = static_cast<unsigned char>(line[0]);
        if (key < 0x21 || key > 0x7e) Fail("a palette key must be one printable ASCII character");
        if (line.size() < 2 || (line[1] != ' ' && line[1] != '\t')) {
            Fail("a palette entry is one character, a space and a colour (\"c #29f6ff\"), found \"" + line + "\"");
        }
        std::vector<std::string> words = Words(line.substr(1));
        if (words.empty()) Fail(std::string("palette entry '") + char(key) + "' has no colour");
        std::optional<Rgba> colour = ParseColour(words[0]);
        if (!colour) Fail("bad colour \"" + words[0] + "\" (use #rgb, #rrggbb, #rrggbbaa or none)");
        // Because a key cannot be redefined, painting a frame at its end gives the same colours as
        // painting each row when it was read. A second palette block may still add new keys.
        if (m_defined[key]) Fail(std::string("palette key '") + char(key) + "' is defined twice");
        m_defined[key] = true;
        m_palette[key] = *colour;
        // Anything after the colour describes it for the reader and is ignored.
    }

    void Directive(const std::string& line) {
        std::vector<std::string> words = Words(line);
        // A "# note" may follow a directive.
        for (size_t i = 1; i < words.size(); ++i) {
            if (words[i][0] == '#') {
                words.resize(i);
                break;
            }
        }
        const std::string& word = words[0];
        if (word == "palette") {
            if (words.size() != 1) Fail("\"palette\" takes nothing on its line; entries follow on the next lines");
            m_state = State::Palette;
        } else if (word == "frame") {
            FrameDirective(words);
        } else if (word == "pivot") {
            if (words.size() != 3) Fail("expected \"pivot X Y\"");
            if (m_hasPivot) Fail("pivot is set twice");
            auto x = ParseNumber(words[1]);
            auto y = ParseNumber(words[2]);
            if (!x || !y) Fail("pivot needs two numbers");
            m_sheet.pivotX = *x;
            m_sheet.pivotY = *y;
            m_hasPivot = true;
            m_pivotLine = m_line;
        } else if (word == "ppu") {
            if (words.size() != 2) Fail("expected \"ppu PIXELS_PER_UNIT\"");
            if (m_hasPpu) Fail("ppu is set twice");
            auto ppu = ParseNumber(words[1]);
            if (!ppu || *ppu <= 0 || *ppu > 10000) Fail("ppu needs a positive number of pixels per world unit");
            m_sheet.pixelsPerUnit = *ppu;
            m_hasPpu = true;
        } else if (word == "anim") {
            AnimDirective(words);
        } else {
            Fail("unknown directive \"" + word + "\" (expected palette, frame, pivot, ppu or anim)");
        }
    }

    void CheckNewFrameName(const std::string& name) const {
        if (!IsName(name)) Fail("frame name \"" + name + "\" may use only letters, digits, '_' and '-'");
        if (FindFrame(name)) Fail("frame \"" + name + "\" is defined twice");
    }

    // Sees only finished frames. The pointer leads into m_sheet.frames and is good until the next
    // frame is added.
    const SpriteFrame* FindFrame(const std::string& name) const {
        for (const auto& f : m_sheet.frames) {
            if (f.name == name) return &f;
        }
        return nullptr;
    }

    void FrameDirective(const std::vector<std::string>& words) {
        if (words.size() < 2) Fail("expected \"frame NAME\"");
        CheckNewFrameName(words[1]);
        // The plain form only opens the frame; it joins the sheet in FinishFrame, after its rows
        // have been read.
        if (words.size() == 2) {
            m_frameName = words[1];
            m_frameLine = m_line;
            m_rows.clear();
            m_state = State::Frame;
            return;
        }
        // frame NAME = SOURCE [flipx] [flipy]: a mirrored copy of an earlier frame.
        if (words[2] != "=" || words.size() < 4)
            Fail("expected \"frame NAME\" or \"frame NAME = OTHER [flipx] [flipy]\"");
        const SpriteFrame* source = FindFrame(words[3]);
        if (!source) Fail("frame \"" + words[3] + "\" is not defined above");
        // Options may come in either order, and repeating one changes nothing. Both together turn
        // the frame by 180 degrees.
        bool flipX = false, flipY = false;
        for (size_t i = 4; i < words.size(); ++i) {
            if (words[i] == "flipx") flipX = true;
            else if (words[i] == "flipy") flipY = true;
            else Fail("unknown frame option \"" + words[i] + "\" (expected flipx or flipy)");
        }
        // `from` refers to an element of m_sheet.frames, so the copy must be complete before
        // push_back, which may move the vector's storage. The copy has its source's size and so
        // needs no size check.
        const RgbaImage& from = source->image;
        RgbaImage image(from.Width(), from.Height());
        for (int y = 0; y < from.Height(); ++y) {
            for (int x = 0; x < from.Width(); ++x) {
                // With flipx in a frame 4 wide, x = 0 reads column 3 and x = 3 reads column 0.
                image.At(x, y) = from.At(flipX ? from.Width() - 1 - x : x, flipY ? from.Height() - 1 - y : y);
            }
        }
        m_sheet.frames.push_back({words[1], std::move(image)});
    }

    void AnimDirective(const std::vector<std::string>& words) {
        if (words.size() < 4) Fail("expected \"anim NAME FPS FRAME...\"");
        if (!IsName(words[1])) Fail("animation name \"" + words[1] + "\" may use only letters, digits, '_' and '-'");
        for (const auto& a : m_sheet.animations) {
            if (a.name == words[1]) Fail("animation \"" + words[1] + "\" is defined twice");
        }
        auto fps = ParseNumber(words[2]);
        if (!fps || *fps <= 0 || *fps > 240)
            Fail("animation speed \"" + words[2] + "\" must be frames per second in (0, 240]");
        SpriteAnimation anim{words[1], *fps, {}};
        // Frames are kept by name in play order, and a name may appear more than once, as in "anim
        // walk 8 a b a c".
        for (size_t i = 3; i < words.size(); ++i) {
            if (!FindFrame(words[i])) Fail("frame \"" + words[i] + "\" is not defined above");
            anim.frames.push_back(words[i]);
        }
        m_sheet.animations.push_back(std::move(anim));
    }

    // Taken by value because the comment is cut off the local copy.
    void Row(std::string row) {
        // A row ends at the first blank; only a "# comment" may follow it.
        size_t blank = row.find_first_of(" \t");
        if (blank != std::string::npos) {
            // Never empty: Line passes trimmed text, so something other than white space follows
            // the blank.
            std::string rest = Trim(row.substr(blank));
            if (rest[0] != '#') Fail("a row may not contain blanks (text after a row must be a # comment)");
            row.resize(blank);
        }
        for (size_t i = 0; i < row.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(row[i]);
            if (!m_defined[c]) {
                std::string shown = (c >= 0x20 && c < 0x7f) ? std::string(1, char(c)) : "\\x" + std::to_string(c);
                Fail("'" + shown + "' at column " + std::to_string(i + 1) + " is not in the palette");
            }
        }
        // Comparing with the first row is enough to keep all rows equally wide, which FinishFrame
        // relies on when it indexes them.
        if (!m_rows.empty() && row.size() != m_rows.front().size()) {
            Fail("ragged row: " + std::to_string(row.size()) + " pixels wide, the rows above in frame \"" +
                 m_frameName + "\" are " + std::to_string(m_rows.front().size()));
        }
        m_rows.push_back(row);
    }

    // Runs at a blank line, at a directive or at the end of the text; leaving the Frame state is
    // up to the caller. The first frame sets the sheet's size and later ones must match it. Errors
    // point at the frame's opening line, as the current line may already belong to something else.
    void FinishFrame() {
        if (m_rows.empty()) Fail(m_frameLine, "frame \"" + m_frameName + "\" has no rows");
        int w = int(m_rows.front().size());
        int h = int(m_rows.size());
        if (m_sheet.frames.empty()) {
            m_sheet.frameWidth = w;
            m_sheet.frameHeight = h;
        } else if (w != m_sheet.frameWidth || h != m_sheet.frameHeight) {
            Fail(m_frameLine, "frame \"" + m_frameName + "\" is " + Size(w, h) + ", the frames above are " +
                                  Size(m_sheet.frameWidth, m_sheet.frameHeight));
        }
        RgbaImage image(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                image.At(x, y) = m_palette[static_cast<unsigned char>(m_rows[size_t(y)][size_t(x)])];
        }
        m_sheet.frames.push_back({m_frameName, std::move(image)});
        m_rows.clear();
    }

    // A reference, so the caller's string must outlive the parser.
    const std::string& m_file;
    // Raised before each line is handled, so the first line is 1.
    int m_line = 0;
    State m_state = State::Top;
    // With 256 entries, any unsigned char is a valid index into this table and the next.
    std::array<Rgba, 256> m_palette{};
    // Kept apart from the colours because a key set to "none" holds the same zero Rgba as an
    // undefined one.
    std::array<bool, 256> m_defined{};
    SpriteSheet m_sheet;
    bool m_hasPivot = false;
    bool m_hasPpu = false;
    int m_pivotLine = 0;
    // Name, opening line and rows of the frame being read; they mean something only in the Frame
    // state.
    std::string m_frameName;
    int m_frameLine = 0;
    std::vector<std::string> m_rows;
};

}  // namespace

// A fresh Parser for every call, so no palette or frame carries over from one text to the next.
SpriteSheet SpriteParser::Parse(const std::string& text, const std::string& file) { return Parser(file).Run(text); }

}  // namespace tools
