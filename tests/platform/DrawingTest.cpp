/*
 * Checks the measuring of text, the picture a window keeps of what was drawn in it, and the
 * lifetime of device contexts. Drawings go through a context from GetDC or BeginPaint and are in
 * the window's picture once the context is given back. A paint starts that picture anew, whereas
 * GetDC adds to it. Windows share five contexts, so a long loop of GetDC needs a ReleaseDC in
 * every pass.
 */
#include <climits>
#include <cstring>

#include "platform/core/MessageFilter.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/Pictures.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using DrawingTest = HeadlessDesktop;

// 2.5 goes to 3 and -2.5 to -3. The product 2000000000 * 3 does not fit in 32 bits although the
// quotient does, so it needs a wider type. Overflow and a zero denominator both give -1, which a
// valid division can give as well.
TEST(MulDivTest, RoundsToTheNearestWithHalvesAwayFromZero) {
  struct Row {
    const char* id;
    int number;
    int numerator;
    int denominator;
    int result;
  };
  const Row rows[] = {
      {"eight-points-in-cells", 8, 9, 72, 1},
      {"eight-points-at-96-dpi", 8, 96, 72, 11},
      {"negative", -8, 96, 72, -11},
      {"half-up", 5, 1, 2, 3},
      {"half-down", -5, 1, 2, -3},
      {"negative-denominator", 6, 1, -4, -2},
      {"dialog-units", 7, 1, 4, 2},
      {"large-intermediate", 2000000000, 3, 4, 1500000000},
      {"overflow", INT_MAX, 2, 1, -1},
      {"no-denominator", 1, 1, 0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(MulDiv(row.number, row.numerator, row.denominator), row.result);
  }
}

// A measure in which bold characters are twice as wide, so that the selected font shows.
class BoldIsWide final : public platform::TextMeasurer {
 public:
  int TextWidth(const platform::FontDescription& font, std::string_view text) const override {
    return static_cast<int>(text.size()) * (font.weight >= FW_BOLD ? 2 : 1);
  }
  int LineHeight(const platform::FontDescription& font) const override { return font.height; }
};

TEST_F(DrawingTest, TextIsMeasuredInTheSelectedFont) {
  BoldIsWide measurer;
  platform::DeviceMetrics metrics;
  metrics.logicalPixelsPerInch = {96, 96};
  platform::WindowSystem::the().Reset(metrics, &measurer);
  RecordingDialog calculator;
  HWND dialog = calculator.Create();

  HDC context = GetDC(dialog);
  EXPECT_EQ(SetMapMode(context, MM_TEXT), MM_TEXT);
  EXPECT_EQ(SetMapMode(context, 2), 0);
  EXPECT_EQ(GetDeviceCaps(context, LOGPIXELSY), 96);
  LOGFONT description;
  // 8 * 96 / 72 is 10.67, so this is -11. A negative lfHeight asks for a character height, and the
  // text comes out 11 high.
  description.lfHeight = -MulDiv(8, GetDeviceCaps(context, LOGPIXELSY), 72);
  description.lfWeight = FW_BOLD;
  std::strcpy(description.lfFaceName, "MS Sans Serif");
  HFONT bold = CreateFontIndirect(&description);

  const char* line = "2+3 = 50";
  DWORD plain = GetTextExtent(context, line, 8);
  // Made before the bold font is selected and used after it, to show that the measure keeps the
  // font it began with.
  platform::TextExtents inThePlainFont(context);
  HFONT previous = SelectObject(context, bold);
  ASSERT_NE(previous, nullptr);
  DWORD measured = GetTextExtent(context, line, 8);
  platform::TextExtents inTheBoldFont(context);
  EXPECT_EQ(SelectObject(context, previous), bold);
  // The dialog's own font: 8 points at 96 dots an inch.
  EXPECT_EQ(plain, MAKELONG(8, 11));
  // The width is in the low word and the height in the high word: eight characters, 2 wide in
  // bold, give 16.
  EXPECT_EQ(measured, MAKELONG(16, 11));
  EXPECT_EQ(GetTextExtent(context, line, 3), MAKELONG(3, 11));
  // Many texts measured with one look at the context: in the font selected when the measure was made.
  EXPECT_EQ(inThePlainFont.Of(line), plain);
  EXPECT_EQ(inTheBoldFont.Of(line), measured);
  EXPECT_EQ(inTheBoldFont.Width("2+3"), 6);
  EXPECT_EQ(platform::TextExtents(nullptr).Of(line), 0u);

  // In MM_TEXT a logical unit is a device unit, so the conversion leaves the point as it is.
  POINT extent{16, 11};
  EXPECT_TRUE(LPtoDP(context, &extent, 1));
  EXPECT_EQ(extent, (POINT{16, 11}));

  EXPECT_TRUE(DeleteObject(bold));
  EXPECT_EQ(SelectObject(context, bold), nullptr);
  EXPECT_EQ(ReleaseDC(dialog, context), 1);
  EXPECT_EQ(GetDeviceCaps(context, LOGPIXELSY), 0);
  EXPECT_EQ(ReleaseDC(dialog, context), 0);
}

// What a window paints becomes its picture
LRESULT PaintsTheIcon(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // This also takes the WM_ICONERASEBKGND sent below, which comes back through this procedure to
  // its default handling.
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC context = BeginPaint(window, &paint);
  // The background goes first, since drawings are kept in order and a later fill would cover the
  // icon.
  SendMessage(window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(context));
  DrawIcon(context, 2, 1, LoadIcon(IDI_CALCULATOR));
  EndPaint(window, &paint);
  return 0;
}

// The bitmap drawn through GetDC comes after the fill and the icon and lasts until the next paint,
// which rebuilds the picture without it.
TEST_F(DrawingTest, APaintReplacesThePictureAndAnotherContextAddsToIt) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  platform::WindowSystem::the().Colors().background = RGB(192, 192, 192);
  SubclassWindow(dialog, PaintsTheIcon);
  InvalidateRect(dialog, nullptr, TRUE);
  UpdateWindow(dialog);
  const platform::Window& window = *platform::WindowSystem::the().Find(dialog);
  platform::Canvas painted{platform::FillDrawing{{0, 0, 67, 16}, RGB(192, 192, 192)},
                           platform::IconDrawing{{2, 1}, LoadIcon(IDI_CALCULATOR)}};
  EXPECT_EQ(window.Picture(), painted);

  HDC context = GetDC(dialog);
  DrawBitmap(context, 0, 0, LoadBitmap("MOTHU"));
  ReleaseDC(dialog, context);
  painted.push_back(platform::BitmapDrawing{{0, 0}, LoadBitmap("MOTHU")});
  EXPECT_EQ(window.Picture(), painted);

  InvalidateRect(dialog, nullptr, TRUE);
  UpdateWindow(dialog);
  painted.pop_back();
  EXPECT_EQ(window.Picture(), painted);
}

