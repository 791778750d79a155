// A player's text in the code page their editor saved: a UTF-8 file with a
// few bytes of another code page is told from a file in that code page, and
// its UTF-8 characters are kept while the other bytes are read in a code page.
#include <gtest/gtest.h>

#include <string>

#include "common/iconv_text.h"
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
    KitCodePage also = KitCodePage::Utf8;
  } cases[] = {
      {"日本の首都はどこですか？東京です。", KitCodePage::Cp932},
      {"上海在哪个国家？中国最长的河流是什么？", KitCodePage::Gb18030},
      {"臺灣最高的山是哪一座？法國的首都是哪裡？", KitCodePage::Big5},
      // Kana a Chinese file teaches do not make it Japanese: its ideographs are Chinese.
      {"おはよう是什么意思？ありがとう是什么意思？", KitCodePage::Gb18030},
      {"ありがとう", KitCodePage::Cp932},
      {"Piñata is a papier-mâché figure", KitCodePage::Cp1252},
      // Place names: forms only one script writes, among characters of names all three write.
      {"北馬里亞納群島國協剛果民主共和國", KitCodePage::Big5},
      {"乌吉亚巴基斯坦卢比澳门元", KitCodePage::Gb18030},
      // Ideographs common to Japanese and Traditional Chinese alike leave it open, as ASCII does.
      {"東西南北", KitCodePage::Utf8},
      // And so do ideographs all three languages write commonly.
      {"布吉文", KitCodePage::Utf8},
      {"coffee", KitCodePage::Utf8},
      // Ideographs both Chinese scripts write alike, and Japanese seldom (捷): Chinese, in either script.
      {"捷克克朗", KitCodePage::Gb18030, KitCodePage::Big5},
  };
  for (const Case& c : cases) {
    const KitTextLean lean = KitLeanOfText(KitUtf8To16(c.text));
    EXPECT_EQ(lean.page, c.page) << c.text;
    EXPECT_EQ(lean.also, c.also) << c.text;
  }
}

