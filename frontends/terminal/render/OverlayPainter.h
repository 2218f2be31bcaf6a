#pragma once

#include "frontends/terminal/render/Painting.h"
#include "platform/view/ControlViews.h"
#include "platform/view/MenuView.h"

// What is drawn over every window: a combo box's dropped list and the open menu.
namespace terminal {

void PaintDroppedList(PaintContext& context, const platform::view::ComboBoxView& combo);
void PaintMenu(PaintContext& context, const platform::view::MenuView& menu);

}  // namespace terminal
