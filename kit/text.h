// Wide text helpers. The game holds text as UTF-16 (char16_t), as it did on
// Windows; the C library's wchar_t is 32-bit here, so these stand in for the
// wide-string functions the game uses.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>

// Length in code units, like wcslen.
std::size_t KitStrLen16(const char16_t* s);
// Copies at most cap-1 units and terminates; returns the units copied. Never spills.
std::size_t KitStrCopy16(char16_t* dst, std::size_t cap, const char16_t* src);
// Plain 16-bit code-unit order: <0, 0, >0.
int KitStrCmp16(const char16_t* a, const char16_t* b);

// UTF-8 <-> UTF-16. Bad input becomes U+FFFD. The bounded form writes at most
// cap-1 units, cuts only between whole characters, terminates, and returns the units written.
std::u16string KitUtf8To16(const std::string& s);
std::size_t KitUtf8To16(const char* s, char16_t* dst, std::size_t cap);
std::string KitUtf16To8(const char16_t* s);
std::string KitUtf16To8(const std::u16string& s);

// Narrow text of the game's own files: valid UTF-8 as such, else CP932
// (KitCodePageToWide below).
std::u16string KitNarrowToWide(const char* bytes, std::size_t len);

// ---- A player's own text files in the code page their editor saved ----------------
// The narrow encodings such a file comes in: UTF-8, and the code pages a
// Japanese, Simplified Chinese, Traditional Chinese or Western system saves in.
// EUC-JP is the Japanese code page of Unix machines and older web pages.
// Big5 puts the kana of its rows C6A1-C8FE where Hong Kong's tools do;
// Big5KanaFirst is Big5 with those rows as some other encoders write them,
// the kana first (kit/text_big5.cpp).
enum class KitCodePage { Utf8, Cp932, Gb18030, Big5, Cp1252, EucJp, Big5KanaFirst };
// The code pages a text that is not UTF-8 is read in, in the order a tie
// between their readings goes (Big5KanaFirst is weighed beside Big5 only
// where the bytes hold pairs its layout reads otherwise).
inline constexpr KitCodePage kKitReadCodePages[] = {KitCodePage::Cp932, KitCodePage::Gb18030, KitCodePage::Big5,
                                                    KitCodePage::EucJp, KitCodePage::Cp1252};
