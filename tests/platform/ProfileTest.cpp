/*
 * Checks the INI-file settings functions against real files in a scratch directory: where a file
 * is found, how values are read, and what a write does to the bytes around its entry. Tests write
 * a file with known bytes, call one or two profile functions, and compare the results, the file or
 * a snapshot of the whole tree. Cases within a test share that directory, so they overwrite the
 * file or remove it first. Tests of permissions and of competing writers do their work in child
 * processes. The last group reads the decimal separator, which depends on WIN.INI and on the
 * locale variables of the environment.
 */
#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/profile/Profile.h"
#include "platform/profile/SettingsDirectory.h"
#include "tests/platform/ChildProcess.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchPlaces.h"

namespace {

namespace fs = std::filesystem;
using test::ScopedEnvironment;

constexpr const char* kIni = "RECKONER.INI";

// Text with zero bytes inside, whole.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  // N counts the terminator that the compiler adds, so N - 1 drops just that: Bytes("a\0b") has N
  // = 4 and gives three characters. Constructing from the pointer alone would stop at the first
  // zero byte.
  return std::string(text, N - 1);
}

// Compares file contents, reporting where they first differ rather than pages of bytes.
testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  // Giving both ends makes the search stop at the end of the shorter text, so the position is
  // valid in both. For "abc" against "abcd" it is 3, and the message shows an empty rest instead
  // of "d".
  auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  std::size_t at = static_cast<std::size_t>(a - actual.begin());
  return testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                     << ", first difference at byte " << at << ": "
                                     << testing::PrintToString(actual.substr(at, 40)) << " instead of "
                                     << testing::PrintToString(expected.substr(at, 40));
}

// Every name under `root` with its kind, and the bytes of its regular files, in order: equal
// snapshots mean that nothing was created, removed, replaced or changed.
std::vector<std::string> Snapshot(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = entry.path().string();
    // Links are asked about first, because is_regular_file follows them and would record the
    // target's bytes instead of where the link points. A dangling or looping link is recorded this
    // way too.
    if (entry.is_symlink()) {
      name += " -> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      std::ifstream file(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << file.rdbuf();
      name += " = " + bytes.str();
    }
    names.push_back(name);
  }
  // Directory iteration has no fixed order, so without sorting two snapshots of the same tree
  // could differ.
  std::sort(names.begin(), names.end());
  return names;
}

// The program's places in a scratch, the home among them; the settings directory is not created
// until a test does.
class ProfileTest : public testing::Test {
 protected:
  fs::path SettingsDir() const { return m_places.SettingsDirectory(); }
  fs::path SettingsFile(const char* name = kIni) const { return SettingsDir() / name; }

