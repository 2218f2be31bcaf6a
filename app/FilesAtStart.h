#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"

// The front end's input with a drop of the files named at start before it: the drop goes to the
// expression box as the user's own drop would, once the calculator window is up and takes it (a
// message box open over it first is answered first). Until then, and after, every event is the
// front end's. A program asked to end before the drop never drops them.
class FilesAtStart final : public platform::InputSource {
 public:
  FilesAtStart(platform::InputSource& input, std::vector<std::string> files);

  std::optional<platform::InputEvent> NextEvent() override;
  std::optional<platform::InputEvent> ReadyEvent() override;
  bool EndRequested() const override { return m_input.EndRequested(); }

 private:
  platform::InputSource& m_input;
  std::vector<std::string> m_files;
  bool m_dropped = false;
};