// The code page as a player knows it: Big5 for both layouts of its kana.
constexpr KitCodePage KitPlainCodePage(KitCodePage page) {
  return page == KitCodePage::Big5KanaFirst ? KitCodePage::Big5 : page;
}
// Its name for messages ("UTF-8", "CP932", "GB18030", "Big5", "Windows-1252",
// "EUC-JP"; Big5 for both layouts of its kana).
const char* KitCodePageName(KitCodePage page);
// Whether the bytes are UTF-8 throughout (no overlong form, surrogate or cut
// character); with cutEndAllowed, a character cut short at the very end (a
// line a reader cut at its bound) does not count against them.
bool KitIsUtf8(const char* bytes, std::size_t len, bool cutEndAllowed = false);
// Bytes of the multi-byte UTF-8 character the bytes start with (2 to 4), 0
// where none starts there (an ASCII byte, a byte of another code page).
std::size_t KitUtf8CharLength(const char* bytes, std::size_t len);
// Whether text that is not UTF-8 throughout is UTF-8 with a few bytes of
// another code page (a line pasted from an old file, one letter typed on a
// Western machine): its multi-byte UTF-8 characters outnumber the bytes that
// start no character kKitMostlyUtf8Ratio times over. Text in a code page forms
// such characters by chance only, at most one for every two bytes that start
// none in the files measured (EUC-JP and half-width katakana the most); a
// UTF-8 file with a stray byte or a pasted line has eight or more for each.
constexpr std::size_t kKitMostlyUtf8Ratio = 4;
bool KitIsMostlyUtf8(const char* bytes, std::size_t len, std::size_t ratio = kKitMostlyUtf8Ratio);
// Text of mostly UTF-8 bytes: its UTF-8 characters as such, the stretches
// between them in the code page (the other bytes of a line; a sequence the code
// page does not have becomes U+FFFD and sets *clean to false).
std::u16string KitMixedToWide(const char* bytes, std::size_t len, KitCodePage page, bool* clean = nullptr);
// The stretches of mostly UTF-8 bytes between their multi-byte UTF-8
// characters, each followed by LF: what tells the code page of the rest.
std::string KitNonUtf8Stretches(const char* bytes, std::size_t len);
// Bytes of text the detection below looks at, in whole lines where the text
// has line ends; what follows is not read. A few hundred lines of a player's
// text tell its code page as well as a whole file does, and the detection
// reads them five times over.
constexpr std::size_t kKitCodePageSampleBytes = 16 * 1024;
// What a file's own text says of the code page its other lines were saved
// in (KitLeanOfText): page (Utf8 where it says nothing) and how much of it
// says so, in points of a reading's score; also a second code page it leans
// to as much (Big5 beside GB18030, for Chinese that both scripts write so).
struct KitTextLean {
  KitCodePage page = KitCodePage::Utf8;
  int points = 0;
  KitCodePage also = KitCodePage::Utf8;
};
// The code page of text that is not UTF-8 (lines ending in LF), among CP932,
// GB18030, Big5, Windows-1252 and EUC-JP (kit/text_code_page_detect.cpp):
// the reading that makes the most sense of the bytes (its words weighed in
// where they can change which wins; Big5KanaFirst where Big5's kana rows make
// more sense so), with what the rest of the file says (ownText: the lines of
// a file that are not in the bytes, as read; KitLeanOfText, and the
// characters it holds) and the code page of the game's language (fallback)
// weighed in.
// makesSense is false where even that reading makes none (KitMakesSense);
// where it also has a doubtful character, the page is fallback. Where ICU is
// all but sure of a code page the game does not read, over at least
// kKitUnreadBytes bytes beyond ASCII, and no reading clearly makes sense,
// the page is fallback and unread names it for a player ("EUC-KR (Korean)").
// Same bytes, own text and fallback, same answer.
constexpr std::size_t kKitUnreadBytes = 32;
struct KitCodePageGuess {
  KitCodePage page = KitCodePage::Cp932;
  bool makesSense = true;
  const char* unread = nullptr;
};
KitCodePageGuess KitDetectCodePage(const char* bytes, std::size_t len, KitCodePage fallback,
                                   const std::u16string& ownText = {});
