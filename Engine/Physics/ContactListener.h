#pragma once
// Receiver of the contact events that a physics step buffered. Called after the step, once per
// side of every pair, so handlers may create, destroy, enable and disable freely.
#include "Engine/Physics/PhysicsTypes.h"

namespace eng {

class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnContactEvent(const ContactEvent& event) = 0;
};

}  // namespace eng
