#pragma once

#include <QFontMetricsF>
#include <QList>
#include <QString>

// The game's line breaking, on Qt Gui alone: the windows break their texts with it, and the
// pictures of the results (drawn also by the course tool, which has no widgets) their team names.
namespace zentorra::screens {

// Where a Japanese text may be broken into lines without breaking a word: a line may begin at
// each position returned, counted in UTF-16 units from the start of the text.
//
// A phrase (a word with the particles and endings that follow it) ends where hiragana is followed
// by a kanji, a katakana, a Latin letter or a digit ("自車が|前の|サービスエリアまで|戻される"),
// after 、 and 。 and the other closing marks of a sentence, after a space, and before an opening
// bracket. A lone kana between kanji ends a phrase only when it is a particle ("前の|車", but
// "取り消す" whole), and a particle after a space or a closing bracket stays with what it
// follows ("Ctrl+Z で", "「9」が"). A line never begins with a closing mark, a small kana or a
// long vowel mark, and never ends with an opening bracket. Numbers stay with their counters and
// units ("3回", "60km/h"), and katakana words stay whole. No dictionary is used: a text without
// hiragana or marks between its words (a long stop name) has no phrase breaks.
QList<qsizetype> PhraseBreaks(const QString& text);

// Where a phrase too long for a line may be broken, besides the phrase breaks: between the words
// of a compound of kanji and katakana ("東口|パーキングエリア"), and after a middle dot.
QList<qsizetype> WordBreaks(const QString& text);

// The text with a line break inserted at each place where a line must end so that no line is
// wider than width in the metrics, using only the phrase breaks, and within a phrase wider than
// a line only its word breaks. Its own line breaks are kept; no other character is added or
// taken away. A word wider than a line stands on a line of its own.
QString WrapAtPhrases(const QString& text, const QFontMetricsF& metrics, qreal width);

}  // namespace zentorra::screens
