#pragma once
// The CRT look: scanlines, a light moving grain, now and then a band of static, darkened
// corners. Attached to the camera's object by the scene; the renderer applies it after bloom.
// Scanlines need room: they are drawn at the window's resolution when the picture is scaled
// 2x or more, and left out of the 1x reference picture.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/RenderList.h"

namespace eng {

class CrtOverlay : public Component, public RenderList<CrtOverlay> {
public:
    // Defaults read as a subtle arcade monitor: the picture stays clear, the glass shows.
    /// How much the gap between scanlines is darkened at 3x, 0..1; other factors darken each
    /// gap more or less so the picture keeps the same brightness.
    float scanlineStrength = 0.3f;
    /// Alpha of the grain, 0..1.
    float noiseStrength = 0.04f;
    /// Chance per picture of a faint band of static (0.004: one every few seconds at 60 fps).
    float staticChance = 0.004f;
    /// Darkening of the corners, 0..1 (the edges' midpoints get about a sixth of it).
    float vignetteStrength = 0.3f;

    /// The overlay of the drawing camera, else any live one; null when none.
    static const CrtOverlay* Active();

    static void Describe(Fields<CrtOverlay>& f) {
        f.Field("scanlineStrength", &CrtOverlay::scanlineStrength, Range(0, 1));
        f.Field("noiseStrength", &CrtOverlay::noiseStrength, Range(0, 1));
        f.Field("staticChance", &CrtOverlay::staticChance, Range(0, 1));
        f.Field("vignetteStrength", &CrtOverlay::vignetteStrength, Range(0, 1));
    }
};

/// The look the renderer applies: an overlay's values scaled by the player's strength 0..1.
struct CrtLook {
    float scanlineStrength = 0, noiseStrength = 0, staticChance = 0, vignetteStrength = 0;

    static CrtLook Of(const CrtOverlay& o, float strength) {
        return {o.scanlineStrength * strength, o.noiseStrength * strength, o.staticChance * strength,
                o.vignetteStrength * strength};
    }
};

}  // namespace eng
