/*
 * Feeds raw terminal bytes to the input decoder and compares the events it gives with a short
 * written form of them. Most tests are tables run through Decode, which uses a new decoder for
 * each row, adds the bytes, lets an Escape settle and drains the events into one line. The tests
 * about pauses, split sequences and long pastes drive a decoder by hand, since there the order of
 * Add, Timeout and Next is what matters. No real time passes: a pause is simply a number given to
 * Timeout.
 */
#include "frontends/terminal/input/InputDecoder.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/terminal/DescribeInput.h"

namespace test {
namespace {

using terminal::InputDecoder;

// Takes events until none is ready, joined by single spaces. The queue is empty afterwards, so a
// second call on the same decoder shows only what came since.
std::string Drain(InputDecoder& decoder) {
  std::string described;
  while (auto input = decoder.Next()) described += (described.empty() ? "" : " ") + Describe(*input);
  return described;
}

// The bytes fed one at a time; with `settle`, followed by a pause long enough to settle an Escape.
std::string Decode(std::string_view bytes, bool settle = true, InputDecoder::Options options = {}) {
  InputDecoder decoder(options);
  decoder.Add(bytes);
  // Without this pause a lone Escape at the end would stay undecided, as it could still begin a
  // sequence.
  if (settle) decoder.Timeout(InputDecoder::kEscapeDelay);
  return Drain(decoder);
}

// In the events, + is a press and - a release. The typed character follows in quotes, or as # and
// its code when it is a control character: Ctrl+B gives "+B#2". Bytes that belong to no key stand
// alone in quotes. The bytes are a std::string because a row may contain a NUL.
struct Row {
  const char* id;
  std::string bytes;
  const char* events;
};

// EXPECT rather than ASSERT, so one failing row does not hide those after it. Modifiers held at
// the end of a row cannot leak into the next, as Decode makes a new decoder.
void CheckRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(Decode(row.bytes), row.events);
  }
}

// Text and the keys of a classic terminal
TEST(InputDecoderTest, ClassicKeys) {
  // Literals such as "\x1b" "c" are split on purpose: a hex escape takes every hex digit that
  // follows, so "\x1bc" would be read as one number. Escape before a character means Alt, but Alt
  // with 1 or 8 is expected as Ctrl with that digit and no typed character, while Alt with 9 stays
  // Alt.
  CheckRows({
      {"text", "a1*", "+A'a' -A +1'1' -1 +Punct'*' -Punct"},
      {"capital-without-shift", "Z", "+Z'Z' -Z"},
      {"space", " ", "+Space' ' -Space"},
      {"enter-cr", "\r", "+Enter#13 -Enter"},
      {"enter-lf", "\n", "+Enter#13 -Enter"},
      {"tab", "\t", "+Tab#9 -Tab"},
      {"backspace", "\x7f", "+Back#8 -Back"},
      {"ctrl-backspace", "\x08", "+Ctrl +Back#127 -Back -Ctrl"},
      {"ctrl-letter", "\x02", "+Ctrl +B#2 -B -Ctrl"},
      {"ctrl-space", std::string(1, '\0'), "+Ctrl +Space' ' -Space -Ctrl"},
      {"escape", "\x1b", "+Esc#27 -Esc"},
      {"two-escapes", "\x1b\x1b", "+Esc#27 -Esc +Esc#27 -Esc"},
      {"alt-letter", "\x1b" "c", "+Alt +C'c' -C -Alt"},
      {"alt-space", "\x1b ", "+Alt +Space' ' -Space -Alt"},
      {"alt-backspace", "\x1b\x7f", "+Alt +Back#8 -Back -Alt"},
      {"alt-digit-stands-for-ctrl-digit", "\x1b" "1\x1b" "8", "+Ctrl +1 -1 -Ctrl +Ctrl +8 -8 -Ctrl"},
      {"alt-9-stays-alt", "\x1b" "9", "+Alt +9'9' -9 -Alt"},
      {"utf8", "\xc3\xa9", "'\\xc3' '\\xa9'"},
      {"invalid-byte-passes-alone", "\xff", "'\\xff'"},
      {"broken-utf8-then-text", "\xc3(", "'\\xc3' +Punct'(' -Punct"},
      {"surrogate-is-no-utf8", "\xed\xa0\x80", "'\\xed' '\\xa0' '\\x80'"},
  });
}

