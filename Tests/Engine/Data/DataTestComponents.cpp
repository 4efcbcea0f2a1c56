#include "DataTestComponents.h"

namespace eng::test {
ENG_REGISTER_COMPONENT(Counter)
ENG_REGISTER_COMPONENT(FieldBag)
ENG_REGISTER_COMPONENT(Aimer)
ENG_REGISTER_COMPONENT(SelfMaker)
ENG_REGISTER_COMPONENT(BaseGun)
ENG_REGISTER_COMPONENT(SpreadGun)
}  // namespace eng::test
