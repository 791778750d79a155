// The language text tables on small trees in a scratch folder: lines counted
// from 1, the kept lengths, cut over-long lines, the table sizes, languages,
// missing files, and lookups outside the tables.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/settings.h"
#include "core/text_tables.h"
#include "kit/kit.h"
#include "common/scratch_tree.h"

namespace {

// Tests of the text lookups by line number, which follow the global gLanguage, an index from 0 to
// 3 into both arrays below. The fixture writes one file per table and language, then resets the
// tables so that lookups answer from those files. The option, title and talk files are longer than
// what their tables keep, so an empty result there comes from the table size and not from the end
// of the file. The last test does without the fixture and looks at the generated data instead.
const char* const kCodes[4] = {"jp", "en", "kt", "ht"};
const char16_t* const kGreeting[4] = {u"こんにちは", u"Hello", u"你好", u"妳好"};

// UTF-16LE with a byte-order mark, lines ended by CR LF.
void WriteUtf16(const std::string& path, const std::u16string& text) {
  // Binary mode keeps the stream from translating line ends, which would break the two-byte units
  // on Windows.
  std::ofstream f(path, std::ios::binary);
  f.put(char(0xFF));
  f.put(char(0xFE));
  for (char16_t c : text) {
    // Low byte first: U+3053 goes out as 53 30.
    f.put(char(c & 0xFF));
    f.put(char(c >> 8));
  }
}

std::u16string Lines(const std::u16string& prefix, int count) {
  std::u16string text;
  for (int i = 1; i <= count; ++i) text += prefix + KitUtf8To16(std::to_string(i)) + u"\r\n";
  return text;
}

class TextTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories("system/plom_sys/txt");
    for (int lang = 0; lang < 4; ++lang) {
      std::u16string code = KitUtf8To16(kCodes[lang]);
      // Option line 5 is 300 characters long.
      std::u16string option;
      for (int i = 1; i <= 70; ++i) {
        // The cut falls exactly where the letters change: 249 a are kept, so a single b in the
        // result means the line was cut too late.
        option += (i == 5) ? std::u16string(249, u'a') + std::u16string(51, u'b')
                           : code + u" option " + KitUtf8To16(std::to_string(i));
        option += u"\r\n";
      }
      Write("option", lang, option);
      Write("title", lang, std::u16string(kGreeting[lang]) + u"\r\n" + Lines(code + u" title ", 40));
      // Language 2 gets no end file; MissingFileEmptiesOnlyItsLanguage depends on this gap.
      if (lang != 2) Write("end", lang, Lines(code + u" end ", 39));
      Write("name", lang, Lines(code + u" name ", 54));
      Write("talk", lang, Lines(code + u" talk ", 450));
      Write("inf", lang, Lines(code + u" inf ", 10));
    }
    // Talk line 7 of English is longer than a talk line keeps.
    std::u16string talk = Lines(u"en talk ", 6) + std::u16string(120, u't') + u"\r\n" + Lines(u"en talk after ", 10);
    Write("talk", 1, talk);
    // The tables outlive a test, so the reset has to follow the last write.
    ResetTextTables();
    gLanguage = 0;
  }
  void TearDown() override {
    // Some tests leave gLanguage at another value, even 99, which would carry over into later
    // tests.
    gLanguage = 0;
    ResetTextTables();
  }
  static void Write(const char* table, int lang, const std::u16string& text) {
    WriteUtf16(std::string("system/plom_sys/txt/") + table + "_" + kCodes[lang] + ".txt", text);
  }

  ScratchTree tree_;
};

using Getter = const char16_t* (*)(int);

TEST_F(TextTablesTest, LineZeroIsEmptyAndLinesCountFromOne) {
  for (Getter get : {GetOptionText, GetTitleText, GetEndText, GetNameText, GetTalkText, GetInfoText})
    EXPECT_EQ(std::u16string(get(0)), u"");
  EXPECT_EQ(std::u16string(GetOptionText(1)), u"jp option 1");
  EXPECT_EQ(std::u16string(GetNameText(54)), u"jp name 54");
  EXPECT_EQ(std::u16string(GetTitleText(1)), u"こんにちは");
}

