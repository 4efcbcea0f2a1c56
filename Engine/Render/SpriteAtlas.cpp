#include "Engine/Render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

namespace eng {

namespace {
using nlohmann::json;

bool ReadRect(const json& j, PixelRect& r) {
    if (!j.is_array() || j.size() != 4) return false;
    for (const auto& v : j)
        if (!v.is_number_integer()) return false;
    r = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>()};
    return r.w > 0 && r.h > 0;
}

bool ReadPivot(const json& j, Vec2& p) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    p = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
}  // namespace

bool SpriteAtlas::Parse(std::string_view jsonText, const std::string& sourceName, SpriteAtlas& out,
                        std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = "atlas '" + sourceName + "': " + what;
        return false;
    };
    json doc = json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("expected an object at the top level");

    SpriteAtlas atlas;
    atlas.m_source = sourceName;
    if (auto it = doc.find("image"); it != doc.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) return fail("\"image\" must be a file name");
        atlas.m_image = it->get<std::string>();
    }
    if (auto it = doc.find("pixelsPerUnit"); it != doc.end()) {
        if (!it->is_number() || it->get<float>() <= 0) return fail("\"pixelsPerUnit\" must be a positive number");
        atlas.m_pixelsPerUnit = it->get<float>();
    }
    if (auto it = doc.find("pivot"); it != doc.end()) {
        if (!ReadPivot(*it, atlas.m_defaultPivot)) return fail("\"pivot\" must be [x, y]");
    }
    std::unordered_set<std::string> names;
    if (auto it = doc.find("frames"); it != doc.end()) {
        if (!it->is_object()) return fail("\"frames\" must be an object of name -> [x, y, w, h]");
        for (auto f = it->begin(); f != it->end(); ++f) {
            SpriteAtlasFrame frame;
            frame.name = f.key();
            frame.pivot = atlas.m_defaultPivot;
            const json& v = f.value();
            if (v.is_object()) {
                auto r = v.find("rect");
                if (r == v.end() || !ReadRect(*r, frame.rect))
                    return fail("frame '" + frame.name + "': \"rect\" must be [x, y, w, h] with w, h > 0");
                if (auto p = v.find("pivot"); p != v.end() && !ReadPivot(*p, frame.pivot))
                    return fail("frame '" + frame.name + "': \"pivot\" must be [x, y]");
            } else if (!ReadRect(v, frame.rect)) {
                return fail("frame '" + frame.name + "': expected [x, y, w, h] with w, h > 0");
            }
            names.insert(frame.name);
            atlas.m_frames.push_back(std::move(frame));
        }
    }
    if (auto it = doc.find("grid"); it != doc.end()) {
        const json& g = *it;
        auto w = g.find("width"), h = g.find("height");
        if (!g.is_object() || w == g.end() || h == g.end() || !w->is_number_integer() || !h->is_number_integer() ||
            w->get<int>() <= 0 || h->get<int>() <= 0)
            return fail("\"grid\" needs positive integer \"width\" and \"height\"");
        atlas.m_hasGrid = true;
        atlas.m_grid.cellWidth = w->get<int>();
        atlas.m_grid.cellHeight = h->get<int>();
        if (auto c = g.find("count"); c != g.end()) {
            if (!c->is_number_integer() || c->get<int>() <= 0)
                return fail("\"grid\".\"count\" must be a positive integer");
            atlas.m_grid.count = c->get<int>();
        }
    }
    if (atlas.m_frames.empty() && !atlas.m_hasGrid) return fail("no \"frames\" and no \"grid\"");
    out = std::move(atlas);
    return true;
}

bool SpriteAtlas::Resolve(int imageWidth, int imageHeight, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = "atlas '" + m_source + "': " + what;
        return false;
    };
    if (m_hasGrid) {
        int cols = imageWidth / m_grid.cellWidth, rows = imageHeight / m_grid.cellHeight;
        int count = m_grid.count < 0 ? cols * rows : m_grid.count;
        if (count > cols * rows)
            return fail("grid of " + std::to_string(count) + " cells does not fit the " + std::to_string(imageWidth) +
                        " x " + std::to_string(imageHeight) + " image");
        for (int i = 0; i < count; ++i) {
            SpriteAtlasFrame frame;
            frame.name = std::to_string(i);
            for (const auto& f : m_frames)
                if (f.name == frame.name) return fail("frame '" + frame.name + "' given twice (frames and grid)");
            frame.rect = {(i % cols) * m_grid.cellWidth, (i / cols) * m_grid.cellHeight, m_grid.cellWidth,
                          m_grid.cellHeight};
            frame.pivot = m_defaultPivot;
            m_frames.push_back(std::move(frame));
        }
        m_hasGrid = false;
    }
    for (const auto& f : m_frames) {
        const PixelRect& r = f.rect;
        if (r.x < 0 || r.y < 0 || r.x + r.w > imageWidth || r.y + r.h > imageHeight)
            return fail("frame '" + f.name + "' lies outside the " + std::to_string(imageWidth) + " x " +
                        std::to_string(imageHeight) + " image");
    }
    return true;
}

}  // namespace eng
