#include "Global/Util/Tools/Line.h"

ENG_REGISTER_COMPONENT(Line)