TEST(InputDecoderTest, CursorAndFunctionKeys) {
  // The modifier parameter is 1 plus a sum of Shift 1, Alt 2 and Ctrl 4. So 5 is Ctrl, 3 is Alt,
  // and 6 is 1 + 1 + 4, Shift with Ctrl. Modifiers are pressed before the key and released after
  // it in reverse order.
  CheckRows({
      {"up", "\x1b[A", "+Up -Up"},
      {"up-application-mode", "\x1bOA", "+Up -Up"},
      {"ctrl-left", "\x1b[1;5D", "+Ctrl +Left -Left -Ctrl"},
      {"shift-right", "\x1b[1;2C", "+Shift +Right -Right -Shift"},
      {"ctrl-shift-left", "\x1b[1;6D", "+Shift +Ctrl +Left -Left -Ctrl -Shift"},
      {"alt-down", "\x1b[1;3B", "+Alt +Down -Down -Alt"},
      {"alt-down-escape-prefixed", "\x1b\x1b[B", "+Alt +Down -Down -Alt"},
      {"home-end", "\x1b[H\x1b[F\x1b[1~\x1b[4~", "+Home -Home +End -End +Home -Home +End -End"},
      {"delete", "\x1b[3~", "+Del -Del"},
      {"ctrl-delete", "\x1b[3;5~", "+Ctrl +Del -Del -Ctrl"},
      {"page-keys", "\x1b[5~\x1b[6~", "+PgUp -PgUp +PgDn -PgDn"},
      {"f1-application-mode", "\x1bOP", "+F1 -F1"},
      {"f1-linux-console", "\x1b[[A", "+F1 -F1"},
      {"f1-tilde", "\x1b[11~", "+F1 -F1"},
      {"f4", "\x1bOS", "+F4 -F4"},
      {"alt-f4", "\x1b[1;3S", "+Alt +F4 -F4 -Alt"},
      {"f5", "\x1b[15~", "+F5 -F5"},
      {"shift-tab", "\x1b[Z", "+Shift +Tab#9 -Tab -Shift"},
      {"keypad-enter", "\x1bOM", "+Enter#13 -Enter"},
      {"keypad-plus", "\x1bOk", "+Punct'+' -Punct"},
      {"menu-key", "\x1b[29~", "+Menu -Menu"},
      {"shift-menu-key", "\x1b[29;2~", "+Shift +Menu -Menu -Shift"},
  });
}

// What no key sends is dropped whole, and what follows it is read as usual.
TEST(InputDecoderTest, UnknownAndBrokenSequences) {
  // A byte that breaks a sequence off is not lost with it: the \x02 after "1;" still gives Ctrl+B,
  // and the Escape that cuts off a control string starts the next sequence, here Up. A sequence
  // past its bound is skipped together with its final byte, so after 100 digits and "A" only the
  // "b" is typed.
  CheckRows({
      {"unknown-csi", "\x1b[99X", ""},
      {"intermediate-byte", "\x1b[1 q", ""},
      {"broken-by-control-byte", "\x1b[1;\x02", "+Ctrl +B#2 -B -Ctrl"},
      {"unfinished-csi", "\x1b[1;5", ""},
      {"unfinished-ss3", "\x1bO", ""},
      {"osc-with-bell", "\x1b]52;c;YQ==\x07" "a", "+A'a' -A"},
      {"osc-with-st", "\x1b]10;rgb:0000/0000/0000\x1b\\a", "+A'a' -A"},
      {"osc-cut-off-by-escape", "\x1b]11;rgb\x1b[A", "+Up -Up"},
      {"dcs", "\x1bP1+r544e\x1b\\", ""},
      {"keyboard-flags-reply", "\x1b[?31u", ""},
      {"device-attributes-reply", "\x1b[?62;22c", "answered"},
      {"overlong-csi", "\x1b[" + std::string(100, '1') + "A" + "b", "+B'b' -B"},
      {"huge-number", "\x1b[99999999999999999999;5D", ""},
  });
}

// The terminal's answer about its background; whatever its form, none of it is typed.
TEST(InputDecoderTest, BackgroundColorAnswers) {
  // A channel may have one, two or four hex digits, and the event has two for each: 1e1e becomes
  // 1e, ff stays ff and 0 becomes 00. Other forms, and answers that are cut off, give no colour
  // event.
  CheckRows({
      {"four-digits-st", "\x1b]11;rgb:1e1e/1e1e/1e1e\x1b\\", "bg#1e1e1e"},
      {"two-digits-bel", "\x1b]11;rgb:ff/80/00\x07", "bg#ff8000"},
      {"then-a-key", "\x1b]11;rgb:0/0/0\x07" "a", "bg#000000 +A'a' -A"},
      {"then-the-attributes", "\x1b]11;rgb:ffff/ffff/ffff\x1b\\\x1b[?1;2c", "bg#ffffff answered"},
      {"foreground-is-no-background", "\x1b]10;rgb:0000/0000/0000\x07", ""},
      {"unknown-form", "\x1b]11;#000000\x07" "b", "+B'b' -B"},
      {"cut-off-by-escape", "\x1b]11;rgb:0000/0000\x1b[A", "+Up -Up"},
      {"unfinished", "\x1b]11;rgb:0000/0000/0000", ""},
  });
}

