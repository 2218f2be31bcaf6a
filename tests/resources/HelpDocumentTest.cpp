#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Styles.h"
#include "platform/base/VirtualKeys.h"
#include "platform/framework/CWinApp.h"
#include "platform/help/HelpDocument.h"
#include "platform/help/WinHelp.h"
#include "resources/Accelerators.h"
#include "resources/DialogTemplate.h"
#include "resources/Menus.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

namespace {

constexpr DWORD kCalculatorTopic = HID_BASE_RESOURCE + IDD_CALCULATOR;
// The framework's own texts lie above; the program's below, and the help must give each of those.
constexpr unsigned kFirstFrameworkString = 0xF000;
constexpr std::size_t kTerminalWidth = 76;

// The document as the program finds it: this test program stands where the build keeps programs,
// one folder below the top, and looks beside itself for its help file.
std::optional<std::string> FindDocument() { return FindHelpDocument(RECKONER_PROGRAM_DIRECTORY "/RECKONER.HLP"); }

// The text as a reader sees it, wherever a line happens to break.
std::string JoinLines(std::string_view text) {
  std::string joined;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n' || c == '\t';
    if (!blank) {
      joined += c;
    } else if (!joined.empty() && joined.back() != ' ') {
      joined += ' ';
    }
  }
  return joined;
}

std::string WithoutMnemonic(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

std::string KeyName(const resources::AcceleratorEntry& entry) {
  std::string name;
  if (entry.flags & resources::FCONTROL) name += "Ctrl+";
  if (entry.flags & resources::FSHIFT) name += "Shift+";
  if (entry.flags & resources::FALT) name += "Alt+";
  bool letterOrDigit = (entry.key >= '0' && entry.key <= '9') || (entry.key >= 'A' && entry.key <= 'Z');
  if (!(entry.flags & resources::FVIRTKEY) || letterOrDigit) return name + static_cast<char>(entry.key);
  if (entry.key >= VK_F1 && entry.key < VK_F1 + 12) return name + "F" + std::to_string(entry.key - VK_F1 + 1);
  // No name a user would know: the document cannot be checked for it until this function knows one.
  return name + "virtual key " + std::to_string(entry.key);
}

// Keys that give commands one after the other are named as one range: "Ctrl+1 to Ctrl+8".
std::vector<std::string> KeyNames(std::span<const resources::AcceleratorEntry> entries) {
  std::vector<std::string> names;
  for (std::size_t first = 0; first < entries.size();) {
    std::size_t last = first;
    while (last + 1 < entries.size() && entries[last + 1].flags == entries[first].flags &&
           entries[last + 1].key == entries[last].key + 1 && entries[last + 1].command == entries[last].command + 1)
      ++last;
    std::string name = KeyName(entries[first]);
    if (last != first) name += " to " + KeyName(entries[last]);
    names.push_back(name);
    first = last + 1;
  }
  return names;
}

struct Name {
  std::string source;
  std::string text;
};

// Everything the calculator window shows or answers with, as the program's resources hold it.
std::vector<Name> WindowNames() {
  std::vector<Name> names;
  for (unsigned id = 1; id < kFirstFrameworkString; ++id) {
    if (const char* text = resources::FindString(id)) names.push_back({"string " + std::to_string(id), WithoutMnemonic(text)});
  }
  const resources::DialogTemplate* dialog = resources::FindDialog(IDD_CALCULATOR);
  for (const resources::ControlTemplate& control : dialog->controls) {
    if ((control.style & WS_VISIBLE) && *control.text != '\0')
      names.push_back({"control " + std::to_string(control.id), WithoutMnemonic(control.text)});
    for (const char* item : control.items) names.push_back({"item of control " + std::to_string(control.id), item});
  }
  for (const resources::MenuItemTemplate& popup : resources::FindMenu(IDR_RESULTS_MENU)->items) {
    for (const resources::MenuItemTemplate& item : popup.popup) {
      if (!(item.flags & resources::MF_SEPARATOR)) names.push_back({"menu item " + std::to_string(item.id), WithoutMnemonic(item.text)});
    }
  }
  for (const std::string& key : KeyNames(resources::FindAcceleratorTable(IDR_CALCULATOR_KEYS)->entries))
    names.push_back({"accelerator", key});
  return names;
}

// The help that F1 opens names every message, control, list item, menu command and key of the
// window, so that a change to the program which the help does not follow shows here.
TEST(HelpDocumentTest, CalculatorTopicNamesEverythingTheWindowHas) {
  std::optional<std::string> document = FindDocument();
  ASSERT_TRUE(document) << "no help document found from " RECKONER_PROGRAM_DIRECTORY;
  std::optional<HelpTopic> topic = ReadHelpTopic(*document, kCalculatorTopic);
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->title, "The calculator window");
  std::string text = JoinLines(topic->text);
  for (const Name& name : WindowNames()) {
    SCOPED_TRACE(name.source);
    EXPECT_TRUE(text.find(name.text) != std::string::npos) << "the help does not name \"" << name.text << "\"";
  }
}

TEST(HelpDocumentTest, EveryLineFitsATerminal) {
  std::optional<std::string> document = FindDocument();
  ASSERT_TRUE(document);
  std::ifstream file(*document, std::ios::binary);
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    std::size_t characters = 0;
    for (char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(characters, kTerminalWidth) << "line " << number << ": " << line;
  }
}

}  // namespace
