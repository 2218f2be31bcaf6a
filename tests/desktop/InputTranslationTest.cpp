// The desktop's keys, mouse and drops as the model's input.
#include <QtTest>

#include "frontends/desktop/input/DroppedUrls.h"
#include "frontends/desktop/input/KeyTranslator.h"
#include "frontends/desktop/input/PointerTranslator.h"
#include "tests/desktop/EventText.h"

using desktop::KeyTranslator;
using desktop::PointerTranslator;

namespace {

// The native virtual key and native modifiers stay 0, so a translator can only go by the Qt key,
// modifiers, text, scan code and repeat flag. Tests that hold more than one key must pass distinct
// scan codes to tell them apart.
QKeyEvent Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text, quint32 scanCode = 0,
              bool autoRepeat = false) {
  return QKeyEvent(type, key, modifiers, scanCode, 0, 0, text, autoRepeat);
}

}  // namespace

class InputTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void keyPressAndRelease_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("released");
    auto none = Qt::KeyboardModifiers(Qt::NoModifier);
    auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
    auto control = Qt::KeyboardModifiers(Qt::ControlModifier);
    // Letters and digits are their own virtual keys and type what the desktop says.
    QTest::newRow("letter") << int(Qt::Key_A) << none << "a" << "down:41/a" << "up:41";
    QTest::newRow("shifted-letter") << int(Qt::Key_A) << shift << "A" << "down:41/A" << "up:41";
    QTest::newRow("digit") << int(Qt::Key_1) << none << "1" << "down:31/1" << "up:31";
    // The space is printable, so the expected word ends in a blank after the slash.
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << "down:20/ " << "up:20";
    QTest::newRow("alt-letter") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::AltModifier) << "x" << "down:58/x"
                                << "up:58";
    // With Ctrl a letter types its control character and a digit nothing: Ctrl+1 is a command.
    QTest::newRow("control-letter") << int(Qt::Key_A) << control << "\x01" << "down:41/x1" << "up:41";
    // The desktop's text "1" is dropped here: the press carries character 0, which prints no
    // suffix.
    QTest::newRow("control-digit") << int(Qt::Key_1) << control << "1" << "down:31" << "up:31";
    // The desktop says "\b", yet the expected character is 0x7f; only the virtual key is 8.
    QTest::newRow("control-backspace") << int(Qt::Key_Backspace) << control << "\b" << "down:8/x7f" << "up:8";
    // Keys with names; their characters follow the model's rule, whatever the desktop's text.
    QTest::newRow("return") << int(Qt::Key_Return) << none << "\r" << "down:d/xd" << "up:d";
    QTest::newRow("keypad-enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r"
                                  << "down:d/xd" << "up:d";
    // Qt reports Shift+Tab as a key of its own with no text. It is still expected as virtual key 9
    // with character 9.
    QTest::newRow("shift-tab") << int(Qt::Key_Backtab) << shift << "" << "down:9/x9" << "up:9";
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b" << "down:1b/x1b" << "up:1b";
    // The opposite case to Tab: the desktop supplies 0x7f as text, and the press must carry no
    // character.
    QTest::newRow("delete-types-nothing") << int(Qt::Key_Delete) << none << "\x7f" << "down:2e" << "up:2e";
    QTest::newRow("arrow") << int(Qt::Key_Left) << none << "" << "down:25" << "up:25";
    QTest::newRow("insert") << int(Qt::Key_Insert) << shift << "" << "down:2d" << "up:2d";
    QTest::newRow("menu-key") << int(Qt::Key_Menu) << none << "" << "down:5d" << "up:5d";
    QTest::newRow("f1") << int(Qt::Key_F1) << none << "" << "down:70" << "up:70";
    QTest::newRow("f4") << int(Qt::Key_F4) << none << "" << "down:73" << "up:73";
    QTest::newRow("control-alone") << int(Qt::Key_Control) << control << "" << "down:11" << "up:11";
    QTest::newRow("alt-alone") << int(Qt::Key_Alt) << Qt::KeyboardModifiers(Qt::AltModifier) << "" << "down:12"
                               << "up:12";
    // Keys of the keypad and punctuation are one key that types its character.
    QTest::newRow("keypad-digit") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "1"
                                  << "down:e0/1" << "up:e0";
    // Punctuation and keypad digits share virtual key e0, so only the character tells them apart.
    QTest::newRow("punctuation") << int(Qt::Key_Exclam) << shift << "!" << "down:e0/!" << "up:e0";
    // The letter takes two bytes in UTF-8, more than the single character a press can carry. The
    // press therefore has none, and the bytes c3 and a4 follow as character events of their own.
    QTest::newRow("other-alphabet") << 0xC4 << none << "ä" << "down:e0 char:c3 char:a4" << "up:e0";
    // Keys the model has no use for, and text without a key of its own.
    QTest::newRow("altgr") << int(Qt::Key_AltGr) << none << "" << "" << "";
    // With no key to press there is none to let go, so the release is expected to be empty.
    QTest::newRow("input-method-text") << int(Qt::Key_unknown) << none << "é" << "char:c3 char:a9" << "";
  }

  void keyPressAndRelease() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, pressed);
    QFETCH(QString, released);
    KeyTranslator keys;
    // Both calls go to one translator, because what a release yields depends on the press it saw
    // before. An empty expected string means that no event came out.
    QCOMPARE(EventsText(keys.Press(Key(QEvent::KeyPress, key, modifiers, text))), pressed);
    QCOMPARE(EventsText(keys.Release(Key(QEvent::KeyRelease, key, modifiers, text))), released);
  }

  // A held key arrives as pairs of release and press marked as repeats. The release of such a pair
  // must yield nothing, so the four calls here give three words: two presses and the final
  // release.
  void heldKeyRepeatsAsPressesOnly() {
    KeyTranslator keys;
    std::vector<platform::InputEvent> events = keys.Press(Key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", 38));
    // Braced initialisers are evaluated from left to right, so the translator sees release, press,
    // release in that order.
    for (auto more : {keys.Release(Key(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", 38, true)),
                      keys.Press(Key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", 38, true)),
                      keys.Release(Key(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", 38))})
      events.insert(events.end(), more.begin(), more.end());
    QCOMPARE(EventsText(events), QString("down:41/a down:41/a up:41"));
  }

  void keyIsReleasedAsItWasPressed() {
    // Shift+1 pressed as "!", Shift let go first, then the key: its release is the "!" key's.
    KeyTranslator keys;
    // Scan code 50 stands for the Shift key throughout and 10 for the key that types "!" or "1".
    keys.Press(Key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, "", 50));
    keys.Press(Key(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, "!", 10));
    QCOMPARE(EventsText(keys.Release(Key(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, "", 50))),
             QString("up:10"));
    // Key, modifiers and text all differ from the press; only scan code 10 links the two. The
    // release must repeat the virtual key sent down, e0, and not the 31 that Key_1 would give by
    // itself, or the model would be left with e0 still down.
    QCOMPARE(EventsText(keys.Release(Key(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, "1", 10))), QString("up:e0"));
    // Both keys have been let go, so nothing may remain for a release of everything.
    QCOMPARE(EventsText(keys.ReleaseAll()), QString());
  }

  void keysStillDownAreReleasedWhenTheKeyboardGoes() {
    KeyTranslator keys;
    keys.Press(Key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, "", 37));
    keys.Press(Key(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier, "", 50));
    // Control went down first, yet Shift (10) is expected up before Control (11). That fits both
    // latest-first and ascending key order, so this row doesn't tell the two apart.
    QCOMPARE(EventsText(keys.ReleaseAll()), QString("up:10 up:11"));
    // The first call must also forget the keys, or a second loss of the keyboard would release
    // them twice.
    QCOMPARE(EventsText(keys.ReleaseAll()), QString());
  }

  void mouseButtons_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("released");
    QTest::newRow("left") << Qt::LeftButton << false << "press:L(3,4)" << "release:L(3,4)";
    QTest::newRow("left-double") << Qt::LeftButton << true << "double:L(3,4)" << "release:L(3,4)";
    QTest::newRow("right") << Qt::RightButton << false << "press:R(3,4)" << "release:R(3,4)";
    // Only the left button has a double click; the second click of the right button is an ordinary
    // press.
    QTest::newRow("right-double-is-a-click") << Qt::RightButton << true << "press:R(3,4)" << "release:R(3,4)";
    QTest::newRow("middle-does-nothing") << Qt::MiddleButton << false << "" << "";
  }

  void mouseButtons() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, doubleClick);
    QFETCH(QString, pressed);
    QFETCH(QString, released);
    PointerTranslator pointer;
    // Turns a missing event into an empty string, which is how the table says that a button does
    // nothing.
    auto text = [](const std::optional<platform::InputEvent>& event) { return event ? EventText(*event) : QString(); };
    QCOMPARE(text(pointer.Press(button, {3, 4}, doubleClick)), pressed);
    QCOMPARE(text(pointer.Release(button, {3, 4})), released);
  }

  void wheel_data() {
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QString>("events");
    QTest::newRow("notch-away") << QList<int>{120} << "wheel:1(5,5)";
    QTest::newRow("notch-towards") << QList<int>{-120} << "wheel:-1(5,5)";
    QTest::newRow("two-notches-at-once") << QList<int>{240} << "wheel:2(5,5)";
    // A notch is 120 units. The third step reaches 3 * 40 = 120 and yields the event; the fourth
    // leaves 40 waiting and yields none.
    QTest::newRow("touchpad-steps-add-up") << QList<int>{40, 40, 40, 40} << "wheel:1(5,5)";
    // The 100 gathered so far is dropped when the sign changes, then -40 - 80 = -120 makes one
    // notch. Had it been kept, the sum would be 100 - 120 = -20 and no event would come.
    QTest::newRow("turning-back-starts-afresh") << QList<int>{100, -40, -80} << "wheel:-1(5,5)";
  }

  void wheel() {
    QFETCH(QList<int>, deltas);
    QFETCH(QString, events);
    // One translator serves the whole row, since it carries the unfinished part of a notch from
    // one delta to the next.
    PointerTranslator pointer;
    QStringList got;
    for (int delta : deltas) {
      if (auto event = pointer.Wheel(delta, {5, 5})) got << EventText(*event);
    }
    QCOMPARE(got.join(' '), events);
  }

  void droppedUrls_data() {
    QTest::addColumn<QByteArray>("uriList");
    QTest::addColumn<QByteArrayList>("paths");  // empty: the drop is refused
    QTest::newRow("one-file") << QByteArray("file:///tmp/a.txt\r\n") << QByteArrayList{"/tmp/a.txt"};
    // Escapes are decoded to raw bytes: %20 is a blank and %C3%A4 the two UTF-8 bytes of one
    // letter.
    QTest::newRow("escaped-name") << QByteArray("file:///tmp/with%20space%C3%A4.txt\r\n")
                                  << QByteArrayList{"/tmp/with spaceä.txt"};
    QTest::newRow("order-kept") << QByteArray("file:///b\r\nfile:///a\r\n") << QByteArrayList{"/b", "/a"};
    QTest::newRow("comment-skipped") << QByteArray("# from a file manager\r\nfile:///a\r\n") << QByteArrayList{"/a"};
    QTest::newRow("this-host") << QByteArray("file://localhost/tmp/a\r\n") << QByteArrayList{"/tmp/a"};
    // A file name may be any bytes. 0xFF is not valid UTF-8 and would be lost on a way through
    // QString, which is why paths are compared as byte arrays.
    QTest::newRow("name-not-utf8") << QByteArray("file:///tmp/%FF.txt\r\n") << QByteArrayList{"/tmp/\xff.txt"};
    // Kept whole, so that the drop refuses it rather than opening the file before the NUL.
    QTest::newRow("escaped-nul-kept") << QByteArray("file:///tmp/victim.txt%00.png\r\n")
                                      << QByteArrayList{QByteArray("/tmp/victim.txt\0.png", 20)};
    QTest::newRow("other-host") << QByteArray("file://elsewhere/tmp/a\r\n") << QByteArrayList{};
    QTest::newRow("web-address") << QByteArray("https://example.org/a.txt\r\n") << QByteArrayList{};
    // A drop is taken whole or not at all: the valid /a is not returned when another entry isn't a
    // local file.
    QTest::newRow("one-web-address-refuses-all") << QByteArray("file:///a\r\nhttp://example.org/b\r\n")
                                                 << QByteArrayList{};
    // A bare line feed ends a line too, and the last line counts without any line end.
    QTest::newRow("lf-line-ends") << QByteArray("file:///a\nfile:///b") << QByteArrayList{"/a", "/b"};
    QTest::newRow("relative") << QByteArray("a.txt\r\n") << QByteArrayList{};
    QTest::newRow("empty") << QByteArray("") << QByteArrayList{};
    QTest::newRow("comments-only") << QByteArray("# nothing\r\n") << QByteArrayList{};
  }

  void droppedUrls() {
    QFETCH(QByteArray, uriList);
    QFETCH(QByteArrayList, paths);
    std::optional<std::vector<std::string>> got = desktop::LocalPathsOf(uriList);
    QByteArrayList gotPaths;
    if (got) {
      // The conversion goes by the string's length, so a path with a NUL inside keeps all its 20
      // bytes for the comparison.
      for (const std::string& path : *got) gotPaths << QByteArray::fromStdString(path);
    }
    // A refused drop must be an absent value. A present but empty list would pass the comparison
    // of paths below, so this line is what catches it for lists that are empty or hold only
    // comments.
    QCOMPARE(got.has_value(), !paths.isEmpty());
    QCOMPARE(gotPaths, paths);
  }
};

QTEST_MAIN(InputTranslationTest)
#include "InputTranslationTest.moc"
