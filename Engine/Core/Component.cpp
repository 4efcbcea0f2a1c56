#include "Engine/Core/Component.h"

#include "Engine/Core/ObjectHost.h"

namespace eng {

std::string Component::FaultName() const {
    return std::string(m_typeName) + " on '" + (m_owner ? m_owner->name : std::string("?")) + "'";
}

Transform& Component::transform() const { return m_owner->transform(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_created) ObjectHost::Current()->SetLive(this, IsActiveAndEnabled());
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_destroying && m_owner && m_owner->ActiveInHierarchy() && !m_owner->IsDestroying();
}

}  // namespace eng