// How common an ideograph is in each language. A character that is the
// simplified form of another and a traditional one in its own right (表 of
// 錶, 出 of 齣) is common in Traditional Chinese too; one that only simplified
// text writes (东, 这) is not, nor a traditional form in simplified text (東).
TEST(HanLevel, EachLanguageWritesItsOwnCharactersCommonly) {
  struct Case {
    const char* characters;
    KitHanScript script;
    bool common;
  } cases[] = {
      {"表出系折了家同合回注", KitHanScript::Traditional, true},
      {"東這發個", KitHanScript::Traditional, true},
      {"东这发个", KitHanScript::Traditional, false},
      {"表出系折东这发个", KitHanScript::Simplified, true},
      {"東這發個", KitHanScript::Simplified, false},
      {"表出系折東", KitHanScript::Japanese, true},
      {"东这发个", KitHanScript::Japanese, false},
  };
  for (const Case& c : cases) {
    for (char16_t ch : KitUtf8To16(c.characters)) {
      EXPECT_EQ(KitHanWeight(ch, c.script) > 0, c.common) << KitUtf16To8(std::u16string(1, ch)) << " in " << int(c.script);
    }
  }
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
      // CP932 katakana read as Windows-1252: its lead byte is the florin sign.
      {"アッカド語", "ƒAƒbƒJƒhŒê", KitHanScript::Any},
      // Windows-1252 read as CP932: a lone half-width katakana, or one glued to a word.
      {"10\"×11\"", "10\"ﾗ11\"", KitHanScript::Japanese},
      {"Äthiopischer", "ﾄthiopischer", KitHanScript::Japanese},
      {"één", "鳬n", KitHanScript::Japanese},
      // Brackets a misreading leaves open: EUC-JP's ー read as GB2312's 〖, a "]" taken into an ideograph.
      {"ソースコード", "ソ〖スコ〖ド", KitHanScript::Simplified},
      {"[ARGS…]", "[ARGS匽", KitHanScript::Simplified},
      // Spacing accents and fractions where no number stands.
      {"線路", "½u¸ô", KitHanScript::Any},
      // A letter of a UTF-8 word read as a double-byte character inside it.
      {"Volapük", "Volap眉k", KitHanScript::Simplified},
      {"Côte", "C担te", KitHanScript::Japanese},
      {"meer dan één", "meer dan 鳬n", KitHanScript::Japanese},
      // Big5-HKSCS kana read as EUC-JP kanji.
      {"レク", "蝿寧", KitHanScript::Japanese},
      // An apostrophe of Big5 read as EUC-JP's middle dot, among Latin letters.
      {"Pa’anga", "Pa・anga", KitHanScript::Japanese},
      // Katakana of Big5 in the layout with its kana first, read in Hong Kong's: small kana after no kana of
      // their own script.
      {"チャット", "ひァぴべ", KitHanScript::Traditional},
      // A letter of Big5-HKSCS read as Windows-1252: a spacing accent inside a word.
      {"Barthélemy", "Barthˆmlemy", KitHanScript::Any},
      // A multiplication sign between numbers, and what GB18030 reads Big5's as.
      {"6×9", "6⊙9", KitHanScript::Any},
  };
  for (const Case& c : cases) {
    const KitSense written = KitSenseOf(KitUtf8To16(c.written), c.script);
    const KitSense misread = KitSenseOf(KitUtf8To16(c.misread), c.script);
    EXPECT_GT(written.score, misread.score) << c.written << " / " << c.misread;
  }
  // A size and a range between numbers weigh alike: GBK's 3×5 is EUC-JP's 3〜5, and what the file and the
  // game's language say decides between them.
  EXPECT_EQ(KitSenseOf(u"3×5", KitHanScript::Simplified).score, KitSenseOf(u"3〜5", KitHanScript::Japanese).score);
  EXPECT_GT(KitSenseOf(u"3〜5", KitHanScript::Japanese).score, KitSenseOf(u"3｡ﾁ5", KitHanScript::Japanese).score);
  // A doubtful character weighs against a reading, and is counted, but throws nothing away.
  const KitSense privateUse = KitSenseOf(u"Pi\uE000ta", KitHanScript::Japanese);
  EXPECT_FALSE(privateUse.clean());
  EXPECT_EQ(privateUse.doubts, 1);
  EXPECT_EQ(privateUse.score, KitSenseOf(u"Pita", KitHanScript::Japanese).score + kKitDoubtWeight);
  EXPECT_TRUE(KitMakesSense(privateUse));
  // Ideographs no one writes in everyday text do not make clear sense: GBK text read as EUC-JP.
  EXPECT_TRUE(KitMakesSense(KitSenseOf(u"中国最长的河流是什么", KitHanScript::Simplified), kKitClearSenseAverage));
  EXPECT_FALSE(
      KitMakesSense(KitSenseOf(KitUtf8To16("面忽恷海議采送頁濾担"), KitHanScript::Japanese), kKitClearSenseAverage));
}

// ICU's dictionary puts most characters of what a player wrote into words,
// and few of the misreading of the same bytes in another code page (the
// characters of a name written by its sound stand in no word either way).
TEST(WordsOfReading, TheWrittenTextStandsInWordsItsMisreadingHardly) {
  struct Case {
    const char16_t* written;
    const char16_t* misread;
  } cases[] = {
      {u"数据目录的模式", u"方象朕村議庁塀"}, {u"選項", u"随教"}, {u"注意", u"庙罢"}, {u"圖示", u"瓜ボ"},
      {u"出力", u"叫蜗"}, {u"模板", u"庁医"}, {u"テンゲ", u"蚤拍熱"}, {u"巴黎", u"匙燮"}, {u"ありがとう", u"⑥え⑹巛⑩"},
  };
  for (const Case& c : cases) {
    const KitWords written = KitWordsOf(c.written), misread = KitWordsOf(c.misread);
    EXPECT_EQ(written.characters, int(std::u16string(c.written).size())) << KitUtf16To8(c.written);
    EXPECT_GT(written.inWords, misread.inWords) << KitUtf16To8(c.written) << " / " << KitUtf16To8(c.misread);
    EXPECT_GT(KitWordQuarterPoints(c.written), KitWordQuarterPoints(c.misread)) << KitUtf16To8(c.written);
  }
  EXPECT_EQ(KitWordsOf(u"武科瓦尔").inWords, 0);
  // A line of one word is worth the most; a line's words weigh less where it is long, and the lines are
  // averaged; Latin text has no ideograph to weigh.
  EXPECT_EQ(KitWordQuarterPoints(u"選項"), 4 * kKitWordPoints);
  std::u16string longLine;
  for (int i = 0; i < 2 * kKitWordsJudged; ++i) longLine += u"選項";
  EXPECT_LT(KitWordQuarterPoints(longLine), KitWordQuarterPoints(u"選項"));
  EXPECT_EQ(KitWordQuarterPoints(u"選項\n随教\n"), 2 * kKitWordPoints);
  EXPECT_EQ(KitWordQuarterPoints(u"Options\n"), 0);
}

