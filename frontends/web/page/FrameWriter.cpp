/*
 * Turns the model's present state into one JSON text: WriteFrame walks the top-level windows, then
 * the overlays, the focus and the lines to announce, and closes with the pictures. WriteTopLevel
 * writes a window's frame and hands its controls to WriteChildren and WriteWindow, which call each
 * other down the tree; a control's own fields come from the writer for its kind. One Json and one
 * Pictures pass through the whole walk. Because Pictures gathers new images while windows are
 * being written, its Write has to come after them.
 */
#include "frontends/web/page/FrameWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "frontends/web/page/Json.h"
#include "platform/core/WindowSystem.h"
#include "platform/view/View.h"

namespace web {
namespace {

namespace view = platform::view;

// Pictures go to the page once each, by number, as their palette and rows.
class Pictures {
 public:
  explicit Pictures(std::vector<const void*>& sent) : m_sent(sent) {}
  // A picture's number is its address, and 0 stands for no picture. The first request for an image
  // enters it in both lists; later ones, in this frame or another, just return the number. An
  // image must therefore stay at its address for as long as the sent list is in use.
  long long Id(const resources::Image* image) {
    if (!image) return 0;
    if (std::find(m_sent.begin(), m_sent.end(), image) == m_sent.end()) {
      m_sent.push_back(image);
      m_new.push_back(image);
    }
    return static_cast<long long>(reinterpret_cast<std::uintptr_t>(image));
  }
  // Picks the image whose width is closest to `size`. The comparison is strict, so on a tie the
  // earlier one stays: for size 32 and widths 16 and 48, both 16 away, whichever comes first in
  // the icon is taken.
  long long IconId(HICON icon, int size) {
    if (!icon || icon->images.empty()) return 0;
    const resources::Image* nearest = &icon->images.front();
    for (const resources::Image& image : icon->images) {
      if (std::abs(image.width - size) < std::abs(nearest->width - size)) nearest = &image;
    }
    return Id(nearest);
  }
  void Write(Json& json) const {
    json.OpenArray("pictures");
    for (const resources::Image* image : m_new) {
      json.Open().Number("id", static_cast<long long>(reinterpret_cast<std::uintptr_t>(image)));
      json.Number("w", image->width).Number("h", image->height).Open("palette");
      for (const resources::PaletteEntry& entry : image->palette) {
        // The letter itself is the key, and -1 in place of a colour marks a transparent entry.
        json.Number(std::string(1, entry.letter), entry.rgb == resources::kTransparent ? -1 : entry.rgb);
      }
      json.Close().OpenArray("rows");
      for (const char* row : image->rows) json.Text(row);
      json.CloseArray().Close();
    }
    json.CloseArray();
  }

