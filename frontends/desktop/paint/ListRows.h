#pragma once

#include <vector>

#include "frontends/desktop/paint/PaintContext.h"
#include "platform/view/ControlViews.h"

namespace desktop {

// The rows of a list box or of a dropped list, as an item view of the desktop draws them, cut
// off at `area`. Only the rows given are drawn: a list of any length costs its shown rows.
void PaintRows(const PaintContext& context, const std::vector<platform::view::ListRow>& rows, const RECT& area,
               bool listFocused, bool enabled, const QFont& font);

}  // namespace desktop
