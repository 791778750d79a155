// The language text tables: option labels, captions and titles, ending
// credits, names, talk-balloon lines and achievement texts, each read once in
// all four languages the first time a line is asked for, then served in the
// current gLanguage. Lines count from 1; line 0 is always empty.
#pragma once

// Line `line` of a table in the current language. The text stays valid and
// unchanged for the whole run. A line outside the table, or a language
// outside 0..3, gives the empty text.
const char16_t* GetOptionText(int line);
const char16_t* GetTitleText(int line);
const char16_t* GetEndText(int line);
const char16_t* GetNameText(int line);
const char16_t* GetTalkText(int line);
const char16_t* GetInfoText(int line);

// Forgets every table, so the next request reads the files again (for a data
// tree that changed, as tests do).
void ResetTextTables();
