// A player's text in the code page their editor saved: a UTF-8 file with a
// few bytes of another code page is told from a file in that code page, and
// its UTF-8 characters are kept while the other bytes are read in a code page.
#include <gtest/gtest.h>

#include <string>

#include "kit/kit.h"

namespace {

struct MostlyUtf8Case {
  const char* name;
  std::string bytes;
  bool mostlyUtf8;
};

class MostlyUtf8 : public ::testing::TestWithParam<MostlyUtf8Case> {};

TEST_P(MostlyUtf8, TellsUtf8WithStrayBytesFromACodePage) {
  const MostlyUtf8Case& c = GetParam();
  EXPECT_EQ(KitIsMostlyUtf8(c.bytes.data(), c.bytes.size()), c.mostlyUtf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MostlyUtf8,
    ::testing::Values(
        // UTF-8 with one letter typed on a Western machine.
        MostlyUtf8Case{"Utf8WithAStrayByte", "Piñata\nJalapeño\nFaçade\nNaïve\nCaf\xE9\n", true},
        // Japanese UTF-8 with a line pasted from a Shift-JIS file (one of its
        // characters happens to form a UTF-8 one).
        MostlyUtf8Case{"Utf8WithAShiftJisLine",
                       "フランスの首都はどこですか？\nパリ\n四季で最初に来るのは？\n春\n"
                       "\x93\xFA\x96{\x82\xCC\x8E\xF1\x93s\x82\xCD\x81H\n",
                       true},
        MostlyUtf8Case{"ShiftJisLineAlone", "\x93\xFA\x96{\x82\xCC\x8E\xF1\x93s\x82\xCD\x81H\n", false},
        // The ratio's edge: four UTF-8 characters to one bad byte, and three.
        MostlyUtf8Case{"FourToOne", "\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xE9", true},
        MostlyUtf8Case{"ThreeToOne", "\xC3\xB1\xC3\xB1\xC3\xB1\xE9", false},
        // A Western file with one accented letter has no UTF-8 character at all.
        MostlyUtf8Case{"Windows1252WithOneAccent", "Caf\xE9\ncoffee\n", false},
        MostlyUtf8Case{"Ascii", "coffee\n", false},
        // Code-page text forms a UTF-8 character now and then by chance, never most of the time.
        MostlyUtf8Case{"ShiftJis", "\x93\xFA\x96{\x82\xCC\x8E\xF1\x93s\x82\xCD\x82\xC7\x82\xB1\x82\xC5\x82\xB7\x82\xA9\x81H", false},
        MostlyUtf8Case{"HalfWidthKatakana", "\xB6\xC0\xB6\xC5\xC3\xDE\xBD \xB6\xDE\xB2\xBA\xB8\xBA\xDE", false},
        MostlyUtf8Case{"EucJp", "\xC6\xFC\xCB\xDC\xA4\xC7\xA4\xA4\xA4\xC1\xA4\xD0\xA4\xF3\xB9\xE2\xA4\xA4\xBB\xB3\xA4\xCF\xA1\xA9", false},
        MostlyUtf8Case{"Gbk", "\xD6\xD0\xB9\xFA\xD7\xEE\xB3\xA4\xB5\xC4\xBA\xD3\xC1\xF7\xCA\xC7\xCA\xB2\xC3\xB4\xA3\xBF", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MixedToWide, KeepsUtf8CharactersAndReadsTheBytesBetweenInTheCodePage) {
  struct Case {
    const char* name;
    std::string bytes;
    KitCodePage page;
    std::u16string text;
    bool clean;
  } cases[] = {
      {"stray_letter", "\xE3\x80\x8C" "caf\xE9\xE3\x80\x8D", KitCodePage::Cp1252, u"\u300C" u"caf\u00E9\u300D", true},
      // A double-byte character whose second byte is ASCII stays whole.
      {"shift_jis_words", "\xE6\x97\xA5\xE6\x9C\xAC: \x93\xFA\x96{", KitCodePage::Cp932, u"\u65E5\u672C: \u65E5\u672C", true},
      {"byte_the_page_lacks", "\xC3\xA9\x81", KitCodePage::Cp1252, u"\u00E9\uFFFD", false},
  };
  for (const Case& c : cases) {
    bool clean = !c.clean;
    EXPECT_EQ(KitMixedToWide(c.bytes.data(), c.bytes.size(), c.page, &clean), c.text) << c.name;
    EXPECT_EQ(clean, c.clean) << c.name;
  }
  const std::string line = "\xE3\x80\x8C" "caf\xE9\xE3\x80\x8D\xE3\x81\xAF";
  EXPECT_EQ(KitNonUtf8Stretches(line.data(), line.size()), "caf\xE9\n");
}

TEST(CodePageCut, EucJpKeepsWholeCharacters) {
  struct Case {
    std::string bytes;
    std::size_t limit;
    std::size_t kept;
  } cases[] = {
      {"x\xA4\xA2\xA4\xA2\xA4\xA2", 4, 3},  // two-byte kana: the cut falls inside the second
      {"x\xA4\xA2\xA4\xA2\xA4\xA2", 5, 5},
      {"x\x8F\xB0\xA1\x8F\xB0\xA1", 5, 4},  // a three-byte character of the supplementary set
      {"\x8E\xB1\x8E\xB2", 3, 2},           // two-byte half-width katakana
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KitCodePageCut(c.bytes.data(), c.bytes.size(), c.limit, KitCodePage::EucJp), c.kept) << c.bytes;
  }
  const std::string eucJp = "\xA4\xA2\x8F\xB0\xA1\x8E\xB1";
  EXPECT_EQ(KitCodePageToWide(eucJp.data(), eucJp.size(), KitCodePage::EucJp), u"\u3042\u4E02\uFF71");
}

}  // namespace

// What a text's own characters say of the code page it would be saved in.
TEST(CodePageOfText, FollowsTheLanguageItsCharactersAreWrittenIn) {
  struct Case {
    const char* text;
    KitCodePage page;
  } cases[] = {
      {"日本の首都はどこですか？東京です。", KitCodePage::Cp932},
      {"上海在哪个国家？中国最长的河流是什么？", KitCodePage::Gb18030},
      {"臺灣最高的山是哪一座？法國的首都是哪裡？", KitCodePage::Big5},
      // Kana a Chinese file teaches do not make it Japanese: its ideographs are Chinese.
      {"おはよう是什么意思？ありがとう是什么意思？", KitCodePage::Gb18030},
      {"ありがとう", KitCodePage::Cp932},
      {"Piñata is a papier-mâché figure", KitCodePage::Cp1252},
      // Ideographs common to Japanese and Traditional Chinese alike leave it open, as ASCII does.
      {"東西南北", KitCodePage::Utf8},
      {"coffee", KitCodePage::Utf8},
  };
  for (const Case& c : cases) EXPECT_EQ(KitLeanOfText(KitUtf8To16(c.text)).page, c.page) << c.text;
}

// The reading a player wrote scores above the nonsense the same bytes make in another encoding.
TEST(SenseOfReading, ScoresTheWrittenTextAboveItsMisreadings) {
  struct Case {
    const char* written;  // UTF-8
    const char* misread;  // the same bytes read otherwise, as UTF-8
    KitHanScript script;
  } cases[] = {
      {"Piñata is a", "PiÃ±ata is a", KitHanScript::Any},             // UTF-8 read as Windows-1252
      {"the “café”", "the â€œcafÃ©â€\xC2\x9D", KitHanScript::Any},    // and its punctuation
      {"けさ", "縺代＆", KitHanScript::Japanese},                        // UTF-8 read as CP932
      {"上海在哪个国家？", "奻漆婓闡跺弊模ˋ", KitHanScript::Simplified},  // GBK read as Big5
      {"窄", "խ", KitHanScript::Simplified},                           // GBK read as UTF-8
  };
  for (const Case& c : cases) {
    const KitSense written = KitSenseOf(KitUtf8To16(c.written), c.script);
    const KitSense misread = KitSenseOf(KitUtf8To16(c.misread), c.script);
    EXPECT_GT(written.score, misread.score) << c.written << " / " << c.misread;
  }
  // A doubtful character weighs against a reading, and is counted, but throws nothing away.
  const KitSense privateUse = KitSenseOf(u"Pi\uE000ta", KitHanScript::Japanese);
  EXPECT_FALSE(privateUse.clean);
  EXPECT_EQ(privateUse.doubts, 1);
  EXPECT_EQ(privateUse.score, KitSenseOf(u"Pita", KitHanScript::Japanese).score + kKitDoubtWeight);
  EXPECT_TRUE(KitMakesSense(privateUse));
  // Ideographs no one writes in everyday text do not make clear sense: GBK text read as EUC-JP.
  EXPECT_TRUE(KitMakesSense(KitSenseOf(u"中国最长的河流是什么", KitHanScript::Simplified), kKitClearSenseAverage));
  EXPECT_FALSE(
      KitMakesSense(KitSenseOf(KitUtf8To16("面忽恷海議采送頁濾担"), KitHanScript::Japanese), kKitClearSenseAverage));
}

// The code page of a few bytes, with and without what the rest of a file points to.
TEST(DetectCodePage, TheBytesThenTheFileThenTheGamesLanguage) {
  struct Case {
    const char* name;
    std::string bytes;
    KitCodePage fallback;
    KitCodePage hint;
    KitCodePage page;
  } cases[] = {
      // A stray Western byte inside a word: a private-use character in CP932, a
      // swallowed "a" in GB18030 and Big5; only Windows-1252 reads it cleanly.
      {"stray_byte_cp932", "Pi\xF1" "ata is a\n", KitCodePage::Cp932, KitCodePage::Utf8, KitCodePage::Cp1252},
      {"stray_byte_gb18030", "Pi\xF1" "ata is a\n", KitCodePage::Gb18030, KitCodePage::Utf8, KitCodePage::Cp1252},
      {"stray_byte_big5", "Pi\xF1" "ata is a\n", KitCodePage::Big5, KitCodePage::Utf8, KitCodePage::Cp1252},
      // Two ideographs that read in GB18030 and Big5 alike: the file, then the language, decides.
      {"ambiguous_hint", "\xB0\xCD\n\xC0\xE8\n", KitCodePage::Big5, KitCodePage::Gb18030, KitCodePage::Gb18030},
      {"ambiguous_language", "\xB0\xCD\n\xC0\xE8\n", KitCodePage::Big5, KitCodePage::Utf8, KitCodePage::Big5},
      // Ideographs of one language decide over the hint and the language: 上海在哪个国家？ in GBK.
      {"gbk_line_over_hint", "\xC9\xCF\xBA\xA3\xD4\xDA\xC4\xC4\xB8\xF6\xB9\xFA\xBC\xD2\xA3\xBF\n", KitCodePage::Big5,
       KitCodePage::Cp932, KitCodePage::Gb18030},
      // 東西南北の読み in EUC-JP, whose GB18030 reading keeps the kana.
      {"euc_jp_kanji", "\xC5\xEC\xC0\xBE\xC6\xEE\xCB\xCC\xA4\xCE\xC6\xC9\xA4\xDF\n", KitCodePage::Gb18030, KitCodePage::Utf8,
       KitCodePage::EucJp},
  };
  for (const Case& c : cases) {
    const std::u16string own = c.hint == KitCodePage::Gb18030 ? u"巴黎是法国的首都" : c.hint == KitCodePage::Cp932 ? u"ひらがな" : u"";
    const KitCodePageGuess guess = KitDetectCodePage(c.bytes.data(), c.bytes.size(), c.fallback, own);
    EXPECT_EQ(guess.page, c.page) << c.name;
    EXPECT_EQ(guess.unread, nullptr) << c.name;
  }
}

// A Western text with one-letter words and symbols in it makes sense in Windows-1252.
TEST(SenseOfReading, OneLetterWordsAndSymbolsInWesternText) {
  for (const char* text : {"Il va à Paris.", "¿Qué es «café»?", "25 °C, £5", "Façade"}) {
    const KitSense sense = KitSenseOf(KitUtf8To16(text), KitHanScript::Any);
    EXPECT_TRUE(KitMakesSense(sense)) << text << ": " << sense.score;
    EXPECT_GE(sense.score, 0) << text;
  }
}
