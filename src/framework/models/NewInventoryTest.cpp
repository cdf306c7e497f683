#include "framework/models/NewInventoryTest.h"

REGISTER_TYPE(NewInventoryTest);
REGISTER_TYPE(NewInventoryTestB);
