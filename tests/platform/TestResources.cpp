#include "tests/platform/TestResources.h"

#include "resources/ProgramResources.h"

// The layer's tests run on the program's own resources (its calculator window, About box, menu,
// accelerators, pictures and strings), registered before any test runs.
namespace test {
namespace {

const bool kRegistered = [] {
  platform::RegisterResources(TestResourceLookups());
  return true;
}();

}  // namespace

platform::ResourceLookups TestResourceLookups() { return resources::ProgramResources(); }

}  // namespace test