// Whatever a program draws between two paints, the picture stays bounded and shows the latest
TEST_F(DrawingTest, DrawingBetweenPaintsKeepsThePictureBounded) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  const platform::Window& window = *platform::WindowSystem::the().Find(dialog);
  constexpr int kDraws = 20000;
  // A one-cell rectangle that moves over an 80 x 25 grid, so that consecutive drawings differ and
  // cannot count as repeats. The last, i = 19999, is at column 79 and row 24 (19999 / 80 = 249,
  // 249 % 25 = 24).
  auto fill = [](int i) {
    return platform::FillDrawing{{i % 80, i / 80 % 25, i % 80 + 1, i / 80 % 25 + 1}, RGB(0, 0, i % 256)};
  };

  // Many contexts, one drawing each.
  for (int i = 0; i < kDraws; ++i) {
    HDC context = GetDC(dialog);
    platform::FillDrawing drawing = fill(i);
    FillSolidRect(context, &drawing.rect, drawing.color);
    ReleaseDC(dialog, context);
  }
  EXPECT_LE(window.Picture().size(), platform::kMaxCanvasDrawings);
  EXPECT_EQ(window.Picture().back(), platform::Drawing(fill(kDraws - 1)));

  // One context, held for all of them.
  HDC context = GetDC(dialog);
  for (int i = 0; i < kDraws; ++i) DrawIcon(context, i % 80, i % 25, LoadIcon(IDI_CALCULATOR));
  // The limit also holds for drawings in a context that is still open, before they reach the
  // window.
  EXPECT_LE(platform::FindDeviceContext(context)->Drawings().size(), platform::kMaxCanvasDrawings);
  ReleaseDC(dialog, context);
  EXPECT_LE(window.Picture().size(), platform::kMaxCanvasDrawings);
  EXPECT_EQ(window.Picture().back(),
            platform::Drawing(platform::IconDrawing{{(kDraws - 1) % 80, (kDraws - 1) % 25}, LoadIcon(IDI_CALCULATOR)}));

  // The same drawing over and over is one drawing.
  InvalidateRect(dialog, nullptr, TRUE);
  UpdateWindow(dialog);
  std::size_t painted = window.Picture().size();
  for (int i = 0; i < kDraws; ++i) {
    HDC again = GetDC(dialog);
    DrawBitmap(again, 1, 2, LoadBitmap("MOTHU"));
    ReleaseDC(dialog, again);
  }
  EXPECT_EQ(window.Picture().size(), painted + 1);
}

