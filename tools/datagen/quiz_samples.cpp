// Sample quiz content for a new player, in "questions" beside "system": in
// each interface language a few question files of one kind each (words of
// one topic, or numbers), a picture category of drawn shapes and a voice
// category of spoken words. A question's three wrong answers are drawn from
// its own file, so a file holds answers of one kind only: each wrong answer
// is one a player could believe, and a number file is answered by digit
// entry. The English and both Chinese files are UTF-16 with a byte-order
// mark, the Japanese ones UTF-8.
// The player replaces or adds to these files; the game only reads them.
//
// The voices are spoken by espeak-ng (a Debian package, see
// scripts/install-deps.sh), started directly with its arguments (no shell).
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/datagen/datagen.h"

// Turns constant tables of question and answer pairs into text files, draws six shapes as PNG
// files and has a child process speak six words into WAV files. Each table becomes a Deck through
// MakeDeck; WriteQuizSamples runs a deck through Lines, and through Utf16LeWithMark where its flag
// asks for it, before writing. Shapes and voices go through WriteShape and Speak, one call per
// file. The steps share no state except the Written() list and the output tree. The environment
// declared here is passed on to the child process, and POSIX leaves its declaration to the
// program.
extern char** environ;

namespace datagen {
namespace {

// Both strings are read as UTF-8 by Utf16LeWithMark and copied unchanged into the Japanese files,
// so this source has to stay UTF-8. Neither may hold a line break, because a pair is exactly two
// lines of its file.
struct Pair {
  const char* question;
  const char* answer;
};

// "/" splits a question into two lines; all-digit answers are entered digit by
// digit, as the number they make (so none starts with a 0 a player would key).
// A file of 11 or more questions draws a question's wrong answers from the
// questions of its own parity (odd or even place): 16 questions leave each
// question seven others to draw three from.

const Pair kEnglishWords[] = {
    {"Water frozen hard", "ice"},
    {"You sleep in it/at night", "bed"},
    {"It tells you/the time", "clock"},
    {"It keeps the rain/off your head", "umbrella"},
    {"You write with it/in ink", "pen"},
    {"A place to borrow books", "library"},
    {"The meal you eat/in the morning", "breakfast"},
    {"A room where/food is cooked", "kitchen"},
    {"You see yourself in it", "mirror"},
    {"A person who/flies a plane", "pilot"},
    {"A doctor for your teeth", "dentist"},
    {"The big light/in the night sky", "moon"},
    {"The day after today", "tomorrow"},
    {"Sixty minutes", "hour"},
    {"Water falling/from the clouds", "rain"},
    {"A very young child", "baby"},
};

// The escaped quotation marks reach the file as plain ones; no quoting is added or removed later.
const Pair kEnglishVerbs[] = {
    {"Past tense of \"go\"", "went"},     {"Past tense of \"see\"", "saw"},
    {"Past tense of \"eat\"", "ate"},     {"Past tense of \"run\"", "ran"},
    {"Past tense of \"take\"", "took"},   {"Past tense of \"write\"", "wrote"},
    {"Past tense of \"buy\"", "bought"},  {"Past tense of \"think\"", "thought"},
    {"Past tense of \"swim\"", "swam"},   {"Past tense of \"fly\"", "flew"},
    {"Past tense of \"sing\"", "sang"},   {"Past tense of \"speak\"", "spoke"},
    {"Past tense of \"give\"", "gave"},   {"Past tense of \"bring\"", "brought"},
    {"Past tense of \"catch\"", "caught"}, {"Past tense of \"sleep\"", "slept"},
};

// One name for each young: none of them is also the young of another animal here.
const Pair kEnglishAnimals[] = {
    {"A baby cat/is called a ...", "kitten"},       {"A baby dog/is called a ...", "puppy"},
    {"A baby cow/is called a ...", "calf"},         {"A baby horse/is called a ...", "foal"},
    {"A baby sheep/is called a ...", "lamb"},       {"A baby bear/is called a ...", "cub"},
    {"A baby duck/is called a ...", "duckling"},    {"A baby pig/is called a ...", "piglet"},
    {"A baby kangaroo/is called a ...", "joey"},    {"A baby frog/is called a ...", "tadpole"},
    {"A baby goat/is called a ...", "kid"},         {"A baby goose/is called a ...", "gosling"},
    {"A baby swan/is called a ...", "cygnet"},      {"A baby owl/is called an ...", "owlet"},
    {"A baby eagle/is called an ...", "eaglet"},    {"A baby fish/is called a ...", "fry"},
};

const Pair kEnglishCapitals[] = {
    {"The capital of France", "Paris"},      {"The capital of Italy", "Rome"},
    {"The capital of Japan", "Tokyo"},       {"The capital of Egypt", "Cairo"},
    {"The capital of Spain", "Madrid"},      {"The capital of Germany", "Berlin"},
    {"The capital of Canada", "Ottawa"},     {"The capital of Australia", "Canberra"},
    {"The capital of Brazil", "Brasília"},   {"The capital of Kenya", "Nairobi"},
    {"The capital of Thailand", "Bangkok"},  {"The capital of Greece", "Athens"},
    {"The capital of Peru", "Lima"},         {"The capital of Norway", "Oslo"},
    {"The capital of Turkey", "Ankara"},     {"The capital of Argentina", "Buenos Aires"},
};

// Answers are digits only, without units or separators; a unit belongs in the question, as with
// the degrees in the last row.
const Pair kEnglishNumbers[] = {
    {"How many legs/does a spider have?", "8"},
    {"How many legs/does an insect have?", "6"},
    {"Days in a leap year", "366"},
    {"Minutes in an hour", "60"},
    {"Hours in a day", "24"},
    {"Days in a week", "7"},
    {"Months in a year", "12"},
    {"Weeks in a year", "52"},
    {"Years in a century", "100"},
    {"Sides of a triangle", "3"},
    {"Players in a/football team", "11"},
    {"Keys on a piano", "88"},
    {"Strings on a violin", "4"},
    {"Colours in a rainbow", "7"},
    {"Planets that go/round the Sun", "8"},
    {"Water boils at .../degrees Celsius", "100"},
};

const Pair kJapaneseEnglishWords[] = {
    {"「りんご」を英語で", "apple"},   {"「犬」を英語で", "dog"},       {"「本」を英語で", "book"},
    {"「水」を英語で", "water"},       {"「学校」を英語で", "school"},  {"「先生」を英語で", "teacher"},
    {"「友だち」を英語で", "friend"},  {"「窓」を英語で", "window"},    {"「雨」を英語で", "rain"},
    {"「時計」を英語で", "clock"},     {"「机」を英語で", "desk"},      {"「花」を英語で", "flower"},
    {"「鳥」を英語で", "bird"},        {"「魚」を英語で", "fish"},      {"「山」を英語で", "mountain"},
    {"「電車」を英語で", "train"},
};

// The answers are all in hiragana; one with kanji or katakana would stand out among the choices.
const Pair kJapaneseReadings[] = {
    {"「学校」の読み方", "がっこう"}, {"「電話」の読み方", "でんわ"},     {"「天気」の読み方", "てんき"},
    {"「図書館」の読み方", "としょかん"}, {"「病院」の読み方", "びょういん"}, {"「自転車」の読み方", "じてんしゃ"},
    {"「新聞」の読み方", "しんぶん"}, {"「野菜」の読み方", "やさい"},     {"「部屋」の読み方", "へや"},
    {"「昨日」の読み方", "きのう"},   {"「今朝」の読み方", "けさ"},       {"「大人」の読み方", "おとな"},
    {"「果物」の読み方", "くだもの"}, {"「眼鏡」の読み方", "めがね"},     {"「景色」の読み方", "けしき"},
    {"「上手」の読み方", "じょうず"},
};

// The answers are all in katakana, so a capital written in kanji would be easy to tell apart from
// them.
const Pair kJapaneseCapitals[] = {
    {"フランスの首都", "パリ"},       {"イタリアの首都", "ローマ"},     {"イギリスの首都", "ロンドン"},
    {"エジプトの首都", "カイロ"},     {"スペインの首都", "マドリード"}, {"ドイツの首都", "ベルリン"},
    {"カナダの首都", "オタワ"},       {"オーストラリアの首都", "キャンベラ"}, {"ブラジルの首都", "ブラジリア"},
    {"ケニアの首都", "ナイロビ"},     {"タイの首都", "バンコク"},       {"ギリシャの首都", "アテネ"},
    {"ペルーの首都", "リマ"},         {"ノルウェーの首都", "オスロ"},   {"トルコの首都", "アンカラ"},
    {"韓国の首都", "ソウル"},
};

// One opposite each: 「高い」 is asked for 「低い」, so 「安い」 is nowhere an answer.
const Pair kJapaneseOpposites[] = {
    {"「高い」の反対", "低い"},   {"「大きい」の反対", "小さい"}, {"「長い」の反対", "短い"},
    {"「重い」の反対", "軽い"},   {"「速い」の反対", "遅い"},     {"「暑い」の反対", "寒い"},
    {"「新しい」の反対", "古い"}, {"「広い」の反対", "狭い"},     {"「強い」の反対", "弱い"},
    {"「明るい」の反対", "暗い"}, {"「多い」の反対", "少ない"},   {"「太い」の反対", "細い"},
    {"「厚い」の反対", "薄い"},   {"「深い」の反対", "浅い"},     {"「近い」の反対", "遠い"},
    {"「易しい」の反対", "難しい"},
};

const Pair kJapaneseNumbers[] = {
    {"一年は何か月？", "12"},
    {"一週間は何日？", "7"},
    {"一日は何時間？", "24"},
    {"一時間は何分？", "60"},
    {"うるう年は何日？", "366"},
    {"富士山の高さ（メートル）", "3776"},
    {"日本の都道府県の数", "47"},
    {"クモの足の数", "8"},
    {"昆虫の足の数", "6"},
    {"三角形の角の数", "3"},
    {"サッカーの/1チームの人数", "11"},
    {"野球の/1チームの人数", "9"},
    {"ピアノの鍵盤の数", "88"},
    {"1ダースは何個？", "12"},
    {"太陽系の惑星の数", "8"},
    {"百人一首の歌の数", "100"},
};

const Pair kSimplifiedEnglishWords[] = {
    {"“苹果”的英文", "apple"},   {"“狗”的英文", "dog"},      {"“书”的英文", "book"},
    {"“水”的英文", "water"},     {"“学校”的英文", "school"}, {"“老师”的英文", "teacher"},
    {"“朋友”的英文", "friend"},  {"“窗户”的英文", "window"}, {"“雨”的英文", "rain"},
    {"“时钟”的英文", "clock"},   {"“椅子”的英文", "chair"},  {"“花”的英文", "flower"},
    {"“鸟”的英文", "bird"},      {"“鱼”的英文", "fish"},     {"“山”的英文", "mountain"},
    {"“火车”的英文", "train"},
};

const Pair kSimplifiedCapitals[] = {
    {"法国的首都", "巴黎"},     {"意大利的首都", "罗马"},   {"英国的首都", "伦敦"},
    {"埃及的首都", "开罗"},     {"西班牙的首都", "马德里"}, {"德国的首都", "柏林"},
    {"加拿大的首都", "渥太华"}, {"澳大利亚的首都", "堪培拉"}, {"巴西的首都", "巴西利亚"},
    {"肯尼亚的首都", "内罗毕"}, {"泰国的首都", "曼谷"},     {"希腊的首都", "雅典"},
    {"秘鲁的首都", "利马"},     {"挪威的首都", "奥斯陆"},   {"土耳其的首都", "安卡拉"},
    {"日本的首都", "东京"},
};

// Each answer is a single character and none occurs twice, so neither length nor repetition gives
// one away.
const Pair kSimplifiedOpposites[] = {
    {"“高”的反义词", "低"}, {"“大”的反义词", "小"}, {"“长”的反义词", "短"}, {"“重”的反义词", "轻"},
    {"“快”的反义词", "慢"}, {"“热”的反义词", "冷"}, {"“新”的反义词", "旧"}, {"“宽”的反义词", "窄"},
    {"“强”的反义词", "弱"}, {"“明”的反义词", "暗"}, {"“多”的反义词", "少"}, {"“粗”的反义词", "细"},
    {"“厚”的反义词", "薄"}, {"“深”的反义词", "浅"}, {"“近”的反义词", "远"}, {"“胖”的反义词", "瘦"},
};

// The answer "0" is a complete one-digit number, not a leading zero in front of other digits.
const Pair kSimplifiedNumbers[] = {
    {"一年有几个月？", "12"},
    {"一星期有几天？", "7"},
    {"一天有几个小时？", "24"},
    {"一小时有几分钟？", "60"},
    {"闰年有多少天？", "366"},
    {"蜘蛛有几条腿？", "8"},
    {"昆虫有几条腿？", "6"},
    {"三角形有几条边？", "3"},
    {"水结冰的温度/（摄氏度）", "0"},
    {"水沸腾的温度/（摄氏度）", "100"},
    {"一支足球队/上场有几名球员？", "11"},
    {"钢琴有多少个琴键？", "88"},
    {"一副扑克牌（不含大小王）/有多少张？", "52"},
    {"彩虹有几种颜色？", "7"},
    {"太阳系有几颗行星？", "8"},
    {"中国有多少个/省级行政区？", "34"},
};

// The Traditional Chinese tables are written out separately and nothing converts them from the
// Simplified ones. A correction to a pair that both share has to be made in both places.
const Pair kTraditionalEnglishWords[] = {
    {"「蘋果」的英文", "apple"},  {"「狗」的英文", "dog"},      {"「書」的英文", "book"},
    {"「水」的英文", "water"},    {"「學校」的英文", "school"}, {"「老師」的英文", "teacher"},
    {"「朋友」的英文", "friend"}, {"「窗戶」的英文", "window"}, {"「雨」的英文", "rain"},
    {"「時鐘」的英文", "clock"},  {"「椅子」的英文", "chair"},  {"「花」的英文", "flower"},
    {"「鳥」的英文", "bird"},     {"「魚」的英文", "fish"},     {"「山」的英文", "mountain"},
    {"「火車」的英文", "train"},
};

const Pair kTraditionalCapitals[] = {
    {"法國的首都", "巴黎"},     {"義大利的首都", "羅馬"},   {"英國的首都", "倫敦"},
    {"埃及的首都", "開羅"},     {"西班牙的首都", "馬德里"}, {"德國的首都", "柏林"},
    {"加拿大的首都", "渥太華"}, {"澳洲的首都", "坎培拉"},   {"巴西的首都", "巴西利亞"},
    {"肯亞的首都", "奈洛比"},   {"泰國的首都", "曼谷"},     {"希臘的首都", "雅典"},
    {"秘魯的首都", "利馬"},     {"挪威的首都", "奧斯陸"},   {"土耳其的首都", "安卡拉"},
    {"日本的首都", "東京"},
};

const Pair kTraditionalOpposites[] = {
    {"「高」的反義詞", "低"}, {"「大」的反義詞", "小"}, {"「長」的反義詞", "短"}, {"「重」的反義詞", "輕"},
    {"「快」的反義詞", "慢"}, {"「熱」的反義詞", "冷"}, {"「新」的反義詞", "舊"}, {"「寬」的反義詞", "窄"},
    {"「強」的反義詞", "弱"}, {"「明」的反義詞", "暗"}, {"「多」的反義詞", "少"}, {"「粗」的反義詞", "細"},
    {"「厚」的反義詞", "薄"}, {"「深」的反義詞", "淺"}, {"「近」的反義詞", "遠"}, {"「胖」的反義詞", "瘦"},
};

const Pair kTraditionalNumbers[] = {
    {"一年有幾個月？", "12"},
    {"一星期有幾天？", "7"},
    {"一天有幾個小時？", "24"},
    {"一小時有幾分鐘？", "60"},
    {"閏年有幾天？", "366"},
    {"蜘蛛有幾隻腳？", "8"},
    {"昆蟲有幾隻腳？", "6"},
    {"三角形有幾個邊？", "3"},
    {"水結冰的溫度/（攝氏）", "0"},
    {"水沸騰的溫度/（攝氏）", "100"},
    {"一支足球隊/上場有幾名球員？", "11"},
    {"鋼琴有幾個琴鍵？", "88"},
    {"一副撲克牌（不含鬼牌）/有幾張？", "52"},
    {"彩虹有幾種顏色？", "7"},
    {"太陽系有幾顆行星？", "8"},
    {"玉山的高度（公尺）", "3952"},
};

// A question file: its name (the category's name in the quiz settings, which
// show six characters of it: each name fits whole), its questions and
// whether it is written in UTF-16 or in UTF-8.
struct Deck {
  const char* file;
  // Points at one of the constant arrays above and is not owned; those arrays live as long as the
  // program.
  const Pair* pairs;
  // Counts pairs, not lines: 16 pairs give a file of 32 lines.
  size_t count;
  bool utf16;
};

// Taking the array by reference lets the compiler deduce N, so a row added to a table is counted
// without further edits. A plain pointer would not compile here, which rules out a wrong count.
template <size_t N>
constexpr Deck MakeDeck(const char* file, const Pair (&pairs)[N], bool utf16) {
  // The values fill Deck in declaration order, so reordering its fields means changing this line
  // too.
  return {file, pairs, N, utf16};
}

const Deck kDecks[] = {
    MakeDeck("Words", kEnglishWords, true),
    MakeDeck("Verbs", kEnglishVerbs, true),
    MakeDeck("Animal", kEnglishAnimals, true),
    MakeDeck("Cities", kEnglishCapitals, true),
    MakeDeck("Number", kEnglishNumbers, true),
    MakeDeck("英単語", kJapaneseEnglishWords, false),
    MakeDeck("漢字の読み", kJapaneseReadings, false),
    MakeDeck("世界の首都", kJapaneseCapitals, false),
    MakeDeck("反対語", kJapaneseOpposites, false),
    MakeDeck("数の問題", kJapaneseNumbers, false),
    MakeDeck("英语单词", kSimplifiedEnglishWords, true),
    MakeDeck("各国首都", kSimplifiedCapitals, true),
    MakeDeck("反义词", kSimplifiedOpposites, true),
    MakeDeck("数字题", kSimplifiedNumbers, true),
    MakeDeck("英文單字", kTraditionalEnglishWords, true),
    MakeDeck("各國首都", kTraditionalCapitals, true),
    MakeDeck("反義詞", kTraditionalOpposites, true),
    MakeDeck("數字題", kTraditionalNumbers, true),
};

// Each word is both the text to speak and the file name, so "apple" becomes
// questions/voices/apple.wav. A new word must therefore be valid in a file name and must not begin
// with a dash, which espeak-ng would read as an option.
const char* const kVoiceWords[] = {"apple", "banana", "orange", "guitar", "window", "rabbit"};

// Decodes one code point per pass and appends it as one or two 16-bit units. The input must be
// complete, valid UTF-8, since lengths are taken from lead bytes without a check. Empty input
// gives just the mark.
std::string Utf16LeWithMark(const std::string& utf8) {
  std::string out("\xFF\xFE", 2);
  for (size_t i = 0; i < utf8.size();) {
    // The byte must be unsigned: where char is signed, a lead byte such as 0xE4 would be negative
    // and pass for ASCII in the next test.
    unsigned char c = utf8[i];
    uint32_t cp = 0;
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Keeps the payload bits of the lead byte; each following byte then adds six. For 低, bytes E4
    // BD 8E, this gives 4, then 0x13D, then 0x4F4E.
    cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += n;
    // Low byte first, to agree with the FF FE mark: 0x4F4E is stored as 4E 4F.
    auto unit = [&](uint32_t u) {
      out.push_back(char(u & 0xFF));
      out.push_back(char(u >> 8));
    };
    // Code points beyond 16 bits need a surrogate pair. U+1F600 leaves 0xF600 after the
    // subtraction; its upper ten bits give 0xD83D and its lower ten 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit(0xD800 + (cp >> 10));
      unit(0xDC00 + (cp & 0x3FF));
    } else {
      unit(cp);
    }
  }
  // The result holds zero bytes, as "A" becomes 41 00, so it has to be handled by its size and not
  // as a C string.
  return out;
}

// Question and answer alternate, each ended by CR LF, including the last. A "/" in a question is
// copied as it is, which keeps the two-lines-per-pair layout intact.
std::string Lines(const Pair* pairs, size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += std::string(pairs[i].question) + "\r\n" + pairs[i].answer + "\r\n";
  return text;
}

// Adds a closed outline to the current path without painting it. With inner above 0, every second
// point is pulled in to r * inner, making a star; with 0 it is a regular polygon. Corners lie on a
// circle of radius r, so r is not half the width.
void Polygon(cairo_t* cr, double cx, double cy, double r, int corners, double inner, double turn) {
  int points = inner > 0 ? corners * 2 : corners;
  for (int i = 0; i < points; ++i) {
    double rr = (inner > 0 && i % 2) ? r * inner : r;
    // Angles run clockwise from straight up, because y grows downwards in cairo. A five-pointed
    // star has 10 points, 36 degrees apart, and with turn 0 the first is at the top.
    double a = turn + i * 2 * M_PI / points;
    double x = cx + rr * std::sin(a), y = cy - rr * std::cos(a);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  // Closing the path gives the first corner a proper line join when stroked, instead of two loose
  // ends.
  cairo_close_path(cr);
}

// Two mirrored curves: up the left side from the tip to the notch, then down the right side. With
// the values WriteShape passes, the tip is at (240, 305) and the notch at (240, 131).
void Heart(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx, cy + r);
  cairo_curve_to(cr, cx - r * 1.6, cy - r * 0.1, cx - r * 0.7, cy - r * 1.3, cx, cy - r * 0.45);
  cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.3, cx + r * 1.6, cy - r * 0.1, cx, cy + r);
  cairo_close_path(cr);
}

