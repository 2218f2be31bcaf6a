/*
 * Picks one of three messages for a failed handler and shows it; for a command without a control
 * the exception's type is not looked at.
 */
#include "platform/framework/AfxExceptionReport.h"

#include <exception>
#include <new>

#include "platform/exceptions/CException.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/resources/FrameworkStrings.h"

namespace {
bool IsMemoryExhausted() {
  try {
    // Rethrows the exception being handled only to sort it by type; with none in progress this
    // would end the program.
    throw;
  } catch (const CMemoryException&) {
    return true;
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    return false;
  }
}
}  // namespace

void AfxReportException(UINT message, LPARAM lParam) {
  UINT id = message == WM_COMMAND && lParam == 0 ? resources::IDS_COMMAND_FAILED
            : IsMemoryExhausted()                ? resources::IDS_OUT_OF_MEMORY
                                                 : resources::IDS_INTERNAL_ERROR;
  try {
    AfxMessageBox(id, MB_ICONEXCLAMATION);
  } catch (...) {
    // The report itself failed (memory again, most likely); the program goes on all the same.
  }
}