// Device contexts: five at a time, given back with ReleaseDC or with their window
TEST_F(DrawingTest, DeviceContextsAreFewAndGoWithTheirWindow) {
  RecordingDialog calculator;
  HWND dialog = calculator.Create();
  HWND button = calculator.Item(IDC_CALCULATE);
  std::vector<HDC> taken;
  for (int i = 0; i < 5; ++i) {
    taken.push_back(GetDC(dialog));
    EXPECT_NE(taken.back(), nullptr) << "context " << i;
  }
  EXPECT_EQ(GetDC(dialog), nullptr);
  // The button holds no context itself, yet gets none: the limit is common to the windows.
  EXPECT_EQ(GetDC(button), nullptr);
  PAINTSTRUCT paint;
  EXPECT_EQ(BeginPaint(button, &paint), nullptr) << "paints take from the same five";

  EXPECT_EQ(ReleaseDC(dialog, taken.back()), 1);
  taken.pop_back();
  HDC onButton = GetDC(button);
  EXPECT_NE(onButton, nullptr);

  // The dialog takes its own four with it, and its button's one.
  DestroyWindow(dialog);
  // Destroying the dialog destroys its button too, so the handles of both go stale. A stale handle
  // is not found any more, and releasing it returns 0.
  for (HDC stale : taken) EXPECT_EQ(platform::FindDeviceContext(stale), nullptr);
  EXPECT_EQ(platform::FindDeviceContext(onButton), nullptr);
  EXPECT_EQ(ReleaseDC(dialog, taken.front()), 0);

  HWND next = calculator.Create();
  // Five successes prove that the destruction gave every context back; a single lost one would
  // make the last call fail.
  for (int i = 0; i < 5; ++i) EXPECT_NE(GetDC(next), nullptr) << "context " << i << " after the destruction";
}

// The hook counts the paints and swallows them, so the windows do not get to paint themselves. The
// counts must still come to one for each shown window, which shows that a swallowed paint is not
// sent again.
TEST_F(DrawingTest, ShownWindowsArePaintedBeforeTheNextInputAndOnlyOnce) {
  std::vector<HWND> paints;
  platform::SetMessageFilterHook([&](int, MSG* message) {
    if (message->message == WM_PAINT) paints.push_back(message->hwnd);
    // A filter that swallows paints must not make them come back for ever.
    return message->message == WM_PAINT ? TRUE : FALSE;
  });
  RecordingDialog dialog;
  std::size_t afterOpening = 0;
  std::size_t afterShowing = 0;
  HWND digits = 0;
  ScriptedInput script;
  script.Then([&] {
          afterOpening = paints.size();
          digits = dialog.Item(IDC_LINE_NUMBERS);
          ShowWindow(digits, SW_SHOW);
        })
      .Then([&] { afterShowing = paints.size(); });
  dialog.Run(script);
  // The hook refers to the local paints, so it has to be removed before the test returns.
  platform::SetMessageFilterHook(nullptr);
  // The dialog and its eleven shown controls; the hidden digits are not painted until shown.
  EXPECT_EQ(afterOpening, 12u);
  // ShowWindow in the first callback leads to one more paint before the second callback runs: 12 +
  // 1.
  EXPECT_EQ(afterShowing, 13u);
  EXPECT_EQ(paints.back(), digits);
}

// An unknown id or name, and a null name, give a null handle. At 8 x 16 pixels to a unit, 44 x 59
// is 5.5 by about 3.7 units, which takes up 6 x 4. The moth handle is loaded before the reset and
// has to stay usable after it.
TEST_F(DrawingTest, PicturesComeFromTheResources) {
  HICON icon = LoadIcon(IDI_CALCULATOR);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(202), nullptr);
  HBITMAP moth = LoadBitmap("MOTHU");
  EXPECT_EQ(GetBitmapSize(moth), (SIZE{44, 59}));
  EXPECT_EQ(LoadBitmap("MOTHD"), nullptr);
  EXPECT_EQ(LoadBitmap(nullptr), nullptr);
  platform::DeviceMetrics metrics;
  metrics.bitmapPixelsPerUnit = {8, 16};
  platform::WindowSystem::the().Reset(metrics);
  EXPECT_EQ(GetBitmapDeviceSize(moth), (SIZE{6, 4}));
}

}  // namespace
}  // namespace test
