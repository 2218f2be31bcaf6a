// The whole program, from its entry to its end, driven by input made from the bytes: keys with
// modifiers, typed bytes, clicks and double clicks on controls or anywhere, the wheel, frame
// commands, drops of files written from the bytes, and clipboard calls that fail. The program must
// not crash or leak, every modal loop must end when the input does, and after every event the
// results list must keep its rules: each line's result position is 0 or stands just past " = ",
// and when lines were added, exactly the last one is selected.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "app/ReckonerApp.h"
#include "app/RunReckoner.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/ItemList.h"
#include "platform/base/Messages.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/dialog/DialogManager.h"
#include "platform/executable/ApplicationNames.h"
#include "platform/help/WinHelp.h"
#include "platform/memory/GlobalMemory.h"
#include "platform/profile/SettingsDirectory.h"
#include "platform/testing/ScriptedInput.h"
#include "tests/support/ScratchPlaces.h"
#include "window/ReckonerDlg.h"

namespace {

using platform::InputEvent;
using platform::Modifiers;

// Enough for every command and every dialog to be reached, few enough for a fast run.
constexpr int kMostEvents = 400;

void Require(bool condition) {
  if (!condition) std::abort();
}

// In one write: a stream's buffer, made and freed for every file, costs more than the file.
void WriteFile(const std::string& path, const std::string& bytes) {
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Require(descriptor >= 0);
  Require(::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  ::close(descriptor);
}

// The bytes, taken from the front; zeros once they run out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  bool AtEnd() const { return m_next >= m_size; }
  std::uint8_t Next() { return m_next < m_size ? m_data[m_next++] : 0; }
  std::string Take(std::size_t count) {
    count = std::min(count, m_size - std::min(m_next, m_size));
    std::string taken(reinterpret_cast<const char*>(m_data + m_next), count);
    m_next += count;
    return taken;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_next = 0;
};

struct QuietHelp final : HelpViewer {
  bool ShowTopic(HWND, const std::string&, const HelpTopic&) override { return true; }
  void Close() override {}
};

// The program's places and the dropped files, in a scratch removed when the fuzzer ends: an input
// may turn Keep Results on, and the program then writes its kept results where its state lives.
class Scratch {
 public:
  static const std::filesystem::path& Path() {
    static Scratch scratch;
    return scratch.m_places.Path();
  }

 private:
  Scratch() {
    std::filesystem::create_directories(m_places.Path() / "files");
    std::filesystem::create_directories(m_places.SettingsDirectory());
  }
  // The program syncs its settings to the disk on every close: in memory that costs nothing.
  static std::filesystem::path Base() {
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
  }
  test::ScratchPlaces m_places{"reckoner-fuzz", Base()};
};

constexpr int kControls[] = {IDC_CALCULATE, IDC_RESULTS,       IDC_OUTPUT, IDC_GONIOMETRIC, IDC_EXPRESSION,
                             IDC_LINE_NUMBERS, IDOK, IDCANCEL, ID_HELP, IDC_PICTURE, IDC_COPYRIGHT};
constexpr UINT kKeys[] = {VK_RETURN, VK_ESCAPE, VK_F1,   VK_F4,    VK_F10, VK_TAB,    VK_BACK,   VK_DELETE,
                          VK_LEFT,   VK_RIGHT,  VK_UP,   VK_DOWN,  VK_HOME, VK_END,   VK_PRIOR,  VK_NEXT,
                          VK_SPACE,  VK_APPS,   VK_INSERT, VK_SHIFT, VK_CONTROL, VK_MENU, '0',   '1',
                          '2',       '3',       '4',     '5',      '6',    '7',       '8',       '9',
                          'A',       'B',       'C',     'E',      'G',    'L',       'M',       'O',
                          'R',       'V',       'X',     'Z',      VK_PUNCTUATION};
constexpr UINT kFrameCommands[] = {SC_CLOSE, SC_MINIMIZE, SC_RESTORE};
constexpr ClipboardCall kClipboardCalls[] = {ClipboardCall::Open, ClipboardCall::Empty, ClipboardCall::SetData,
                                             ClipboardCall::GetData};

template <typename T, std::size_t N>
const T& Pick(const T (&table)[N], std::uint8_t byte) {
  return table[byte % N];
}

// The input: each step decoded from the bytes into a script, which finds the controls in the
// windows as they are when the step is reached. Before each event the results list's rules are
// checked.
class FuzzInput final : public platform::InputSource {
 public:
  FuzzInput(Bytes& bytes, const std::filesystem::path& files) : m_bytes(bytes), m_files(files) {}
  // A file left behind would be there for the next input where it expects none.
  ~FuzzInput() override {
    std::error_code ignored;
    for (const std::filesystem::path& path : m_written) std::filesystem::remove(path, ignored);
  }

  std::optional<InputEvent> NextEvent() override {
    CheckResultsList();
    if (m_events >= kMostEvents) return std::nullopt;
    for (;;) {
      if (std::optional<InputEvent> event = m_script.NextEvent()) {
        ++m_events;
        return event;
      }
      if (m_bytes.AtEnd()) return std::nullopt;
      DecodeStep();
    }
  }

 private:
  void DecodeStep() {
    std::uint8_t op = m_bytes.Next();
    std::uint8_t a = m_bytes.Next();
    auto modifiers = static_cast<Modifiers>(a >> 5);
    switch (op % 14) {
      case 0:
      case 1: {
        std::string text = m_bytes.Take(a % 8 + 1);
        m_script.Type(text);
        break;
      }
      case 2:
      case 3:
        m_script.Press(Pick(kKeys, m_bytes.Next()), modifiers);
        break;
      case 4:
        a % 2 ? m_script.KeyDown(Pick(kKeys, m_bytes.Next())) : m_script.KeyUp(Pick(kKeys, m_bytes.Next()));
        break;
      case 5:
        m_script.Event(platform::CharacterInput{static_cast<char>(a)});
        break;
      case 6: {
        int control = Pick(kControls, m_bytes.Next());
        switch (a % 3) {
          case 0:
            m_script.Click(control, modifiers);
            break;
          case 1:
            m_script.DoubleClick(control);
            break;
          default:
            m_script.RightClick(control);
        }
        break;
      }
      case 7: {
        int control = a % 2 ? IDC_RESULTS : IDC_EXPRESSION;
        int index = m_bytes.Next() % 16;
        (a >> 1) % 2 ? m_script.DoubleClickItem(control, index) : m_script.ClickItem(control, index, modifiers);
        break;
      }
      case 8: {
        POINT point{m_bytes.Next() % 84 - 2, m_bytes.Next() % 29 - 2};
        auto button = a % 2 ? platform::MouseButton::Right : platform::MouseButton::Left;
        switch ((a >> 1) % 4) {
          case 0:
            m_script.Event(platform::MousePress{button, point, (a >> 3) % 2 ? platform::ClickCount::Double
                                                                           : platform::ClickCount::Single});
            break;
          case 1:
            m_script.Event(platform::MouseRelease{button, point});
            break;
          case 2:
            m_script.Event(platform::MouseMove{point});
            break;
          default:
            m_script.Event(platform::MouseWheel{point, static_cast<std::int8_t>(m_bytes.Next()) % 4});
        }
        break;
      }
      case 9:
        m_script.Wheel(Pick(kControls, m_bytes.Next()), static_cast<std::int8_t>(a) % 3);
        break;
      case 10:
        m_script.Event(platform::FrameCommand{Pick(kFrameCommands, a)});
        break;
      case 11: {
        ClipboardCall call = Pick(kClipboardCalls, a);
        bool fails = (a >> 2) % 2 != 0;
        m_script.Then([call, fails] { SetClipboardCallFails(call, fails); });
        break;
      }
      case 12:
        m_script.Then([text = m_bytes.Take(a % 16)] { ReceiveDesktopClipboardText(text); });
        break;
      default:
        Drop(a);
    }
  }

  // One to three paths: files written from the bytes, a missing file or a directory.
  void Drop(std::uint8_t a) {
    std::vector<std::string> paths;
    for (int count = a % 3 + 1; count > 0; --count) {
      std::uint8_t kind = m_bytes.Next();
      std::filesystem::path path = m_files / ("drop-" + std::to_string(m_dropped++) + ".txt");
      if (kind % 8 == 0) {
        paths.push_back(path.string());  // never written
      } else if (kind % 8 == 1) {
        paths.push_back(m_files.string());
      } else {
        WriteFile(path.string(), FileContent(kind));
        m_written.push_back(path);
        paths.push_back(path.string());
      }
    }
    int control = (a >> 2) % 4 == 0 ? Pick(kControls, m_bytes.Next()) : IDC_EXPRESSION;
    m_script.DropFiles(std::move(paths), control);
  }

  // Lines from the bytes, some made long around the limit of 255 characters, with LF or CR-LF.
  std::string FileContent(std::uint8_t kind) {
    std::string content;
    for (int lines = m_bytes.Next() % 8; lines > 0; --lines) {
      std::uint8_t shape = m_bytes.Next();
      std::string line = m_bytes.Take(shape % 24);
      if (shape % 5 == 0) line += std::string(250 + m_bytes.Next() % 12, static_cast<char>('0' + shape % 10));
      content += line;
      content += (kind >> 3) % 2 ? "\r\n" : "\n";
    }
    if ((kind >> 4) % 2) content += m_bytes.Take(m_bytes.Next() % 8);
    return content;
  }

  void CheckResultsList() {
    HWND dialog = theApp.m_hWndMainDlg;
    HWND list = dialog ? GetDlgItem(dialog, IDC_RESULTS) : 0;
    if (list == 0) return;
    int count = static_cast<int>(SendMessage(list, LB_GETCOUNT));
    Require(count >= 0);
    if (count < m_checkedLines) m_checkedLines = 0;
    for (int line = m_checkedLines; line < count; ++line) {
      auto length = static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(line)));
      std::string text(length, '\0');
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text.data()));
      auto position = static_cast<std::size_t>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(line)));
      Require(position == 0 || (position >= 3 && position <= text.size() && text.compare(position - 3, 3, " = ") == 0));
    }
    if (count > m_lines) {
      Require(SendMessage(list, LB_GETSELCOUNT) == 1);
      Require(SendMessage(list, LB_GETSEL, static_cast<WPARAM>(count - 1)) == 1);
    }
    m_checkedLines = m_lines = count;
  }

  Bytes& m_bytes;
  std::filesystem::path m_files;
  platform::ScriptedInput m_script;
  int m_events = 0;
  int m_dropped = 0;
  std::vector<std::filesystem::path> m_written;
  int m_lines = 0;
  int m_checkedLines = 0;
};