// One shape on a soft background, 480 x 360.
void WriteShape(const Options& opt, const std::string& name, int index) {
  Canvas canvas(480, 360);
  cairo_t* cr = canvas.cr();
  // Indexed together with kInk and the switch below, so index must be 0 to 5; a seventh shape
  // needs a row in both tables.
  static const double kBack[6][3] = {{0.93, 0.95, 0.99}, {0.99, 0.94, 0.90}, {0.92, 0.98, 0.92},
                                     {0.98, 0.96, 0.86}, {0.96, 0.92, 0.98}, {0.90, 0.96, 0.97}};
  static const double kInk[6][3] = {{0.20, 0.45, 0.85}, {0.90, 0.40, 0.20}, {0.20, 0.65, 0.35},
                                    {0.95, 0.70, 0.10}, {0.80, 0.20, 0.45}, {0.15, 0.60, 0.65}};
  cairo_rectangle(cr, 0, 0, 480, 360);
  cairo_set_source_rgb(cr, kBack[index][0], kBack[index][1], kBack[index][2]);
  // Filling also clears the path, so the background rectangle is not part of the shape drawn next.
  cairo_fill(cr);
  double cx = 240, cy = 185, r = 120;
  switch (index) {
    case 0: cairo_arc(cr, cx, cy, r, 0, 2 * M_PI); break;
    // A triangle reaches 135 above its centre but only 67.5 below it, so the centre is moved down
    // to balance it.
    case 1: Polygon(cr, cx, cy + 15, r + 15, 3, 0, 0); break;
    // The eighth of a turn sets the sides level. The corner radius of 162 gives a half side of
    // about 115, close to the circle's radius.
    case 2: Polygon(cr, cx, cy, r * 1.35, 4, 0, M_PI / 4); break;
    case 3: Polygon(cr, cx, cy + 8, r + 10, 5, 0.45, 0); break;
    case 4: Heart(cr, cx, cy, r); break;
    default: Polygon(cr, cx, cy, r, 6, 0, M_PI / 6); break;
  }
  cairo_set_source_rgb(cr, kInk[index][0], kInk[index][1], kInk[index][2]);
  // Keeps the path, which the outline below strokes; a plain fill would leave nothing to stroke.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 8);
  cairo_set_source_rgb(cr, kInk[index][0] * 0.6, kInk[index][1] * 0.6, kInk[index][2] * 0.6);
  cairo_stroke(cr);
  canvas.Save(opt, "questions/shapes/" + name + ".png");
}

