#pragma once

// Standard output with every write and flush checked. The first failure is reported at once on
// standard error, as "reckoner-calc: write error: " and the system's reason; from then on nothing
// is written and the tool is to stop, for whatever follows would be lost as well.
#include <string_view>

class StandardOutput {
 public:
  // Output goes out in blocks: the owner flushes before every wait for input.
  StandardOutput();
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  bool Write(std::string_view text);
  bool Flush();
  // Flushes and closes standard output, where a last error may still show. Nothing may be
  // written after it.
  bool Close();
  bool Failed() const { return m_bFailed; }

 private:
  bool Check(bool succeeded);

  bool m_bFailed = false;
};
