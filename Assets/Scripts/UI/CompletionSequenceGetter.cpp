#include "UI/CompletionSequenceGetter.h"

void CompletionSequenceGetter::OnHideInstant() {
    for (auto& line : m_aTextLines)
        if (line) line->SetEnabled(false);
    if (m_gcCanvas) m_gcCanvas->SetEnabled(false);
}

void CompletionSequenceGetter::OnShowInstant() {
    for (auto& line : m_aTextLines)
        if (line) line->SetEnabled(false);
    if (m_gcCanvas) m_gcCanvas->SetEnabled(true);
}

bool CompletionSequenceGetter::HasEveryLine() const {
    if (m_aTextLines.size() != s_iLineCount) return false;
    for (const auto& line : m_aTextLines)
        if (!line || line->Text().find_first_not_of(' ') == std::string::npos) return false;
    return true;
}

void CompletionSequenceGetter::Describe(eng::Fields<CompletionSequenceGetter>& f) {
    f.Field("m_gcCanvas", &CompletionSequenceGetter::m_gcCanvas);
    f.Field("m_aTextLines", &CompletionSequenceGetter::m_aTextLines);
    f.Operation("SetDefaults", &CompletionSequenceGetter::SetDefaults);
    f.Operation("OnShowInstant", &CompletionSequenceGetter::OnShowInstant);
    f.Operation("OnHideInstant", &CompletionSequenceGetter::OnHideInstant);
}

ENG_REGISTER_COMPONENT(CompletionSequenceGetter)