// The kitty keyboard protocol, and xterm's modifyOtherKeys
TEST(InputDecoderTest, ExtendedKeyboardForms) {
  // A kitty report is the key code, then modifiers and event type, then text; event 1 is a press,
  // 2 a repeat, 3 a release. So "49;5:3u" releases the 1 key with Ctrl. Codes 57441 and 57442 are
  // the left Shift and Ctrl, 57448 the right Ctrl; with both Ctrl keys down, only the second
  // release gives "-Ctrl". The xterm form puts the modifiers before the character: "27;5;49~" is
  // Ctrl+1.
  CheckRows({
      {"kitty-ctrl-1", "\x1b[49;5u", "+Ctrl +1 -1 -Ctrl"},
      {"kitty-release-without-modifier-reports", "\x1b[49;5:3u", ""},
      {"kitty-escape", "\x1b[27u", "+Esc#27 -Esc"},
      {"kitty-shift-letter", "\x1b[97;2u", "+Shift +A'A' -A -Shift"},
      {"kitty-text-beyond-ascii", "\x1b[228;;228u", "+Punct '\\xc3' '\\xa4' -Punct"},
      {"kitty-keypad-digit-is-no-main-digit", "\x1b[57400;5u", "+Ctrl +Punct -Punct -Ctrl"},
      {"kitty-media-key-dropped", "\x1b[57428u", ""},
      {"kitty-menu-key", "\x1b[57363u", "+Menu -Menu"},
      {"kitty-ctrl-alone", "\x1b[57442u\x1b[57442;5:3u", "+Ctrl -Ctrl"},
      {"kitty-ctrl-held-over-digit", "\x1b[57442u\x1b[49;5u\x1b[49;5:3u\x1b[57442;5:3u", "+Ctrl +1 -1 -Ctrl"},
      {"kitty-repeat-and-text", "\x1b[57441u\x1b[97;2;65u\x1b[97;2:2;65u\x1b[97;2:3u\x1b[57441;2:3u",
       "+Shift +A'A' +A'A' -A -Shift"},
      {"kitty-lost-release", "\x1b[57442u\x1b[97u", "+Ctrl -Ctrl +A'a'"},
      {"kitty-both-sides", "\x1b[57442u\x1b[57448u\x1b[57442;5:3u\x1b[57448;5:3u", "+Ctrl +Ctrl -Ctrl"},
      {"kitty-arrow-events", "\x1b[57442u\x1b[1;5D\x1b[1;5:3D\x1b[57442;5:3u", "+Ctrl +Left -Left -Ctrl"},
      {"focus-lost-releases", "\x1b[57442u\x1b[O", "+Ctrl -Ctrl"},
      {"xterm-ctrl-1", "\x1b[27;5;49~", "+Ctrl +1 -1 -Ctrl"},
      {"xterm-ctrl-shift-punctuation", "\x1b[27;6;33~", "+Shift +Ctrl +Punct -Punct -Ctrl -Shift"},
      {"xterm-shift-punctuation-types-it", "\x1b[27;2;33~", "+Shift +Punct'!' -Punct -Shift"},
  });
}

