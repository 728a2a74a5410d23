#include "Probe.h"

#include <gtest/gtest.h>