// Settings of an earlier run, in or out of range, and the decimal separator.
void WriteSettings(Bytes& bytes) {
  std::uint8_t choice = bytes.Next();
  static const std::string settings =
      SettingsFilePath(NamesFromExecutable(ExecutablePath(nullptr)).profileName.c_str());
  static const std::string intl = SettingsFilePath("WIN.INI");
  int x = bytes.Next() - 40;
  int y = bytes.Next() - 10;
  WriteFile(settings, "[Settings]\nOutput=" + std::to_string(choice % 6 - 1) + "\nGoniometric=" +
                          std::to_string(choice / 6 % 5 - 1) + "\nTerminalXPosition=" + std::to_string(x) +
                          "\nTerminalYPosition=" + std::to_string(y) + "\n");
  WriteFile(intl, std::string("[Intl]\nsDecimal=") + (choice & 0x80 ? "," : ".") + "\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::path files = Scratch::Path() / "files";

  Bytes bytes(data, size);
  WriteSettings(bytes);
  // Now and then lists that fill up after a few lines.
  std::uint8_t capacity = bytes.Next();
  platform::ItemList::SetCapacityOfNewLists(capacity % 4 == 0 ? capacity / 4 % 6 + 1 : platform::ItemList::kDefaultCapacity);
  ResetClipboard();
  std::size_t blocksBefore = LiveGlobalBlockCount();

  QuietHelp help;
  FuzzInput input(bytes, files);
  FrontEndServices services;
  services.input = &input;
  services.helpViewer = &help;
  static char name[] = "reckoner";
  char* argv[] = {name, nullptr};
  RunReckoner(1, argv, services);

  Require(theApp.m_hWndMainDlg == 0 && theApp.m_hWndAboutDlg == 0);
  ResetClipboard();
  Require(LiveGlobalBlockCount() == blocksBefore);
  platform::ItemList::SetCapacityOfNewLists(platform::ItemList::kDefaultCapacity);
  return 0;
}