// Every event says which modifiers are held. Once the terminal has reported the modifier keys, one
// it no longer reports (another client, lost events) is held only for the events that name it.
TEST(InputDecoderTest, ModifiersFollowEachEvent) {
  // Shows the decoder a terminal that reports modifier keys, and leaves none held. After it a
  // kitty press waits for its own release: "49;5u" gives "+1" without "-1", unlike the
  // kitty-ctrl-1 row above, where no such report came first.
  const std::string ctrlPressedAndReleased = "\x1b[57442u\x1b[57442;5:3u";
  // In the first row the chord names Ctrl, so Ctrl is pressed for that event and let go right
  // after it. The plain 4 then types a 4 and is not taken as Ctrl+4. A Ctrl that was reported as
  // pressed stays down through chords that name it, and goes at the first event that does not.
  CheckRows({
      {"kitty-chord-without-ctrl-reports", ctrlPressedAndReleased + "\x1b[49;5u" "4",
       "+Ctrl -Ctrl +Ctrl +1 -Ctrl +4'4' -4"},
      {"xterm-chord-after-kitty-chord", ctrlPressedAndReleased + "\x1b[49;5u\x1b[27;5;49~" "4",
       "+Ctrl -Ctrl +Ctrl +1 -Ctrl +Ctrl +1 -1 -Ctrl +4'4' -4"},
      {"kitty-release-names-ctrl-again", ctrlPressedAndReleased + "\x1b[49;5u\x1b[49;5:3u",
       "+Ctrl -Ctrl +Ctrl +1 -Ctrl +Ctrl -1 -Ctrl"},
      {"plain-byte-lets-held-ctrl-go", "\x1b[57442u" "4", "+Ctrl -Ctrl +4'4' -4"},
      {"text-beyond-ascii-lets-ctrl-go", "\x1b[57442u\xc3\xa9", "+Ctrl -Ctrl '\\xc3' '\\xa9'"},
      {"chord-lacking-ctrl-lets-it-go", "\x1b[57442u\x1b[27;1;52~", "+Ctrl -Ctrl +4'4' -4"},
      {"chord-with-ctrl-held-keeps-it", "\x1b[57442u\x1b[27;5;49~\x1b[57442;5:3u", "+Ctrl +1 -1 -Ctrl"},
      {"shift-reported-then-plain-byte", "\x1b[57441u" "a", "+Shift -Shift +A'a' -A"},
  });
}

TEST(InputDecoderTest, Mouse) {
  // The reports count columns and rows from 1 and the events from 0, so "5;3" becomes 4,2. A final
  // M is a press and m a release. In the button number 4 adds Shift, 16 Ctrl, 32 movement, and 64
  // and 65 are the wheel up and down. The classic form sends each value plus 32 as one byte: in
  // "#\"!" these are 3, 2 and 1, a release at 1,0.
  CheckRows({
      {"left-click", "\x1b[<0;5;3M\x1b[<0;5;3m", "press left 4,2 release left 4,2"},
      {"right-press", "\x1b[<2;1;1M", "press right 0,0"},
      {"drag", "\x1b[<32;6;3M", "move 5,2"},
      {"wheel", "\x1b[<64;5;3M\x1b[<65;5;3M", "wheel +1 4,2 wheel -1 4,2"},
      {"sideways-wheel", "\x1b[<66;5;3M", ""},
      {"shift-click", "\x1b[<4;5;3M", "+Shift press left 4,2 -Shift"},
      {"ctrl-click", "\x1b[<16;5;3M", "+Ctrl press left 4,2 -Ctrl"},
      {"middle-button", "\x1b[<1;5;3M\x1b[<1;5;3m", ""},
      {"classic-report", "\x1b[M !!\x1b[M#\"!", "press left 0,0 release left 1,0"},
  });
}

TEST(InputDecoderTest, BracketedPaste) {
  // Between the two brackets nothing is decoded, so an arrow sequence stays part of the text. An
  // empty paste is still an event.
  CheckRows({
      {"text", "\x1b[200~1+2\x1b[201~", "paste 1+2"},
      {"escapes-inside-are-text", "\x1b[200~a\x1b[Ab\x1b[201~", "paste a\\x1b[Ab"},
      {"keys-after", "\x1b[200~x\x1b[201~y", "paste x +Y'y' -Y"},
      {"empty", "\x1b[200~\x1b[201~", "paste "},
  });
}

// A sequence may come in pieces; a pause as long as the Escape delay settles only a lone Escape.
TEST(InputDecoderTest, EscapeDelay) {
  InputDecoder decoder;
  decoder.Add('\x1b');
  // The wait limit tells the caller how long to wait for more bytes before it reports a pause; it
  // is set here because an Escape alone is still ambiguous.
  EXPECT_EQ(decoder.WaitLimit(), InputDecoder::kEscapeDelay);
  decoder.Timeout(InputDecoder::kEscapeDelay - 1);
  EXPECT_EQ(Drain(decoder), "");
  decoder.Add("[1;5");
  // Begun, the sequence waits for its end as long as it takes.
  EXPECT_EQ(decoder.WaitLimit(), std::nullopt);
  // Even ten times the delay must not settle the sequence, or the D that follows would be typed as
  // a letter.
  decoder.Timeout(InputDecoder::kEscapeDelay * 10);
  decoder.Add('D');
  EXPECT_EQ(Drain(decoder), "+Ctrl +Left -Left -Ctrl");
  EXPECT_EQ(decoder.WaitLimit(), std::nullopt);

  decoder.Add('\x1b');
  // Pauses add up: neither of these two reaches the delay alone, but together they are exactly the
  // delay and settle the Escape.
  decoder.Timeout(InputDecoder::kEscapeDelay - 1);
  decoder.Timeout(1);
  EXPECT_EQ(Drain(decoder), "+Esc#27 -Esc");
}