// The UTF-8 text in an encoding iconv names; empty where it does not convert.
std::string Encode(const std::string& utf8, const char* encoding) { return IconvConvert(utf8, encoding, "UTF-8"); }

constexpr KitCodePage kLanguagePages[] = {KitCodePage::Cp932, KitCodePage::Cp1252, KitCodePage::Gb18030,
                                          KitCodePage::Big5};

// What a few bytes are, whatever the game's language, by their own characters
// and what the rest of the file holds: the study lines and pasted lines of
// players' files, text from the translations of programs.
TEST(DetectCodePage, TheBytesAndTheFileDecideWhateverTheLanguage) {
  struct Case {
    const char* name;
    const char* text;      // UTF-8
    const char* encoding;  // of the bytes, as iconv names it
    const char* own;       // the rest of the file, UTF-8
    KitCodePage page;
  } cases[] = {
      // English words after a full-width comma: the comma's second byte is "A",
      // and so is the byte before it, but no letter stands before it.
      {"big5_english_after_comma", "蘋果的英文拼法，apple還是aple？\n", "CP950", "", KitCodePage::Big5},
      {"shift_jis_english_after_comma", "リンゴ、appleのつづりは？\n", "CP932", "", KitCodePage::Cp932},
      // A stray Western byte inside a word: a private-use character in CP932, a
      // letter taken into an ideograph in GB18030 and Big5.
      {"stray_byte", "Piñata is a\n", "CP1252", "", KitCodePage::Cp1252},
      // Western words whose accented letter ends them or starts them.
      {"accent_ends_a_word", "padrão\n", "CP1252", "", KitCodePage::Cp1252},
      {"accents_in_short_words", "Yên Bái\n", "CP1252", "", KitCodePage::Cp1252},
      {"accent_starts_a_word", "Äthiopischer Birr\n", "CP1252", "", KitCodePage::Cp1252},
      {"quotes_and_apostrophes", "drive doesn’t stop: “.”\n", "CP1252", "", KitCodePage::Cp1252},
      // Short lines pasted into a UTF-8 file: the file's own text decides.
      {"big5_line_in_traditional", "新加坡元\n", "CP950", "新加坡用什麼貨幣？", KitCodePage::Big5},
      {"gbk_line_in_simplified", "武科瓦尔-斯里耶姆\n", "GBK", "克罗地亚的县", KitCodePage::Gb18030},
      {"gbk_line_shares_characters", "格拉德\n", "GBK", "格拉西亚斯-阿迪奥斯", KitCodePage::Gb18030},
      // 東西南北の読み in EUC-JP, whose GB18030 reading keeps the kana.
      {"euc_jp_kanji", "東西南北の読み\n", "EUC-JP", "", KitCodePage::EucJp},
      // Hong Kong Big5: Cantonese characters that only Big5-HKSCS has.
      {"cantonese", "我嘅朋友係邊個？\n你食咗飯未呀？\n", "BIG5-HKSCS", "", KitCodePage::Big5},
      // A no-break space before a colon, as French writes it: CP932 reads "é" and it as 鬆.
      {"no_break_space_before_a_colon", "modifié :\n", "CP1252", "", KitCodePage::Cp1252},
      // A GBK line whose EUC-JP reading is as common, character by character, beside ideographs all three
      // languages write: its words tell.
      {"gbk_words", "数据目录的模式.\n", "GBK", "布吉文", KitCodePage::Gb18030},
  };
  for (const Case& c : cases) {
    const std::string bytes = Encode(c.text, c.encoding);
    ASSERT_FALSE(bytes.empty()) << c.name;
    for (KitCodePage language : kLanguagePages) {
      const KitCodePageGuess guess = KitDetectCodePage(bytes.data(), bytes.size(), language, KitUtf8To16(c.own));
      EXPECT_EQ(guess.page, c.page) << c.name << " in a game of " << KitCodePageName(language);
      EXPECT_TRUE(guess.makesSense) << c.name << " in a game of " << KitCodePageName(language);
      EXPECT_EQ(guess.unread, nullptr) << c.name;
    }
  }
}

