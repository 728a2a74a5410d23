#include "BlueprintEventListener.h"