// A sequence in pieces, with a pause after each: however long the pauses, a sequence that has
// begun is taken to its end, or skipped to it past its bound; only an Escape with nothing after it
// is settled by a pause, as the Escape key.
TEST(InputDecoderTest, SequencesInPiecesWhateverThePauses) {
  // A pause of 0 means that Timeout is not called at all and the next piece follows directly.
  struct Piece {
    std::string bytes;
    int pause;
  };
  // The two rows around the Escape delay mark its edge. After a full delay the Escape is a key of
  // its own and the "[A" that follows is typed as text; one less, and the next character still
  // joins it as Alt.
  const struct PiecesRow {
    const char* id;
    std::vector<Piece> pieces;
    const char* events;
  } rows[] = {
      {"background-split-in-a-channel", {{"\x1b]11;rgb:ff", 120}, {"ff/ffff/ffff\x1b\\", 0}, {"1", 0}},
       "bg#ffffff +1'1' -1"},
      {"background-split-after-the-escape", {{"\x1b", 10}, {"]11;rgb:0/0/0\x07", 0}, {"a", 0}}, "bg#000000 +A'a' -A"},
      {"string-terminator-split", {{"\x1b]11;rgb:0/0/0\x1b", 2000}, {"\\a", 0}}, "bg#000000 +A'a' -A"},
      {"attributes-split", {{"\x1b[?6", 120}, {"2;22c", 0}, {"1", 0}}, "answered +1'1' -1"},
      {"attributes-in-many-pieces", {{"\x1b", 10}, {"[", 500}, {"?", 500}, {"62;", 500}, {"22", 500}, {"c", 0}},
       "answered"},
      {"dcs-split", {{"\x1bP1+r54", 1000}, {"4e\x1b\\", 0}, {"b", 0}}, "+B'b' -B"},
      {"key-split", {{"\x1b[1;5", 200}, {"D", 0}}, "+Ctrl +Left -Left -Ctrl"},
      {"ss3-split", {{"\x1bO", 200}, {"P", 0}}, "+F1 -F1"},
      {"mouse-split", {{"\x1b[<0;5", 300}, {";3M", 0}}, "press left 4,2"},
      {"utf8-split", {{"\xc3", 200}, {"\xa9", 0}}, "'\\xc3' '\\xa9'"},
      {"overlong-string-skipped-across-pauses",
       {{"\x1b]52;c;" + std::string(5000, 'A'), 500}, {std::string(3000, 'A'), 500}, {"\x07" "b", 0}}, "+B'b' -B"},
      {"overlong-string-ended-by-a-key", {{"\x1b]52;c;" + std::string(5000, 'A'), 500}, {"\x1b[A", 0}}, "+Up -Up"},
      {"overlong-csi-skipped-across-a-pause", {{"\x1b[" + std::string(100, '1'), 500}, {"1A", 0}, {"b", 0}},
       "+B'b' -B"},
      {"lone-escape", {{"\x1b", InputDecoder::kEscapeDelay}, {"[A", 0}}, "+Esc#27 -Esc +Punct'[' -Punct +A'A' -A"},
      {"escape-then-a-key-in-time", {{"\x1b", InputDecoder::kEscapeDelay - 1}, {"x", 0}}, "+Alt +X'x' -X -Alt"},
      {"escape-after-a-sequence", {{"\x1b[A\x1b", InputDecoder::kEscapeDelay}}, "+Up -Up +Esc#27 -Esc"},
  };
  for (const PiecesRow& row : rows) {
    SCOPED_TRACE(row.id);
    InputDecoder decoder;
    for (const Piece& piece : row.pieces) {
      // Events are drained only after the last piece, so a key wrongly made during a pause would
      // show up in the comparison as well.
      decoder.Add(piece.bytes);
      if (piece.pause > 0) decoder.Timeout(piece.pause);
    }
    EXPECT_EQ(Drain(decoder), row.events);
  }
}

