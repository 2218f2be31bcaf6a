#pragma once

#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>

#include "frontends/desktop/paint/PaintContext.h"
#include "platform/view/View.h"

// One painter per kind of control. Each fills the style's option from the model's view, as a Qt
// widget fills it from its own members, and has the desktop's style draw it; nothing here keeps
// state or asks the model anything but the view.
namespace desktop {

namespace view = platform::view;

QStyleOptionButton ButtonOption(const view::ButtonView& button, const QWidget& widget);
void PaintButton(const PaintContext& context, const view::ButtonView& button);

void PaintStatic(const PaintContext& context, const view::StaticView& label, const platform::FontDescription& font);

QStyleOptionComboBox ComboBoxOption(const view::ComboBoxView& combo, const QWidget& widget);
void PaintComboBox(const PaintContext& context, const view::ComboBoxView& combo, const platform::FontDescription& font);
// The combo box's list while it is dropped, drawn above every window.
void PaintDroppedList(const PaintContext& context, const view::ComboBoxView& combo,
                      const platform::FontDescription& font);
// How far right of the model's edit rectangle the style puts a combo box's text; the mouse on
// the field is moved back by as much, so that a click lands on the character drawn under it.
int EditTextInset(const view::ComboBoxView& combo, const QWidget& widget);

QStyleOptionViewItem RowOption(const view::ListRow& row, bool listFocused, bool enabled, const QWidget& widget);
// A list's scroll bar as the style draws one, at the style's origin: its handle shows `page` of
// the range beside it, and `pressed` is the part held down, SC_None for none.
QStyleOptionSlider ScrollBarOption(const view::ScrollBarView& bar, Qt::Orientation orientation, int page, bool enabled,
                                   QStyle::SubControl pressed, const QWidget& widget);
void PaintListBox(const PaintContext& context, const view::ListBoxView& list, const platform::FontDescription& font);
// The part of the list's scroll bars that the style draws under the point, with the bar it
// belongs to; nothing off the bars.
std::optional<HeldScrollBar> ScrollBarPartAt(const view::ListBoxView& list, POINT point, const QWidget& widget);
// Where on the model's bar a press does what a press on the drawn part does: the model's arrows
// and the halves of its track. Nothing for the handle, which the model does not drag.
std::optional<POINT> ModelPointForPart(const view::ListBoxView& list, const HeldScrollBar& held);

QStyleOptionMenuItem MenuItemOption(const view::MenuItemView& item, const view::MenuView& menu,
                                    const QWidget& widget);
void PaintMenu(const PaintContext& context, const view::MenuView& menu);

void PaintMessageBoxIcon(const PaintContext& context, const view::MessageBoxView& box);

}  // namespace desktop
