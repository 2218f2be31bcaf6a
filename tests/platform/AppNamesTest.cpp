/*
 * Checks how the program's name, help file path and settings file name are derived from the path
 * of its executable. One test drives the derivation from a table of paths, the other applies it to
 * the running test binary.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/executable/ApplicationNames.h"

namespace {

// Only the last dot of the file name starts an extension: /opt/my.calc.exe loses .exe, giving
// my.calc, /opt/MY.CALC.HLP and MY.CALC.INI. A leading dot belongs to the name, and non-ASCII
// bytes are not upper-cased.
TEST(AppNamesTest, NamesComeFromTheExecutablesPath) {
  struct Case {
    const char* id;
    const char* executable;
    const char* appName;
    const char* helpFile;
    const char* profile;
  };
  const Case cases[] = {
      {"installed", "/usr/local/bin/reckoner", "reckoner", "/usr/local/bin/RECKONER.HLP", "RECKONER.INI"},
      {"extension-replaced", "/opt/calc/reckoner.bin", "reckoner", "/opt/calc/RECKONER.HLP", "RECKONER.INI"},
      {"last-dot-only", "/opt/my.calc.exe", "my.calc", "/opt/MY.CALC.HLP", "MY.CALC.INI"},
      {"dot-in-directory", "/home/j.doe/bin/reckoner", "reckoner", "/home/j.doe/bin/RECKONER.HLP", "RECKONER.INI"},
      {"no-directory", "reckoner", "reckoner", "RECKONER.HLP", "RECKONER.INI"},
      {"hidden-file", "/x/.reckoner", ".reckoner", "/x/.RECKONER.HLP", ".RECKONER.INI"},
      {"spaces", "/my apps/reckoner 2", "reckoner 2", "/my apps/RECKONER 2.HLP", "RECKONER 2.INI"},
      {"non-ascii-kept", "/x/rechner-\xC3\xA4", "rechner-\xC3\xA4", "/x/RECHNER-\xC3\xA4.HLP", "RECHNER-\xC3\xA4.INI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ApplicationNames names = NamesFromExecutable(c.executable);
    EXPECT_EQ(names.appName, c.appName);
    EXPECT_EQ(names.helpFilePath, c.helpFile);
    EXPECT_EQ(names.profileName, c.profile);
  }
}

TEST(AppNamesTest, TheRunningExecutableIsFoundWhateverArgv0Says) {
  std::string path = ExecutablePath("some/other/name");
  EXPECT_EQ(path.front(), '/');
  // This is the test binary's own file name, so renaming the binary breaks the line.
  EXPECT_EQ(NamesFromExecutable(path).appName, "platform_tests");
}

}  // namespace
