/*
 * Searches a QString for a needle, forward from a position or backward so that the match ends at
 * or before it. When wrap is set, it searches once more from the other end of the text and marks
 * the match as wrapped.
 */
#include "find_text.h"

#include <algorithm>

namespace logven::notepad {

FindMatch findText(const QString& text, const QString& needle, qsizetype from, const FindOptions& options) {
    FindMatch match;
    // An empty needle, or one longer than the text, returns the default match untouched.
    if (needle.isEmpty() || needle.size() > text.size()) return match;
    const Qt::CaseSensitivity cs = options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    from = std::clamp<qsizetype>(from, 0, text.size());
    if (!options.backward) {
        match.position = text.indexOf(needle, from, cs);
        // Wrapping is needed only when from > 0, because a forward search from 0 has already
        // covered the whole text.
        if (match.position < 0 && options.wrap && from > 0) {
            match.position = text.indexOf(needle, 0, cs);
            match.wrapped = match.position >= 0;
        }
    } else {
        // The last start that lets the match end at or before `from`.
        const qsizetype lastStart = from - needle.size();
        // For text "abcabc", needle "bc" and from 4, lastStart is 2, so the result is 1; the hit
        // at 4 would end past from.
        if (lastStart >= 0) match.position = text.lastIndexOf(needle, lastStart, cs);
        // When from is the text size, the backward search has already covered everything; -1 in
        // the wrap search means it starts from the last character.
        if (match.position < 0 && options.wrap && from < text.size()) {
            match.position = text.lastIndexOf(needle, -1, cs);
            match.wrapped = match.position >= 0;
        }
    }
    return match;
}

}  // namespace logven::notepad
