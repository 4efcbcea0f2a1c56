#pragma once
// The canvas of game A's completion text. The completion sequence enables the lines one at a
// time after OnShowInstant: five of them, each with words.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIGraphic.h"

class CompletionSequenceGetter : public eng::Component {
public:
    static constexpr size_t s_iLineCount = 5;

    eng::Ref<eng::Canvas> m_gcCanvas;
    std::vector<eng::Ref<eng::UIText>> m_aTextLines;

    void OnStart() override { OnHideInstant(); }
    void SetDefaults() { OnHideInstant(); }
    /// Every line off, then the canvas off.
    void OnHideInstant();
    /// Every line off, then the canvas on.
    void OnShowInstant();
    /// Exactly the five lines the sequence shows, each set and with words.
    bool HasEveryLine() const;

    static void Describe(eng::Fields<CompletionSequenceGetter>& f);
};