// ---- How much sense a reading of a player's text makes ----------------------------
// The languages whose ideographs the double-byte code pages hold; Any takes a
// character at its commonest in the three.
enum class KitHanScript { Japanese, Simplified, Traditional, Any };
// The language of a code page's ideographs (Any for UTF-8 and Windows-1252).
KitHanScript KitHanScriptOf(KitCodePage page);
// How common a CJK unified ideograph is in the language, 0 (not used) to 3
// (the commonest); -1 for a character that is none.
int KitHanLevel(char32_t c, KitHanScript script);
// An ideograph's weight in a reading's score by its level: -3, -1, 1 or 2 (0 for a character that is none).
int KitHanWeight(char32_t c, KitHanScript script);
// What a reading's characters say of it: score sums their weights (common
// ideographs, kana, CJK punctuation beside Japanese or Chinese text, accented
// letters inside words, paired Spanish marks, a no-break space before French
// two-part punctuation, and the sign of a size or a range between numbers
// (3×5, 3〜5) as much as the game's language, for it; rare ideographs,
// accented capitals followed by symbols, spacing accents inside words, small
// kana after no kana of their script, letters of other scripts, and each
// doubtful character, a U+FFFD, a control or a private-use one, against
// it). han counts the ideographs, hanScore their part of the score and
// hanGain the part of the common ones; doubts counts the doubtful characters,
// kKitDoubtWeight each in the score (a reading may add its own,
// KitDetectCodePage the letters a stray byte took); clean() says there are none.
constexpr int kKitDoubtWeight = -12;
struct KitSense {
  int score = 0;
  int han = 0;
  int hanScore = 0;
  int hanGain = 0;
  int kana = 0;
  int doubts = 0;
  KitHanScript script = KitHanScript::Any;
  bool clean() const { return doubts == 0; }
};
KitSense KitSenseOf(const std::u16string& text, KitHanScript script);
// What the sense weighs in a comparison of readings, in quarter points: its
// score, but how common one to three ideographs are says little (nonsense
// has some common ones, and a player's text some rare ones): they weigh a
// quarter each, in full from kKitHanJudged ideographs on.
int KitSenseQuarterPoints(const KitSense& sense);
// Ideographs a reading needs before their commonness judges it, and the
// points by which the ideographs of one reading (or language) must lead the
// others' to decide.
constexpr int kKitHanJudged = 4;
constexpr int kKitHanLead = 4;
// Whether a reading makes sense: a score of at least 0 without its doubtful
// characters (they are weighed against it, but throw nothing away) and,
// below kKitHanJudged ideographs, without its ideographs; with kKitHanJudged
// ideographs or more, as common on average as halfPoints half points. The
// random ideographs of a code page's table average -1.2 (GB 2312) to -2.2
// (Big5), a player's text -0.4 or more (lists of place names and Cantonese
// the lowest) in the files measured: kKitSenseAverage tells them apart.
// kKitClearSenseAverage holds a reading to what everyday text does: text
// misread in the code page of another language may reach 1.5 (EUC-JP read as
// GB18030 shares the kana and the rows of the common ideographs), Korean read
// as Big5 -0.1. Japanese writes kana among its kanji: the detection holds a
// Japanese reading of kKitKanaExpected ideographs or more without a kana
// (Korean or Chinese read in a Japanese code page) to making none, unless
// it is words.
constexpr int kKitSenseAverage = -1;
constexpr int kKitClearSenseAverage = 1;
constexpr int kKitKanaExpected = 16;
bool KitMakesSense(const KitSense& sense, int halfPoints = kKitSenseAverage);
// How many of a text's ideographs and kana ICU's dictionary-based word
// segmentation puts into words of two characters or more (inWords), of all
// it has (characters) (kit/text_words.cpp): most of a Japanese or Chinese
// reading's, few of a misreading's.
struct KitWords {
  int inWords = 0;
  int characters = 0;
};
KitWords KitWordsOf(const std::u16string& text);
// What the words of a text are worth in a reading's sum, in quarter points:
// the share of a line's ideographs and kana in words, in full for a line of
// up to kKitWordsJudged of them and less for a longer one (how common they
// are tells a reading from a misreading there by itself), averaged over the
// lines that have any, times kKitWordPoints.
constexpr int kKitWordPoints = 6;
constexpr int kKitWordsJudged = 12;
int KitWordQuarterPoints(const std::u16string& text);
// What a text says of the code page a text of the same author and language
// is saved in, from its own characters: the language its ideographs lead in
// (CP932, GB18030 or Big5), with the lead as its points (less for a few
// ideographs, but two for each form only that language writes); a Chinese
// lead of kKitHanLead or more decides over kana; kana otherwise make it
// CP932, a point a kana; ideographs all three languages write commonly give
// no lean, and how common counts only as common or not; ideographs both
// Chinese scripts write alike, and Japanese less commonly (捷), lean to
// GB18030 and Big5 alike; Windows-1252 for
// accented letters without either, a point a letter; Utf8 (no points) where
// they leave it open.
KitTextLean KitLeanOfText(const std::u16string& text);

// Text in the given code page. A byte sequence that is not of the code page,
// or a character cut short at the end, becomes U+FFFD and sets *clean to
// false; *clean is true otherwise.
std::u16string KitCodePageToWide(const char* bytes, std::size_t len, KitCodePage page, bool* clean = nullptr);
// Whether some code page the game reads (CP932, GB18030, Big5, Windows-1252,
// EUC-JP) has a character for every sequence of the bytes, none of them a
// private-use one.
bool KitSomeCodePageReads(const char* bytes, std::size_t len);
// How many of the len bytes to keep so that at most limit are kept and they end
// on a whole character of the code page (counted from the first byte).
std::size_t KitCodePageCut(const char* bytes, std::size_t len, std::size_t limit, KitCodePage page);

// printf into a UTF-16 buffer. The format and string arguments (%s) are UTF-8;
// %ls takes a const char16_t* and %lc a character code; widths and precisions
// of %s and %ls count characters. Always terminates, cuts only between whole
// characters; returns the units written (cut to fit) or -1 for a format it
// refuses (%n, an unknown conversion, a length that does not suit the
// conversion), leaving the empty text. Formats come only from code.
int KitFormat16(char16_t* dst, std::size_t cap, const char* fmt, ...);
// The same with the arguments as a va_list (read through a copy, so the
// caller's list is left as it was).
int KitVFormat16(char16_t* dst, std::size_t cap, const char* fmt, va_list args);