// Files an older generator wrote (mixed decks, one per language) go when the
// tree is generated again.
const char* const kOldDeckFiles[] = {"questions/english_words.txt", "questions/japanese_words.txt",
                                     "questions/chinese_simplified_words.txt",
                                     "questions/chinese_traditional_words.txt",
                                     "questions/Trivia.txt", "questions/日本語.txt",
                                     "questions/简体中文.txt", "questions/繁體中文.txt"};

// Runs espeak-ng once for the word and waits for it, throwing if it cannot start or does not
// finish with exit code 0.
void Speak(const Options& opt, const std::string& word) {
  std::string rel = "questions/voices/" + word + ".wav";
  std::string path = OutPath(opt, rel);
  // The child process opens the WAV file itself, so the directory has to exist before it starts.
  MakeDirs(OutPath(opt, "questions/voices"));
  std::vector<std::string> args = {"espeak-ng", "-v", "en-us", "-s", "130", "-w", path, word};
  // These pointers refer to the strings in args, which must stay unchanged until the spawn call
  // returns. The list ends in a null pointer, as the call requires.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Searches PATH for the program and returns an error number directly, with 0 for success. The
  // two null arguments leave the child's open files and attributes at their defaults.
  if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start espeak-ng for the sample voices (install it: scripts/install-deps.sh)");
  }
  int status = 0;
  // A successful spawn does not prove that the program ran: a failed exec may show up only as exit
  // code 127. The exit code has meaning only after a normal exit, hence the order of the tests.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("espeak-ng failed to speak \"" + word + "\" into " + path);
  }
  // Another process wrote the file, so it is recorded here by hand, and only once it has
  // succeeded.
  Written().push_back({rel, 0, 0});
}

// Voices come last, so if espeak-ng is missing the exception leaves the question files and shapes
// already written.
void WriteQuizSamples(const Options& opt) {
  for (const char* old : kOldDeckFiles) {
    std::error_code ec;
    // The error_code overload does not throw, and a file that is not there is no error, so a fresh
    // tree passes through unchanged.
    std::filesystem::remove(OutPath(opt, old), ec);
  }
  for (const Deck& deck : kDecks) {
    const std::string text = Lines(deck.pairs, deck.count);
    WriteText(opt, std::string("questions/") + deck.file + ".txt", deck.utf16 ? Utf16LeWithMark(text) : text);
  }
  // The order must match the case numbers in WriteShape: "star" is entry 3 and case 3 draws the
  // star. Swapping names here would put a drawing under the wrong answer.
  static const char* const kShapes[6] = {"circle", "triangle", "square", "star", "heart", "hexagon"};
  for (int i = 0; i < 6; ++i) WriteShape(opt, kShapes[i], i);
  for (const char* word : kVoiceWords) Speak(opt, word);
}

}  // namespace

// WriteQuizSamples is local to this file, and this line is the one place that hands it out.
DATAGEN_STEP("70-quiz-samples", WriteQuizSamples);

}  // namespace datagen
