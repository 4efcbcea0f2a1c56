#pragma once
// A painter that draws nothing and writes down every call: what a screen would show, for
// tests of screens and widgets. Text metrics are fixed (each character half the pixel size
// wide, one pixel size per line), so layouts come out the same on every machine.
#include <string>
#include <vector>

#include "Engine/UI/UiTypes.h"

namespace eng {

class RecordingUiPainter : public UiPainter {
public:
    enum class Op { Fill, Sprite, Text };
    struct Command {
        Op op;
        Rect rect;  // Fill / Sprite: the rect; Text: top-left and measured size
        Color color;
        std::string name;  // sprite or font
        std::string text;
        int pixelSize = 0;
    };

    void FillRect(const Rect& rect, Color color) override;
    void DrawSprite(std::string_view sprite, const Rect& rect, Color color) override;
    void DrawText(std::string_view font, int pixelSize, std::string_view text, Vec2 topLeft, Color color) override;
    float TextWidth(std::string_view font, int pixelSize, std::string_view text) override;
    float LineHeight(std::string_view font, int pixelSize) override;

    const std::vector<Command>& Commands() const { return m_commands; }
    void Clear() { m_commands.clear(); }
    /// The first text command showing exactly `text`, or null.
    const Command* FindText(std::string_view text) const;
    int CountTexts() const;

private:
    std::vector<Command> m_commands;
};

}  // namespace eng