  void WriteSettings(const std::string& bytes, const char* name = kIni) {
    // Creates the directory on first use, so a test that never calls this starts with no settings
    // directory at all. An existing file is emptied and written anew.
    fs::create_directories(SettingsDir());
    std::ofstream(SettingsFile(name), std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as empty text rather than failing.
  std::string ReadSettings(const char* name = kIni) const {
    std::ifstream file(SettingsFile(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  std::vector<std::string> SettingsDirEntries() const {
    std::vector<std::string> names;
    // The order is whatever the file system gives, so the result suits checks on the number of
    // entries or on a single expected name.
    for (const auto& entry : fs::directory_iterator(SettingsDir())) names.push_back(entry.path().filename());
    return names;
  }

  test::ScratchPlaces m_places{"reckoner-profile"};
  // Initialized from m_places and therefore declared after it; members are built in the order of
  // declaration.
  const fs::path m_root = m_places.Path();
  ScopedEnvironment m_environment;
};

// Where the settings live
TEST_F(ProfileTest, SettingsDirectoryFollowsXdgConfigHome) {
  struct Case {
    const char* id;
    const char* configHome;  // nullptr: unset
    std::string expected;
  };
  const std::string home = (m_root / "home").string();
  // An empty or relative XDG_CONFIG_HOME counts as unset, and all of these cases fall back to
  // .config under the home directory. With /srv/cfg set, only the program's own directory name is
  // added.
  const Case cases[] = {
      {"xdg-set", "/srv/cfg", "/srv/cfg/reckoner"},
      {"xdg-unset", nullptr, home + "/.config/reckoner"},
      {"xdg-empty", "", home + "/.config/reckoner"},
      {"xdg-relative", "relative/cfg", home + "/.config/reckoner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(SettingsDirectory(), c.expected);
  }
}

TEST_F(ProfileTest, WithoutXdgConfigHomeTheFileLivesUnderHomeConfig) {
  m_environment.Set("XDG_CONFIG_HOME", nullptr);
  ASSERT_TRUE(WritePrivateProfileInt("Settings", "Output", 2, kIni));
  // Checks the path on disk and not just a read through the same functions, which would succeed
  // wherever the file had been put.
  EXPECT_TRUE(fs::is_regular_file(m_root / "home" / ".config" / "reckoner" / kIni));
  EXPECT_EQ(GetPrivateProfileInt("Settings", "Output", 0, kIni), 2);
}

TEST_F(ProfileTest, ABareNameFindsTheFileWhateverItsCase) {
  // The file on disk is in lower case while the calls ask for it in upper case. The write must go
  // to that same file, or a second one would appear beside it and later reads would depend on
  // which is found.
  WriteSettings("[Settings]\nOutput=3\n", "reckoner.ini");
  EXPECT_EQ(GetPrivateProfileInt("Settings", "Output", 0, kIni), 3);
  ASSERT_TRUE(WritePrivateProfileInt("Settings", "Output", 1, kIni));
  EXPECT_EQ(SettingsDirEntries(), std::vector<std::string>{"reckoner.ini"});
  EXPECT_EQ(ReadSettings("reckoner.ini"), "[Settings]\nOutput=1\n");
}

TEST_F(ProfileTest, ANameWithADirectoryIsUsedAsGiven) {
  std::string path = (m_root / "elsewhere.ini").string();
  ASSERT_TRUE(WritePrivateProfileString("Settings", "Output", "2", path.c_str()));
  EXPECT_EQ(GetPrivateProfileInt("Settings", "Output", 0, path.c_str()), 2);
  // A path with a directory in it bypasses the settings directory altogether, which must not even
  // be created as a side effect.
  EXPECT_FALSE(fs::exists(SettingsDir()));
}

// Reading integers: a leading signed decimal number, the default only for a missing entry
TEST_F(ProfileTest, GetPrivateProfileIntReadsWhatTheFileHolds) {
  struct Case {
    const char* id;
    std::string file;
    int expected;
  };
  // The default of 32767 stands for a missing entry only; an entry that is there without a number
  // gives 0, and one too large for an int stops at INT_MAX or INT_MIN. Some literals are split
  // because an escape would otherwise run on into the next character: \0 followed by 5 would
  // become one octal escape, and \x7f followed by E a longer hexadecimal one.
  const Case cases[] = {
      {"plain", "[Settings]\nOutput=3\n", 3},
      {"negative", "[Settings]\nOutput=-5000\n", -5000},
      {"plus-sign", "[Settings]\nOutput=+7\n", 7},
      {"leading-number", "[Settings]\nOutput=12abc\n", 12},
      {"not-a-number", "[Settings]\nOutput=abc\n", 0},
      {"empty-value", "[Settings]\nOutput=\n", 0},
      {"beyond-int", "[Settings]\nOutput=99999999999\n", INT_MAX},
      {"below-int", "[Settings]\nOutput=-99999999999\n", INT_MIN},
      {"names-ignore-case", "[sEtTiNgS]\nOUTPUT=2\n", 2},
      {"blanks-around", "  [ Settings ]  \n\t Output =  4 \t\n", 4},
      {"crlf-lines", "[Settings]\r\nOutput=1\r\n", 1},
      {"no-last-line-feed", "[Settings]\nOutput=6", 6},
      {"first-entry-wins", "[Settings]\nOutput=1\nOutput=2\n", 1},
      {"second-section-of-same-name", "[Settings]\nA=1\n[Other]\nOutput=9\n[Settings]\nOutput=2\n", 2},
      {"nul-inside-value", Bytes("[Settings]\nOutput=4\0""5\n"), 4},
      {"junk-around", Bytes("\x7f" "ELF\0\0\xff\xfe\n[Settings]\nOutput=3\n\x01\x02\0"), 3},
      {"long-line-before", std::string(1 << 20, 'x') + "\n[Settings]\nOutput=5\n", 5},
      {"missing-entry", "[Settings]\nGoniometric=1\n", 32767},
      {"entry-of-other-section", "[Other]\nOutput=3\n", 32767},
      {"commented-out", "[Settings]\n;Output=3\n", 32767},
      {"no-sections", "Output=3\n", 32767},
      {"empty-file", "", 32767},
      {"section-never-closed", std::string("[Settings]\n") + std::string(8 << 20, '='), 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    WriteSettings(c.file);
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Output", 32767, kIni), c.expected);
  }
}

TEST_F(ProfileTest, AFileThatCannotBeReadGivesTheDefaults) {
  struct Case {
    const char* id;
    void (*make)(const fs::path& file);
  };
  // Each function receives the settings file's path and builds the obstacle there. The first does
  // nothing, as the directory has just been removed.
  const Case cases[] = {
      {"missing-directory", [](const fs::path&) {}},
      {"missing-file", [](const fs::path& file) { fs::create_directories(file.parent_path()); }},
      {"a-directory", [](const fs::path& file) { fs::create_directories(file); }},
      // Opening a pipe for reading would wait for a writer that never comes.
      {"a-pipe", [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
       }},
      {"a-dangling-link", [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         fs::create_symlink(file.parent_path() / "gone.ini", file);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::error_code ignored;
    // Takes away what the previous case left, whatever its kind. With an error code a directory
    // that does not exist yet does not stop the test.
    fs::remove_all(SettingsDir(), ignored);
    c.make(SettingsFile());
    // Filled beforehand, so the check on the text proves that the default was really copied in.
    char buffer[260] = "untouched";
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Output", 32767, kIni), 32767);
    // The count is the length of "none" without its terminator.
    EXPECT_EQ(GetPrivateProfileString("Settings", "Output", "none", buffer, sizeof buffer, kIni), 4);
    EXPECT_STREQ(buffer, "none");
  }
}

// Reading strings: at most size - 1 characters, and how many came back
TEST_F(ProfileTest, GetPrivateProfileStringFillsTheBufferAsFarAsItGoes) {
  WriteSettings("[Settings]\nName=Hello\nLong=" + std::string(300, 'L') + "\n");
  struct Case {
    const char* id;
    const char* entry;
    const char* defaultValue;
    int size;
    int expectedCount;
    std::string expectedText;
  };
  // One byte of the size goes to the terminator: size 6 holds the five letters of Hello, size 2
  // only H, and size 1 nothing but the terminator. A default is cut by the same rule, so "abc"
  // with size 3 comes back as "ab" with count 2.
  const Case cases[] = {
      {"fits", "Name", "", 16, 5, "Hello"},
      {"exactly-fits", "Name", "", 6, 5, "Hello"},
      {"two-bytes-one-character", "Name", "", 2, 1, "H"},
      {"one-byte-terminator-only", "Name", "", 1, 0, ""},
      {"the-framework-260-bytes", "Long", "", 260, 259, std::string(259, 'L')},
      {"default-when-missing", "Missing", "abc", 16, 3, "abc"},
      {"default-cut-too", "Missing", "abc", 3, 2, "ab"},
      {"null-default-is-empty", "Missing", nullptr, 16, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // One byte more than the function is told about. The extra '#' at the end must survive, and
    // the others make a missing terminator show up as wrong text.
    std::vector<char> buffer(c.size + 1, '#');
    EXPECT_EQ(GetPrivateProfileString("Settings", c.entry, c.defaultValue, buffer.data(), c.size, kIni),
              c.expectedCount);
    EXPECT_EQ(std::string(buffer.data()), c.expectedText);
    EXPECT_EQ(buffer[c.size], '#') << "wrote beyond the buffer";
  }
  // With size 0 there is no room even for a terminator, so the buffer must be left alone.
  char untouched = '#';
  EXPECT_EQ(GetPrivateProfileString("Settings", "Name", "", &untouched, 0, kIni), 0);
  EXPECT_EQ(untouched, '#');
}

// Writing: integers in decimal, the rest of the file kept byte for byte
TEST_F(ProfileTest, IntegersRoundTripAsDecimalText) {
  // The first value creates the file and each later one replaces the entry, so the exact
  // comparison also proves that no second entry piles up. The limits of int are included because
  // their text is the longest.
  for (int value : {0, 3, -5000, 32767, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(WritePrivateProfileInt("Settings", "XPosition", value, kIni));
    EXPECT_EQ(ReadSettings(), "[Settings]\nXPosition=" + std::to_string(value) + "\n");
    // The default of 1 is not among the values, so a read that finds nothing cannot pass by
    // chance.
    EXPECT_EQ(GetPrivateProfileInt("Settings", "XPosition", 1, kIni), value);
  }
}

TEST_F(ProfileTest, WritePrivateProfileStringChangesOnlyItsEntry) {
  struct Case {
    const char* id;
    std::string before;
    const char* section;
    const char* entry;  // nullptr: remove the section
    const char* value;  // nullptr: remove the entry
    std::string after;
  };
  // A replaced line takes the caller's spelling, so "output = 1" becomes "Output=3" while the
  // header keeps its own. A new entry goes after the section's last one and before the blank line
  // that follows. A new section is set off by a blank line, and an unfinished last line is ended
  // first. Removing an entry takes its duplicates in that section too, and removing one that is
  // not there succeeds and leaves the bytes alone.
  const Case cases[] = {
      {"new-file", "", "Settings", "Output", "3", "[Settings]\nOutput=3\n"},
      {"replace", "[Settings]\nOutput=1\nGoniometric=2\n", "Settings", "Output", "3",
       "[Settings]\nOutput=3\nGoniometric=2\n"},
      {"replace-ignoring-case", "[SETTINGS]\noutput = 1\n", "Settings", "Output", "3", "[SETTINGS]\nOutput=3\n"},
      {"add-at-section-end", "[Settings]\nOutput=1\n\n[Other]\nX=1\n", "Settings", "Goniometric", "2",
       "[Settings]\nOutput=1\nGoniometric=2\n\n[Other]\nX=1\n"},
      {"add-to-empty-section", "[Settings]\n[Other]\nX=1\n", "Settings", "Output", "2",
       "[Settings]\nOutput=2\n[Other]\nX=1\n"},
      {"add-section", "; mine\n[Other]\nX=1\n", "Settings", "Output", "3",
       "; mine\n[Other]\nX=1\n\n[Settings]\nOutput=3\n"},
      {"add-after-last-line-without-feed", "[Other]\nX=1", "Settings", "Output", "3",
       "[Other]\nX=1\n\n[Settings]\nOutput=3\n"},
      {"add-in-section-ending-the-file", "[Settings]\nOutput=1", "Settings", "Goniometric", "0",
       "[Settings]\nOutput=1\nGoniometric=0\n"},
      {"crlf-file-stays-crlf", "; mine\r\n[Settings]\r\nOutput=1\r\n", "Settings", "Goniometric", "2",
       "; mine\r\n[Settings]\r\nOutput=1\r\nGoniometric=2\r\n"},
      {"remove-entry", "[Settings]\nOutput=1\nGoniometric=2\nOutput=5\n", "Settings", "Output", nullptr,
       "[Settings]\nGoniometric=2\n"},
      {"remove-section", "[Settings]\nOutput=1\n[Other]\nX=1\n", "settings", nullptr, nullptr, "[Other]\nX=1\n"},
      {"remove-missing-entry", "[Settings]\nOutput=1\n", "Settings", "Nothing", nullptr, "[Settings]\nOutput=1\n"},
      {"garbled-lines-kept",
       Bytes("\0\xff junk\n[Settings]\nOutput=1\n") + std::string(100000, 'z') + "\n\x01\x02",
       "Settings", "Output", "2",
       Bytes("\0\xff junk\n[Settings]\nOutput=2\n") + std::string(100000, 'z') + "\n\x01\x02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::error_code ignored;
    fs::remove_all(SettingsDir(), ignored);
    // An empty text means that there is no file, nor its directory: the write has to create both.
    if (!c.before.empty()) WriteSettings(c.before);
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.entry, c.value, kIni));
    EXPECT_TRUE(SameBytes(ReadSettings(), c.after));
  }
}

TEST_F(ProfileTest, ReplacingTheFileNeverShowsAReaderHalfOfIt) {
  WriteSettings("[Settings]\nOutput=1\n");
  // Opens the old file but reads nothing from it until after the write. Finding the old text then
  // shows that the new contents went into another file which took over the name; a write in place
  // would have shown through here.
  std::ifstream oldReader(SettingsFile(), std::ios::binary);
  ASSERT_TRUE(WritePrivateProfileInt("Settings", "Output", 2, kIni));
  std::ostringstream oldText;
  oldText << oldReader.rdbuf();
  EXPECT_EQ(oldText.str(), "[Settings]\nOutput=1\n");
  EXPECT_EQ(ReadSettings(), "[Settings]\nOutput=2\n");
  EXPECT_EQ(SettingsDirEntries(), std::vector<std::string>{kIni}) << "a temporary file was left behind";
}

TEST_F(ProfileTest, ARewriteKeepsTheFilesModeAndLink) {
  fs::create_directories(m_root / "dotfiles");
  std::ofstream(m_root / "dotfiles" / "reckoner.ini") << "[Settings]\nOutput=1\n";
  // A mode that a newly created file would not normally have, so it can only be there afterwards
  // if the rewrite carried it over.
  fs::permissions(m_root / "dotfiles" / "reckoner.ini", fs::perms(0640));
  fs::create_directories(SettingsDir());
  fs::create_symlink(m_root / "dotfiles" / "reckoner.ini", SettingsFile());

  ASSERT_TRUE(WritePrivateProfileInt("Settings", "Output", 2, kIni));
  // A replacement put under the link's own name would turn the link into a plain file and leave
  // the one in dotfiles stale. The read below goes through the link and so confirms that its
  // target changed.
  EXPECT_TRUE(fs::is_symlink(SettingsFile()));
  EXPECT_EQ(ReadSettings(), "[Settings]\nOutput=2\n");
  EXPECT_EQ(fs::status(m_root / "dotfiles" / "reckoner.ini").permissions(), fs::perms(0640));
}

TEST_F(ProfileTest, ALinkToAMissingFileStaysALinkAndTheFileItNamesIsWritten) {
  struct Case {
    const char* id;
    std::string linkText;  // relative to the settings directory, or absolute
  };
  // In the last case the settings file points to hop.ini, which points to gone.ini. Both links
  // must be followed before the missing file is created.
  const Case cases[] = {
      {"relative", "gone.ini"},
      {"absolute", (m_root / "dotfiles" / "reckoner.ini").string()},
      {"through-two-links", "hop.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::error_code ignored;
    fs::remove_all(SettingsDir(), ignored);
    fs::remove_all(m_root / "dotfiles", ignored);
    fs::create_directories(SettingsDir());
    // The directory exists and just the file is missing, since a link into a missing directory
    // would be another case.
    fs::create_directories(m_root / "dotfiles");
    fs::create_symlink(c.linkText, SettingsFile());
    // Made in every case, though only the last one goes through it.
    fs::create_symlink("gone.ini", SettingsDir() / "hop.ini");

    ASSERT_TRUE(WritePrivateProfileInt("Settings", "Output", 2, kIni));
    // Comparing the link's text shows that it was neither replaced nor resolved to another path.
    EXPECT_EQ(fs::read_symlink(SettingsFile()), c.linkText);
    EXPECT_EQ(ReadSettings(), "[Settings]\nOutput=2\n");
  }
}

TEST_F(ProfileTest, AWriteThatCannotBeDoneReturnsFalseAndChangesNothing) {
  struct Case {
    const char* id;
    void (*make)(const fs::path& file);
    const char* value;
  };
  // Captures nothing, so it converts to the plain function pointer that the table holds.
  auto plainFile = [](const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "[Settings]\nOutput=1\n";
  };
  // The read-only file must be refused although its directory would allow a replacement to be put
  // in its place, so the writer has to respect the file's own mode. The line break would let a
  // value add a section and an entry of its own. In the loop, each link names the other.
  const Case cases[] = {
      {"read-only-file", [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         std::ofstream(file) << "[Settings]\nOutput=1\n";
         fs::permissions(file, fs::perms(0444));
       }, "2"},
      {"settings-directory-is-a-file", [](const fs::path& file) {
         fs::create_directories(file.parent_path().parent_path());
         std::ofstream(file.parent_path()) << "not a directory";
       }, "2"},
      {"settings-file-is-a-directory", [](const fs::path& file) { fs::create_directories(file / "inside"); }, "2"},
      {"line-break-in-value", plainFile, "2\n[Settings]\nOutput=3"},
      // Links that lead nowhere a file could be: they stay as they are.
      {"link-loop", [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         fs::create_symlink("other.ini", file);
         fs::create_symlink(file.filename(), file.parent_path() / "other.ini");
       }, "2"},
      {"link-to-itself", [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         fs::create_symlink(file.filename(), file);
       }, "2"},
      // Looking at the file fails for a reason other than its absence.
      {"link-through-a-file", [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         std::ofstream(file.parent_path() / "plain") << "a file, not a directory";
         fs::create_symlink("plain/reckoner.ini", file);
       }, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::error_code ignored;
    // The read-only case leaves a file without write permission, so its rights are given back
    // before the cleanup. Errors are ignored because the file may be missing or a broken link.
    fs::permissions(SettingsFile(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_root / "config", ignored);
    c.make(SettingsFile());
    // In the case where a file stands in the directory's place there is nothing to iterate over,
    // so the snapshot starts one level higher.
    fs::path probe = fs::is_directory(SettingsDir()) ? SettingsDir() : SettingsDir().parent_path();
    std::vector<std::string> before = Snapshot(probe);

    EXPECT_FALSE(WritePrivateProfileString("Settings", "Output", c.value, kIni));
    // Compares names, links and contents, so a temporary file left behind by the failed write
    // would show as well.
    EXPECT_EQ(Snapshot(probe), before);
  }
}

// A write for a child process, which answers in words.
std::string SetOutputTo2() { return WritePrivateProfileInt("Settings", "Output", 2, kIni) ? "written" : "refused"; }

// Permissions bind an ordinary user only: these run as one even under the superuser.
TEST_F(ProfileTest, AnUnwritableDirectoryFailsTheWrite) {
  WriteSettings("[Settings]\nOutput=1\n");
  // Done after the file is written and before the rights are narrowed, so that the child owns
  // everything and the mode alone is what stops it.
  test::GiveToOrdinaryUser(m_root);
  // Files can be read but not created here, which is what a replacement would need. The rights are
  // restored below before the file is checked.
  fs::permissions(SettingsDir(), fs::perms(0500));
  EXPECT_EQ(test::AsOrdinaryUser(SetOutputTo2), "refused");
  fs::permissions(SettingsDir(), fs::perms(0700));
  EXPECT_EQ(ReadSettings(), "[Settings]\nOutput=1\n");
}

TEST_F(ProfileTest, AnUnreadableFileReadsAsDefaultsAndIsNotReplaced) {
  WriteSettings("[Settings]\nOutput=1\n");
  test::GiveToOrdinaryUser(m_root);
  // Writable but not readable: the write has to be refused because the rest of the file could not
  // be carried over, not because writing is forbidden.
  fs::permissions(SettingsFile(), fs::perms(0200));
  std::string answer = test::AsOrdinaryUser([] {
    int read = GetPrivateProfileInt("Settings", "Output", 0, kIni);
    // Writing would lose what could not be read.
    bool written = WritePrivateProfileInt("Settings", "Goniometric", 2, kIni);
    // The child's answer comes back as text, which puts both results into one comparison: 0 is the
    // default, not the 1 that the file holds.
    return "read " + std::to_string(read) + (written ? ", written" : ", refused");
  });
  EXPECT_EQ(answer, "read 0, refused");
  // Without this the check that follows could not read the file when the tests run as an ordinary
  // user.
  fs::permissions(SettingsFile(), fs::perms(0600));
  EXPECT_EQ(ReadSettings(), "[Settings]\nOutput=1\n");
}

// A rewrite under the superuser, as with sudo, leaves the file to its owner; a writer that
// cannot keep the owner does not write.
TEST_F(ProfileTest, ARewriteKeepsTheOwnerOrFails) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make a file that another user owns";
  struct Case {
    const char* id;
    uid_t owner;
    bool asOrdinaryUser;
    std::string answer;
    std::string text;
  };
  // The superuser can hand a new file back to its owner, so the first write goes through. An
  // ordinary user cannot give a file to the superuser, so the second is refused even though mode
  // 0666 would let it write.
  const Case cases[] = {
      {"superuser-writes-a-users-file", test::OrdinaryUid(), false, "written", "[Settings]\nOutput=2\n"},
      {"user-writes-the-superusers-file", 0, true, "refused", "[Settings]\nOutput=1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    WriteSettings("[Settings]\nOutput=1\n");
    // Open to everyone, so that only the owner stands in the way.
    fs::permissions(m_root, fs::perms(0755));
    fs::permissions(m_root / "config", fs::perms(0755));
    fs::permissions(SettingsDir(), fs::perms(0777));
    fs::permissions(SettingsFile(), fs::perms(0666));
    // The same number serves as user and group, and both are compared after the write.
    ASSERT_EQ(::chown(SettingsFile().c_str(), c.owner, c.owner), 0);
    EXPECT_EQ(test::InChildProcess(SetOutputTo2, c.asOrdinaryUser), c.answer);
    // Asked again after the child has finished, because a replacement is a new file whose owner
    // would be the writer unless it was changed.
    struct stat status {};
    ASSERT_EQ(::stat(SettingsFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, c.owner);
    EXPECT_EQ(status.st_gid, c.owner);
    EXPECT_EQ(ReadSettings(), c.text);
    EXPECT_EQ(SettingsDirEntries(), std::vector<std::string>{kIni});
  }
}

// Faults of other writers: killed in the middle, or writing at the same time
TEST_F(ProfileTest, KilledWritersLeaveAtMostOneTemporaryFileAndTheNextWriteRemovesIt) {
  // A large file, so that a kill often lands in the middle of writing it.
  std::string other = "[Other]\n";
  // About 199,000 bytes in all. The [Settings] section is put after these lines, so a file cut
  // short anywhere would lose Output and give the default of -1 below.
  for (int i = 0; i < 5000; ++i) other += "Line" + std::to_string(i) + "=" + std::string(30, 'x') + "\n";
  WriteSettings(other + "[Settings]\nOutput=0\n");
  const std::uintmax_t size = fs::file_size(SettingsFile());
  // A fixed seed repeats the same waiting times, though where in a write each kill lands still
  // varies.
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    pid_t writer = ::fork();
    if (writer == 0) {
      // Has no end of its own; the parent's kill is what stops it. Values start at 1 and grow, so
      // any whole file holds 0 or more.
      for (int value = 1;; ++value) WritePrivateProfileInt("Settings", "Output", value, kIni);
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);

    std::vector<std::string> entries = SettingsDirEntries();
    // The settings file and at most one leftover: a writer has to clear away or reuse what a
    // killed one before it left.
    ASSERT_LE(entries.size(), 2u) << "temporary files pile up";
    // The slack is for the number, which starts as one digit and has at most ten, so a whole file
    // can grow by nine bytes. Anything beyond that means text was written twice.
    for (const std::string& name : entries) EXPECT_LE(fs::file_size(SettingsDir() / name), size + 16) << name;
    EXPECT_GE(GetPrivateProfileInt("Settings", "Output", -1, kIni), 0) << "the old file or the new one, whole";
    // The line's value is all letters, so finding it gives 0, and -1 would mean that the last of
    // the long section's lines is gone.
    EXPECT_EQ(GetPrivateProfileInt("Other", "Line4999", -1, kIni), 0);
  }
  ASSERT_TRUE(WritePrivateProfileInt("Settings", "Output", 1, kIni));
  EXPECT_EQ(SettingsDirEntries(), std::vector<std::string>{kIni});
}

TEST_F(ProfileTest, WritersAtTheSameTimeLoseNothingOfEachOther) {
  WriteSettings("[Settings]\nOutput=0\n");
  constexpr int kWrites = 40;
  int start[2];
  // Serves as a starting gate: a child's read blocks while some process holds the writing end
  // open, and returns with end of file once the last copy is closed. Each child must therefore
  // close its own copy, or it would wait for itself.
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> writers;
  for (const char* section : {"First", "Second"}) {
    pid_t writer = ::fork();
    if (writer == 0) {
      char go;
      ::close(start[1]);
      ::read(start[0], &go, 1);
      // The two writers use different sections of one file. Each write reads and replaces the
      // whole file, so without locking one would put back a text that lacks the other's latest
      // entry.
      for (int i = 0; i < kWrites; ++i) WritePrivateProfileInt(section, ("Entry" + std::to_string(i)).c_str(), i, kIni);
      ::_exit(0);
    }
    writers.push_back(writer);
  }
  ::close(start[0]);
  ::close(start[1]);  // both start now
  // Both must be finished before the entries are read, or a missing one might just not have been
  // written yet.
  for (pid_t writer : writers) ::waitpid(writer, nullptr, 0);
  for (const char* section : {"First", "Second"}) {
    for (int i = 0; i < kWrites; ++i) {
      // All 40 entries of both sections must be there with their own numbers; the default of -1 is
      // none of those.
      EXPECT_EQ(GetPrivateProfileInt(section, ("Entry" + std::to_string(i)).c_str(), -1, kIni), i)
          << section << " lost its entry " << i;
    }
  }
}

// glibc's newlocale never frees the copy it makes of LOCPATH; that leak is not ours to report.
class IgnoringLibraryLeaks {
 public:
#if defined(__SANITIZE_ADDRESS__)
  // Leak recording is off from construction to destruction, so an object of this class has to live
  // across the calls that load a locale. In a build without the sanitizer the class is empty.
  IgnoringLibraryLeaks() { __lsan_disable(); }
  ~IgnoringLibraryLeaks() { __lsan_enable(); }
#endif
};

// The system profile's decimal separator: WIN.INI first, then the desktop's locale
class ProfileSystemTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // Clears the settings of whoever runs the tests, since a desktop with a decimal comma would
    // otherwise change the results. Each test then sets what it needs.
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"}) m_environment.Set(name, nullptr);
  }

  std::string DecimalSeparator() {
    // Room for one character and the terminator, so a longer value is cut to its first character.
    // The question mark would show if nothing were written.
    char buffer[2] = "?";
    GetProfileString("Intl", "sDecimal", ".", buffer, sizeof buffer);
    return buffer;
  }

  // A German locale for LC_NUMERIC, compiled into the temporary directory when the system lacks one.
  bool UseGermanLocale() {
    m_environment.Set("LC_NUMERIC", "de_DE.UTF-8");
    // Asks the library whether the locale is installed; newlocale returns 0 when it is not. The
    // probe itself is not needed and is freed at once.
    if (locale_t probe = ::newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0))) {
      ::freelocale(probe);
      return true;
    }
    // Without the archive, localedef writes a plain directory at the given path, which LOCPATH can
    // then point to. The output is thrown away because a failure only means that the test is
    // skipped.
    std::string command = "localedef --no-archive -i de_DE -f UTF-8 '" + (m_root / "locales" / "de_DE.UTF-8").string() +
                          "' >/dev/null 2>&1";
    // The parent directory has to be there before localedef can put the compiled locale into it.
    fs::create_directories(m_root / "locales");
    if (std::system(command.c_str()) != 0) return false;
    m_environment.Set("LOCPATH", (m_root / "locales").c_str());
    return true;
  }
};

TEST_F(ProfileSystemTest, WinIniDecidesWhenItHasTheEntry) {
  struct Case {
    const char* id;
    std::string winIni;
    std::string expected;
  };
  // An entry that is present but empty wins with an empty text; just a missing one passes the
  // question to the locale, which gives a point here because the variables were cleared. From ",x"
  // only the comma fits into the buffer.
  const Case cases[] = {
      {"comma", "[Intl]\nsDecimal=,\n", ","},
      {"point", "[intl]\nSDECIMAL=.\n", "."},
      {"longer-value-first-character", "[Intl]\nsDecimal=,x\n", ","},
      {"empty-value", "[Intl]\nsDecimal=\n", ""},
      {"no-entry-takes-locale", "[Intl]\nsThousand=.\n", "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    WriteSettings(c.winIni, "WIN.INI");
    EXPECT_EQ(DecimalSeparator(), c.expected);
  }
}

TEST_F(ProfileSystemTest, WithoutWinIniTheLocaleGivesTheSeparator) {
  EXPECT_EQ(DecimalSeparator(), ".");
  // A name that no system has must not fail the call but give the same point as having no locale.
  m_environment.Set("LC_NUMERIC", "xx_NOWHERE.UTF-8");
  EXPECT_EQ(DecimalSeparator(), ".") << "a locale that is not installed";
  if (!UseGermanLocale()) GTEST_SKIP() << "no German locale and no localedef to make one";
  // Declared before the first read under the German locale and alive to the end of the test. The
  // attribute is for builds without the sanitizer, where the class has no constructor and the
  // variable would look unused.
  [[maybe_unused]] IgnoringLibraryLeaks ignoring;
  EXPECT_EQ(DecimalSeparator(), ",");
  EXPECT_STREQ(::setlocale(LC_NUMERIC, nullptr), "C") << "the process's own locale must stay";
  // The German locale is still set at this point, so the point that comes back can only be from
  // the file.
  WriteSettings("[Intl]\nsDecimal=.\n", "WIN.INI");
  EXPECT_EQ(DecimalSeparator(), ".") << "WIN.INI wins over the locale";
}

TEST_F(ProfileSystemTest, OtherEntriesComeFromWinIniOnly) {
  char buffer[16];
  // There is no WIN.INI yet, and the locale is not asked for a thousands separator, so the default
  // comes back with its length of 4.
  EXPECT_EQ(GetProfileString("Intl", "sThousand", "none", buffer, sizeof buffer), 4);
  WriteSettings("[Windows]\nBeep=yes\n", "WIN.INI");
  // Section and entry are written in another case than in the file, and the count is that of "yes"
  // without its terminator.
  EXPECT_EQ(GetProfileString("windows", "beep", "", buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "yes");
}

}  // namespace
