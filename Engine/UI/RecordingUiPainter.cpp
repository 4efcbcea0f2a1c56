#include "Engine/UI/RecordingUiPainter.h"

namespace eng {

void RecordingUiPainter::FillRect(const Rect& rect, Color color) {
    m_commands.push_back({Op::Fill, rect, color, {}, {}, 0});
}

void RecordingUiPainter::DrawSprite(std::string_view sprite, const Rect& rect, Color color) {
    m_commands.push_back({Op::Sprite, rect, color, std::string(sprite), {}, 0});
}

void RecordingUiPainter::DrawText(std::string_view font, int pixelSize, std::string_view text, Vec2 topLeft,
                                  Color color) {
    Rect r{topLeft.x, topLeft.y, TextWidth(font, pixelSize, text), LineHeight(font, pixelSize)};
    m_commands.push_back({Op::Text, r, color, std::string(font), std::string(text), pixelSize});
}

float RecordingUiPainter::TextWidth(std::string_view, int pixelSize, std::string_view text) {
    return static_cast<float>(text.size()) * static_cast<float>(pixelSize) * 0.5f;
}

float RecordingUiPainter::LineHeight(std::string_view, int pixelSize) { return static_cast<float>(pixelSize); }

const RecordingUiPainter::Command* RecordingUiPainter::FindText(std::string_view text) const {
    for (const Command& c : m_commands)
        if (c.op == Op::Text && c.text == text) return &c;
    return nullptr;
}

int RecordingUiPainter::CountTexts() const {
    int n = 0;
    for (const Command& c : m_commands) n += c.op == Op::Text;
    return n;
}

}  // namespace eng