// Never a piece of a sequence typed as text: every prefix of these, cut off, gives no text.
TEST(InputDecoderTest, CutOffSequencesTypeNothing) {
  const std::string sequences[] = {"\x1b[1;5D", "\x1b[27;5;49~", "\x1b[97;2:3;65u", "\x1b[<0;12;7M",
                                   "\x1b]52;c;YQ==\x07", "\x1bP1+r\x1b\\", "\x1bOP", "\x1b[[A", "\x1b[M !!"};
  for (const std::string& sequence : sequences) {
    // Starts at 2 because the first byte alone is an Escape, which rightly gives the Escape key.
    // Some prefixes end in an Escape too, such as "\x1bP1+r\x1b"; there it may be the start of the
    // string's terminator, so the pause in Decode must not turn it into a key.
    for (std::size_t length = 2; length < sequence.size(); ++length) {
      SCOPED_TRACE(testing::Message() << "prefix " << length << " of " << ByteText(sequence[1]) << sequence.substr(2));
      EXPECT_EQ(Decode(sequence.substr(0, length)), "");
    }
  }
}

TEST(InputDecoderTest, PasteLimits) {
  InputDecoder decoder;
  decoder.Add("\x1b[200~");
  // One hundred characters over the limit: the first kLongestPaste are kept, the rest is dropped
  // and the paste is marked as cut. The end bracket must still be recognised behind the dropped
  // part, or the q would be swallowed as well.
  decoder.Add(std::string(InputDecoder::kLongestPaste + 100, 'x'));
  decoder.Add("\x1b[201~q");
  auto paste = decoder.Next();
  // Checks the optional before looking into it, and the kind of event before std::get, which
  // throws on a wrong one.
  ASSERT_TRUE(paste && std::holds_alternative<terminal::PastedText>(*paste));
  EXPECT_EQ(std::get<terminal::PastedText>(*paste).text, std::string(InputDecoder::kLongestPaste, 'x'));
  EXPECT_TRUE(std::get<terminal::PastedText>(*paste).cut);
  EXPECT_EQ(Drain(decoder), "+Q'q' -Q");

  // Hundreds of paths, or thousands of lines, come whole.
  std::string lines;
  // Each line has 41 to 44 bytes, about 130,000 in all, so the limit must lie above that for the
  // text to come whole.
  for (int i = 0; i < 3000; ++i) lines += "/tmp/a dropped file of expressions " + std::to_string(i) + ".txt\r";
  // The same decoder is used again, which also shows that the cut mark of the paste before does
  // not carry over.
  decoder.Add("\x1b[200~" + lines + "\x1b[201~");
  paste = decoder.Next();
  ASSERT_TRUE(paste && std::holds_alternative<terminal::PastedText>(*paste));
  EXPECT_EQ(std::get<terminal::PastedText>(*paste).text, lines);
  EXPECT_FALSE(std::get<terminal::PastedText>(*paste).cut);

  // A paste whose end never comes is taken as it is after a long pause, not after the Escape delay.
  decoder.Add("\x1b[200~12");
  decoder.Timeout(InputDecoder::kEscapeDelay);
  EXPECT_EQ(Drain(decoder), "");
  // The text so far is handed over without the end bracket, so a lost bracket cannot hold back the
  // input for good.
  decoder.Timeout(InputDecoder::kPasteQuietLimit);
  EXPECT_EQ(Drain(decoder), "paste 12");
}

TEST(InputDecoderTest, OverlongControlStringIsSkippedToItsEnd) {
  InputDecoder decoder;
  // The whole string comes in one call here, without pauses: the skipping must depend on the
  // string's length and its end, not on how it was split.
  decoder.Add("\x1b]52;c;" + std::string(10000, 'A') + "\x07" "b");
  EXPECT_EQ(Drain(decoder), "+B'b' -B");
}

TEST(InputDecoderTest, BackspaceThatSendsControlH) {
  // The option exchanges the two bytes: \x08 becomes plain Backspace and \x7f Ctrl+Backspace, the
  // reverse of the default rows in ClassicKeys. The character codes 8 and 127 stay with the key
  // meant, not with the byte received.
  InputDecoder::Options options{.backspaceSendsControlH = true};
  EXPECT_EQ(Decode("\x08", true, options), "+Back#8 -Back");
  EXPECT_EQ(Decode("\x7f", true, options), "+Ctrl +Back#127 -Back -Ctrl");
}

}  // namespace
}  // namespace test