// Bytes that two code pages read alike: what the rest of the file says, then the game's language, decides.
TEST(DetectCodePage, TheFileThenTheLanguageDecideWhatTheBytesLeaveOpen) {
  // 巴 and 黎 in GB18030, 匙 and 燮 in Big5.
  const std::string bytes = "\xB0\xCD\n\xC0\xE8\n";
  struct Case {
    const char* name;
    KitCodePage language;
    const char16_t* own;
    KitCodePage page;
  } cases[] = {
      {"simplified_file", KitCodePage::Big5, u"巴黎是法国的首都", KitCodePage::Gb18030},
      {"traditional_game", KitCodePage::Big5, u"", KitCodePage::Big5},
      {"simplified_game", KitCodePage::Gb18030, u"", KitCodePage::Gb18030},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KitDetectCodePage(bytes.data(), bytes.size(), c.language, c.own).page, c.page) << c.name;
  }
}

// One doubtful character weighs against a reading but does not throw it
// away: a Big5 file with a byte pair no Big5 table has is still Big5, in a
// Western game too, and makes sense.
TEST(DetectCodePage, ADoubtfulCharacterThrowsNoReadingAway) {
  const std::string bytes = Encode("臺灣最高的山是哪一座？\n一年有幾個月？\n", "CP950") + "\x81\xA1\n";
  for (KitCodePage language : kLanguagePages) {
    const KitCodePageGuess guess = KitDetectCodePage(bytes.data(), bytes.size(), language);
    EXPECT_EQ(guess.page, KitCodePage::Big5) << KitCodePageName(language);
    EXPECT_TRUE(guess.makesSense) << KitCodePageName(language);
  }
}

// Big5 as Taiwanese Windows saves it, and where CP950 has no character for a
// pair, as Hong Kong's tools do; a pair neither has is one mark, and the
// character after it reads as written. The other double-byte code pages mark
// a pair they do not have the same way.
TEST(CodePageToWide, APairWithNoCharacterIsOneMark) {
  struct Case {
    const char* name;
    std::string bytes;
    KitCodePage page;
    std::u16string text;
    bool clean;
  } cases[] = {
      {"cantonese", "\xA7\xDA\x9D\xEF\xAA\x42\xA4\xCD", KitCodePage::Big5, u"我嘅朋友", true},
      {"kana_of_the_eten_rows", "\xC6\xE8\xC7\x7C", KitCodePage::Big5, u"あア", true},
      {"two_characters_from_one_pair", "\x88\x62", KitCodePage::Big5, u"\u00CA\u0304", true},
      // CP950 reads this pair as "‧"; Big5-HKSCS would read "•".
      {"cp950_pair_stays", "\xA1\x45", KitCodePage::Big5, u"\u2027", true},
      {"pair_neither_has", "\xA7\xDA\x81\xA1\xAA\x42\xA4\xCD", KitCodePage::Big5, u"我\uFFFD朋友", false},
      {"lead_byte_before_a_space", "\xA7\xDA\x81 \xA4\xCD", KitCodePage::Big5, u"我\uFFFD 友", false},
      {"cut_at_the_end", "\xA7\xDA\xA4", KitCodePage::Big5, u"我\uFFFD", false},
      {"cp932_row_not_assigned", "\x85\x40\x82\xA0", KitCodePage::Cp932, u"\uFFFDあ", false},
      {"euc_jp_row_not_assigned", "\xA9\xA1\xA4\xA2", KitCodePage::EucJp, u"\uFFFDあ", false},
  };
  for (const Case& c : cases) {
    bool clean = !c.clean;
    EXPECT_EQ(KitCodePageToWide(c.bytes.data(), c.bytes.size(), c.page, &clean), c.text) << c.name;
    EXPECT_EQ(clean, c.clean) << c.name;
  }
}