 private:
  // The caller's list, held by reference so that it outlasts this object, which lives for one
  // frame; m_new holds just this frame's additions.
  std::vector<const void*>& m_sent;
  std::vector<const resources::Image*> m_new;
};

// The mnemonic goes out as a UTF-16 position, or -1 if there is none. In "Größe" the final e is at
// byte 6 but at unit 4, since ö and ß take two bytes and one unit each.
void WriteLabel(Json& json, const platform::Label& label) {
  json.Text("text", label.text);
  json.Number("mnemonic", label.mnemonic == platform::Label::kNoMnemonic
                              ? -1
                              : static_cast<long long>(Utf16Offset(label.text, label.mnemonic)));
}

void WriteFont(Json& json, const platform::FontDescription& font) {
  json.OpenArray("font").Number(font.height).Number(font.weight).CloseArray();
}

void WriteRows(Json& json, std::string_view key, const std::vector<view::ListRow>& rows) {
  json.OpenArray(key);
  for (const view::ListRow& row : rows) {
    json.Open().Number("index", row.index).Rect("rect", row.rect);
    json.Number("x", row.textOrigin.x).Number("y", row.textOrigin.y).Text("text", row.text);
    json.Bool("selected", row.selected).Bool("caret", row.caret).Close();
  }
  json.CloseArray();
}

void WriteScrollBar(Json& json, std::string_view key, const std::optional<view::ScrollBarView>& bar) {
  // An absent bar gets no key at all, not an empty object.
  if (!bar) return;
  json.Open(key).Rect("bar", bar->bar).Rect("back", bar->backArrow).Rect("forward", bar->forwardArrow);
  json.Rect("thumb", bar->thumb).Number("position", bar->position).Number("range", bar->range).Close();
}

void WriteName(Json& json, HWND handle) {
  if (std::optional<platform::Label> label = view::LabelOf(handle)) json.Text("name", label->text);
}

void WriteButton(Json& json, const view::ButtonView& button, Pictures& pictures) {
  json.Text("kind", "button");
  WriteLabel(json, button.label);
  json.Bool("default", button.isDefault).Bool("pressed", button.pressed).Bool("enabled", button.enabled);
  if (button.picture) json.Number("picture", pictures.Id(button.picture));
}

void WriteStatic(Json& json, const view::StaticView& label, Pictures& pictures) {
  json.Text("kind", label.kind == platform::StaticKind::Frame ? "frame" : "static");
  // Indexed by the enum's value, so the texts must keep the order of the alignments.
  static constexpr const char* kAlignments[] = {"left", "center", "right"};
  json.Text("align", kAlignments[static_cast<int>(label.alignment)]).Bool("enabled", label.enabled);
  json.OpenArray("lines");
  for (const view::ShownLine& line : label.lines) {
    json.Open().Rect("rect", line.rect);
    WriteLabel(json, platform::Label{line.text, line.mnemonic});
    json.Close();
  }
  json.CloseArray();
  if (label.icon) json.Number("icon", pictures.IconId(label.icon, 32));
}

// Positions in the text are bytes in the model and are converted before they go out; caretX and
// caretY are coordinates and go out unchanged.
void WriteEdit(Json& json, const view::EditView& edit) {
  json.Open("edit").Rect("rect", edit.rect).Text("text", edit.text);
  json.Number("selectionStart", static_cast<long long>(Utf16Offset(edit.text, edit.selectionStart)));
  json.Number("selectionEnd", static_cast<long long>(Utf16Offset(edit.text, edit.selectionEnd)));
  json.Number("caret", static_cast<long long>(Utf16Offset(edit.text, edit.caret)));
  json.Number("firstVisible", static_cast<long long>(Utf16Offset(edit.text, edit.firstVisible)));
  json.Number("caretX", edit.caretPoint.x).Number("caretY", edit.caretPoint.y).Bool("focused", edit.focused);
  json.Close();
}

void WriteComboBox(Json& json, const view::ComboBoxView& combo) {
  json.Text("kind", "combo").Bool("enabled", combo.enabled).Rect("textRect", combo.textRect);
  json.Rect("buttonRect", combo.buttonRect).Bool("dropped", combo.dropped);
  // Either the edit object or the shown text goes out, never both, so the presence of `edit` tells
  // the two sorts of combo box apart.
  if (combo.edit) WriteEdit(json, *combo.edit);
  else json.Text("shown", combo.shownText);
  json.Number("count", combo.items ? combo.items->Count() : 0).Number("selection", combo.selection);
}

// An open list is written among the overlays and not inside its combo box; `owner` carries the
// combo box's handle to tie the two together. The font is the combo box's, which the caller reads
// from its window view.
void WriteDroppedList(Json& json, const view::ComboBoxView& combo, const platform::FontDescription& font) {
  json.Open().Text("kind", "droppedList").Number("owner", static_cast<long long>(combo.handle));
  json.Rect("rect", combo.listRect).Number("top", combo.listTop);
  WriteFont(json, font);
  WriteRows(json, "rows", combo.listRows);
  json.Close();
}

void WriteListBox(Json& json, const view::ListBoxView& list) {
  json.Text("kind", "list").Bool("enabled", list.enabled).Rect("itemsRect", list.itemsRect);
  json.Bool("bordered", list.bordered).Bool("multiple", list.mode != platform::SelectionMode::Single);
  // The count covers the whole list, while the rows below are just those in `shown`.
  json.Number("count", list.items ? list.items->Count() : 0).Number("top", list.topIndex);
  json.Number("caretIndex", list.caret);
  WriteRows(json, "rows", list.shown);
  WriteScrollBar(json, "vertical", list.vertical);
  WriteScrollBar(json, "horizontal", list.horizontal);
}

// Icons and bitmaps go out in the same form, a point and a picture number; a fill is a rectangle
// and a colour. Asking for the number also queues a new picture for Pictures::Write.
void WriteDrawings(Json& json, const platform::Canvas& drawings, Pictures& pictures) {
  if (drawings.empty()) return;
  json.OpenArray("drawings");
  for (const platform::Drawing& drawing : drawings) {
    json.Open();
    if (const auto* fill = std::get_if<platform::FillDrawing>(&drawing)) {
      json.Rect("fill", fill->rect).Number("color", fill->color);
    } else if (const auto* icon = std::get_if<platform::IconDrawing>(&drawing)) {
      json.Number("x", icon->at.x).Number("y", icon->at.y).Number("picture", pictures.IconId(icon->icon, 32));
    } else if (const auto* bitmap = std::get_if<platform::BitmapDrawing>(&drawing)) {
      json.Number("x", bitmap->at.x).Number("y", bitmap->at.y).Number("picture", pictures.Id(bitmap->bitmap));
    }
    json.Close();
  }
  json.CloseArray();
}

// `blocked`: the top-level window takes no input because a modal window stands over it. Its
// controls are shown as they are, as the desktop shows a window that waits for a dialog.
template <class View>
std::optional<View> Shown(std::optional<View> control, bool blocked) {
  // `control` is passed by value, so the model's own state is untouched. An empty view passes
  // through, and the caller then writes no fields for it.
  if (control && blocked) control->enabled = true;
  return control;
}

void WriteWindow(Json& json, HWND handle, Pictures& pictures, bool blocked);

void WriteChildren(Json& json, HWND handle, Pictures& pictures, bool blocked) {
  json.OpenArray("children");
  for (HWND child : view::Children(handle)) WriteWindow(json, child, pictures, blocked);
  json.CloseArray();
}

void WriteWindow(Json& json, HWND handle, Pictures& pictures, bool blocked) {
  std::optional<view::WindowView> window = view::ReadWindow(handle);
  // Returns before anything is opened, so a hidden window leaves no trace in its parent's array,
  // and its children are left out with it.
  if (!window || !window->visible) return;
  json.Open().Number("handle", static_cast<long long>(handle)).Number("id", window->id);
  json.Rect("rect", window->rect).Rect("client", window->client).Bool("focused", window->focused);
  WriteFont(json, window->font);
  WriteName(json, handle);
  // A window whose kind has no case, or whose view comes back empty, still goes out with its
  // rectangle, font and children, but without a `kind`.
  switch (window->kind) {
    case platform::WindowKind::Button:
      if (auto button = Shown(view::ReadButton(handle), blocked)) WriteButton(json, *button, pictures);
      break;
    case platform::WindowKind::Static:
      if (auto label = Shown(view::ReadStatic(handle), blocked)) WriteStatic(json, *label, pictures);
      break;
    case platform::WindowKind::ComboBox:
      if (auto combo = Shown(view::ReadComboBox(handle), blocked)) WriteComboBox(json, *combo);
      break;
    case platform::WindowKind::ListBox:
      if (auto list = Shown(view::ReadListBox(handle), blocked)) WriteListBox(json, *list);
      break;
    case platform::WindowKind::Dialog:
      json.Text("kind", "dialog");
      break;
  }
  // A button's picture has gone out through WriteButton; its drawings are left out.
  if (window->kind != platform::WindowKind::Button) WriteDrawings(json, window->drawings, pictures);
  WriteChildren(json, handle, pictures, blocked);
  json.Close();
}

void WriteTopLevel(Json& json, HWND handle, Pictures& pictures) {
  std::optional<view::WindowView> window = view::ReadWindow(handle);
  std::optional<view::FrameView> frame = view::ReadFrame(handle);
  if (!window || !window->visible || !frame) return;
  json.Open().Number("handle", static_cast<long long>(handle)).Text("kind", "top");
  json.Rect("rect", window->rect).Rect("client", window->client).Bool("enabled", window->enabled);
  json.Text("caption", frame->caption).Bool("active", frame->active).Bool("minimized", frame->minimized);
  json.Bool("moving", frame->moving).Number("background", frame->colors.background);
  json.Number("textColor", frame->colors.text);
  json.Rect("captionRect", frame->parts.caption).Rect("captionText", frame->parts.captionText);
  json.Rect("systemMenuBox", frame->parts.systemMenuBox).Rect("minimizeButton", frame->parts.minimizeButton);
  WriteFont(json, window->font);
  if (std::optional<view::MessageBoxView> box = view::ReadMessageBox(handle)) {
    // Indexed by the icon's enum value, so the order here must match it.
    static constexpr const char* kIcons[] = {"stop", "question", "exclamation"};
    json.Open("messageBox").Text("icon", kIcons[static_cast<int>(box->icon)]).Rect("iconRect", box->iconRect);
    json.Rect("textRect", box->textRect).OpenArray("lines");
    for (const std::string& line : box->lines) json.Text(line);
    json.CloseArray().Close();
  }
  WriteDrawings(json, window->drawings, pictures);
  // This is where `blocked` starts: a disabled top-level window goes out with `enabled` false,
  // while a button inside it goes out with `enabled` true.
  WriteChildren(json, handle, pictures, !window->enabled);
  json.Close();
}

void WriteMenu(Json& json, const view::MenuView& menu) {
  json.Open().Text("kind", "menu").Number("owner", static_cast<long long>(menu.owner));
  json.Bool("systemMenu", menu.systemMenu).Rect("rect", menu.frame).Number("highlight", menu.highlight);
  WriteFont(json, menu.font);
  json.OpenArray("items");
  for (const view::MenuItemView& item : menu.items) {
    json.Open().Number("id", item.id).Rect("rect", item.rect);
    WriteLabel(json, item.label);
    json.Bool("separator", item.separator).Bool("grayed", item.grayed).Bool("highlighted", item.highlighted);
    json.Bool("checked", item.checked).Close();
  }
  json.CloseArray().Close();
}

void WriteAnnouncements(Json& json, const std::vector<Announcement>& announcements) {
  json.OpenArray("announce");
  for (const Announcement& announcement : announcements) {
    // The lines were noted earlier, and the list may have changed since. It is read afresh, and an
    // entry is skipped if the list is gone or no longer has that index; the text announced is the
    // one that stands there now.
    std::optional<view::ListBoxView> list = view::ReadListBox(announcement.list);
    if (list && list->items && list->items->IsValid(announcement.index)) {
      json.Text((*list->items)[announcement.index].text);
    }
  }
  json.CloseArray();
}

}  // namespace

// Writing a picture's number already marks it as sent, so the returned text must reach the page:
// were a frame dropped, later ones would name pictures the page never received. Within the text a
// number also comes before its picture, so a reader needs `pictures` in hand before it can resolve
// the windows.
std::string WriteFrame(const std::vector<Announcement>& announcements, std::vector<const void*>& sentPictures) {
  Pictures pictures(sentPictures);
  Json json;
  json.Open().OpenArray("windows");
  for (HWND top : view::TopLevelWindows()) WriteTopLevel(json, top, pictures);
  json.CloseArray().OpenArray("overlays");
  for (const view::Overlay& overlay : view::Overlays()) {
    if (overlay.kind == view::Overlay::Kind::DroppedList) {
      std::optional<view::ComboBoxView> combo = view::ReadComboBox(overlay.window);
      std::optional<view::WindowView> window = view::ReadWindow(overlay.window);
      if (combo && window && combo->dropped) WriteDroppedList(json, *combo, window->font);
    } else if (std::optional<view::MenuView> menu = view::ReadOpenMenu()) {
      WriteMenu(json, *menu);
    }
  }
  json.CloseArray().Number("focus", static_cast<long long>(platform::WindowSystem::the().Focus()));
  WriteAnnouncements(json, announcements);
  pictures.Write(json);
  json.Close();
  return json.Str();
}

}  // namespace web
