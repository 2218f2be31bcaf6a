/*
 * Exercises the Load and Find calls for strings, dialogs, icons, bitmaps, accelerators and menus
 * against whichever set of resources is registered. Registration is shared by the whole process,
 * so a test that swaps the set depends on the fixture's TearDown to bring the usual one back
 * before the next test. The framework's own texts are expected to be found with either replacement
 * set.
 */
#include <gtest/gtest.h>

#include "platform/core/Accelerators.h"
#include "platform/core/Strings.h"
#include "platform/dialog/DialogManager.h"
#include "platform/gdi/Pictures.h"
#include "platform/menus/Menu.h"
#include "platform/resources/FrameworkStrings.h"
#include "resources/ResourceIds.h"
#include "tests/platform/TestResources.h"

namespace test {
namespace {

// Puts the tests' resources back whatever a test registered.
class ResourceRegistryTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::RegisterResources(TestResourceLookups()); }
};

TEST_F(ResourceRegistryTest, LoadStringCopiesWhatFitsAndTerminates) {
  char buffer[8] = "xxxxxxx";
  // Eight bytes hold seven characters and the closing zero, so string 151 is cut after "Quit Re"
  // and the result leaves the zero out of the count.
  EXPECT_EQ(LoadString(151, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "Quit Re");
  EXPECT_EQ(LoadString(111, buffer, sizeof buffer), 7);
  // An id without a string must also clear the buffer, which still holds the text of the call
  // before.
  EXPECT_EQ(LoadString(99, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(LoadString(151, buffer, 0), 0);
}

const char* NoStrings(unsigned) { return nullptr; }

TEST_F(ResourceRegistryTest, TheFrameworksTextsNeedNoStringTable) {
  platform::ResourceLookups nothing;
  nothing.string = NoStrings;
  platform::RegisterResources(nothing);
  EXPECT_STREQ(platform::FindString(resources::IDS_MAX_CHARS), "Please enter no more than %1 characters.");
  EXPECT_STREQ(platform::FindString(resources::IDS_FAILED_TO_LAUNCH_HELP), "Failed to launch help.");
  EXPECT_EQ(platform::FindString(151), nullptr);
}

TEST_F(ResourceRegistryTest, WithoutAProgramsResourcesNothingIsFound) {
  platform::RegisterResources({});
  EXPECT_EQ(platform::FindDialogTemplate(IDD_CALCULATOR), nullptr);
  EXPECT_EQ(LoadIcon(IDI_CALCULATOR), nullptr);
  EXPECT_EQ(LoadBitmap("MOTHU"), nullptr);
  EXPECT_EQ(LoadAccelerators(IDR_CALCULATOR_KEYS), nullptr);
  EXPECT_EQ(LoadMenu(IDR_RESULTS_MENU), nullptr);
  EXPECT_EQ(DialogBoxParam(500, 0, nullptr, 0), -1);
  EXPECT_STREQ(platform::FindString(resources::IDS_COMMAND_FAILED), "Command failed.");
}

}  // namespace
}  // namespace test