TEST_F(TextTablesTest, EveryLanguageHasItsOwnFile) {
  for (int lang = 0; lang < 4; ++lang) {
    gLanguage = lang;
    std::u16string code = KitUtf8To16(kCodes[lang]);
    EXPECT_EQ(std::u16string(GetTitleText(1)), kGreeting[lang]) << lang;
    EXPECT_EQ(std::u16string(GetOptionText(59)), code + u" option 59") << lang;
    EXPECT_EQ(std::u16string(GetInfoText(10)), code + u" inf 10") << lang;
  }
}

TEST_F(TextTablesTest, LanguageChangeNeedsNoReading) {
  gLanguage = 3;
  EXPECT_EQ(std::u16string(GetTitleText(1)), u"妳好");
  // English has not been asked for yet, so its title can only come from what was read along with
  // language 3.
  std::filesystem::remove_all("system/plom_sys/txt");
  gLanguage = 1;
  EXPECT_EQ(std::u16string(GetTitleText(1)), u"Hello");
}

TEST_F(TextTablesTest, OverLongLineIsCutWithoutShiftingTheNextLines) {
  EXPECT_EQ(std::u16string(GetOptionText(5)), std::u16string(249, u'a'));
  EXPECT_EQ(std::u16string(GetOptionText(6)), u"jp option 6");
  gLanguage = 1;
  EXPECT_EQ(std::u16string(GetTalkText(7)), std::u16string(99, u't'));
  EXPECT_EQ(std::u16string(GetTalkText(8)), u"en talk after 1");
}

TEST_F(TextTablesTest, TablesReadOnlyTheirCountOfLines) {
  EXPECT_EQ(std::u16string(GetTalkText(442)), u"jp talk 442");
  EXPECT_EQ(std::u16string(GetTalkText(443)), u"");
  EXPECT_EQ(std::u16string(GetOptionText(59)), u"jp option 59");
  EXPECT_EQ(std::u16string(GetOptionText(60)), u"");
  EXPECT_EQ(std::u16string(GetTitleText(29)), u"jp title 28");  // the greeting is line 1
  EXPECT_EQ(std::u16string(GetTitleText(30)), u"");
  EXPECT_EQ(std::u16string(GetInfoText(11)), u"");  // a short file leaves the rest empty
}

TEST_F(TextTablesTest, MissingFileEmptiesOnlyItsLanguage) {
  gLanguage = 2;
  EXPECT_EQ(std::u16string(GetEndText(1)), u"");
  gLanguage = 3;
  EXPECT_EQ(std::u16string(GetEndText(39)), u"ht end 39");
}

TEST_F(TextTablesTest, OutsideTheTableOrTheLanguagesIsEmpty) {
  EXPECT_EQ(std::u16string(GetOptionText(-1)), u"");
  EXPECT_EQ(std::u16string(GetOptionText(102)), u"");
  EXPECT_EQ(std::u16string(GetTalkText(450)), u"");
  EXPECT_EQ(std::u16string(GetTalkText(100000)), u"");
  // -1 and 4 lie just outside the valid 0 to 3, and 99 lies far outside.
  for (int lang : {-1, 4, 99}) {
    gLanguage = lang;
    EXPECT_EQ(std::u16string(GetOptionText(1)), u"") << lang;
  }
}

TEST(GeneratedTexts, EveryTableHasTextInEveryLanguage) {
  ScratchTree tree;
  tree.LinkData();
  // The skip returns from the test before gLanguage is touched, so nothing needs restoring on this
  // path.
  if (!std::filesystem::exists("system/plom_sys/txt")) GTEST_SKIP() << "the generated tree has no text tables yet";
  ResetTextTables();
  for (int lang = 0; lang < 4; ++lang) {
    gLanguage = lang;
    for (Getter get : {GetOptionText, GetTitleText, GetEndText, GetNameText, GetTalkText, GetInfoText})
      EXPECT_NE(std::u16string(get(1)), u"") << lang;
  }
  gLanguage = 0;
  ResetTextTables();
}

}  // namespace