// Big5's rows C6A1-C8FE in both layouts of their kana: Hong Kong's reads
// ありがとう written with the kana first as circled numbers and radicals; a
// pair outside those rows reads the same in both. The detection reads the
// kana-first layout where it makes the more sense, and names it Big5.
TEST(CodePageToWide, Big5ReadsItsKanaRowsInEitherLayout) {
  const std::string thanks = "\xC6\xA6\xC6\xEE\xC6\xB0\xC6\xCC\xC6\xAA";
  EXPECT_EQ(KitCodePageToWide(thanks.data(), thanks.size(), KitCodePage::Big5KanaFirst), u"ありがとう");
  EXPECT_EQ(KitCodePageToWide(thanks.data(), thanks.size(), KitCodePage::Big5), u"⑥え⑹巛⑩");
  const std::string hongKongKana = "\xC6\xE8\xC7\x7C";  // あア in Hong Kong's layout
  EXPECT_EQ(KitCodePageToWide(hongKongKana.data(), hongKongKana.size(), KitCodePage::Big5), u"あア");
  const std::string outside = "\xA4\xA4\xA7\xDA\x9D\xEF";  // 中我嘅
  EXPECT_EQ(KitCodePageToWide(outside.data(), outside.size(), KitCodePage::Big5KanaFirst), u"中我嘅");
  const std::string line = thanks + Encode("是什麼意思？\n", "CP950");
  for (KitCodePage language : kLanguagePages) {
    EXPECT_EQ(KitDetectCodePage(line.data(), line.size(), language).page, KitCodePage::Big5KanaFirst)
        << KitCodePageName(language);
  }
  EXPECT_STREQ(KitCodePageName(KitCodePage::Big5KanaFirst), "Big5");
  const std::string hongKong = Encode("ありがとう是什麼意思？\n", "BIG5-HKSCS");
  EXPECT_EQ(KitDetectCodePage(hongKong.data(), hongKong.size(), KitCodePage::Big5).page, KitCodePage::Big5);
}

// Whether any code page reads a line: a UTF-8 character with a stray byte after it none does.
TEST(SomeCodePageReads, NoneReadsAStrayByteAtALinesEnd) {
  const std::string stray = "\xE6\x98\xA5 \x81";  // 春 and a byte
  EXPECT_FALSE(KitSomeCodePageReads(stray.data(), stray.size()));
  const std::string shiftJis = "\x93\xFA\x96{";  // 日本
  EXPECT_TRUE(KitSomeCodePageReads(shiftJis.data(), shiftJis.size()));
  EXPECT_TRUE(KitSomeCodePageReads("", 0));
}

// A Western text with one-letter words and symbols in it makes sense in Windows-1252.
TEST(SenseOfReading, OneLetterWordsAndSymbolsInWesternText) {
  for (const char* text : {"Il va à Paris.", "¿Qué es «café»?", "25 °C, £5", "Façade", "modifié :", "¿¿??"}) {
    const KitSense sense = KitSenseOf(KitUtf8To16(text), KitHanScript::Any);
    EXPECT_TRUE(KitMakesSense(sense)) << text << ": " << sense.score;
    EXPECT_GE(sense.score, 0) << text;
  }
}
