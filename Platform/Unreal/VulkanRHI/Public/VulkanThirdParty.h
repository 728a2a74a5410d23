// The Vulkan API's types, as the engine includes them: the RHI loads the functions itself.
#pragma once

#ifndef VK_NO_PROTOTYPES
#define VK_NO_PROTOTYPES
#endif
#include <vulkan/vulkan.h>
