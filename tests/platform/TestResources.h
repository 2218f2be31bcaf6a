#pragma once

#include "platform/resources/ResourceRegistry.h"

namespace test {

// The resources that the layer's tests run on, the program's own, registered before any test runs.
platform::ResourceLookups TestResourceLookups();

}  // namespace test
